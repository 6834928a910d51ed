/*
 * Builds test databases in the schema of an older version: it takes the current schema from
 * kormov::esquema64 and undoes, from step 14 down to the version's first step, what each schema
 * step added or converted. versoesAntigas maps each version text to that first step.
 * criaBancoAntigo then creates the resulting tables, writes the FLAG row with the version and,
 * when RAMO_COBERTURA survives, fills its coverage catalog. insere is the plain positional INSERT
 * used for those rows.
 */
#include "tests/support/BancoAntigo.h"

#include <stdexcept>

namespace testsupport {
namespace {

using kormov::ColunaEsquema;
using kormov::TabelaEsquema;

// Throws logic_error when no table has the name, so a mistyped table name stops the test setup
// instead of changing nothing.
TabelaEsquema& tabela(std::vector<TabelaEsquema>& t, const QString& nome) {
    for (auto& x : t) {
        if (x.nome == nome) {
            return x;
        }
    }
    throw std::logic_error("no table " + nome.toStdString());
}

// Every listed column must exist, or logic_error is thrown; erase_if removes every column of that
// name, so duplicates go together.
void tira(std::vector<TabelaEsquema>& t, const char* nome,
          std::initializer_list<const char*> colunas) {
    auto& tab = tabela(t, QString::fromLatin1(nome));
    for (const char* c : colunas) {
        const QString coluna = QString::fromLatin1(c);
        const auto antes = tab.colunas.size();
        std::erase_if(tab.colunas, [&](const ColunaEsquema& x) { return x.nome == coluna; });
        if (tab.colunas.size() == antes) {
            throw std::logic_error("no column " + coluna.toStdString());
        }
    }
}

// Appends one column per suffix at the table's end, in the order of `sufixos`, each with `tipo`
// and its third member false.
void poe(std::vector<TabelaEsquema>& t, const char* nome, const QString& prefixo,
         const QStringList& sufixos, const QString& tipo = QStringLiteral("NUMBER")) {
    auto& tab = tabela(t, QString::fromLatin1(nome));
    for (const QString& s : sufixos) {
        tab.colunas.push_back({prefixo + s, tipo, false});
    }
}

// Unlike tira, a table that is not there is no error; nothing is removed.
void tiraTabela(std::vector<TabelaEsquema>& t, const char* nome) {
    std::erase_if(t, [&](const TabelaEsquema& x) { return x.nome == QLatin1String(nome); });
}

QStringList lista(std::initializer_list<const char*> s) {
    QStringList r;
    for (const char* x : s) {
        r << QString::fromLatin1(x);
    }
    return r;
}

// What each step added, taken away again (or what it converted, put back).
void desfazPasso(std::vector<TabelaEsquema>& t, int passo) {
    switch (passo) {
        case 14:
            tira(t, "PARAMETRO", {"SBG_TIPO_GRUPO_FAT"});
            break;
        case 13:
            tira(t, "PLANO_COBERTURA", {"NUM_SUSEP"});
            break;
        // Step 11 turned fixed per-coverage columns into coverage tables, so its undo drops those
        // tables, removes step 11's columns and puts the suffixed columns back.
        case 11: {
            for (const char* nova :
                 {"PLANO_LIMITE_COB", "TAXAS_COB", "TOTALIZ_COB", "RAMO_COBERTURA",
                  "PLANO_COBERTURA", "MOVIMENTO_COB", "LAYOUT_COB", "VIDAS_COB"}) {
                tiraTabela(t, nova);
            }
            tira(t, "FATURA", {"FAT_TP_CONTRIB", "FAT_CONTRIBUICAO"});
            tira(t, "PLANO", {"PLA_IDC_COB_FILHO"});
            tira(t, "LAYOUT", {"LAY_LIT_FILHOS"});
            poe(t, "PLANO", QStringLiteral("PLA_CAPMAX_"),
                lista({"MA", "IP", "DMH", "MAJ", "DIT"}));
            poe(t, "PLANO", QStringLiteral("PLA_DEP_CAP_"), sufixosTaxas());
            poe(t, "TAXAS", QStringLiteral("TX_TAXA_"), sufixosTaxas());
            poe(t, "TOTALIZADOR", QStringLiteral("TOT_CAP_"), sufixosTaxas());
            for (const char* p :
                 {"LAY_POS_VALOR_", "LAY_TAM_VALOR_", "LAY_DEC_VALOR_", "LAY_FOR_VALOR_"}) {
                poe(t, "LAYOUT", QString::fromLatin1(p), sufixosVidas());
            }
            poe(t, "MOVIMENTO", QStringLiteral("MOV_VALOR_"), sufixosVidas());
            poe(t, "MOVIMENTO", QStringLiteral("MOV_VALANT_"), sufixosVidas());
            poe(t, "VIDAS", QStringLiteral("VIDA_CAP_COBERT_"), sufixosVidas());
            poe(t, "VIDAS", QStringLiteral("VIDA_SINAL_CAP_"), sufixosVidas(),
                QStringLiteral("TEXT(1)"));
            TabelaEsquema coberturas{QStringLiteral("COBERTURAS"),
                                     {{QStringLiteral("COB_CODSBG"), QStringLiteral("TEXT(14)")},
                                      {QStringLiteral("COB_FATURA"), QStringLiteral("NUMBER")},
                                      {QStringLiteral("COB_REFATURA"), QStringLiteral("NUMBER")},
                                      {QStringLiteral("COB_PLANO"), QStringLiteral("NUMBER")},
                                      {QStringLiteral("COB_TIPO"), QStringLiteral("NUMBER")}},
                                     {},
                                     {}};
            t.push_back(std::move(coberturas));
            // Must follow the push_back above: poe looks COBERTURAS up through tabela, which would
            // throw before it exists.
            poe(t, "COBERTURAS", QStringLiteral("COB_PERCCOB_"),
                lista({"MN", "IEA", "IPA", "IPD", "PRIT", "HO", "MA", "IP", "DMH", "DIT", "MAJ"}));
            break;
        }
        case 10:
            tira(t, "FATURA", {"FAT_VALOR_SIAPE", "FAT_STATUS_CANC"});
            break;
        case 9:
            tira(t, "PARAMETRO", {"SBG_DAT_EMIS_FATURA"});
            break;
        case 7: {
            tira(t, "PLANO",
                 {"PLA_VAL_ASSIST1", "PLA_VAL_ASSIST2", "PLA_COD_SERV1", "PLA_COD_SERV2"});
            tira(t, "TAXAS", {"TX_VAL_ASSIST1", "TX_VAL_ASSIST2", "TX_COD_SERV1", "TX_COD_SERV2"});
            tira(t, "VIDAS",
                 {"VIDA_VAL_ASSIST1", "VIDA_VAL_ASSIST2", "VIDA_COD_SERV1", "VIDA_COD_SERV2",
                  "VIDA_ULT_POS", "VIDA_SINAL_VG", "VIDA_SINAL_AP", "VIDA_SINAL_TOT",
                  "VIDA_SINAL_CAP_MN", "VIDA_SINAL_CAP_MA", "VIDA_SINAL_CAP_IP",
                  "VIDA_SINAL_CAP_DMH", "VIDA_SINAL_CAP_DIT", "VIDA_SINAL_CAP_MAJ", "VIDA_SEQ_MOV",
                  "VIDA_TP_MOV_MULT"});
            // The key is set to five columns because VIDA_SEQ_MOV, removed just above, can no
            // longer be part of it.
            tabela(t, QStringLiteral("VIDAS")).chave =
                lista({"VIDA_CODSBG", "VIDA_FATURA", "VIDA_REFAT", "VIDA_TPMOV", "VIDA_CERTIFIC"});
            tira(t, "TOTALIZADOR",
                 {"TOT_SINAL_V_VG", "TOT_SINAL_V_AP", "TOT_SINAL_V_TOT", "TOT_SINAL_Q_VG",
                  "TOT_SINAL_Q_AP", "TOT_SINAL_Q_TOT"});
            tira(t, "RESUMO", {"RES_SINAL_PR_LIQ", "RES_SINAL_PR_BR", "RES_SINAL_PR_TOT"});
            tira(t, "FATURA", {"FAT_SINAL_PR_LIQ", "FAT_SINAL_PR_BR", "FAT_SINAL_PR_TOT"});
            break;
        }
        case 6:
            tira(t, "PARAMETRO", {"SBG_FLG_MIGR", "SBG_FLG_ACEITO"});
            tira(t, "MOVIMENTO", {"MOV_CERTIFIC_TIT", "MOV_CPF_NOVO"});
            break;
        case 4:
            tira(t, "MOVIMENTO", {"MOV_FLGDUPL"});
            break;
        // Step 3 changed the type of these columns, so the undo puts TEXT(10) back in place; the
        // columns keep their positions.
        case 3:
            for (const auto& [nome, coluna] :
                 {std::pair{"MOVIMENTO", "MOV_MATRICULA"}, std::pair{"VIDAS", "VIDA_MATRICULA"}}) {
                for (auto& col : tabela(t, QString::fromLatin1(nome)).colunas) {
                    if (col.nome == QLatin1String(coluna)) {
                        col.tipo = QStringLiteral("TEXT(10)");
                    }
                }
            }
            break;
        case 2:
            tira(t, "CONTROLES",
                 {"LOG_CPF", "LOG_NOME", "LOG_TITCONJ", "LOG_ENVIADO", "LOG_RECEBIDO"});
            break;
        case 1:
            tira(t, "PARAMETRO", {"SBG_IMPRDPS"});
            break;
        default:
            break;  // steps that only change rows
    }
}

// Points into the static vector of versoesAntigas, so the pointer stays valid; nullptr for an
// unknown version.
const VersaoAntiga* achaVersao(const QString& versao) {
    for (const auto& v : versoesAntigas()) {
        if (versao == QLatin1String(v.versao)) {
            return &v;
        }
    }
    return nullptr;
}

}  // namespace

// Each entry gives the version text, the first step to undo and whether only step 14 is undone.
// "6.0.1", "4.4" and "4.5" start at 14 with that flag set, so they lose only SBG_TIPO_GRUPO_FAT;
// "6.2" and "6.3" start at 15, so nothing is undone.
const std::vector<VersaoAntiga>& versoesAntigas() {
    static const std::vector<VersaoAntiga> v = {
        {"4.0", 1, false},    {"4.0.1", 2, false}, {"4.0.2", 3, false}, {"4.0.3", 4, false},
        {"4.0.4", 5, false},  {"4.0.5", 6, false}, {"4.0.6", 7, false}, {"4.1", 7, false},
        {"4.2", 8, false},    {"4.2.1", 9, false}, {"4.3", 10, false},  {"4.6", 10, false},
        {"4.7", 10, false},   {"5.0", 11, false},  {"6.0", 12, false},  {"6.0.1", 14, true},
        {"6.0.2", 13, false}, {"6.1", 14, false},  {"6.2", 15, false},  {"6.3", 15, false},
        {"4.4", 14, true},    {"4.5", 14, true},
    };
    return v;
}

// The order matters: poe appends columns in this order.
QStringList sufixosTaxas() {
    return lista({"MN", "IEA", "IPA", "IPD", "PRIT", "HO", "X1", "X2", "X3", "X4", "MA", "IP",
                  "DMH", "DIT", "MAJ"});
}

QStringList sufixosVidas() {
    return lista({"MN", "MA", "IP", "DMH", "DIT", "MAJ"});
}

// Example: "4.0.6" has first step 7, so steps 14, 13, 11, 10, 9 and 7 are undone; 12 and 8 reach
// the default and change nothing. An unknown version throws rather than yielding the current
// schema.
std::vector<TabelaEsquema> esquemaAntigo(const QString& versao) {
    const VersaoAntiga* v = achaVersao(versao);
    if (v == nullptr) {
        throw std::logic_error("unknown old version " + versao.toStdString());
    }
    std::vector<TabelaEsquema> t = kormov::esquema64();
    // Descending order is needed because each undo expects the schema as it stood after its step:
    // step 11's undo puts back VIDA_SINAL_CAP_MN, which step 7's undo then removes; in the other
    // order tira would throw.
    for (int passo = 14; passo >= v->primeiroPasso; --passo) {
        if (!v->soUltimo || passo == 14) {
            desfazPasso(t, passo);
        }
    }
    return t;
}

// All tables, the FLAG row and the catalog are written in one transaction, committed only after
// the last insert.
platform::db::Connection criaBancoAntigo(const QString& path, const QString& key,
                                         const QString& versao) {
    platform::db::Connection banco;
    banco.create(path, key);
    platform::db::Transaction transacao(banco);
    bool catalogo = false;
    for (const auto& t : esquemaAntigo(versao)) {
        banco.execute(kormov::comandoCriacao(t));
        // True only when step 11 was not undone, i.e. for versions starting at 12 or later or
        // those undoing only step 14.
        catalogo = catalogo || t.nome == u"RAMO_COBERTURA";
    }
    // One FLAG row: key 1, FLAG_RESP 0 and the version text as given.
    insere(banco, QStringLiteral("FLAG"), lista({"CHAVE", "FLAG_RESP", "FLAG_VERSAO"}),
           {1, 0, versao});
    if (catalogo) {
        // Branch and coverage codes with their short descriptions, the same abbreviations the old
        // fixed columns use as suffixes.
        const struct {
            int ramo;
            int cobertura;
            const char* descricao;
        } pares[] = {{930, 19, "MN"},   {930, 27, "IEA"}, {930, 35, "IPA"}, {930, 43, "IPD"},
                     {930, 56, "PRIT"}, {930, 57, "HO"},  {817, 27, "MA"},  {817, 35, "IP"},
                     {817, 51, "DMH"},  {817, 54, "MAJ"}, {817, 55, "DIT"}, {825, 27, "MA"},
                     {825, 35, "IP"},   {825, 51, "DMH"}, {825, 54, "MAJ"}, {825, 55, "DIT"}};
        for (const auto& p : pares) {
            insere(banco, QStringLiteral("RAMO_COBERTURA"),
                   lista({"RC_COD_RAMO", "RC_COD_COB", "RC_DESCR"}),
                   {p.ramo, p.cobertura, QString::fromLatin1(p.descricao)});
        }
    }
    transacao.commit();
    return banco;
}

// One "?" per column, so `valores` must match `colunas` in count and order; the table and column
// names go into the SQL text as they are.
void insere(platform::db::Connection& banco, const QString& tabela, const QStringList& colunas,
            const QVariantList& valores) {
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i) {
        marcas << QStringLiteral("?");
    }
    banco.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        valores);
}

}  // namespace testsupport
