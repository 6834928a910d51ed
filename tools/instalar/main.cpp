// kormov-instalar [pasta]: prepares the program folder (the argument, else
// the folder in force: KORMOV_PASTA or the build's default).
#include "tools/instalar/Instalacao.h"

#include "platform/errors/Error.h"
#include "platform/settings/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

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
    try {
        switch (kormov::instalar::preparaPasta(pasta)) {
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
    return 0;
}
