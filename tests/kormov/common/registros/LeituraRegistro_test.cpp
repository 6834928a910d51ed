/*
 * Checks the fixed-column reader of the insurer's records. textoDoCampo cuts one field by 1-based
 * column, width and type letter. leCampos fills a key or record struct from a field table, and
 * leGrupos reads repeated groups a fixed step apart. TrechosDescritos gathers the column spans of
 * those tables, repeating group tables at their step. Its falha walks the spans in column order to
 * show each record layout is covered once, without gap or overlap, up to its last column.
 */
#include "kormov/common/registros/LeituraRegistro.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kormov {
namespace {

// The line "AB  x  CD" has nine columns. 'A' trims, 'B' returns the raw slice, and 'L' left-aligns
// the trimmed text in the full width. At column 8 only two columns remain, so 'A' and 'B' give
// "CD" and 'L' pads it to "CD   ". Column 10, one past the end, reads empty. Column 11 reads null
// for 'A' and 'B', while 'L' still pads to its width.
TEST(LeituraRegistro, EachTypeLetterTakesItsText) {
    const QString linha = QStringLiteral("AB  x  CD");
    struct Caso {
        int coluna;
        int largura;
        char tipo;
        const char* esperado;  // nullptr: a null text
    };
    const Caso casos[] = {
        {3, 5, 'A', "x"},      {3, 5, 'B', "  x  "}, {3, 5, 'L', "x    "}, {3, 2, 'A', ""},
        {3, 2, 'B', "  "},     {3, 2, 'L', "  "},    {8, 5, 'A', "CD"},    {8, 5, 'B', "CD"},
        {8, 5, 'L', "CD   "},  {10, 3, 'A', ""},     {10, 3, 'L', "   "},  {11, 3, 'A', nullptr},
        {11, 3, 'B', nullptr}, {11, 1, 'L', " "},    {1, 2, 'L', "AB"},
    };
    for (const Caso& c : casos) {
        const QString lido = textoDoCampo(linha, c.coluna, c.largura, c.tipo);
        SCOPED_TRACE(std::to_string(c.coluna) + "/" + std::to_string(c.largura) + " " + c.tipo);
        // QString's == takes a null text for an empty one, so nullness is compared on its own.
        EXPECT_EQ(lido.isNull(), c.esperado == nullptr);
        EXPECT_EQ(lido, QString::fromLatin1(c.esperado ? c.esperado : ""));
    }
    // A blank trimmed field is empty, not null: the writers store it as ''.
    EXPECT_FALSE(textoDoCampo(linha, 3, 2, 'A').isNull());
}

// One line serves both calls: the key table and the record-20 table each read their own columns of
// it, into two separate structs.
TEST(LeituraRegistro, AKeyAndARecordOfTheInsurerAsWritten) {
    const QString linha =
        QStringLiteral("0123456780001000001234 020  00071   10930  1915414.900123/2010-11");
    ChaveRecebida chave;
    leCampos(linha, kChaveLinha, chave);
    EXPECT_EQ((QStringList{chave.CODSBG, chave.NUMFAT, chave.NUMREFAT, chave.TIPO_REGISTRO,
                           chave.SEQUENCIA}),
              (QStringList{"0123456780001", "000001234", "0", "20", "00071"}));
    CPY_Susep s;
    leCampos(linha, kRegistro20, s);
    EXPECT_EQ((QStringList{s.COD_PLANO, s.COD_RAMO, s.COD_COB, s.NUM_SUSEP}),
              (QStringList{"1", "0930", "19", "15414.900123/2010-11"}));
}

// The line opens with 39 blanks and holds two groups, each padded to 25 columns, so these reads
// rely on group 0 starting at column 40 and each next one 25 columns on. Group 2 would start at
// column 90, one past the 89-column line, and reads empty. Group 11 lies further out and reads
// null, the same edge seen for single fields.
TEST(LeituraRegistro, GroupsLieOneStepApart) {
    QString linha(39, QLatin1Char(' '));
    for (const char* grupo : {"0930  1910000SSMN", "0817  2705000NNMA FAT"}) {
        linha += QString::fromLatin1(grupo).leftJustified(25, QLatin1Char(' '));
    }
    const auto grupos = leGrupos(linha, kGruposCobertura);
    EXPECT_EQ(grupos[0].percentual, QStringLiteral("10000"));
    EXPECT_EQ(grupos[1].ramo, QStringLiteral("0817"));
    EXPECT_EQ(grupos[1].cobertura, QStringLiteral("27"));
    EXPECT_EQ(grupos[1].percentual, QStringLiteral("05000"));
    EXPECT_EQ(grupos[1].principal, QStringLiteral("N"));
    EXPECT_EQ(grupos[1].descricao, QStringLiteral("MA FAT"));
    EXPECT_TRUE(grupos[2].ramo.isEmpty());
    EXPECT_TRUE(grupos[11].descricao.isNull());
}

// The columns a description covers, for the check that every record's
// fields follow one another without a gap or an overlap.
struct Trecho {
    int coluna;
    int largura;
};

// Spans may be added in any order through chained com calls, since falha sorts a copy before
// walking them.
class TrechosDescritos {
public:
    template <typename Registro>
    TrechosDescritos& com(CamposRecebidos<Registro> campos, int deslocamento = 0) {
        for (const auto& c : campos) {
            trechos_.push_back({c.coluna + deslocamento, c.largura});
        }
        return *this;
    }
    template <typename Registro, size_t N>
    TrechosDescritos& com(const CampoRecebido<Registro> (&campos)[N]) {
        return com<Registro>(CamposRecebidos<Registro>(campos));
    }
    template <typename Grupo, int N>
    TrechosDescritos& com(const GruposRecebidos<Grupo, N>& grupos, int vezes = N) {
        for (int i = 0; i < vezes; ++i) {
            // Copy i lies i*passo columns after the table's own columns; with a step of 25, copy 2
            // starts 50 columns later.
            com<Grupo>(grupos.campos, i * grupos.passo);
        }
        return *this;
    }
    // Where a field is missing, overlaps another or the record ends
    // elsewhere: empty when the fields cover `primeira` to `ultima`, all but
    // the columns nobody reads.
    std::string falha(int primeira, int ultima, const std::set<int>& naoLidas = {}) const {
        std::vector<Trecho> t = trechos_;
        std::sort(t.begin(), t.end(),
                  [](const Trecho& a, const Trecho& b) { return a.coluna < b.coluna; });
        int proxima = primeira;
        for (const Trecho& c : t) {
            // Unread columns are skipped only before the next span, so an unread column after the
            // last span still counts against ultima.
            while (naoLidas.count(proxima) != 0) {
                ++proxima;
            }
            // A zero or negative width, a gap or an overlap all stop here. Example: spans
            // {40,4},{45,2} from 40 stop at 45 because 44 was expected.
            if (c.largura <= 0 || c.coluna != proxima) {
                return "campo na coluna " + std::to_string(c.coluna) + ", esperada " +
                       std::to_string(proxima);
            }
            proxima = c.coluna + c.largura;
        }
        // Example: spans {40,4},{44,2} from 40 leave proxima at 46, which passes only when ultima
        // is 45.
        return proxima == ultima + 1 ? std::string()
                                     : "termina na coluna " + std::to_string(proxima - 1);
    }

private:
    std::vector<Trecho> trechos_;
};

// Each case lists every table its record is read with, in any order. For record 10, {217} marks a
// column that no table reads.
TEST(LeituraRegistro, EveryRecordCoversItsColumnsOnceToItsLength) {
    struct Caso {
        const char* registro;
        TrechosDescritos trechos;
        int ultima;
        std::set<int> naoLidas;
    };
    const Caso casos[] = {
        {"00", TrechosDescritos().com(kRegistro00).com(kTelefone00), 301, {}},
        {"01", TrechosDescritos().com(kRegistro01), 295, {}},
        {"02 antigo",
         TrechosDescritos().com(kPlanoCoberturaAntiga).com(kGruposPercentuaisAntigos),
         262,
         {}},
        {"18 antigo",
         TrechosDescritos().com(kPlanoCoberturaAntiga).com(kGruposPercentuaisAntigos, 2),
         187,
         {}},
        {"02 novo", TrechosDescritos().com(kPlanoDependente).com(kGruposCobertura), 339, {}},
        {"03 antigo", TrechosDescritos().com(kRegistro03Antigo), 212, {}},
        {"03 novo", TrechosDescritos().com(kRegistro03Novo), 74, {}},
        {"04", TrechosDescritos().com(kRegistro04), 117, {}},
        {"05 antigo",
         TrechosDescritos().com(kFaixaTaxas).com(kTaxasAntigas).com(kMediasTaxas05),
         183,
         {}},
        {"05 novo", TrechosDescritos().com(kPlanoDependente).com(kGruposLimite), 303, {}},
        {"06 antigo",
         TrechosDescritos()
             .com(kVidaComum)
             .com(kCapitaisVidaAntiga)
             .com(kVidaAntiga)
             .com(kSinaisVidaAntiga),
         300,
         {}},
        {"06 novo",
         TrechosDescritos().com(kVidaComum).com(kCapitaisVidaNova).com(kVidaNova),
         374,
         {}},
        {"07 antigo",
         TrechosDescritos().com(kTipoTotalizador).com(kCapitaisTotalAntigo).com(kTotaisAntigos),
         255,
         {}},
        {"07 novo",
         TrechosDescritos().com(kTipoTotalizador).com(kCapitaisTotalNovo).com(kTotaisNovos),
         297,
         {}},
        {"08", TrechosDescritos().com(kGruposResumo).com(kSinaisResumo), 276, {}},
        {"09 antigo", TrechosDescritos().com(kRegistro09).com(kFaturasCanceladas), 282, {}},
        {"09 novo",
         TrechosDescritos().com(kRegistro09).com(kFaturasCanceladas).com(kContribuicao09),
         290,
         {}},
        {"10 antigo", TrechosDescritos().com(kRegistro10), 242, {217}},
        {"10 novo", TrechosDescritos().com(kRegistro10).com(kPlanoASalario10Novo), 277, {217}},
        {"11 antigo", TrechosDescritos().com(kRegistro11Antigo), 130, {}},
        {"11 novo", TrechosDescritos().com(kColunasCapital).com(kDataMovimento11Novo), 265, {}},
        {"12", TrechosDescritos().com(kRegistro12), 290, {}},
        {"13", TrechosDescritos().com(kRegistro13), 274, {}},
        {"14", TrechosDescritos().com(kRegistro14), 246, {}},
        {"15", TrechosDescritos().com(kRegistro15), 246, {}},
        {"16", TrechosDescritos().com(kRegistro16), 246, {}},
        {"17", TrechosDescritos().com(kRegistro17), 233, {}},
        {"19", TrechosDescritos().com(kFaixaTaxas).com(kGruposTaxa).com(kMediasTaxas19), 342, {}},
        {"20", TrechosDescritos().com(kRegistro20), 65, {}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.trechos.falha(kPrimeiraColunaDoRegistro, c.ultima, c.naoLidas), "")
            << c.registro;
    }
    // The key table alone must cover column 1 up to the one before the record's first, so key and
    // record tables meet without a gap.
    EXPECT_EQ(TrechosDescritos().com(kChaveLinha).falha(1, kPrimeiraColunaDoRegistro - 1), "");
}

}  // namespace
}  // namespace kormov
