#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace kormov {

struct Contexto;

// The employer's own import layout as the insurer sent it: where each field
// of a line starts (1-based) and how many characters it takes, the date
// format codes, and the texts that stand in the file for each coded value.
// A size of 0 marks a field the file does not carry.
struct LayoutProprio {
    qint32 LAY_POS_TPMOV = 0, LAY_TAM_TPMOV = 0;
    QString LAY_TIP_TPMOV, LAY_LIT_INCLUSAO, LAY_LIT_ALTERACAO, LAY_LIT_EXCLUSAO;
    qint32 LAY_POS_TIPSEG = 0, LAY_TAM_TIPSEG = 0;
    QString LAY_TIP_TIPSEG, LAY_LIT_TITULAR, LAY_LIT_CONJUGE;
    qint32 LAY_POS_CPF = 0, LAY_TAM_CPF = 0, LAY_FOR_CPF = 0;
    qint32 LAY_POS_NOMSEG = 0, LAY_TAM_NOMSEG = 0;
    qint32 LAY_POS_DATNAS = 0, LAY_TAM_DATNAS = 0, LAY_FOR_DATNAS = 0;
    qint32 LAY_POS_SEXO = 0, LAY_TAM_SEXO = 0;
    QString LAY_TIP_SEXO, LAY_LIT_MASCULINO, LAY_LIT_FEMININO;
    qint32 LAY_POS_ESTCV = 0, LAY_TAM_ESTCV = 0;
    QString LAY_TIP_ESTCV, LAY_LIT_SOLTEIRO, LAY_LIT_CASADO, LAY_LIT_VIUVO, LAY_LIT_DESQUITADO,
        LAY_LIT_DIVORCIADO, LAY_LIT_OUTROS;
    qint32 LAY_POS_MATR = 0, LAY_TAM_MATR = 0;
    qint32 LAY_POS_RG = 0, LAY_TAM_RG = 0;
    qint32 LAY_POS_DIGRG = 0, LAY_TAM_DIGRG = 0;
    qint32 LAY_POS_ORGEMI = 0, LAY_TAM_ORGEMI = 0;
    qint32 LAY_POS_DATEMI = 0, LAY_TAM_DATEMI = 0, LAY_FOR_DATEMI = 0;
    qint32 LAY_POS_PLANO = 0, LAY_TAM_PLANO = 0, LAY_FOR_PLANO = 0;
    qint32 LAY_POS_CARGO = 0, LAY_TAM_CARGO = 0;
    qint32 LAY_POS_DATADM = 0, LAY_TAM_DATADM = 0, LAY_FOR_DATADM = 0;
    qint32 LAY_POS_SALARIO = 0, LAY_TAM_SALARIO = 0, LAY_DEC_SALARIO = 0, LAY_FOR_SALARIO = 0;
    qint32 LAY_POS_DTMOV = 0, LAY_TAM_DTMOV = 0, LAY_FOR_DTMOV = 0;
    qint32 LAY_POS_TITCJ = 0;
};

// One coverage value column of the layout (a LAYOUT_COB row).
struct ColunaCoberturaLayout {
    qint16 Ramo = 0;
    qint16 Cobertura = 0;
    qint32 Posicao = 0;
    qint16 Tamanho = 0;
    qint16 Decimais = 0;
    qint16 Formato = 0;
};

// The sub-group's layout row; empty when the insurer sent none.
std::optional<LayoutProprio> leLayoutProprio(platform::db::Connection& banco,
                                             const QString& codsbg);

// The sub-group's coverage columns, by ramo and then coverage code, so the
// slots they fill are the same at every import.
std::vector<ColunaCoberturaLayout> leColunasCobertura(platform::db::Connection& banco,
                                                      const QString& codsbg);

// The text that refuses a layout with more coverage columns than a movement
// record carries.
QString textoColunasCoberturaDemais(qsizetype colunas);

// The characters of `linha` from the 1-based `posicao` on, at most `tamanho`
// of them, without the blanks around them. A field beyond the line's end is
// empty; one that runs past it is cut there.
QString cortaCampo(const QString& linha, qint32 posicao, qint32 tamanho);

// Cuts one line of an own-layout file into Registro_Movimento and, when the
// layout carries coverage values, into the value texts of the loaded
// coverage slots. Dates are converted by their format codes into 8-digit day
// serials ("00000000" when no valid date came out).
void MONTA_TXT_LAYOUT_PROPRIO(Contexto& ctx, const LayoutProprio& layout, bool layoutComCoberturas,
                              const QString& pLinhaTXT, int anoAtual = QDate::currentDate().year());

}  // namespace kormov
