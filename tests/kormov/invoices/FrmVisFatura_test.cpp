/*
 * Tests the invoice viewing window and the functions behind it against rows inserted straight into
 * the invoice tables for invoice 123/0 of kGrupo. Each fixture helper writes one kind of row with
 * fixed invoice keys: a coverage with its description and plan, a life, a life's capital, a
 * totalizer row or a summary row. cincoVidas combines them into five lives of different movement
 * types. Each test fills the tables before building FrmVisFatura or calling Grade_Vidas, and the
 * static helpers read grids and lists back as text.
 */
#include "tests/kormov/invoices/FaturaFixture.h"

#include "kormov/invoices/FrmVisFatura.h"
#include "kormov/invoices/VisualizaFatura.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

using namespace kormov;

namespace {

class FrmVisFaturaTest : public testsupport::FaturaTest {
protected:
    void SetUp() override {
        FaturaTest::SetUp();
        // Every helper writes invoice 123 with refatura 0, so the window is pointed at that
        // invoice.
        ctx.Fatura_Atual = {123, 0};
    }

    void cobertura(int plano, int ramo, int cob, const char* principal, const char* obrigatoria,
                   const char* descricao) {
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO PLANO_COBERTURA (COB_CODSBG, COB_FATURA, COB_REFATURA, "
                           "COB_PLANO, COB_TIPO, COB_COD_RAMO, COB_COD_COB, COB_PERCCOB, "
                           "COB_FLG_PRINC, COB_FLG_OBRIG) VALUES (?, 0, 0, ?, 1, ?, ?, 100, ?, ?)"),
            {kGrupo, plano, ramo, cob, QString::fromLatin1(principal),
             QString::fromLatin1(obrigatoria)});
        // Descriptions are keyed only by ramo and coverage. NOT EXISTS stops a repeated pair from
        // inserting a second row, so the first description wins.
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO RAMO_COBERTURA (RC_COD_RAMO, RC_COD_COB, RC_DESCR) "
                           "SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM RAMO_COBERTURA WHERE "
                           "RC_COD_RAMO = ? AND RC_COD_COB = ?)"),
            {ramo, cob, QString::fromLatin1(descricao), ramo, cob});
        // One PLANO row per plan, with zero assistance values and zero services; later calls for
        // the same plan add nothing.
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO PLANO (PLA_CODSBG, PLA_PLANO, PLA_VAL_ASSIST1, "
                           "PLA_VAL_ASSIST2, PLA_COD_SERV1, PLA_COD_SERV2) SELECT ?, ?, 0, 0, 0, "
                           "0 WHERE NOT EXISTS (SELECT 1 FROM PLANO WHERE PLA_CODSBG = ? AND "
                           "PLA_PLANO = ?)"),
            {kGrupo, plano, kGrupo, plano});
    }

    // The defaults give VG 10,50 and AP 2,25 with the total stored as their sum, 12,75.
    // Registration M77, first assistance 1234.5 and a '-' VG sign are fixed in the SQL.
    void vida(int tpmov, qint64 certificado, const QString& nome, int mult = 0, int seq = 1,
              double vg = 10.5, double ap = 2.25, const QVariant& nascimento = QDate(1970, 5, 17)) {
        ctx.Conexao_Banco.execute(
            QStringLiteral(
                "INSERT INTO VIDAS (VIDA_CODSBG, VIDA_FATURA, VIDA_REFAT, VIDA_CERTIFIC, "
                "VIDA_TPMOV, VIDA_NOME, VIDA_DTNASC, VIDA_MATRICULA, VIDA_DTINICVIG, "
                "VIDA_PLANO, VIDA_PREMIO_VG, VIDA_PREMIO_AP, VIDA_PREMIO_TOTAL, VIDA_QM, "
                "VIDA_VAL_ASSIST1, VIDA_VAL_ASSIST2, VIDA_COD_SERV1, VIDA_COD_SERV2, "
                "VIDA_SEQ_MOV, VIDA_TP_MOV_MULT, VIDA_SINAL_VG) VALUES (?, 123, 0, ?, ?, ?, ?, "
                "'M77', ?, 1, ?, ?, ?, 1, 1234.5, 0, 0, 0, ?, ?, '-')"),
            {kGrupo, certificado, tpmov, nome, nascimento, QDate(2005, 2, 1), vg, ap, vg + ap, seq,
             mult});
    }

    // Capital rows are written only for movement type 0 and sequence 1, with a blank sign.
    void capital(qint64 certificado, int ramo, int cob, double valor) {
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO VIDAS_COB (VIDA_COB_CODSBG, VIDA_COB_FATURA, "
                           "VIDA_COB_REFAT, VIDA_COB_CERTIFIC, VIDA_COB_TPMOV, VIDA_COB_SEQ_MOV, "
                           "VIDA_COB_RAMO, VIDA_COB_COD, VIDA_COB_CAP_COBERT, VIDA_COB_SINAL_CAP) "
                           "VALUES (?, 123, 0, ?, 0, 1, ?, ?, ?, ' ')"),
            {kGrupo, certificado, ramo, cob, valor});
    }

    // One TOTALIZADOR row per movement type. The window lists them by ascending type: inserted as
    // 11, 0, 10, 1, they show as 0, 1, 10, 11.
    void total(int tpmov, double qvg, double qap, double vg, double ap, double a24, double afun,
               double tot) {
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO TOTALIZADOR (TOT_CODSBG, TOT_FATURA, TOT_REFAT, "
                           "TOT_TPMOV, TOT_QTDE_VG, TOT_QTDE_AP, TOT_PR_VG, TOT_PR_AP, "
                           "TOT_PR_A24HS, TOT_PR_AFUN, TOT_PR_TOTAL) VALUES (?, 123, 0, ?, ?, ?, "
                           "?, ?, ?, ?, ?)"),
            {kGrupo, tpmov, qvg, qap, vg, ap, a24, afun, tot});
    }

    // Writes acerto values of 1 and 2, IOF 0.5 and a gross premium of liquido + 0.5, with a '-'
    // sign on the net premium.
    void resumo(int tipo, double liquido, double total) {
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO RESUMO (RES_CODSBG, RES_FATURA, RES_REFATURA, RES_TIPO, "
                           "RES_ACERTO_COBR, RES_ACERTO_DEVOL, RES_PREMIO_LIQ, RES_VALOR_IOF, "
                           "RES_PREMIO_BRUTO, RES_PRO_LABORE, RES_RET_IMPOSTO, RES_TOTAL_PAGAR, "
                           "RES_SINAL_PR_LIQ) VALUES (?, 123, 0, ?, 1, 2, ?, 0.5, ?, 0, 0, ?, "
                           "'-')"),
            {kGrupo, tipo, liquido, liquido + 0.5, total});
    }

    // Five lives of the invoice, one of a movement no option lets through alone.
    void cincoVidas() {
        cobertura(1, 930, 19, "S", "S", "MORTE");
        cobertura(1, 982, 1, "N", "N", "IPA");
        vida(0, 1, QStringLiteral("ANA SILVA"));
        vida(1, 2, QStringLiteral("BRUNO O'NEIL"));
        vida(11, 3, QStringLiteral("CARLA 100%"));
        vida(5, 4, QStringLiteral("DIEGO_X"));
        // The fifth life is a multiple movement (type 7) whose kind is 2, which puts the letter R
        // in the grid's Tp column.
        vida(7, 5, QStringLiteral("bruna lima"), 2);
        // Only certificates 1 and 2 get capitals. 1234567.4 is shown rounded to whole units as
        // 1.234.567.
        capital(1, 930, 19, 150000);
        capital(1, 982, 1, 0);
        capital(2, 930, 19, 1234567.4);
    }

    static QStringList coluna(const QTableWidget& grade, int c) {
        QStringList valores;
        for (int r = 0; r < grade.rowCount(); ++r) {
            valores << grade.item(r, c)->text();
        }
        return valores;
    }
    static QStringList cabecalhos(const QTableWidget& grade) {
        QStringList t;
        for (int c = 0; c < grade.columnCount(); ++c) {
            t << grade.horizontalHeaderItem(c)->text();
        }
        return t;
    }
    static std::vector<QStringList> linhas(const QTreeWidget& lista) {
        std::vector<QStringList> t;
        for (int i = 0; i < lista.topLevelItemCount(); ++i) {
            QStringList l;
            for (int c = 0; c < lista.columnCount(); ++c) {
                l << lista.topLevelItem(i)->text(c);
            }
            t.push_back(l);
        }
        return t;
    }
    static QStringList cabecalhos(const QTreeWidget& lista) {
        QStringList t;
        for (int c = 0; c < lista.columnCount(); ++c) {
            t << lista.headerItem()->text(c);
        }
        return t;
    }
};

TEST_F(FrmVisFaturaTest, CabecalhoGradeEFiltrosDeUmaFatura) {
    insereParametro();
    insereFatura({});
    cincoVidas();
    FrmVisFatura janela(ctx);
    auto texto = [&janela](const char* nome) {
        return janela.findChild<QLabel*>(QString::fromLatin1(nome))->text();
    };
    // lblValor comes from FAT_TOTAL_PAGAR 1247.5 and shows as 1247,50, with no thousands dot.
    EXPECT_EQ(texto("lblCodigo"), QStringLiteral("1234567.0003"));
    EXPECT_EQ(texto("lblNome"), QStringLiteral("EMPRESA DE TESTE LTDA"));
    EXPECT_EQ(texto("lblEstipulante"), QStringLiteral("ESTIPULANTE D'OESTE S.A."));
    EXPECT_EQ(texto("lblFatura"), QStringLiteral("123/0"));
    EXPECT_EQ(texto("lblValor"), QStringLiteral("1247,50"));
    EXPECT_EQ(texto("lblInicio"), QStringLiteral("01/02/2005"));
    EXPECT_EQ(texto("lblTermino"), QStringLiteral("28/02/2005"));
    EXPECT_EQ(texto("lblVencto"), QStringLiteral("10/03/2005"));
    EXPECT_EQ(texto("lblEmissao"), QStringLiteral("26/01/2005"));

    auto& grade = *janela.findChild<QTableWidget*>(QStringLiteral("Spr"));
    EXPECT_EQ(cabecalhos(grade),
              (QStringList{"Tp Movto", "Item", "Tp", "Segurado", "Nascimento", "Matrícula", "Plano",
                           "Inic Vigência", "MN", "IPA", "QM", "Ass.24 hs", "Ass.Funeral",
                           "Prêmio VG", "Prêmio AP", "Pr.Total"}));
    EXPECT_TRUE(janela.findChild<QRadioButton*>(QStringLiteral("OptTodos"))->isChecked());
    // Rows follow the movement type: 0, 1, 5, 7 and then 11.
    EXPECT_EQ(coluna(grade, 3),
              (QStringList{"ANA SILVA", "BRUNO O'NEIL", "DIEGO_X", "bruna lima", "CARLA 100%"}));
    EXPECT_EQ(coluna(grade, 0), (QStringList{"Sem Movimento", "Incluido", "Excl.c/Retroat.",
                                             "Mov.Diversas", "Excluído"}));
    EXPECT_EQ(coluna(grade, 2), (QStringList{" ", " ", " ", "R", " "}));
    // A capital of 0 shows empty, a missing one "0,00"; amounts as stored, sign left out.
    EXPECT_EQ(coluna(grade, 8), (QStringList{"150.000", "1.234.567", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(coluna(grade, 9), (QStringList{"", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(coluna(grade, 7).value(0), QStringLiteral("01/02/2005"));
    EXPECT_EQ(coluna(grade, 11).value(0), QStringLiteral("1.234,50"));
    EXPECT_EQ(coluna(grade, 13).value(0), QStringLiteral("10,50"));
    EXPECT_EQ(coluna(grade, 15).value(0), QStringLiteral("12,75"));
    // Names are left-aligned, amounts right-aligned and dates centred.
    EXPECT_EQ(grade.item(0, 3)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(grade.item(0, 8)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(grade.item(0, 4)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // An option with no lives of its type leaves the grid empty, but it still has all 16 columns.
    const struct {
        const char* opcao;
        QStringList nomes;
    } filtros[] = {
        {"OptSemM", {"ANA SILVA"}},
        {"OptIncl", {"BRUNO O'NEIL"}},
        {"OptExcl", {"CARLA 100%"}},
        {"OptMultiplas", {"bruna lima"}},
        {"OptAlter", {}},
        {"OptAltRet", {}},
        {"OptReab", {}},
        {"OptExcRet", {}},
        {"OptTodos", {"ANA SILVA", "BRUNO O'NEIL", "DIEGO_X", "bruna lima", "CARLA 100%"}},
    };
    for (const auto& f : filtros) {
        janela.findChild<QRadioButton*>(QString::fromLatin1(f.opcao))->click();
        EXPECT_EQ(coluna(grade, 3), f.nomes) << f.opcao;
        EXPECT_EQ(grade.columnCount(), 16) << f.opcao;
    }

    // Typed prefixes: literal, whatever the case, rebuilt on every change.
    auto* nome = janela.findChild<QLineEdit*>(QStringLiteral("TxtNome"));
    // For example, "BRU" matches both the upper-case and the lower-case name that start with it,
    // and "DIEGO_" matches only through its literal underscore.
    const struct {
        const char* prefixo;
        QStringList nomes;
    } prefixos[] = {
        {"BRU", {"BRUNO O'NEIL", "bruna lima"}},
        {"bruno o'", {"BRUNO O'NEIL"}},
        {"CARLA 100%", {"CARLA 100%"}},
        {"%", {}},
        {"_", {}},
        {"DIEGO_", {"DIEGO_X"}},
        {"", {"ANA SILVA", "BRUNO O'NEIL", "DIEGO_X", "bruna lima", "CARLA 100%"}},
    };
    for (const auto& p : prefixos) {
        nome->setText(QString::fromUtf8(p.prefixo));
        EXPECT_EQ(coluna(grade, 3), p.nomes) << p.prefixo;
    }
    // The movement option and the name prefix combine: OptIncl followed by "b" leaves only the
    // type-1 life.
    janela.findChild<QRadioButton*>(QStringLiteral("OptIncl"))->click();
    nome->setText(QStringLiteral("b"));
    EXPECT_EQ(coluna(grade, 3), QStringList{"BRUNO O'NEIL"});
}

// The birth date reads day first, as every other date on screen; a stored
// value that is no date is shown as it is. The rows stay in the invoice's
// order (movement type, name), whatever their dates.
TEST_F(FrmVisFaturaTest, NascimentoComoAsOutrasDatasDaTela) {
    insereParametro();
    insereFatura({});
    const struct {
        const char* nome;
        QVariant guardado;
        const char* mostrado;
    } casos[] = {
        {"ANA", QDate(1970, 5, 17), "17/05/1970"},
        {"BIA", QDate(2001, 12, 3), "03/12/2001"},
        {"CAIO", QStringLiteral("1958/01/31"), "31/01/1958"},
        {"DORA", QDate(1999, 11, 30), "30/11/1999"},
        {"EVA", QVariant(), ""},
        {"FABIO", QStringLiteral("00/00/0000"), "00/00/0000"},
    };
    QStringList esperados;
    qint64 certificado = 0;
    for (const auto& c : casos) {
        // Certificates run from 1 to 6 in table order, and each stored value goes in as a date, a
        // string or a null through the QVariant parameter.
        vida(0, ++certificado, QString::fromLatin1(c.nome), 0, 1, 10.5, 2.25, c.guardado);
        esperados << QString::fromLatin1(c.mostrado);
    }
    FrmVisFatura janela(ctx);
    const auto& grade = *janela.findChild<QTableWidget*>(QStringLiteral("Spr"));
    ASSERT_EQ(grade.horizontalHeaderItem(4)->text(), QStringLiteral("Nascimento"));
    EXPECT_EQ(coluna(grade, 3), (QStringList{"ANA", "BIA", "CAIO", "DORA", "EVA", "FABIO"}));
    // A year-first text value is reordered to day first, and a null shows as an empty cell.
    EXPECT_EQ(coluna(grade, 4), esperados);
    EXPECT_EQ(coluna(grade, 7).value(0), QStringLiteral("01/02/2005"));
}

// The grid's letter of a multiple movement's kind: the statement's letters,
// blank for none, and an exclusion for any other kind.
TEST(LetraMovimentoTest, LetrasDosTiposDeMovimento) {
    // std::max sends -1 to index 0, so a negative kind is blank like 0. Kind 1 gives I, 2 gives R,
    // 3 and 4 give A, and 5 through 12 give E.
    const char* const letras[] = {" ", "I", "R", "A", "A", "E", "E", "E", "E", "E", "E", "E", "E"};
    for (int tipo = -1; tipo <= 12; ++tipo) {
        EXPECT_EQ(kormov::Letra_Movimento(tipo), QString::fromLatin1(letras[std::max(tipo, 0)]))
            << tipo;
    }
}

TEST_F(FrmVisFaturaTest, PrestamistaTemUmaColunaDePremio) {
    insereParametro(QStringLiteral("P"));
    insereFatura({});
    cincoVidas();
    // Grade_Vidas builds the same table the window shows, without a window. kTodosMovimentos and
    // an empty prefix select every life.
    const TabelaFatura grade = Grade_Vidas(ctx, kTodosMovimentos, QString());
    // For type P the VG and AP premium columns become a single "Prêmio" column at index 13, so 16
    // columns become 15. Its value is the total, 10,50 + 2,25 = 12,75.
    EXPECT_EQ(grade.Cabecalhos.size(), 15);
    EXPECT_FALSE(grade.Cabecalhos.contains(QStringLiteral("Prêmio VG")));
    EXPECT_EQ(grade.Cabecalhos.value(13), QStringLiteral("Prêmio"));
    EXPECT_EQ(grade.Linhas.at(0).value(13), QStringLiteral("12,75"));
}

TEST_F(FrmVisFaturaTest, ResumoTotalizadorNaOrdemDosTiposEResumoDaCobranca) {
    insereParametro();
    Fatura f;
    f.acertoCobr = 3;
    f.acertoDevol = 6;
    f.premioLiq = 150;
    insereFatura(f);
    // The rows are inserted out of type order on purpose; the list has to sort them.
    total(11, 2, 2, 20.5, 4, 0, 0, 24.5);
    total(0, 100, 90, 1500, 300.25, 10, 2.5, 1812.75);
    total(10, 103, 93, 1600, 310, 10, 2.5, 1922.5);
    total(1, 1, 1, 79.5, 5.75, 0, 0, 85.25);
    // Group life without net premium: the services go on the accidents row.
    resumo(1, 0, 100);
    resumo(2, 150.25, 200);
    resumo(3, 0, 12.5);
    FrmVisFatura janela(ctx);
    auto& lista = *janela.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    // The Assist. column is TOT_PR_A24HS + TOT_PR_AFUN, for example 10 + 2,5 = 12,5. Trailing
    // zeros are dropped, as in 1500 and 300,25.
    EXPECT_EQ(cabecalhos(lista), (QStringList{"   ", "Qtde VG", "Qtde AP", "Prêmio VG", "Prêmio AP",
                                              "Assist.", "Pr.Total"}));
    const std::vector<QStringList> totais{
        {"Sem Movim.", "100", "90", "1500", "300,25", "12,5", "1812,75"},
        {"Incluídos", "1", "1", "79,5", "5,75", "0", "85,25"},
        {"Total", "103", "93", "1600", "310", "12,5", "1922,5"},
        {"Excluídos", "2", "2", "20,5", "4", "0", "24,5"},
    };
    EXPECT_EQ(linhas(lista), totais);

    janela.findChild<QRadioButton*>(QStringLiteral("OptResCOB"))->click();
    EXPECT_EQ(cabecalhos(lista),
              (QStringList{"   ", "Acerto Cob", "Acerto Dev", "Pr.Liquido", "IOF", "Serviços",
                           "Pr.Bruto", "Pro-Labore", "Ret.Imposto", "Total a Pagar"}));
    // The TOTAL row comes from the FATURA row rather than from adding the two rows above: its IOF
    // is 4,7, not 0,5 + 0,5. The services, 12,5, are the Assist. total of the type 10 row.
    const std::vector<QStringList> cobranca{
        {"Vida em Grupo", "1", "2", "0", "0,5", "0", "0,5", "0", "0", "100"},
        {"Acidentes Pessoais", "1", "2", "150,25", "0,5", "12,5", "150,75", "0", "0", "200"},
        {"TOTAL", "3", "6", "150", "4,7", "12,5", "1239,26", "0", "0", "1247,5"},
    };
    EXPECT_EQ(linhas(lista), cobranca);

    // Going back to the totalizer view rebuilds the same four rows.
    janela.findChild<QRadioButton*>(QStringLiteral("OptResTOT"))->click();
    EXPECT_EQ(linhas(lista), totais);
}

TEST_F(FrmVisFaturaTest, PrestamistaSomaOsRamosNumaLinhaEOsServicosFicamNela) {
    insereParametro(QStringLiteral("P"));
    insereFatura({});
    total(0, 10, 0, 100, 20, 1, 2, 123);
    resumo(1, 40, 50);
    resumo(2, 10, 20);
    FrmVisFatura janela(ctx);
    auto& lista = *janela.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    EXPECT_EQ(cabecalhos(lista),
              (QStringList{"   ", "Quantidade", "Prêmio Prest", "Assistência", "Prêmio Total"}));
    // Prêmio Prest adds VG and AP, 100 + 20 = 120, and Assistência adds the two services, 1 + 2 =
    // 3.
    EXPECT_EQ(linhas(lista), (std::vector<QStringList>{{"Sem Movim.", "10", "120", "3", "123"}}));
    janela.findChild<QRadioButton*>(QStringLiteral("OptResCOB"))->click();
    ASSERT_EQ(linhas(lista).size(), 2u);
    // Both RESUMO types fold into one Prestamista row: acertos 1+1 and 2+2, net 40+10 = 50, IOF
    // 0,5+0,5 = 1, gross 40,5+10,5 = 51 and total 50+20 = 70.
    EXPECT_EQ(linhas(lista)[0],
              (QStringList{"Prestamista", "2", "4", "50", "1", "0", "51", "0", "0", "70"}));
    EXPECT_EQ(linhas(lista)[1].value(5), QStringLiteral("0"));
}

TEST_F(FrmVisFaturaTest, OsDoisResumosTemALetraDaJanela) {
    insereParametro();
    insereFatura({});
    total(0, 10, 0, 100, 20, 1, 2, 123);
    resumo(1, 40, 50);
    FrmVisFatura janela(ctx);
    // The window is shown so that real mouse clicks reach the buttons and fonts resolve as they do
    // on screen.
    janela.show();
    auto& lista = *janela.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    const QFont letra = janela.font();
    EXPECT_EQ(QFontInfo(lista.font()).pixelSize(), QFontInfo(letra).pixelSize());
    // Each view chosen with the pointer, twice: the list keeps its letter.
    for (int vez = 0; vez < 2; ++vez) {
        for (const char* opcao : {"OptResCOB", "OptResTOT"}) {
            auto* botao = janela.findChild<QRadioButton*>(QString::fromLatin1(opcao));
            // The click lands 8 pixels in from the left at mid-height, inside the button's own
            // area.
            QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(8, botao->height() / 2));
            // Pending events are processed so the click has taken effect before the button's state
            // and the list's font are read.
            QCoreApplication::processEvents();
            EXPECT_TRUE(botao->isChecked()) << opcao;
            EXPECT_EQ(QFontInfo(lista.font()).pixelSize(), QFontInfo(letra).pixelSize()) << opcao;
            EXPECT_EQ(lista.font().family(), letra.family()) << opcao;
        }
    }
}

}  // namespace
