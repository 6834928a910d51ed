/*
 * Writes the sub-group, plan, coverage, limit and scale rows that window tests read. Each helper
 * runs one parameterised INSERT through the connection, with the remaining columns fixed in its
 * SQL text. povoaDoisSubgrupos builds the two-sub-group fixture from these helpers: each
 * sub-group's PARAMETRO row goes in before its plans, and each plan before its coverages, limits
 * and scales. Coverages written here carry invoice and re-invoice 0, which the header calls the
 * plan's current set.
 */
#include "tests/support/BancoMestre.h"

namespace testsupport {

// Binds twelve values to the twelve placeholders in column order. The last invoice date is bound
// twice, filling both SBG_DTULTFAT and SBG_DAT_EMIS_FATURA. SBG_NOVO through SBG_TPRESP and
// SBG_TIPO_GRUPO_FAT are fixed in the SQL, the same for every sub-group.
void insereParametro(platform::db::Connection& banco, const ParametroTeste& p) {
    banco.execute(
        QStringLiteral(
            "INSERT INTO PARAMETRO (SBG_CODSBG, SBG_NOME, SBG_DTPROXENV, SBG_INICVIG, "
            "SBG_TERMVIG, SBG_DTULTFAT, SBG_DTULTENV, SBG_DAT_EMIS_FATURA, SBG_CONTRIB, SBG_DPS, "
            "SBG_NOVO, SBG_MATR, SBG_IMPRDPS, SBG_FLG_MIGR, SBG_FLG_ACEITO, SBG_TPIMPORT, "
            "SBG_TPRESP, SBG_RAMO, SBG_BLOQ, SBG_TIPO_GRUPO_FAT) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'S', 'S', 'N', 'N', 2, 1, ?, ?, 'P')"),
        {p.codigo, p.nome, p.dtProxEnv, p.inicVig, p.termVig, p.dtUltFat, p.dtUltEnv, p.dtUltFat,
         p.contrib, p.dps, p.ramo, p.bloq});
}

// Every other field keeps its default: null date, contribution and DPS strings, ramo 930 and bloq
// 0.
void insereParametro(platform::db::Connection& banco, const QString& codigo, const QString& nome) {
    ParametroTeste p;
    p.codigo = codigo;
    p.nome = nome;
    insereParametro(banco, p);
}

// Every plan gets type 'VG', ages 14 to 65 and fixed assistance values and service codes; only the
// scale type, tpConj and tpDepend vary, with tpConj 1 and tpDepend 2 by default.
void inserePlano(platform::db::Connection& banco, const QString& codigo, int plano,
                 const QString& tipoEscala, int tpConj, int tpDepend) {
    banco.execute(
        QStringLiteral(
            "INSERT INTO PLANO (PLA_CODSBG, PLA_PLANO, PLA_TIPO_ESCALA, PLA_TIPO_COBERT, "
            "PLA_TPCONJ, PLA_TPDEPEND, PLA_IDADE_MIN, PLA_IDADE_MAX, PLA_IDADE_IMPL, "
            "PLA_VAL_ASSIST1, PLA_VAL_ASSIST2, PLA_COD_SERV1, PLA_COD_SERV2, PLA_IDC_COB_FILHO) "
            "VALUES (?, ?, ?, 'VG', ?, ?, 14, 65, 0, 12.5, 30, 32, 34, 'A')"),
        {codigo, plano, tipoEscala, tpConj, tpDepend});
}

// COB_FATURA and COB_REFATURA are fixed at 0, so unlike the rows FaturaTeste::cobertura writes,
// these carry no invoice number.
void insereCobertura(platform::db::Connection& banco, const QString& codigo, int plano, int tipo,
                     int ramo, int cobertura, double percentual, const QString& principal,
                     const QString& obrigatoria) {
    banco.execute(
        QStringLiteral("INSERT INTO PLANO_COBERTURA (COB_CODSBG, COB_FATURA, COB_REFATURA, "
                       "COB_PLANO, COB_TIPO, COB_COD_RAMO, COB_COD_COB, COB_PERCCOB, "
                       "COB_FLG_PRINC, COB_FLG_OBRIG) VALUES (?, 0, 0, ?, ?, ?, ?, ?, ?, ?)"),
        {codigo, plano, tipo, ramo, cobertura, percentual, principal, obrigatoria});
}

void insereLimite(platform::db::Connection& banco, const QString& codigo, int plano, int tipo,
                  int ramo, int cobertura, double maximo) {
    banco.execute(
        QStringLiteral("INSERT INTO PLANO_LIMITE_COB (PLL_CODSBG, PLL_PLANO, PLL_TIPO_DEP, "
                       "PLL_COD_RAMO, PLL_COD_COB, PLL_LIMITE_CAP_MIN, PLL_LIMITE_CAP_MAX) "
                       "VALUES (?, ?, ?, ?, ?, 0, ?)"),
        {codigo, plano, tipo, ramo, cobertura, maximo});
}

// Values are bound in the table's column order, not the struct's, so the salaries come before the
// cargo text.
void insereEscala(platform::db::Connection& banco, const QString& codigo, const EscalaTeste& e) {
    banco.execute(
        QStringLiteral("INSERT INTO ESCALA (ESC_CODSBG, ESC_PLANO, ESC_SALARIO_MIN, "
                       "ESC_IDADE_MIN, ESC_CARGO, ESC_SALARIO_MAX, ESC_IDADE_MAX, ESC_MULTSAL, "
                       "ESC_CAPMIN, ESC_CAPMAX) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {codigo, e.plano, e.salarioMin, e.idadeMin, e.cargo, e.salarioMax, e.idadeMax, e.multsal,
         e.capmin, e.capmax});
}

// The two rows differ where the tests look. BETA has ramo 930, bloq 1, contribution 'P' and DPS
// 'S'; ALFA has ramo 825, bloq 0, 'S' and 'N'.
void povoaDoisSubgrupos(platform::db::Connection& banco) {
    insereParametro(banco, {kBeta, QStringLiteral("EMPRESA BETA"), QStringLiteral("2026/12/20"),
                            QStringLiteral("2007/03/15"), QStringLiteral("2007/04/14"),
                            QStringLiteral("2026/12/01"), QStringLiteral("2007/02/20"),
                            QStringLiteral("P"), QStringLiteral("S"), 930, 1});
    insereParametro(banco, {kAlfa, QStringLiteral("EMPRESA ALFA"), QStringLiteral("2026/12/20"),
                            QStringLiteral("2007/03/31"), QStringLiteral("2007/04/30"),
                            QStringLiteral("2026/12/01"), QStringLiteral("2007/01/10"),
                            QStringLiteral("S"), QStringLiteral("N"), 825, 0});

    // ALFA plan 1: scale by job title, main coverage with a proportional
    // mandatory one, an optional one for spouses and limits per type.
    inserePlano(banco, kAlfa, 1, QStringLiteral("CG"));
    // These job-title rows set only ESC_CARGO and the capital bounds; the other scale columns are
    // left out of the INSERT. GERENTE's maximum of 250000 equals the type 1 limit written below
    // for coverage 19 of ramo 930.
    for (const auto& [cargo, minimo, maximo] :
         {std::tuple{"GERENTE", 10000.0, 250000.0}, std::tuple{"ANALISTA", 5000.0, 1234.5}}) {
        banco.execute(QStringLiteral("INSERT INTO ESCALA (ESC_CODSBG, ESC_PLANO, ESC_CARGO, "
                                     "ESC_CAPMIN, ESC_CAPMAX) VALUES (?, 1, ?, ?, ?)"),
                      {kAlfa, QString::fromLatin1(cargo), minimo, maximo});
    }
    // For type 1, coverage 19 of ramo 930 is the main one. Coverage 27 at 100 and coverage 35 of
    // ramo 825 at 50 are mandatory but not main.
    insereCobertura(banco, kAlfa, 1, 1, 930, 19, 100, QStringLiteral("S"), QStringLiteral("S"));
    insereCobertura(banco, kAlfa, 1, 1, 930, 27, 100, QStringLiteral("N"), QStringLiteral("S"));
    insereCobertura(banco, kAlfa, 1, 1, 825, 35, 50, QStringLiteral("N"), QStringLiteral("S"));
    // Type 2 repeats 19 and 27 at 50 and adds 57 at 25, the only row with obrigatoria 'N'.
    insereCobertura(banco, kAlfa, 1, 2, 930, 19, 50, QStringLiteral("S"), QStringLiteral("S"));
    insereCobertura(banco, kAlfa, 1, 2, 930, 27, 50, QStringLiteral("N"), QStringLiteral("S"));
    insereCobertura(banco, kAlfa, 1, 2, 930, 57, 25, QStringLiteral("N"), QStringLiteral("N"));
    // Type 2's limit of 125000 is half of type 1's 250000, in line with its 50 percentual.
    insereLimite(banco, kAlfa, 1, 1, 930, 19, 250000);
    insereLimite(banco, kAlfa, 1, 1, 825, 35, 1000000);
    insereLimite(banco, kAlfa, 1, 2, 930, 19, 125000);

    // ALFA plan 2: scale by age band, stored out of order.
    inserePlano(banco, kAlfa, 2, QStringLiteral("FE"), 3, 3);
    // The 41 to 65 band goes in before the 14 to 40 band, so a reader relying on insertion order
    // sees the older band first.
    for (const auto& [minima, maxima, capmax] :
         {std::tuple{41, 65, 50000.0}, std::tuple{14, 40, 100000.0}}) {
        banco.execute(QStringLiteral("INSERT INTO ESCALA (ESC_CODSBG, ESC_PLANO, ESC_IDADE_MIN, "
                                     "ESC_IDADE_MAX, ESC_CAPMIN, ESC_CAPMAX) "
                                     "VALUES (?, 2, ?, ?, 1000, ?)"),
                      {kAlfa, minima, maxima, capmax});
    }
    insereCobertura(banco, kAlfa, 2, 1, 930, 19, 100, QStringLiteral("S"), QStringLiteral("S"));

    // ALFA plan 3: a scale type the program does not know.
    inserePlano(banco, kAlfa, 3, QStringLiteral("XX"));
    // The main coverage here is complete, so only the scale type 'XX' sets this plan apart.
    insereCobertura(banco, kAlfa, 3, 1, 930, 19, 100, QStringLiteral("S"), QStringLiteral("S"));

    // ALFA plan 4: no main coverage, only coverage limits.
    inserePlano(banco, kAlfa, 4, QStringLiteral("PC"));
    // This plan's only coverage is neither main nor mandatory, and the 80000 limit below is the
    // only capital it declares.
    insereCobertura(banco, kAlfa, 4, 1, 825, 27, 100, QStringLiteral("N"), QStringLiteral("N"));
    insereLimite(banco, kAlfa, 4, 1, 825, 27, 80000);

    // BETA: one plan, scale by salary multiple.
    inserePlano(banco, kBeta, 7, QStringLiteral("MS"));
    // Only the sub-group code is bound; plan 7, the multiple 2.5 and the capital range 0 to 500000
    // sit in the SQL.
    banco.execute(QStringLiteral("INSERT INTO ESCALA (ESC_CODSBG, ESC_PLANO, ESC_MULTSAL, "
                                 "ESC_CAPMIN, ESC_CAPMAX) VALUES (?, 7, 2.5, 0, 500000)"),
                  {kBeta});
    insereCobertura(banco, kBeta, 7, 1, 930, 19, 100, QStringLiteral("S"), QStringLiteral("S"));
}

}  // namespace testsupport
