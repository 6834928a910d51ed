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

    // Extracts the archive set before into the folder, all or nothing. Only
    // plain file names are written: an archive with any entry that names a
    // folder, a parent or an absolute path, with more entries or more bytes
    // than the limits below, or whose entry holds more or less than it
    // declares, is refused and the folder keeps what it held. Each file is
    // written under a temporary name and renamed over its name, so a link
    // found in the folder is replaced, never written through.
    std::int32_t Descompactar(const QString& pasta);

    // Why the last extraction was refused, in the user's words; empty after
    // a success.
    const QString& MotivoDaFalha() const { return motivo_; }

    void DefinirArquivo(const QString& caminho);
    void AdicionarArquivo(const QString& nome);

    // Limits of an archive the program extracts: generous multiples of the
    // largest invoice archive (a 50,000-life invoice is one file of 17 MiB),
    // so that a damaged or crafted archive cannot fill the disk or hold the
    // window for minutes.
    static constexpr std::int64_t kMaximoBytesExtraidos = std::int64_t{1} << 30;
    static constexpr std::int64_t kMaximoEntradas = 1000;

private:
    QString arquivo_;
    QStringList nomes_;
    QString motivo_;
};

// Extracts the archive into the folder with a new component; true when the
// component reports success, otherwise `motivo` (when given) gets the
// component's reason. Failures are raised again under "Geral - ".
bool DescompactarArquivo(const QString& arquivo, const QString& pasta, QString* motivo = nullptr);

// True when the name is a file name of its own: no folder part, not "." or
// "..", no control character.
bool nomeSimplesDeArquivo(const QString& nome);

}  // namespace korconn
