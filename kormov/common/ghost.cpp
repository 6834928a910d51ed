#include "kormov/common/ghost.h"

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
// starting with "|" or "%" would otherwise open a pipe or a device), with "%"
// doubled in an output name (where "%d" would stand for the page number).
QString caminhoAbsoluto(const QString& arquivo) {
    return QFileInfo(arquivo).absoluteFilePath();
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
    void* instancia = nullptr;
    if (gsapi_new_instance(&instancia, nullptr) < 0) {
        return false;
    }
    int codigo = gsapi_set_stdio(instancia, entrada, saida, erro);
    if (codigo >= 0) {
        codigo = gsapi_set_arg_encoding(instancia, GS_ARG_ENCODING_UTF8);
    }
    if (codigo >= 0) {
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
    if (!aceito) {
        // Whatever the failed job wrote is no PDF of the document.
        QFile::remove(pdf);
    }
    return aceito;
}

}  // namespace kormov
