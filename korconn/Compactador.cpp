/*
 * Writes and reads the transfer archives through libzip. Compactar opens the archive path with
 * truncation, adds each named file from the folder as an entry, and writes everything at
 * zip_close. Descompactar checks every entry's name and declared size against the limits before
 * writing anything. It then extracts each entry into its own AtomicFile and renames them over
 * their names only after all are complete. The reason for a refused extraction is kept in motivo_,
 * which DescompactarArquivo hands back to its caller.
 */
#include "korconn/Compactador.h"

#include "korconn/AtomicFile.h"
#include "korconn/Falhas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

#include <memory>
#include <vector>

namespace korconn {
namespace {

// The success values are inverted between the two operations: compressing answers 0 on success,
// while extracting answers 1.
constexpr std::int32_t kCompactado = 0;
constexpr std::int32_t kFalhaCompactacao = 1;
constexpr std::int32_t kDescompactado = 1;
constexpr std::int32_t kFalhaDescompactacao = 0;

// zip_discard frees an archive without writing it, so an early return from Compactar writes no
// partial archive. The success path closes the archive explicitly and releases the pointer.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using ZipEntry = std::unique_ptr<zip_file_t, EntryCloser>;

// libzip's error code is dropped, so a null result is the only failure the callers see.
Zip abrir(const QString& caminho, int flags) {
    const QByteArray path = QFile::encodeName(caminho);
    int erro = 0;
    return Zip(zip_open(path.constData(), flags, &erro));
}

QString emPasta(const QString& pasta, const QString& nome) {
    return QDir(pasta).filePath(nome);
}

// Uses integer division, so 1 << 30 bytes reads as "1024 MB".
QString emMegabytes(std::int64_t bytes) {
    return QString::number(bytes / (1024 * 1024)) + QStringLiteral(" MB");
}

const QString kDanificado = QStringLiteral("O arquivo compactado está danificado.");

// One entry into its temporary file, read to exactly the size the archive
// declares for it: a crafted entry that holds more stops at the first byte
// past it.
bool extrair(zip_t* archive, zip_uint64_t indice, std::int64_t declarado, AtomicFile& destino) {
    ZipEntry entry(zip_fopen_index(archive, indice, 0));
    if (!entry || !destino.open()) {
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    std::int64_t gravados = 0;
    for (;;) {
        const zip_int64_t lidos = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (lidos < 0 || gravados + lidos > declarado) {
            return false;
        }
        if (lidos == 0) {
            break;
        }
        if (destino.device().write(buffer.data(), lidos) != lidos) {
            return false;
        }
        gravados += lidos;
    }
    // A short entry also fails: the loop stops at the end of the data, and the count must equal
    // the declared size before finish() completes the temporary file.
    return gravados == declarado && destino.finish();
}

}  // namespace

bool nomeSimplesDeArquivo(const QString& nome) {
    // "." and ".." are refused because, joined to a folder, they name the folder itself or its
    // parent.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) {
        return false;
    }
    for (const QChar c : nome) {
        // Both separators are refused, so a name cannot reach another folder under either path
        // convention.
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return false;
        }
    }
    return true;
}

bool DescompactarArquivo(const QString& arquivo, const QString& pasta, QString* motivo) {
    return ComFonte(RotuloGeral, QStringLiteral("Descompactar Arquivo"), [&] {
        Compactador compactador;
        compactador.DefinirArquivo(arquivo);
        const bool extraido = compactador.Descompactar(pasta) != 0;
        if (motivo != nullptr) {
            *motivo = compactador.MotivoDaFalha();
        }
        return extraido;
    });
}

void Compactador::DefinirArquivo(const QString& caminho) {
    arquivo_ = caminho;
}

void Compactador::AdicionarArquivo(const QString& nome) {
    nomes_.append(nome);
}

std::int32_t Compactador::Compactar(const QString& pasta) {
    // With no archive path or no names added, the call fails before anything is opened or
    // truncated.
    if (arquivo_.isEmpty() || nomes_.isEmpty()) {
        return kFalhaCompactacao;
    }
    Zip archive = abrir(arquivo_, ZIP_CREATE | ZIP_TRUNCATE);
    if (!archive) {
        return kFalhaCompactacao;
    }
    for (const QString& nome : nomes_) {
        if (!nomeSimplesDeArquivo(nome) || !QFile::exists(emPasta(pasta, nome))) {
            return kFalhaCompactacao;
        }
        const QByteArray origem = QFile::encodeName(emPasta(pasta, nome));
        zip_source_t* fonte = zip_source_file(archive.get(), origem.constData(), 0, -1);
        if (fonte == nullptr) {
            return kFalhaCompactacao;
        }
        const QByteArray entrada = nome.toUtf8();
        // ZIP_FL_OVERWRITE lets a repeated name replace the earlier entry instead of failing. On
        // failure the source is freed here, because zip_file_add takes ownership of it only when
        // it succeeds.
        if (zip_file_add(archive.get(), entrada.constData(), fonte,
                         ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(fonte);
            return kFalhaCompactacao;
        }
    }
    // Closing writes the archive (through a temporary file renamed at the end).
    if (zip_close(archive.get()) != 0) {
        return kFalhaCompactacao;
    }
    // zip_close has already freed the archive on success, so releasing the pointer keeps ZipCloser
    // from discarding it a second time.
    archive.release();
    return kCompactado;
}

std::int32_t Compactador::Descompactar(const QString& pasta) {
    motivo_.clear();
    const auto recusar = [this](const QString& motivo) {
        motivo_ = motivo;
        return kFalhaDescompactacao;
    };
    if (arquivo_.isEmpty() || !QFile::exists(arquivo_)) {
        return recusar(QStringLiteral("O arquivo compactado não existe."));
    }
    if (!QDir(pasta).exists()) {
        return recusar(QStringLiteral("A pasta de destino não existe."));
    }
    // ZIP_CHECKCONS makes libzip check the archive's directory for consistency on open, so a
    // damaged archive fails here.
    Zip archive = abrir(arquivo_, ZIP_RDONLY | ZIP_CHECKCONS);
    if (!archive) {
        return recusar(kDanificado);
    }
    const zip_int64_t total = zip_get_num_entries(archive.get(), 0);
    if (total <= 0) {
        return recusar(QStringLiteral("O arquivo compactado está vazio."));
    }
    if (total > kMaximoEntradas) {
        return recusar(QStringLiteral("O arquivo compactado contém %1 arquivos, mais que o "
                                      "limite de %2.")
                           .arg(total)
                           .arg(kMaximoEntradas));
    }
    // Every name and size is checked before anything is written, so a
    // crafted archive leaves the folder untouched.
    QStringList nomes;
    QSet<QString> vistos;
    std::vector<std::int64_t> tamanhos;
    std::int64_t soma = 0;
    for (zip_int64_t i = 0; i < total; ++i) {
        const auto indice = static_cast<zip_uint64_t>(i);
        const char* nome = zip_get_name(archive.get(), indice, ZIP_FL_ENC_GUESS);
        const QString texto = nome != nullptr ? QString::fromUtf8(nome) : QString();
        // A hidden name is never an invoice's, and could be taken for the
        // temporary files written beside the others.
        if (!nomeSimplesDeArquivo(texto) || texto.startsWith(u'.') || vistos.contains(texto)) {
            return recusar(
                QStringLiteral("O arquivo compactado contém um nome de arquivo "
                               "inválido ou repetido."));
        }
        zip_stat_t info;
        zip_stat_init(&info);
        if (zip_stat_index(archive.get(), indice, 0, &info) != 0 ||
            (info.valid & ZIP_STAT_SIZE) == 0) {
            return recusar(kDanificado);
        }
        // The size is compared with the remaining allowance rather than added first, so a huge
        // declared size cannot overflow the sum. Example: with 1000 MB already counted, an entry
        // over 24 MB is refused.
        if (info.size > static_cast<zip_uint64_t>(kMaximoBytesExtraidos - soma)) {
            return recusar(QStringLiteral("O conteúdo do arquivo compactado passa do limite "
                                          "de %1.")
                               .arg(emMegabytes(kMaximoBytesExtraidos)));
        }
        soma += static_cast<std::int64_t>(info.size);
        tamanhos.push_back(static_cast<std::int64_t>(info.size));
        vistos.insert(texto);
        nomes.append(texto);
    }
    // The rename could not replace a folder that already has an entry's name, so that case is
    // refused before any file is started.
    for (const QString& nome : nomes) {
        if (QFileInfo(emPasta(pasta, nome)).isDir()) {
            return recusar(QStringLiteral("A pasta de destino já tem uma pasta chamada ") + nome +
                           u'.');
        }
    }
    // Every file is complete on the disk before the first one takes its
    // name: a failure on the way leaves the folder as it was.
    std::vector<std::unique_ptr<AtomicFile>> arquivos;
    for (zip_int64_t i = 0; i < total; ++i) {
        // Every AtomicFile stays in the vector until all entries are extracted, so none is
        // published before the last extraction succeeds.
        arquivos.push_back(std::make_unique<AtomicFile>(emPasta(pasta, nomes.at(i))));
        if (!extrair(archive.get(), static_cast<zip_uint64_t>(i), tamanhos.at(i),
                     *arquivos.back())) {
            return recusar(QStringLiteral("Não foi possível extrair ") + nomes.at(i) +
                           QStringLiteral(": o arquivo compactado está danificado, não tem o "
                                          "tamanho que declara ou falta espaço em disco."));
        }
    }
    for (const auto& arquivo : arquivos) {
        // Files are published in archive order. A failed rename stops the loop, and the files
        // before it are already under their names.
        if (!arquivo->publish()) {
            return recusar(QStringLiteral("Não foi possível gravar ") + arquivo->finalPath() +
                           u'.');
        }
    }
    return kDescompactado;
}

}  // namespace korconn
