#include "kormov/common/impressao/ghost.h"

#include <QFile>
#include <QFileInfo>

#include <ghostscript/iapi.h>

#include <vector>

namespace kormov {

namespace {

int GSDLLCALL entrada(void* chamador, char* buffer, int tamanho) {
    return Callback_Entrada(chamador, buffer, tamanho);
}

int GSDLLCALL saida(void* chamador, const char* buffer, int tamanho) {
    return Callback_Saida(chamador, buffer, tamanho);
}

int GSDLLCALL erro(void* chamador, const char* buffer, int tamanho) {
    return Callback_Erro(chamador, buffer, tamanho);
}

// A file name as the interpreter reads it: always an absolute path (a name
// starting with "|" or "%" would otherwise open a pipe or a device).
QString caminhoAbsoluto(const QString& arquivo) {
    return QFileInfo(arquivo).absoluteFilePath();
}

// pdfwrite writes most of the file while the interpreter shuts down, and a
// write refused there (a full disk) reaches no result code: the document is
// only whole when the file ends with the PDF end-of-file marker.
bool pdfCompleto(const QString& pdf) {
    QFile arquivo(pdf);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return false;
    }
    constexpr qint64 kFinal = 64;
    if (arquivo.size() > kFinal && !arquivo.seek(arquivo.size() - kFinal)) {
        return false;
    }
    return arquivo.readAll().trimmed().endsWith("%%EOF");
}

}  // namespace

int Callback_Entrada(void* /*Chamador*/, char* /*Buffer*/, int /*Tamanho*/) {
    return 0;
}

int Callback_Saida(void* /*Chamador*/, const char* /*Buffer*/, int Tamanho) {
    return Tamanho;
}

int Callback_Erro(void* /*Chamador*/, const char* /*Buffer*/, int Tamanho) {
    return Tamanho;
}

bool Executa_Ghostscript(const QStringList& Argumentos) {
    // The vector is built before the instance exists, so that nothing can
    // throw between its creation and its deletion.
    std::vector<QByteArray> textos;
    textos.reserve(std::size_t(Argumentos.size()));
    for (const QString& argumento : Argumentos) {
        textos.push_back(argumento.toUtf8());
    }
    std::vector<char*> vetor;
    vetor.reserve(textos.size() + 1);
    for (QByteArray& texto : textos) {
        vetor.push_back(texto.data());
    }
    vetor.push_back(nullptr);

    void* instancia = nullptr;
    if (gsapi_new_instance(&instancia, nullptr) < 0) {
        return false;
    }
    int codigo = gsapi_set_stdio(instancia, entrada, saida, erro);
    if (codigo >= 0) {
        codigo = gsapi_set_arg_encoding(instancia, GS_ARG_ENCODING_UTF8);
    }
    if (codigo >= 0) {
        codigo = gsapi_init_with_args(instancia, int(textos.size()), vetor.data());
        gsapi_exit(instancia);
    }
    gsapi_delete_instance(instancia);
    return codigo >= 0;
}

bool Converte_PS_PDF(const QString& Arquivo_PS, const QString& Arquivo_PDF) {
    const QString pdf = caminhoAbsoluto(Arquivo_PDF);
    QString saidaPdf = pdf;
    saidaPdf.replace(QLatin1Char('%'), QStringLiteral("%%"));
    const bool aceito = Executa_Ghostscript({
        QStringLiteral("ps2pdf"),
        QStringLiteral("-dNOPAUSE"),
        QStringLiteral("-dBATCH"),
        QStringLiteral("-dSAFER"),
        QStringLiteral("-r300"),
        QStringLiteral("-sDEVICE=pdfwrite"),
        QStringLiteral("-sOutputFile=") + saidaPdf,
        QStringLiteral("-f"),
        caminhoAbsoluto(Arquivo_PS),
    });
    if (!aceito || !pdfCompleto(pdf)) {
        // Whatever the failed job wrote is no PDF of the document.
        QFile::remove(pdf);
        return false;
    }
    return true;
}

}  // namespace kormov
