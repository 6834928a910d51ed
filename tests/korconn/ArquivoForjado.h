#pragma once

#include <QByteArray>

#include <cstdint>

namespace korconn::teste {

// The archive with the uncompressed size that its headers declare for the
// entry `nome` changed to `tamanho`, as a damaged or crafted archive may
// declare it; the data stays as it was.
QByteArray ComTamanhoDeclarado(QByteArray arquivo, const QByteArray& nome, std::uint32_t tamanho);

}  // namespace korconn::teste
