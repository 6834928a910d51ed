/*
 * Builds each exchange test's database and context. `SetUp` first lets `BancoTeste` open its
 * connection, then moves it into `ctx`. It seeds one sub-group: its PARAMETRO row, plan 1, its
 * coverages, a coverage limit and a salary scale. It then loads `Subgrupo_Atual` from that row.
 * The helpers insert people and their capitals, read back stored values, and change a parameter.
 * Every write goes through `ctx.Conexao_Banco`, and `defineParametro` reloads the in-memory
 * sub-group so both views agree.
 */
#include "tests/kormov/exchange/ConexaoFixture.h"

namespace exchangetest {

void ConexaoTest::SetUp() {
    BancoTeste::SetUp();
    // After the move the base's `conexao` is not used again. Every helper queries
    // `ctx.Conexao_Banco`, so the window under test and the assertions share one connection.
    ctx.Conexao_Banco = std::move(conexao);
    auto& b = ctx.Conexao_Banco;
    b.execute(QStringLiteral(
                  "INSERT INTO PARAMETRO (SBG_CODSBG, SBG_NOME, SBG_CIA, SBG_UOP, SBG_RAMO, "
                  "SBG_DTPROXENV, SBG_INICVIG, SBG_TERMVIG, SBG_DTULTFAT, SBG_DTULTENV, "
                  "SBG_DAT_EMIS_FATURA, SBG_CONTRIB, SBG_DPS, SBG_NOVO, SBG_MATR, SBG_IMPRDPS, "
                  "SBG_FLG_MIGR, SBG_FLG_ACEITO, SBG_TPIMPORT, SBG_TPRESP, SBG_BLOQ, "
                  "SBG_TIPO_GRUPO_FAT) VALUES (?, 'EMPRESA TESTE', '05886', '000000123', 930, "
                  "'2099/12/20', '2026/01/01', '2026/01/31', '2025/12/01', '2025/12/10', "
                  "'2099/12/31', 'N', 'N', 'N', 'S', 'N', 'N', 'S', 2, 1, 0, 'P')"),
              {kGrupo});
    b.execute(QStringLiteral(
                  "INSERT INTO PLANO (PLA_CODSBG, PLA_PLANO, PLA_TIPO_ESCALA, PLA_TIPO_COBERT, "
                  "PLA_TPCONJ, "
                  "PLA_TPDEPEND, PLA_IDADE_MIN, PLA_IDADE_MAX, PLA_IDADE_IMPL, PLA_VAL_ASSIST1, "
                  "PLA_VAL_ASSIST2, PLA_COD_SERV1, PLA_COD_SERV2, PLA_IDC_COB_FILHO) VALUES "
                  "(?, 1, 'MS', 'VG', 2, 3, 18, 60, 0, 0, 0, 0, 0, 'A')"),
              {kGrupo});
    // Each tuple is (COB_TIPO, coverage code, main flag). Type 1 gets the main 19 and the optional
    // 27; types 2 and 3 get only 19. All four rows use ramo 930, 100 percent and the mandatory
    // flag 'S'.
    for (const auto& [tipo, cob, princ] :
         {std::tuple{1, 19, "S"}, {1, 27, "N"}, {2, 19, "S"}, {3, 19, "S"}}) {
        b.execute(QStringLiteral("INSERT INTO PLANO_COBERTURA (COB_CODSBG, COB_FATURA, "
                                 "COB_REFATURA, COB_PLANO, COB_TIPO, COB_COD_RAMO, COB_COD_COB, "
                                 "COB_PERCCOB, COB_FLG_PRINC, COB_FLG_OBRIG) VALUES "
                                 "(?, 0, 0, 1, ?, 930, ?, 100, ?, 'S')"),
                  {kGrupo, tipo, cob, QString::fromLatin1(princ)});
    }
    // Bounds coverage 930/27 of dependant type 1 to capitals from 1000 to 50000.
    b.execute(QStringLiteral("INSERT INTO PLANO_LIMITE_COB (PLL_CODSBG, PLL_PLANO, PLL_TIPO_DEP, "
                             "PLL_COD_RAMO, PLL_COD_COB, PLL_LIMITE_CAP_MIN, PLL_LIMITE_CAP_MAX) "
                             "VALUES (?, 1, 1, 930, 27, 1000, 50000)"),
              {kGrupo});
    // The single scale row for plan 1: a salary multiple of 10, with capitals between 10000 and
    // 500000.
    b.execute(QStringLiteral("INSERT INTO ESCALA (ESC_CODSBG, ESC_PLANO, ESC_SALARIO_MIN, "
                             "ESC_IDADE_MIN, ESC_CARGO, ESC_SALARIO_MAX, ESC_IDADE_MAX, "
                             "ESC_MULTSAL, ESC_CAPMIN, ESC_CAPMAX) VALUES "
                             "(?, 1, 0, 0, '', 0, 0, 10, 10000, 500000)"),
              {kGrupo});
    // Runs only after all seed rows exist, so the loaded sub-group reflects the full setup.
    recarregaSubgrupo();
    // Drops any boxes recorded during setup, so tests count only the boxes their own actions
    // raise.
    platform::ui::MessageBoxSeam::clear();
}

void ConexaoTest::TearDown() {
    // The moved connection is closed here, before the base tear-down runs.
    ctx.Conexao_Banco.close();
    BancoTeste::TearDown();
}

void ConexaoTest::recarregaSubgrupo() {
    const auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT * FROM PARAMETRO WHERE SBG_CODSBG = ?"), {kGrupo});
    // Code and policy prefix are set even when no row is found. `kGrupo.left(9)` is "000001234".
    ctx.Subgrupo_Atual.Codigo = kGrupo;
    ctx.Subgrupo_Atual.Prefixo_Apolice = kGrupo.left(9);
    // With no row, as after `DELETE FROM PARAMETRO`, the fields loaded by an earlier call stay as
    // they were.
    if (!rs.empty()) {
        ctx.Subgrupo_Atual.carregaParametro(rs);
    }
}

void ConexaoTest::pessoa(const Pessoa& p) {
    // The 21 bound values must follow the order of the `?` marks. Document number, digit, issuer,
    // issue date, admission date and the zero columns are the same fixed values for every person.
    ctx.Conexao_Banco.execute(
        QStringLiteral(
            "INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, MOV_NOME, "
            "MOV_DTNASC, MOV_SEXO, MOV_ESTCIVIL, MOV_TPMOV, MOV_DTINICVIG, MOV_MATRICULA, "
            "MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_DOCTO_EMISS, MOV_SALARIO_ANT, "
            "MOV_PLANO, MOV_CARGO, MOV_ADMISSAO, MOV_SALARIO, MOV_CERTIFIC, MOV_FLAG_PROPOSTA, "
            "MOV_DTMOV, MOV_GRUPO_DE, MOV_PLANO_DE, MOV_BENEF, MOV_BENEFANT, MOV_FLGIMPORT, "
            "MOV_FLGDUPL, MOV_CERTIFIC_TIT, MOV_CPF_NOVO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, '12345678', '9', 'SSP', '10/02/1998', 0, ?, ?, '2010/03/01', ?, ?, ?, ?, 0, 0, "
            "?, ?, 'N', 'N', ?, ?)"),
        {kGrupo,        p.cpf,   p.tipo,   p.titular,   p.nome,     p.nascimento,     p.sexo,
         p.estadoCivil, p.tpmov, p.inicio, p.matricula, p.plano,    p.cargo,          p.salario,
         p.certificado, p.flag,  p.dtmov,  p.benef,     p.benefAnt, p.certificadoTit, p.cpfNovo});
}

// The negative default for `anterior` means "same as the new value". For example, `capital(cpf, 1,
// 930, 19, 30000)` stores 30000 in both columns, while an explicit 0 stores a previous value of 0.
void ConexaoTest::capital(double cpf, int tipo, int ramo, int cob, double valor, double anterior) {
    ctx.Conexao_Banco.execute(
        QStringLiteral("INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, MOV_COB_TIPO, "
                       "MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, MOV_COB_VALANT) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {kGrupo, cpf, tipo, ramo, cob, valor, anterior < 0 ? valor : anterior});
}

QString ConexaoTest::flag(double cpf, int tipo) {
    return ctx.Conexao_Banco
        .scalar(QStringLiteral("SELECT MOV_FLAG_PROPOSTA FROM MOVIMENTO WHERE MOV_CODSBG = ? AND "
                               "MOV_CPF = ? AND MOV_TIPO = ?"),
                {kGrupo, cpf, tipo})
        .toString();
}

QVariant ConexaoTest::parametro(const QString& coluna) {
    const auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT * FROM PARAMETRO WHERE SBG_CODSBG = ?"), {kGrupo});
    // Gives an empty QVariant when the group has no PARAMETRO row, instead of reading from an
    // empty set.
    return rs.empty() ? QVariant() : rs.value(coluna);
}

void ConexaoTest::defineParametro(const QString& coluna, const QVariant& valor) {
    // The column name comes from the test's own text, never from outside.
    ctx.Conexao_Banco.execute(
        QStringLiteral("UPDATE PARAMETRO SET %1 = ? WHERE SBG_CODSBG = ?").arg(coluna),
        {valor, kGrupo});
    // Reloads so `ctx.Subgrupo_Atual` matches the updated column before the window or `GerarTxt`
    // reads it.
    recarregaSubgrupo();
}

}  // namespace exchangetest
