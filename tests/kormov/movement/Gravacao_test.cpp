/*
 * Drives the entry window through the fixture's helpers to include, alter, exclude and undo
 * insured people, then reads the MOVIMENTO and MOVIMENTO_COB tables back to check what each save
 * wrote. movimento, campo and capitais turn stored rows into comparable text, and tabelas
 * snapshots both tables whole, so a refused or failed save can be shown to have written nothing.
 * Every box goes through MessageBoxSeam, and each test clears it just before the action it checks,
 * so mensagens() holds only that action's messages. novoGerente and confirmaNovoDoPlanoGrande type
 * and confirm a complete new titular, leaving only the capitals and the save to the test.
 */
#include "tests/kormov/movement/DigitacaoFixture.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace testsupport;
using kormov::kConjuge;
using kormov::kDependente;
using platform::ui::Answer;
using platform::ui::Icon;
using platform::ui::MessageBoxSeam;

// The reminder that must come before the success message when the proposal has to be printed and
// sent. The tests compare it as exact text.
const QString kImpressao = QStringLiteral(
    "Providenciar a impressão e o envio da Proposta de Adesão à Vantora com urgência");
// The refusal expected when the typed demission date is not before the period's start, or is not a
// real date.
const QString kDemissao = QStringLiteral(
    "Data de demissão deve ser anterior ao inicio de vigência da fatura de competência.");

// Adds database readers and typing routines to the entry fixture, so each test can act on the
// window and then check the stored rows.
class GravacaoTest : public DigitacaoTest {
protected:
    // Columns of a stored movement, NULL as "<null>".
    QVariantMap movimento(double cpf, int tipo) {
        // A missing row returns an empty map, which the exclusion tests use to show that a row was
        // deleted.
        auto rs = conexao.query(QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                                               "AND MOV_CPF = ? AND MOV_TIPO = ?"),
                                {kGrupo, cpf, tipo});
        QVariantMap linha;
        if (rs.empty()) {
            return linha;
        }
        for (const char* c :
             {"MOV_IDTITCONJ",   "MOV_NOME",      "MOV_DTNASC",        "MOV_SEXO",
              "MOV_ESTCIVIL",    "MOV_TPMOV",     "MOV_DTINICVIG",     "MOV_MATRICULA",
              "MOV_DOCTO_NUM",   "MOV_DOCTO_DIG", "MOV_DOCTO_ORGAO",   "MOV_DOCTO_EMISS",
              "MOV_SALARIO_ANT", "MOV_PLANO",     "MOV_CARGO",         "MOV_ADMISSAO",
              "MOV_SALARIO",     "MOV_CERTIFIC",  "MOV_FLAG_PROPOSTA", "MOV_DTMOV",
              "MOV_GRUPO_DE",    "MOV_PLANO_DE",  "MOV_BENEF",         "MOV_BENEFANT",
              "MOV_FLGIMPORT",   "MOV_FLGDUPL",   "MOV_CERTIFIC_TIT",  "MOV_CPF_NOVO"}) {
            // NULL becomes the marker "<null>" and any other value is trimmed, so a NULL column
            // and an empty text no longer compare equal.
            const QVariant v = rs.value(QString::fromLatin1(c));
            linha.insert(QString::fromLatin1(c),
                         v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed());
        }
        return linha;
    }
    // A column not among those collected by movimento comes back as an empty string.
    QString campo(double cpf, int tipo, const char* coluna) {
        return movimento(cpf, tipo).value(QString::fromLatin1(coluna)).toString();
    }
    // "ramo/cobertura=valor/anterior" of a person's stored capitals.
    QStringList capitais(double cpf, int tipo) {
        // Sorted by branch descending and then by coverage code, so the list order is fixed.
        // Values are written with two decimals, for example "930/19=150000.00/0.00".
        auto rs = conexao.query(
            QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, MOV_COB_VALANT "
                           "FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? "
                           "AND MOV_COB_TIPO = ? ORDER BY MOV_COB_RAMO DESC, MOV_COB_COD"),
            {kGrupo, cpf, tipo});
        QStringList t;
        for (; !rs.atEnd(); rs.moveNext()) {
            t << QStringLiteral("%1/%2=%3/%4")
                     .arg(rs.value(0).toLongLong())
                     .arg(rs.value(1).toLongLong())
                     .arg(rs.value(2).toDouble(), 0, 'f', 2)
                     .arg(rs.value(3).toDouble(), 0, 'f', 2);
        }
        return t;
    }
    // Every row of both tables, to compare a database before and after.
    QStringList tabelas() {
        QStringList t;
        for (const char* tabela : {"MOVIMENTO", "MOVIMENTO_COB"}) {
            // Ordering by the first four columns gives both snapshots the same row order, so a
            // list comparison finds any added, removed or changed row.
            auto rs = conexao.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 4")
                                        .arg(QString::fromLatin1(tabela)));
            for (; !rs.atEnd(); rs.moveNext()) {
                QStringList linha;
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    linha << rs.value(i).toString();
                }
                // Each row becomes its columns' text joined by '|'.
                t << linha.join(u'|');
            }
        }
        return t;
    }
    // Inserts a capital limit row for person type 1 (the titular) of one plan's branch and
    // coverage.
    void limiteTitular(int plano, int ramo, int cob, double minimo, double maximo) {
        conexao.execute(
            QStringLiteral("INSERT INTO PLANO_LIMITE_COB (PLL_CODSBG, PLL_PLANO, PLL_TIPO_DEP, "
                           "PLL_COD_RAMO, PLL_COD_COB, PLL_LIMITE_CAP_MIN, PLL_LIMITE_CAP_MAX) "
                           "VALUES (?, ?, 1, ?, ?, ?, ?)"),
            {kGrupo, plano, ramo, cob, minimo, maximo});
    }
    // A new titular of the plan of ten coverages, typed in and confirmed.
    void confirmaNovoDoPlanoGrande(double cpf) {
        // Ends with the confirmation, so the capital boxes of the ten-coverage plan are left for
        // the caller to fill.
        botao(QStringLiteral("incluir"));
        carregaCpf(cpf);
        escolhePlano(kPlanoGrande);
        digita("TxtNome", QStringLiteral("ana souza"));
        digita("TxtDatanasc", QStringLiteral("15/06/1970"));
        escolhe("CmbSexo", 1);
        digita("TxtMatricula", QStringLiteral("M-1"));
        digita("TxtAdmissao", QStringLiteral("01/04/2008"));
        digita("txtSalario", QStringLiteral("2000"));
        clica("cmdConfirma");
    }

    // A new titular of the job-title plan typed and confirmed, capitals typed.
    void novoGerente(const QString& principal, const QString& opcional) {
        // Clearing messages first lets the check after the confirmation see only what the
        // confirmation showed.
        limpaMensagens();
        botao(QStringLiteral("incluir"));
        carregaCpf(kNovo);
        escolhePlano(kPlanoCargo);
        digita("TxtNome", QStringLiteral("ana souza"));
        digita("TxtDatanasc", QStringLiteral("15/06/1970"));
        escolhe("CmbSexo", 1);
        digita("TxtMatricula", QStringLiteral("M-1"));
        escolhe("Cmb_Cargo", lista("Cmb_Cargo")->findText(QStringLiteral("GERENTE")));
        digita("TxtAdmissao", QStringLiteral("01/04/2008"));
        // The salary uses a comma as decimal separator, and the first save test reads it back as
        // 1234.56.
        digita("txtSalario", QStringLiteral("1234,56"));
        clica("cmdConfirma");
        // A fatal assertion here returns only from this helper, so the calling test goes on.
        ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
        // The capitals are typed only after the confirmation, which opens the capital boxes and
        // gives the first one the focus.
        digita("TxtCap_1", principal);
        digita("TxtCap_2", opcional);
        // The last clear leaves an empty message list for the save that follows.
        limpaMensagens();
    }
    void salva() {
        // Clearing just before the click makes each save's check see that save's boxes alone.
        limpaMensagens();
        clica("picSalvar");
    }
};

// A full inclusion of a new job-title titular. The name is stored uppercase and dates are stored
// as yyyy/mm/dd, with MOV_DTMOV and MOV_DTINICVIG taken from the period start. Sex index 1 is
// stored as "2", and the proposal flag is "S". Both typed capitals are stored under branch 930.
TEST_F(GravacaoTest, ATitularWithTwoCoveragesIsStored) {
    // Without a limit row for coverage 57 only 0 passes there, as the limits test shows, so this
    // row lets the 50000 optional capital through.
    limiteTitular(kPlanoCargo, 930, 57, 0, 100000);
    novoGerente(QStringLiteral("150000"), QStringLiteral("50000"));
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Inclusão efetuada com sucesso")});
    // Empty document fields are expected as empty text, not "<null>", while the emission date
    // holds the zero placeholder "00/00/0000".
    const QVariantMap esperado{
        {QStringLiteral("MOV_IDTITCONJ"), QStringLiteral("0")},
        {QStringLiteral("MOV_NOME"), QStringLiteral("ANA SOUZA")},
        {QStringLiteral("MOV_DTNASC"), QStringLiteral("1970/06/15")},
        {QStringLiteral("MOV_SEXO"), QStringLiteral("2")},
        {QStringLiteral("MOV_ESTCIVIL"), QStringLiteral("5")},
        {QStringLiteral("MOV_TPMOV"), QStringLiteral("1")},
        {QStringLiteral("MOV_DTINICVIG"), QStringLiteral("2008/04/01")},
        {QStringLiteral("MOV_MATRICULA"), QStringLiteral("M-1")},
        {QStringLiteral("MOV_DOCTO_NUM"), QString()},
        {QStringLiteral("MOV_DOCTO_DIG"), QString()},
        {QStringLiteral("MOV_DOCTO_ORGAO"), QString()},
        {QStringLiteral("MOV_DOCTO_EMISS"), QStringLiteral("00/00/0000")},
        {QStringLiteral("MOV_SALARIO_ANT"), QStringLiteral("0")},
        {QStringLiteral("MOV_PLANO"), QStringLiteral("1")},
        {QStringLiteral("MOV_CARGO"), QStringLiteral("GERENTE")},
        {QStringLiteral("MOV_ADMISSAO"), QStringLiteral("2008/04/01")},
        {QStringLiteral("MOV_SALARIO"), QStringLiteral("1234.56")},
        {QStringLiteral("MOV_CERTIFIC"), QStringLiteral("0")},
        {QStringLiteral("MOV_FLAG_PROPOSTA"), QStringLiteral("S")},
        {QStringLiteral("MOV_DTMOV"), QStringLiteral("2008/04/01")},
        {QStringLiteral("MOV_GRUPO_DE"), QStringLiteral("0")},
        {QStringLiteral("MOV_PLANO_DE"), QStringLiteral("0")},
        {QStringLiteral("MOV_BENEF"), QStringLiteral("1")},
        {QStringLiteral("MOV_BENEFANT"), QStringLiteral("1")},
        {QStringLiteral("MOV_FLGIMPORT"), QStringLiteral("N")},
        {QStringLiteral("MOV_FLGDUPL"), QStringLiteral("N")},
        {QStringLiteral("MOV_CERTIFIC_TIT"), QStringLiteral("0")},
        {QStringLiteral("MOV_CPF_NOVO"), QStringLiteral("0")},
    };
    const QVariantMap gravado = movimento(kNovo, 1);
    // Only the keys listed above are compared, and each mismatch is reported under its column
    // name.
    for (auto i = esperado.begin(); i != esperado.end(); ++i) {
        EXPECT_EQ(gravado.value(i.key()).toString(), i.value().toString()) << i.key().toStdString();
    }
    EXPECT_EQ(capitais(kNovo, 1), (QStringList{QStringLiteral("930/19=150000.00/0.00"),
                                               QStringLiteral("930/57=50000.00/0.00")}));
    // The window is ready for the next person, in the same mode.
    EXPECT_TRUE(texto("TxtCPF").isEmpty());
    EXPECT_TRUE(texto("TxtNome").isEmpty());
    EXPECT_EQ(texto("CmbTipo"), QStringLiteral("Titular"));
    EXPECT_EQ(estado().Modo_Digitacao, QStringLiteral("incluir"));
    EXPECT_FALSE(estado().Dados_Confirmados);
}

// Each case types the two capitals, snapshots the tables, moves the focus to the name and saves.
// The refusal must leave the tables unchanged and the typed name in place, and PicDesprezar then
// discards the person before the next case. The messages are compared verbatim, including their
// doubled and trailing spaces. The capitals are typed with a dot as thousands separator.
TEST_F(GravacaoTest, CapitalLimitsOfATitularRefuseBeforeAnyWrite) {
    struct Caso {
        const char* principal;
        const char* opcional;
        const char* mensagem;
        const char* foco;  // nullptr: stays where it was
    };
    const Caso casos[] = {
        {"250.001", "0", "Capital MN  maior que o máximo permitido", nullptr},
        {"9.999", "0", "Capital MN menor que o mínimo permitido ", nullptr},
        {"100.000", "1", "Capital HO maior que o permitido ", "TxtCap_2"},
    };
    for (const Caso& c : casos) {
        novoGerente(QString::fromLatin1(c.principal), QString::fromLatin1(c.opcional));
        const QStringList antes = tabelas();
        // With the focus moved to the name first, the TxtCap_2 case shows that the refusal itself
        // put the focus on the box at fault.
        foca("TxtNome");
        salva();
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)})
            << c.principal << " " << mensagens().join(u'|').toStdString() << " "
            << texto("TxtCap_1").toStdString() << " " << texto("TxtCap_2").toStdString();
        if (c.foco != nullptr) {
            EXPECT_EQ(focado(), QString::fromLatin1(c.foco));
        }
        EXPECT_EQ(tabelas(), antes);
        EXPECT_EQ(texto("TxtNome"), QStringLiteral("ANA SOUZA"));
        // Discarding empties the window, so novoGerente can type the same CPF again in the next
        // case.
        clica("PicDesprezar");
    }
    // The maximum itself passes; the optional coverage without a limit row only with 0.
    novoGerente(QStringLiteral("250.000"), QStringLiteral("0"));
    // 250.000 equals the maximum and is accepted, while 250.001 in the first case was refused.
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Inclusão efetuada com sucesso")});
    EXPECT_EQ(capitais(kNovo, 1), QStringList{QStringLiteral("930/19=250000.00/0.00")});
}

// The checks before saving run in a fixed order. An empty CPF shows nothing and only sends the
// focus back to TxtCPF. Data typed but not confirmed is refused with the focus on cmdConfirma, and
// no row exists for that CPF afterwards.
TEST_F(GravacaoTest, ChecksBeforeTheSaveInTheirOrder) {
    botao(QStringLiteral("incluir"));
    // An empty CPF box only takes the focus back.
    foca("TxtNome");
    salva();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(focado(), QStringLiteral("TxtCPF"));
    // Typed but never confirmed.
    carregaCpf(kNovo);
    escolhePlano(kPlanoCargo);
    digita("TxtNome", QStringLiteral("ana souza"));
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Faltou Confirmar os Dados do Funcionário")});
    EXPECT_EQ(focado(), QStringLiteral("cmdConfirma"));
    EXPECT_EQ(
        conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO WHERE MOV_CPF = ?"), {kNovo})
            .toInt(),
        0);
}

// A two-digit document number is refused with the focus on it. After a full document is typed, an
// emptied registration is refused next. Once both are filled the save succeeds: the issuing body
// is stored uppercase, while the emission date keeps the dd/mm/yyyy form it was typed in.
TEST_F(GravacaoTest, AnIdentityDocumentAndTheRegistrationAreChecked) {
    limiteTitular(kPlanoCargo, 930, 57, 0, 100000);
    novoGerente(QStringLiteral("150000"), QStringLiteral("0"));
    digita("txtNumdoc", QStringLiteral("12"));
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("RG Inválido ou Incompleto")});
    EXPECT_EQ(focado(), QStringLiteral("txtNumdoc"));
    digita("txtNumdoc", QStringLiteral("24681357"));
    digita("txtDocDig", QStringLiteral("1"));
    digita("txtOrgao", QStringLiteral("ssp"));
    digita("txtEmissao", QStringLiteral("10/02/1990"));
    // clear() empties the box directly, so the required-registration rule is reached without
    // typing.
    caixa("TxtMatricula")->clear();
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Matrícula é obrigatória")});
    EXPECT_EQ(focado(), QStringLiteral("TxtMatricula"));
    digita("TxtMatricula", QStringLiteral("M-2"));
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Inclusão efetuada com sucesso")});
    EXPECT_EQ(campo(kNovo, 1, "MOV_DOCTO_NUM"), QStringLiteral("24681357"));
    EXPECT_EQ(campo(kNovo, 1, "MOV_DOCTO_ORGAO"), QStringLiteral("SSP"));
    EXPECT_EQ(campo(kNovo, 1, "MOV_DOCTO_EMISS"), QStringLiteral("10/02/1990"));
}

// A spouse stores the titular's CPF as MOV_IDTITCONJ, his certificate (100 here), and his
// admission and vigência dates. Her salary is 0 and her two capitals come from his. A dependant of
// the multiple plan takes its titular's certificate 300 and plan, and 20% of his 30000 capital
// gives 6000.00.
TEST_F(GravacaoTest, ASpouseAndADependantTakeTheirTitularsCapitals) {
    digitaDependente({kPlanoCargo, kConjuge, kNovo, kCpfTitular, QStringLiteral("ANA DA SILVA"),
                      QStringLiteral("15/06/1975"), 1, 1});
    clica("cmdConfirma");
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Inclusão efetuada com sucesso")});
    EXPECT_EQ(campo(kNovo, 2, "MOV_IDTITCONJ"), cpfTexto(kCpfTitular));
    EXPECT_EQ(campo(kNovo, 2, "MOV_CERTIFIC_TIT"), QStringLiteral("100"));
    EXPECT_EQ(campo(kNovo, 2, "MOV_ADMISSAO"), QStringLiteral("2008/04/01"));
    EXPECT_EQ(campo(kNovo, 2, "MOV_DTINICVIG"), QStringLiteral("2008/04/01"));
    EXPECT_EQ(campo(kNovo, 2, "MOV_TPMOV"), QStringLiteral("1"));
    EXPECT_EQ(campo(kNovo, 2, "MOV_SALARIO"), QStringLiteral("0"));
    EXPECT_EQ(capitais(kNovo, 2), (QStringList{QStringLiteral("930/19=50000.00/0.00"),
                                               QStringLiteral("930/57=10000.00/0.00")}));

    // A dependant of a titular of the plan that covers dependants.
    PessoaTeste pai;
    pai.cpf = kNovo2;
    pai.nome = QStringLiteral("PAI MULTIPLO");
    pai.plano = kPlanoMultiplo;
    pai.certificado = 300;
    inserePessoa(conexao, pai);
    // The capital row belongs to type 1, the titular's row.
    insereCapital(conexao, kNovo2, 1, 930, 19, 30000);
    constexpr double kFilho = 71428571450;
    limpaMensagens();
    digitaDependente({kPlanoMultiplo, kDependente, kFilho, kNovo2, QStringLiteral("FILHO MULTIPLO"),
                      QStringLiteral("15/06/2000"), 0, 0});
    clica("cmdConfirma");
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Inclusão efetuada com sucesso")});
    EXPECT_EQ(campo(kFilho, 3, "MOV_CERTIFIC_TIT"), QStringLiteral("300"));
    EXPECT_EQ(campo(kFilho, 3, "MOV_PLANO"), QStringLiteral("2"));
    // 20% of 30.000.
    EXPECT_EQ(capitais(kFilho, 3), QStringList{QStringLiteral("930/19=6000.00/0.00")});
}

// Altering a stored titular sets MOV_TPMOV to 2 and MOV_DTMOV to the period start. The untouched
// salary 3000 and vigência 2005/01/01 are kept, and both capitals are rewritten. His spouse is
// also marked as an alteration, with capitals derived from his new ones. A pending inclusion that
// is altered keeps MOV_TPMOV 1, and its MOV_DTMOV comes from its vigência, 2008/03/01.
TEST_F(GravacaoTest, AnAlterationOfAStoredInsuredBringsHisSpouseInLine) {
    limiteTitular(kPlanoCargo, 930, 57, 0, 100000);
    // Every row gets a document number the save accepts, so the alteration gets past the identity
    // check and reaches the write.
    conexao.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_DOCTO_NUM = '24681357'"));
    botao(QStringLiteral("alterar"));
    carregaCpf(kCpfTitular);
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    digita("TxtNome", QStringLiteral("joao da silva santos"));
    digita("TxtCap_2", QStringLiteral("60000"));
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Alteração efetuada com sucesso")});
    EXPECT_EQ(campo(kCpfTitular, 1, "MOV_NOME"), QStringLiteral("JOAO DA SILVA SANTOS"));
    EXPECT_EQ(campo(kCpfTitular, 1, "MOV_TPMOV"), QStringLiteral("2"));
    EXPECT_EQ(campo(kCpfTitular, 1, "MOV_DTMOV"), QStringLiteral("2008/04/01"));
    EXPECT_EQ(campo(kCpfTitular, 1, "MOV_SALARIO"), QStringLiteral("3000"));
    EXPECT_EQ(campo(kCpfTitular, 1, "MOV_DTINICVIG"), QStringLiteral("2005/01/01"));
    EXPECT_EQ(capitais(kCpfTitular, 1), (QStringList{QStringLiteral("930/19=100000.00/0.00"),
                                                     QStringLiteral("930/57=60000.00/0.00")}));
    // His spouse follows him: an alteration, with capitals derived from his.
    EXPECT_EQ(campo(kCpfConjuge, 2, "MOV_TPMOV"), QStringLiteral("2"));
    EXPECT_EQ(capitais(kCpfConjuge, 2), (QStringList{QStringLiteral("930/19=50000.00/0.00"),
                                                     QStringLiteral("930/57=15000.00/0.00")}));

    // A pending inclusion altered stays an inclusion, dated by its vigência.
    insereCapital(conexao, kPendente, 1, 930, 19, 20000);
    limpaMensagens();
    botao(QStringLiteral("alterar"));
    carregaCpf(kPendente);
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    digita("TxtMatricula", QStringLiteral("NOVA"));
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Alteração efetuada com sucesso")})
        << mensagens().join(u'|').toStdString();
    EXPECT_EQ(campo(kPendente, 1, "MOV_TPMOV"), QStringLiteral("1"));
    EXPECT_EQ(campo(kPendente, 1, "MOV_MATRICULA"), QStringLiteral("NOVA"));
    EXPECT_EQ(campo(kPendente, 1, "MOV_DTMOV"), QStringLiteral("2008/03/01"));
}

// A dependant pending inclusion (MOV_TPMOV 1, certificate 0) and a spouse capital are added before
// the exclusion. 01/04/2008 is not before the period start and 31/02/2008 is no real date, so both
// are refused with the focus on the date and no write. With 31/03/2008 the titular and spouse are
// marked 7 with their capitals kept, and the pending dependant is deleted along with its capitals.
TEST_F(GravacaoTest, ExcludingATitularCascadesToHisDependants) {
    PessoaTeste filho;
    filho.cpf = kNovo2;
    filho.tipo = 3;
    filho.titular = kCpfTitular;
    filho.nome = QStringLiteral("FILHO PENDENTE");
    filho.tpmov = 1;
    filho.certificado = 0;
    inserePessoa(conexao, filho);
    insereCapital(conexao, kNovo2, 3, 930, 19, 10000);
    // This gives the spouse exactly one capital row, which the count after the exclusion checks.
    insereCapital(conexao, kCpfConjuge, 2, 930, 19, 50000);

    botao(QStringLiteral("excluir"));
    carregaCpf(kCpfTitular);
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    // The snapshot is taken after loading and before the refused saves, so each refusal is
    // compared with the same tables.
    const QStringList antes = tabelas();
    // The demission date must come before the period's start.
    for (const char* data : {"01/04/2008", "31/02/2008"}) {
        digita("TxtDatamov", QString::fromLatin1(data));
        salva();
        EXPECT_EQ(mensagens(), QStringList{kDemissao}) << data;
        EXPECT_EQ(focado(), QStringLiteral("TxtDatamov"));
        EXPECT_EQ(tabelas(), antes);
    }
    digita("TxtDatamov", QStringLiteral("31/03/2008"));
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Exclusão efetuada com sucesso")});
    EXPECT_EQ(campo(kCpfTitular, 1, "MOV_TPMOV"), QStringLiteral("7"));
    // The period's start, not the typed demission date.
    EXPECT_EQ(campo(kCpfTitular, 1, "MOV_DTMOV"), QStringLiteral("2008/04/01"));
    EXPECT_EQ(capitais(kCpfTitular, 1).size(), 2);
    EXPECT_EQ(campo(kCpfConjuge, 2, "MOV_TPMOV"), QStringLiteral("7"));
    EXPECT_EQ(campo(kCpfConjuge, 2, "MOV_CERTIFIC_TIT"), QStringLiteral("100"));
    EXPECT_EQ(capitais(kCpfConjuge, 2).size(), 1);
    // The dependant the insurer never got is gone, coverages and all.
    EXPECT_TRUE(movimento(kNovo2, 3).isEmpty());
    EXPECT_TRUE(capitais(kNovo2, 3).isEmpty());
    // After the exclusion the window stays in exclusion mode with the CPF box open for the next
    // person.
    EXPECT_EQ(estado().Modo_Digitacao, QStringLiteral("excluir"));
    EXPECT_TRUE(habilitado("TxtCPF"));
}

// Excluding a pending inclusion removes its movement row and its capitals instead of marking them
// 7.
TEST_F(GravacaoTest, ExcludingAPendingInclusionDeletesIt) {
    insereCapital(conexao, kPendente, 1, 930, 19, 10000);
    botao(QStringLiteral("excluir"));
    // The answer is set before the CPF is loaded, so any question the load asks gets Yes.
    responde(Answer::Yes);
    carregaCpf(kPendente);
    digita("TxtDatamov", QStringLiteral("15/03/2008"));
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Exclusão efetuada com sucesso")});
    EXPECT_TRUE(movimento(kPendente, 1).isEmpty());
    EXPECT_TRUE(capitais(kPendente, 1).isEmpty());
}

// MOV_DTMOV is first moved to an old date, so the check can show the undo writes the period start.
// Answering Yes on load puts the window in undo mode. The save then stores MOV_TPMOV 2 and the
// period start, and returns the mode and caption to exclusion.
TEST_F(GravacaoTest, UndoingAnExclusionStoresAnAlterationOfThePeriod) {
    conexao.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_DTMOV = '2007/05/05' "
                                   "WHERE MOV_CPF = ?"),
                    {kExcluindo});
    botao(QStringLiteral("excluir"));
    responde(Answer::Yes);
    carregaCpf(kExcluindo);
    ASSERT_EQ(estado().Modo_Digitacao, QStringLiteral("desfazer"));
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Exclusão desfeita com sucesso.")});
    EXPECT_EQ(campo(kExcluindo, 1, "MOV_TPMOV"), QStringLiteral("2"));
    EXPECT_EQ(campo(kExcluindo, 1, "MOV_DTMOV"), QStringLiteral("2008/04/01"));
    EXPECT_EQ(estado().Modo_Digitacao, QStringLiteral("excluir"));
    EXPECT_EQ(texto("lblFuncao"), QStringLiteral("Excluir"));
}

// Discarding while in undo mode goes back to exclusion mode and caption, empties the boxes,
// reopens the CPF box with the focus and writes nothing.
TEST_F(GravacaoTest, ADiscardLeavesTheUndoAndTheTableAlone) {
    botao(QStringLiteral("excluir"));
    responde(Answer::Yes);
    carregaCpf(kExcluindo);
    const QStringList antes = tabelas();
    clica("PicDesprezar");
    EXPECT_EQ(estado().Modo_Digitacao, QStringLiteral("excluir"));
    EXPECT_EQ(texto("lblFuncao"), QStringLiteral("Excluir"));
    EXPECT_TRUE(texto("TxtCPF").isEmpty());
    EXPECT_TRUE(texto("TxtNome").isEmpty());
    EXPECT_TRUE(habilitado("TxtCPF"));
    EXPECT_EQ(focado(), QStringLiteral("TxtCPF"));
    EXPECT_EQ(tabelas(), antes);
}

// The same CPF is inserted between the typing and the save. The save is refused with the tables
// unchanged and the typed name kept.
TEST_F(GravacaoTest, ADuplicateInclusionIsRefusedWithNothingWritten) {
    limiteTitular(kPlanoCargo, 930, 57, 0, 100000);
    novoGerente(QStringLiteral("150000"), QStringLiteral("50000"));
    // Another entry stored the same person meanwhile.
    PessoaTeste outro;
    outro.cpf = kNovo;
    outro.nome = QStringLiteral("JA GRAVADA");
    inserePessoa(conexao, outro);
    const QStringList antes = tabelas();
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Já existe um segurado o CPF informado.")});
    EXPECT_EQ(tabelas(), antes);
    EXPECT_EQ(texto("TxtNome"), QStringLiteral("ANA SOUZA"));
}

// The optional capital decides the proposal flag. At exactly 350.000 the flag stays "S" with no
// reminder. At 350.000,01 it becomes "N" and the print reminder comes first. Capital_Excedido
// always holds the opposite letter. The capital is typed with a dot as thousands separator and a
// comma as decimal.
TEST_F(GravacaoTest, TheProposalThresholdOnBothSides) {
    struct Caso {
        const char* capital;
        const char* flag;
        QStringList lembretes;
    };
    const Caso casos[] = {
        {"350.000", "S", {}},
        {"350.000,01", "N", {kImpressao}},
    };
    // A 400000 limit on coverage 27 lets both threshold values pass the limit check.
    limiteTitular(kPlanoGrande, 930, 27, 0, 400000);
    double cpf = kNovo;
    for (const Caso& c : casos) {
        limpaMensagens();
        confirmaNovoDoPlanoGrande(cpf);
        ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
        // The main capital is rewritten whole by the scale; the optional one keeps its cents.
        digita("TxtCap_1", QStringLiteral("100000"));
        digita("TxtCap_2", QString::fromLatin1(c.capital));
        salva();
        QStringList esperado = c.lembretes;
        esperado << QStringLiteral("Inclusão efetuada com sucesso");
        EXPECT_EQ(mensagens(), esperado)
            << c.capital << mensagens().join(u'|').toStdString() << texto("TxtCap_1").toStdString();
        // Every box before the final success message must be informational. Writing i + 1 < size
        // means an empty list runs no iteration, where size() - 1 would wrap around.
        for (size_t i = 0; i + 1 < MessageBoxSeam::shown().size(); ++i) {
            EXPECT_EQ(MessageBoxSeam::shown().at(i).icon, Icon::Information);
        }
        EXPECT_EQ(campo(cpf, 1, "MOV_FLAG_PROPOSTA"), QString::fromLatin1(c.flag))
            << c.capital << capitais(cpf, 1).join(u' ').toStdString();
        EXPECT_EQ(contexto.Valores_Capital.Capital_Excedido,
                  QString::fromLatin1(*c.flag == 'S' ? "N" : "S"));
        // The second case needs another CPF, since the first one is now stored.
        cpf = kNovo2;
    }
}

// The big plan opens ten capital boxes. Three are typed, including the tenth, and exactly three
// coverage rows are stored, among them the tenth box's 817/54 at 1234.00.
TEST_F(GravacaoTest, APlanWithMoreThanEightCoveragesIsSavedWhole) {
    limiteTitular(kPlanoGrande, 817, 54, 0, 90000);
    limiteTitular(kPlanoGrande, 930, 27, 0, 90000);
    confirmaNovoDoPlanoGrande(kNovo);
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    ASSERT_EQ(principal->caixasCapital(), 10);
    digita("TxtCap_1", QStringLiteral("100000"));
    digita("TxtCap_2", QStringLiteral("2000"));
    digita("TxtCap_10", QStringLiteral("1234"));
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Inclusão efetuada com sucesso")});
    const QStringList gravados = capitais(kNovo, 1);
    EXPECT_EQ(gravados.size(), 3) << gravados.join(u' ').toStdString();
    EXPECT_TRUE(gravados.contains(QStringLiteral("817/54=1234.00/0.00")))
        << gravados.join(u' ').toStdString();
    EXPECT_TRUE(gravados.contains(QStringLiteral("930/19=100000.00/0.00")));
}

// A trigger aborts every insert into MOVIMENTO_COB. The save shows one critical box whose text
// holds the statement label, the trigger's text and platform::erroPrograma. Both tables are
// unchanged and no transaction is left open, so the movement row written before the coverages was
// rolled back too. Once the trigger is dropped, the same typed data saves.
TEST_F(GravacaoTest, AFailingWriterLeavesTheTablesAsTheyWere) {
    limiteTitular(kPlanoCargo, 930, 57, 0, 100000);
    // SQLite's RAISE(ABORT) makes the insert fail with the given text, which the box must repeat.
    conexao.execute(
        QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON MOVIMENTO_COB "
                       "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    novoGerente(QStringLiteral("150000"), QStringLiteral("50000"));
    const QStringList antes = tabelas();
    salva();
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u) << mensagens().join(u'|').toStdString();
    const auto& caixa = MessageBoxSeam::shown().at(0);
    EXPECT_EQ(caixa.icon, Icon::Critical);
    EXPECT_TRUE(caixa.text.contains(QStringLiteral("TABELA_MOVIM_COB_INCL")))
        << caixa.text.toStdString();
    EXPECT_TRUE(caixa.text.contains(QStringLiteral("disco cheio"))) << caixa.text.toStdString();
    EXPECT_TRUE(caixa.text.contains(QString::number(platform::erroPrograma)))
        << caixa.text.toStdString();
    EXPECT_EQ(tabelas(), antes);
    EXPECT_FALSE(conexao.inTransaction());
    // The typed person stays for another try.
    EXPECT_EQ(texto("TxtNome"), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(texto("TxtCPF"), cpfTexto(kNovo));
    conexao.execute(QStringLiteral("DROP TRIGGER falha"));
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Inclusão efetuada com sucesso")});
    EXPECT_EQ(capitais(kNovo, 1).size(), 2);
}

// The trigger rejects only updates of rows with MOV_TIPO 2, so the titular's exclusion fails while
// marking his spouse. The box names the failing statement, its label joined to the SQL text. The
// titular's own update is rolled back as well, so the tables are unchanged and no transaction
// stays open.
TEST_F(GravacaoTest, AFailingExclusionNamesItsStatement) {
    conexao.execute(
        QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON MOVIMENTO "
                       "WHEN NEW.MOV_TIPO = 2 BEGIN SELECT RAISE(ABORT, 'travado'); "
                       "END"));
    botao(QStringLiteral("excluir"));
    carregaCpf(kCpfTitular);
    digita("TxtDatamov", QStringLiteral("31/03/2008"));
    const QStringList antes = tabelas();
    salva();
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u) << mensagens().join(u'|').toStdString();
    EXPECT_TRUE(MessageBoxSeam::shown().at(0).text.contains(
        QStringLiteral("ROT_EXCLUIRUPDATE MOVIMENTO SET MOV_TPMOV = 7")))
        << MessageBoxSeam::shown().at(0).text.toStdString();
    EXPECT_EQ(tabelas(), antes);
    EXPECT_FALSE(conexao.inTransaction());
}

// A provisional person's new CPF is refused when it equals another insured's CPF, with the focus
// on TxtCPFnovo. kNovo is accepted and stored in MOV_CPF_NOVO. Saving again with that value loaded
// passes, because his own row does not count as another insured. A new CPF already held as
// MOV_CPF_NOVO by someone else gets a different message.
TEST_F(GravacaoTest, TheNewCpfOfAProvisionalOneIsCheckedAgainstOthersOnly) {
    limiteTitular(kPlanoCargo, 930, 57, 0, 100000);
    conexao.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_DOCTO_NUM = '24681357'"));
    insereCapital(conexao, kProvisorio, 1, 930, 19, 100000);
    // A fatal assertion inside the lambda returns only from the lambda, and the test goes on to
    // its checks.
    const auto altera = [this](const QString& cpfNovo) {
        limpaMensagens();
        botao(QStringLiteral("alterar"));
        carregaCpf(kProvisorio);
        ASSERT_TRUE(visivel("TxtCPFnovo"));
        // A null QString leaves the box as the load filled it. An empty but non-null string would
        // still be typed.
        if (!cpfNovo.isNull()) {
            digita("TxtCPFnovo", cpfNovo);
        }
        salva();
    };
    const struct {
        double cpfNovo;
        const char* mensagem;
    } recusas[] = {
        {kCpfTitular, "Já existe segurado com este novo CPF"},
        {kCpfConjuge, "Já existe segurado com este novo CPF"},
    };
    for (const auto& r : recusas) {
        altera(cpfTexto(r.cpfNovo));
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(focado(), QStringLiteral("TxtCPFnovo"));
        // Discarding between refusals lets the next call load the same provisional person again.
        clica("PicDesprezar");
    }
    altera(cpfTexto(kNovo));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Alteração efetuada com sucesso")});
    EXPECT_EQ(campo(kProvisorio, 1, "MOV_CPF_NOVO"), cpfTexto(kNovo));
    // Saved again with the new CPF it already holds: his own row is no other insured.
    altera(QString());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Alteração efetuada com sucesso")});
    // Another person may not take that new CPF.
    PessoaTeste outro;
    outro.cpf = 12340000246;
    outro.certificado = 2;
    outro.nome = QStringLiteral("OUTRO");
    // This person already holds kNovo2 as new CPF, which makes the last attempt a clash with
    // another person's new CPF.
    outro.cpfNovo = kNovo2;
    inserePessoa(conexao, outro);
    altera(cpfTexto(kNovo2));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Já existe segurado com este CPF novo")});
}

// On a plan whose coverage type is changed to "AP", the limit row for coverage 57 (1000 to 30000)
// is checked as a range. 50000 is refused with the focus on TxtCap_2 and nothing written. 30000,
// the maximum itself, saves.
TEST_F(GravacaoTest, AccidentPlanLimitsApplyByCoverageAndPersonType) {
    conexao.execute(QStringLiteral("UPDATE PLANO SET PLA_TIPO_COBERT = 'AP' WHERE PLA_PLANO = ?"),
                    {kPlanoCargo});
    limiteTitular(kPlanoCargo, 930, 57, 1000, 30000);
    novoGerente(QStringLiteral("150000"), QStringLiteral("50000"));
    const QStringList antes = tabelas();
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Capital  HO fora do limite!")});
    EXPECT_EQ(focado(), QStringLiteral("TxtCap_2"));
    EXPECT_EQ(tabelas(), antes);
    digita("TxtCap_2", QStringLiteral("30000"));
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Inclusão efetuada com sucesso")})
        << mensagens().join(u'|').toStdString();
    EXPECT_TRUE(capitais(kNovo, 1).contains(QStringLiteral("930/57=30000.00/0.00")))
        << capitais(kNovo, 1).join(u' ').toStdString();
}

// The spouse type is chosen before the CPF loads, so the exclusion acts on the spouse's row. She
// is marked 7 with the period start, and the titular's MOV_TPMOV keeps the value read before the
// test.
TEST_F(GravacaoTest, ExcludingASpouseLeavesHerTitularAlone) {
    const QString titularAntes =
        movimento(kCpfTitular, 1).value(QStringLiteral("MOV_TPMOV")).toString();
    botao(QStringLiteral("excluir"));
    escolhe("CmbTipo", kConjuge);
    carregaCpf(kCpfConjuge);
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    salva();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Exclusão efetuada com sucesso")});
    EXPECT_EQ(campo(kCpfConjuge, 2, "MOV_TPMOV"), QStringLiteral("7"));
    EXPECT_EQ(campo(kCpfConjuge, 2, "MOV_DTMOV"), QStringLiteral("2008/04/01"));
    EXPECT_EQ(campo(kCpfTitular, 1, "MOV_TPMOV"), titularAntes);
    EXPECT_FALSE(conexao.inTransaction());
}

// Each case changes SBG_DPS and SBG_IMPRDPS and reopens the window. With DPS "N" and printing "S",
// the print reminder shows and the flag is "N". With printing "N", or with DPS "S", the send
// reminder shows and the flag is "S". Choosing index 1 of CmbBenef stores MOV_BENEF "2".
TEST_F(GravacaoTest, TheProposalRemindersFollowTheSubgroupsSettings) {
    const QString envio =
        QStringLiteral("Providenciar o envio da Proposta de Adesão à Vantora com urgência");
    const struct {
        const char* dps;
        const char* imprDps;
        const char* flag;
        QStringList lembretes;
    } casos[] = {
        {"N", "S", "N", {kImpressao}},
        {"N", "N", "S", {envio}},
        {"S", "N", "S", {envio}},
    };
    limiteTitular(kPlanoCargo, 930, 57, 0, 100000);
    for (const auto& c : casos) {
        // The previous case's rows are removed first, so the same CPF can be included again
        // without the duplicate refusal.
        conexao.execute(QStringLiteral("DELETE FROM MOVIMENTO WHERE MOV_CPF = ?"), {kNovo});
        conexao.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB WHERE MOV_COB_CPF = ?"), {kNovo});
        conexao.execute(
            QStringLiteral(
                "UPDATE PARAMETRO SET SBG_DPS = ?, SBG_IMPRDPS = ? WHERE SBG_CODSBG = ?"),
            {QString::fromLatin1(c.dps), QString::fromLatin1(c.imprDps), kGrupo});
        // Reopening the window is what makes it read the new sub-group settings. Without it, the
        // values loaded at start would still apply.
        abreCom(kGrupo);
        novoGerente(QStringLiteral("150000"), QStringLiteral("0"));
        // Named beneficiaries call for the proposal.
        escolhe("CmbBenef", 1);
        salva();
        QStringList esperado = c.lembretes;
        esperado << QStringLiteral("Inclusão efetuada com sucesso");
        EXPECT_EQ(mensagens(), esperado)
            << c.dps << c.imprDps << mensagens().join(u'|').toStdString();
        EXPECT_EQ(campo(kNovo, 1, "MOV_FLAG_PROPOSTA"), QString::fromLatin1(c.flag))
            << c.dps << c.imprDps;
        EXPECT_EQ(campo(kNovo, 1, "MOV_BENEF"), QStringLiteral("2"));
    }
}

}  // namespace
