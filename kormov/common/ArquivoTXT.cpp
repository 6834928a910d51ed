#include "kormov/common/ArquivoTXT.h"

#include "platform/errors/Error.h"
#include "platform/text/Windows1252.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kormov {

namespace {

const QString kOrigemAbrir = QStringLiteral("ARQUIVO TXT - Abrir Arquivo");
const QString kOrigemCriar = QStringLiteral("ARQUIVO TXT - Criar Arquivo");
// Errors the class does not trap carry the program's name, as any run-time
// error of the program does.
const QString kOrigemPrograma = QStringLiteral("KORMOV");

[[noreturn]] void objetoNaoDefinido(const QString& origem) {
    throw platform::Error(91, origem,
                          QStringLiteral("A variável de objeto ou a variável do bloco With não foi "
                                         "definida"));
}

// The file-system error of a failed open or create.
platform::Error erroDeArquivo(const QFile& arquivo, const QString& origem) {
    const QFileInfo info(arquivo.fileName());
    if (!info.absoluteDir().exists()) {
        return platform::Error(76, origem, QStringLiteral("Caminho não encontrado"));
    }
    if (arquivo.error() == QFileDevice::OpenError && !info.exists()) {
        return platform::Error(53, origem, QStringLiteral("Arquivo não encontrado"));
    }
    return platform::Error(70, origem, QStringLiteral("Permissão negada"));
}

}  // namespace

ArquivoTXT::ArquivoTXT() = default;
ArquivoTXT::~ArquivoTXT() = default;
ArquivoTXT::ArquivoTXT(ArquivoTXT&&) noexcept = default;
ArquivoTXT& ArquivoTXT::operator=(ArquivoTXT&&) noexcept = default;

QString ArquivoTXT::LerLinha(const QString& /*pFile*/, bool /*pAbrirArquivo*/) {
    if (!fluxo_) {
        objetoNaoDefinido(kOrigemPrograma);
    }
    if (modo_ != ParaLeitura) {
        throw platform::Error(54, kOrigemPrograma, QStringLiteral("Modo de arquivo incorreto"));
    }
    if (noFim()) {
        throw platform::Error(62, kOrigemPrograma, QStringLiteral("Entrada após o fim do arquivo"));
    }
    // Every line is read into one buffer: a line read on its own would
    // allocate a block of the device's chunk size each time. The bytes are
    // looked at a block at a time and only the line and its end are taken:
    // a file whose lines end with a bare CR has no LF to stop a plain
    // line read before the end of the file.
    constexpr qint64 kBloco = 1024;
    thread_local QByteArray linha_;
    qint64 lidos = 0;
    for (;;) {
        if (linha_.size() < lidos + kBloco) {
            linha_.resize(std::max<qint64>(linha_.size() * 2, lidos + kBloco));
        }
        char* const inicio = linha_.data() + lidos;
        const qint64 n = fluxo_->peek(inicio, kBloco);
        if (n <= 0) {
            break;
        }
        const char* const fim =
            std::find_if(inicio, inicio + n, [](char c) { return c == '\n' || c == '\r'; });
        const qint64 texto = fim - inicio;
        lidos += texto;
        if (texto == n) {
            fluxo_->skip(n);
            continue;
        }
        // CR LF, LF and a bare CR each end one line.
        const bool cr = *fim == '\r';
        fluxo_->skip(texto + 1);
        if (cr) {
            char seguinte = 0;
            if (fluxo_->peek(&seguinte, 1) == 1 && seguinte == '\n') {
                fluxo_->skip(1);
            }
        }
        break;
    }
    const QByteArrayView linha(linha_.constData(), lidos);
    // Plain ASCII, nearly every line, reads the same in Windows-1252 and in
    // Latin-1, which Qt widens at once.
    return !linha.isEmpty() && platform::text::isAscii(linha)
               ? QString::fromLatin1(linha)
               : platform::text::decodeWindows1252(linha);
}

void ArquivoTXT::CriarArquivo(const QString& pFile) {
    if (!sistemaArquivos_) {
        objetoNaoDefinido(kOrigemCriar);
    }
    QFile arquivo(pFile);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw erroDeArquivo(arquivo, kOrigemCriar);
    }
}

void ArquivoTXT::AbrirArquivo(const QString& pFile, qint16 pModo, bool Criar) {
    try {
        sistemaArquivos_ = true;
        if (Criar && !QFileInfo::exists(pFile)) {
            CriarArquivo(pFile);
        }
        QIODevice::OpenMode modo;
        switch (pModo) {
            case ParaLeitura:
                modo = QIODevice::ReadOnly;
                break;
            case ParaEscrita:
                modo = QIODevice::WriteOnly | QIODevice::Truncate;
                break;
            case ParaAnexar:
                modo = QIODevice::WriteOnly | QIODevice::Append;
                break;
            default:
                throw platform::Error(
                    5, kOrigemAbrir,
                    QStringLiteral("Chamada de procedimento ou argumento inválido"));
        }
        // Writing and appending open only a file that exists, like reading.
        if (pModo != ParaLeitura && !QFileInfo::exists(pFile)) {
            throw platform::Error(53, kOrigemAbrir, QStringLiteral("Arquivo não encontrado"));
        }
        auto arquivo = std::make_unique<QFile>(pFile);
        if (!arquivo->open(modo)) {
            throw erroDeArquivo(*arquivo, kOrigemAbrir);
        }
        // The file still open, if any, is closed only once the new one is.
        fluxo_ = std::move(arquivo);
        modo_ = pModo;
        tamanho_ = pModo == ParaLeitura ? fluxo_->size() : 0;
    } catch (const platform::Error& e) {
        throw e.withSource(kOrigemAbrir);
    }
}

void ArquivoTXT::FecharArquivo() {
    if (!fluxo_) {
        objetoNaoDefinido(kOrigemPrograma);
    }
    fluxo_.reset();
    modo_ = 0;
    sistemaArquivos_ = false;
}

bool ArquivoTXT::AtEndOfStream() const {
    if (!fluxo_) {
        objetoNaoDefinido(kOrigemPrograma);
    }
    return noFim();
}

bool ArquivoTXT::noFim() const {
    return modo_ == ParaLeitura ? fluxo_->pos() >= tamanho_ : fluxo_->atEnd();
}

void ArquivoTXT::EscreverLinha(const QString& linha) {
    if (!fluxo_) {
        objetoNaoDefinido(kOrigemPrograma);
    }
    if (modo_ == ParaLeitura) {
        throw platform::Error(54, kOrigemPrograma, QStringLiteral("Modo de arquivo incorreto"));
    }
    // The line end goes in after the text, not into a second copy of it.
    const QByteArray bytes = platform::text::encodeWindows1252(linha);
    if (fluxo_->write(bytes) != bytes.size() || fluxo_->write("\r\n", 2) != 2) {
        throw platform::Error(57, kOrigemPrograma, QStringLiteral("Erro de E/S do dispositivo"));
    }
}

}  // namespace kormov
