/*
 * Tests the loading step of reception. A good file fills the PARAMETRO row and the context's
 * sub-group and invoice, and the last send date follows the sub-group's prior state. Files from
 * another group, invoices already loaded, bad numeric fields, repeated keys and incomplete boleto
 * records are refused, and the database stays as it was. Other tests check that the record set is
 * emptied per run, the wait caption and progress bar, the control row of an initial load, and the
 * PDF installer offer.
 */
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "platform/settings/Settings.h"
#include "tests/kormov/reception/RecepcaoFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ArquivoRecebidoTeste;

// Adds helpers that seed an existing PARAMETRO row for kGrupo and read one of its columns as text.
class RecepcaoCargaTest : public testsupport::RecepcaoTest {
protected:
    void parametroExistente(int bloq, const QString& ultimoEnvio, const QString& proximoEnvio) {
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO PARAMETRO (SBG_CODSBG, SBG_BLOQ, SBG_DTULTENV, "
                           "SBG_DTPROXENV, SBG_NOME) VALUES (?, ?, ?, ?, 'ANTIGO')"),
            {kGrupo, bloq, ultimoEnvio, proximoEnvio});
    }
    QString parametro(const QString& coluna) {
        const QStringList r = linhas(
            QStringLiteral("SELECT %1 FROM PARAMETRO WHERE SBG_CODSBG = ?").arg(coluna), {kGrupo});
        // Returns "<n linhas>" when there is not exactly one row, so a missing or duplicated row
        // fails the comparison with a readable value.
        return r.size() == 1 ? r.first() : QStringLiteral("<%1 linhas>").arg(r.size());
    }
};

TEST_F(RecepcaoCargaTest, LinhaDeParametrosEContextoAposCargaBoa) {
    // Each pass seeds PARAMETRO again and deletes it at the end, so both layouts start from the
    // same single row with SBG_BLOQ 1.
    for (const bool novo : {true, false}) {
        SCOPED_TRACE(novo ? "leiaute novo" : "leiaute antigo");
        parametroExistente(1, QStringLiteral("2010/01/05"), QStringLiteral("2010/01/20"));
        ArquivoRecebidoTeste a = arquivo(novo);
        ArquivoRecebidoTeste::Cabecalho c;
        c.bairro = QString();
        c.cep = QString();
        c.tipoGrupoFat = QStringLiteral("P");
        ArquivoRecebidoTeste::Parametros p;
        p.ramo = QStringLiteral("0000825");
        p.migracao = QStringLiteral(" ");
        p.emissao = QStringLiteral("          ");
        p.termino = QStringLiteral("31/12/2009");
        a.registro00(c).registro01(p);
        a.registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{}});
        // The old layout needs a different record 02, so the file is rebuilt from the same header
        // and parameters, with a percentage table whose first entry is 10000 used three times.
        if (!novo) {
            a = arquivo(novo);
            a.registro00(c).registro01(p);
            ArquivoRecebidoTeste::PercentuaisAntigos t{};
            t[0] = 10000;
            a.registro02Antigo(1, {t, t, t});
        }
        a.registro03(ArquivoRecebidoTeste::Plano{}).registro04(ArquivoRecebidoTeste::Escala{});

        EXPECT_TRUE(recebe(a));
        EXPECT_EQ(kormov::Instancia_Recepcao(ctx).layoutNovo(), novo);

        EXPECT_EQ(parametro(QStringLiteral("SBG_NOME")), QStringLiteral("EMPRESA DE TESTE LTDA"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_ENDERECO")), QStringLiteral("RUA DAS FLORES, 100"));
        // A null neighbourhood in the header is stored as two blanks, while a null postal code
        // reads back as an empty string.
        EXPECT_EQ(parametro(QStringLiteral("SBG_BAIRRO")), QStringLiteral("  "));
        EXPECT_EQ(parametro(QStringLiteral("SBG_CEP")), QString());
        EXPECT_EQ(parametro(QStringLiteral("SBG_CIDADE")), QStringLiteral("SÃO PAULO"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_TELEFONE")), QStringLiteral("011 12345678"));
        // The apostrophe of a "C" text becomes a blank.
        EXPECT_EQ(parametro(QStringLiteral("SBG_ESTIPULANTE")),
                  QStringLiteral("ESTIPULANTE D OESTE S.A."));
        // Ramo "0000825" is stored as the number 825.
        EXPECT_EQ(parametro(QStringLiteral("SBG_RAMO")), QStringLiteral("825"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_SUSEP")), QStringLiteral("10.2030405060"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_CORRETOR")), QStringLiteral("CORRETORA BOA FÉ"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_DTULTFAT")), QStringLiteral("2010/01/25"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_DTPROXENV")), QStringLiteral("2010/02/20"));
        // A send awaited this invoice: its date stays.
        EXPECT_EQ(parametro(QStringLiteral("SBG_DTULTENV")), QStringLiteral("2010/01/05"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_DTULTREC")),
                  kormov::Formata_Data_AMD(QDate::currentDate()));
        EXPECT_EQ(parametro(QStringLiteral("SBG_TPRESP")), QStringLiteral("1"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_TPIMPORT")), QStringLiteral("2"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_INICVIG")), QStringLiteral("2010/02/01"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_TERMVIG")), QStringLiteral("2009/12/31"));
        // The seeded blocked state 1 is reset to 0 by the reception.
        EXPECT_EQ(parametro(QStringLiteral("SBG_BLOQ")), QStringLiteral("0"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_FLG_MIGR")), QStringLiteral("N"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_FLG_ACEITO")), QStringLiteral("N"));
        // A blank emission date is the processing date.
        EXPECT_EQ(parametro(QStringLiteral("SBG_DAT_EMIS_FATURA")), QStringLiteral("2010/01/25"));
        EXPECT_EQ(parametro(QStringLiteral("SBG_TIPO_GRUPO_FAT")), QStringLiteral("P"));

        const auto& s = ctx.Subgrupo_Atual;
        EXPECT_EQ(s.SBG_CONTRIB, QStringLiteral("S"));
        EXPECT_EQ(s.SBG_NOVO, QStringLiteral("N"));
        EXPECT_EQ(s.SBG_TPIMPORT, 2);
        EXPECT_EQ(s.SBG_TPRESP, 1);
        EXPECT_EQ(s.SBG_DPS, QStringLiteral("S"));
        EXPECT_EQ(s.SBG_MATR, QStringLiteral("N"));
        EXPECT_EQ(s.SBG_IMPRDPS, QStringLiteral("S"));
        EXPECT_EQ(s.SBG_FLG_MIGR, QStringLiteral("N"));
        EXPECT_EQ(s.SBG_FLG_ACEITO, QStringLiteral("N"));
        EXPECT_EQ(s.SBG_RAMO, 825);
        EXPECT_EQ(s.Ramo_AP, 825);
        EXPECT_EQ(s.SBG_INICVIG, QDate(2010, 2, 1));
        EXPECT_EQ(s.SBG_TERMVIG, QDate(2009, 12, 31));
        EXPECT_EQ(s.SBG_DAT_EMIS_FATURA, QDate(2010, 1, 25));
        EXPECT_EQ(s.SBG_DTULTFAT, QDate(2010, 1, 25));
        EXPECT_EQ(s.SBG_DTULTENV, QDate(2010, 1, 5));
        // Derived from the start 2010/02/01: one month earlier gives 2010/01/01, and one day
        // earlier gives 2010/01/31.
        EXPECT_EQ(s.Vigencia_Menos_Mes, QDate(2010, 1, 1));
        EXPECT_EQ(s.Vigencia_Menos_Dia, QDate(2010, 1, 31));
        EXPECT_EQ(ctx.Fatura_Atual.Numero_Fatura, 1234);
        EXPECT_EQ(ctx.Fatura_Atual.Numero_Refatura, 0);

        EXPECT_TRUE(rotulo.isHidden());
        EXPECT_TRUE(barra.isHidden());
        EXPECT_FALSE(ctx.Conexao_Banco.inTransaction());
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM PARAMETRO"));
    }
}

TEST_F(RecepcaoCargaTest, DataDoUltimoEnvioConformeOEstadoDoSubgrupo) {
    // Not awaiting an invoice: the next send counts from the old deadline.
    parametroExistente(3, QStringLiteral("2010/01/05"), QStringLiteral("2010/01/20"));
    ArquivoRecebidoTeste a = arquivo(true);
    a.definicaoMinima();
    ASSERT_TRUE(recebe(a));
    EXPECT_EQ(parametro(QStringLiteral("SBG_DTULTENV")), QStringLiteral("2010/01/20"));

    // First reception of the sub-group: the start of the period.
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM PARAMETRO"));
    ArquivoRecebidoTeste b = arquivo(true, 1235);
    b.definicaoMinima();
    ASSERT_TRUE(recebe(b));
    // With no earlier row, the value is 2010/02/01, the same as SBG_INICVIG in the first test.
    EXPECT_EQ(parametro(QStringLiteral("SBG_DTULTENV")), QStringLiteral("2010/02/01"));
    EXPECT_EQ(parametro(QStringLiteral("SBG_RAMO")), QStringLiteral("930"));
    // The minimal definition stores branch 930 in PARAMETRO while the context's Ramo_AP is 817. In
    // the first test both were 825.
    EXPECT_EQ(ctx.Subgrupo_Atual.Ramo_AP, 817);
}

TEST_F(RecepcaoCargaTest, ArquivoDeOutroSubgrupoERecusado) {
    ArquivoRecebidoTeste a(kOutroGrupo, 1234, 0, true);
    a.definicaoMinima();
    // A PLANO row of the current group makes the dump non-empty, so it can show that nothing was
    // added or removed. The error's source is checked too, along with the whole description.
    ctx.Conexao_Banco.execute(
        QStringLiteral("INSERT INTO PLANO (PLA_CODSBG, PLA_PLANO, PLA_VAL_ASSIST1, "
                       "PLA_VAL_ASSIST2, PLA_COD_SERV1, PLA_COD_SERV2) VALUES (?, 7, 0, 0, 0, 0)"),
        {kGrupo});
    const QString caminho = gravaRecebido(a);
    const QStringList antes = testsupport::despejoTabelas(ctx.Conexao_Banco);
    try {
        kormov::Instancia_Recepcao(ctx).Recebe(caminho);
        ADD_FAILURE() << "sem erro";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::erroPrograma);
        EXPECT_EQ(e.source(), QStringLiteral("mLocalRecebe"));
        EXPECT_EQ(e.description(),
                  QStringLiteral("Arquivo recebido não pertence a apólice/grupo selecionado"));
    }
    EXPECT_EQ(testsupport::despejoTabelas(ctx.Conexao_Banco), antes);
}

TEST_F(RecepcaoCargaTest, FaturaJaCarregadaERecusada) {
    ArquivoRecebidoTeste a = arquivo(true, 1234, 2);
    a.definicaoMinima();
    ASSERT_TRUE(recebe(a));
    // Loaded before (cancelled or not): the same invoice and re-invoice.
    ctx.Conexao_Banco.execute(
        QStringLiteral("INSERT INTO FATURA (FAT_CODSBG, FAT_FATURA, FAT_REFATURA, "
                       "FAT_VALOR_SIAPE, FAT_CONTRIBUICAO, FAT_STATUS_CANC) VALUES (?, 1234, 2, 0, "
                       "0, 'S')"),
        {kGrupo});
    expectRecusado(a, QStringLiteral("Fatura recebida processada anteriormente"));
    // Another re-invoice of the same invoice is new.
    ArquivoRecebidoTeste b = arquivo(true, 1234, 3);
    b.definicaoMinima();
    EXPECT_TRUE(recebe(b));
}

TEST_F(RecepcaoCargaTest, CampoNumericoRuimNaUltimaLinhaDesfazTudo) {
    ArquivoRecebidoTeste anterior = arquivo(true, 1000);
    anterior.definicaoMinima();
    ASSERT_TRUE(recebe(anterior));
    // The earlier load and this MOVIMENTO row give both refusals existing data that must survive.
    // The letter inside capMax of the appended scale line is the bad numeric field.
    ctx.Conexao_Banco.execute(
        QStringLiteral("INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_NOME) "
                       "VALUES (?, 11144477735, 1, 'FULANO')"),
        {kGrupo});

    for (const bool novo : {true, false}) {
        SCOPED_TRACE(novo ? "leiaute novo" : "leiaute antigo");
        ArquivoRecebidoTeste a = arquivo(novo, 1001);
        a.definicaoMinima();
        ArquivoRecebidoTeste::Escala ruim;
        ruim.plano = 2;
        ruim.capMax = QStringLiteral("0000000012A4567");
        a.registro04(ruim);
        expectRecusado(a, QStringLiteral("Tipos incompatíveis"));
    }
}

TEST_F(RecepcaoCargaTest, CamposEmBrancoSoViramZeroOndeORegistroDiz) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.registro00().registro01().registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{}});
    ArquivoRecebidoTeste::Plano p;
    // A blank spouse type is held as one blank and is not a number.
    p.tpConjuge = QStringLiteral(" ");
    // This first file is refused with an error that starts with "Tipos incompatíveis", and the
    // dump must stay unchanged.
    a.registro03(p).registro04(ArquivoRecebidoTeste::Escala{});
    const QStringList antes = testsupport::despejoTabelas(ctx.Conexao_Banco);
    try {
        recebe(a);
        ADD_FAILURE() << "sem erro";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Tipos incompatíveis")))
            << e.description().toStdString();
    }
    EXPECT_EQ(testsupport::despejoTabelas(ctx.Conexao_Banco), antes);

    // Blank assistance values and codes are 0.
    ArquivoRecebidoTeste b = arquivo(true);
    b.definicaoMinima();
    ASSERT_TRUE(recebe(b));
    // The expected row holds 3.5 and 1 from the minimal definition's plan, and 0 for each blank
    // value and code.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PLA_VAL_ASSIST1, PLA_VAL_ASSIST2, PLA_COD_SERV1, "
                                    "PLA_COD_SERV2 FROM PLANO")),
              QStringList{QStringLiteral("3.5|0|1|0")});
}

TEST_F(RecepcaoCargaTest, ConjuntoDeRegistrosEsvaziadoACadaRecepcao) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.definicaoMinima();
    // Keys of an earlier run left behind, one of them equal to a line of the file.
    auto& registros = ctx.Registros_Recepcao;
    registros.colChave().Add(registros.objTabChave(),
                             a.chave(QStringLiteral("00"), 0).remove(u' '));
    registros.objTabMestre()->SBG_NOME = QStringLiteral("RESTO DE OUTRO GRUPO");
    ASSERT_TRUE(recebe(a));
    EXPECT_EQ(registros.colMestre().Count(), 1);
    EXPECT_EQ(registros.colMestre().Item(1)->SBG_NOME, QStringLiteral("EMPRESA DE TESTE LTDA"));
    // One key per line, and one per coverage group.
    EXPECT_EQ(registros.colChave().Count(), a.linhas().size() + 2);
}

TEST_F(RecepcaoCargaTest, BoletoSemAsUltimasPartesERecusadoAntesDeCarregar) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.definicaoMinima();
    // Boleto lines of types 12 to 14 without the later parts fail the integrity check before
    // anything is loaded.
    a.linha(QStringLiteral("12"), QStringLiteral("0").repeated(300));
    a.linha(QStringLiteral("13"), QStringLiteral("0").repeated(300));
    a.linha(QStringLiteral("14"), QStringLiteral("0").repeated(300));
    expectRecusado(a, QStringLiteral("Erro de Integridade no Arquivo Recebido"));
}

TEST_F(RecepcaoCargaTest, TipoAcimaDe20ELidoEIgnorado) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.definicaoMinima();
    a.linha(QStringLiteral("21"), QStringLiteral("QUALQUER COISA"));
    ASSERT_TRUE(recebe(a));
    // A line of type 21 is still read and its key is added, under the index of the file's last
    // line.
    EXPECT_TRUE(ctx.Registros_Recepcao.colChave().Item(
        a.chave(QStringLiteral("21"), static_cast<int>(a.linhas().size() - 1)).remove(u' ')));
}

TEST_F(RecepcaoCargaTest, ChaveRepetidaDesfazTudo) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.definicaoMinima();
    a.linhaCrua(a.linhas().at(4));
    expectRecusado(a, QStringLiteral("Esta chave já está associada a um elemento desta coleção"));
}

TEST_F(RecepcaoCargaTest, EsperaEProgressoDaJanelaQueChama) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.definicaoMinima();
    QStringList legendas;
    int maiorValor = 0;
    // Records each new caption while progress changes, and requires both controls to be visible at
    // every change.
    QObject::connect(&barra, &QProgressBar::valueChanged, [&](int valor) {
        if (legendas.isEmpty() || legendas.last() != rotulo.text()) {
            legendas << rotulo.text();
        }
        EXPECT_FALSE(rotulo.isHidden());
        EXPECT_FALSE(barra.isHidden());
        maiorValor = std::max(maiorValor, valor);
    });
    ASSERT_TRUE(recebe(a));
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("Aguarde. Validando Arquivo Recebido."),
                                     QStringLiteral("Aguarde. Processando Arquivo Recebido.")}));
    // Characters read, without the line ends, against the file's bytes.
    EXPECT_EQ(maiorValor, a.bytes().size() - 2 * a.linhas().size());
    // The maximum is the whole byte count including line ends, so the bar's highest value stays
    // below its maximum by two characters per line.
    EXPECT_EQ(barra.maximum(), a.bytes().size());
    EXPECT_TRUE(rotulo.isHidden());
    EXPECT_TRUE(barra.isHidden());
}

TEST_F(RecepcaoCargaTest, CargaInicialRegistraUmaLinhaDeControle) {
    // Invoice 0 received as a new sub-group, with prefix "C". SetUp created GST, so no message box
    // is shown and nothing is opened.
    ArquivoRecebidoTeste a = arquivo(true, 0);
    a.definicaoMinima();
    ASSERT_TRUE(recebe(a, true));
    EXPECT_EQ(linhas(QStringLiteral("SELECT LOG_CODSBG, LOG_SEQUENCIA, LOG_TIPO, LOG_STATUS, "
                                    "LOG_OBS, LOG_CPF, LOG_NOME FROM CONTROLES")),
              QStringList{QStringLiteral("%1|1|1|1|OK| | ").arg(kGrupo)});
    EXPECT_TRUE(platform::ui::MessageBoxSeam::shown().empty());
    EXPECT_TRUE(platform::shell::DesktopOpenSeam::opened().empty());
}

TEST_F(RecepcaoCargaTest, SemConversorPdfOfereceOInstalador) {
    // Removing GST makes reception offer the installer. It shows one message without an icon and
    // opens the URL taken from the PDF/Instalador setting.
    QDir(path(QStringLiteral("GST"))).removeRecursively();
    platform::Settings().setValue(QStringLiteral("PDF/Instalador"),
                                  QStringLiteral("http://downloads.example/kormov/PDF.EXE"));
    ArquivoRecebidoTeste a = arquivo(true);
    a.definicaoMinima();
    ASSERT_TRUE(recebe(a));
    ASSERT_EQ(platform::ui::MessageBoxSeam::shown().size(), 1u);
    const auto& caixa = platform::ui::MessageBoxSeam::shown().front();
    EXPECT_EQ(caixa.text, QStringLiteral("Voce estara recebendo nesta conexao uma nova opção para "
                                         "Geração de Arquivos em Formato PDF para isso basta "
                                         "aceitar a opção a seguir!"));
    EXPECT_EQ(caixa.icon, platform::ui::Icon::None);
    ASSERT_EQ(platform::shell::DesktopOpenSeam::opened().size(), 1u);
    EXPECT_EQ(platform::shell::DesktopOpenSeam::opened().front(),
              QUrl(QStringLiteral("http://downloads.example/kormov/PDF.EXE")));
}

}  // namespace
