// Both roads end to end: the pending movements are sent through the
// communication window to a real FTP server, the insurer answers with an
// invoice, and "Receber Fatura" downloads, loads and reconciles it.
#include "kormov/exchange/FrmConexao.h"
#include "platform/shell/ProgramEnd.h"
#include "tests/kormov/exchange/JanelaConexaoFixture.h"
#include "tests/support/ArquivoRecebidoTeste.h"

#include <QDir>

namespace exchangetest {
namespace {

using platform::ui::Answer;
using platform::ui::MessageBoxSeam;
using testsupport::ArquivoRecebidoTeste;
using Vida = ArquivoRecebidoTeste::Vida;

// The invoice number carried by the planted file; the FATURA, TOTALIZADOR, BOLETO, HISTORICO and
// TAXAS checks all look for 4321.
constexpr qint64 kFatura = 4321;

// Builds the sent movements and the insurer's invoice from the same three persons, so the
// reconciliation finds exactly the differences planted in fatura().
class ReceberFaturaTest : public JanelaConexaoTest {
protected:
    // What is sent: an inclusion, a salary alteration and a transfer in.
    Pessoa incluido() const {
        // Every other field keeps the Pessoa defaults, which vida() copies into the billed life,
        // so its row is found under the default CPF and name.
        Pessoa p;
        p.flag = QStringLiteral("N");
        return p;
    }
    Pessoa alterado() const {
        Pessoa p;
        // The salary sent is 4000; the invoice bills 4512.34, which yields the SALARIO DIFERENTE
        // row.
        p.cpf = 52998224725;
        p.nome = QStringLiteral("ANA SOUZA");
        p.tpmov = 2;
        p.matricula = QStringLiteral("M-2");
        p.certificado = 7;
        p.salario = 4000;
        return p;
    }
    Pessoa transferido() const {
        Pessoa p;
        // Movement type 4 is billed back as type 01 by vida(), and fatura() leaves this person
        // out, which yields ENVIADO MAS NÃO RECEBIDO.
        p.cpf = 12345678909;
        p.nome = QStringLiteral("DORA REIS");
        p.tpmov = 4;
        p.matricula = QStringLiteral("M-4");
        p.certificado = 9;
        return p;
    }
    // Persons and capitals must be written before abre() so the window finds pending movements;
    // the asserts check the send produced one ENV file and locked the group (SBG_BLOQ 1).
    void envia() {
        pessoa(incluido());
        capital(incluido().cpf, 1, 930, 19, 30000, 0);
        pessoa(alterado());
        capital(alterado().cpf, 1, 930, 19, 40000, 30000);
        pessoa(transferido());
        capital(transferido().cpf, 1, 930, 19, 30000);
        abre();
        // Queued before ok() so that the send's confirmation question is answered Yes.
        MessageBoxSeam::setNextAnswer(Answer::Yes);
        ok("OptEnviar");
        // A fatal assert here only leaves this helper, which is why callers check the same
        // condition again after it.
        ASSERT_FALSE(platform::shell::programEnded()) << textos().join(u'|').toStdString();
        ASSERT_EQ(QDir(servidor().path(QStringLiteral("ENV"))).entryList(QDir::Files).size(), 1);
        ASSERT_EQ(parametro(QStringLiteral("SBG_BLOQ")).toInt(), 1);
        // Closing the window and clearing the seam lets percorre() open a new window for the
        // reception.
        janela.reset();
        MessageBoxSeam::clear();
    }

    // A billed life as the insurer returns a sent person.
    static Vida vida(const Pessoa& p, const char* certificado) {
        Vida v;
        // Zero-padded to two digits, with type 4 mapped to 1: tpmov 2 gives "02", tpmov 4 gives
        // "01".
        v.tpmov = QStringLiteral("%1").arg(p.tpmov == 4 ? 1 : p.tpmov, 2, 10, QLatin1Char('0'));
        v.certificado = QString::fromLatin1(certificado);
        v.nome = p.nome;
        // Reorders a date stored as yyyy/MM/dd into ddMMyyyy, for example 1980/05/17 becomes
        // 17051980.
        v.nascimento = p.nascimento.mid(8, 2) + p.nascimento.mid(5, 2) + p.nascimento.left(4);
        v.cpf = QString::number(static_cast<qint64>(p.cpf));
        v.matricula = p.matricula.toString();
        v.documento = QStringLiteral("12345678");
        v.digito = QStringLiteral("9");
        v.emissao = QStringLiteral("10021998");
        v.admissao = QStringLiteral("01032010");
        // Cents in eight zero-padded digits: a salary of 4000 gives "00400000".
        v.salario =
            QStringLiteral("%1").arg(static_cast<qint64>(p.salario * 100), 8, 10, QLatin1Char('0'));
        // Each life gets the one 930/19 capital of 30000, so three lives give the COUNT 3 and SUM
        // 90000 checked against VIDAS_COB.
        v.capitais = {ArquivoRecebidoTeste::Capital{930, 19, 30000, QStringLiteral(" ")}};
        return v;
    }

    // The invoice answering the send, with the three planted differences:
    // the altered life billed with another salary, the transferred one not
    // billed, and a life billed that was never sent.
    ArquivoRecebidoTeste fatura(bool novo) const {
        Vida mudou = vida(alterado(), "000000007");
        // This is 4512.34 in cents, differing from the 4000 that was sent.
        mudou.salario = QStringLiteral("00451234");
        // This person is never passed to pessoa(), so nothing was sent for it.
        Pessoa naoEnviado;
        naoEnviado.cpf = 39053344705;
        naoEnviado.nome = QStringLiteral("CARLOS LIMA");
        naoEnviado.tpmov = 1;
        naoEnviado.matricula = QStringLiteral("M-3");
        // The flag selects between the new and the old invoice layout, and the TOTALIZADOR check
        // expects different totals for each.
        ArquivoRecebidoTeste a(kGrupo, kFatura, 0, novo);
        a.faturaCompleta({vida(incluido(), "000000011"), mudou, vida(naoEnviado, "000000012")});
        return a;
    }

    // Sends the movements, places the invoice on the server and receives it, then checks every
    // table that the reception fills.
    void percorre(bool novo) {
        envia();
        const ArquivoRecebidoTeste a = fatura(novo);
        // The "M" prefix places the file at REC/M followed by the group code, which the final
        // check expects to be gone.
        publicaRecebido(a, QStringLiteral("M"));

        abre();
        // The invoice comes before its expected issue date: receive it anyway.
        MessageBoxSeam::setNextAnswer(Answer::Yes);
        ok("OptReceber");
        ASSERT_FALSE(platform::shell::programEnded()) << textos().join(u'|').toStdString();
        EXPECT_TRUE(textos().contains(QStringLiteral(
            "Fatura recepcionada com sucesso. Para visualização e impressão do boleto/"
            "demonstrativo acesse o item FATURA, no menu principal do KORMOV!")))
            << textos().join(u'|').toStdString();

        // The invoice tables hold the file's values.
        const QString codigo = kGrupo;
        // These values come from the fixed content that faturaCompleta() writes, not from the
        // persons.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT FAT_CODSBG, FAT_FATURA, FAT_REFATURA, "
                                  "FAT_DTVENCTO, FAT_DTEMISS, FAT_DTINICVIG, FAT_DTTERMVIG, "
                                  "FAT_LANC_FINAN, FAT_NUMERO_FAC, FAT_ACERTO_COBR, "
                                  "FAT_TOTAL_PAGAR, FAT_SINAL_PR_LIQ, FAT_STATUS_CANC FROM "
                                  "FATURA")),
            QStringList{codigo + QStringLiteral("|4321|0|2010/02/10|2010/01/26|2010/02/01|"
                                                "2010/02/28|12345678901|FAC-778899|1|8|-|N")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT TOT_FATURA, TOT_QTDE_VG, TOT_QTDE_AP, "
                                        "TOT_QTDE_TOT, TOT_PR_VG, TOT_PR_AP, TOT_PR_TOTAL FROM "
                                        "TOTALIZADOR")),
                  QStringList{novo ? QStringLiteral("4321|10|8|18|1234.56|0.99|1235.55")
                                   : QStringLiteral("4321|1|1|2|1|2|3")});
        // One summary row for each type from 1 to 3, with fixed amounts.
        EXPECT_EQ(linhas(QStringLiteral("SELECT RES_TIPO, RES_ACERTO_COBR, RES_TOTAL_PAGAR FROM "
                                        "RESUMO ORDER BY RES_TIPO")),
                  (QStringList{"1|10.01|10.08", "2|20.01|20.08", "3|30.01|30.08"}));
        // ANA SOUZA's billed salary of 4512.34 is stored even though 4000 was sent.
        EXPECT_EQ(linhas(QStringLiteral("SELECT VIDA_CPF, TRIM(VIDA_NOME), VIDA_CERTIFIC, "
                                        "VIDA_SALARIO, VIDA_PREMIO_TOTAL FROM VIDAS ORDER BY "
                                        "VIDA_CPF")),
                  (QStringList{"11144477735|JOAO DA SILVA|11|3000|30.5",
                               "39053344705|CARLOS LIMA|12|3000|30.5",
                               "52998224725|ANA SOUZA|7|4512.34|30.5"}));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*), SUM(VIDA_COB_CAP_COBERT) FROM VIDAS_COB "
                                        "WHERE VIDA_COB_RAMO = 930 AND VIDA_COB_COD = 19")),
                  QStringList{"3|90000"});
        // A default Boleto supplies the same digitable line and bar code that the planted file
        // carries.
        const ArquivoRecebidoTeste::Boleto b;
        EXPECT_EQ(linhas(QStringLiteral("SELECT BOL_FATURA, BOL_COD_BANCO, BOL_DTVENCTO, "
                                        "BOL_VAL_TOTAL, BOL_BARRAS, BOL_COD_BARRAS, BOL_DESCR_9 "
                                        "FROM BOLETO")),
                  QStringList{QStringLiteral("4321|341-7|10/02/2010|1.235,55|") + b.linhaDigitavel +
                              u'|' + b.codigoBarras + QStringLiteral("|FIM")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT HIST_FATURA, HIST_COBR FROM HISTORICO")),
                  QStringList{QStringLiteral("4321|COBRANÇA DE 01/2010 RECEBIDA")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM TAXAS WHERE TX_FATURA = 4321")),
                  QStringList{"1"});

        // The differences, with their remarks, after the send's own row.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT LOG_STATUS, LOG_OBS, LOG_CPF, TRIM(LOG_NOME), "
                                  "LOG_ENVIADO, LOG_RECEBIDO FROM CONTROLES WHERE LOG_TIPO "
                                  "= 1 ORDER BY LOG_SEQUENCIA")),
            (QStringList{"3|RECEBIDO NA FATURA MAS NÃO ENVIADO NO MOVIMENTO|39053344705|CARLOS "
                         "LIMA| | ",
                         "3|SALARIO DIFERENTE|52998224725|ANA SOUZA|4000|4512.34",
                         "3|ENVIADO MAS NÃO RECEBIDO|12345678909|DORA REIS| | "}));

        // The movement tables rebuilt from the invoice, the group free again,
        // the files gone on both sides.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT MOV_CPF, MOV_TPMOV, MOV_SALARIO FROM MOVIMENTO "
                                  "ORDER BY MOV_CPF")),
            (QStringList{"11144477735|0|3000", "39053344705|0|3000", "52998224725|0|4512.34"}));
        // One coverage row for each of the three billed lives.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO_COB")), QStringList{"3"});
        // Back to 0 from the 1 that the send set.
        EXPECT_EQ(parametro(QStringLiteral("SBG_BLOQ")).toInt(), 0);
        EXPECT_FALSE(servidor().exists(QStringLiteral("REC/M%1.zsg").arg(kGrupo)));
        // The downloaded local copy is removed as well.
        EXPECT_TRUE(arquivos(QStringLiteral("REC")).isEmpty())
            << arquivos("REC").join(u' ').toStdString();
    }
};

// The new layout goes through the same send and reception path.
TEST_F(ReceberFaturaTest, FaturaDoLeiauteNovoRespondeAoEnvio) {
    percorre(true);
}

// The old layout differs in the checks only by its TOTALIZADOR totals.
TEST_F(ReceberFaturaTest, FaturaDoLeiauteAntigoRespondeAoEnvio) {
    percorre(false);
}

}  // namespace
}  // namespace exchangetest
