/*
 * Tests calculaCondicoesPlano, which reads the plan data, the current sub-group and the movement
 * type from the context, plus the plan's rows in the database. It returns what the plan-conditions
 * view shows: scale grid, proportional coverages, limits, labels, captions, services and frame
 * positions. arranjoFrames is also checked alone. SetUp seeds two sub-groups, selects kAlfa with
 * movement type 1 and fills plan fields that single tests override.
 */
#include "kormov/startup/CondicoesPlano.h"
#include "kormov/common/Contexto.h"
#include "tests/support/BancoMestre.h"

namespace {

using namespace testsupport;
using kormov::ArranjoFrames;
using kormov::CondicoesPlano;

class CondicoesPlanoTest : public BancoTeste {
protected:
    kormov::Contexto contexto;

    void SetUp() override {
        BancoTeste::SetUp();
        povoaDoisSubgrupos(conexao);
        contexto.Conexao_Banco = std::move(conexao);
        contexto.Subgrupo_Atual.Codigo = kAlfa;
        contexto.Registro_Movimento.Tipo = QStringLiteral("1");
        auto& d = contexto.Dados_Plano;
        d.PLA_TIPO_COBERT = QStringLiteral("VG");
        d.PLA_TPCONJ = 1;
        d.PLA_TPDEPEND = 2;
        d.PLA_IDC_COB_FILHO = QStringLiteral("A");
        d.Idade_Minima = 14;
        d.Idade_Maxima = 65;
        d.Cobertura_Principal = 19;
        d.Descricao_Principal = QStringLiteral("MN");
    }
};

// Flattens each column to "header|width|side", with D for right-aligned and E for left, so one
// string comparison checks all three.
QStringList cabecalhos(const CondicoesPlano& c) {
    QStringList t;
    for (const auto& coluna : c.colunas) {
        t << QStringLiteral("%1|%2|%3")
                 .arg(coluna.cabecalho)
                 .arg(coluna.largura)
                 .arg(coluna.direita ? QStringLiteral("D") : QStringLiteral("E"));
    }
    return t;
}

// Every scale type gets its own plan, numbered 21 upward, with the same ESCALA row, so only the
// type changes the grid. Money values use Brazilian grouping: 1234567.5 becomes "1.234.567,50" and
// 2.5 becomes "2,5". Ages stay whole numbers.
TEST_F(CondicoesPlanoTest, GradeDeCadaTipoDeEscala) {
    auto& banco = contexto.Conexao_Banco;
    const struct {
        const char* tipo;
        QStringList colunas;
        QStringList primeiraLinha;
    } casos[] = {
        {"CG",
         {"Cargo|12|E", "Cap. Mínimo|10|D", "Cap. Máximo|10|D"},
         {"DIRETOR", "1.000,00", "1.234.567,50"}},
        {"CGMS",
         {"Cargo|10|E", "Mult.Salarial|10|D", "Cap. Mínimo|9|D", "Cap. Máximo|9|D"},
         {"DIRETOR", "2,5", "1.000,00", "1.234.567,50"}},
        {"CP", {"Cap. Mínimo|10|D", "Cap. Máximo|10|D"}, {"1.000,00", "1.234.567,50"}},
        {"FE",
         {"Idade Mín|8|D", "Idade Máx|8|D", "Cap. Mínimo|9|D", "Cap. Máximo|9|D"},
         {"18", "40", "1.000,00", "1.234.567,50"}},
        {"FEMS",
         {"Idade Mín|7|D", "Idade Máx|7|D", "Mult.Salarial|8|D", "Cap. Mínimo|9|D",
          "Cap. Máximo|9|D"},
         {"18", "40", "2,5", "1.000,00", "1.234.567,50"}},
        {"FS",
         {"Salário Mínimo|10|D", "Salário Máximo|10|D", "Cap. Mínimo|9|D", "Cap. Máximo|9|D"},
         {"500,25", "3000", "1.000,00", "1.234.567,50"}},
        {"MS",
         {"Mult.Salarial|10|D", "Cap. Mínimo|10|D", "Cap. Máximo|10|D"},
         {"2,5", "1.000,00", "1.234.567,50"}},
        {"PC", {"Cap. Mínimo|10|D", "Cap. Máximo|10|D"}, {"1.000,00", "1.234.567,50"}},
        {"CGFE",
         {"Cargo|8.6|E", "Idade Mín|6.7|D", "Idade Máx|7|D", "Cap. Mínimo|9|D", "Cap. Máximo|9|D"},
         {"DIRETOR", "18", "40", "1.000,00", "1.234.567,50"}},
        {"FSMS",
         {"Fator|12|E", "Sálario Mínimo|10|D", "Sálario Máximo|10|D"},
         {"2,5", "500,25", "3.000,00"}},
    };
    int plano = 20;
    for (const auto& caso : casos) {
        ++plano;
        inserePlano(banco, kAlfa, plano, QString::fromLatin1(caso.tipo));
        banco.execute(
            QStringLiteral("INSERT INTO ESCALA (ESC_CODSBG, ESC_PLANO, ESC_SALARIO_MIN, "
                           "ESC_IDADE_MIN, ESC_CARGO, ESC_SALARIO_MAX, ESC_IDADE_MAX, ESC_MULTSAL, "
                           "ESC_CAPMIN, ESC_CAPMAX) "
                           "VALUES (?, ?, 500.25, 18, 'DIRETOR', 3000, 40, 2.5, 1000, 1234567.5)"),
            {kAlfa, plano});
        // The inserted plan and Dados_Plano both carry the type; the grid layout is chosen from
        // Dados_Plano.
        contexto.Dados_Plano.PLA_TIPO_ESCALA = QString::fromLatin1(caso.tipo);
        const CondicoesPlano c =
            kormov::calculaCondicoesPlano(contexto, static_cast<qint16>(plano));
        EXPECT_TRUE(c.mostraEscala) << caso.tipo;
        EXPECT_EQ(cabecalhos(c), caso.colunas) << caso.tipo;
        ASSERT_EQ(c.linhas.size(), 1u) << caso.tipo;
        EXPECT_EQ(c.linhas[0], caso.primeiraLinha) << caso.tipo;
    }
}

// Two rows for each of plans 2 and 1 come from the shared seed data; FE rows are sorted, CG rows
// are not.
TEST_F(CondicoesPlanoTest, OrdemDasFaixas) {
    contexto.Dados_Plano.PLA_TIPO_ESCALA = QStringLiteral("FE");
    const CondicoesPlano fe = kormov::calculaCondicoesPlano(contexto, 2);
    ASSERT_EQ(fe.linhas.size(), 2u);
    EXPECT_EQ(fe.linhas[0][0], QStringLiteral("14"));  // ascending minimum age
    EXPECT_EQ(fe.linhas[1][0], QStringLiteral("41"));

    contexto.Dados_Plano.PLA_TIPO_ESCALA = QStringLiteral("CG");
    const CondicoesPlano cg = kormov::calculaCondicoesPlano(contexto, 1);
    ASSERT_EQ(cg.linhas.size(), 2u);
    EXPECT_EQ(cg.linhas[0][0], QStringLiteral("GERENTE"));  // as stored
    EXPECT_EQ(cg.linhas[1][0], QStringLiteral("ANALISTA"));
}

// An unknown type still asks for the scale frame but gives it no columns or rows. "cg" is not
// taken as "CG".
TEST_F(CondicoesPlanoTest, TipoDesconhecidoDeixaGradeVazia) {
    contexto.Dados_Plano.PLA_TIPO_ESCALA = QStringLiteral("XX");
    const CondicoesPlano c = kormov::calculaCondicoesPlano(contexto, 3);
    EXPECT_TRUE(c.mostraEscala);
    EXPECT_TRUE(c.colunas.empty());
    EXPECT_TRUE(c.linhas.empty());
    contexto.Dados_Plano.PLA_TIPO_ESCALA = QStringLiteral("cg");  // case counts
    EXPECT_TRUE(kormov::calculaCondicoesPlano(contexto, 1).colunas.empty());
}

// Type 1 gets full values, while types 2 and 3 get half and an HO coverage in place of IP.
// Percentages keep two decimals, and limits show none.
TEST_F(CondicoesPlanoTest, CoberturasPorTipoDePessoa) {
    contexto.Dados_Plano.PLA_TIPO_ESCALA = QStringLiteral("CG");
    const struct {
        const char* tipo;
        std::vector<std::pair<QString, QString>> proporcionais;
        std::vector<std::pair<QString, QString>> limites;
    } casos[] = {
        {"1", {{"IEA", "100,00"}, {"IP", "50,00"}}, {{"MN", "250.000"}, {"IP", "1.000.000"}}},
        {"2", {{"IEA", "50,00"}, {"HO", "25,00"}}, {{"MN", "125.000"}}},
        {"3", {{"IEA", "50,00"}, {"HO", "25,00"}}, {{"MN", "125.000"}}},
    };
    for (const auto& caso : casos) {
        contexto.Registro_Movimento.Tipo = QString::fromLatin1(caso.tipo);
        const CondicoesPlano c = kormov::calculaCondicoesPlano(contexto, 1);
        std::vector<std::pair<QString, QString>> p;
        for (const auto& nv : c.proporcionais) {
            p.emplace_back(nv.nome, nv.valor);
        }
        std::vector<std::pair<QString, QString>> l;
        for (const auto& nv : c.limites) {
            l.emplace_back(nv.nome, nv.valor);
        }
        EXPECT_EQ(p, caso.proporcionais) << caso.tipo;
        // Both sides are sorted, so only the limits' contents are checked, not their order;
        // proportionals keep the order they come in.
        std::sort(l.begin(), l.end());
        auto esperado = caso.limites;
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(l, esperado) << caso.tipo;
        // The calculation must leave the movement type as the test set it.
        EXPECT_EQ(contexto.Registro_Movimento.Tipo, QString::fromLatin1(caso.tipo));
    }
}

// Each case sets the dependant type, the spouse type and the child flag. A nullptr means lbltpConj
// is left empty, as with spouse type 0.
TEST_F(CondicoesPlanoTest, RotulosDoPlano) {
    auto& d = contexto.Dados_Plano;
    d.PLA_TIPO_ESCALA = QStringLiteral("CG");
    const struct {
        int tpDepend;
        int tpConj;
        const char* filho;
        const char* conj;
        const char* tipoConj;  // nullptr: keeps the previous text
        const char* tipoFil;
    } casos[] = {
        {3, 1, "A", "Cobertura Dependentes", "Facultativa", "Automática"},
        {2, 1, "F", "Cobertura Cônjuge", "Automática", "Facultativa"},
        {2, 2, "I", "Cobertura Cônjuge", "Facultativa", "Não contratada"},
        {2, 3, "", "Cobertura Cônjuge", "Não contratada", "Não contratada"},
        {2, 0, "A", "Cobertura Cônjuge", nullptr, "Automática"},
    };
    for (const auto& caso : casos) {
        d.PLA_TPDEPEND = static_cast<qint16>(caso.tpDepend);
        d.PLA_TPCONJ = static_cast<qint16>(caso.tpConj);
        d.PLA_IDC_COB_FILHO = QString::fromLatin1(caso.filho);
        const CondicoesPlano c = kormov::calculaCondicoesPlano(contexto, 1);
        EXPECT_EQ(c.lblConj, QString::fromUtf8(caso.conj));
        if (caso.tipoConj == nullptr) {
            EXPECT_FALSE(c.lbltpConj.has_value());
        } else {
            EXPECT_EQ(c.lbltpConj, QString::fromUtf8(caso.tipoConj));
        }
        EXPECT_EQ(c.lbltpFil, QString::fromUtf8(caso.tipoFil));
    }
    // The AP caption depends on PLA_TIPO_COBERT. The principal caption appends
    // Descricao_Principal, and the ages come from Idade_Minima and Idade_Maxima set in SetUp.
    d.PLA_TIPO_COBERT = QStringLiteral("LE");
    EXPECT_EQ(kormov::calculaCondicoesPlano(contexto, 1).captionFrmAP,
              QStringLiteral("Limites das Coberturas (Livre Escolha)"));
    d.PLA_TIPO_COBERT = QStringLiteral("CN");
    const CondicoesPlano c = kormov::calculaCondicoesPlano(contexto, 1);
    EXPECT_EQ(c.captionFrmAP, QStringLiteral("Limites das Coberturas (Conjugada)"));
    EXPECT_EQ(c.captionFrPlano, QStringLiteral("Limites da Cobertura Principal MN"));
    EXPECT_EQ(c.captionFrmVG, QStringLiteral("% Coberturas Proporcionais a Principal"));
    EXPECT_EQ(c.lblIdadeMin, QStringLiteral("14"));
    EXPECT_EQ(c.lblIdadeMax, QStringLiteral("65"));
}

// Values show as "R$ " with two decimals. Clearing only the first service must hide both.
TEST_F(CondicoesPlanoTest, Servicos) {
    auto& d = contexto.Dados_Plano;
    d.Assistencias = {kormov::Assistencia{QStringLiteral("Assist.Funeral"), 12.5},
                      kormov::Assistencia{QStringLiteral("Assist.Residencial"), 30}};
    CondicoesPlano c = kormov::calculaCondicoesPlano(contexto, 1);
    ASSERT_TRUE(c.servico1 && c.servico2);
    EXPECT_EQ(c.servico1->valor, QStringLiteral("R$ 12,50"));
    EXPECT_EQ(c.servico2->nome, QStringLiteral("Assist.Residencial"));
    EXPECT_EQ(c.servico2->valor, QStringLiteral("R$ 30,00"));

    d.Assistencias[0] = {};
    c = kormov::calculaCondicoesPlano(contexto, 1);
    EXPECT_FALSE(c.servico1);  // a second service alone is not shown
    EXPECT_FALSE(c.servico2);
}

// With no principal coverage, the scale is hidden and the limits frame moves up to 2170, the same
// as the arranjoFrames case with limits only.
TEST_F(CondicoesPlanoTest, PlanoSemCoberturaPrincipal) {
    auto& d = contexto.Dados_Plano;
    d.Cobertura_Principal = 0;
    d.Descricao_Principal.clear();
    const CondicoesPlano c = kormov::calculaCondicoesPlano(contexto, 4);
    EXPECT_FALSE(c.mostraEscala);
    EXPECT_TRUE(c.arranjo.mostraAP);
    EXPECT_EQ(c.arranjo.FrmAP, 2170);
}

// Frames stack downward, and {} means unset. With a principal at 2170, the first extra frame takes
// 3880. With none, FrDiv sits at 3880; with one, it sits at 4920; with both, it sits at 5925.
// Without a principal, only the limits-only case gets positions, and any case with proportionals
// hides everything.
TEST_F(CondicoesPlanoTest, ArranjoDosFrames) {
    const struct {
        bool principal, proporcionais, limites;
        ArranjoFrames esperado;
    } casos[] = {
        {true, true, true, {2170, 3880, 4920, 5925, 6565, true, true}},
        {true, false, false, {2170, {}, {}, 3880, 4520, false, false}},
        {true, true, false, {2170, 3880, {}, 4920, 5560, true, false}},
        {true, false, true, {2170, {}, 3880, 4920, 5560, false, true}},
        {false, false, true, {{}, {}, 2170, 3200, 3900, false, true}},
        {false, true, true, {{}, {}, {}, {}, {}, false, false}},
        {false, true, false, {{}, {}, {}, {}, {}, false, false}},
        {false, false, false, {{}, {}, {}, {}, {}, false, false}},
    };
    for (const auto& caso : casos) {
        const ArranjoFrames a =
            kormov::arranjoFrames(caso.principal, caso.proporcionais, caso.limites);
        const auto& e = caso.esperado;
        const auto rotulo = ::testing::Message()
                            << caso.principal << caso.proporcionais << caso.limites;
        EXPECT_EQ(a.FrPlano, e.FrPlano) << rotulo;
        EXPECT_EQ(a.FrmVG, e.FrmVG) << rotulo;
        EXPECT_EQ(a.FrmAP, e.FrmAP) << rotulo;
        EXPECT_EQ(a.FrDiv, e.FrDiv) << rotulo;
        EXPECT_EQ(a.FrmServ, e.FrmServ) << rotulo;
        EXPECT_EQ(a.mostraVG, e.mostraVG) << rotulo;
        EXPECT_EQ(a.mostraAP, e.mostraAP) << rotulo;
    }
}

// Fourteen coverages, C1 to C14, are added under branch 999, each with a limit of 1000 times its
// number. The result keeps 12 proportionals, C1 to C12 in order, and 9 limits.
TEST_F(CondicoesPlanoTest, NoMaximoDozeProporcionaisENoveLimites) {
    auto& banco = contexto.Conexao_Banco;
    inserePlano(banco, kAlfa, 9, QStringLiteral("PC"));
    for (int i = 1; i <= 14; ++i) {
        banco.execute(QStringLiteral("INSERT INTO RAMO_COBERTURA (RC_COD_RAMO, RC_COD_COB, "
                                     "RC_DESCR) VALUES (999, ?, ?)"),
                      {i, QStringLiteral("C%1").arg(i)});
        insereCobertura(banco, kAlfa, 9, 1, 999, i, i, QStringLiteral("N"), QStringLiteral("S"));
        insereLimite(banco, kAlfa, 9, 1, 999, i, 1000 * i);
    }
    const CondicoesPlano c = kormov::calculaCondicoesPlano(contexto, 9);
    EXPECT_EQ(c.proporcionais.size(), 12u);
    EXPECT_EQ(c.limites.size(), 9u);
    EXPECT_EQ(c.proporcionais[0].nome, QStringLiteral("C1"));
    EXPECT_EQ(c.proporcionais[11].nome, QStringLiteral("C12"));
}

}  // namespace
