#pragma once

#include "platform/registry/Registry.h"

#include <QString>

#include <optional>

// The library's registry routines, over the program's registry store. None
// reports a failed registry call: a value that cannot be read reads as empty
// text, a write that fails is simply not there.
namespace korconn::modRegistry {

inline const QString HKEY_LOCAL_MACHINE = platform::registry::kLocalMachine;
// Where the update lock lives, and the machine's Run key.
inline const QString ChaveKorMov = QStringLiteral("Software\\Vantora\\KorMov");
inline const QString ChaveExecucao =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
inline const QString ValorExecucaoAutomatica = QStringLiteral("KorMovUPD");

// A value as text: a text value up to its first NUL character, a number in
// decimal, anything else (or nothing) as empty text.
QString LerValor(const std::optional<platform::registry::Value>& valor);

// Reads a value of an existing key (never creating it).
QString LerChave(const QString& raiz, const QString& subChave, const QString& nome);

// Creates or opens the key and writes the text as a text value.
void GravarChave(const QString& raiz, const QString& subChave, const QString& nome,
                 const QString& texto);

void GravarConfiguracao(const QString& nome, const QString& texto);
QString LerConfiguracao(const QString& nome);

// The Run entry that starts the program at the next logon.
void GravarExecucaoAutomatica(const QString& caminho);
QString LerExecucaoAutomatica();

}  // namespace korconn::modRegistry
