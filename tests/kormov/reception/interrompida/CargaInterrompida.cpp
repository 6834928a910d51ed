// Loads a received file in a program folder and, once the load is half way,
// says so on its standard output and waits to be killed: the reception test
// kills it there to see that an interrupted load leaves the database as it
// was. Arguments: the program folder, the received file, the sub-group code
// and, optionally, the wait caption of the step to stop half way through
// (the reading of the lines unless told).
#include "kormov/common/Contexto.h"
#include "kormov/reception/Recepcao.h"
#include "platform/errors/Error.h"
#include "platform/settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>

#include <unistd.h>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "uso: carga_interrompida PASTA ARQUIVO CODIGO [LEGENDA]\n");
        return 2;
    }
    const QString etapa = argc == 5 ? QString::fromLocal8Bit(argv[4])
                                    : QStringLiteral("Aguarde. Processando Arquivo Recebido.");
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    kormov::Contexto ctx;
    ctx.Conexao_Banco.open(
        pasta.filePath(QStringLiteral("KORMOV.mdb")),
        platform::Settings(pasta.filePath(QStringLiteral("KORMOV.ini"))).databasePassword());
    ctx.Subgrupo_Atual.Codigo = QString::fromLocal8Bit(argv[3]);

    QWidget janela;
    QProgressBar barra(&janela);
    QLabel rotulo(&janela);
    ctx.Barra_Progresso = &barra;
    ctx.Label_Mensagem = &rotulo;
    QObject::connect(&barra, &QProgressBar::valueChanged, [&](int valor) {
        if (rotulo.text() == etapa && valor >= barra.maximum() / 2) {
            std::printf("meio\n");
            std::fflush(stdout);
            for (;;) {
                pause();
            }
        }
    });
    try {
        kormov::Instancia_Recepcao(ctx).Recebe(QString::fromLocal8Bit(argv[2]));
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n", e.description().toLocal8Bit().constData());
        return 1;
    }
    std::printf("fim\n");
    return 0;
}
