/*
 * Copies an encrypted SQLite database page by page through sqlite3_backup into a temporary file,
 * checks that the copy opens and reads whole, then renames it over the target. copiaBancoAberto
 * copies from a connection the caller keeps open. compactaArquivoBanco opens the file itself,
 * copies it, runs VACUUM on the copy and replaces the original. Both go through copiaPaginas,
 * confere and colocaNoLugar in that order. ArquivoTemporario deletes the temporary file on any
 * early return or exception until mantem marks it kept after the rename.
 */
#include "kormov/database/CopiaArquivoBanco.h"

#include "platform/errors/Error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sqlcipher/sqlite3.h>

namespace kormov {
namespace {

const QString kOrigem = QStringLiteral("Banco de Dados");
// At 64 pages per step, a 1000-page database takes 16 steps: 15 reports come during the loop and
// one final report of 1000 of 1000 comes after it.
constexpr int kPaginasPorPasso = 64;

// Removes a leftover temporary file on every way out unless kept.
class ArquivoTemporario {
public:
    // Removing any file already at the path first lets create start from nothing.
    explicit ArquivoTemporario(QString caminho) : caminho_(std::move(caminho)) {
        QFile::remove(caminho_);
    }
    ~ArquivoTemporario() {
        if (!mantido_) {
            QFile::remove(caminho_);
            // The rollback journal the engine may leave beside the file is removed too.
            QFile::remove(caminho_ + QStringLiteral("-journal"));
        }
    }
    ArquivoTemporario(const ArquivoTemporario&) = delete;
    ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;
    const QString& caminho() const { return caminho_; }
    // Called after the rename; from then on the destructor removes nothing.
    void mantem() { mantido_ = true; }

private:
    QString caminho_;
    bool mantido_ = false;
};

// Every page of `origem` into the new file `destino`, keyed with `senha`.
ResultadoCopia copiaPaginas(platform::db::Connection& origem, const QString& destino,
                            const QString& senha, const ProgressoCopia& progresso) {
    platform::db::Connection copia;
    copia.create(destino, senha);
    // The destination connection was created with senha, so the pages land in a file keyed with
    // it.
    sqlite3_backup* backup = sqlite3_backup_init(copia.handle(), "main", origem.handle(), "main");
    if (backup == nullptr) {
        throw platform::Error(sqlite3_extended_errcode(copia.handle()), kOrigem,
                              QString::fromUtf8(sqlite3_errmsg(copia.handle())));
    }
    int rc = SQLITE_OK;
    bool interrompido = false;
    // BUSY and LOCKED keep the loop going and call step again at once; any other code ends it.
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        rc = sqlite3_backup_step(backup, kPaginasPorPasso);
        // Leaving before the report saves the finished state for the single final report after the
        // loop.
        if (rc == SQLITE_DONE) {
            break;
        }
        const int total = sqlite3_backup_pagecount(backup);
        // Pages done are total minus remaining, e.g. 640 of 1000 after ten steps; a false answer
        // stops the copy at once.
        if (progresso && !progresso(total - sqlite3_backup_remaining(backup), total)) {
            interrompido = true;
            break;
        }
    }
    if (rc == SQLITE_DONE && progresso) {
        const int total = sqlite3_backup_pagecount(backup);
        progresso(total, total);
    }
    // Finish runs on every path that leaves the loop, the stopped one included, before the result
    // is returned or thrown.
    sqlite3_backup_finish(backup);
    if (interrompido) {
        return ResultadoCopia::Interrompido;
    }
    // Any code other than DONE here came from a failed step and is reported with the engine's
    // text.
    if (rc != SQLITE_DONE) {
        throw platform::Error(rc, kOrigem, QString::fromUtf8(sqlite3_errstr(rc)));
    }
    return ResultadoCopia::Copiado;
}

// The finished copy must open with the password and read whole.
void confere(const QString& caminho, const QString& senha) {
    platform::db::Connection copia;
    copia.open(caminho, senha);
    // quick_check yields the single text "ok" for a sound file; otherwise its first finding goes
    // into the error.
    const QString resultado = copia.scalar(QStringLiteral("PRAGMA quick_check")).toString();
    if (resultado != u"ok") {
        throw platform::Error(
            platform::erroPrograma, kOrigem,
            QStringLiteral("A cópia do Banco de Dados está danificada: %1").arg(resultado));
    }
}

void colocaNoLugar(const QString& temporario, const QString& destino) {
    // rename() replaces the old file at once: there is never a moment
    // without one of the two.
    if (std::rename(QFile::encodeName(temporario).constData(),
                    QFile::encodeName(destino).constData()) != 0) {
        throw platform::Error(errno, kOrigem,
                              QStringLiteral("Não foi possível gravar %1: %2")
                                  .arg(destino, QString::fromLocal8Bit(std::strerror(errno))));
    }
}

QString temporarioDe(const QString& destino) {
    return destino + QStringLiteral(".tmp");
}

}  // namespace

ResultadoCopia copiaBancoAberto(platform::db::Connection& origem, const QString& destino,
                                const QString& senha, const ProgressoCopia& progresso) {
    // No statement compiled against the file may outlive what the copy sees.
    origem.dropCachedStatements();
    // The temporary file is named destino plus ".tmp", so it sits in the same folder as the file
    // it replaces.
    ArquivoTemporario temporario(temporarioDe(destino));
    if (copiaPaginas(origem, temporario.caminho(), senha, progresso) ==
        ResultadoCopia::Interrompido) {
        return ResultadoCopia::Interrompido;
    }
    // The check comes before the rename: a throw here leaves destino untouched, and
    // ArquivoTemporario removes the copy.
    confere(temporario.caminho(), senha);
    colocaNoLugar(temporario.caminho(), destino);
    temporario.mantem();
    return ResultadoCopia::Copiado;
}

ResultadoCopia compactaArquivoBanco(const QString& arquivo, const QString& temporario,
                                    const QString& senha, const ProgressoCopia& progresso) {
    ArquivoTemporario copia(temporario);
    {
        platform::db::Connection origem;
        origem.open(arquivo, senha);
        if (copiaPaginas(origem, copia.caminho(), senha, progresso) ==
            ResultadoCopia::Interrompido) {
            return ResultadoCopia::Interrompido;
        }
    }
    {
        platform::db::Connection compactado;
        compactado.open(copia.caminho(), senha);
        // VACUUM rebuilds the copy without its free pages; the original file is not touched until
        // the rename.
        compactado.execute(QStringLiteral("VACUUM"));
    }
    confere(copia.caminho(), senha);
    colocaNoLugar(copia.caminho(), arquivo);
    copia.mantem();
    return ResultadoCopia::Copiado;
}

}  // namespace kormov
