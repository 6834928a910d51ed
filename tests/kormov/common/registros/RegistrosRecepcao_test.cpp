/*
 * Tests the received-record classes, their keyed collections and the RegistrosRecepcao holder that
 * owns one current record and one collection per kind. For every class checked here, campos()
 * lists name and member-pointer pairs in declaration order, and the first name is Key. Collections
 * keep records in insertion order, number them from 1 and match keys without regard to case. Add
 * takes over the caller's shared pointer. The holder creates each member on first use and reports
 * how many exist through membrosCriados. Cria_Objetos_Recepcao releases them all at once.
 */
#include "kormov/common/registros/RegistrosRecepcao.h"

#include "kormov/common/Contexto.h"
#include "platform/errors/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kormov {
namespace {

// Reads the static campos() list, so field names are collected in declaration order without
// creating a record.
template <typename Registro>
std::vector<std::string> nomes() {
    std::vector<std::string> n;
    for (const auto& campo : Registro::campos()) {
        n.emplace_back(campo.nome);
    }
    return n;
}

TEST(RegistrosRecebidos, FieldCountsAndOrder) {
    struct Caso {
        std::vector<std::string> campos;
        size_t quantos;
        const char* segundo;
        const char* ultimo;
    };
    // Each row holds the expected field count, second name and last name. A null second name skips
    // that check for CPY_Chave, whose single field is Key.
    const Caso casos[] = {
        {nomes<CPY_Chave>(), 1, nullptr, "Key"},
        {nomes<CPY_Mestre>(), 38, "SBG_NOME", "DTEMIS_FATURA"},
        {nomes<CPY_Cobertura>(), 17, "COB_PLANO", "PERC_COB_MAJ"},
        {nomes<CPY_Plano>(), 34, "COD_PLANO", "PLA_IDC_COB_FILHO"},
        {nomes<CPY_Escala>(), 10, "ESC_PLANO", "CAP_MAX"},
        {nomes<CPY_Taxas>(), 27, "PLANO_COBERT", "TX_COD_SERV2"},
        {nomes<CPY_Vida>(), 35, "TPMOV", "TP_MOV_MULT"},
        {nomes<CPY_Totalizador>(), 16, "TIPO_MOVIMENTO", "TOT_SINAL_V_TOT"},
        {nomes<CPY_Resumo>(), 12, "ACERTO_COBR", "RES_SINAL_PR_TOT"},
        {nomes<CPY_Faturas>(), 22, "DT_EMISSAO", "FAT_CONTRIBUICAO"},
        {nomes<CPY_LAYOUT>(), 86, "LAY_POS_TPMOV", "LAY_LIT_FILHOS"},
        {nomes<CPY_Boleto>(), 40, "PRODUTO", "DESCRICAO_9"},
        {nomes<CPY_Historico>(), 3, "HIST_COBR", "HIST_DEVOL"},
        {nomes<CPY_Susep>(), 5, "COD_PLANO", "NUM_SUSEP"},
        {nomes<CPY_ArqTxtEnv>(), 24, "CPF_TXT", "CPF_NOVO_TXT"},
    };
    for (const Caso& c : casos) {
        // ASSERT ends the test when a count is wrong, so campos[1] is never read from a list too
        // short to have it, and the last name labels the failure.
        ASSERT_EQ(c.campos.size(), c.quantos) << c.ultimo;
        EXPECT_EQ(c.campos.front(), "Key");
        if (c.segundo != nullptr) {
            EXPECT_EQ(c.campos[1], c.segundo);
        }
        EXPECT_EQ(c.campos.back(), c.ultimo);
    }
    // The order of CPY_Plano's maximum capitals differs from the other classes.
    const auto plano = nomes<CPY_Plano>();
    // Indices are zero-based, so these are CPY_Plano's tenth and eleventh fields.
    EXPECT_EQ(plano[9], "CAPMAX_MAJ");
    EXPECT_EQ(plano[10], "CAPMAX_DIT");
    // The nineteenth name of CPY_Vida is spelled in mixed case, exactly as codPlano.
    EXPECT_EQ(nomes<CPY_Vida>()[18], "codPlano");
}

TEST(RegistrosRecebidos, FieldsStartEmptyAndKeepTheirTextAsGiven) {
    CPY_Vida vida;
    for (const auto& campo : CPY_Vida::campos()) {
        // campo.campo is a pointer to a QString member, applied to this instance with .* so that
        // every listed field is checked.
        EXPECT_TRUE((vida.*campo.campo).isEmpty()) << campo.nome;
    }
    // Plain record fields keep surrounding blanks, unlike the padded fields of RegistroMovimento.
    vida.NOMESEG = QStringLiteral("  JOSÉ  ");
    EXPECT_EQ(vida.NOMESEG, QStringLiteral("  JOSÉ  "));
    vida.NOMESEG = QStringLiteral("MARIA");
    EXPECT_EQ(vida.NOMESEG, QStringLiteral("MARIA"));
}

TEST(RegistrosRecebidos, KeyProperties) {
    CPY_Cobertura a;
    CPY_Cobertura b;
    // Each key part is read with its no-argument overload and written with its one-argument
    // overload.
    EXPECT_TRUE(a.CODSBG().isEmpty());  // never written
    a.CODSBG(QStringLiteral(" 0000000010001 "));
    b.CODSBG(QStringLiteral(" 0000000010001 "));
    a.NUMFAT(QStringLiteral("000000001"));
    a.NUMREFAT(QStringLiteral("00"));
    a.TIPO_REGISTRO(QStringLiteral("02"));
    a.SEQUENCIA(QStringLiteral("0000001"));
    a.TIPO_DEP(QStringLiteral("2"));
    // A second write replaces the first, so TIPO_DEP reads "3".
    a.TIPO_DEP(QStringLiteral("3"));
    // Writing an empty QString makes the part read empty again.
    b.CODSBG(QString());
    EXPECT_EQ(a.CODSBG(), QStringLiteral(" 0000000010001 "));  // blanks kept
    EXPECT_TRUE(b.CODSBG().isEmpty());
    EXPECT_EQ(a.NUMFAT(), "000000001");
    EXPECT_EQ(a.NUMREFAT(), "00");
    EXPECT_EQ(a.TIPO_REGISTRO(), "02");
    EXPECT_EQ(a.SEQUENCIA(), "0000001");
    EXPECT_EQ(a.TIPO_DEP(), "3");

    CPY_Resumo resumo;
    resumo.TIPO(QStringLiteral("2"));
    EXPECT_EQ(resumo.TIPO(), "2");

    CPY_ArqTxtEnv envio;
    envio.TIPMOV_TXT(QStringLiteral("1"));
    envio.IDENT_TXT(QStringLiteral("X"));
    envio.TITCONJ_TXT(QStringLiteral("2"));
    // The three parts concatenate to "1X2", so each keeps exactly what was written.
    EXPECT_EQ(envio.TIPMOV_TXT() + envio.IDENT_TXT() + envio.TITCONJ_TXT(), "1X2");
}

// Builds a record with only NOMESEG set, held in a shared pointer so it can be handed to a
// collection's Add.
std::shared_ptr<CPY_Vida> vida(const QString& nome) {
    auto v = std::make_shared<CPY_Vida>();
    v->NOMESEG = nome;
    return v;
}

// Passes only if acao throws platform::Error with the given number. Returning normally is recorded
// as a failure that names the expected number.
void esperaErro(std::int32_t numero, const std::function<void()>& acao) {
    try {
        acao();
        ADD_FAILURE() << "no error " << numero;
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), numero);
    }
}

TEST(ColecaoRegistros, AddItemCountWithKeysAndPositions) {
    COL_Vida col;
    EXPECT_EQ(col.Count(), 0);
    // Lookups on an empty collection return nullptr both by key and by position.
    EXPECT_EQ(col.Item("A"), nullptr);
    EXPECT_EQ(col.Item(1), nullptr);

    auto a = vida("A");
    const CPY_Vida* enderecoA = a.get();
    // enderecoA keeps the raw address so the lookup below can show that the stored object is the
    // one added, not a copy.
    col.Add(a, QStringLiteral("Chave1"));
    EXPECT_EQ(a, nullptr);  // the caller's reference is cleared
    auto semChave = vida("B");
    semChave->Key = QStringLiteral("Antiga");
    // With an empty key, the record is stored unkeyed. Its own Key field stays "Antiga" but cannot
    // be used to find it.
    col.Add(semChave, QString());
    auto c = vida("C");
    col.Add(c, QStringLiteral("Chave3"));

    EXPECT_EQ(col.Count(), 3);
    EXPECT_EQ(col.Item("chave1").get(), enderecoA);  // the same object, any case
    EXPECT_EQ(col.Item("CHAVE1")->Key, "Chave1");
    EXPECT_EQ(col.Item("Antiga"), nullptr);  // stored without a key
    EXPECT_EQ(col.Item(2)->NOMESEG, "B");
    EXPECT_EQ(col.Item(2)->Key, "Antiga");
    struct Caso {
        int posicao;
        const char* nome;
    };
    // Positions run from 1 to Count: 1 and 3 find A and C, while 0, 4 and -1 all give nullptr.
    for (const Caso& caso :
         {Caso{0, nullptr}, Caso{1, "A"}, Caso{3, "C"}, Caso{4, nullptr}, Caso{-1, nullptr}}) {
        auto item = col.Item(caso.posicao);
        if (caso.nome == nullptr) {
            EXPECT_EQ(item, nullptr) << caso.posicao;
        } else {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->NOMESEG, caso.nome);
        }
    }

    QStringList ordem;
    // Iteration yields keyed and unkeyed records alike, in the order they were added.
    for (const auto& registro : col) {
        ordem << registro->NOMESEG;
    }
    EXPECT_EQ(ordem, (QStringList{"A", "B", "C"}));
}

TEST(ColecaoRegistros, DuplicateKeyIsRefusedAndLeavesTheListAlone) {
    COL_Vida col;
    auto primeiro = vida("PRIMEIRO");
    col.Add(primeiro, QStringLiteral("K"));
    auto segundo = vida("SEGUNDO");
    // Keys clash regardless of case, so "k" is refused because "K" is already stored.
    esperaErro(kErroChaveDuplicada, [&] { col.Add(segundo, QStringLiteral("k")); });
    ASSERT_NE(segundo, nullptr);  // the caller still holds it
    // Key already holds "k", so Add writes it into the record even when the insertion is refused.
    EXPECT_EQ(segundo->Key, "k");
    EXPECT_EQ(col.Count(), 1);
    EXPECT_EQ(col.Item("K")->NOMESEG, "PRIMEIRO");
}

TEST(ColecaoRegistros, RemoveAndClear) {
    COL_Vida col;
    for (const char* nome : {"A", "B", "C"}) {
        auto v = vida(nome);
        col.Add(v, QString::fromUtf8(nome));
    }
    // Removal by key also ignores case. Afterwards A and C sit at positions 1 and 2.
    col.Remove("b");
    EXPECT_EQ(col.Count(), 2);
    EXPECT_EQ(col.Item("B"), nullptr);
    // Removing position 1 drops A, so C moves up to position 1.
    col.Remove(1);
    EXPECT_EQ(col.Item(1)->NOMESEG, "C");
    EXPECT_EQ(col.Item("A"), nullptr);
    // An unknown key and a position outside 1..Count, with Count now 1, raise different error
    // numbers.
    esperaErro(kErroArgumentoInvalido, [&] { col.Remove("X"); });
    esperaErro(kErroForaDoIntervalo, [&] { col.Remove(2); });
    esperaErro(kErroForaDoIntervalo, [&] { col.Remove(0); });

    // guardado shares ownership with the collection, so Clear does not destroy the record it
    // points to.
    auto guardado = col.Item("C");
    col.Clear();
    EXPECT_EQ(col.Count(), 0);
    EXPECT_EQ(col.Item("C"), nullptr);
    EXPECT_EQ(guardado->NOMESEG, "C");  // a fetched record lives on
    auto v = vida("C2");
    col.Add(v, QStringLiteral("C"));  // the key is free again
    EXPECT_EQ(col.Count(), 1);
}

TEST(RegistrosRecepcao, MembersAreCreatedOnFirstUseAndReleasedTogether) {
    Contexto ctx;
    RegistrosRecepcao& r = ctx.Registros_Recepcao;
    // A new holder has created no current record and no collection.
    EXPECT_EQ(r.membrosCriados(), 0);

    r.objTabMestre()->SBG_NOME = QStringLiteral("EMPRESA");      // "00"
    r.objTabMestre()->SBG_CIDADE = QStringLiteral("SÃO PAULO");  // completed by "01"
    // Add moves the current record into the collection. The next objTabMestre call therefore
    // creates a fresh empty record.
    r.colMestre().Add(r.objTabMestre(), QStringLiteral("CHAVE00"));
    EXPECT_EQ(r.membrosCriados(), 1);  // the collection; the current record is none again
    EXPECT_TRUE(r.objTabMestre()->SBG_NOME.isEmpty());  // a new empty record
    EXPECT_EQ(r.colMestre().Item("chave00")->SBG_CIDADE, QStringLiteral("SÃO PAULO"));

    // This creates the current Vida record, which the release below must also discard.
    r.objTabVida()->CPF = QStringLiteral("1");
    auto guardado = r.colMestre().Item("CHAVE00");
    // Every member is dropped. Accessors called afterwards create new empty ones, while guardado
    // keeps its record through its own pointer.
    Cria_Objetos_Recepcao(r);
    EXPECT_EQ(r.membrosCriados(), 0);
    EXPECT_EQ(guardado->SBG_NOME, "EMPRESA");
    EXPECT_EQ(r.colMestre().Count(), 0);
    EXPECT_TRUE(r.objTabVida()->CPF.isEmpty());
}

TEST(RegistrosRecepcao, EveryKindCanBeFilledAndReleased) {
    RegistrosRecepcao r;
// KORMOV_TIPOS_RECEPCAO expands this macro once per received kind. Each expansion fills that
// kind's current record and adds it to its collection under the kind's name.
#define KORMOV_USA(Nome, Registro, Colecao)        \
    r.objTab##Nome()->Key = QStringLiteral(#Nome); \
    r.col##Nome().Add(r.objTab##Nome(), QStringLiteral(#Nome));
    KORMOV_TIPOS_RECEPCAO(KORMOV_USA)
#undef KORMOV_USA
    EXPECT_EQ(r.membrosCriados(), 15);
    // Asking for a current record again creates one more member.
    r.objTabBoleto();
    EXPECT_EQ(r.membrosCriados(), 16);
    Cria_Objetos_Recepcao(r);
    EXPECT_EQ(r.membrosCriados(), 0);
}

}  // namespace
}  // namespace kormov
