// A local insurer for trying the program on one machine: the tests' FTP
// server on 127.0.0.1, the program folder's settings pointed at it, the
// initial loads of two demonstration groups of one policy waiting on it, and,
// after every send, an invoice answering what was sent placed in the
// server's "REC".
// Not part of the program: scripts/demo starts it beside a scratch
// installation. Argument: the program folder (KORMOV_PASTA must name it).
// Ends on SIGINT or SIGTERM, stopping the server.
#include "platform/errors/Error.h"
#include "platform/settings/Settings.h"
#include "tests/support/FtpServer.h"
#include "tests/support/demo/FaturaDemo.h"

#include <QApplication>
#include <QFile>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {

using testsupport::demo::kGrupoDemo;
using testsupport::demo::kSegundoGrupoDemo;

volatile std::sig_atomic_t encerrar = 0;

void aoSinal(int) {
    encerrar = 1;
}

void diz(const QString& texto) {
    std::printf("seguradora: %s\n", texto.toLocal8Bit().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2 || qEnvironmentVariable("KORMOV_PASTA").isEmpty()) {
        std::fprintf(stderr, "uso: KORMOV_PASTA=PASTA seguradora-demo PASTA\n");
        return 2;
    }
    std::signal(SIGINT, aoSinal);
    std::signal(SIGTERM, aoSinal);
    try {
        testsupport::FtpServer servidor;
        if (!servidor.error().isEmpty()) {
            std::fprintf(stderr, "seguradora: %s\n", servidor.error().toLocal8Bit().constData());
            return 1;
        }
        servidor.configure(platform::Settings());
        diz(QStringLiteral("servidor FTP em 127.0.0.1:%1, pasta %2")
                .arg(servidor.port())
                .arg(servidor.root()));
        // Each new group's initial load waits on the server until the program
        // asks for it (the code typed as a new group in the main window).
        for (const QString& grupo : {kGrupoDemo, kSegundoGrupoDemo}) {
            servidor.put(QStringLiteral("REC/C") + grupo + QStringLiteral(".zsg"),
                         testsupport::demo::cargaInicial(grupo).compactado(QStringLiteral("C")));
            diz(QStringLiteral("carga inicial do grupo %1 no servidor: informe este código como "
                               "novo grupo na janela principal")
                    .arg(grupo));
        }
        // A small file of the group's own import layout beside the program.
        const QString amostra =
            QString::fromLocal8Bit(argv[1]) + QStringLiteral("/IMPORTACAO-DEMO.TXT");
        QFile importacao(amostra);
        if (!importacao.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            importacao.write((testsupport::demo::arquivoImportacao().join(QStringLiteral("\r\n")) +
                              QStringLiteral("\r\n"))
                                 .toLatin1()) < 0) {
            std::fprintf(stderr, "seguradora: não foi possível gravar %s\n",
                         amostra.toLocal8Bit().constData());
            return 1;
        }
        importacao.close();
        diz(QStringLiteral("arquivo de importação de exemplo: %1").arg(amostra));
        QFile pronto(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/.seguradora-pronta"));
        pronto.open(QIODevice::WriteOnly);
        pronto.close();

        testsupport::demo::RespostaAosEnvios respostas[] = {{servidor, kGrupoDemo, 1001},
                                                            {servidor, kSegundoGrupoDemo, 2001}};
        while (!encerrar) {
            for (auto& resposta : respostas) {
                for (const QString& envio : resposta.responde()) {
                    diz(QStringLiteral(
                            "envio %1 recebido; fatura %2 pronta: use \"Receber Fatura\"")
                            .arg(envio)
                            .arg(resposta.ultimaFatura()));
                }
            }
            QThread::msleep(500);
        }
        diz(QStringLiteral("encerrada"));
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "seguradora: %s\n", e.description().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "seguradora: %s\n", e.what());
        return 1;
    }
    return 0;
}
