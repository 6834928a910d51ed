/*
 * Builds, once, the table layout a new database receives and turns each table into its CREATE
 * TABLE statement. monta fills the list of TabelaEsquema through small helpers that fix each
 * column's SQL type text, and esquema64 keeps that list in a function-local static for every later
 * call. criaEsquema64 runs the statements in list order, then writes the FLAG row, the
 * RAMO_COBERTURA catalogue and the index, all inside one transaction committed at the end.
 * criaBancoNovo wraps this for a brand-new file and deletes the file when any step throws.
 */
#include "kormov/database/Esquema64.h"

#include "platform/errors/Error.h"

#include <QFile>

namespace kormov {

namespace {

// Text columns whose width the installation chooses hold 255 characters, more
// than any received or typed field they take, so the database cuts nothing.
constexpr int kTextoLivre = 255;
// Sub-group codes are 13 characters; every code column is one wider, as the
// columns created at version 6.0 are.
constexpr int kCodigo = 14;

// The width goes only into the type text. "TEXT(255)" gives the column SQLite's text affinity, and
// SQLite does not enforce the number, so a longer value is still stored whole.
ColunaEsquema texto(const char* nome, int largura = kTextoLivre, bool naoNulo = false) {
    return {QString::fromLatin1(nome), QStringLiteral("TEXT(%1)").arg(largura), naoNulo};
}
// Every code column is TEXT(14). comandoCriacao adds NOT NULL only when the column is in the
// table's key, as with COB_CODSBG.
ColunaEsquema codigo(const char* nome) {
    return texto(nome, kCodigo);
}
// NUMBER matches none of SQLite's type keywords, so these columns take NUMERIC affinity: a text
// that reads as a number is stored as an integer or a real.
ColunaEsquema numero(const char* nome, bool naoNulo = false) {
    return {QString::fromLatin1(nome), QStringLiteral("NUMBER"), naoNulo};
}
// INTEGER, SMALLINT and TINYINT all contain INT, so this helper and the next two give the same
// integer affinity; the declared size sets no range on the values.
ColunaEsquema longo(const char* nome, bool naoNulo = false) {
    return {QString::fromLatin1(nome), QStringLiteral("INTEGER"), naoNulo};
}
ColunaEsquema inteiro(const char* nome, bool naoNulo = false) {
    return {QString::fromLatin1(nome), QStringLiteral("SMALLINT"), naoNulo};
}
ColunaEsquema octeto(const char* nome, bool naoNulo = false) {
    return {QString::fromLatin1(nome), QStringLiteral("TINYINT"), naoNulo};
}
// DOUBLE contains DOUB, which gives real affinity: whole numbers stored here come back as floating
// values.
ColunaEsquema duplo(const char* nome, bool naoNulo = false) {
    return {QString::fromLatin1(nome), QStringLiteral("DOUBLE"), naoNulo};
}
// Unlike the other helpers, this one takes no NOT NULL flag. DATE matches no SQLite keyword and
// gives NUMERIC affinity.
ColunaEsquema data(const char* nome) {
    return {QString::fromLatin1(nome), QStringLiteral("DATE")};
}

// Reads as the naoNulo argument in the lists below: numero("X", NN) declares X NOT NULL.
constexpr bool NN = true;

// The push order is the creation order in criaEsquema64 and gives one aoPasso call per table, 22
// in all. Tables given an empty key name and an empty key list get no PRIMARY KEY constraint.
std::vector<TabelaEsquema> monta() {
    std::vector<TabelaEsquema> t;

    // The abre function of AbreBanco accepts a file only when a table named FLAG exists, so this
    // table marks a database as the program's. criaEsquema64 writes its one row.
    t.push_back({QStringLiteral("FLAG"),
                 {numero("CHAVE"), numero("FLAG_RESP"), texto("FLAG_VERSAO", 10)},
                 {},
                 {}});

    // It has no key, so nothing in the database stops a second row with the same SBG_CODSBG. Dates
    // are DATE columns and the one-character flags are TEXT(1).
    t.push_back({QStringLiteral("PARAMETRO"),
                 {codigo("SBG_CODSBG"),
                  texto("SBG_NOME"),
                  texto("SBG_ENDERECO"),
                  texto("SBG_BAIRRO"),
                  texto("SBG_CIDADE"),
                  texto("SBG_ESTADO"),
                  texto("SBG_CEP"),
                  texto("SBG_EMAIL"),
                  texto("SBG_TELEFONE"),
                  texto("SBG_CGC"),
                  texto("SBG_ESTIPULANTE"),
                  texto("SBG_APOLICE_VG"),
                  texto("SBG_APOLICE_AP"),
                  texto("SBG_CIA"),
                  texto("SBG_UOP"),
                  numero("SBG_RAMO"),
                  texto("SBG_ESTR_VENDA"),
                  texto("SBG_ESTR_APOIO"),
                  texto("SBG_ACAO_VENDA"),
                  texto("SBG_ACAO_APOIO"),
                  texto("SBG_CORRETOR"),
                  texto("SBG_SUSEP"),
                  texto("SBG_EMAIL_CORRETOR"),
                  data("SBG_DTULTFAT"),
                  data("SBG_DTPROXENV"),
                  data("SBG_DTULTENV"),
                  data("SBG_DTULTREC"),
                  numero("SBG_TPRESP"),
                  numero("SBG_TPIMPORT"),
                  data("SBG_INICVIG"),
                  data("SBG_TERMVIG"),
                  numero("SBG_BLOQ"),
                  texto("SBG_CONTRIB"),
                  texto("SBG_DPS"),
                  texto("SBG_NOVO"),
                  texto("SBG_MATR"),
                  texto("SBG_IMPRDPS", 1),
                  texto("SBG_FLG_MIGR", 1),
                  texto("SBG_FLG_ACEITO", 1),
                  data("SBG_DAT_EMIS_FATURA"),
                  texto("SBG_TIPO_GRUPO_FAT", 1)},
                 {},
                 {}});

    // Only the assistance value and service code columns are declared NOT NULL; an insert must
    // give them, or the row is refused.
    t.push_back(
        {QStringLiteral("PLANO"),
         {codigo("PLA_CODSBG"), numero("PLA_PLANO"), texto("PLA_TIPO_ESCALA"),
          texto("PLA_TIPO_COBERT"), numero("PLA_TPCONJ"), numero("PLA_TPDEPEND"),
          numero("PLA_IDADE_MIN"), numero("PLA_IDADE_MAX"), numero("PLA_IDADE_IMPL"),
          numero("PLA_VAL_ASSIST1", NN), numero("PLA_VAL_ASSIST2", NN), numero("PLA_COD_SERV1", NN),
          numero("PLA_COD_SERV2", NN), texto("PLA_IDC_COB_FILHO", 1)},
         {},
         {}});

    // All columns but the code are nullable NUMBER and there is no key, so several scale rows for
    // one plan can coexist.
    t.push_back({QStringLiteral("ESCALA"),
                 {codigo("ESC_CODSBG"), numero("ESC_PLANO"), numero("ESC_SALARIO_MIN"),
                  numero("ESC_IDADE_MIN"), texto("ESC_CARGO"), numero("ESC_SALARIO_MAX"),
                  numero("ESC_IDADE_MAX"), numero("ESC_MULTSAL"), numero("ESC_CAPMIN"),
                  numero("ESC_CAPMAX")},
                 {},
                 {}});

    // The seven key columns become NOT NULL even where the helper said nothing. The constraint's
    // name, COB_CODSBG, is only a label in the statement.
    t.push_back(
        {QStringLiteral("PLANO_COBERTURA"),
         {texto("COB_CODSBG", 14), longo("COB_FATURA", NN), longo("COB_REFATURA", NN),
          inteiro("COB_PLANO", NN), octeto("COB_TIPO", NN), longo("COB_COD_RAMO", NN),
          longo("COB_COD_COB", NN), duplo("COB_PERCCOB", NN), texto("COB_FLG_PRINC", 1),
          texto("COB_FLG_OBRIG", 1), texto("NUM_SUSEP", 20)},
         QStringLiteral("COB_CODSBG"),
         {QStringLiteral("COB_CODSBG"), QStringLiteral("COB_FATURA"),
          QStringLiteral("COB_REFATURA"), QStringLiteral("COB_PLANO"), QStringLiteral("COB_TIPO"),
          QStringLiteral("COB_COD_RAMO"), QStringLiteral("COB_COD_COB")}});

    // PLL_LIMITE_CAP_MIN is the only non-key column left nullable; the maximum beside it is NOT
    // NULL.
    t.push_back(
        {QStringLiteral("PLANO_LIMITE_COB"),
         {texto("PLL_CODSBG", 14), inteiro("PLL_PLANO", NN), octeto("PLL_TIPO_DEP", NN),
          longo("PLL_COD_RAMO", NN), longo("PLL_COD_COB", NN), duplo("PLL_LIMITE_CAP_MIN"),
          duplo("PLL_LIMITE_CAP_MAX", NN)},
         QStringLiteral("PLL_CODSBG"),
         {QStringLiteral("PLL_CODSBG"), QStringLiteral("PLL_PLANO"), QStringLiteral("PLL_TIPO_DEP"),
          QStringLiteral("PLL_COD_RAMO"), QStringLiteral("PLL_COD_COB")}});

    // Keyed on the pair of codes, which is why each pair in kCatalogo must appear once: a repeat
    // would make the insert in criaEsquema64 throw.
    t.push_back({QStringLiteral("RAMO_COBERTURA"),
                 {longo("RC_COD_RAMO"), longo("RC_COD_COB", NN), texto("RC_DESCR", 10)},
                 QStringLiteral("RC_COD_RAMO"),
                 {QStringLiteral("RC_COD_RAMO"), QStringLiteral("RC_COD_COB")}});

    // FAT_VALOR_SIAPE and FAT_CONTRIBUICAO are its only NOT NULL columns; the sign columns hold
    // one character each.
    t.push_back({QStringLiteral("FATURA"),
                 {codigo("FAT_CODSBG"),          numero("FAT_FATURA"),
                  numero("FAT_REFATURA"),        data("FAT_DTVENCTO"),
                  data("FAT_DTEMISS"),           data("FAT_DTINICVIG"),
                  data("FAT_DTTERMVIG"),         texto("FAT_LANC_FINAN"),
                  texto("FAT_NUMERO_FAC"),       numero("FAT_ACERTO_COBR"),
                  numero("FAT_ACERTO_DEVOL"),    numero("FAT_PREMIO_LIQ"),
                  numero("FAT_VALOR_IOF"),       numero("FAT_PREMIO_BRUTO"),
                  numero("FAT_PRO_LABORE"),      numero("FAT_RET_IMPOSTO"),
                  numero("FAT_TOTAL_PAGAR"),     texto("FAT_SINAL_PR_LIQ", 1),
                  texto("FAT_SINAL_PR_BR", 1),   texto("FAT_SINAL_PR_TOT", 1),
                  numero("FAT_VALOR_SIAPE", NN), texto("FAT_STATUS_CANC", 1),
                  texto("FAT_TP_CONTRIB", 1),    numero("FAT_CONTRIBUICAO", NN)},
                 {},
                 {}});

    // RESUMO has the money columns of FATURA plus RES_TIPO, with the same one-character sign
    // columns, and no key.
    t.push_back(
        {QStringLiteral("RESUMO"),
         {codigo("RES_CODSBG"), numero("RES_FATURA"), numero("RES_REFATURA"), numero("RES_TIPO"),
          numero("RES_ACERTO_COBR"), numero("RES_ACERTO_DEVOL"), numero("RES_PREMIO_LIQ"),
          numero("RES_VALOR_IOF"), numero("RES_PREMIO_BRUTO"), numero("RES_PRO_LABORE"),
          numero("RES_RET_IMPOSTO"), numero("RES_TOTAL_PAGAR"), texto("RES_SINAL_PR_LIQ", 1),
          texto("RES_SINAL_PR_BR", 1), texto("RES_SINAL_PR_TOT", 1)},
         {},
         {}});

    t.push_back({QStringLiteral("HISTORICO"),
                 {codigo("HIST_CODSBG"), numero("HIST_FATURA"), numero("HIST_REFATURA"),
                  texto("HIST_COBR"), texto("HIST_DEVOL")},
                 {},
                 {}});

    {
        // Only the three leading columns take their own types. The 39 names of the loop all become
        // TEXT(255) in the order listed, dates and values included.
        std::vector<ColunaEsquema> boleto{codigo("BOL_CODSBG"), numero("BOL_FATURA"),
                                          numero("BOL_REFATURA")};
        for (const char* nome :
             {"BOL_PRODUTO",   "BOL_COD_BANCO", "BOL_PARCELA",     "BOL_PARCELA_TOT",
              "BOL_ACEITE",    "BOL_CARTEIRA",  "BOL_ESPECIE",     "BOL_MOEDA",
              "BOL_QTDE",      "BOL_VAL_MOEDA", "BOL_CEDENTE",     "BOL_NUMDOCTO",
              "BOL_NUMREFCLI", "BOL_ENDOSSO",   "BOL_DTVENCTO",    "BOL_OBS_VENCTO",
              "BOL_DTEMISS",   "BOL_DTPROC",    "BOL_BAIXA_BCO",   "BOL_VAL_DOCTO",
              "BOL_VAL_DESC",  "BOL_VAL_MULTA", "BOL_VAL_DEDUCAO", "BOL_VAL_ACRES",
              "BOL_VAL_TOTAL", "BOL_BARRAS",    "BOL_COD_BARRAS",  "BOL_LANCAM_FINAN",
              "BOL_LOCPGTO_1", "BOL_LOCPGTO_2", "BOL_DESCR_1",     "BOL_DESCR_2",
              "BOL_DESCR_3",   "BOL_DESCR_4",   "BOL_DESCR_5",     "BOL_DESCR_6",
              "BOL_DESCR_7",   "BOL_DESCR_8",   "BOL_DESCR_9"}) {
            boleto.push_back(texto(nome));
        }
        t.push_back({QStringLiteral("BOLETO"), std::move(boleto), {}, {}});
    }

    t.push_back(
        {QStringLiteral("TAXAS"),
         {codigo("TX_CODSBG"), numero("TX_FATURA"), numero("TX_REFATURA"), numero("TX_PLANO"),
          numero("TX_TIPO"), numero("TX_IDADE_DE"), numero("TX_IDADE_ATE"),
          numero("TX_TAXA_MEDIA_VG"), numero("TX_TAXA_MEDIA_AP"), numero("TX_TAXA_MEDIA_TOTAL"),
          numero("TX_VAL_ASSIST1", NN), numero("TX_VAL_ASSIST2", NN), numero("TX_COD_SERV1", NN),
          numero("TX_COD_SERV2", NN)},
         {},
         {}});

    // The ages are TINYINT like the move type, and the nine key columns are all declared NOT NULL
    // already.
    t.push_back(
        {QStringLiteral("TAXAS_COB"),
         {texto("TX_COB_CODSBG", 14), longo("TX_COB_FATURA", NN), longo("TX_COB_REFATURA", NN),
          inteiro("TX_COB_PLANO", NN), octeto("TX_COB_TIPO", NN), octeto("TX_COB_IDADE_DE", NN),
          octeto("TX_COB_IDADE_ATE", NN), longo("TX_COB_RAMO", NN), longo("TX_COB_COD", NN),
          duplo("TX_COB_TAXA", NN)},
         QStringLiteral("PLL_CODSBG"),
         {QStringLiteral("TX_COB_CODSBG"), QStringLiteral("TX_COB_FATURA"),
          QStringLiteral("TX_COB_REFATURA"), QStringLiteral("TX_COB_PLANO"),
          QStringLiteral("TX_COB_TIPO"), QStringLiteral("TX_COB_IDADE_DE"),
          QStringLiteral("TX_COB_IDADE_ATE"), QStringLiteral("TX_COB_RAMO"),
          QStringLiteral("TX_COB_COD")}});

    // The six-column key, under the constraint name PrimaryKey, makes each combination of those
    // columns unique; with VIDA_SEQ_MOV in the key, one certificate can hold several rows that
    // differ only in sequence.
    t.push_back({QStringLiteral("VIDAS"),
                 {codigo("VIDA_CODSBG"),
                  numero("VIDA_FATURA"),
                  numero("VIDA_REFAT"),
                  numero("VIDA_CERTIFIC"),
                  numero("VIDA_TPMOV"),
                  numero("VIDA_TIPO"),
                  numero("VIDA_IDTITCONJ"),
                  texto("VIDA_NOME"),
                  data("VIDA_DTNASC"),
                  numero("VIDA_SEXO"),
                  numero("VIDA_ESTCIVIL"),
                  numero("VIDA_CPF"),
                  texto("VIDA_CARGO"),
                  data("VIDA_ADMISSAO"),
                  texto("VIDA_MATRICULA", 15),
                  texto("VIDA_DOCTO_NUM"),
                  texto("VIDA_DOCTO_DIG"),
                  texto("VIDA_DOCTO_ORGAO"),
                  texto("VIDA_DOCTO_EMISS"),
                  data("VIDA_DTINICVIG"),
                  numero("VIDA_BENEF"),
                  numero("VIDA_PLANO"),
                  numero("VIDA_SALARIO"),
                  numero("VIDA_PREMIO_AP"),
                  numero("VIDA_PREMIO_VG"),
                  numero("VIDA_PREMIO_TOTAL"),
                  numero("VIDA_QM"),
                  numero("VIDA_VAL_ASSIST1", NN),
                  numero("VIDA_VAL_ASSIST2", NN),
                  numero("VIDA_COD_SERV1", NN),
                  numero("VIDA_COD_SERV2", NN),
                  texto("VIDA_ULT_POS", 1),
                  texto("VIDA_SINAL_VG", 1),
                  texto("VIDA_SINAL_AP", 1),
                  texto("VIDA_SINAL_TOT", 1),
                  numero("VIDA_SEQ_MOV", NN),
                  numero("VIDA_TP_MOV_MULT", NN)},
                 QStringLiteral("PrimaryKey"),
                 {QStringLiteral("VIDA_CODSBG"), QStringLiteral("VIDA_FATURA"),
                  QStringLiteral("VIDA_REFAT"), QStringLiteral("VIDA_TPMOV"),
                  QStringLiteral("VIDA_CERTIFIC"), QStringLiteral("VIDA_SEQ_MOV")}});

    // Certificate and sequence are DOUBLE here, while VIDAS holds them as NUMBER.
    // VIDA_COB_SINAL_CAP is the one text column given NN, so it becomes TEXT(1) NOT NULL COLLATE
    // NOCASE.
    t.push_back(
        {QStringLiteral("VIDAS_COB"),
         {texto("VIDA_COB_CODSBG", 14), longo("VIDA_COB_FATURA", NN), longo("VIDA_COB_REFAT", NN),
          duplo("VIDA_COB_CERTIFIC", NN), octeto("VIDA_COB_TPMOV", NN),
          duplo("VIDA_COB_SEQ_MOV", NN), longo("VIDA_COB_RAMO", NN), longo("VIDA_COB_COD", NN),
          duplo("VIDA_COB_CAP_COBERT", NN), texto("VIDA_COB_SINAL_CAP", 1, NN)},
         QStringLiteral("VIDA_COB_CODSBG"),
         {QStringLiteral("VIDA_COB_CODSBG"), QStringLiteral("VIDA_COB_FATURA"),
          QStringLiteral("VIDA_COB_REFAT"), QStringLiteral("VIDA_COB_CERTIFIC"),
          QStringLiteral("VIDA_COB_TPMOV"), QStringLiteral("VIDA_COB_SEQ_MOV"),
          QStringLiteral("VIDA_COB_RAMO"), QStringLiteral("VIDA_COB_COD")}});

    // TOTALIZADOR has no key; quantities and premiums are nullable NUMBER, and each has a
    // one-character sign column.
    t.push_back(
        {QStringLiteral("TOTALIZADOR"),
         {codigo("TOT_CODSBG"), numero("TOT_FATURA"), numero("TOT_REFAT"), numero("TOT_TPMOV"),
          numero("TOT_QTDE_VG"), numero("TOT_QTDE_AP"), numero("TOT_QTDE_TOT"),
          numero("TOT_PR_A24HS"), numero("TOT_PR_AFUN"), numero("TOT_PR_VG"), numero("TOT_PR_AP"),
          numero("TOT_PR_TOTAL"), texto("TOT_SINAL_V_VG", 1), texto("TOT_SINAL_V_AP", 1),
          texto("TOT_SINAL_V_TOT", 1), texto("TOT_SINAL_Q_VG", 1), texto("TOT_SINAL_Q_AP", 1),
          texto("TOT_SINAL_Q_TOT", 1)},
         {},
         {}});

    // Keyed on six columns, so each movement type holds one capital per ramo and cover code of an
    // invoice.
    t.push_back({QStringLiteral("TOTALIZ_COB"),
                 {texto("TOT_COB_CODSBG", 14), longo("TOT_COB_FATURA", NN),
                  longo("TOT_COB_REFAT", NN), octeto("TOT_COB_TPMOV", NN),
                  longo("TOT_COB_RAMO", NN), longo("TOT_COB_COD", NN), duplo("TOT_COB_CAP", NN)},
                 QStringLiteral("TOT_COB_CODSBG"),
                 {QStringLiteral("TOT_COB_CODSBG"), QStringLiteral("TOT_COB_FATURA"),
                  QStringLiteral("TOT_COB_REFAT"), QStringLiteral("TOT_COB_TPMOV"),
                  QStringLiteral("TOT_COB_RAMO"), QStringLiteral("TOT_COB_COD")}});

    // MOVIMENTO has no key, so two rows for the same person may exist. The non-unique
    // MOVIMENTO_PESSOA index of garanteIndices serves lookups by MOV_CODSBG, MOV_CPF and MOV_TIPO.
    t.push_back({QStringLiteral("MOVIMENTO"),
                 {codigo("MOV_CODSBG"),
                  numero("MOV_CPF"),
                  numero("MOV_TIPO"),
                  numero("MOV_IDTITCONJ"),
                  texto("MOV_NOME", 40),
                  data("MOV_DTNASC"),
                  numero("MOV_SEXO"),
                  numero("MOV_ESTCIVIL"),
                  numero("MOV_TPMOV"),
                  data("MOV_DTINICVIG"),
                  texto("MOV_MATRICULA", 15),
                  texto("MOV_DOCTO_NUM", 12),
                  texto("MOV_DOCTO_DIG", 1),
                  texto("MOV_DOCTO_ORGAO", 6),
                  texto("MOV_DOCTO_EMISS", 10),
                  numero("MOV_SALARIO_ANT"),
                  numero("MOV_PLANO"),
                  texto("MOV_CARGO", 10),
                  data("MOV_ADMISSAO"),
                  numero("MOV_SALARIO"),
                  numero("MOV_CERTIFIC"),
                  texto("MOV_FLAG_PROPOSTA", 1),
                  data("MOV_DTMOV"),
                  numero("MOV_GRUPO_DE"),
                  numero("MOV_PLANO_DE"),
                  numero("MOV_BENEF"),
                  numero("MOV_BENEFANT"),
                  texto("MOV_FLGIMPORT", 1),
                  texto("MOV_FLGDUPL", 1),
                  numero("MOV_CERTIFIC_TIT"),
                  numero("MOV_CPF_NOVO")},
                 {},
                 {}});

    // Keyed on five of its seven columns: for a CPF and type within a sub-group, there is one
    // value per MOV_COB_RAMO and MOV_COB_COD.
    t.push_back({QStringLiteral("MOVIMENTO_COB"),
                 {texto("MOV_COB_CODSBG", 14), duplo("MOV_COB_CPF", NN),
                  inteiro("MOV_COB_TIPO", NN), longo("MOV_COB_RAMO", NN), longo("MOV_COB_COD", NN),
                  duplo("MOV_COB_VALOR", NN), duplo("MOV_COB_VALANT", NN)},
                 QStringLiteral("MOV_COB_CODSBG"),
                 {QStringLiteral("MOV_COB_CODSBG"), QStringLiteral("MOV_COB_CPF"),
                  QStringLiteral("MOV_COB_TIPO"), QStringLiteral("MOV_COB_RAMO"),
                  QStringLiteral("MOV_COB_COD")}});

    {
        // Positions, lengths, formats and decimals are numbers; kinds and
        // literals are text.
        std::vector<ColunaEsquema> layout{codigo("LAY_CODSBG")};
        // Sorted by prefix: "LAY_TIP_SEXO" and "LAY_LIT_MASCULINO" become TEXT(255), while
        // "LAY_POS_SEXO" and "LAY_FOR_CPF" become NUMBER. The column order follows the list.
        for (const char* nome :
             {"LAY_POS_TPMOV",     "LAY_TAM_TPMOV",    "LAY_TIP_TPMOV",      "LAY_LIT_INCLUSAO",
              "LAY_LIT_ALTERACAO", "LAY_LIT_EXCLUSAO", "LAY_POS_TIPSEG",     "LAY_TAM_TIPSEG",
              "LAY_TIP_TIPSEG",    "LAY_LIT_TITULAR",  "LAY_LIT_CONJUGE",    "LAY_POS_CPF",
              "LAY_TAM_CPF",       "LAY_FOR_CPF",      "LAY_POS_NOMSEG",     "LAY_TAM_NOMSEG",
              "LAY_POS_DATNAS",    "LAY_TAM_DATNAS",   "LAY_FOR_DATNAS",     "LAY_POS_SEXO",
              "LAY_TAM_SEXO",      "LAY_TIP_SEXO",     "LAY_LIT_MASCULINO",  "LAY_LIT_FEMININO",
              "LAY_POS_ESTCV",     "LAY_TAM_ESTCV",    "LAY_TIP_ESTCV",      "LAY_LIT_SOLTEIRO",
              "LAY_LIT_CASADO",    "LAY_LIT_VIUVO",    "LAY_LIT_DESQUITADO", "LAY_LIT_DIVORCIADO",
              "LAY_LIT_OUTROS",    "LAY_POS_MATR",     "LAY_TAM_MATR",       "LAY_POS_RG",
              "LAY_TAM_RG",        "LAY_POS_DIGRG",    "LAY_TAM_DIGRG",      "LAY_POS_ORGEMI",
              "LAY_TAM_ORGEMI",    "LAY_POS_DATEMI",   "LAY_TAM_DATEMI",     "LAY_FOR_DATEMI",
              "LAY_POS_PLANO",     "LAY_TAM_PLANO",    "LAY_FOR_PLANO",      "LAY_POS_CARGO",
              "LAY_TAM_CARGO",     "LAY_POS_DATADM",   "LAY_TAM_DATADM",     "LAY_FOR_DATADM",
              "LAY_POS_SALARIO",   "LAY_TAM_SALARIO",  "LAY_DEC_SALARIO",    "LAY_FOR_SALARIO",
              "LAY_POS_DTMOV",     "LAY_TAM_DTMOV",    "LAY_FOR_DTMOV",      "LAY_POS_TITCJ",
              "LAY_FOR_TITCJ"}) {
            const QString n = QString::fromLatin1(nome);
            if (n.startsWith(QLatin1String("LAY_TIP_")) ||
                n.startsWith(QLatin1String("LAY_LIT_"))) {
                layout.push_back(texto(nome));
            } else {
                layout.push_back(numero(nome));
            }
        }
        // Added after the loop, so it lands last and takes 10 characters instead of the loop's
        // 255.
        layout.push_back(texto("LAY_LIT_FILHOS", 10));
        t.push_back({QStringLiteral("LAYOUT"), std::move(layout), {}, {}});
    }

    // Every column here has integer affinity and is NOT NULL; the key is the sub-group with the
    // two codes.
    t.push_back({QStringLiteral("LAYOUT_COB"),
                 {texto("LAY_COB_CODSBG", 14), longo("LAY_COB_RAMO", NN), longo("LAY_COB_COD", NN),
                  longo("LAY_COB_POS_VALOR", NN), longo("LAY_COB_TAM_VALOR", NN),
                  longo("LAY_COB_DEC_VALOR", NN), longo("LAY_COB_FOR_VALOR", NN)},
                 QStringLiteral("LAY_COB_CODSBG"),
                 {QStringLiteral("LAY_COB_CODSBG"), QStringLiteral("LAY_COB_RAMO"),
                  QStringLiteral("LAY_COB_COD")}});

    // LOG_HORA holds the 24-hour "hh:mm:ss" text, which sorts as the time does.
    t.push_back({QStringLiteral("CONTROLES"),
                 {codigo("LOG_CODSBG"), data("LOG_DATA"), texto("LOG_HORA", 8),
                  numero("LOG_SEQUENCIA"), numero("LOG_TIPO"), numero("LOG_STATUS"),
                  texto("LOG_OBS", 255), texto("LOG_CPF", 12), texto("LOG_NOME", 40),
                  texto("LOG_TITCONJ", 1), texto("LOG_ENVIADO", 100), texto("LOG_RECEBIDO", 100)},
                 {},
                 {}});
    return t;
}

// One row of the catalogue written into RAMO_COBERTURA. descricao points at a string literal,
// converted with fromLatin1 at insert.
struct LinhaCatalogo {
    int ramo;
    int cobertura;
    const char* descricao;
};

// Sixteen pairs, each distinct as RAMO_COBERTURA's key requires; every description is at most four
// characters, within RC_DESCR's declared width of 10.
constexpr LinhaCatalogo kCatalogo[] = {
    {930, 19, "MN"},   {930, 27, "IEA"}, {930, 35, "IPA"}, {930, 43, "IPD"},
    {930, 56, "PRIT"}, {930, 57, "HO"},  {817, 27, "MA"},  {817, 35, "IP"},
    {817, 51, "DMH"},  {817, 54, "MAJ"}, {817, 55, "DIT"}, {825, 27, "MA"},
    {825, 35, "IP"},   {825, 51, "DMH"}, {825, 54, "MAJ"}, {825, 55, "DIT"},
};

}  // namespace

// monta runs on the first call only; C++ makes that initialisation happen once even across
// threads, and every caller gets the same list by reference.
const std::vector<TabelaEsquema>& esquema64() {
    static const std::vector<TabelaEsquema> tabelas = monta();
    return tabelas;
}

// Worked example: RAMO_COBERTURA gives "CREATE TABLE RAMO_COBERTURA (RC_COD_RAMO INTEGER NOT NULL,
// RC_COD_COB INTEGER NOT NULL, RC_DESCR TEXT(10) COLLATE NOCASE, CONSTRAINT RC_COD_RAMO PRIMARY
// KEY (RC_COD_RAMO, RC_COD_COB))". Names go in unquoted.
QString comandoCriacao(const TabelaEsquema& tabela) {
    QStringList partes;
    for (const auto& c : tabela.colunas) {
        QString linha = c.nome + u' ' + c.tipo;
        // A key column can never be empty: a row must be found by its key.
        if (c.naoNulo || tabela.chave.contains(c.nome)) {
            linha += QStringLiteral(" NOT NULL");
        }
        // NOCASE makes comparisons, sorting and key uniqueness on text columns ignore the case of
        // ASCII letters, so "abc" and "ABC" clash in a text key.
        if (c.tipo.startsWith(QLatin1String("TEXT"))) {
            linha += QStringLiteral(" COLLATE NOCASE");
        }
        partes << linha;
    }
    // A table with an empty key gets no constraint; its nomeChave is then not used.
    if (!tabela.chave.isEmpty()) {
        partes << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                      .arg(tabela.nomeChave, tabela.chave.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(tabela.nome, partes.join(QStringLiteral(", ")));
}

void criaEsquema64(platform::db::Connection& conexao, const std::function<void()>& aoPasso) {
    // Everything below reaches the file only at commit, so a throw before the end leaves no table
    // committed.
    platform::db::Transaction transacao(conexao);
    for (const auto& tabela : esquema64()) {
        // Tables are created in the order of esquema64, and aoPasso is called after each one, so a
        // progress display sees 22 steps.
        conexao.execute(comandoCriacao(tabela));
        if (aoPasso) {
            aoPasso();
        }
    }
    // The single FLAG row holds CHAVE 1, FLAG_RESP 0 and the version text kVersaoEsquema.
    conexao.execute(
        QStringLiteral("INSERT INTO FLAG (CHAVE, FLAG_RESP, FLAG_VERSAO) VALUES (?, ?, ?)"),
        {1, 0, kVersaoEsquema});
    for (const auto& linha : kCatalogo) {
        conexao.execute(
            QStringLiteral(
                "INSERT INTO RAMO_COBERTURA (RC_COD_RAMO, RC_COD_COB, RC_DESCR) VALUES (?, ?, ?)"),
            {linha.ramo, linha.cobertura, QString::fromLatin1(linha.descricao)});
    }
    // The index is made inside the same transaction, so a new database is never committed without
    // it.
    garanteIndices(conexao);
    transacao.commit();
}

// IF NOT EXISTS lets this run without error on a database that already has the index.
void garanteIndices(platform::db::Connection& conexao) {
    // Not unique: the row key is the program's rule, not the database's.
    conexao.execute(
        QStringLiteral("CREATE INDEX IF NOT EXISTS MOVIMENTO_PESSOA "
                       "ON MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO)"));
}

// Returns the open connection on success. create runs outside the try, so a file that create
// itself failed on is not removed here.
platform::db::Connection criaBancoNovo(const QString& path, const QString& key,
                                       const std::function<void()>& aoPasso) {
    platform::db::Connection conexao;
    conexao.create(path, key);
    try {
        criaEsquema64(conexao, aoPasso);
    } catch (...) {
        // A half-made database must not be taken for a shipped one.
        conexao.close();
        QFile::remove(path);
        // The exception is rethrown unchanged once the file is gone, for the caller to report.
        throw;
    }
    return conexao;
}

}  // namespace kormov
