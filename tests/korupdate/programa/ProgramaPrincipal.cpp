// Stands for the main program in the updater's tests. It starts as the main
// program does as far as an update is concerned: it creates the connection
// library's update class by ProgID (through the folder's registry) and asks
// whether an update still waits. It prints its build and the answer ("novo
// livre", "antigo travado") and exits 0, or prints why it could not start and
// exits 1.
#include "korconn/KorConn.h"
#include "platform/com/CriarObjeto.h"
#include "platform/errors/Error.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTextStream saida(stdout);
    try {
        const auto atualizar = platform::com::CriarObjeto<korconn::_Atualizar>(
            QString::fromLatin1(korconn::ProgIdAtualizar));
        const bool travado = atualizar->SistemaTravado();
        saida << VERSAO << (travado ? " travado" : " livre") << Qt::endl;
        return 0;
    } catch (const platform::Error& erro) {
        saida << "falha: " << erro.description() << Qt::endl;
        return 1;
    }
}
