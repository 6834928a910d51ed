/*
 * Checks the startup's sub-group list and parameter loading against a test database. It covers the
 * item text that joins a sub-group's code and name and how codigoDoItem reads it back, the list
 * Carrega_Subgrupos builds and the entry it selects for the context's current code, and the
 * display texts and derived dates that carregaParametrosSubgrupo writes for a code. Every test
 * seeds rows through the fixture's connection before abre() moves that connection into the context
 * the loaders read.
 */
#include "kormov/startup/ListaSubgrupos.h"
#include "kormov/common/Contexto.h"
#include "kormov/startup/ParametrosSubgrupo.h"
#include "platform/errors/Error.h"
#include "tests/support/BancoMestre.h"

namespace {

using namespace testsupport;
using kormov::Carrega_Subgrupos;
using kormov::SubgrupoAtual;

class ListaSubgruposTest : public BancoTeste {
protected:
    kormov::Contexto contexto;
    // Moves the fixture's connection into the context, so all inserts must be made before this
    // call.
    void abre() { contexto.Conexao_Banco = std::move(conexao); }
};

// An item is the code, two spaces and the name; codigoDoItem turns it back into the code, and the
// fixed new-policies entry maps to kNovoCodigo instead of to a parsed code.
TEST_F(ListaSubgruposTest, ItemECodigoIdaEVolta) {
    EXPECT_EQ(kormov::itemSubgrupo(kAlfa, QStringLiteral("EMPRESA ALFA")),
              QStringLiteral("012345678.0001  EMPRESA ALFA"));
    EXPECT_EQ(kormov::codigoDoItem(QStringLiteral("012345678.0001  EMPRESA ALFA")), kAlfa);
    EXPECT_EQ(kormov::codigoDoItem(kormov::kItemNovasApolices), SubgrupoAtual::kNovoCodigo);
}

// With no sub-group rows, only the new-policies entry is listed, nothing is selected (-1), and the
// current code stays kNenhum.
TEST_F(ListaSubgruposTest, SemSubgrupoSoONovo) {
    abre();
    contexto.Subgrupo_Atual.Codigo = SubgrupoAtual::kNenhum;
    const auto lista = Carrega_Subgrupos(contexto);
    EXPECT_EQ(lista.itens, QStringList{kormov::kItemNovasApolices});
    EXPECT_EQ(lista.selecionado, -1);
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, SubgrupoAtual::kNenhum);
}

// A single sub-group is listed ahead of the new-policies entry, selected at index 0, and its code
// is written into the context.
TEST_F(ListaSubgruposTest, UmSubgrupoESelecionado) {
    insereParametro(conexao, kBeta, QStringLiteral("BETA"));
    abre();
    const auto lista = Carrega_Subgrupos(contexto);
    EXPECT_EQ(lista.itens,
              (QStringList{QStringLiteral("012345678.0002  BETA"), kormov::kItemNovasApolices}));
    EXPECT_EQ(lista.selecionado, 0);
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, kBeta);
}

// Items come in code order with the new-policies entry last. A current code naming a listed
// sub-group selects its index, each special code selects nothing (-1), and in every case the
// context's code is left as it was.
TEST_F(ListaSubgruposTest, VariosEmOrdemDeCodigoReselecionandoOAtual) {
    povoaDoisSubgrupos(conexao);
    abre();
    const struct {
        QString codigo;
        int selecionado;
    } casos[] = {
        {SubgrupoAtual::kNenhum, -1},
        {SubgrupoAtual::kNovosGrupos, -1},
        {SubgrupoAtual::kTravado, -1},
        {kAlfa, 0},
        {kBeta, 1},
    };
    for (const auto& caso : casos) {
        contexto.Subgrupo_Atual.Codigo = caso.codigo;
        const auto lista = Carrega_Subgrupos(contexto);
        EXPECT_EQ(lista.itens, (QStringList{QStringLiteral("012345678.0001  EMPRESA ALFA"),
                                            QStringLiteral("012345678.0002  EMPRESA BETA"),
                                            kormov::kItemNovasApolices}));
        EXPECT_EQ(lista.selecionado, caso.selecionado) << caso.codigo.toStdString();
        EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, caso.codigo);
    }
}

// Alfa's vigência begins 31/03/2007, so a month before is 28/02/2007 and a day before is
// 30/03/2007. Its last send is reset to the vigência's start, while Beta's stays at 20/02/2007.
// Plano_Unico is 0 with Alfa's four plans and 7 with Beta's single plan 7.
TEST_F(ListaSubgruposTest, ParametrosDoSubgrupoEDatasDerivadas) {
    povoaDoisSubgrupos(conexao);
    abre();
    contexto.Subgrupo_Atual.Codigo = kAlfa;
    const auto alfa = kormov::carregaParametrosSubgrupo(contexto);
    const SubgrupoAtual& s = contexto.Subgrupo_Atual;
    EXPECT_EQ(alfa.lblDtproxenv, QStringLiteral("20/12/2026"));
    EXPECT_EQ(alfa.lblInicVig, QStringLiteral("31/03/2007"));
    EXPECT_EQ(alfa.lblTermVig, QStringLiteral("30/04/2007"));
    EXPECT_EQ(alfa.lblAdesao, QStringLiteral("Compulsória"));
    EXPECT_EQ(alfa.lblContrib, QStringLiteral("Contributário"));
    EXPECT_EQ(alfa.Data_Limite_Envio, QDate(2026, 12, 20));
    EXPECT_EQ(s.Prefixo_Apolice, QStringLiteral("012345678"));
    EXPECT_EQ(s.Vigencia_Menos_Mes, QDate(2007, 2, 28));
    EXPECT_EQ(s.Vigencia_Menos_Dia, QDate(2007, 3, 30));
    EXPECT_EQ(s.SBG_DTULTENV, QDate(2007, 3, 31));  // older than a month before the period
    EXPECT_EQ(s.SBG_DTULTFAT, QDate(2026, 12, 1));
    EXPECT_EQ(s.SBG_DAT_EMIS_FATURA, QDate(2026, 12, 1));
    EXPECT_EQ(s.SBG_RAMO, 825);
    EXPECT_EQ(s.Ramo_AP, 825);
    EXPECT_EQ(s.SBG_TPIMPORT, 2);
    EXPECT_EQ(s.SBG_DPS, QStringLiteral("N"));
    EXPECT_EQ(s.SBG_MATR, QStringLiteral("S"));
    EXPECT_EQ(s.SBG_TIPO_GRUPO_FAT, QStringLiteral("P"));
    EXPECT_EQ(kormov::carregaPlanosSubgrupo(contexto),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4")}));
    EXPECT_EQ(s.Plano_Unico, 0);

    contexto.Subgrupo_Atual.Codigo = kBeta;
    const auto beta = kormov::carregaParametrosSubgrupo(contexto);
    EXPECT_EQ(beta.lblAdesao, QStringLiteral("Facultativa"));
    EXPECT_EQ(beta.lblContrib, QStringLiteral("Parcialmente Contrib."));
    EXPECT_EQ(s.SBG_DTULTENV, QDate(2007, 2, 20));  // within the month: kept
    EXPECT_EQ(s.Ramo_AP, 817);
    EXPECT_EQ(kormov::carregaPlanosSubgrupo(contexto), QStringList{QStringLiteral("7")});
    EXPECT_EQ(s.Plano_Unico, 7);
}

// An unknown contribution code ("X") leaves lblContrib with no value, so the label keeps what it
// showed. An empty term date shows as an empty text, and an empty last-invoice date gives an
// invalid QDate.
TEST_F(ListaSubgruposTest, ContribuicaoDesconhecidaNaoMudaORotulo) {
    insereParametro(conexao, {kAlfa, QStringLiteral("ALFA"), QStringLiteral("2026/12/20"),
                              QStringLiteral("2007/03/15"), QString(), QString(), QString(),
                              QStringLiteral("X"), QStringLiteral("S")});
    abre();
    contexto.Subgrupo_Atual.Codigo = kAlfa;
    const auto exibicao = kormov::carregaParametrosSubgrupo(contexto);
    EXPECT_FALSE(exibicao.lblContrib.has_value());
    EXPECT_EQ(exibicao.lblTermVig, QString());  // an empty date shows empty
    EXPECT_FALSE(contexto.Subgrupo_Atual.SBG_DTULTFAT.isValid());
}

// A current code with no parameter row makes carregaParametrosSubgrupo throw platform::Error, and
// the error's description names that code.
TEST_F(ListaSubgruposTest, CodigoSemParametroERelatado) {
    abre();
    contexto.Subgrupo_Atual.Codigo = kAlfa;
    try {
        kormov::carregaParametrosSubgrupo(contexto);
        FAIL() << "a code without parameters was loaded";
    } catch (const platform::Error& erro) {
        EXPECT_TRUE(erro.description().contains(kAlfa));
    }
}

}  // namespace
