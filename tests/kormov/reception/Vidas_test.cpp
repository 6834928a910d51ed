/*
 * Tests how the reception stores the lives of a received file. For an invoice, life records go to
 * VIDAS and VIDAS_COB; for an initial load (invoice 0), they go to MOVIMENTO and MOVIMENTO_COB.
 * comVidas builds a file with the minimal definition, the given lives and, for an invoice,
 * fechaFatura's closing records. Receiving an invoice after an initial load reconciles the billed
 * lives against MOVIMENTO: differences go to CONTROLES and MOVIMENTO is rebuilt from the invoice.
 * Other tests cover old-layout coverages, dates and texts, renumbered movement types, the
 * provisional CPF flag, and rollback of the whole file on failure.
 */
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "tests/kormov/reception/RecepcaoFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ArquivoRecebidoTeste;
using Vida = ArquivoRecebidoTeste::Vida;
using Capital = ArquivoRecebidoTeste::Capital;

class VidasTest : public testsupport::RecepcaoTest {
protected:
    // The records that follow the lives of an invoice: without its totals
    // and its invoice record, an invoice return is refused as cut short.
    static void fechaFatura(ArquivoRecebidoTeste& a) {
        const bool novo = a.layoutNovo();
        if (!novo) {
            // Only the old layout carries record 05, and the integrity pass refuses an old invoice
            // without it.
            a.linha(QStringLiteral("05"), ArquivoRecebidoTeste::campos05Antigo());
        }
        a.linha(QStringLiteral("07"), ArquivoRecebidoTeste::campos07(novo));
        a.linha(QStringLiteral("08"), ArquivoRecebidoTeste::campos08());
        a.linha(QStringLiteral("09"), ArquivoRecebidoTeste::campos09(novo));
        if (novo) {
            // Record 18 is written with the coverage builder and its type overridden, so it has a
            // 02's layout.
            a.registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{}}, QStringLiteral("18"));
            // The integrity pass refuses a new invoice without 19.
            a.linha(QStringLiteral("19"), ArquivoRecebidoTeste::campos19());
        } else {
            ArquivoRecebidoTeste::PercentuaisAntigos t{};
            t[0] = 5000;
            a.registro02Antigo(1, {t, t}, QStringLiteral("18"));
        }
    }

    // Header, parameters and the plan definition, then the lives; an
    // invoice (any number but 0, the initial load's) is closed by its totals
    // and invoice record.
    ArquivoRecebidoTeste comVidas(bool novo, const std::vector<Vida>& vidas, qint64 fatura = 1234,
                                  const ArquivoRecebidoTeste::Parametros& p = {}) {
        // Invoice 0 is the initial load, so it gets no closing records.
        ArquivoRecebidoTeste a = arquivo(novo, fatura);
        a.registro00().registro01(p);
        if (novo) {
            a.registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{}});
        } else {
            ArquivoRecebidoTeste::PercentuaisAntigos t{};
            t[0] = 10000;
            a.registro02Antigo(1, {t, t, t});
        }
        a.registro03(ArquivoRecebidoTeste::Plano{}).registro04(ArquivoRecebidoTeste::Escala{});
        for (const Vida& v : vidas) {
            a.registro06(v);
        }
        if (fatura != 0) {
            fechaFatura(a);
        }
        return a;
    }
    // Changes only the CPF, certificate and name from Vida's defaults; the tests give each life
    // its own CPF.
    static Vida pessoa(const char* cpf, const char* certificado, const char* nome) {
        Vida v;
        v.cpf = QString::fromLatin1(cpf);
        v.certificado = QString::fromLatin1(certificado);
        v.nome = QString::fromLatin1(nome);
        return v;
    }
    // TRIM lets expectations ignore the name's padding. Rows come back in log sequence order.
    QStringList controles() {
        return linhas(
            QStringLiteral("SELECT LOG_SEQUENCIA, LOG_STATUS, LOG_OBS, LOG_CPF, "
                           "TRIM(LOG_NOME), LOG_TITCONJ, LOG_ENVIADO, LOG_RECEBIDO "
                           "FROM CONTROLES ORDER BY LOG_SEQUENCIA"));
    }
};

TEST_F(VidasTest, LeiauteNovoGravaAVidaESuasCoberturas) {
    Vida v;
    // The 930/35 capital of 0 is not stored. A '-' sign is kept, and a blank sign is stored empty.
    v.capitais = {Capital{930, 19, 150000, QStringLiteral("-")}, Capital{930, 27, 300000, " "},
                  Capital{930, 35, 0, " "}};
    // As the expected row shows, the apostrophe is stored as a blank and VIDA_NOME is padded to
    // 40.
    v.nome = QStringLiteral("ANA D'ÁVILA");
    // An all-zero admission is stored empty. 31 February is not a date, so the issue date becomes
    // 00/00/0000.
    v.admissao = QStringLiteral("00000000");
    v.emissao = QStringLiteral("31022001");
    ASSERT_TRUE(recebe(comVidas(true, {v})));
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT VIDA_CODSBG, VIDA_FATURA, VIDA_REFAT, VIDA_CERTIFIC, VIDA_TPMOV, "
                  "VIDA_TIPO, VIDA_IDTITCONJ, VIDA_NOME, VIDA_DTNASC, VIDA_SEXO, VIDA_ESTCIVIL, "
                  "VIDA_CPF, VIDA_CARGO, VIDA_ADMISSAO, VIDA_MATRICULA, VIDA_DOCTO_NUM, "
                  "VIDA_DOCTO_DIG, VIDA_DOCTO_ORGAO, VIDA_DOCTO_EMISS, VIDA_DTINICVIG, VIDA_BENEF, "
                  "VIDA_PLANO, VIDA_SALARIO, VIDA_PREMIO_AP, VIDA_PREMIO_VG, VIDA_PREMIO_TOTAL, "
                  "VIDA_QM, VIDA_VAL_ASSIST1, VIDA_VAL_ASSIST2, VIDA_COD_SERV1, VIDA_COD_SERV2, "
                  "VIDA_ULT_POS, VIDA_SINAL_VG, VIDA_SINAL_AP, VIDA_SINAL_TOT, VIDA_SEQ_MOV, "
                  "VIDA_TP_MOV_MULT FROM VIDAS")),
              QStringList{QStringLiteral("%1|1234|0|1|0|1|0|%2|1970/06/15|1|2|11144477735|"
                                         "ANALISTA||MAT-001|123456789|X|SSP|00/00/0000|"
                                         "2010/02/01|1|1|3500|10.5|20|30.5|1|1.5|0|2|0|S| | |-|1|0")
                              .arg(kGrupo, QStringLiteral("ANA D ÁVILA").leftJustified(40))});
    EXPECT_EQ(linhas(QStringLiteral("SELECT VIDA_COB_CERTIFIC, VIDA_COB_TPMOV, VIDA_COB_SEQ_MOV, "
                                    "VIDA_COB_RAMO, VIDA_COB_COD, VIDA_COB_CAP_COBERT, "
                                    "'[' || VIDA_COB_SINAL_CAP || ']' FROM VIDAS_COB ORDER BY "
                                    "VIDA_COB_COD")),
              (QStringList{"1|0|1|930|19|150000|[-]", "1|0|1|930|27|300000|[]"}));
    // Receiving an invoice leaves its number in ctx.Fatura_Atual.
    EXPECT_EQ(ctx.Fatura_Atual.Numero_Fatura, 1234);
}

TEST_F(VidasTest, LeiauteAntigoPeloLugarDasCoberturas) {
    Vida v;
    // MN and DIT only.
    v.capitais = {Capital{0, 0, 100000, " "}, Capital{}, Capital{}, Capital{},
                  Capital{0, 0, 20000, "-"},  Capital{}};
    // Old-layout coverages are placed by position: position 0 is stored as 930/19 and position 4
    // as 825/55, which takes its branch from the parameters. A blank sign stays a blank here,
    // unlike in the new layout.
    Vida semCapital = pessoa("22233344405", "000000002", "SEM CAPITAL");
    // A life without capitals is still stored in VIDAS but gets no VIDAS_COB row.
    semCapital.capitais = {};
    ArquivoRecebidoTeste::Parametros p;
    p.ramo = QStringLiteral("825");
    ASSERT_TRUE(recebe(comVidas(false, {v, semCapital}, 1234, p)));
    EXPECT_EQ(linhas(QStringLiteral("SELECT VIDA_COB_CERTIFIC, VIDA_COB_RAMO, VIDA_COB_COD, "
                                    "VIDA_COB_CAP_COBERT, '[' || VIDA_COB_SINAL_CAP || ']' FROM "
                                    "VIDAS_COB ORDER BY VIDA_COB_RAMO")),
              (QStringList{"1|825|55|20000|[-]", "1|930|19|100000|[ ]"}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM VIDAS")), QStringList{"2"});
}

TEST_F(VidasTest, TiposAntigosDeExclusaoRenumerados) {
    // With processing on 12/05/2005, movement types 07 and 08 are renumbered to 10 and 11; from
    // 13/05/2005 on they stay 7 and 8.
    for (const auto& [processamento, esperado] :
         {std::pair{"12/05/2005", "10|11"}, std::pair{"13/05/2005", "7|8"}}) {
        Vida v7 = pessoa("11144477735", "000000001", "SETE");
        v7.tpmov = QStringLiteral("07");
        Vida v8 = pessoa("22233344405", "000000002", "OITO");
        v8.tpmov = QStringLiteral("08");
        ArquivoRecebidoTeste::Parametros p;
        p.processamento = QString::fromLatin1(processamento);
        // static keeps counting across iterations, so the files are invoices 501 and 502 and the
        // query reads each invoice's own rows.
        static qint64 fatura = 500;
        ASSERT_TRUE(recebe(comVidas(true, {v7, v8}, ++fatura, p)));
        EXPECT_EQ(linhas(QStringLiteral("SELECT GROUP_CONCAT(VIDA_TPMOV, '|') FROM (SELECT "
                                        "VIDA_TPMOV FROM VIDAS WHERE VIDA_FATURA = ? ORDER BY "
                                        "VIDA_CPF)"),
                         {fatura}),
                  QStringList{QString::fromLatin1(esperado)})
            << processamento;
    }
}

TEST_F(VidasTest, CpfProvisorioMarcaOSubgrupo) {
    // Each case pairs a subgroup code with a provisional CPF and the flag the load must write. The
    // flag is written to PARAMETRO and mirrored in ctx.Subgrupo_Atual.
    const struct {
        const char* codigo;
        const char* cpf;
        const char* aceito;
    } casos[] = {
        {"0000012340001", "12340012599", "S"},  // four-digit policy, five-digit certificate
        {"0000123450001", "12345012599", "S"},  // five-digit policy, four-digit certificate
        {"0000012340001", "12350012599", "N"},
        {"0001234560001", "12345601255", "N"},  // a policy of 99999 or more never
    };
    qint64 fatura = 70;
    for (const auto& c : casos) {
        // The file carries the current subgroup's code, because lines of another subgroup fail the
        // integrity pass.
        ctx.Subgrupo_Atual.Codigo = QString::fromLatin1(c.codigo);
        ArquivoRecebidoTeste a(ctx.Subgrupo_Atual.Codigo, ++fatura, 0, true);
        a.registro00().registro01().registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{}});
        a.registro03(ArquivoRecebidoTeste::Plano{}).registro04(ArquivoRecebidoTeste::Escala{});
        Vida v = pessoa(c.cpf, "000000125", "PROVISORIO");
        a.registro06(v);
        fechaFatura(a);
        ASSERT_TRUE(recebe(a));
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT SBG_FLG_ACEITO FROM PARAMETRO WHERE SBG_CODSBG = ?"),
                   {ctx.Subgrupo_Atual.Codigo}),
            QStringList{QString::fromLatin1(c.aceito)})
            << c.codigo << " " << c.cpf;
        EXPECT_EQ(ctx.Subgrupo_Atual.SBG_FLG_ACEITO, QString::fromLatin1(c.aceito));
    }
}

TEST_F(VidasTest, GrupoDeCoberturaEmBrancoDesfazACarga) {
    ArquivoRecebidoTeste a = comVidas(true, {Vida{}});
    // The life's second coverage group blanked out.
    ArquivoRecebidoTeste b = arquivo(true);
    for (QString linha : a.linhas()) {
        // The record type sits at columns 24 and 25, so only life lines are changed.
        if (linha.mid(24, 2) == QLatin1String("06")) {
            // Blanks the 16 characters from offset 215, the second group if groups are 16 wide
            // starting at offset 199.
            linha.replace(199 + 16, 16, QString(16, QLatin1Char(' ')));
        }
        b.linhaCrua(linha);
    }
    const QStringList antes = testsupport::despejoTabelas(ctx.Conexao_Banco);
    // The blank group makes the load throw, and the snapshot shows the rows already written were
    // undone.
    EXPECT_THROW(recebe(b), platform::Error);
    EXPECT_EQ(testsupport::despejoTabelas(ctx.Conexao_Banco), antes);
}

TEST_F(VidasTest, CargaInicialGravaAsVidasComoMovimento) {
    Vida titular;
    // The 930/27 capital of 0 gives no MOVIMENTO_COB row.
    titular.capitais = {Capital{930, 19, 150000, " "}, Capital{930, 27, 0, " "}};
    Vida conjuge = pessoa("22233344405", "000000001", "MARIA");
    conjuge.tipo = QStringLiteral("2");
    // The spouse refers to the titular by CPF, which is stored in MOV_IDTITCONJ.
    conjuge.cpfTitular = QStringLiteral("11144477735");
    conjuge.capitais = {Capital{930, 19, 50000, " "}};
    ASSERT_TRUE(recebe(comVidas(true, {titular, conjuge}, 0), true));
    // An initial load writes only the movement tables, never VIDAS.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM VIDAS")), QStringList{"0"});
    // Each row has MOV_TPMOV 0, proposal flag S and today as MOV_DTMOV. The titular's name and
    // other fields come from Vida's defaults.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, TRIM(MOV_NOME), MOV_DTNASC, MOV_TPMOV, "
                  "MOV_DTINICVIG, MOV_SALARIO, MOV_FLAG_PROPOSTA, MOV_GRUPO_DE, MOV_PLANO_DE, "
                  "MOV_CERTIFIC, MOV_CERTIFIC_TIT, MOV_CPF_NOVO, '[' || MOV_FLGIMPORT || ']', "
                  "'[' || MOV_FLGDUPL || ']', MOV_DTMOV FROM MOVIMENTO ORDER BY MOV_CPF")),
              (QStringList{
                  QStringLiteral("11144477735|1|0|JOSÉ DA SILVA|1970/06/15|0|2010/02/01|3500|S|1|"
                                 "1|1|0|0|[]|[ ]|") +
                      kormov::Formata_Data_AMD(QDate::currentDate()),
                  QStringLiteral("22233344405|2|11144477735|MARIA|1970/06/15|0|2010/02/01|3500|S|"
                                 "1|1|1|0|0|[]|[ ]|") +
                      kormov::Formata_Data_AMD(QDate::currentDate()),
              }));
    EXPECT_EQ(linhas(QStringLiteral("SELECT MOV_COB_CPF, MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR "
                                    "FROM MOVIMENTO_COB ORDER BY MOV_COB_CPF")),
              (QStringList{"11144477735|930|19|150000", "22233344405|930|19|50000"}));
}

TEST_F(VidasTest, ConciliacaoRegistraAsDiferencasERefazOMovimento) {
    // The movement base as an initial load left it: A, B and C.
    Vida a = pessoa("11144477735", "000000001", "ANA");
    Vida b = pessoa("22233344405", "000000002", "BETO");
    Vida c = pessoa("33322211100", "000000003", "CAIO");
    ASSERT_TRUE(recebe(comVidas(true, {a, b, c}, 0), true));
    // B's salary was changed and sent; C stays unbilled.
    ctx.Conexao_Banco.execute(
        QStringLiteral("UPDATE MOVIMENTO SET MOV_SALARIO = 3600.1, MOV_TPMOV = 2 WHERE MOV_CPF = "
                       "22233344405"));
    // Clears CONTROLES so that only this reconciliation's rows are compared.
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM CONTROLES"));

    // The invoice bills A as sent, B with its old salary and D never sent.
    Vida d = pessoa("44455566677", "000000004", "DORA");
    d.tpmov = QStringLiteral("01");
    Vida excluido = pessoa("55566677788", "000000005", "EVA");
    // Type 11 is billed and logged but left out of the rebuilt movement.
    excluido.tpmov = QStringLiteral("11");
    Vida multiplo = pessoa("66677788899", "000000006", "FABIO");
    multiplo.tpmov = QStringLiteral("07");
    // A multiple movement of type 07.
    multiplo.multiplo = QStringLiteral("04");
    ASSERT_TRUE(recebe(comVidas(true, {a, b, d, excluido, multiplo}, 2001)));

    // Every entry has status 3. Billed lives come in invoice order, then the life sent but never
    // billed. The salary entry shows the sent 3600.10 against the billed 3500.
    EXPECT_EQ(controles(),
              (QStringList{
                  "1|3|SALARIO DIFERENTE|22233344405|BETO|1|3600.10|3500",
                  "2|3|RECEBIDO NA FATURA MAS NÃO ENVIADO NO MOVIMENTO|44455566677|DORA|1| | ",
                  "3|3|RECEBIDO NA FATURA MAS NÃO ENVIADO NO MOVIMENTO|55566677788|EVA|1| | ",
                  "4|3|RECEBIDO NA FATURA MAS NÃO ENVIADO NO MOVIMENTO|66677788899|FABIO|1| | ",
                  "5|3|ENVIADO MAS NÃO RECEBIDO|33322211100|CAIO|1| | ",
              }));
    // Rebuilt from the invoice: no movement pending, the excluded life left out.
    EXPECT_EQ(linhas(QStringLiteral("SELECT MOV_CPF, MOV_TPMOV, MOV_SALARIO, MOV_FLAG_PROPOSTA "
                                    "FROM MOVIMENTO ORDER BY MOV_CPF")),
              (QStringList{"11144477735|0|3500|S", "22233344405|0|3500|S", "44455566677|0|3500|S",
                           "66677788899|0|3500|S"}));
    // Four rows for the four lives kept.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO_COB")), QStringList{"4"});
}

// A received person's texts are stored without the blanks that fill their
// fields in the file, both by an initial load and by the movement rebuilt
// from an invoice: a box filled from them holds no invisible blanks.
TEST_F(VidasTest, TextosRecebidosSemOPreenchimentoDoCampo) {
    Vida a = pessoa("11144477735", "000000001", "ANA");
    a.matricula = QStringLiteral("M-2002");
    a.documento = QStringLiteral("1234");
    a.orgao = QStringLiteral("SP");
    a.cargo = QStringLiteral("CAIXA");
    Vida b = pessoa("22233344405", "000000002", "BETO");
    // An empty matricula stays empty instead of taking the default; BETO's other texts are Vida's
    // defaults.
    b.matricula = QString();
    const QString consulta = QStringLiteral(
        "SELECT '[' || MOV_NOME || ']', '[' || MOV_MATRICULA || ']', '[' || MOV_DOCTO_NUM || "
        "']', '[' || MOV_DOCTO_ORGAO || ']', '[' || MOV_CARGO || ']' FROM MOVIMENTO ORDER BY "
        "MOV_CPF");
    const QStringList esperado{"[ANA]|[M-2002]|[1234]|[SP]|[CAIXA]",
                               "[BETO]|[]|[123456789]|[SSP]|[ANALISTA]"};
    // The initial load writes MOVIMENTO directly and the invoice below rebuilds it; both must give
    // the same texts.
    ASSERT_TRUE(recebe(comVidas(true, {a, b}, 0), true));
    EXPECT_EQ(linhas(consulta), esperado);
    ASSERT_TRUE(recebe(comVidas(true, {a, b}, 2001)));
    EXPECT_EQ(linhas(consulta), esperado);
}

TEST_F(VidasTest, ConciliacaoSemDiferencasGravaUmOk) {
    Vida a = pessoa("11144477735", "000000001", "ANA");
    ASSERT_TRUE(recebe(comVidas(true, {a}, 0), true));
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM CONTROLES"));
    ASSERT_TRUE(recebe(comVidas(true, {a}, 2001)));
    // With no difference, the log gets a single row with status 1 and OK, and its person fields
    // are blank.
    EXPECT_EQ(controles(), QStringList{"1|1|OK| || | | "});
}

TEST_F(VidasTest, FalhaNaConciliacaoDesfazOArquivoInteiro) {
    // A movement row the log cannot take (a name longer than its column).
    ctx.Conexao_Banco.execute(
        QStringLiteral("INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_NOME) VALUES "
                       "(?, 99988877766, 1, ?)"),
        {kGrupo, QString(45, QLatin1Char('X'))});
    ArquivoRecebidoTeste a = comVidas(true, {Vida{}}, 2001);
    const QStringList antes = testsupport::despejoTabelas(ctx.Conexao_Banco);
    EXPECT_THROW(recebe(a), platform::Error);
    // Nothing from the file remains: the lives written before reconciliation were undone too.
    EXPECT_EQ(testsupport::despejoTabelas(ctx.Conexao_Banco), antes);
    // Once the cause is gone, the same file is received.
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
    // The refused attempt left nothing that blocks the same invoice from being received.
    EXPECT_TRUE(recebe(a));
}

// The dates a life record carries, as the load keeps them: an admission that
// is not a date is left empty, an issue date that is not one is "00/00/0000".
TEST_F(VidasTest, DatasDaVidaValidasOuNao) {
    struct Caso {
        const char* recebida;
        const char* admissao;
        const char* emissao;
    };
    // Valid dates, including 29 February 2000 and year 0001, are kept: admission year-first, issue
    // date day-first. Invalid days, month 13, zeros, blanks and non-digits give an empty admission
    // and an issue date of 00/00/0000.
    const Caso casos[] = {
        {"29022000", "2000/02/29", "29/02/2000"}, {"29022001", "", "00/00/0000"},
        {"31042001", "", "00/00/0000"},           {"01132001", "", "00/00/0000"},
        {"00000000", "", "00/00/0000"},           {"        ", "", "00/00/0000"},
        {"0102200A", "", "00/00/0000"},           {"1 022001", "", "00/00/0000"},
        {"31121999", "1999/12/31", "31/12/1999"}, {"01010001", "0001/01/01", "01/01/0001"},
    };
    std::vector<Vida> vidas;
    int certificado = 0;
    for (const Caso& c : casos) {
        ++certificado;
        Vida v = pessoa("11144477735", "000000001", "ANA");
        // Each case gets a distinct CPF and certificate, so rows ordered by certificate follow the
        // cases.
        v.cpf = QString::number(11144477700LL + certificado);
        v.certificado = QString::number(certificado);
        v.admissao = QString::fromLatin1(c.recebida);
        v.emissao = QString::fromLatin1(c.recebida);
        vidas.push_back(v);
    }
    ASSERT_TRUE(recebe(comVidas(true, vidas, 2001)));
    QStringList esperado;
    for (const Caso& c : casos) {
        esperado << QStringLiteral("[%1]|%2").arg(QString::fromLatin1(c.admissao),
                                                  QString::fromLatin1(c.emissao));
    }
    // IFNULL maps a null admission to empty, so the check holds whether an invalid admission is
    // stored null or empty.
    EXPECT_EQ(linhas(QStringLiteral("SELECT '[' || IFNULL(VIDA_ADMISSAO, '') || ']', "
                                    "VIDA_DOCTO_EMISS FROM VIDAS ORDER BY VIDA_CERTIFIC")),
              esperado);
}

// The rebuilt movement takes each life's own coverages, in the order of
// branch and coverage, whatever order the invoice gave them in, and the
// day of the reception on every row.
TEST_F(VidasTest, ConciliacaoRefazAsCoberturasDeCadaVida) {
    Vida a = pessoa("11144477735", "000000001", "ANA");
    // The capitals are given out of order; the rebuilt rows come out sorted by branch, then
    // coverage.
    a.capitais = {Capital{930, 27, 30000, " "}, Capital{817, 35, 20000, " "},
                  Capital{930, 19, 10000, " "}};
    Vida b = pessoa("22233344405", "000000002", "BETO");
    b.capitais = {Capital{930, 19, 40000, " "}, Capital{930, 27, 0, " "}};
    // The same certificate billed again as another movement of the life.
    Vida b2 = b;
    b2.tpmov = QStringLiteral("03");
    b2.sequencia = QStringLiteral("002");
    b2.capitais = {Capital{930, 19, 45000, " "}};
    b.ultimaPosicao = QStringLiteral("N");
    Vida c = pessoa("33322211100", "000000003", "CAIO");
    c.capitais = {Capital{817, 35, 70000, " "}, Capital{930, 19, 60000, " "}};
    ASSERT_TRUE(recebe(comVidas(true, {a, b, b2, c}, 2001)));

    // rowid follows insertion order, so this checks the order of writing: lives in file order,
    // each life's rows sorted by branch and coverage.
    EXPECT_EQ(linhas(QStringLiteral("SELECT MOV_COB_CPF, MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR "
                                    "FROM MOVIMENTO_COB ORDER BY rowid")),
              (QStringList{"11144477735|817|35|20000", "11144477735|930|19|10000",
                           "11144477735|930|27|30000", "22233344405|930|19|45000",
                           "33322211100|817|35|70000", "33322211100|930|19|60000"}));
    // Every rebuilt row carries the reception day.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT MOV_DTMOV FROM MOVIMENTO")),
              QStringList{kormov::Formata_Data_AMD(QDate::currentDate())});
}

// The rebuilt movement takes the coverages the table holds for the invoice:
// rows stored before the file count with the file's own, rows of another
// invoice, re-invoice or group do not. The cases follow one another in one
// database, so every case also finds the rows the earlier ones left.
TEST_F(VidasTest, ConciliacaoTomaAsCoberturasQueATabelaTemDaFatura) {
    struct Extra {
        const char* grupo;  // nullptr: the file's group
        qint64 fatura;
        int refatura;
        int certificado;
        int ramo;
        int cobertura;
        int capital;
    };
    struct Caso {
        const char* nome;
        qint64 fatura;
        int refatura;
        std::vector<Extra> extras;
        QStringList esperado;
        bool invertida = false;  // the lives given out of their certificates' order
    };
    // The file's own three coverage rows; zero capitals give none.
    const QStringList soDoArquivo{"11144477735|930|19|10000", "22233344405|817|35|20000",
                                  "22233344405|930|19|40000"};
    const Caso casos[] = {
        {"only the file's rows", 2001, 0, {}, soDoArquivo},
        {"a row of the invoice stored before",
         2002,
         0,
         {{nullptr, 2002, 0, 1, 930, 27, 5000}},
         {"11144477735|930|19|10000", "11144477735|930|27|5000", "22233344405|817|35|20000",
          "22233344405|930|19|40000"}},
        {"a row of another invoice", 2003, 0, {{nullptr, 2099, 0, 1, 930, 27, 5000}}, soDoArquivo},
        {"a row of another group",
         2004,
         0,
         {{"9999999990001", 2004, 0, 1, 930, 27, 5000}},
         soDoArquivo},
        {"a re-invoice, and a row of the first issue",
         2005,
         1,
         {{nullptr, 2005, 0, 1, 930, 27, 5000}},
         soDoArquivo},
        {"a row of the invoice no life of the file has",
         2006,
         0,
         {{nullptr, 2006, 0, 77, 930, 27, 5000}},
         soDoArquivo},
        {"the lives out of order", 2007, 0, {}, soDoArquivo, true},
    };
    Vida a = pessoa("11144477735", "000000001", "ANA");
    a.capitais = {Capital{930, 19, 10000, " "}};
    Vida b = pessoa("22233344405", "000000002", "BETO");
    b.capitais = {Capital{930, 19, 40000, " "}, Capital{817, 35, 20000, " "}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Stored straight into VIDAS_COB before the file is received, as movement 0, sequence 1,
        // with a blank sign.
        for (const Extra& e : caso.extras) {
            ctx.Conexao_Banco.execute(
                QStringLiteral("INSERT INTO VIDAS_COB (VIDA_COB_CODSBG, VIDA_COB_FATURA, "
                               "VIDA_COB_REFAT, VIDA_COB_CERTIFIC, VIDA_COB_TPMOV, "
                               "VIDA_COB_SEQ_MOV, VIDA_COB_RAMO, VIDA_COB_COD, "
                               "VIDA_COB_CAP_COBERT, VIDA_COB_SINAL_CAP) "
                               "VALUES (?, ?, ?, ?, 0, 1, ?, ?, ?, ' ')"),
                {e.grupo ? QString::fromLatin1(e.grupo) : kGrupo, e.fatura, e.refatura,
                 e.certificado, e.ramo, e.cobertura, e.capital});
        }
        // this-> is needed because the local variable arquivo hides the fixture's arquivo method
        // inside its own initialiser.
        ArquivoRecebidoTeste arquivo = this->arquivo(true, caso.fatura, caso.refatura);
        arquivo.registro00().registro01({});
        arquivo.registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{}});
        arquivo.registro03(ArquivoRecebidoTeste::Plano{})
            .registro04(ArquivoRecebidoTeste::Escala{});
        // Billing BETO first must give the same rows as the file order does.
        if (caso.invertida) {
            arquivo.registro06(b).registro06(a);
        } else {
            arquivo.registro06(a).registro06(b);
        }
        fechaFatura(arquivo);
        ASSERT_TRUE(recebe(arquivo));
        EXPECT_EQ(linhas(QStringLiteral("SELECT MOV_COB_CPF, MOV_COB_RAMO, MOV_COB_COD, "
                                        "MOV_COB_VALOR FROM MOVIMENTO_COB ORDER BY MOV_COB_CPF, "
                                        "MOV_COB_RAMO, MOV_COB_COD")),
                  caso.esperado);
    }
}

// A movement row whose key is not a number is still found: the sent life
// that matches is compared, the odd row is reported as sent and not billed.
TEST_F(VidasTest, ConciliacaoComChaveDeMovimentoQueNaoENumero) {
    Vida a = pessoa("11144477735", "000000001", "ANA");
    Vida b = pessoa("22233344405", "000000002", "BETO");
    ASSERT_TRUE(recebe(comVidas(true, {a, b}, 0), true));
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM CONTROLES"));
    // B's sent salary is changed, so one real difference sits next to the odd row.
    ctx.Conexao_Banco.execute(
        QStringLiteral("UPDATE MOVIMENTO SET MOV_SALARIO = 3600.1 WHERE MOV_CPF = 22233344405"));
    // A movement row whose CPF column holds the text 'SEM CPF' instead of a number.
    ctx.Conexao_Banco.execute(
        QStringLiteral("INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_NOME) VALUES "
                       "(?, 'SEM CPF', 1, 'ZECA')"),
        {kGrupo});
    ASSERT_TRUE(recebe(comVidas(true, {a, b}, 2001)));
    // ANA matches and is not logged. The odd row is reported after the billed lives' differences.
    EXPECT_EQ(controles(), (QStringList{
                               "1|3|SALARIO DIFERENTE|22233344405|BETO|1|3600.10|3500",
                               "2|3|ENVIADO MAS NÃO RECEBIDO|SEM CPF|ZECA|1| | ",
                           }));
}

}  // namespace
