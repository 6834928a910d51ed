/*
 * Deletes registry values by root, subkey and name; ApagarExecucaoAutomatica names the autostart
 * value under the library's run key in HKEY_LOCAL_MACHINE.
 */
#include "korupdate/modRegistry.h"

#include "korconn/modRegistry.h"
#include "platform/registry/Registry.h"

namespace korupdate::modRegistry {

void ApagarValor(const QString& raiz, const QString& subChave, const QString& nome) {
    const platform::registry::Registry registro;
    const QString chave = raiz + u'\\' + subChave;
    // The key is created first, so it exists after the call whether or not it did before.
    registro.createKey(chave);
    registro.deleteValue(chave, nome);
}

void ApagarExecucaoAutomatica() {
    ApagarValor(korconn::modRegistry::HKEY_LOCAL_MACHINE, korconn::modRegistry::ChaveExecucao,
                korconn::modRegistry::ValorExecucaoAutomatica);
}

}  // namespace korupdate::modRegistry
