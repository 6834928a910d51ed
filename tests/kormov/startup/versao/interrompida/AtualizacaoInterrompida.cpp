// The program's upgrade of the database of the program folder (KORMOV_PASTA),
// answering its questions as a user starting it would, that stops for good
// when the stage named on the command line is reached: the test kills it
// there. Each stage is written on its own line to the standard output.
#include "kormov/common/Contexto.h"
#include "kormov/database/AbreBanco.h"
#include "kormov/startup/VersaoBanco.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: atualizacao_interrompida <stage text>\n");
        return 2;
    }
    const QString parada = QString::fromUtf8(argv[1]);
    using platform::ui::Answer;
    using platform::ui::MessageBoxSeam;
    MessageBoxSeam::arm();
    for (Answer a : {Answer::Ok, Answer::No, Answer::Ok, Answer::Yes}) {
        MessageBoxSeam::setNextAnswer(a);
    }
    kormov::Contexto contexto;
    if (!kormov::Abre_Banco_JET(contexto.Conexao_Banco)) {
        std::fprintf(stderr, "database did not open\n");
        return 2;
    }
    const bool seguiu = kormov::confereVersaoBanco(contexto, [&](const QString& texto) {
        std::printf("%s\n", texto.toUtf8().constData());
        std::fflush(stdout);
        if (texto == parada) {
            std::printf("parado\n");
            std::fflush(stdout);
            for (;;) {
                std::this_thread::sleep_for(std::chrono::hours(1));
            }
        }
    });
    return seguiu ? 0 : 1;
}
