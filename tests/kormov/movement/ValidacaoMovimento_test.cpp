/*
 * Drives the movement validation without its window. The screen is a plain TelaDigitacao record,
 * the window's data a DadosJanelaDigitacao, and the plan, coverage and scale rows come from a
 * fresh database through the fixture helpers. Each test shapes the plan and scale, then runs the
 * person check followed by the plan and scale check in the same order the window uses. It compares
 * the captured message boxes, the fields the validation writes back into the record and the
 * confirmation flag of the entry state. The clock is fixed inside an April 2008 vigência, so date
 * and age rules give fixed results, and a last test calls the value parsers directly.
 */
#include "kormov/movement/ValidacaoMovimento.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/movement/CaixasCapital.h"
#include "tests/support/RegrasPlanoFixture.h"

#include <gtest/gtest.h>

namespace kormov {
namespace {

using platform::ui::MessageBoxSeam;

// The validation on its own: the screen as a plain record, a fresh database.
class ValidacaoTest : public testsupport::RegrasPlanoTest {
protected:
    void SetUp() override {
        RegrasPlanoTest::SetUp();
        auto& s = ctx.Subgrupo_Atual;
        s.SBG_INICVIG = QDate(2008, 4, 1);
        s.SBG_TERMVIG = QDate(2008, 4, 30);
        s.SBG_DTULTENV = QDate(2008, 3, 10);
        s.SBG_DPS = QStringLiteral("N");
        s.SBG_NOVO = QStringLiteral("N");
        s.SBG_FLG_MIGR = QStringLiteral("N");
        // Called after the vigência and last-send dates are set, so whatever it derives sees those
        // dates.
        s.derivaDatas();
        estado.Modo_Digitacao = modo::kIncluir;
        parametro(kGrupo1, 930);
        // A fixed now of 10/04/2008 12:00 is why a birth on 11/04/2008 is refused as not permitted
        // below.
        validacao.defineRelogio([] { return QDateTime(QDate(2008, 4, 10), QTime(12, 0)); });

        // This base person passes every check once a plan with a GERENTE scale row exists; each
        // test changes only what it exercises.
        tela.nome = QStringLiteral("ANA");
        tela.dataNascimento = QStringLiteral("15/06/1970");
        tela.sexo = 1;
        tela.estadoCivil = 0;
        tela.salario = QStringLiteral("2000");
        tela.plano = QStringLiteral("1");
        tela.admissao = QStringLiteral("01/04/2008");
        tela.cargo = QStringLiteral("GERENTE");
    }

    // Runs the pair as the window does; the messages shown, in order.
    QStringList valida() {
        // The capture is cleared first so only the boxes of this run are returned.
        MessageBoxSeam::clear();
        // The plan and scale check runs only when the person check passes, so a person error
        // yields exactly one message.
        if (validacao.Dados_Func_OK(tela)) {
            validacao.Dados_Plano_Escala_OK(tela);
        }
        QStringList t;
        for (const auto& s : MessageBoxSeam::shown()) {
            t << s.text;
        }
        return t;
    }

    // The plan gets tpconj and tpdepend 2 and one principal mandatory coverage.
    void planoCom(const QString& escala, int idadeMin = 18, int idadeMax = 60) {
        Plano p;
        p.escala = escala;
        p.tpconj = 2;
        p.tpdepend = 2;
        p.idadeMin = idadeMin;
        p.idadeMax = idadeMax;
        plano(kGrupo1, p);
        Cobertura principal;
        principal.princ = QStringLiteral("S");
        principal.obrig = QStringLiteral("S");
        cobertura(kGrupo1, principal);
        // The coverages of plan 1 are loaded into the context only after their rows exist; the
        // scale check later writes its limits into this loaded list.
        Carrega_Coberturas_Plano(ctx, 1);
    }

    EstadoDigitacao estado;
    DadosJanelaDigitacao janela;
    ValidacaoMovimento validacao{ctx, estado, janela};
    TelaDigitacao tela;
};

TEST_F(ValidacaoTest, PersonDataAreCheckedInTheirOrder) {
    planoCom(QStringLiteral("CG"));
    escala(kGrupo1, {.cargo = QStringLiteral("GERENTE"), .capmin = 10, .capmax = 20});
    struct Caso {
        std::function<void(TelaDigitacao&)> muda;
        const char* mensagem;
        Campo foco;
    };
    // Each row breaks one field of an otherwise valid person. The check must stop on that field's
    // message and put focus where the row says, with Nenhum for the salary cases. It must also
    // leave the data unconfirmed. The expected salary-limit text keeps its trailing space.
    const Caso casos[] = {
        {[](TelaDigitacao& t) { t.tipo = -1; }, "Tipo é obrigatório", Campo::CmbTipo},
        {[](TelaDigitacao& t) { t.nome = QStringLiteral("   "); },
         "O Preenchimento do Nome é obrigatório", Campo::TxtNome},
        {[](TelaDigitacao& t) { t.dataNascimento = QStringLiteral("31/02/1970"); },
         "Data de Nascimento inválida", Campo::TxtDatanasc},
        {[](TelaDigitacao& t) { t.dataNascimento = QStringLiteral("11/04/2008"); },
         "Data de Nascimento Não Permitida", Campo::TxtDatanasc},
        {[](TelaDigitacao& t) { t.sexo = -1; }, "Sexo do Segurado não Informado", Campo::CmbSexo},
        {[](TelaDigitacao& t) { t.salario = QStringLiteral(","); }, "Salário não numérico",
         Campo::Nenhum},
        {[](TelaDigitacao& t) { t.salario = QStringLiteral("1000000"); },
         "Salário superior ao permitido ", Campo::Nenhum},
        {[](TelaDigitacao& t) { t.plano.clear(); }, "O número do Plano é Obrigatório",
         Campo::CmbPlano},
        {[](TelaDigitacao& t) { t.admissao.clear(); }, "Data de Admissão é obrigatória",
         Campo::TxtAdmissao},
        {[](TelaDigitacao& t) { t.admissao = QStringLiteral("32/01/2008"); },
         "Data de Admissão inválida", Campo::TxtAdmissao},
        {[](TelaDigitacao& t) { t.admissao = QStringLiteral("01/05/2008"); },
         "Data de Admissão Não Permitida (maior que término de vigência)", Campo::TxtAdmissao},
        {[](TelaDigitacao& t) { t.dataNascimento = QStringLiteral("01/04/2008"); },
         "Data de Admissão não permitida (Maior ou igual a data de nascimento)",
         Campo::TxtAdmissao},
        {[](TelaDigitacao& t) { t.cargo.clear(); }, "O cargo é obrigatório", Campo::Cmb_Cargo},
    };
    // Restoring the base before each row keeps one row's change from leaking into the next.
    const TelaDigitacao base = tela;
    for (const Caso& c : casos) {
        tela = base;
        c.muda(tela);
        EXPECT_EQ(valida(), QStringList{QString::fromUtf8(c.mensagem)}) << c.mensagem;
        EXPECT_EQ(tela.foco, c.foco) << c.mensagem;
        EXPECT_EQ(MessageBoxSeam::shown().at(0).icon, platform::ui::Icon::Exclamation);
        EXPECT_FALSE(estado.Dados_Confirmados) << c.mensagem;
    }
    // The untouched base must pass with no box and mark the data confirmed.
    tela = base;
    EXPECT_TRUE(valida().isEmpty());
    EXPECT_TRUE(estado.Dados_Confirmados);
}

TEST_F(ValidacaoTest, SalaryLimitsAndTheDecimalMark) {
    planoCom(QStringLiteral("MS"));
    escala(kGrupo1, {.multsal = 1, .capmin = 0, .capmax = 9999999});
    // Both decimal forms, a whole number and a value below one pass. Afterwards the salary text
    // holds the regional decimal mark.
    for (const char* aceito : {"999999,99", "1500,50", "1", "0,5"}) {
        tela.salario = QString::fromLatin1(aceito);
        EXPECT_TRUE(valida().isEmpty()) << aceito;
        // A point as the regional decimal mark takes the comma's place.
        QString esperado = QString::fromLatin1(aceito);
        if (Separador_Decimal() == QLatin1String(".")) {
            esperado.replace(u',', u'.');
        }
        EXPECT_EQ(tela.salario, esperado);
    }
    tela.salario = QStringLiteral("1000000");
    EXPECT_EQ(valida(), QStringList{QStringLiteral("Salário superior ao permitido ")});
    // Three decimals on the largest accepted integer part are refused with the same text as
    // 1000000.
    tela.salario = QStringLiteral("999999,999");
    EXPECT_EQ(valida(), QStringList{QStringLiteral("Salário superior ao permitido ")});
    // A plan whose capital comes from the salary needs one.
    for (const char* zero : {"", "0", "0,00"}) {
        tela.salario = QString::fromLatin1(zero);
        EXPECT_EQ(valida(), QStringList{QStringLiteral("Salario Invalido")}) << zero;
    }
}

TEST_F(ValidacaoTest, ZeroSalaryPassesAPlanByJobTitle) {
    planoCom(QStringLiteral("CG"));
    escala(kGrupo1, {.cargo = QStringLiteral("GERENTE"), .capmin = 10, .capmax = 20});
    tela.salario.clear();
    EXPECT_TRUE(valida().isEmpty());
    EXPECT_EQ(tela.salario, QStringLiteral("0"));
}

TEST_F(ValidacaoTest, VigenciaOfAnAdmissionBetweenLastSendAndPeriodStart) {
    planoCom(QStringLiteral("CG"));
    escala(kGrupo1, {.cargo = QStringLiteral("GERENTE"), .capmin = 10, .capmax = 20});
    struct Caso {
        const char* admissao;
        const char* vigencia;
    };
    // The last send is 10/03/2008 and the period starts on 01/04/2008. Admissions from the
    // last-send day to the end of March take 01/03/2008. An admission on 09/03, one day before the
    // last send, takes the period start, as do admissions inside April.
    for (const Caso& c : {Caso{"10/03/2008", "01/03/2008"}, Caso{"31/03/2008", "01/03/2008"},
                          Caso{"09/03/2008", "01/04/2008"}, Caso{"01/04/2008", "01/04/2008"},
                          Caso{"30/04/2008", "01/04/2008"}}) {
        tela.admissao = QString::fromLatin1(c.admissao);
        // Reset so each case reads the value the validation wrote, not the one left by the
        // previous case.
        tela.dataVigencia.reset();
        EXPECT_TRUE(valida().isEmpty()) << c.admissao;
        EXPECT_EQ(tela.dataVigencia.value_or(QString()), QString::fromLatin1(c.vigencia))
            << c.admissao;
        EXPECT_EQ(tela.dataVigenciaVisivel, std::optional<bool>(true));
    }
    // With the health declaration the period start holds, and the date is not shown.
    ctx.Subgrupo_Atual.SBG_DPS = QStringLiteral("S");
    tela.admissao = QStringLiteral("10/03/2008");
    EXPECT_TRUE(valida().isEmpty());
    EXPECT_EQ(*tela.dataVigencia, QStringLiteral("01/04/2008"));
    EXPECT_EQ(tela.dataVigenciaVisivel, std::optional<bool>(false));
    EXPECT_EQ(janela.Data_Vigencia, QStringLiteral("2008/04/01"));
}

TEST_F(ValidacaoTest, AgeLimitsOfAnInclusionAndOfARegisteredInsured) {
    planoCom(QStringLiteral("CG"), 18, 60);
    escala(kGrupo1, {.cargo = QStringLiteral("GERENTE"), .capmin = 10, .capmax = 20});
    struct Caso {
        const char* nascimento;
        const char* mensagem;
    };
    // The age is taken on the vigência, 01/04/2008.
    for (const Caso& c : {Caso{"01/04/1990", ""}, Caso{"02/04/1990", "Idade abaixo do limite"},
                          Caso{"02/04/1947", ""}, Caso{"01/04/1947", "Idade acima do limite"}}) {
        tela.dataNascimento = QString::fromLatin1(c.nascimento);
        tela.admissao = QStringLiteral("01/04/2008");
        const QStringList esperado =
            *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{};
        EXPECT_EQ(valida(), esperado) << c.nascimento;
    }
    // An alteration of a registered insured is never refused for being older;
    // the scale takes him at the plan's limit age.
    estado.Modo_Digitacao = modo::kAlterar;
    // Stored type 0 makes this the alteration of a registered insured, and the vigência is read
    // from the window in yyyy/MM/dd.
    estado.Tipo_Movimento_Lido = 0;
    janela.Data_Vigencia = QStringLiteral("2008/04/01");
    tela.dataNascimento = QStringLiteral("01/01/1930");
    EXPECT_TRUE(valida().isEmpty());
    // Born on 01/01/1930 the person is 78 on the vigência, yet the context keeps the plan's limit
    // of 60.
    EXPECT_EQ(ctx.Idade_Calculada, 60);
    // A pending inclusion is still an inclusion.
    estado.Tipo_Movimento_Lido = 1;
    EXPECT_EQ(valida(), QStringList{QStringLiteral("Idade acima do limite")});
    // A migrated sub-group has no upper limit at all.
    ctx.Subgrupo_Atual.SBG_FLG_MIGR = QStringLiteral("S");
    EXPECT_TRUE(valida().isEmpty());
    // An exclusion takes any age.
    ctx.Subgrupo_Atual.SBG_FLG_MIGR = QStringLiteral("N");
    estado.Modo_Digitacao = modo::kExcluir;
    tela.dataNascimento = QStringLiteral("01/01/2000");
    EXPECT_TRUE(valida().isEmpty());
}

TEST_F(ValidacaoTest, EachScaleTypeSaysWhyNoRowFits) {
    struct Caso {
        const char* escala;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"CG", "Cargo incompatível com o plano"},
        {"CGMS", "Cargo incompatível com o plano"},
        {"CGFE", "Cargo/Idade incompatível com o plano"},
        {"FE", "Idade incompatível com o plano"},
        {"FEMS", "Idade incompatível com o plano"},
        {"FS", "Salário incompatível com o plano"},
        {"MS", "Plano sem escala de capital cadastrada"},
        {"PC", "Plano sem escala de capital cadastrada"},
    };
    for (const Caso& c : casos) {
        // The plan, coverage and scale tables are emptied so each scale type starts from a fresh
        // plan 1.
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM PLANO"));
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM PLANO_COBERTURA"));
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM ESCALA"));
        planoCom(QString::fromLatin1(c.escala));
        // A row of another plan fits every condition but the plan.
        escala(kGrupo1, {.plano = 2,
                         .cargo = QStringLiteral("GERENTE"),
                         .idadeMin = 0,
                         .idadeMax = 99,
                         .salarioMin = 0,
                         .salarioMax = 99999,
                         .capmax = 1});
        tela.cargo = QStringLiteral("GERENTE");
        // The message names what the scale type filters by, while MS and PC report that there is
        // no scale row at all.
        EXPECT_EQ(valida(), QStringList{QString::fromUtf8(c.mensagem)}) << c.escala;
    }
}

TEST_F(ValidacaoTest, BandsIncludeBothEnds) {
    planoCom(QStringLiteral("FE"));
    // An age band of 30 to 39 whose minimum and maximum capital are both 7.
    escala(kGrupo1, {.idadeMin = 30, .idadeMax = 39, .capmin = 7, .capmax = 7});
    for (const char* nascimento : {"01/04/1978", "02/04/1968"}) {  // 30 and 39
        tela.dataNascimento = QString::fromLatin1(nascimento);
        EXPECT_TRUE(valida().isEmpty()) << nascimento;
        ASSERT_TRUE(tela.capitalPrincipal.has_value());
        EXPECT_EQ(tela.capitalPrincipal->texto, QStringLiteral("7"));
        // The computed capital is written as text and the box is locked against editing.
        EXPECT_TRUE(tela.capitalPrincipal->bloqueia);
    }
    tela.dataNascimento = QStringLiteral("01/04/1968");  // 40
    EXPECT_EQ(valida(), QStringList{QStringLiteral("Idade incompatível com o plano")});
}

TEST_F(ValidacaoTest, MainCapitalFromTheSalaryWithinTheScale) {
    planoCom(QStringLiteral("MS"));
    escala(kGrupo1, {.multsal = 3, .capmin = 10000, .capmax = 50000});
    struct Caso {
        const char* salario;
        const char* capital;
    };
    // Salary times 3 is held between 10000 and 50000. So 2000 gives 6000, raised to 10.000, and
    // 5000 gives 15.000. 20000 gives 60000, cut to 50.000, and 4000,50 gives 12001,5, shown
    // rounded as 12.002.
    for (const Caso& c : {Caso{"2000", "10.000"}, Caso{"5000", "15.000"}, Caso{"20000", "50.000"},
                          Caso{"4000,50", "12.002"}}) {
        tela.salario = QString::fromLatin1(c.salario);
        tela.capitalPrincipal.reset();
        EXPECT_TRUE(valida().isEmpty()) << c.salario;
        ASSERT_TRUE(tela.capitalPrincipal.has_value());
        EXPECT_EQ(tela.capitalPrincipal->indice, 1);
        EXPECT_EQ(tela.capitalPrincipal->texto, QString::fromLatin1(c.capital)) << c.salario;
        EXPECT_TRUE(tela.capitalPrincipal->bloqueia);
    }
    // The scale's limits are copied into the loaded coverage list.
    EXPECT_EQ(ctx.Coberturas_Plano.item(1).Capital_Minimo, 10000);
    EXPECT_EQ(ctx.Coberturas_Plano.item(1).Capital_Maximo, 50000);
    // The list keeps the capital typed; only the box shows the computed one.
    EXPECT_EQ(ctx.Coberturas_Plano.item(1).Valor, 0);
}

TEST_F(ValidacaoTest, TypedMainCapitalStaysWhenTheScaleLeavesItFree) {
    planoCom(QStringLiteral("CG"));
    escala(kGrupo1, {.cargo = QStringLiteral("GERENTE"), .capmin = 10000, .capmax = 90000});
    // A capital already in the list and inside 10000 to 90000 is shown as it was typed and left
    // editable.
    ctx.Coberturas_Plano.item(1).Valor = 33000;
    EXPECT_TRUE(valida().isEmpty());
    EXPECT_EQ(tela.capitalPrincipal->texto, QStringLiteral("33.000"));
    EXPECT_FALSE(tela.capitalPrincipal->bloqueia);
}

TEST_F(ValidacaoTest, AccidentPlanAndDependantsSkipTheScale) {
    Plano p;
    p.escala = QStringLiteral("CG");
    p.cobertura = QStringLiteral("AP");
    plano(kGrupo1, p);
    // An AP plan with neither a scale row nor loaded coverages still passes, and no capital is
    // proposed.
    EXPECT_TRUE(valida().isEmpty());
    EXPECT_FALSE(tela.capitalPrincipal.has_value());
}

TEST_F(ValidacaoTest, SpouseMustMatchTheTitular) {
    planoCom(QStringLiteral("CG"));
    tela.tipo = kConjuge;
    tela.idTitConj = QStringLiteral("11144477735");
    tela.admissao.clear();
    // The titular is sex 1 with marital code 2. A kFeminino, kCasado spouse passes, and without an
    // admission she gets the period start as vigência.
    janela.Sexo_Titular = 1;
    janela.Estado_Civil_Titular = 2;
    tela.sexo = kFeminino;
    tela.estadoCivil = kCasado;
    EXPECT_TRUE(valida().isEmpty());
    EXPECT_EQ(*tela.dataVigencia, QStringLiteral("01/04/2008"));

    tela.sexo = kMasculino;
    EXPECT_EQ(valida(), QStringList{QStringLiteral("Sexo igual ao do titular")});
    tela.sexo = kFeminino;
    tela.estadoCivil = 2;  // "Viúvo"
    EXPECT_EQ(valida(),
              QStringList{QStringLiteral("Estado civil incoerente - o titular é casado")});
    EXPECT_EQ(tela.foco, Campo::CmbEstcivil);
    // With titular marital code 1, a kCasado spouse is refused, and the text asks for the
    // titular's marital status to be changed instead.
    janela.Estado_Civil_Titular = 1;
    tela.estadoCivil = kCasado;
    EXPECT_EQ(valida(), QStringList{QStringLiteral("Estado civil incoerente - o titular não é "
                                                   "casado. Favor alterar o estado civil do "
                                                   "titular.")});
    // Without the titular's CPF the spouse is refused and focus goes to the CPF box.
    tela.idTitConj.clear();
    EXPECT_EQ(valida(), QStringList{QStringLiteral("CPF do Titular é obrigatorio")});
    EXPECT_EQ(tela.foco, Campo::TxtCPF);
}

TEST_F(ValidacaoTest, APersonTypeThePlanDoesNotCoverSendsTheListBackToTitular) {
    Plano p;
    // Only the plan row is stored here, with no coverage loaded.
    p.tpconj = 2;
    p.tpdepend = 3;
    plano(kGrupo1, p);
    tela.tipo = kConjuge;
    tela.idTitConj = QStringLiteral("11144477735");
    EXPECT_EQ(valida(), QStringList{QStringLiteral("Plano não contempla cobertura Cônjuge")});
    // The refusal also sets voltaTitular so the type list goes back to titular.
    EXPECT_TRUE(tela.voltaTitular);

    // With tpdepend 2 a dependant is refused with its own message and the same return to titular.
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE PLANO SET PLA_TPDEPEND = 2"));
    tela.tipo = kDependente;
    EXPECT_EQ(valida(), QStringList{QStringLiteral("Dependente não pode ser informado")});
    EXPECT_TRUE(tela.voltaTitular);
}

TEST_F(ValidacaoTest, AMissingPlanStopsAtItsOwnMessage) {
    // Plan 77 has no row. Only the start of its message is checked, and no second box may follow
    // it.
    tela.plano = QStringLiteral("77");
    const QStringList t = valida();
    ASSERT_EQ(t.size(), 1);
    EXPECT_TRUE(t.at(0).startsWith(QStringLiteral("Plano Inválido!")));
    EXPECT_FALSE(estado.Dados_Confirmados);
}

TEST(LeituraValores, SalaryAndCapitalTexts) {
    double v = 0;
    // A comma or a point both serve as the decimal mark of a salary. An empty text, repeated
    // separators, grouped thousands, letters or a minus sign are rejected.
    EXPECT_TRUE(leSalario(QStringLiteral("1500,50"), v));
    EXPECT_DOUBLE_EQ(v, 1500.5);
    EXPECT_TRUE(leSalario(QStringLiteral("1500.50"), v));
    EXPECT_DOUBLE_EQ(v, 1500.5);
    for (const char* ruim : {"", ",", "1,2,3", "1.500,00", "12a", "-5"}) {
        EXPECT_FALSE(leSalario(QString::fromLatin1(ruim), v)) << ruim;
    }
    // For a capital a point groups thousands wherever it stands, so 10.00 reads as 1000, and a
    // comma is the decimal mark.
    EXPECT_TRUE(leCapital(QStringLiteral("10.000"), v));
    EXPECT_DOUBLE_EQ(v, 10000);
    EXPECT_TRUE(leCapital(QStringLiteral("10.00"), v));
    EXPECT_DOUBLE_EQ(v, 1000);
    EXPECT_TRUE(leCapital(QStringLiteral("12500,5"), v));
    EXPECT_DOUBLE_EQ(v, 12500.5);
    // An empty capital reads as 0 and is accepted, while a lone point or comma is not.
    EXPECT_TRUE(leCapital(QString(), v));
    EXPECT_DOUBLE_EQ(v, 0);
    for (const char* ruim : {",", "1,2,3", "12a", "."}) {
        EXPECT_FALSE(leCapital(QString::fromLatin1(ruim), v)) << ruim;
    }
    // Thousands are grouped with points and no decimals are shown.
    EXPECT_EQ(textoCapital(1234567), QStringLiteral("1.234.567"));
}

}  // namespace
}  // namespace kormov
