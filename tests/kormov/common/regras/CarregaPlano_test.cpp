/*
 * Tests plan loading. Carrega_Dados_Plano reads one plan of a sub-group into ctx.Dados_Plano and
 * sets ctx.Subgrupo_Atual.Ramo_AP. Carrega_Coberturas_Plano builds the ordered list
 * ctx.Coberturas_Plano, whose 1-based positions Indice_Cobertura and Indice_Cobertura_Principal
 * return. Limpa_Coberturas_Movimento resets the movement slots, and Ajusta_Flags_Coberturas
 * rewrites the main and mandatory flags in PLANO_COBERTURA. Each test stores parameter, plan and
 * coverage rows through the RegrasPlanoTest helpers, calls a rule, then reads ctx or the table
 * back. Warnings are checked through MessageBoxSeam's list of shown boxes.
 */
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/common/regras/AjustaFlagsCoberturas.h"
#include "platform/errors/Error.h"
#include "tests/support/RegrasPlanoFixture.h"

#include <gtest/gtest.h>

using platform::ui::MessageBoxSeam;

namespace {

class CarregaPlanoTest : public testsupport::RegrasPlanoTest {
protected:
    // "ramo/cob" of every entry of the coverage list, in its order.
    QStringList lista() const {
        QStringList l;
        for (const auto& c : ctx.Coberturas_Plano.Itens) {
            l << QStringLiteral("%1/%2").arg(c.Ramo).arg(c.Cobertura);
        }
        return l;
    }
};

TEST_F(CarregaPlanoTest, IdadesSeguemImplantacaoSoParaSubgrupoNovo) {
    struct Caso {
        int impl, max;
        const char* novo;
        int esperadaMaxima, esperadoLimite;
    };
    // Idade_Maxima takes the implantation age only for a new sub-group with a nonzero implantation
    // age, as with 60 or 70 under "S". An old sub-group's Idade_Limite is the larger of the two
    // ages, so 70 over 65 under "N" gives 70. Otherwise Idade_Limite matches Idade_Maxima.
    const Caso casos[] = {
        {0, 65, "S", 65, 65},  {0, 65, "N", 65, 65},  {60, 65, "S", 60, 60},
        {60, 65, "N", 65, 65}, {70, 65, "S", 70, 70}, {70, 65, "N", 65, 70},
    };
    // Every test that loads plan data first stores this parameter for the sub-group.
    parametro(kGrupo1, 930);
    int numero = 0;
    for (const auto& c : casos) {
        Plano p;
        // Each case gets its own plan number, so rows from earlier cases never match.
        p.plano = ++numero;
        p.idadeImpl = c.impl;
        p.idadeMax = c.max;
        plano(kGrupo1, p);
        ctx.Subgrupo_Atual.SBG_NOVO = QString::fromLatin1(c.novo);
        ASSERT_TRUE(kormov::Carrega_Dados_Plano(ctx, kGrupo1, static_cast<qint16>(numero)));
        EXPECT_EQ(ctx.Dados_Plano.Idade_Maxima, c.esperadaMaxima) << c.impl << " " << c.novo;
        EXPECT_EQ(ctx.Dados_Plano.Idade_Limite, c.esperadoLimite) << c.impl << " " << c.novo;
        EXPECT_EQ(ctx.Dados_Plano.Idade_Minima, 14);
    }
}

TEST_F(CarregaPlanoTest, CondicoesEAssistencias) {
    parametro(kGrupo1, 930);
    struct Caso {
        const char* filho;
        int serv1;
        double val1;
        int serv2;
        double val2;
        const char* filhoEsperado;
        const char* nome1;
        double valor1;
        const char* nome2;
        double valor2;
    };
    // Surrounding blanks are trimmed from the scale and coverage types, and a blank child flag
    // becomes "I" while other letters pass through. Services 31 to 34 bring a name with their
    // value. Service 35 keeps its value of 10 with no name. Service 0 gives no name and a value of
    // 0, whatever value was stored.
    const Caso casos[] = {
        {" ", 35, 10, 0, 7, "I", "", 10, "", 0},
        {"A", 31, 12.5, 34, 3, "A", "Assist.24 hs", 12.5, "Assist.Residencial", 3},
        {"F", 0, 9, 32, 4, "F", "", 0, "Assist.Funeral", 4},
        {"X", 33, 1, 0, 0, "X", "Assist.Viagem", 1, "", 0},
    };
    int numero = 0;
    for (const auto& c : casos) {
        Plano p;
        p.plano = ++numero;
        p.escala = QStringLiteral(" FEMS ");
        p.cobertura = QStringLiteral("LE  ");
        p.tpconj = 2;
        p.tpdepend = 3;
        p.filho = QString::fromLatin1(c.filho);
        p.serv1 = c.serv1;
        p.assist1 = c.val1;
        p.serv2 = c.serv2;
        p.assist2 = c.val2;
        plano(kGrupo1, p);
        ASSERT_TRUE(kormov::Carrega_Dados_Plano(ctx, kGrupo1, static_cast<qint16>(numero)));
        const auto& d = ctx.Dados_Plano;
        EXPECT_EQ(d.PLA_TIPO_ESCALA, QStringLiteral("FEMS"));
        EXPECT_EQ(d.PLA_TIPO_COBERT, QStringLiteral("LE"));
        EXPECT_EQ(d.PLA_TPCONJ, 2);
        EXPECT_EQ(d.PLA_TPDEPEND, 3);
        EXPECT_EQ(d.PLA_IDC_COB_FILHO, QString::fromLatin1(c.filhoEsperado));
        EXPECT_EQ(d.Assistencias[0].Nome, QString::fromUtf8(c.nome1));
        EXPECT_EQ(d.Assistencias[0].Valor, c.valor1);
        EXPECT_EQ(d.Assistencias[1].Nome, QString::fromUtf8(c.nome2));
        EXPECT_EQ(d.Assistencias[1].Valor, c.valor2);
    }
}

TEST_F(CarregaPlanoTest, PlanoInexistenteAvisaENaoMudaNada) {
    parametro(kGrupo1, 930);
    Plano p;
    p.escala = QStringLiteral("CG");
    plano(kGrupo1, p);
    cobertura(kGrupo1, {.ramo = 817, .cob = 27});
    ASSERT_TRUE(kormov::Carrega_Dados_Plano(ctx, kGrupo1, 1));
    // antes keeps the loaded plan so the failed load can be shown to leave Dados_Plano unchanged.
    const auto antes = ctx.Dados_Plano;
    ASSERT_EQ(ctx.Subgrupo_Atual.Ramo_AP, 817);
    // Clearing the recorded boxes makes the failed load's warning the only entry.
    MessageBoxSeam::clear();

    // Plan 9 was never stored, so the load returns false and shows one information box.
    EXPECT_FALSE(kormov::Carrega_Dados_Plano(ctx, kGrupo1, 9));

    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    const auto& aviso = MessageBoxSeam::shown().front();
    EXPECT_EQ(aviso.title, QStringLiteral("Vantora - Movimentação Eletrônica de Segurados"));
    EXPECT_EQ(aviso.icon, platform::ui::Icon::Information);
    EXPECT_EQ(aviso.text,
              QStringLiteral("Plano Inválido!\r\nQualquer dúvida entrar em contato com o nosso "
                             "Departamento de Informática - HelpKor e informar esta mensagem."
                             "\r\nTelefone: 0800-3141500"));
    EXPECT_EQ(ctx.Dados_Plano.PLA_TIPO_ESCALA, antes.PLA_TIPO_ESCALA);
    // Ramo_AP, set to 817 by the first load, survives the failed one.
    EXPECT_EQ(ctx.Subgrupo_Atual.Ramo_AP, 817);
}

TEST_F(CarregaPlanoTest, CoberturaPrincipalERamoAP) {
    parametro(kGrupo1, 825);
    struct Caso {
        const char* tipoCobertura;
        std::vector<Cobertura> linhas;
        int ramo, cob;
        const char* descricao;
        int ramoAP;
    };
    const Caso casos[] = {
        // The current main row gives code and branch.
        {"VG", {{.princ = "S", .obrig = "S"}, {.ramo = 817, .cob = 35}}, 930, 19, "MN", 817},
        // Only rows of a past invoice are main: the sub-group's branch stands in.
        {"VG",
         {{.ramo = 817, .cob = 27, .princ = "S", .fatura = 5, .refatura = 1}},
         825,
         27,
         "MA",
         817},
        // An accident plan has no main coverage.
        {"AP", {{.ramo = 825, .cob = 35}, {.ramo = 825, .cob = 27}}, 0, 0, "", 825},
        // A spouse's main row is not the plan's.
        {"VG", {{.tipo = 2, .princ = "S"}}, 0, 0, "", 0},
    };
    int numero = 0;
    for (const auto& c : casos) {
        Plano p;
        p.plano = ++numero;
        p.cobertura = QString::fromLatin1(c.tipoCobertura);
        plano(kGrupo1, p);
        // Each row is copied so its plan number can be set to the current case's plan.
        for (auto linha : c.linhas) {
            linha.plano = numero;
            cobertura(kGrupo1, linha);
        }
        // A row given only flags reads back as 930/19 with description MN in the first case, so
        // those are the coverage helper's defaults.
        ASSERT_TRUE(kormov::Carrega_Dados_Plano(ctx, kGrupo1, static_cast<qint16>(numero)));
        EXPECT_EQ(ctx.Dados_Plano.Ramo_Principal, c.ramo) << numero;
        EXPECT_EQ(ctx.Dados_Plano.Cobertura_Principal, c.cob) << numero;
        EXPECT_EQ(ctx.Dados_Plano.Descricao_Principal, QString::fromLatin1(c.descricao)) << numero;
        EXPECT_EQ(ctx.Subgrupo_Atual.Ramo_AP, c.ramoAP) << numero;
    }
}

TEST_F(CarregaPlanoTest, ListaOrdenadaSoComPrincipalEOpcionaisDoTitular) {
    parametro(kGrupo1, 930);
    plano(kGrupo1, {});
    // Rows are stored out of order to show the list is sorted by descending branch, then ascending
    // coverage. The mandatory non-main 930/35, the spouse's row and the past-invoice row are left
    // out.
    for (const Cobertura& c : std::initializer_list<Cobertura>{
             {.ramo = 817, .cob = 35},
             {.ramo = 930, .cob = 35, .obrig = "S"},  // mandatory: follows the main capital
             {.ramo = 817, .cob = 27},
             {.ramo = 930, .cob = 27},
             {.ramo = 825, .cob = 51},
             {.ramo = 930, .cob = 19, .princ = "S", .obrig = "S"},
             {.tipo = 2, .ramo = 930, .cob = 43},                   // spouse
             {.ramo = 930, .cob = 57, .fatura = 3, .refatura = 0},  // a past invoice
         }) {
        cobertura(kGrupo1, c);
    }

    kormov::Carrega_Coberturas_Plano(ctx, 1);

    EXPECT_EQ(lista(), QStringList({"930/19", "930/27", "825/51", "817/27", "817/35"}));
    // item is 1-based, and the main row sits at position 1 with its flags read from the table.
    const auto& principal = ctx.Coberturas_Plano.item(1);
    EXPECT_EQ(principal.Descricao, QStringLiteral("MN"));
    EXPECT_EQ(principal.Flag_Principal, QStringLiteral("S"));
    EXPECT_EQ(principal.Flag_Obrigatoria, QStringLiteral("S"));
    EXPECT_EQ(ctx.Coberturas_Plano.item(4).Descricao, QStringLiteral("MA"));
    EXPECT_EQ(kormov::Indice_Cobertura(ctx, 817, 27), 4);
    // A coverage that is not in the list, such as the mandatory 930/35, gives index 0.
    EXPECT_EQ(kormov::Indice_Cobertura(ctx, 930, 35), 0);
    EXPECT_EQ(kormov::Indice_Cobertura_Principal(ctx), 1);
}

TEST_F(CarregaPlanoTest, TodosOsPlanosListamCadaCombinacaoUmaVez) {
    parametro(kGrupo1, 930);
    for (int p = 1; p <= 3; ++p) {
        plano(kGrupo1, {.plano = p});
    }
    cobertura(kGrupo1, {.plano = 1, .princ = "S", .obrig = "S"});
    cobertura(kGrupo1, {.plano = 2, .princ = "S", .obrig = "S"});
    cobertura(kGrupo1, {.plano = 3, .princ = "S", .obrig = "N"});
    cobertura(kGrupo1, {.plano = 2, .ramo = 817, .cob = 27});
    cobertura(kGrupo1, {.plano = 3, .ramo = 817, .cob = 27});

    // An empty plan loads every plan of the sub-group, with each branch, coverage and flag
    // combination listed once. Plans 1 and 2 share 930/19 with mandatory "S", plan 3 adds 930/19
    // with "N", and 817/27 from plans 2 and 3 appears once.
    kormov::Carrega_Coberturas_Plano(ctx, QString());

    EXPECT_EQ(lista(), QStringList({"930/19", "930/19", "817/27"}));
    EXPECT_EQ(ctx.Coberturas_Plano.item(1).Flag_Obrigatoria, QStringLiteral("S"));
    EXPECT_EQ(ctx.Coberturas_Plano.item(2).Flag_Obrigatoria, QStringLiteral("N"));
}

TEST_F(CarregaPlanoTest, CargaSemCoberturasEsvaziaALista) {
    parametro(kGrupo1, 930);
    plano(kGrupo1, {.plano = 1});
    plano(kGrupo1, {.plano = 2});
    cobertura(kGrupo1, {.plano = 1, .princ = "S", .obrig = "S"});
    // The plan can be passed as text here and as a number below.
    kormov::Carrega_Coberturas_Plano(ctx, QStringLiteral("1"));
    // A value set on the old entry helps show that the next load keeps nothing from the previous
    // list.
    ctx.Coberturas_Plano.item(1).Valor = 5000;
    ASSERT_EQ(ctx.Coberturas_Plano.count(), 1);

    // Plan 2 has no coverage rows, so the list ends empty and the main index is 0.
    kormov::Carrega_Coberturas_Plano(ctx, 2);

    EXPECT_EQ(ctx.Coberturas_Plano.count(), 0);
    EXPECT_EQ(kormov::Indice_Cobertura_Principal(ctx), 0);
}

TEST_F(CarregaPlanoTest, PlanoQueNaoEhNumeroNaoChegaAoComando) {
    parametro(kGrupo1, 930);
    plano(kGrupo1, {});
    cobertura(kGrupo1, {.princ = "S", .obrig = "S"});
    kormov::Carrega_Coberturas_Plano(ctx, 1);
    ASSERT_EQ(ctx.Coberturas_Plano.count(), 1);
    // Text that is not a number throws platform::Error before any query runs. The list loaded
    // before is emptied all the same.
    EXPECT_THROW(kormov::Carrega_Coberturas_Plano(ctx, QStringLiteral("1 OR 1=1")),
                 platform::Error);
    EXPECT_EQ(ctx.Coberturas_Plano.count(), 0);
}

TEST_F(CarregaPlanoTest, LimpaCoberturasMovimento) {
    for (auto& slot : ctx.Coberturas_Movimento) {
        // Every field of each slot is made nonzero, so each reset can be observed.
        slot = {930, 19, QStringLiteral("1500"), 40, 10, 2, 1};
    }
    kormov::Limpa_Coberturas_Movimento(ctx);
    for (const auto& slot : ctx.Coberturas_Movimento) {
        EXPECT_EQ(slot.Ramo, 0);
        EXPECT_EQ(slot.Cobertura, 0);
        // Valor is text and resets to "0", not to an empty string.
        EXPECT_EQ(slot.Valor, QStringLiteral("0"));
        EXPECT_EQ(slot.Posicao, 0);
        EXPECT_EQ(slot.Tamanho, 0);
        EXPECT_EQ(slot.Decimais, 0);
        EXPECT_EQ(slot.Formato, 0);
    }
}

class AjustaFlagsTest : public testsupport::RegrasPlanoTest {
protected:
    // Every plan type with the same rows: 930/19, 930/27, 817/27 for the titular, 930/19 for a
    // spouse.
    void subgrupo(const QString& codsbg) {
        // Four plans, one per coverage type, get identical rows whose flags start as "X". Any "S"
        // or "N" read back therefore shows a row was rewritten.
        const char* tipos[] = {"VG", "AP", "LE", "CN"};
        for (int p = 1; p <= 4; ++p) {
            plano(codsbg, {.plano = p, .cobertura = QString::fromLatin1(tipos[p - 1])});
            for (const Cobertura& c : std::initializer_list<Cobertura>{
                     {.ramo = 930, .cob = 19, .princ = "X", .obrig = "X"},
                     {.ramo = 930, .cob = 27, .princ = "X", .obrig = "X"},
                     {.ramo = 817, .cob = 27, .princ = "X", .obrig = "X"},
                     {.tipo = 2, .ramo = 930, .cob = 19, .princ = "X", .obrig = "X"},
                     {.ramo = 930, .cob = 19, .princ = "X", .obrig = "X", .fatura = 7}}) {
                Cobertura linha = c;
                linha.plano = p;
                cobertura(codsbg, linha);
            }
        }
    }
    // "plano tipo ramo/cob fatura: princ obrig" of every row, in key order.
    QStringList flags(const QString& codsbg) {
        // Rows come back ordered by plan, person type, descending branch, coverage and invoice,
        // the same order esperado uses.
        auto rs = ctx.Conexao_Banco.query(
            QStringLiteral("SELECT COB_PLANO, COB_TIPO, COB_COD_RAMO, COB_COD_COB, COB_FATURA, "
                           "COB_FLG_PRINC, COB_FLG_OBRIG FROM PLANO_COBERTURA "
                           "WHERE COB_CODSBG = ? ORDER BY 1, 2, 3 DESC, 4, 5"),
            {codsbg});
        QStringList l;
        for (; !rs.atEnd(); rs.moveNext()) {
            l << QStringLiteral("%1 %2 %3/%4 %5: %6%7")
                     .arg(rs.value(0).toInt())
                     .arg(rs.value(1).toInt())
                     .arg(rs.value(2).toInt())
                     .arg(rs.value(3).toInt())
                     .arg(rs.value(4).toInt())
                     .arg(rs.value(5).toString(), rs.value(6).toString());
        }
        return l;
    }
    // The spouse row and the invoice-7 row get the same flags as the titular's current 930/19. The
    // flags shown depend on the coverage type, branch and coverage, not on person type or invoice.
    static QStringList esperado() {
        return {// VG: 930/19 is main, everything mandatory.
                "1 1 930/19 0: SS", "1 1 930/19 7: SS", "1 1 930/27 0: NS", "1 1 817/27 0: NS",
                "1 2 930/19 0: SS",
                // AP: nothing main, nothing mandatory.
                "2 1 930/19 0: NN", "2 1 930/19 7: NN", "2 1 930/27 0: NN", "2 1 817/27 0: NN",
                "2 2 930/19 0: NN",
                // LE: 930/19 main, branch 930 mandatory.
                "3 1 930/19 0: SS", "3 1 930/19 7: SS", "3 1 930/27 0: NS", "3 1 817/27 0: NN",
                "3 2 930/19 0: SS",
                // CN: as VG.
                "4 1 930/19 0: SS", "4 1 930/19 7: SS", "4 1 930/27 0: NS", "4 1 817/27 0: NS",
                "4 2 930/19 0: SS"};
    }
};

TEST_F(AjustaFlagsTest, RecalculaSoOSubgrupoPedido) {
    subgrupo(kGrupo1);
    subgrupo(kGrupo2);
    // The kGrupo2 snapshot shows that a call for kGrupo1 leaves other sub-groups' rows as they
    // were.
    const QStringList outroAntes = flags(kGrupo2);

    kormov::Ajusta_Flags_Coberturas(ctx, kGrupo1);

    EXPECT_EQ(flags(kGrupo1), esperado());
    EXPECT_EQ(flags(kGrupo2), outroAntes);
}

TEST_F(AjustaFlagsTest, ZeroRecalculaTodos) {
    subgrupo(kGrupo1);
    subgrupo(kGrupo2);

    // Passing the text "0" as the sub-group makes the rule rewrite every sub-group.
    kormov::Ajusta_Flags_Coberturas(ctx, QStringLiteral("0"));

    EXPECT_EQ(flags(kGrupo1), esperado());
    EXPECT_EQ(flags(kGrupo2), esperado());
}

TEST_F(AjustaFlagsTest, PlanoAPFicaSemPrincipalNaCarga) {
    parametro(kGrupo1, 930);
    subgrupo(kGrupo1);
    kormov::Ajusta_Flags_Coberturas(ctx, kGrupo1);

    // Plan 2 is the AP plan and has no main row after the rewrite. The principal fields therefore
    // stay empty, and the list keeps only the three titular current rows.
    ASSERT_TRUE(kormov::Carrega_Dados_Plano(ctx, kGrupo1, 2));
    kormov::Carrega_Coberturas_Plano(ctx, 2);

    EXPECT_EQ(ctx.Dados_Plano.Ramo_Principal, 0);
    EXPECT_EQ(ctx.Dados_Plano.Cobertura_Principal, 0);
    EXPECT_EQ(ctx.Dados_Plano.Descricao_Principal, QString());
    EXPECT_EQ(kormov::Indice_Cobertura_Principal(ctx), 0);
    EXPECT_EQ(ctx.Coberturas_Plano.count(), 3);
}

}  // namespace
