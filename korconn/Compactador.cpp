#include "korconn/Compactador.h"

#include "korconn/Falhas.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <zip.h>

#include <memory>
#include <vector>

namespace korconn {
namespace {

constexpr std::int32_t kCompactado = 0;
constexpr std::int32_t kFalhaCompactacao = 1;
constexpr std::int32_t kDescompactado = 1;
constexpr std::int32_t kFalhaDescompactacao = 0;

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using ZipEntry = std::unique_ptr<zip_file_t, EntryCloser>;

Zip abrir(const QString& caminho, int flags) {
    const QByteArray path = QFile::encodeName(caminho);
    int erro = 0;
    return Zip(zip_open(path.constData(), flags, &erro));
}

QString emPasta(const QString& pasta, const QString& nome) {
    return QDir(pasta).filePath(nome);
}

bool extrair(zip_t* archive, zip_uint64_t indice, const QString& destino) {
    ZipEntry entry(zip_fopen_index(archive, indice, 0));
    if (!entry) {
        return false;
    }
    QSaveFile out(destino);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const zip_int64_t lidos = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (lidos < 0) {
            return false;
        }
        if (lidos == 0) {
            break;
        }
        if (out.write(buffer.data(), lidos) != lidos) {
            return false;
        }
    }
    return out.commit();
}

}  // namespace

bool nomeSimplesDeArquivo(const QString& nome) {
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) {
        return false;
    }
    for (const QChar c : nome) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return false;
        }
    }
    return true;
}

bool DescompactarArquivo(const QString& arquivo, const QString& pasta) {
    return ComFonte(RotuloGeral, QStringLiteral("Descompactar Arquivo"), [&] {
        Compactador compactador;
        compactador.DefinirArquivo(arquivo);
        return compactador.Descompactar(pasta) != 0;
    });
}

void Compactador::DefinirArquivo(const QString& caminho) {
    arquivo_ = caminho;
}

void Compactador::AdicionarArquivo(const QString& nome) {
    nomes_.append(nome);
}

std::int32_t Compactador::Compactar(const QString& pasta) {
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
    archive.release();
    return kCompactado;
}

std::int32_t Compactador::Descompactar(const QString& pasta) {
    if (arquivo_.isEmpty() || !QFile::exists(arquivo_) || !QDir(pasta).exists()) {
        return kFalhaDescompactacao;
    }
    Zip archive = abrir(arquivo_, ZIP_RDONLY | ZIP_CHECKCONS);
    if (!archive) {
        return kFalhaDescompactacao;
    }
    const zip_int64_t total = zip_get_num_entries(archive.get(), 0);
    if (total <= 0) {
        return kFalhaDescompactacao;
    }
    // Every name is checked before anything is written, so a crafted archive
    // leaves the folder untouched.
    QStringList nomes;
    for (zip_int64_t i = 0; i < total; ++i) {
        const char* nome =
            zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        const QString texto = nome != nullptr ? QString::fromUtf8(nome) : QString();
        if (!nomeSimplesDeArquivo(texto) || nomes.contains(texto)) {
            return kFalhaDescompactacao;
        }
        nomes.append(texto);
    }
    for (zip_int64_t i = 0; i < total; ++i) {
        if (!extrair(archive.get(), static_cast<zip_uint64_t>(i), emPasta(pasta, nomes.at(i)))) {
            return kFalhaDescompactacao;
        }
    }
    return kDescompactado;
}

}  // namespace korconn
