#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korconn {

// The compression component of the transfer archives (".zsg", a zip archive).
// Its four operations keep the component's conventions: compressing answers 0
// on success, extracting answers non-zero on success.
class Compactador {
public:
    // Compresses the files added so far, taken from the folder, into the
    // archive path set before; an existing archive is replaced whole.
    std::int32_t Compactar(const QString& pasta);

    // Extracts the archive set before into the folder. Only plain file names
    // are written: an archive with any entry that names a folder, a parent
    // or an absolute path is refused before anything is written.
    std::int32_t Descompactar(const QString& pasta);

    void DefinirArquivo(const QString& caminho);
    void AdicionarArquivo(const QString& nome);

private:
    QString arquivo_;
    QStringList nomes_;
};

// Extracts the archive into the folder with a new component; true when the
// component reports success. Failures are raised again under "Geral - ".
bool DescompactarArquivo(const QString& arquivo, const QString& pasta);

// True when the name is a file name of its own: no folder part, not "." or
// "..", no control character.
bool nomeSimplesDeArquivo(const QString& nome);

}  // namespace korconn
