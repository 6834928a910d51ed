#include "tests/korconn/ArquivoForjado.h"

namespace korconn::teste {
namespace {

std::uint32_t lerNumero(const QByteArray& bytes, qsizetype posicao, int largura) {
    std::uint32_t valor = 0;
    for (int i = largura - 1; i >= 0; --i) {
        valor = (valor << 8) | static_cast<unsigned char>(bytes.at(posicao + i));
    }
    return valor;
}

void gravarNumero(QByteArray& bytes, qsizetype posicao, std::uint32_t valor) {
    for (int i = 0; i < 4; ++i) {
        bytes[posicao + i] = static_cast<char>((valor >> (8 * i)) & 0xff);
    }
}

// Patches the size field of every header of one kind that names the entry.
void corrigir(QByteArray& arquivo, const QByteArray& assinatura, int posicaoNome,
              int posicaoTamanhoNome, int posicaoTamanho, const QByteArray& nome,
              std::uint32_t tamanho) {
    for (qsizetype i = arquivo.indexOf(assinatura); i >= 0 && i + posicaoNome <= arquivo.size();
         i = arquivo.indexOf(assinatura, i + 1)) {
        const auto largura = static_cast<qsizetype>(lerNumero(arquivo, i + posicaoTamanhoNome, 2));
        if (arquivo.mid(i + posicaoNome, largura) == nome) {
            gravarNumero(arquivo, i + posicaoTamanho, tamanho);
        }
    }
}

}  // namespace

QByteArray ComTamanhoDeclarado(QByteArray arquivo, const QByteArray& nome, std::uint32_t tamanho) {
    // Local header: name length at 26, name at 30, size at 22; central
    // directory entry: name length at 28, name at 46, size at 24.
    corrigir(arquivo, QByteArrayLiteral("PK\x03\x04"), 30, 26, 22, nome, tamanho);
    corrigir(arquivo, QByteArrayLiteral("PK\x01\x02"), 46, 28, 24, nome, tamanho);
    return arquivo;
}

}  // namespace korconn::teste
