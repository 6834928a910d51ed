#pragma once

// The library's shared module state, its initialisation and its general
// routines (progress values, log file, local folders).

#include "korconn/KorConn.h"
#include "platform/com/Ptr.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace korconn {

// Title constants.
inline const QString TituloEmpresa = QStringLiteral("Vantora S/A");
inline const QString NomeEmpresa = QStringLiteral("Vantora");
inline const QString NomeSistema = QStringLiteral("Conexão com Vantora");

// The state every class of the library shares, one copy per thread that uses
// the library (in practice the user-interface thread).
struct EstadoBiblioteca {
    // The library file's folder, ending in the path separator; data folders
    // and animation clips lie under it.
    QString CaminhoAplicacao;
    std::int32_t ValorInicialBarra = 5;
    std::int32_t ValorAtualBarra = 0;
    std::int32_t ValorMaximoBarra = 100;
    // The one progress driver all operations animate; made on first use.
    platform::com::Ptr<_BarraDeProgresso> BarraCompartilhada;
    // Initial-load mode (Fatura.CargaInicial); also read by the error report.
    bool CargaInicial = false;
};

EstadoBiblioteca& Estado();

// Run by the creation of every object of the library.
void Inicializar();

// The shared progress driver, created when there is none yet.
_BarraDeProgresso& ObterBarraCompartilhada();

// The next progress value, stored in ValorAtualBarra: one more, and back to 95
// once past 100.
std::int16_t ProximoValorBarra();

// The log file "LOG/kormovlog.log" under CaminhoAplicacao.
QString ArquivoLogBiblioteca();

// One line of the log (without its line end): date and time, place, message
// and third text in their fixed widths, NUL-separated and NUL-filled.
QString LinhaDeLog(const QDateTime& quando, const QString& local, const QString& mensagem,
                   const QString& terceiro);

// Appends one line to the log file, creating its folder when missing.
void GravarArquivoDeLog(const QString& local, const QString& mensagem, const QString& terceiro);

// Creates the folder CaminhoAplicacao + nome when nothing of that name exists.
void CriarDiretorio(const QString& nome);

}  // namespace korconn
