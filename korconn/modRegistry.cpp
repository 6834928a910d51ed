/*
 * Reads and writes the library's registry values as text through platform::registry, building each
 * key path as root, backslash and subkey. Configuration goes under ChaveKorMov, and the autostart
 * entry goes under the Run key.
 */
#include "korconn/modRegistry.h"

namespace korconn::modRegistry {
namespace {

QString chave(const QString& raiz, const QString& subChave) {
    return raiz + u'\\' + subChave;
}

}  // namespace

QString LerValor(const std::optional<platform::registry::Value>& valor) {
    if (!valor) {
        return {};
    }
    switch (valor->type) {
        case platform::registry::Type::Sz: {
            // A text value with an embedded NUL reads only up to it.
            const qsizetype nul = valor->text.indexOf(QChar(u'\0'));
            return nul < 0 ? valor->text : valor->text.left(nul);
        }
        case platform::registry::Type::Dword:
            // A DWORD of 1 reads as "1".
            return QString::number(valor->dword);
        default:
            return {};
    }
}

QString LerChave(const QString& raiz, const QString& subChave, const QString& nome) {
    const platform::registry::Registry registro;
    const QString caminho = chave(raiz, subChave);
    // A missing key reads as empty text and the value is never asked for.
    if (!registro.keyExists(caminho)) {
        return {};
    }
    return LerValor(registro.value(caminho, nome));
}

void GravarChave(const QString& raiz, const QString& subChave, const QString& nome,
                 const QString& texto) {
    platform::registry::Registry().setValue(chave(raiz, subChave), nome,
                                            platform::registry::Value::sz(texto));
}

void GravarConfiguracao(const QString& nome, const QString& texto) {
    GravarChave(HKEY_LOCAL_MACHINE, ChaveKorMov, nome, texto);
}

QString LerConfiguracao(const QString& nome) {
    return LerChave(HKEY_LOCAL_MACHINE, ChaveKorMov, nome);
}

void GravarExecucaoAutomatica(const QString& caminho) {
    GravarChave(HKEY_LOCAL_MACHINE, ChaveExecucao, ValorExecucaoAutomatica, caminho);
}

QString LerExecucaoAutomatica() {
    return LerChave(HKEY_LOCAL_MACHINE, ChaveExecucao, ValorExecucaoAutomatica);
}

}  // namespace korconn::modRegistry
