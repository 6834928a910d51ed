/*
 * Seeds the movement-entry tests' database with two sub-groups (kGrupo and kUnico), the plans of
 * each with their coverages, limits and scale rows, and a cast of stored people with the titular's
 * capitals. parametro, plano and coberturasBasicas are local helpers that fix every column except
 * the few that vary. inserePessoa and insereCapital are exported so tests can add rows of their
 * own. Every person after the titular is built by copying t or c and overriding a few fields, so
 * each one inherits the titular's plan, sub-group, dates, salary and job title unless it says
 * otherwise.
 */
#include "tests/kormov/movement/BancoDigitacao.h"
#include "tests/support/BancoMestre.h"

namespace testsupport {
namespace {

// Only the code and name vary; every date and flag is fixed, so both sub-groups share one period,
// and SBG_DPS is 'N'. CargaPessoa's exclusion test reads its period start from SBG_INICVIG.
void parametro(platform::db::Connection& banco, const QString& codigo, const QString& nome) {
    banco.execute(
        QStringLiteral(
            "INSERT INTO PARAMETRO (SBG_CODSBG, SBG_NOME, SBG_DTPROXENV, SBG_INICVIG, "
            "SBG_TERMVIG, SBG_DTULTFAT, SBG_DTULTENV, SBG_DAT_EMIS_FATURA, SBG_CONTRIB, SBG_DPS, "
            "SBG_NOVO, SBG_MATR, SBG_IMPRDPS, SBG_FLG_MIGR, SBG_FLG_ACEITO, SBG_TPIMPORT, "
            "SBG_TPRESP, SBG_RAMO, SBG_BLOQ, SBG_TIPO_GRUPO_FAT) VALUES "
            "(?, ?, '2099/12/20', '2008/04/01', '2008/04/30', '2008/03/01', '2008/03/10', "
            "'2008/03/01', 'N', 'N', 'N', 'S', 'S', 'N', 'S', 2, 1, 930, 0, 'P')"),
        {codigo, nome});
}

// The coverage type is always 'VG' and the assistance values and service codes are zero. The ages
// default to 18..60, which is the limit kIdoso exceeds.
void plano(platform::db::Connection& banco, const QString& codigo, int numero,
           const QString& escala, int tpConj, int tpDepend, int idadeMin = 18, int idadeMax = 60,
           int idadeImpl = 0) {
    // Values bind to the placeholders in order, so the initializer list must follow the column
    // list.
    banco.execute(
        QStringLiteral(
            "INSERT INTO PLANO (PLA_CODSBG, PLA_PLANO, PLA_TIPO_ESCALA, PLA_TIPO_COBERT, "
            "PLA_TPCONJ, PLA_TPDEPEND, PLA_IDADE_MIN, PLA_IDADE_MAX, PLA_IDADE_IMPL, "
            "PLA_VAL_ASSIST1, PLA_VAL_ASSIST2, PLA_COD_SERV1, PLA_COD_SERV2, PLA_IDC_COB_FILHO) "
            "VALUES (?, ?, ?, 'VG', ?, ?, ?, ?, ?, 0, 0, 0, 0, 'A')"),
        {codigo, numero, escala, tpConj, tpDepend, idadeMin, idadeMax, idadeImpl});
}

// Every plan lists its main coverage and an optional one; the mandatory
// third stays out of the boxes.
void coberturasBasicas(platform::db::Connection& banco, const QString& codigo, int numero) {
    insereCobertura(banco, codigo, numero, 1, 930, 19, 100, "S", "S");
    // Coverage 27 is flagged "N","S", the pair CaixasCapital shows as a hidden box, while 57 is
    // flagged "N","N" and stays shown.
    insereCobertura(banco, codigo, numero, 1, 930, 27, 100, "N", "S");
    insereCobertura(banco, codigo, numero, 1, 930, 57, 100, "N", "N");
}

}  // namespace

// Eighteen values fill the placeholders in column order, with demissao landing on MOV_DTMOV, which
// is null unless set. Document data, the flag MOV_FLAG_PROPOSTA, MOV_BENEF and MOV_BENEFANT are
// fixed for every person.
void inserePessoa(platform::db::Connection& banco, const PessoaTeste& p) {
    banco.execute(
        QStringLiteral(
            "INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, MOV_NOME, "
            "MOV_DTNASC, MOV_SEXO, MOV_ESTCIVIL, MOV_TPMOV, MOV_DTINICVIG, MOV_MATRICULA, "
            "MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_DOCTO_EMISS, MOV_SALARIO_ANT, "
            "MOV_PLANO, MOV_CARGO, MOV_ADMISSAO, MOV_SALARIO, MOV_CERTIFIC, MOV_FLAG_PROPOSTA, "
            "MOV_DTMOV, MOV_GRUPO_DE, MOV_PLANO_DE, MOV_BENEF, MOV_BENEFANT, MOV_FLGIMPORT, "
            "MOV_FLGDUPL, MOV_CERTIFIC_TIT, MOV_CPF_NOVO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "'M-77', '12345678', '9', 'SSP', '10/02/1990', 0, ?, ?, ?, ?, ?, 'S', ?, 0, ?, 1, 1, "
            "'N', 'N', 0, ?)"),
        {p.codsbg, p.cpf, p.tipo, p.titular, p.nome, p.nascimento, p.sexo, p.estadoCivil, p.tpmov,
         p.vigencia, p.plano, p.cargo, p.admissao, p.salario, p.certificado, p.demissao, p.planoDe,
         p.cpfNovo});
}

// Each row is one capital of one coverage for the person identified by sub-group, CPF and type.
// The previous value is always zero.
void insereCapital(platform::db::Connection& banco, double cpf, int tipo, int ramo, int cob,
                   double valor, const QString& codsbg) {
    banco.execute(
        QStringLiteral("INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, MOV_COB_TIPO, "
                       "MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, MOV_COB_VALANT) "
                       "VALUES (?, ?, ?, ?, ?, ?, 0)"),
        {codsbg, cpf, tipo, ramo, cob, valor});
}

void povoaDigitacao(platform::db::Connection& banco) {
    // Both sub-groups get the same period, so tests that switch with abreCom(kUnico) keep the same
    // dates.
    parametro(banco, kGrupo, QStringLiteral("EMPRESA DIGITA"));
    parametro(banco, kUnico, QStringLiteral("EMPRESA UNICA"));

    plano(banco, kGrupo, kPlanoCargo, QStringLiteral("CG"), 2, 2);
    coberturasBasicas(banco, kGrupo, kPlanoCargo);
    // These type-2 rows set what a spouse receives. CargaPessoa's spouse test expects 50 on
    // coverage 19, half of the titular's 100000, which is 50000, and 25 on coverage 57, a quarter
    // of 40000, which is 10000.
    insereCobertura(banco, kGrupo, kPlanoCargo, 2, 930, 19, 50, "S", "S");
    insereCobertura(banco, kGrupo, kPlanoCargo, 2, 930, 57, 25, "N", "N");
    insereLimite(banco, kGrupo, kPlanoCargo, 2, 930, 19, 125000);
    insereLimite(banco, kGrupo, kPlanoCargo, 2, 930, 57, 100000);
    // GERENTE gets a range, while ANALISTA's minimum equals its maximum, which is the equal-limits
    // case where the main capital box is locked.
    insereEscala(banco, kGrupo,
                 {.plano = kPlanoCargo,
                  .cargo = QStringLiteral("GERENTE"),
                  .capmin = 10000,
                  .capmax = 250000});
    insereEscala(banco, kGrupo,
                 {.plano = kPlanoCargo,
                  .cargo = QStringLiteral("ANALISTA"),
                  .capmin = 50000,
                  .capmax = 50000});

    // Type-3 rows give this plan a dependant coverage. The scale is a salary multiple of 3, held
    // between 10000 and 50000.
    plano(banco, kGrupo, kPlanoMultiplo, QStringLiteral("MS"), 2, 3);
    coberturasBasicas(banco, kGrupo, kPlanoMultiplo);
    insereCobertura(banco, kGrupo, kPlanoMultiplo, 3, 930, 19, 20, "S", "S");
    insereLimite(banco, kGrupo, kPlanoMultiplo, 3, 930, 19, 20000);
    insereEscala(banco, kGrupo,
                 {.plano = kPlanoMultiplo, .multsal = 3, .capmin = 10000, .capmax = 50000});

    plano(banco, kGrupo, kPlanoIdade, QStringLiteral("FE"), 1, 2);
    coberturasBasicas(banco, kGrupo, kPlanoIdade);
    // Only ages 30..39 are in the band. kForaFaixa, born decades earlier, falls outside it.
    insereEscala(
        banco, kGrupo,
        {.plano = kPlanoIdade, .idadeMin = 30, .idadeMax = 39, .capmin = 1000, .capmax = 100000});

    // Spouse type 3, with GERENTE limited to ages 18..30.
    plano(banco, kGrupo, kPlanoCargoIdade, QStringLiteral("CGFE"), 3, 2);
    coberturasBasicas(banco, kGrupo, kPlanoCargoIdade);
    insereEscala(banco, kGrupo,
                 {.plano = kPlanoCargoIdade,
                  .cargo = QStringLiteral("GERENTE"),
                  .idadeMin = 18,
                  .idadeMax = 30,
                  .capmin = 1000,
                  .capmax = 9000});

    plano(banco, kGrupo, kPlanoSalario, QStringLiteral("FS"), 2, 2);
    coberturasBasicas(banco, kGrupo, kPlanoSalario);
    // The titular's default salary of 3000 falls inside this 0..5000 band.
    insereEscala(banco, kGrupo,
                 {.plano = kPlanoSalario,
                  .salarioMin = 0,
                  .salarioMax = 5000,
                  .capmin = 1000,
                  .capmax = 50000});

    plano(banco, kGrupo, kPlanoIdadeMult, QStringLiteral("FEMS"), 2, 2);
    coberturasBasicas(banco, kGrupo, kPlanoIdadeMult);
    insereEscala(banco, kGrupo,
                 {.plano = kPlanoIdadeMult,
                  .idadeMin = 40,
                  .idadeMax = 60,
                  .multsal = 2,
                  .capmin = 0,
                  .capmax = 900000});

    // Deliberately given coverages but no scale row.
    plano(banco, kGrupo, kPlanoSemEscala, QStringLiteral("PC"), 2, 2);
    coberturasBasicas(banco, kGrupo, kPlanoSemEscala);

    // No basic coverages here. The main coverage plus the nine from the loop make ten, which is
    // more than the eight fixed TxtCap boxes.
    plano(banco, kGrupo, kPlanoGrande, QStringLiteral("CP"), 2, 2);
    insereEscala(banco, kGrupo, {.plano = kPlanoGrande, .capmin = 5000, .capmax = 500000});
    insereCobertura(banco, kGrupo, kPlanoGrande, 1, 930, 19, 100, "S", "S");
    for (const auto& [ramo, cob] : {std::pair{930, 27},
                                    {930, 35},
                                    {930, 43},
                                    {930, 56},
                                    {930, 57},
                                    {817, 27},
                                    {817, 35},
                                    {817, 51},
                                    {817, 54}}) {
        // All nine are non-main and optional, so each one gets a visible box.
        insereCobertura(banco, kGrupo, kPlanoGrande, 1, ramo, cob, 100, "N", "N");
    }

    // The single-plan sub-group.
    plano(banco, kUnico, 8, QStringLiteral("CG"), 2, 2);
    // Plan 8 is kUnico's only plan. kOutroPlano is stored on plan 3 to fall outside it.
    coberturasBasicas(banco, kUnico, 8);
    insereEscala(
        banco, kUnico,
        {.plano = 8, .cargo = QStringLiteral("GERENTE"), .capmin = 10000, .capmax = 250000});

    // The titular keeps the defaults (type 1, plan 1, kGrupo) but has certificate 100, so he
    // counts as registered.
    PessoaTeste t;
    t.cpf = kCpfTitular;
    t.nome = QStringLiteral("JOAO DA SILVA");
    t.estadoCivil = 2;
    t.certificado = 100;
    inserePessoa(banco, t);
    // Type 1, branch 930. CargaPessoa expects these two values in movement slots 0 and 1.
    insereCapital(banco, kCpfTitular, 1, 930, 19, 100000);
    insereCapital(banco, kCpfTitular, 1, 930, 57, 40000);

    // The spouse has no capitals of her own; her values come from her titular through the type-2
    // rows.
    PessoaTeste c;
    c.cpf = kCpfConjuge;
    c.tipo = 2;
    c.titular = kCpfTitular;
    c.nome = QStringLiteral("MARIA DA SILVA");
    c.sexo = 2;
    c.estadoCivil = 2;
    c.certificado = 101;
    c.salario = 0;
    c.cargo.clear();
    inserePessoa(banco, c);

    // Copies take t's fields as they stand now, so the changes below touch only the copy.
    PessoaTeste pendente = t;
    pendente.cpf = kPendente;
    pendente.nome = QStringLiteral("PEDRO PENDENTE");
    // Movement type 1 with certificate 0 marks a pending inclusion. No capitals are stored, so a
    // load yields zeros.
    pendente.tpmov = 1;
    pendente.certificado = 0;
    pendente.estadoCivil = 1;
    pendente.admissao = QStringLiteral("2008/03/20");
    pendente.vigencia = QStringLiteral("2008/03/01");
    inserePessoa(banco, pendente);

    PessoaTeste saiu = t;
    saiu.cpf = kSaiu;
    saiu.nome = QStringLiteral("SAIU DO GRUPO");
    saiu.tpmov = 5;
    inserePessoa(banco, saiu);

    PessoaTeste veio = t;
    veio.cpf = kVeio;
    veio.nome = QStringLiteral("VEIO DE OUTRO");
    veio.tpmov = 4;
    // The value 99 is copied into Plano_Origem_Lido on load.
    veio.planoDe = 99;  // a plan the transfer check does not know
    inserePessoa(banco, veio);

    PessoaTeste excluindo = t;
    excluindo.cpf = kExcluindo;
    excluindo.nome = QStringLiteral("EM EXCLUSAO");
    excluindo.tpmov = 7;
    inserePessoa(banco, excluindo);

    PessoaTeste provisorio = t;
    provisorio.cpf = kProvisorio;
    provisorio.nome = QStringLiteral("CPF PROVISORIO");
    // The certificate has five digits. Together with the CPF's shape, this is the header's
    // provisional case, where pedeCpfNovo answers true.
    provisorio.certificado = 12345;
    inserePessoa(banco, provisorio);

    // Copied from the spouse so it stays type 2. Its titular is set to kNovo, a CPF no row holds.
    PessoaTeste orfao = c;
    orfao.cpf = kSemTitular;
    orfao.tipo = 2;
    orfao.titular = kNovo;
    orfao.nome = QStringLiteral("SEM TITULAR");
    inserePessoa(banco, orfao);

    PessoaTeste idoso = t;
    idoso.cpf = kIdoso;
    idoso.nome = QStringLiteral("IDOSO REGISTRADO");
    // This birth year puts the person well over the plan's default maximum age of 60.
    idoso.nascimento = QStringLiteral("1940/01/01");
    idoso.estadoCivil = 1;
    inserePessoa(banco, idoso);

    PessoaTeste semCargo = t;
    semCargo.cpf = kSemCargo;
    semCargo.nome = QStringLiteral("CARGO ANTIGO");
    // DIRETOR has no scale row on plan 1.
    semCargo.cargo = QStringLiteral("DIRETOR");
    semCargo.estadoCivil = 1;
    inserePessoa(banco, semCargo);

    PessoaTeste fora = t;
    fora.cpf = kForaFaixa;
    fora.nome = QStringLiteral("FORA DA FAIXA");
    fora.plano = kPlanoIdade;
    fora.nascimento = QStringLiteral("1950/02/01");
    fora.estadoCivil = 1;
    inserePessoa(banco, fora);

    PessoaTeste outro = t;
    outro.cpf = kOutroPlano;
    outro.nome = QStringLiteral("PLANO ANTIGO");
    // Stored in kUnico on plan 3, while that sub-group's only plan is 8.
    outro.plano = 3;
    outro.codsbg = kUnico;
    inserePessoa(banco, outro);
}

}  // namespace testsupport
