/*
 * File routines for the updater: a copy checked by comparing the SHA-256 digests of source and
 * copy, deletions that report nothing, and a folder test that does not follow links.
 */
#include "korupdate/modFile.h"

#include "korconn/modFuncao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace korupdate::modFile {
namespace {

QByteArray resumo(const QString& caminho) {
    QFile arquivo(caminho);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // An empty digest marks failure. CopiarArquivo treats an empty source digest as a failed copy.
    if (!arquivo.open(QIODevice::ReadOnly) || !hash.addData(&arquivo)) {
        return {};
    }
    return hash.result();
}

bool copiar(const QString& origem, const QString& destino) {
    QFile entrada(origem);
    QFile saida(destino);
    if (!entrada.open(QIODevice::ReadOnly) ||
        !saida.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return false;
    }
    while (!entrada.atEnd()) {
        // Reads in blocks of 1 << 20 = 1,048,576 bytes.
        const QByteArray bloco = entrada.read(1 << 20);
        if (entrada.error() != QFileDevice::NoError || saida.write(bloco) != bloco.size()) {
            return false;
        }
    }
    // fsync puts the bytes on disk before a caller renames the copy into place.
    return saida.flush() && ::fsync(saida.handle()) == 0;
}

}  // namespace

void ExcluirArquivo(const QString& caminho) {
    QFile::remove(caminho);
}

bool CopiarArquivo(const QString& origem, const QString& destino) {
    if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink()) {
        return false;
    }
    const QByteArray esperado = resumo(origem);
    if (!esperado.isEmpty() && copiar(origem, destino) && resumo(destino) == esperado) {
        return true;
    }
    QFile::remove(destino);
    return false;
}

void ExcluirDiretorio(QString pasta) {
    if (pasta.endsWith(korconn::SeparadorCaminho)) {
        pasta.chop(1);
    }
    const QDir dir(pasta);
    // PastaComum uses lstat, so a link in the folder's place ends the call before anything is
    // deleted.
    if (pasta.isEmpty() || !PastaComum(pasta)) {
        return;
    }
    for (const QString& nome :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile::remove(dir.filePath(nome));
    }
    QDir().rmdir(pasta);
}

bool PastaComum(const QString& pasta) {
    struct stat estado {};
    return ::lstat(QFile::encodeName(pasta).constData(), &estado) == 0 && S_ISDIR(estado.st_mode);
}

}  // namespace korupdate::modFile
