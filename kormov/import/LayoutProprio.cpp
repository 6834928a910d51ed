/*
 * Loads a sub-group's own layout from the LAYOUT and LAYOUT_COB tables and cuts file lines by it
 * into the shared movement record. leLayoutProprio fills each LayoutProprio member from the column
 * paired with it in two member-pointer tables, so adding a field takes both a struct member and a
 * table entry. MONTA_TXT_LAYOUT_PROPRIO takes each field at its 1-based position and size, and
 * substitutes defaults where a size is 0. It converts dates by their format codes into day
 * serials, and copies coverage values into the slots of ctx.Coberturas_Movimento that have a Ramo
 * set.
 */
#include "kormov/import/LayoutProprio.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/LinhasMovimento.h"
#include "kormov/import/MaiusculasDaLinha.h"
#include "kormov/import/TrataEdicaoData.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <utility>

namespace kormov {
namespace {

using L = LayoutProprio;

// The numeric columns of the layout row and the member each fills.
const std::pair<const char*, qint32 L::*> kNumeros[] = {
    {"LAY_POS_TPMOV", &L::LAY_POS_TPMOV},     {"LAY_TAM_TPMOV", &L::LAY_TAM_TPMOV},
    {"LAY_POS_TIPSEG", &L::LAY_POS_TIPSEG},   {"LAY_TAM_TIPSEG", &L::LAY_TAM_TIPSEG},
    {"LAY_POS_CPF", &L::LAY_POS_CPF},         {"LAY_TAM_CPF", &L::LAY_TAM_CPF},
    {"LAY_FOR_CPF", &L::LAY_FOR_CPF},         {"LAY_POS_NOMSEG", &L::LAY_POS_NOMSEG},
    {"LAY_TAM_NOMSEG", &L::LAY_TAM_NOMSEG},   {"LAY_POS_DATNAS", &L::LAY_POS_DATNAS},
    {"LAY_TAM_DATNAS", &L::LAY_TAM_DATNAS},   {"LAY_FOR_DATNAS", &L::LAY_FOR_DATNAS},
    {"LAY_POS_SEXO", &L::LAY_POS_SEXO},       {"LAY_TAM_SEXO", &L::LAY_TAM_SEXO},
    {"LAY_POS_ESTCV", &L::LAY_POS_ESTCV},     {"LAY_TAM_ESTCV", &L::LAY_TAM_ESTCV},
    {"LAY_POS_MATR", &L::LAY_POS_MATR},       {"LAY_TAM_MATR", &L::LAY_TAM_MATR},
    {"LAY_POS_RG", &L::LAY_POS_RG},           {"LAY_TAM_RG", &L::LAY_TAM_RG},
    {"LAY_POS_DIGRG", &L::LAY_POS_DIGRG},     {"LAY_TAM_DIGRG", &L::LAY_TAM_DIGRG},
    {"LAY_POS_ORGEMI", &L::LAY_POS_ORGEMI},   {"LAY_TAM_ORGEMI", &L::LAY_TAM_ORGEMI},
    {"LAY_POS_DATEMI", &L::LAY_POS_DATEMI},   {"LAY_TAM_DATEMI", &L::LAY_TAM_DATEMI},
    {"LAY_FOR_DATEMI", &L::LAY_FOR_DATEMI},   {"LAY_POS_PLANO", &L::LAY_POS_PLANO},
    {"LAY_TAM_PLANO", &L::LAY_TAM_PLANO},     {"LAY_FOR_PLANO", &L::LAY_FOR_PLANO},
    {"LAY_POS_CARGO", &L::LAY_POS_CARGO},     {"LAY_TAM_CARGO", &L::LAY_TAM_CARGO},
    {"LAY_POS_DATADM", &L::LAY_POS_DATADM},   {"LAY_TAM_DATADM", &L::LAY_TAM_DATADM},
    {"LAY_FOR_DATADM", &L::LAY_FOR_DATADM},   {"LAY_POS_SALARIO", &L::LAY_POS_SALARIO},
    {"LAY_TAM_SALARIO", &L::LAY_TAM_SALARIO}, {"LAY_DEC_SALARIO", &L::LAY_DEC_SALARIO},
    {"LAY_FOR_SALARIO", &L::LAY_FOR_SALARIO}, {"LAY_POS_DTMOV", &L::LAY_POS_DTMOV},
    {"LAY_TAM_DTMOV", &L::LAY_TAM_DTMOV},     {"LAY_FOR_DTMOV", &L::LAY_FOR_DTMOV},
    {"LAY_POS_TITCJ", &L::LAY_POS_TITCJ},
};

// The text columns: type letters and literals.
const std::pair<const char*, QString L::*> kTextos[] = {
    {"LAY_TIP_TPMOV", &L::LAY_TIP_TPMOV},           {"LAY_LIT_INCLUSAO", &L::LAY_LIT_INCLUSAO},
    {"LAY_LIT_ALTERACAO", &L::LAY_LIT_ALTERACAO},   {"LAY_LIT_EXCLUSAO", &L::LAY_LIT_EXCLUSAO},
    {"LAY_TIP_TIPSEG", &L::LAY_TIP_TIPSEG},         {"LAY_LIT_TITULAR", &L::LAY_LIT_TITULAR},
    {"LAY_LIT_CONJUGE", &L::LAY_LIT_CONJUGE},       {"LAY_TIP_SEXO", &L::LAY_TIP_SEXO},
    {"LAY_LIT_MASCULINO", &L::LAY_LIT_MASCULINO},   {"LAY_LIT_FEMININO", &L::LAY_LIT_FEMININO},
    {"LAY_TIP_ESTCV", &L::LAY_TIP_ESTCV},           {"LAY_LIT_SOLTEIRO", &L::LAY_LIT_SOLTEIRO},
    {"LAY_LIT_CASADO", &L::LAY_LIT_CASADO},         {"LAY_LIT_VIUVO", &L::LAY_LIT_VIUVO},
    {"LAY_LIT_DESQUITADO", &L::LAY_LIT_DESQUITADO}, {"LAY_LIT_DIVORCIADO", &L::LAY_LIT_DIVORCIADO},
    {"LAY_LIT_OUTROS", &L::LAY_LIT_OUTROS},
};

// Columns come back as doubles. Clamping to the 32-bit range keeps the cast defined, and the cast
// truncates: 3e9 gives 2147483647 and 12.9 gives 12.
qint32 inteiro(const platform::db::Recordset& rs, const char* coluna) {
    const double v = rs.number(QString::fromLatin1(coluna));
    return static_cast<qint32>(qBound(-2147483647.0, v, 2147483647.0));
}

// The day serial of a converted date field, or nothing when it holds no
// date: only the "AAAA/MM/DD" form the conversion writes is one.
std::optional<QString> serialConvertido(const QString& data) {
    // Only the "AAAA/MM/DD" shape passes, with slashes at 4 and 7. An 8-character "DDMMAAAA" text
    // fails on its length.
    if (data.size() != 10 || data[4] != u'/' || data[7] != u'/') {
        return std::nullopt;
    }
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        // isDigit alone would accept digits from other scripts; the 0x7F test keeps only ASCII
        // 0-9, the digits that toInt reads.
        if (!data[i].isDigit() || data[i].unicode() > 0x7F) {
            return std::nullopt;
        }
    }
    const QDate d(data.left(4).toInt(), data.mid(5, 2).toInt(), data.mid(8, 2).toInt());
    // A real date before inicioSerial() is treated the same as no date.
    if (!d.isValid() || d < inicioSerial()) {
        return std::nullopt;
    }
    return serialData(d);
}

}  // namespace

std::optional<LayoutProprio> leLayoutProprio(platform::db::Connection& banco,
                                             const QString& codsbg) {
    const auto rs =
        banco.query(QStringLiteral("SELECT * FROM LAYOUT WHERE LAY_CODSBG = ?"), {codsbg});
    // No row means the sub-group has no layout. Otherwise only the record the result set starts on
    // is read.
    if (rs.empty()) {
        return std::nullopt;
    }
    LayoutProprio l;
    // A member that has no entry in the tables keeps its default of 0 or empty.
    for (const auto& [coluna, membro] : kNumeros) {
        l.*membro = inteiro(rs, coluna);
    }
    for (const auto& [coluna, membro] : kTextos) {
        l.*membro = rs.text(QString::fromLatin1(coluna));
    }
    return l;
}

std::vector<ColunaCoberturaLayout> leColunasCobertura(platform::db::Connection& banco,
                                                      const QString& codsbg) {
    auto rs = banco.query(
        QStringLiteral("SELECT LAY_COB_RAMO, LAY_COB_COD, LAY_COB_POS_VALOR, LAY_COB_TAM_VALOR, "
                       "LAY_COB_DEC_VALOR, LAY_COB_FOR_VALOR FROM LAYOUT_COB "
                       "WHERE LAY_COB_CODSBG = ? ORDER BY LAY_COB_RAMO, LAY_COB_COD"),
        {codsbg});
    std::vector<ColunaCoberturaLayout> colunas;
    for (; !rs.atEnd(); rs.moveNext()) {
        // Each value is clamped to 32 bits and then narrowed to qint16; only Posicao stays 32-bit.
        colunas.push_back({static_cast<qint16>(inteiro(rs, "LAY_COB_RAMO")),
                           static_cast<qint16>(inteiro(rs, "LAY_COB_COD")),
                           inteiro(rs, "LAY_COB_POS_VALOR"),
                           static_cast<qint16>(inteiro(rs, "LAY_COB_TAM_VALOR")),
                           static_cast<qint16>(inteiro(rs, "LAY_COB_DEC_VALOR")),
                           static_cast<qint16>(inteiro(rs, "LAY_COB_FOR_VALOR"))});
    }
    return colunas;
}

// %1 is the number of columns found, and %2 is the limit kSlotsCoberturaLinha.
QString textoColunasCoberturaDemais(qsizetype colunas) {
    return QStringLiteral(
               "O layout próprio deste subgrupo tem %1 colunas de cobertura, e o movimento "
               "comporta no máximo %2.\r\n\r\nSolicite à Vantora a correção do layout - "
               "Importação não efetuada")
        .arg(colunas)
        .arg(kSlotsCoberturaLinha);
}

QString cortaCampo(const QString& linha, qint32 posicao, qint32 tamanho) {
    // A position or size below 1, or a position past the end, gives an empty field; this is how a
    // size-0 field reads as blank. For example, position 5 with size 10 on a 7-character line
    // gives characters 5-7.
    if (posicao < 1 || tamanho < 1 || posicao > linha.size()) {
        return {};
    }
    return linha.mid(posicao - 1, tamanho).trimmed();
}

void MONTA_TXT_LAYOUT_PROPRIO(Contexto& ctx, const LayoutProprio& l, bool layoutComCoberturas,
                              const QString& pLinhaTXT, int anoAtual) {
    RegistroMovimento& r = ctx.Registro_Movimento;
    const SubgrupoAtual& sbg = ctx.Subgrupo_Atual;
    const auto corta = [&pLinhaTXT](qint32 pos, qint32 tam) {
        return cortaCampo(pLinhaTXT, pos, tam);
    };
    // Converts by the given format code, passing anoAtual through, and returns the converted text.
    const auto convertida = [&](qint32 pos, qint32 tam, qint32 formato) {
        QString texto = corta(pos, tam);
        Trata_edicao_data(formato, texto, anoAtual);
        return texto;
    };
    // Any field that does not come out as a valid "AAAA/MM/DD" becomes "00000000".
    const auto data = [&](qint32 pos, qint32 tam, qint32 formato) {
        return serialConvertido(convertida(pos, tam, formato)).value_or(QStringLiteral("00000000"));
    };

    // 1.
    r.limpaCamposLinha(false);

    // 2-4.
    r.Tipo_Movimento =
        l.LAY_TAM_TPMOV != 0 ? corta(l.LAY_POS_TPMOV, l.LAY_TAM_TPMOV) : QStringLiteral("0");
    r.Tipo =
        l.LAY_TAM_TIPSEG != 0 ? corta(l.LAY_POS_TIPSEG, l.LAY_TAM_TIPSEG) : QStringLiteral("1");
    // The CPF has no default: with size 0 it comes out empty.
    r.CPF = corta(l.LAY_POS_CPF, l.LAY_TAM_CPF);

    // 5-6. An exclusion needs only whom it excludes.
    QString nome = corta(l.LAY_POS_NOMSEG, l.LAY_TAM_NOMSEG);
    nome.replace(QLatin1Char('\''), QLatin1Char(' '));
    r.Nome = maiusculas(nome);
    // Compared with the trimmed literal because the cut field is trimmed as well. Unlike the old
    // layout, the name is still taken for an exclusion.
    if (r.Tipo_Movimento == l.LAY_LIT_EXCLUSAO.trimmed()) {
        return;
    }

    // 7-8.
    r.Data_Nascimento = data(l.LAY_POS_DATNAS, l.LAY_TAM_DATNAS, l.LAY_FOR_DATNAS);
    r.Sexo = corta(l.LAY_POS_SEXO, l.LAY_TAM_SEXO);

    // 9-11.
    r.Estado_Civil = l.LAY_TAM_ESTCV != 0 ? corta(l.LAY_POS_ESTCV, l.LAY_TAM_ESTCV) : QString();
    r.Matricula = l.LAY_TAM_MATR != 0 ? corta(l.LAY_POS_MATR, l.LAY_TAM_MATR) : QString();
    r.Documento_Numero = l.LAY_TAM_RG != 0 ? corta(l.LAY_POS_RG, l.LAY_TAM_RG) : QString();
    // The check digit is cut only when the document number has a size, whatever LAY_TAM_DIGRG
    // holds.
    r.Documento_Digito = l.LAY_TAM_RG != 0 ? corta(l.LAY_POS_DIGRG, l.LAY_TAM_DIGRG) : QString();
    r.Documento_Orgao =
        l.LAY_TAM_ORGEMI != 0 ? maiusculas(corta(l.LAY_POS_ORGEMI, l.LAY_TAM_ORGEMI)) : QString();

    // 12. "DDMMAAAA", which the shared checks read. A blank field is no
    // issue date, as when the file has no such column, not a wrong one.
    r.Documento_Emissao = QStringLiteral("00000000");
    // The field is cut once to test for blank and again inside convertida.
    if (l.LAY_TAM_DATEMI != 0 && !corta(l.LAY_POS_DATEMI, l.LAY_TAM_DATEMI).isEmpty()) {
        const QString emissao = convertida(l.LAY_POS_DATEMI, l.LAY_TAM_DATEMI, l.LAY_FOR_DATEMI);
        // Reorders the converted text by character position: day from 8-9, month from 5-6, year
        // from 0-3.
        r.Documento_Emissao = emissao.mid(8, 2) + emissao.mid(5, 2) + emissao.mid(0, 4);
    }

    // 13-14.
    r.Plano = l.LAY_TAM_PLANO != 0 ? corta(l.LAY_POS_PLANO, l.LAY_TAM_PLANO)
                                   : QString::number(sbg.Plano_Unico);
    r.Cargo =
        l.LAY_TAM_CARGO != 0 ? maiusculas(corta(l.LAY_POS_CARGO, l.LAY_TAM_CARGO)) : QString();

    // 15-16.
    r.Admissao = data(l.LAY_POS_DATADM, l.LAY_TAM_DATADM, l.LAY_FOR_DATADM);
    r.Salario =
        l.LAY_TAM_SALARIO != 0 ? corta(l.LAY_POS_SALARIO, l.LAY_TAM_SALARIO) : QStringLiteral("0");

    // 17. A movement date that is no date stays as written, for the check to refuse.
    if (l.LAY_TAM_DTMOV != 0) {
        const QString movimento = convertida(l.LAY_POS_DTMOV, l.LAY_TAM_DTMOV, l.LAY_FOR_DTMOV);
        r.Data_Movimento = serialConvertido(movimento).value_or(movimento);
    } else {
        // With no movement-date column, every line takes the day serial of the period start.
        r.Data_Movimento = serialData(sbg.SBG_INICVIG);
    }

    // 18-19.
    r.CPF_Titular =
        l.LAY_POS_TITCJ != 0 ? corta(l.LAY_POS_TITCJ, l.LAY_TAM_CPF) : QStringLiteral("0");
    r.Certificado = QStringLiteral("0");
    r.Beneficiario = QStringLiteral("0");
    r.Grupo_Origem = QStringLiteral("0");
    r.Plano_Origem = QStringLiteral("0");
    r.Certificado_Titular = QStringLiteral("0");
    r.CPF_Novo = QStringLiteral("0");

    // 20.
    if (layoutComCoberturas) {
        // Each slot is cut at its own Posicao and Tamanho, and the value stays as raw text.
        for (CoberturaMovimento& slot : ctx.Coberturas_Movimento) {
            if (slot.Ramo != 0) {
                slot.Valor = corta(slot.Posicao, slot.Tamanho);
            }
        }
    }
}

}  // namespace kormov
