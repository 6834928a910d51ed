// Invoices and initial loads received through the communication window: the
// file comes from a real FTP server through the installed connection library
// and is loaded by the reception with the window's own progress bar.
#include "kormov/exchange/EstadoEnvio.h"
#include "platform/shell/ProgramEnd.h"
#include "tests/kormov/exchange/JanelaConexaoFixture.h"
#include "tests/support/ArquivoRecebidoTeste.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

namespace exchangetest {
namespace {

using platform::ui::MessageBoxSeam;
using testsupport::ArquivoRecebidoTeste;

const QString kRecepcionada = QStringLiteral(
    "Fatura recepcionada com sucesso. Para visualização e impressão do boleto/demonstrativo "
    "acesse o item FATURA, no menu principal do KORMOV!");
const QString kBaixado = QStringLiteral("Download executado com sucesso");
const QString kNovo1 = QStringLiteral("0000012340002");
const QString kNovo2 = QStringLiteral("0000012340003");

class RecepcaoPelaJanelaTest : public JanelaConexaoTest {
protected:
    void SetUp() override {
        JanelaConexaoTest::SetUp();
        // The emission forecast is today: no question before the download.
        defineParametro(QStringLiteral("SBG_DAT_EMIS_FATURA"), QDate::currentDate());
    }

    // An invoice of `codigo`: the group's definition and one life with the
    // rest of its invoice; with the number 0, an initial load: the
    // definition and the life alone.
    static ArquivoRecebidoTeste fatura(const QString& codigo, qint64 numero = 1234) {
        ArquivoRecebidoTeste a(codigo, numero, 0, true);
        a.definicaoMinima();
        if (numero == 0) {
            a.registro06(ArquivoRecebidoTeste::Vida{});
        } else {
            a.corpoDaFatura({ArquivoRecebidoTeste::Vida{}}, ArquivoRecebidoTeste::Boleto{});
        }
        return a;
    }
    int linhasDe(const QString& tabela, const QString& colunaGrupo, const QString& codigo) {
        // The table and column names come from the test's own text.
        return ctx.Conexao_Banco
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabela, colunaGrupo),
                    {codigo})
            .toInt();
    }
    // The error report the connection library showed, if any.
    QString relatorio() const {
        for (const auto& m : MessageBoxSeam::shown()) {
            if (m.icon == platform::ui::Icon::Critical) {
                return m.text;
            }
        }
        return {};
    }
};

TEST_F(RecepcaoPelaJanelaTest, AnInvoiceIsDownloadedLoadedAndTheStateFreed) {
    defineParametro(QStringLiteral("SBG_BLOQ"), 1);
    ctx.Subgrupo_Atual.SBG_BLOQ = QStringLiteral("1");
    publicaRecebido(fatura(kGrupo), QStringLiteral("M"));
    abre();
    int passos = 0;
    QObject::connect(controle<QProgressBar>(*janela, "PrgMovim"), &QProgressBar::valueChanged,
                     [&] { ++passos; });
    ok("OptReceber");

    ASSERT_FALSE(platform::shell::programEnded()) << textos().join(u'|').toStdString();
    EXPECT_EQ(textos(), (QStringList{kBaixado, kRecepcionada}));
    EXPECT_GT(passos, 0);
    EXPECT_TRUE(controle(*janela, "PrgMovim")->isHidden());
    EXPECT_TRUE(controle(*janela, "lblAguard")->isHidden());
    // The file's definition replaced the group's, with the state free.
    EXPECT_EQ(parametro(QStringLiteral("SBG_NOME")).toString(),
              QStringLiteral("EMPRESA DE TESTE LTDA"));
    EXPECT_EQ(parametro(QStringLiteral("SBG_BLOQ")).toInt(), 0);
    EXPECT_EQ(ctx.Subgrupo_Atual.SBG_BLOQ, QStringLiteral("0"));
    EXPECT_EQ(linhasDe(QStringLiteral("VIDAS"), QStringLiteral("VIDA_CODSBG"), kGrupo), 1);
    EXPECT_EQ(ctx.Fatura_Atual.Numero_Fatura, 1234);
    // Nothing of the file is left: neither here, nor on the server, nor in memory.
    EXPECT_TRUE(arquivos(QStringLiteral("REC")).isEmpty())
        << arquivos(QStringLiteral("REC")).join(u' ').toStdString();
    EXPECT_FALSE(servidor().exists(QStringLiteral("REC/M") + kGrupo + QStringLiteral(".zsg")));
    EXPECT_EQ(ctx.Registros_Recepcao.membrosCriados(), 0);
    // OK stays off until the window opens again; Voltar closes it.
    EXPECT_FALSE(controle(*janela, "Command1")->isEnabled());
    EXPECT_TRUE(controle(*janela, "Command2")->isEnabled());
}

TEST_F(RecepcaoPelaJanelaTest, ARefusedInvoiceEndsTheProgramWithItsReportAndLogRow) {
    ArquivoRecebidoTeste outroGrupo = fatura(kNovo1);
    ArquivoRecebidoTeste truncado = fatura(kGrupo);
    truncado.linhaCrua(truncado.linhas().at(3).left(20));
    ArquivoRecebidoTeste boletoIncompleto(kGrupo, 1234, 0, true);
    boletoIncompleto.definicaoMinima();
    for (const char* tipo : {"12", "13", "14"}) {
        boletoIncompleto.linha(QString::fromLatin1(tipo), QStringLiteral("0").repeated(300));
    }
    const struct {
        const char* caso;
        const ArquivoRecebidoTeste& arquivo;
        int estado;
        QString descricao;
    } casos[] = {
        {"another group's file", outroGrupo, 1,
         QStringLiteral("Arquivo recebido não pertence a apólice/grupo selecionado")},
        {"a line cut short", truncado, 0,
         QStringLiteral("Erro de Integridade no Arquivo Recebido")},
        {"a bank slip without its last parts", boletoIncompleto, 1,
         QStringLiteral("Erro de Integridade no Arquivo Recebido")},
        // A refused reception after the emission date frees the send.
        {"refused in state 2", truncado, 2,
         QStringLiteral("Erro de Integridade no Arquivo Recebido")},
    };
    const QString local = QStringLiteral("REC/M") + kGrupo + QStringLiteral(".TXT");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        platform::shell::resetProgramEnd();
        MessageBoxSeam::clear();
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM CONTROLES"));
        QFile::remove(path(local));
        defineParametro(QStringLiteral("SBG_BLOQ"), c.estado);
        ctx.Subgrupo_Atual.SBG_BLOQ = QString::number(c.estado);
        publicaRecebido(c.arquivo, QStringLiteral("M"), kGrupo);
        abre();
        ok("OptReceber");

        EXPECT_TRUE(platform::shell::programEnded());
        EXPECT_NE(platform::shell::programExitCode(), 0);
        EXPECT_TRUE(relatorio().contains(QStringLiteral("Descrição do Erro: ") + c.descricao))
            << textos().join(u'|').toStdString();
        const auto log = ctx.Conexao_Banco.query(QStringLiteral("SELECT * FROM CONTROLES"));
        ASSERT_EQ(log.recordCount(), 1);
        EXPECT_EQ(log.value(QStringLiteral("LOG_STATUS")).toInt(), 2);
        EXPECT_EQ(log.value(QStringLiteral("LOG_TIPO")).toInt(), 1);
        EXPECT_EQ(log.text(QStringLiteral("LOG_OBS")), c.descricao);
        // Nothing was loaded; the file stays for a look; nothing of it in memory.
        EXPECT_EQ(parametro(QStringLiteral("SBG_NOME")).toString(),
                  QStringLiteral("EMPRESA TESTE"));
        EXPECT_EQ(linhasDe(QStringLiteral("VIDAS"), QStringLiteral("VIDA_CODSBG"), kGrupo), 0);
        EXPECT_TRUE(QFile::exists(path(local)));
        EXPECT_EQ(ctx.Registros_Recepcao.membrosCriados(), 0);
        const int esperado = c.estado == 2 ? 3 : c.estado;
        EXPECT_EQ(parametro(QStringLiteral("SBG_BLOQ")).toInt(), esperado);
        EXPECT_EQ(textos().contains(QStringLiteral("Kormov está liberado para envio de "
                                                   "movimentação!")),
                  c.estado == 2);
    }
}

TEST_F(RecepcaoPelaJanelaTest, NewGroupsAreLoadedOneByOneAndTheListRefilled) {
    write(QStringLiteral("LIBERADO.TXT"),
          (kNovo1 + QStringLiteral("\r\n") + kNovo2 + QStringLiteral("\r\n")).toLatin1());
    publicaRecebido(fatura(kNovo1, 0), QStringLiteral("C"));
    publicaRecebido(fatura(kNovo2, 0), QStringLiteral("C"));
    ctx.Subgrupo_Atual.Codigo = kormov::SubgrupoAtual::kNovosGrupos;
    mestre.texto = kormov::SubgrupoAtual::kNovosGrupos;
    abre();
    ok(nullptr);

    ASSERT_FALSE(platform::shell::programEnded()) << textos().join(u'|').toStdString();
    const QString efetuada = QStringLiteral("Atualização Efetuada com Sucesso");
    EXPECT_EQ(textos(), (QStringList{kBaixado, efetuada, kBaixado, efetuada,
                                     QStringLiteral("Processamento OK.")}));
    for (const QString& codigo : {kNovo1, kNovo2}) {
        SCOPED_TRACE(codigo.toStdString());
        EXPECT_EQ(linhasDe(QStringLiteral("PARAMETRO"), QStringLiteral("SBG_CODSBG"), codigo), 1);
        // The life becomes the group's first movement.
        EXPECT_EQ(linhasDe(QStringLiteral("MOVIMENTO"), QStringLiteral("MOV_CODSBG"), codigo), 1);
        // The initial load's one log row.
        EXPECT_EQ(linhasDe(QStringLiteral("CONTROLES"), QStringLiteral("LOG_CODSBG"), codigo), 1);
    }
    EXPECT_EQ(ctx.Subgrupo_Atual.Codigo, kNovo2);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("LIBERADO.TXT"))));
    EXPECT_TRUE(arquivos(QStringLiteral("REC")).isEmpty())
        << arquivos(QStringLiteral("REC")).join(u' ').toStdString();
    // Only the last group's file is deleted on the server.
    EXPECT_TRUE(servidor().exists(QStringLiteral("REC/C") + kNovo1 + QStringLiteral(".zsg")));
    EXPECT_FALSE(servidor().exists(QStringLiteral("REC/C") + kNovo2 + QStringLiteral(".zsg")));
    EXPECT_EQ(ctx.Registros_Recepcao.membrosCriados(), 0);
    EXPECT_EQ(mestre.recarregado, 1);
    EXPECT_TRUE(controle<QLabel>(*janela, "lblMens")->text().isEmpty());
}

TEST_F(RecepcaoPelaJanelaTest, ARefusedInitialLoadEndsTheProgramAndKeepsTheList) {
    write(QStringLiteral("LIBERADO.TXT"), (kNovo1 + QStringLiteral("\r\n")).toLatin1());
    ArquivoRecebidoTeste truncado = fatura(kNovo1, 0);
    truncado.linhaCrua(truncado.linhas().at(2).left(10));
    publicaRecebido(truncado, QStringLiteral("C"));
    ctx.Subgrupo_Atual.Codigo = kormov::SubgrupoAtual::kNovosGrupos;
    mestre.texto = kormov::SubgrupoAtual::kNovosGrupos;
    abre();
    ok(nullptr);

    EXPECT_TRUE(platform::shell::programEnded());
    EXPECT_NE(platform::shell::programExitCode(), 0);
    EXPECT_TRUE(relatorio().contains(
        QStringLiteral("Descrição do Erro: Erro de Integridade no Arquivo Recebido")))
        << textos().join(u'|').toStdString();
    EXPECT_EQ(linhasDe(QStringLiteral("PARAMETRO"), QStringLiteral("SBG_CODSBG"), kNovo1), 0);
    // No option is chosen in this mode: no log row of the error.
    EXPECT_EQ(controles(), 0);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("LIBERADO.TXT"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("REC/C") + kNovo1 + QStringLiteral(".TXT"))));
    EXPECT_EQ(ctx.Registros_Recepcao.membrosCriados(), 0);
    EXPECT_EQ(mestre.recarregado, 0);
}

}  // namespace
}  // namespace exchangetest
