// The demonstration insurer's answer to a send, through the real parts: the
// movements are sent through the communication window to a real FTP server,
// the insurer reads them back from the database and places its invoice, and
// "Receber Fatura" loads it. Billed as sent, it reconciles without a
// difference.
#include "platform/shell/ProgramEnd.h"
#include "tests/kormov/exchange/JanelaConexaoFixture.h"
#include "tests/support/demo/FaturaDemo.h"

#include <QDir>

namespace exchangetest {
namespace {

using platform::ui::Answer;
using platform::ui::MessageBoxSeam;

class SeguradoraDemoTest : public JanelaConexaoTest {
protected:
    // An inclusion, a salary alteration, an exclusion, a transfer in and a
    // life already on the contract, each with its coverages.
    void movimentos() {
        Pessoa incluido;
        incluido.flag = QStringLiteral("N");
        pessoa(incluido);
        capital(incluido.cpf, 1, 930, 19, 30000, 0);
        capital(incluido.cpf, 1, 930, 27, 20000, 0);
        Pessoa alterado;
        alterado.cpf = 52998224725;
        alterado.nome = QStringLiteral("ANA SOUZA");
        alterado.tpmov = 2;
        alterado.matricula = QStringLiteral("M-2");
        alterado.certificado = 7;
        alterado.salario = 4000;
        pessoa(alterado);
        capital(alterado.cpf, 1, 930, 19, 40000, 30000);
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

    abre();
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    ok("OptEnviar");
    ASSERT_FALSE(platform::shell::programEnded()) << textos().join(u'|').toStdString();
    janela.reset();
    MessageBoxSeam::clear();
    const QStringList envios = QDir(servidor().path(QStringLiteral("ENV"))).entryList(QDir::Files);
    ASSERT_EQ(envios.size(), 1);

    // One invoice per send, however often the insurer looks.
    EXPECT_EQ(seguradora.responde(), envios);
    EXPECT_TRUE(seguradora.responde().isEmpty());
    EXPECT_EQ(seguradora.ultimaFatura(), 1001);
    ASSERT_TRUE(servidor().exists(QStringLiteral("REC/M%1.zsg").arg(kGrupo)));

    abre();
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    ok("OptReceber");
    ASSERT_FALSE(platform::shell::programEnded()) << textos().join(u'|').toStdString();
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
                     "39053344705|10|8|3000", "52998224725|3|7|4000"}));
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
}

}  // namespace
}  // namespace exchangetest
