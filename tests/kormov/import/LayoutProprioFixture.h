/*
 * Sets up importing in an employer-defined layout. SetUp writes one LAYOUT row and two LAYOUT_COB
 * rows for the sub-group kGrupo1, and LinhaProprio writes input lines whose positions and widths
 * match those rows. A test changes a layout column with mudaLayout, which rewrites the single
 * LAYOUT row while leaving the coverage rows in place, then builds lines with monta and runs the
 * import from ImportacaoTest.
 */
#pragma once

#include "tests/kormov/import/ImportacaoFixture.h"

#include <QMap>
#include <QVariant>

namespace importtest {

// One line of the employer's own layout that LayoutProprioTest defines,
// field by field, each written at its place and cut or padded to its width.
struct LinhaProprio {
    // The defaults use the literals of layoutPadrao (INC, T, M, CA), so a default line is a holder
    // inclusion.
    QString mov = QStringLiteral("INC");
    QString tipo = QStringLiteral("T");
    QString cpf;
    QString nome = QStringLiteral("JOAO DA SILVA");
    // This date fills 10 of the 11 columns the layout gives it; monta pads the last with a space.
    QString nascimento = QStringLiteral("15/06/1980");
    QString sexo = QStringLiteral("M");
    QString estadoCivil = QStringLiteral("CA");
    QString matricula = QStringLiteral("M-100");
    QString rg{};
    QString digito{};
    QString orgao{};
    QString emissao{};
    QString plano = QStringLiteral("1");
    QString cargo = QStringLiteral("ANALISTA");
    QString admissao = QStringLiteral("01/03/2020");
    QString salario = QStringLiteral("5.000,00");
    QString dataMovimento = QStringLiteral("2024/12/15");
    QString cpfTitular{};
    QString capitalBasico{};
    QString capitalAcidente{};

    QString monta() const {
        // The line is 177 long because the last field starts at 168 and is 10 wide: 168+10-1 =
        // 177.
        QString l(177, QLatin1Char(' '));
        const auto campo = [&l](int pos, int tam, const QString& v) {
            // A value is cut to tam or space-padded to tam, so exactly tam characters replace tam
            // and the line stays 177 long. For example, sexo "MX" becomes "M".
            l.replace(pos - 1, tam, v.left(tam).leftJustified(tam, QLatin1Char(' ')));
        };
        campo(1, 3, mov);
        campo(4, 1, tipo);
        campo(5, 14, cpf);
        campo(19, 30, nome);
        campo(49, 11, nascimento);
        campo(60, 1, sexo);
        campo(61, 2, estadoCivil);
        campo(63, 10, matricula);
        campo(73, 9, rg);
        campo(82, 1, digito);
        campo(83, 5, orgao);
        campo(88, 10, emissao);
        campo(98, 2, plano);
        campo(100, 10, cargo);
        campo(110, 10, admissao);
        campo(120, 12, salario);
        campo(132, 10, dataMovimento);
        campo(142, 14, cpfTitular);
        campo(156, 12, capitalBasico);
        campo(168, 10, capitalAcidente);
        return l;
    }
};

// The sub-group of ImportacaoTest importing in its own layout: a layout row
// with every field and the literals below, and two coverage columns (the
// main coverage in hundredths, the accident coverage in whole units).
class LayoutProprioTest : public ImportacaoTest {
protected:
    void SetUp() override {
        ImportacaoTest::SetUp();
        // The sub-group's import type is set before the layout rows are written.
        ctx.Subgrupo_Atual.SBG_TPIMPORT = 2;
        insereLayout(layoutPadrao());
        // Coverage columns at 156/12 and 168/10 match capitalBasico and capitalAcidente in monta;
        // branch 930/19 has 2 decimals, branch 817/27 none.
        colunaCobertura(930, 19, 156, 12, 2, 3);
        colunaCobertura(817, 27, 168, 10, 0, 1);
    }

    // Each position and width here matches the campo call for the same field in
    // LinhaProprio::monta; changing one without the other shifts the field that is read.
    static QMap<QString, QVariant> layoutPadrao() {
        return {
            {"LAY_POS_TPMOV", 1},
            {"LAY_TAM_TPMOV", 3},
            {"LAY_TIP_TPMOV", "A"},
            {"LAY_LIT_INCLUSAO", "INC"},
            {"LAY_LIT_ALTERACAO", "ALT"},
            {"LAY_LIT_EXCLUSAO", "EXC "},
            {"LAY_POS_TIPSEG", 4},
            {"LAY_TAM_TIPSEG", 1},
            {"LAY_TIP_TIPSEG", "A"},
            {"LAY_LIT_TITULAR", "T"},
            {"LAY_LIT_CONJUGE", "C"},
            {"LAY_POS_CPF", 5},
            {"LAY_TAM_CPF", 14},
            {"LAY_FOR_CPF", 1},
            {"LAY_POS_NOMSEG", 19},
            {"LAY_TAM_NOMSEG", 30},
            {"LAY_POS_DATNAS", 49},
            {"LAY_TAM_DATNAS", 11},
            {"LAY_FOR_DATNAS", 3},
            {"LAY_POS_SEXO", 60},
            {"LAY_TAM_SEXO", 1},
            {"LAY_TIP_SEXO", "A"},
            {"LAY_LIT_MASCULINO", "M"},
            {"LAY_LIT_FEMININO", "F"},
            {"LAY_POS_ESTCV", 61},
            {"LAY_TAM_ESTCV", 2},
            {"LAY_TIP_ESTCV", "A"},
            {"LAY_LIT_SOLTEIRO", "SO"},
            {"LAY_LIT_CASADO", "CA"},
            {"LAY_LIT_VIUVO", "VI"},
            {"LAY_LIT_DESQUITADO", "DQ"},
            {"LAY_LIT_DIVORCIADO", "DV"},
            {"LAY_LIT_OUTROS", "OU"},
            {"LAY_POS_MATR", 63},
            {"LAY_TAM_MATR", 10},
            {"LAY_POS_RG", 73},
            {"LAY_TAM_RG", 9},
            {"LAY_POS_DIGRG", 82},
            {"LAY_TAM_DIGRG", 1},
            {"LAY_POS_ORGEMI", 83},
            {"LAY_TAM_ORGEMI", 5},
            {"LAY_POS_DATEMI", 88},
            {"LAY_TAM_DATEMI", 10},
            {"LAY_FOR_DATEMI", 3},
            {"LAY_POS_PLANO", 98},
            {"LAY_TAM_PLANO", 2},
            {"LAY_FOR_PLANO", 1},
            {"LAY_POS_CARGO", 100},
            {"LAY_TAM_CARGO", 10},
            {"LAY_POS_DATADM", 110},
            {"LAY_TAM_DATADM", 10},
            {"LAY_FOR_DATADM", 3},
            {"LAY_POS_SALARIO", 120},
            {"LAY_TAM_SALARIO", 12},
            {"LAY_DEC_SALARIO", 2},
            {"LAY_FOR_SALARIO", 3},
            {"LAY_POS_DTMOV", 132},
            {"LAY_TAM_DTMOV", 10},
            {"LAY_FOR_DTMOV", 4},
            {"LAY_POS_TITCJ", 142},
            {"LAY_FOR_TITCJ", 1},
        };
    }

    void insereLayout(const QMap<QString, QVariant>& colunas) {
        auto& banco = ctx.Conexao_Banco;
        // Every LAYOUT row is deleted first, so the sub-group has one layout row after each call.
        banco.execute(QStringLiteral("DELETE FROM LAYOUT"));
        QStringList nomes{QStringLiteral("LAY_CODSBG")};
        // LAY_CODSBG comes first, so the row belongs to kGrupo1.
        QVariantList valores{kGrupo1};
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
            nomes << it.key();
            valores << it.value();
        }
        // One "?" per column; two map entries give three names and "?,?,?".
        const QString marcas = QStringList(nomes.size(), QStringLiteral("?")).join(u',');
        // Names and values are appended in the same loop, so each value is bound to its column by
        // position.
        banco.execute(
            QStringLiteral("INSERT INTO LAYOUT (%1) VALUES (%2)").arg(nomes.join(u','), marcas),
            valores);
    }

    // The default layout with some columns changed.
    void mudaLayout(const QMap<QString, QVariant>& mudancas) {
        // Keys missing from the default are added as new columns, and existing ones are
        // overwritten before the row is rewritten.
        auto colunas = layoutPadrao();
        for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it) {
            colunas[it.key()] = it.value();
        }
        insereLayout(colunas);
    }

    // These rows are added, never deleted by insereLayout, so calling mudaLayout keeps the two
    // coverage columns from SetUp.
    void colunaCobertura(int ramo, int cob, int pos, int tam, int dec, int formato) {
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO LAYOUT_COB (LAY_COB_CODSBG, LAY_COB_RAMO, LAY_COB_COD, "
                           "LAY_COB_POS_VALOR, LAY_COB_TAM_VALOR, LAY_COB_DEC_VALOR, "
                           "LAY_COB_FOR_VALOR) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {kGrupo1, ramo, cob, pos, tam, dec, formato});
    }
};

}  // namespace importtest
