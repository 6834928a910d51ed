/*
 * Raises a platform::Error for a keyed-list error number, with source KORMOV and a message chosen
 * by that number.
 */
#include "kormov/common/registros/ColecaoRegistros.h"

namespace kormov {

void erroColecao(std::int32_t numero) {
    QString descricao;
    switch (numero) {
        case kErroArgumentoInvalido:
            descricao = QStringLiteral("Chamada de procedimento ou argumento inválido");
            break;
        case kErroForaDoIntervalo:
            descricao = QStringLiteral("Subscrito fora do intervalo");
            break;
        case kErroObjetoNaoDefinido:
            descricao = QStringLiteral("Variável de objeto ou variável do bloco With não definida");
            break;
        case kErroChaveDuplicada:
            descricao = QStringLiteral("Esta chave já está associada a um elemento desta coleção");
            break;
        // Any other number keeps its value and gets a generic collection-error text.
        default:
            descricao = QStringLiteral("Erro de coleção");
            break;
    }
    throw platform::Error(numero, QStringLiteral("KORMOV"), descricao);
}

}  // namespace kormov
