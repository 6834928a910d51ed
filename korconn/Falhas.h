#pragma once

// How the library raises and passes on its errors: each routine with an error
// handler shows the hourglass while it runs, restores the pointer on every
// path and raises a failure again under its own source, the module label
// followed by its title.

#include "platform/errors/Error.h"

#include <QString>

#include <exception>
#include <utility>

namespace korconn {

// Module labels of the sources.
inline const QString RotuloBarraDeProgresso = QStringLiteral("Barra De Progresso - ");
inline const QString RotuloMovimento = QStringLiteral("Movimento - ");
inline const QString RotuloFuncoes = QStringLiteral("Funções - ");
inline const QString RotuloFTP = QStringLiteral("Módulo FTP - ");
inline const QString RotuloAtualizacao = QStringLiteral("Atualização - ");
inline const QString RotuloFatura = QStringLiteral("Fatura - ");
inline const QString RotuloFSO = QStringLiteral("FSO - ");
inline const QString RotuloGeral = QStringLiteral("Geral - ");

// Run-time error numbers of the platform's own failures, as the program's
// runtime numbers them.
inline constexpr std::int32_t erroArgumentoInvalido = 5;
inline constexpr std::int32_t erroArquivoNaoEncontrado = 53;
inline constexpr std::int32_t erroAcessoArquivo = 75;
inline constexpr std::int32_t erroCaminhoNaoEncontrado = 76;
inline constexpr std::int32_t erroFormatoInvalido = 321;

// Raises one of the run-time errors above with its standard text.
[[noreturn]] void LevantarErroExecucao(std::int32_t numero);

// Raises an error of the library.
[[noreturn]] void Levantar(std::int32_t numero, const QString& descricao,
                           const QString& fonte = QString());

// The hourglass pointer for the life of the object (nothing without a GUI).
class PonteiroAmpulheta {
public:
    PonteiroAmpulheta();
    ~PonteiroAmpulheta();
    PonteiroAmpulheta(const PonteiroAmpulheta&) = delete;
    PonteiroAmpulheta& operator=(const PonteiroAmpulheta&) = delete;

private:
    bool ativo_ = false;
};

// Any failure of a routine as the program's error (a foreign exception keeps
// its text).
platform::Error ComoErro(const std::exception& e);

// Runs a routine's body under the hourglass; a failure is raised again with
// its number and description and the source `rotulo` + `titulo`.
template <class Corpo>
auto ComFonte(const QString& rotulo, const QString& titulo, Corpo&& corpo) -> decltype(corpo()) {
    const PonteiroAmpulheta ampulheta;
    try {
        return std::forward<Corpo>(corpo)();
    } catch (const platform::Error& e) {
        throw e.withSource(rotulo + titulo);
    } catch (const std::exception& e) {
        throw ComoErro(e).withSource(rotulo + titulo);
    }
}

}  // namespace korconn
