#pragma once

#include <QString>

#include <cstdint>

// Registration of the installation's component libraries and the updater's
// pacing waits.
namespace korupdate::modRegisterServer {

inline const QString RotuloRegisterServer = QStringLiteral("Módulo Register Server - ");

// Registers the library at `biblioteca` (or, with `registrar` false, removes
// its registration) by running the program folder's korregsvr and waiting for
// it to end. A registration program that cannot be started raises 0x80040000,
// one that fails 0x80040001; either is raised again from "Register Server
// REG" with the text of MensagemSemPermissao.
void RegistrarComponente(const QString& biblioteca, bool registrar);

// Waits `segundos` seconds under the hourglass, repainting nothing.
void Esperar(std::int32_t segundos);

// The explanation of a refused operation, starting with a line break.
QString MensagemSemPermissao();

}  // namespace korupdate::modRegisterServer
