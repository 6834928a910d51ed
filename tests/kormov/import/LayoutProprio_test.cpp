/*
 * Tests the import of files in a layout whose definition is read from the LAYOUT tables, run
 * through ImportacaoArquivo, and checks which lines are accepted, which rows and coverages are
 * written, and the text given for each refusal. Each test builds lines with LinhaProprio, may
 * change the layout with mudaLayout or the database through ctx, then calls importa and reads the
 * outcome back through movimento, cobs, avisos, estado and textos. The database keeps its rows
 * between importa calls within one test, so the looping tests delete MOVIMENTO and MOVIMENTO_COB
 * before each case. A last, separate test checks how cortaCampo slices a field at and past the
 * edges of a line.
 */
#include "kormov/import/ExibeLayoutProprio.h"
#include "kormov/import/ImportacaoArquivo.h"
#include "tests/kormov/import/LayoutProprioFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace importtest;
using platform::ui::MessageBoxSeam;
using Resultado = kormov::ImportacaoArquivo::Resultado;

// "111.444.777-35" from "11144477735".
QString comPontos(const QString& cpf) {
    // Splits the first eleven characters into groups of 3, 3, 3 and 2; QString::mid clamps, so a
    // shorter input gives short or empty groups instead of failing.
    return cpf.mid(0, 3) + u'.' + cpf.mid(3, 3) + u'.' + cpf.mid(6, 3) + u'-' + cpf.mid(9, 2);
}

// Adds a fresh import per call and readers for its state and its message boxes to the layout
// fixture.
class ImportacaoLayoutProprioTest : public LayoutProprioTest {
protected:
    // Shown message boxes and recorded warnings are cleared before a new import object is built,
    // so each check sees only this run; reassigning the unique_ptr destroys the previous import.
    // massaToda goes straight to executa.
    Resultado importa(const QStringList& linhas, bool massaToda = false) {
        MessageBoxSeam::clear();
        avisos = AvisosGravados{};
        importacao = std::make_unique<kormov::ImportacaoArquivo>(ctx, avisos);
        return importacao->executa(arquivo(linhas), massaToda);
    }
    // Valid only after importa has run at least once; before that importacao is null.
    const kormov::EstadoImportacao& estado() { return importacao->estado(); }
    // Keeps only the text of each message box shown during the last importa, in the order shown.
    QStringList textos() {
        QStringList t;
        for (const auto& m : MessageBoxSeam::shown()) {
            t << m.text;
        }
        return t;
    }
    // The tests expect no file at this path after an import, whether it was applied or
    // interrupted.
    QString auxiliar() const {
        return path(QStringLiteral("LAYOUT_PROPRIO_") + kGrupo1 + QStringLiteral(".txt"));
    }

    AvisosGravados avisos;
    std::unique_ptr<kormov::ImportacaoArquivo> importacao;
};

TEST_F(ImportacaoLayoutProprioTest, TitularEConjugeComLiteraisDecimaisECoberturas) {
    // The CPF is written with dots and the name in lower case with an apostrophe; the stored row
    // below holds the name upper-cased, with the apostrophe turned into a blank.
    LinhaProprio titular{.cpf = comPontos(kTitular), .nome = "jose d'avila"};
    titular.rg = QStringLiteral("4827391");
    titular.digito = QStringLiteral("X");
    titular.orgao = QStringLiteral("ssp");
    titular.emissao = QStringLiteral("10/05/2001");
    titular.cargo = QStringLiteral("analista");
    titular.capitalBasico = QStringLiteral("60.000,00");
    titular.capitalAcidente = QStringLiteral("30.000");
    LinhaProprio conjuge{.tipo = "C", .cpf = kConjuge, .nome = "MARIA SILVA", .sexo = "F"};
    conjuge.estadoCivil = QStringLiteral("ZZ");  // no literal: "5", never a reason to refuse
    conjuge.cpfTitular = comPontos(kTitular);

    // The blank line between the two records is skipped, not counted as a refusal: both records
    // are accepted, so Qtd_Aceitos is 2.
    ASSERT_EQ(importa({titular.monta(), QString(), conjuge.monta()}), Resultado::Aplicada);
    EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();
    EXPECT_EQ(estado().Qtd_Aceitos, 2);
    EXPECT_TRUE(estado().Layout_Com_Coberturas);
    EXPECT_EQ(avisos.esperas.value(0), "Aguarde - Validando ...");

    // Names are stored padded with blanks to 40 characters, and the registration number to 15.
    const QString nome = QString("JOSE D AVILA").leftJustified(40);
    const QString matricula = QString("M-100").leftJustified(15);
    // The organ "ssp" is stored as "SSP", the issue date keeps its dd/MM/yyyy form, and the salary
    // is 5000.
    EXPECT_EQ(movimento(kTitular, 1),
              "1|0|" + nome + "|1980/06/15|1|2|" + matricula +
                  "|4827391     |X|SSP   |10/05/2001|1|ANALISTA  |2020/03/01|2025/01/01|"
                  "2025/01/01|5000|0|0|0|0|1|1|S|0|0||S");
    // The main capital comes from the scale (ten salaries); the accident
    // coverage is the file's whole units.
    EXPECT_EQ(cobs(kTitular, 1), QStringList({"817/27=30000/0", "930/19=50000/0"}));
    // The spouse's row carries the titular's CPF without dots in field 1, type 2 in field 4 and,
    // for the unknown literal "ZZ", marital status 5.
    EXPECT_EQ(movimento(kConjuge, 2).section('|', 0, 5),
              "1|" + kTitular + "|" + QString("MARIA SILVA").leftJustified(40) + "|1980/06/15|2|5");
    // The spouse's capitals are half the titular's: 15000 against 30000 for the accident coverage
    // and 25000 against 50000 for the main one.
    EXPECT_EQ(cobs(kConjuge, 2), QStringList({"817/27=15000/0", "930/19=25000/0"}));
    EXPECT_FALSE(QFile::exists(auxiliar()));
}

TEST_F(ImportacaoLayoutProprioTest, EstadoCivilPelosLiterais) {
    // Only the upper-case two-letter literals map; "ca" in lower case and the empty field both
    // fall to 5, like any other text, and "DQ" and "DV" both give 4.
    const std::pair<QString, QString> casos[] = {
        {"SO", "1"}, {"CA", "2"}, {"VI", "3"}, {"DQ", "4"},
        {"DV", "4"}, {"OU", "5"}, {"ca", "5"}, {"", "5"},
    };
    QStringList linhas;
    for (size_t i = 0; i < std::size(casos); ++i) {
        // Each case gets its own CPF from the base 100000001 plus i times 1111, so the check loop
        // finds line i again with the same expression.
        LinhaProprio l{.cpf = cpfValido(100000001 + static_cast<int>(i) * 1111)};
        l.estadoCivil = casos[i].first;
        linhas << l.monta();
    }
    ASSERT_EQ(importa(linhas), Resultado::Aplicada);
    EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].first.toStdString());
        // Field 5 of the stored row is the marital status code.
        EXPECT_EQ(
            movimento(cpfValido(100000001 + static_cast<int>(i) * 1111), 1).section('|', 5, 5),
            casos[i].second);
    }
}

TEST_F(ImportacaoLayoutProprioTest, NoveFormatosDeData) {
    // Worked example: in 2025 ano is 25 and seculoPassado is "26", so "01/01/26" must be read as
    // 1926, the year after this one taken in the last century.
    const int ano = QDate::currentDate().year() % 100;
    const QString seculoPassado = QString::number((ano + 1) % 100).rightJustified(2, u'0');
    struct Caso {
        int codigo;
        QString campo;
        QString gravada;  // MOV_DTNASC, or the rejection
    };
    // Codes 1 to 9 select the formats listed; code 10 is unknown and refuses the date. An
    // impossible day (31/02), an upper-case month name and an empty field are refused as well.
    const Caso casos[] = {
        {1, "15061980", "1980/06/15"},
        {2, "19800615", "1980/06/15"},
        {3, "15/06/1980", "1980/06/15"},
        {4, "1980.06.15", "1980/06/15"},
        {5, "150680", "1980/06/15"},
        {6, "800615", "1980/06/15"},
        {7, "15-06-80", "1980/06/15"},
        {8, "80/06/15", "1980/06/15"},
        {9, "15-jun-1980", "1980/06/15"},
        {9, "15/set/1980", "1980/09/15"},
        // Two-digit years up to this year's are of this century.
        {5, "010105", "2005/01/01"},
        {7, "01/01/" + seculoPassado, "19" + seculoPassado + "/01/01"},
        {3, "31/02/1980", "Data Nasc. / "},
        {9, "15-JUN-1980", "Data Nasc. / "},
        // The shared checks then find no age and a birth after the admission.
        {3, "15/06/2999", "Data Nasc. / Idade / Data Admissão / "},
        {3, "", "Data Nasc. / "},
        {10, "15-jun-80", "Data Nasc. / "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.codigo).arg(c.campo).toStdString());
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB"));
        // The birth-date format code is the only layout change per case; the plan's minimum age is
        // then cleared so that only the date itself can refuse the line.
        mudaLayout({{"LAY_FOR_DATNAS", c.codigo}});
        // The minimum age is no concern here.
        ctx.Conexao_Banco.execute(QStringLiteral("UPDATE PLANO SET PLA_IDADE_MIN = 0"));
        LinhaProprio linha{.cpf = kTitular, .nascimento = c.campo};
        importa({linha.monta()});
        // Every expected refusal text ends in "/ ", which is what tells a refused case from a
        // stored date here.
        if (c.gravada.endsWith(u"/ ")) {
            // A refusal is recorded as the line's name, a bar, then the texts of the failed
            // checks.
            EXPECT_EQ(avisos.rejeitados, QStringList({"JOAO DA SILVA|" + c.gravada}));
        } else {
            EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();
            // Field 3 of the stored row is the birth date, always written as yyyy/MM/dd.
            EXPECT_EQ(movimento(kTitular, 1).section('|', 3, 3), c.gravada);
        }
    }
}

TEST_F(ImportacaoLayoutProprioTest, DatasDeEmissaoAdmissaoEMovimento) {
    // The same format codes as for the birth date: 1 reads "10052001", 2 reads "20200301" and 8
    // reads "24/12/15".
    mudaLayout({{"LAY_FOR_DATEMI", 1}, {"LAY_FOR_DATADM", 2}, {"LAY_FOR_DTMOV", 8}});
    LinhaProprio linha{.cpf = kTitular, .rg = "4827391", .orgao = "SSP"};
    linha.emissao = QStringLiteral("10052001");
    linha.admissao = QStringLiteral("20200301");
    linha.dataMovimento = QStringLiteral("24/12/15");
    ASSERT_EQ(importa({linha.monta()}), Resultado::Aplicada);
    EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();
    // The issue date is stored as dd/MM/yyyy in field 10, while the admission in field 13 uses
    // yyyy/MM/dd.
    EXPECT_EQ(movimento(kTitular, 1).section('|', 10, 10), "10/05/2001");
    EXPECT_EQ(movimento(kTitular, 1).section('|', 13, 13), "2020/03/01");
}

// LAY_DEC_SALARIO sets how many of the salary's last digits are decimals.
TEST_F(ImportacaoLayoutProprioTest, SalarioECapitaisPelasCasasDecimais) {
    struct Caso {
        int decimais;
        QString salario;
        QString capitalBasico;    // format 3: hundredths
        QString capitalAcidente;  // format 1: whole units
        QString salarioGravado;
        QString coberturas;
    };
    // The main capital always comes from the scale: ten salaries.
    const Caso casos[] = {
        {2, "5.000,00", "70.000,00", "12.345", "5000", "817/27=12345/0,930/19=50000/0"},
        {0, "5000", "", "", "5000", "930/19=50000/0"},
        {1, "50000", "", "1000", "5000", "817/27=1000/0,930/19=50000/0"},
        {3, "5.000,005", "", "", "5000.01", "930/19=50000/0"},
        {5, "500000499", "", "", "5000", "930/19=50000/0"},
        {2, "", "", "", "(none)", ""},  // salary 0: refused by the scale type
    };
    // Worked examples from the table: with 1 decimal "50000" is 5000.0; with 3, "5.000,005" is
    // 5000.005 and is stored as 5000.01; with 5, "500000499" is 5000.00499 and is stored as 5000.
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.decimais).arg(c.salario).toStdString());
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB"));
        mudaLayout({{"LAY_DEC_SALARIO", c.decimais}});
        LinhaProprio linha{.cpf = kTitular, .salario = c.salario};
        linha.capitalBasico = c.capitalBasico;
        linha.capitalAcidente = c.capitalAcidente;
        importa({linha.monta()});
        // "(none)" marks the case that must be refused, so the checks on the stored row are
        // skipped.
        if (c.salarioGravado == u"(none)") {
            EXPECT_EQ(avisos.rejeitados, QStringList({"JOAO DA SILVA|Salário / "}));
            continue;
        }
        EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();
        // Field 16 of the stored row is the salary; cobs joins the person's coverages as a
        // comma-separated list.
        EXPECT_EQ(movimento(kTitular, 1).section('|', 16, 16), c.salarioGravado);
        EXPECT_EQ(cobs(kTitular, 1).join(u','), c.coberturas);
    }
}

TEST_F(ImportacaoLayoutProprioTest, LinhasRecusadasComOTextoDeCadaVerificacao) {
    // One stored person makes the final count 1, which shows that none of the refused lines below
    // added a row.
    armazenado(kOutro, 1, 2);
    struct Caso {
        const char* nome;
        LinhaProprio linha;
        QString texto;
    };
    // Each case starts from a line for kTitular and applies only its own change.
    auto linha = [](auto muda) {
        LinhaProprio l{.cpf = kTitular};
        muda(l);
        return l;
    };
    // The texts of the failed checks are listed in the order the checks run, each followed by " /
    // "; the two messages about people not found end in "/" alone.
    const Caso casos[] = {
        // An unknown movement type is no number either: the age is not checked.
        {"literal em outra caixa", linha([](LinhaProprio& l) { l.mov = "inc"; }),
         "Tipo Mov. / Idade / "},
        {"tipo vazio", linha([](LinhaProprio& l) { l.mov = ""; }), "Tipo Mov. / Idade / "},
        // Not a titular: his titular's CPF is asked for, and the plan's type.
        {"tipo de segurado", linha([](LinhaProprio& l) { l.tipo = "X"; }),
         "Tit/Conj / Ident.Titular / Tipo Conjuge / "},
        {"cpf", linha([](LinhaProprio& l) { l.cpf = "111.444.777-00"; }), "CPF Inválido / "},
        {"cpf com letra", linha([](LinhaProprio& l) { l.cpf = "111A44477735"; }),
         "CPF Inválido / "},
        {"sexo", linha([](LinhaProprio& l) { l.sexo = "m"; }), "Sexo / "},
        {"admissão após a vigência", linha([](LinhaProprio& l) { l.admissao = "01/01/2026"; }),
         "Data Admissão / "},
        {"salário", linha([](LinhaProprio& l) { l.salario = "5O00"; }), "Salário / "},
        {"salário largo demais", linha([](LinhaProprio& l) { l.salario = "9.999.999,99"; }),
         "Salário / "},
        {"capital", linha([](LinhaProprio& l) { l.capitalAcidente = "30 mil"; }), "Capital / "},
        {"capital largo demais", linha([](LinhaProprio& l) { l.capitalAcidente = "123456789"; }),
         "Capital / "},
        {"data de movimento futura", linha([](LinhaProprio& l) { l.dataMovimento = "2999/01/01"; }),
         "Data Mov. / "},
        {"data de movimento inválida",
         linha([](LinhaProprio& l) { l.dataMovimento = "2024/02/30"; }), "Data Mov. / "},
        {"cônjuge sem titular", linha([](LinhaProprio& l) { l.tipo = "C"; }), "Ident.Titular / "},
        {"cônjuge com titular zerado", linha([](LinhaProprio& l) {
             l.tipo = "C";
             l.cpfTitular = "00000000000";
         }),
         "Ident.Titular / "},
        {"cônjuge com titular inválido", linha([](LinhaProprio& l) {
             l.tipo = "C";
             l.cpfTitular = "111.444.777-00";
         }),
         "Ident.Titular / "},
        {"alteração de quem não existe", linha([](LinhaProprio& l) { l.mov = "ALT"; }),
         "Tentativa de alteração de Segurado inexistente nesta apólice/grupo. /"},
        {"exclusão de quem não existe", linha([](LinhaProprio& l) { l.mov = "EXC"; }),
         "Tentativa de exclusão de Segurado inexistente nesta apólice/grupo. /"},
        {"vários erros em ordem", linha([](LinhaProprio& l) {
             l.cpf = "123";
             l.sexo = "";
             l.nome = "J0AO";
         }),
         "CPF Inválido / Sexo / Nome com Caracter(es) inválido(s). / "},
    };
    // Each case is imported on its own and must give exactly one refusal; section from 1 drops the
    // name in front of the bar.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        importa({c.linha.monta()});
        ASSERT_EQ(avisos.rejeitados.size(), 1);
        EXPECT_EQ(avisos.rejeitados[0].section('|', 1), c.texto);
    }
    EXPECT_EQ(contaMovimento(), 1);
}

TEST_F(ImportacaoLayoutProprioTest, AlteracaoEExclusaoDepoisDeNormalizarTipoECpf) {
    // The file writes the CPF with its dots and the person type as a literal:
    // the stored person is still found.
    armazenado(kTitular, 1, 2);
    armazenado(kOutro, 1, 2);
    // The alteration finds the stored person even though the file writes the CPF with dots.
    LinhaProprio alteracao{.mov = "ALT", .cpf = comPontos(kTitular), .salario = "6.000,00"};
    // An exclusion takes only whom it excludes: a bad sex and a future birth pass.
    LinhaProprio exclusao{
        .mov = "EXC", .cpf = comPontos(kOutro), .nascimento = "01/01/2999", .sexo = "?"};
    // The file's literals become stored codes: the alteration is written with movement 2 and
    // salary 6000, and the exclusion with movement 7.
    ASSERT_EQ(importa({alteracao.monta(), exclusao.monta()}), Resultado::Aplicada);
    EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();
    EXPECT_EQ(movimento(kTitular, 1).section('|', 0, 0), "2");
    EXPECT_EQ(movimento(kTitular, 1).section('|', 16, 16), "6000");
    EXPECT_EQ(movimento(kOutro, 1).section('|', 0, 0), "7");
}

TEST_F(ImportacaoLayoutProprioTest, SemColunasDeTipoNemDeCoberturas) {
    // Removing every coverage column leaves the layout with no capital to read.
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM LAYOUT_COB"));
    // Width 0 removes the movement-type and insured-type columns.
    mudaLayout({{"LAY_TAM_TPMOV", 0}, {"LAY_TAM_TIPSEG", 0}});
    // The insured-type column is gone: every line is a titular.
    LinhaProprio linha{.mov = "XXX", .tipo = "C", .cpf = kTitular};
    linha.capitalAcidente = QStringLiteral("30000");

    // Without mass mode a line must carry its movement type, so it is refused.
    ASSERT_EQ(importa({linha.monta()}), Resultado::Aplicada);
    EXPECT_EQ(avisos.rejeitados,
              QStringList({"JOAO DA SILVA|Importação considerando as movimentações (inclusão / "
                           "alteração / exclusão ) - informar tipo de movimentação no arquivo "
                           "TXT. / "}));

    // In mass mode the same line is accepted, and the estimate of coverage columns is reset to
    // false.
    ASSERT_EQ(importa({linha.monta()}, true), Resultado::Aplicada);
    EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();
    EXPECT_FALSE(estado().Layout_Com_Coberturas);
    // No coverage column: only the main capital, from the scale.
    EXPECT_EQ(cobs(kTitular, 1), QStringList({"930/19=50000/0"}));

    // With this layout, mass mode refuses a line whose movement type is given.
    mudaLayout({{"LAY_TAM_TIPSEG", 0}});
    ASSERT_EQ(importa({LinhaProprio{.cpf = kOutro}.monta()}, true), Resultado::Aplicada);
    EXPECT_EQ(avisos.rejeitados,
              QStringList({"JOAO DA SILVA|Importação por Massa toda - Tipo de movimentação não "
                           "deve ser informado. / "}));
}

TEST_F(ImportacaoLayoutProprioTest, AdmissaoAusenteNumGrupoNovoEOInicioDoPeriodo) {
    LinhaProprio linha{.cpf = kTitular, .admissao = ""};
    // Without admission date the line is refused while the sub-group is not new.
    ASSERT_EQ(importa({linha.monta()}), Resultado::Aplicada);
    // Elsewhere a line without admission date cannot admit anybody.
    EXPECT_EQ(avisos.rejeitados, QStringList({"JOAO DA SILVA|Data Admissão / "}));

    // The flag stays set on ctx for the rest of this test, so the second import accepts the line
    // and stores 2025/01/01 as its admission.
    ctx.Subgrupo_Atual.SBG_NOVO = QStringLiteral("S");
    ASSERT_EQ(importa({linha.monta()}), Resultado::Aplicada);
    EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();
    EXPECT_EQ(movimento(kTitular, 1).section('|', 13, 13), "2025/01/01");
}

TEST_F(ImportacaoLayoutProprioTest, SemDefinicaoDoLayout) {
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM LAYOUT"));
    // Without a layout definition the import stops before reading any line: one message, no row,
    // no auxiliary file.
    EXPECT_EQ(importa({LinhaProprio{.cpf = kTitular}.monta()}), Resultado::Interrompida);
    EXPECT_EQ(textos(), QStringList({"Definição do layout próprio não encontrada - Importação não "
                                     "efetuada"}));
    EXPECT_FALSE(QFile::exists(auxiliar()));
    EXPECT_EQ(contaMovimento(), 0);
}

TEST_F(ImportacaoLayoutProprioTest, ArquivoSoDeLinhasEmBranco) {
    // A line holding only blanks counts as blank, so the file counts as empty and no record is
    // counted.
    EXPECT_EQ(importa({QString(), QStringLiteral("   ")}), Resultado::Interrompida);
    EXPECT_EQ(textos(), QStringList({"O arquivo está em branco.\r\n\r\nFavor verificar."}));
    EXPECT_EQ(estado().Qtd_Registros, 0);
    EXPECT_FALSE(QFile::exists(auxiliar()));
}

TEST_F(ImportacaoLayoutProprioTest, MaisColunasDeCoberturaQueOMovimentoComportaSaoRecusadas) {
    // Seven more coverage columns, LAY_COB_COD 1 to 7, on top of the fixture's own; the message
    // below counts nine in all.
    for (int cob = 1; cob <= 7; ++cob) {
        colunaCobertura(825, cob, 178 + cob, 1, 0, 1);
    }
    EXPECT_EQ(importa({LinhaProprio{.cpf = kTitular}.monta()}), Resultado::Interrompida);
    ASSERT_EQ(textos().size(), 1);
    // The expected text is built by the same function the import uses, and the contains check pins
    // the count within it.
    EXPECT_EQ(textos()[0], kormov::textoColunasCoberturaDemais(9));
    EXPECT_TRUE(textos()[0].contains("9 colunas de cobertura"));
    EXPECT_EQ(contaMovimento(), 0);
    EXPECT_FALSE(QFile::exists(auxiliar()));
    // Nor is such a layout shown as if it could be imported.
    EXPECT_THROW(kormov::EXIBE_LAYOUT_PROPRIO(ctx.Conexao_Banco, kGrupo1), platform::Error);

    // Eight fit.
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM LAYOUT_COB WHERE LAY_COB_COD = 7"));
    // Deleting column 7 leaves eight, which the import accepts.
    EXPECT_EQ(importa({LinhaProprio{.cpf = kTitular}.monta()}), Resultado::Aplicada);
    EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();
}

// Positions are 1-based with a width. The examples show that the slice is trimmed at both ends but
// keeps inner blanks, is clamped at the end of the line, and is empty when the start is past the
// end, the start is 0 or the width is 0.
TEST(CortaCampo, PosicoesForaDaLinha) {
    EXPECT_EQ(kormov::cortaCampo("ABCDEF", 2, 3), "BCD");
    EXPECT_EQ(kormov::cortaCampo("AB  CD", 2, 4), "B  C");
    EXPECT_EQ(kormov::cortaCampo("  X   ", 1, 6), "X");
    EXPECT_EQ(kormov::cortaCampo("ABC", 3, 5), "C");
    EXPECT_EQ(kormov::cortaCampo("ABC", 4, 1), "");
    EXPECT_EQ(kormov::cortaCampo("ABC", 0, 2), "");
    EXPECT_EQ(kormov::cortaCampo("ABC", 1, 0), "");
}

}  // namespace
