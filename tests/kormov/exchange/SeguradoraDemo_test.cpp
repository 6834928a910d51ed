// The demonstration insurer's answer to a send, through the real parts: the
// movements are sent through the communication window to a real FTP server,
// the insurer reads them back from the database and places its invoice, and
// "Receber Fatura" loads it. Billed as sent, it reconciles without a
// difference.
#include "kormov/common/validacao/Validadores.h"
#include "kormov/import/AvisosImportacao.h"
#include "kormov/import/ImportacaoArquivo.h"
#include "platform/shell/ProgramEnd.h"
#include "tests/kormov/exchange/JanelaConexaoFixture.h"
#include "tests/support/demo/FaturaDemo.h"

#include <QDir>
#include <QLocale>

#include <cmath>

namespace exchangetest {
namespace {

using platform::ui::Answer;
using platform::ui::MessageBoxSeam;

// What the import tells the import window, kept.
struct AvisosDaDemo : kormov::AvisosImportacao {
    QStringList rejeitados;
    void iniciaProgresso(qint64) override {}
    void progresso(qint64) override {}
    void contador(qint32) override {}
    void mensagemEspera(const QString&) override {}
    void rejeitado(const QString& nome, const QString& erro) override {
        rejeitados << nome + u'|' + erro;
    }
    void exibeItensErro() override {}
};

class SeguradoraDemoTest : public JanelaConexaoTest {
protected:
    // A salary alteration with its coverage.
    void anaAlterada() {
        Pessoa alterado;
        alterado.cpf = 52998224725;
        alterado.nome = QStringLiteral("ANA SOUZA");
        alterado.tpmov = 2;
        alterado.matricula = QStringLiteral("M-2");
        alterado.certificado = 7;
        alterado.salario = 4000;
        pessoa(alterado);
        capital(alterado.cpf, 1, 930, 19, 40000, 30000);
    }

    // "Enviar Movimentação" through the window, confirmed; the window closed.
    void envia() {
        abre();
        MessageBoxSeam::setNextAnswer(Answer::Yes);
        ok("OptEnviar");
        ASSERT_FALSE(platform::shell::programEnded()) << textos().join(u'|').toStdString();
        janela.reset();
        MessageBoxSeam::clear();
    }

    // "Receber Fatura" through the window, confirmed.
    void recebe() {
        abre();
        MessageBoxSeam::setNextAnswer(Answer::Yes);
        ok("OptReceber");
        ASSERT_FALSE(platform::shell::programEnded()) << textos().join(u'|').toStdString();
    }

    // An inclusion, a salary alteration, an exclusion, a transfer in and a
    // life already on the contract, each with its coverages.
    void movimentos() {
        Pessoa incluido;
        incluido.flag = QStringLiteral("N");
        pessoa(incluido);
        capital(incluido.cpf, 1, 930, 19, 30000, 0);
        capital(incluido.cpf, 1, 930, 27, 20000, 0);
        anaAlterada();
        Pessoa excluido;
        excluido.cpf = 39053344705;
        excluido.nome = QStringLiteral("CARLOS LIMA");
        excluido.tpmov = 7;
        excluido.matricula = QStringLiteral("M-3");
        excluido.certificado = 8;
        excluido.dtmov = QStringLiteral("2026/01/10");
        pessoa(excluido);
        Pessoa transferido;
        transferido.cpf = 12345678909;
        transferido.nome = QStringLiteral("DORA REIS");
        transferido.tpmov = 4;
        transferido.matricula = QStringLiteral("M-4");
        transferido.certificado = 9;
        pessoa(transferido);
        capital(transferido.cpf, 1, 930, 19, 30000);
        Pessoa registrado;
        registrado.cpf = 24681357928;
        registrado.nome = QStringLiteral("EDU PAIVA");
        registrado.tpmov = 0;
        registrado.matricula = QStringLiteral("M-5");
        registrado.certificado = 10;
        pessoa(registrado);
        capital(registrado.cpf, 1, 930, 19, 30000);
    }
};

TEST_F(SeguradoraDemoTest, FaturaDaSeguradoraRespondeAoEnvioSemDiferencas) {
    testsupport::demo::RespostaAosEnvios seguradora(servidor(), kGrupo, 1001);
    movimentos();
    // Nothing sent yet: nothing to answer.
    EXPECT_TRUE(seguradora.responde().isEmpty());

    ASSERT_NO_FATAL_FAILURE(envia());
    const QStringList envios = QDir(servidor().path(QStringLiteral("ENV"))).entryList(QDir::Files);
    ASSERT_EQ(envios.size(), 1);

    // One invoice per send, however often the insurer looks.
    EXPECT_EQ(seguradora.responde(), envios);
    EXPECT_TRUE(seguradora.responde().isEmpty());
    EXPECT_EQ(seguradora.ultimaFatura(), 1001);
    ASSERT_TRUE(servidor().exists(QStringLiteral("REC/M%1.zsg").arg(kGrupo)));

    ASSERT_NO_FATAL_FAILURE(recebe());
    EXPECT_TRUE(textos().contains(
        QStringLiteral("Fatura recepcionada com sucesso. Para visualização e impressão do boleto/"
                       "demonstrativo acesse o item FATURA, no menu principal do KORMOV!")))
        << textos().join(u'|').toStdString();

    // Billed as sent: the reconciliation's single "OK".
    EXPECT_EQ(linhas(QStringLiteral("SELECT LOG_STATUS, LOG_OBS FROM CONTROLES WHERE LOG_TIPO = 1 "
                                    "ORDER BY LOG_SEQUENCIA")),
              QStringList{"1|OK"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT FAT_FATURA FROM FATURA")), QStringList{"1001"});
    // Every sent life billed, the inclusion with its new certificate, the
    // exclusion as an exclusion.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT VIDA_CPF, VIDA_TPMOV, VIDA_CERTIFIC, VIDA_SALARIO "
                              "FROM VIDAS ORDER BY VIDA_CPF")),
        (QStringList{"11144477735|1|901|3000", "12345678909|1|9|3000", "24681357928|0|10|3000",
                     "39053344705|11|8|3000", "52998224725|3|7|4000"}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT VIDA_COB_CERTIFIC, VIDA_COB_RAMO, VIDA_COB_COD, "
                                    "VIDA_COB_CAP_COBERT FROM VIDAS_COB ORDER BY "
                                    "VIDA_COB_CERTIFIC, VIDA_COB_COD")),
              (QStringList{"7|930|19|40000", "9|930|19|30000", "10|930|19|30000",
                           "901|930|19|30000", "901|930|27|20000"}));
    // The movement rebuilt from the invoice without the excluded life; the
    // group free for the next send.
    EXPECT_EQ(linhas(QStringLiteral("SELECT MOV_CPF, MOV_TPMOV, MOV_CERTIFIC FROM MOVIMENTO "
                                    "ORDER BY MOV_CPF")),
              (QStringList{"11144477735|0|901", "12345678909|0|9", "24681357928|0|10",
                           "52998224725|0|7"}));
    EXPECT_EQ(parametro(QStringLiteral("SBG_BLOQ")).toInt(), 0);
    EXPECT_FALSE(servidor().exists(QStringLiteral("REC/M%1.zsg").arg(kGrupo)));

    // The invoice of the month of the send, whose total the viewer, the
    // summary and the slip all tell alike.
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(linhas(QStringLiteral("SELECT FAT_DTINICVIG FROM FATURA")),
              QStringList{QDate(hoje.year(), hoje.month(), 1).toString(u"yyyy/MM/dd")});
    const double total =
        linhas(QStringLiteral("SELECT FAT_TOTAL_PAGAR FROM FATURA")).value(0).toDouble();
    EXPECT_GT(total, 0);
    const double premios =
        linhas(QStringLiteral("SELECT SUM(VIDA_PREMIO_TOTAL) FROM VIDAS")).value(0).toDouble();
    EXPECT_DOUBLE_EQ(total, premios);
    EXPECT_DOUBLE_EQ(
        linhas(QStringLiteral("SELECT SUM(RES_TOTAL_PAGAR) FROM RESUMO")).value(0).toDouble(),
        total);
    const QString boleto = linhas(QStringLiteral("SELECT BOL_VAL_TOTAL FROM BOLETO")).value(0);
    EXPECT_EQ(boleto.trimmed(),
              QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2));

    // The totals per movement type as the viewer and the statement list
    // them: the exclusion in its own group after the total, the sub-total
    // and the total adding the groups before them, the total the invoice's.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOT_TPMOV, TOT_QTDE_VG FROM TOTALIZADOR ORDER BY "
                                    "TOT_TPMOV")),
              (QStringList{"0|1", "1|2", "3|1", "5|4", "10|4", "11|1"}));
    EXPECT_DOUBLE_EQ(linhas(QStringLiteral("SELECT TOT_PR_TOTAL FROM TOTALIZADOR WHERE "
                                           "TOT_TPMOV = 10"))
                         .value(0)
                         .toDouble(),
                     total);
}

// A life transferred to another group leaves the origin: the origin's invoice
// bills it as leaving, for nothing, and the movement rebuilt from that invoice
// no longer holds it, as no difference with what was sent.
TEST_F(SeguradoraDemoTest, VidaTransferidaParaOutroGrupoSaiDaFaturaDaOrigem) {
    testsupport::demo::RespostaAosEnvios seguradora(servidor(), kGrupo, 1001);
    anaAlterada();
    Pessoa transferido;
    transferido.cpf = 39053344705;
    transferido.nome = QStringLiteral("CARLOS LIMA");
    transferido.tpmov = 5;
    transferido.matricula = QStringLiteral("M-3");
    transferido.certificado = 8;
    pessoa(transferido);
    capital(transferido.cpf, 1, 930, 19, 30000);

    ASSERT_NO_FATAL_FAILURE(envia());
    ASSERT_EQ(seguradora.responde().size(), 1);
    ASSERT_NO_FATAL_FAILURE(recebe());

    EXPECT_EQ(linhas(QStringLiteral("SELECT VIDA_CPF, VIDA_TPMOV, VIDA_PREMIO_TOTAL FROM VIDAS "
                                    "WHERE VIDA_CPF = 39053344705")),
              QStringList{"39053344705|11|0"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT MOV_CPF, MOV_TPMOV FROM MOVIMENTO ORDER BY MOV_CPF")),
              QStringList{"52998224725|0"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT LOG_STATUS, LOG_OBS FROM CONTROLES WHERE LOG_TIPO = 1 "
                                    "ORDER BY LOG_SEQUENCIA")),
              QStringList{"1|OK"});
}

// The demonstration slip carries the bank's whole bar code: 44 digits whose
// fifth is the check digit of the others, with the amount to pay in them.
TEST_F(SeguradoraDemoTest, BoletoDaSeguradoraTemOCodigoDeBarrasInteiro) {
    testsupport::demo::RespostaAosEnvios seguradora(servidor(), kGrupo, 1001);
    movimentos();
    ASSERT_NO_FATAL_FAILURE(envia());
    ASSERT_FALSE(seguradora.responde().isEmpty());
    ASSERT_NO_FATAL_FAILURE(recebe());

    const QString barras =
        linhas(QStringLiteral("SELECT BOL_COD_BARRAS FROM BOLETO")).value(0).trimmed();
    ASSERT_EQ(barras.size(), 44) << barras.toStdString();
    int soma = 0;
    int peso = 2;
    const QString semDigito = barras.left(4) + barras.mid(5);
    for (auto i = semDigito.size() - 1; i >= 0; --i) {
        ASSERT_TRUE(semDigito.at(i).isDigit()) << barras.toStdString();
        soma += semDigito.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = 11 - soma % 11;
    EXPECT_EQ(barras.at(4).digitValue(), resto == 0 || resto > 9 ? 1 : resto);
    const double total =
        linhas(QStringLiteral("SELECT FAT_TOTAL_PAGAR FROM FATURA")).value(0).toDouble();
    EXPECT_EQ(barras.mid(9, 10).toLongLong(), std::llround(total * 100));
}

// The demonstration group's initial load, received as a new group through the
// communication window, gives every road something that passes the program's
// own checks.
TEST_F(SeguradoraDemoTest, CargaInicialPassaNasVerificacoesDoProprioPrograma) {
    const QString grupo = QStringLiteral("0123456780001");
    write(QStringLiteral("LIBERADO.TXT"), (grupo + QStringLiteral("\r\n")).toLatin1());
    publicaRecebido(testsupport::demo::cargaInicial(grupo), QStringLiteral("C"));
    ctx.Subgrupo_Atual.Codigo = kormov::SubgrupoAtual::kNovosGrupos;
    mestre.texto = kormov::SubgrupoAtual::kNovosGrupos;
    abre();
    ok(nullptr);
    ASSERT_FALSE(platform::shell::programEnded()) << textos().join(u'|').toStdString();

    // Every life's identity document is one the check accepts.
    const QStringList vidas = linhas(
        QStringLiteral("SELECT MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_DOCTO_EMISS, "
                       "MOV_DTNASC FROM MOVIMENTO WHERE MOV_CODSBG = '%1'")
            .arg(grupo));
    ASSERT_EQ(vidas.size(), 3);
    for (const QString& v : vidas) {
        const QStringList c = v.split(u'|');
        const QDate nascimento = QDate::fromString(c.at(4).left(10), u"yyyy/MM/dd");
        EXPECT_TRUE(kormov::Valida_Documento(c.at(0), c.at(1), c.at(2), c.at(3),
                                             nascimento.toString(u"dd/MM/yyyy")))
            << v.toStdString();
    }
    // Each life with its own sex.
    EXPECT_EQ(linhas(QStringLiteral("SELECT MOV_CPF, MOV_SEXO FROM MOVIMENTO WHERE MOV_CODSBG = "
                                    "'%1' ORDER BY MOV_CPF")
                         .arg(grupo)),
              (QStringList{"11144477735|1", "39053344705|1", "52998224725|2"}));
    // The optional IEA of a titular has its limits.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PLL_LIMITE_CAP_MIN, PLL_LIMITE_CAP_MAX FROM "
                                    "PLANO_LIMITE_COB WHERE PLL_CODSBG = '%1' AND PLL_TIPO_DEP "
                                    "= 1 AND PLL_COD_RAMO = 930 AND PLL_COD_COB = 27")
                         .arg(grupo)),
              QStringList{"0|100000"});
    // The group imports in its own layout, and the sample file's fields lie
    // where that layout looks for them.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SBG_TPIMPORT FROM PARAMETRO WHERE SBG_CODSBG = '%1'")
                         .arg(grupo)),
              QStringList{"2"});
    const QStringList leiaute =
        linhas(QStringLiteral("SELECT LAY_POS_CPF, LAY_TAM_CPF, LAY_POS_NOMSEG, LAY_TAM_NOMSEG, "
                              "LAY_POS_SALARIO, LAY_TAM_SALARIO, LAY_LIT_INCLUSAO FROM LAYOUT "
                              "WHERE LAY_CODSBG = '%1'")
                   .arg(grupo));
    ASSERT_EQ(leiaute.size(), 1);
    const QStringList l = leiaute.at(0).split(u'|');
    const auto corta = [&l](const QString& linha, int campo) {
        return linha.mid(l.at(campo).toInt() - 1, l.at(campo + 1).toInt()).trimmed();
    };
    const QStringList amostra = testsupport::demo::arquivoImportacao();
    ASSERT_EQ(amostra.size(), 2);
    EXPECT_EQ(amostra.at(0).left(3), l.at(6));
    EXPECT_EQ(corta(amostra.at(0), 0), QStringLiteral("714.287.938-60"));
    EXPECT_EQ(corta(amostra.at(0), 2), QStringLiteral("MARCOS PEREIRA"));
    EXPECT_EQ(corta(amostra.at(0), 4), QStringLiteral("5.000,00"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT LAY_COB_RAMO, LAY_COB_COD, LAY_COB_POS_VALOR, "
                                    "LAY_COB_TAM_VALOR FROM LAYOUT_COB WHERE LAY_COB_CODSBG = "
                                    "'%1' ORDER BY LAY_COB_COD")
                         .arg(grupo)),
              (QStringList{"930|19|156|12", "930|27|168|10"}));
    EXPECT_EQ(amostra.at(0).mid(167, 10).trimmed(), QStringLiteral("20000"));

    // The sample file imported as the import window imports it: both
    // titulars accepted, the IEA within its limits.
    janela.reset();
    ctx.Subgrupo_Atual.Codigo = grupo;
    ctx.Subgrupo_Atual.Prefixo_Apolice = grupo.left(9);
    ctx.Subgrupo_Atual.carregaParametro(ctx.Conexao_Banco.query(
        QStringLiteral("SELECT * FROM PARAMETRO WHERE SBG_CODSBG = ?"), {grupo}));
    write(QStringLiteral("IMPORTACAO-DEMO.TXT"),
          (amostra.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    MessageBoxSeam::clear();
    AvisosDaDemo avisos;
    kormov::ImportacaoArquivo importacao(ctx, avisos);
    EXPECT_EQ(importacao.executa(path(QStringLiteral("IMPORTACAO-DEMO.TXT")), false),
              kormov::ImportacaoArquivo::Resultado::Aplicada);
    EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join(u'|').toStdString();
    EXPECT_EQ(importacao.estado().Qtd_Aceitos, 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT MOV_CPF, MOV_TPMOV FROM MOVIMENTO WHERE MOV_CPF IN "
                                    "(71428793860, 30561749299) ORDER BY MOV_CPF")),
              (QStringList{"30561749299|1", "71428793860|1"}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT MOV_COB_VALOR FROM MOVIMENTO_COB WHERE MOV_COB_CPF = "
                                    "71428793860 AND MOV_COB_COD = 27")),
              QStringList{"20000"});
}

}  // namespace
}  // namespace exchangetest
