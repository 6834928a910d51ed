/*
 * Prepares a program folder in a fixed order: the settings are checked and made, the key is read,
 * GST is created, leftovers of an interrupted run are removed, and then an existing KORMOV.mdb is
 * only verified while a missing one is built as KORMOV.mdb.novo, reopened to check its version,
 * flushed to disk and renamed into place without overwriting. The helpers raise platform::Error
 * through falha, so any failure ends preparaPasta with a message for the user. The optional
 * callback runs between steps, letting a test kill the process at each boundary.
 */
#include "tools/instalar/Instalacao.h"

#include "kormov/database/Esquema64.h"
#include "platform/errors/Error.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kormov::instalar {
namespace {

const QString kFonte = QStringLiteral("Instalação");

[[noreturn]] void falha(const QString& descricao) {
    throw platform::Error(platform::erroPrograma, kFonte, descricao);
}

// Uses lstat, so a dangling symbolic link still counts as present.
bool presente(const QString& caminho) {
    struct stat st {};
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0;
}

// Any failure, including a file that does not exist, is ignored.
void apaga(const QString& caminho) {
    ::unlink(QFile::encodeName(caminho).constData());
}

// What has been written reaches the disk before the name points at it.
void sincroniza(const QString& caminho, int modo = O_RDONLY) {
    const int fd = ::open(QFile::encodeName(caminho).constData(), modo | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        falha(QStringLiteral("Não foi possível gravar %1.").arg(caminho));
    }
    ::close(fd);
}

// Never over a file that appeared meanwhile under the final name.
void renomeiaSemSobrepor(const QString& de, const QString& para) {
    const QByteArray origem = QFile::encodeName(de);
    const QByteArray destino = QFile::encodeName(para);
    int rc =
        ::renameat2(AT_FDCWD, origem.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE);
    // EINVAL or ENOSYS mean the file system lacks the no-replace rename. link fails when the name
    // is taken, which keeps the same guarantee.
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the no-replace rename: a hard link does the same.
        rc = ::link(origem.constData(), destino.constData());
        if (rc == 0) {
            ::unlink(origem.constData());
        }
    }
    if (rc != 0) {
        falha(QStringLiteral("Não foi possível pôr o banco de dados novo em %1.").arg(para));
    }
}

void confereBancoExistente(const QString& banco, const QString& chave) {
    bool integro = false;
    try {
        platform::db::Connection conexao;
        conexao.open(banco, chave);
        // A file that opens but has no FLAG row counts as damaged too.
        integro = conexao.scalar(QStringLiteral("SELECT count(*) FROM FLAG")).toLongLong() > 0;
    } catch (const platform::Error&) {
        integro = false;
    }
    if (!integro) {
        falha(QStringLiteral("O banco de dados existente %1 está danificado ou não abre com a "
                             "senha das configurações. Ele foi mantido como está: restaure uma "
                             "cópia de segurança, ou remova-o para que a instalação crie um "
                             "banco novo.")
                  .arg(banco));
    }
}

}  // namespace

Resultado preparaPasta(const QString& pasta, const std::function<void()>& aoPasso) {
    const auto passo = [&] {
        if (aoPasso) {
            aoPasso();
        }
    };
    const QDir dir(pasta);
    const platform::Settings settings(dir.filePath(QStringLiteral("KORMOV.ini")));
    settings.checkFile();
    settings.ensureFile(passo);
    passo();
    const QString chave = settings.databasePassword();
    // PDF output is built in: the folder the send road checks for it.
    if (!dir.mkpath(QStringLiteral("GST"))) {
        falha(QStringLiteral("Não foi possível criar a pasta GST."));
    }

    const QString banco = dir.filePath(QStringLiteral("KORMOV.mdb"));
    // What an interrupted installation left behind is never a database.
    const QString novo = dir.filePath(QStringLiteral("KORMOV.mdb.novo"));
    // Removed before the existing-database check, so these leftovers never survive a run.
    apaga(novo + QStringLiteral("-journal"));
    apaga(novo);
    passo();

    // A dangling link or any other entry under that name is checked too,
    // and never replaced.
    if (presente(banco)) {
        confereBancoExistente(banco, chave);
        return Resultado::BancoMantido;
    }

    {
        platform::db::Connection conexao = criaBancoNovo(novo, chave, passo);
        passo();
        conexao.close();
    }
    passo();
    // Any failure while checking the new file deletes it, so the next run starts clean.
    try {
        platform::db::Connection conexao;
        conexao.open(novo, chave);
        if (conexao.scalar(QStringLiteral("SELECT FLAG_VERSAO FROM FLAG WHERE CHAVE = 1"))
                .toString() != kVersaoEsquema) {
            falha(QStringLiteral("O banco de dados novo não ficou completo."));
        }
    } catch (const platform::Error&) {
        apaga(novo);
        throw;
    }
    sincroniza(novo);
    passo();
    renomeiaSemSobrepor(novo, banco);
    passo();
    // Syncing the folder makes the rename itself durable, not just the file's contents.
    sincroniza(pasta, O_RDONLY | O_DIRECTORY);
    passo();
    return Resultado::BancoCriado;
}

}  // namespace kormov::instalar
