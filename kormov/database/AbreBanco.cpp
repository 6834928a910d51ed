#include "kormov/database/AbreBanco.h"

#include "platform/errors/Error.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/settings/Settings.h"

namespace kormov {

namespace {

bool abre(platform::db::Connection& conexao) {
    try {
        conexao.close();
        const platform::Settings settings;
        // A settings file that cannot be read would give the built-in
        // password: a database made with it must not open that way.
        settings.checkFile();
        conexao.open(caminhoBanco(), settings.databasePassword());
        // An empty file, or another program's database, opens as a database
        // too: only one with the program's version table is ours, and the
        // user must hear that it did not open rather than a missing table.
        if (conexao
                .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                       "AND name = 'FLAG'"))
                .toLongLong() == 0) {
            conexao.close();
            return false;
        }
        return true;
    } catch (const platform::Error&) {
        // The caller reports the failure; the error text may name the file
        // but never the password, and is not shown from here.
        conexao.close();
        return false;
    }
}

}  // namespace

QString caminhoBanco() {
    return platform::programPath(QStringLiteral("KORMOV.mdb"));
}

bool Abre_Banco_JET(platform::db::Connection& Conexao_Banco) {
    return abre(Conexao_Banco);
}

bool Abre_Banco_Access(platform::db::Connection& Conexao_Banco) {
    return abre(Conexao_Banco);
}

}  // namespace kormov
