#pragma once

#include <QFile>
#include <QString>

#include <memory>

namespace kormov {

// The program's one reader of line-oriented text files (received files,
// copies of sent files, the employer's import files). Files are Windows-1252;
// a line ends with CR LF, a bare LF or a bare CR (the three are met in files
// saved by other systems), and the last line may have no end at all. One
// file is open at a time: opening another closes the first.
//
// Readers follow: AbrirArquivo(file, ParaLeitura, false); while
// (!AtEndOfStream()) LerLinha(); FecharArquivo().
class ArquivoTXT {
public:
    // Open modes.
    static constexpr qint16 ParaLeitura = 1;
    static constexpr qint16 ParaEscrita = 2;
    static constexpr qint16 ParaAnexar = 8;

    ArquivoTXT();
    ~ArquivoTXT();
    ArquivoTXT(const ArquivoTXT&) = delete;
    ArquivoTXT& operator=(const ArquivoTXT&) = delete;
    ArquivoTXT(ArquivoTXT&&) noexcept;
    ArquivoTXT& operator=(ArquivoTXT&&) noexcept;

    // The next line of the open file without its line end. The arguments are
    // accepted and not used: the line always comes from the open file.
    // Errors: 91 with no open file, 62 past the end, 54 on a file not opened
    // for reading.
    QString LerLinha(const QString& pFile = QString(), bool pAbrirArquivo = false);

    // Creates `pFile` empty (an existing file is emptied). Only after an
    // AbrirArquivo: before it raises 91. Errors carry the source
    // "ARQUIVO TXT - Criar Arquivo".
    void CriarArquivo(const QString& pFile);

    // Opens `pFile` in `pModo`, closing any file still open; with `Criar` a
    // missing file is created first. Errors carry the source
    // "ARQUIVO TXT - Abrir Arquivo" (53 for a missing file).
    void AbrirArquivo(const QString& pFile, qint16 pModo, bool Criar = true);

    // Closes the open file; with none open raises 91.
    void FecharArquivo();

    // True when no line is left to read; with no open file raises 91.
    bool AtEndOfStream() const;

    // Writes one line ended by CR LF to a file opened for writing or appending.
    void EscreverLinha(const QString& linha);

    bool aberto() const { return fluxo_ != nullptr; }

private:
    // Set by AbrirArquivo, cleared by FecharArquivo: creating a file needs it.
    bool sistemaArquivos_ = false;
    std::unique_ptr<QFile> fluxo_;
    qint16 modo_ = 0;
    // Size of a file open for reading, taken once: asking the file system at
    // every line costs more than reading the line.
    qint64 tamanho_ = 0;

    bool noFim() const;
};

}  // namespace kormov
