/*
 * Writes text files line by line. WriteLine creates the file if it is missing, appends the
 * Windows-1252 bytes of the line plus CR LF, and flushes. Any failure raises either a
 * path-not-found or a file-access error.
 */
#include "korconn/modFSO.h"

#include "korconn/Falhas.h"
#include "platform/text/Windows1252.h"

#include <QFile>
#include <QFileInfo>

namespace korconn {
namespace {

[[noreturn]] void FalhaDeArquivo(const QString& caminho) {
    // The error depends on the parent folder: a missing folder gives path-not-found, and an
    // existing one gives file-access.
    if (!QFileInfo(QFileInfo(caminho).absolutePath()).isDir()) {
        LevantarErroExecucao(erroCaminhoNaoEncontrado);
    }
    LevantarErroExecucao(erroAcessoArquivo);
}

}  // namespace

void CreateFile(const QString& caminho) {
    ComFonte(RotuloFSO, QStringLiteral("Create File"), [&] {
        QFile arquivo(caminho);
        // NewOnly makes an existing file a failure rather than emptying it.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            FalhaDeArquivo(caminho);
        }
    });
}

void WriteLine(const QString& caminho, const QString& linha) {
    ComFonte(RotuloFSO, QStringLiteral("Write Line"), [&] {
        if (!QFileInfo::exists(caminho)) {
            CreateFile(caminho);
        }
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append)) {
            FalhaDeArquivo(caminho);
        }
        const QByteArray bytes = platform::text::encodeWindows1252(linha + QStringLiteral("\r\n"));
        if (arquivo.write(bytes) != bytes.size() || !arquivo.flush()) {
            FalhaDeArquivo(caminho);
        }
    });
}

}  // namespace korconn
