// kormov-instalar [pasta]: prepares the program folder (the argument, else
// the folder in force: KORMOV_PASTA or the build's default).
//
// KORMOV_INSTALAR_INTERROMPE=n (tests only) kills the tool with SIGKILL
// right after its n-th step, as a crash or a power cut would.
#include "tools/instalar/Instalacao.h"

#include "platform/errors/Error.h"
#include "platform/settings/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <csignal>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString pasta = args.size() > 1 ? args.at(1) : platform::programFolder();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!QDir(pasta).exists()) {
        err << "Pasta do programa inexistente: " << pasta << Qt::endl;
        return 1;
    }
    const int interrompe = qEnvironmentVariableIntValue("KORMOV_INSTALAR_INTERROMPE");
    int passos = 0;
    const auto aoPasso = [&] {
        if (interrompe > 0 && ++passos == interrompe) {
            std::raise(SIGKILL);
        }
    };
    try {
        switch (kormov::instalar::preparaPasta(pasta, aoPasso)) {
            case kormov::instalar::Resultado::BancoCriado:
                out << "Banco de dados criado: "
                    << QDir(pasta).filePath(QStringLiteral("KORMOV.mdb")) << Qt::endl;
                break;
            case kormov::instalar::Resultado::BancoMantido:
                out << "Banco de dados existente mantido: "
                    << QDir(pasta).filePath(QStringLiteral("KORMOV.mdb")) << Qt::endl;
                break;
        }
    } catch (const platform::Error& e) {
        err << "Falha na instalação: " << e.description() << Qt::endl;
        return 1;
    }
    // The program reaches the connection library by class name only, through
    // the registration korregsvr writes into the folder's registry.
    const QString biblioteca = QDir(pasta).filePath(QStringLiteral("libKorConn.so"));
    if (QFileInfo::exists(biblioteca)) {
        QProcess korregsvr;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("KORMOV_PASTA"), QDir(pasta).absolutePath());
        korregsvr.setProcessEnvironment(ambiente);
        korregsvr.setProcessChannelMode(QProcess::ForwardedChannels);
        korregsvr.start(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korregsvr")),
            {QStringLiteral("-s"), biblioteca});
        if (!korregsvr.waitForFinished(60000) || korregsvr.exitStatus() != QProcess::NormalExit ||
            korregsvr.exitCode() != 0) {
            err << "Falha ao registrar a biblioteca: " << biblioteca << Qt::endl;
            return 1;
        }
        out << "Biblioteca registrada: " << biblioteca << Qt::endl;
    }
    return 0;
}
