#pragma once

#include "kormov/common/registros/RegistroMovimento.h"
#include "kormov/database/SubgrupoAtual.h"
#include "platform/errors/Error.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace kormov {

struct Contexto;

// The three generations of the fixed-width movement detail line, and their
// parsers into Registro_Movimento. Positions count characters of the
// Windows-1252 text (one QChar each), so an accented letter never shifts the
// fields after it.
inline constexpr int kTamanhoLayoutPadrao = 215;       // generation 1
inline constexpr int kTamanhoLinhaMovimento = 242;     // generation 2
inline constexpr int kTamanhoLinhaMovimentoCob = 323;  // generation 3
inline constexpr int kComplementoLinhaEnvio = 10;      // blanks after a send-file detail line
inline constexpr int kSlotsCoberturaLinha = 8;

// Source of every failure the parsers raise (with two blanks, as the log
// views and the insurer's help desk have always read it).
inline const QString kFonteModuloKorMov = QStringLiteral("Módulo  Kor Mov -");

// One coverage slot of a generation 3 line.
struct SlotCoberturaLinha {
    qint16 Ramo = 0;
    qint16 Cobertura = 0;
    double Capital = 0;
};

// Generation 1, the insurer's standard import layout: dates become day serials.
void Separa_Linha_Layout_Padrao(Contexto& ctx, const QString& linha);
void Separa_Linha_Layout_Padrao(RegistroMovimento& registro, const SubgrupoAtual& subgrupo,
                                const QString& linha);

// Generation 2: dates stay as the line's eight characters.
void Separa_Linha_Movimento(Contexto& ctx, const QString& linha);
void Separa_Linha_Movimento(RegistroMovimento& registro, const SubgrupoAtual& subgrupo,
                            const QString& linha);

// Generation 3. Each slot naming a branch is handed, in slot order, to
// aplicaSlot(branch, coverage, capital); the Contexto form sets the capital
// into every entry of Coberturas_Plano with that branch and coverage, and
// raises (9) for a slot naming a branch while no coverage list is loaded.
using AplicaSlotCobertura = std::function<void(qint16 ramo, qint16 cobertura, double capital)>;
void Separa_Linha_Movimento_Cob(Contexto& ctx, const QString& linha);
void Separa_Linha_Movimento_Cob(RegistroMovimento& registro, const SubgrupoAtual& subgrupo,
                                const QString& linha, const AplicaSlotCobertura& aplicaSlot);

// What the send file writes for one movement as a generation 3 line.
struct DadosLinhaMovimentoCob {
    int Tipo_Movimento = 0;  // MOV_TPMOV: 1, 2, 4 or 7 in a send file
    int Tipo = 0;            // MOV_TIPO: 1 titular, 2 spouse, 3 dependant
    qint64 CPF = 0;
    QString Nome;
    QDate Data_Nascimento;
    int Sexo = 0;
    int Estado_Civil = 0;
    QString Matricula;
    QString Documento_Numero;
    QString Documento_Digito;
    QString Documento_Orgao;
    QString Documento_Emissao;  // as stored, "dd/mm/yyyy"
    int Plano = 0;
    QString Cargo;
    QDate Admissao;
    double Salario = 0;  // currency units; written in cents
    // The person's MOVIMENTO_COB rows in the order the database gave them.
    std::vector<SlotCoberturaLinha> Coberturas;
    // The movement date written depends on the movement type: the person's
    // start of cover (1), the sub-group's period start (2 and 4) or the
    // movement date (7).
    QDate Inicio_Vigencia;
    QDate Inicio_Periodo;
    QDate Data_Movimento;
    qint64 CPF_Titular = 0;
    qint64 Certificado = 0;
    QString Beneficiario;
    int Grupo_Origem = 0;
    int Plano_Origem = 0;
    qint64 Certificado_Titular = 0;
    qint64 CPF_Novo = 0;
};

// The fields of a generation 3 line, for telling which one did not fit.
enum class CampoLinhaMovimentoCob {
    Tipo_Movimento,
    Tipo,
    CPF,
    Nome,
    Sexo,
    Estado_Civil,
    Matricula,
    Documento_Numero,
    Documento_Digito,
    Documento_Orgao,
    Plano,
    Cargo,
    Salario,
    Ramo,
    Cobertura,
    Capital,
    CPF_Titular,
    Certificado,
    Beneficiario,
    Grupo_Origem,
    Plano_Origem,
    Certificado_Titular,
    CPF_Novo,
};

// A value that does not fit its field of a generation 3 line (erroPrograma,
// source kFonteModuloKorMov): the field, and for a coverage field its slot
// (0 to 7; -1 for the other fields).
class ValorNaoCabe : public platform::Error {
public:
    ValorNaoCabe(CampoLinhaMovimentoCob campo, int slot, const QString& descricao)
        : platform::Error(platform::erroPrograma, kFonteModuloKorMov, descricao),
          campo_(campo),
          slot_(slot) {}

    CampoLinhaMovimentoCob campo() const { return campo_; }
    int slot() const { return slot_; }

private:
    CampoLinhaMovimentoCob campo_;
    int slot_;
};

// How a generation 3 line is written. The send file writes its dates as
// "ddmmyyyy"; the import's intermediate file holds birth, admission and
// movement dates as 8-digit day serials (the issue date stays "ddmmyyyy").
// An identification-only line (an exclusion of that file) stops after the
// name: 55 characters.
struct FormaLinhaMovimentoCob {
    bool datasSerial = false;
    bool soIdentificacao = false;
};
inline constexpr int kTamanhoIdentificacaoCob = 55;

// The 323 characters of a generation 3 line. A value that does not fit its
// field raises ValorNaoCabe instead of shifting the record; only the first
// eight coverage rows have a slot.
QString Monta_Linha_Movimento_Cob(const DadosLinhaMovimentoCob& dados,
                                  FormaLinhaMovimentoCob forma = {});

// The send file's detail line: the generation 3 line followed by 10 blanks.
QString Monta_Linha_Envio(const DadosLinhaMovimentoCob& dados);

}  // namespace kormov
