// The updater as the tests start it as a process: its real entry routine,
// with every message box answered by its default button and printed
// ("CAIXA <title>"), every step printed as it passes ("PASSO <name>"), and,
// when KORUPDATE_TESTE_PARADA is N, the process killed by SIGKILL at the N-th
// step, as a power cut would stop it there.
#include "korupdate/StepObserver.h"
#include "korupdate/modGeral.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

namespace {

void imprimir(const QString& linha) {
    std::fputs(linha.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    platform::ui::MessageBoxSeam::arm();
    const int parada = qEnvironmentVariableIntValue("KORUPDATE_TESTE_PARADA");
    int passos = 0;
    korupdate::setStepObserver([&](const QString& passo) {
        imprimir(QStringLiteral("PASSO ") + passo);
        if (++passos == parada) {
            std::raise(SIGKILL);
        }
    });
    int codigo = 1;
    try {
        codigo = korupdate::modGeral::Main();
    } catch (const platform::Error& erro) {
        korupdate::modGeral::TratarErro(erro);
    }
    for (const auto& caixa : platform::ui::MessageBoxSeam::shown()) {
        imprimir(QStringLiteral("CAIXA ") + caixa.title);
    }
    return codigo;
}
