// The statement of an invoice loaded the way the program loads one: a
// received file through the reception into the invoice tables.
#include "kormov/common/Contexto.h"
#include "kormov/invoices/ImprimeFatura.h"
#include "kormov/reception/Recepcao.h"
#include "platform/printer/PrinterInfo.h"
#include "platform/shell/DesktopOpen.h"
#include "tests/kormov/invoices/PaginasPdf.h"
#include "tests/support/ArquivoRecebidoTeste.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/LeituraPdf.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>

namespace {

using testinvoices::Linha;
using testsupport::ArquivoRecebidoTeste;
using testsupport::CamposFixos;

const QString kGrupo = QStringLiteral("1234567890001");

// A valid CPF from its first nine digits.
QString cpf(qint64 nove) {
    QString t = QStringLiteral("%1").arg(nove, 9, 10, QLatin1Char('0'));
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        for (int i = 0; i < n; ++i) {
            soma += t[i].digitValue() * (n + 1 - i);
        }
        const int resto = soma % 11;
        t += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return t;
}

// The insurer's totals of one movement type (new layout): capital of the
// main coverage, counts, premiums; every sign blank.
QString totais07(const char* tipo, qint64 capital, int vidas, qint64 premioVg, qint64 premioAp,
                 qint64 total) {
    CamposFixos f;
    f.texto(tipo, 2);
    f.numero(930, 4).numero(19, 3).numero(capital, 9);
    for (int i = 1; i < 12; ++i) {
        f.numero(0, 4).numero(0, 3).numero(0, 9);
    }
    f.numero(vidas, 6).numero(vidas, 6).numero(2 * vidas, 6);
    f.numero(0, 8).numero(0, 8).numero(premioVg, 10).numero(premioAp, 10).numero(total, 10);
    f.texto(" ", 6);
    return f.linha();
}

QString resumo08() {
    CamposFixos f;
    for (int g = 1; g <= 3; ++g) {
        for (int i = 1; i <= 8; ++i) {
            f.numero(g * 1000 + i, 10);
        }
    }
    f.texto(" ", 1).texto(" ", 1).texto(" ", 1);
    return f.linha();
}

QString fatura09() {
    CamposFixos f;
    f.texto("26/01/2010", 10)
        .texto("10-02-2010", 10)
        .texto("01/02/2010", 10)
        .texto("28/02/2010", 10);
    f.texto("12345678901", 11).texto("FAC-778899", 15);
    for (int i = 1; i <= 8; ++i) {
        f.numero(i * 100, 10);
    }
    f.texto(" ", 1).texto(" ", 1).texto(" ", 1).texto("", 10);
    f.numero(0, 9);
    for (int i = 1; i < 10; ++i) {
        f.texto("", 9);
    }
    f.numero(0, 7).texto("P", 1);
    return f.linha();
}

// The rates of plan 1 and its titulars.
QString taxas19() {
    CamposFixos f;
    f.numero(1, 4).numero(1, 2).numero(18, 2).numero(65, 2);
    f.texto(" 930", 4).texto("  19", 4).numero(12345, 7).numero(0, 7);
    for (int i = 1; i < 12; ++i) {
        f.numero(0, 4).numero(0, 4).numero(0, 7).numero(0, 7);
    }
    f.numero(12345, 7).numero(10, 7).numero(12355, 7).texto("", 5).texto("", 5);
    f.texto("", 2).texto("", 2);
    return f.linha();
}

class FaturaRecebidaTest : public testsupport::BancoTeste {
protected:
    kormov::Contexto ctx;
    QWidget janela;
    QProgressBar barra{&janela};
    QLabel rotulo{&janela};

    void SetUp() override {
        BancoTeste::SetUp();
        ctx.Conexao_Banco = std::move(conexao);
        ctx.Subgrupo_Atual.Codigo = kGrupo;
        ctx.Barra_Progresso = &barra;
        ctx.Label_Mensagem = &rotulo;
        QDir(folder()).mkpath(QStringLiteral("REC"));
        QDir(folder()).mkpath(QStringLiteral("GST"));
        platform::shell::DesktopOpenSeam::arm();
    }

    void TearDown() override {
        platform::shell::DesktopOpenSeam::disarm();
        ctx.Conexao_Banco.close();
        BancoTeste::TearDown();
    }
};

TEST_F(FaturaRecebidaTest, TotaisDoExtratoSaoAsSomasDasVidasRecebidas) {
    ArquivoRecebidoTeste a(kGrupo, 1234, 0, true);
    a.definicaoMinima();
    const QStringList nomes{QStringLiteral("ALICE RECEBIDA"), QStringLiteral("BRUNO RECEBIDO"),
                            QStringLiteral("CELIA RECEBIDA")};
    for (int i = 0; i < nomes.size(); ++i) {
        ArquivoRecebidoTeste::Vida v;
        v.certificado = QStringLiteral("%1").arg(i + 1, 9, 10, QLatin1Char('0'));
        v.cpf = cpf(123456780 + i);
        v.nome = nomes[i];
        v.premioVg = QStringLiteral("0002000");
        v.premioAp = QStringLiteral("0001050");
        v.premioTotal = QStringLiteral("0003050");
        v.sinalTotal = QStringLiteral(" ");
        v.serv1 = QStringLiteral("  ");
        v.assist1 = QStringLiteral("     ");
        v.capitais = {
            ArquivoRecebidoTeste::Capital{930, 19, 100000 + 1000 * i, QStringLiteral(" ")}};
        a.registro06(v);
    }
    for (const char* tipo : {"00", "05", "10"}) {
        a.linha(QStringLiteral("07"), totais07(tipo, 303000, 3, 6000, 3150, 9150));
    }
    a.linha(QStringLiteral("08"), resumo08());
    a.linha(QStringLiteral("09"), fatura09());
    a.registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{930, 19, 10000, "S", "S", "MN"}},
                     QStringLiteral("18"));
    a.linha(QStringLiteral("19"), taxas19());
    const QString recebido = a.grava(path(QStringLiteral("REC/M%1.TXT").arg(kGrupo)));
    ASSERT_TRUE(kormov::Instancia_Recepcao(ctx).Recebe(recebido, false));

    ctx.Printer.select(platform::printer::pdfPrinter());
    ctx.Printer.setOrientation(platform::printer::kPaisagem);
    kormov::ImpressaoFatura pedido;
    pedido.Codigo = kGrupo;
    pedido.Fatura.Numero_Fatura = 1234;
    pedido.Gerar_PDF = true;
    pedido.Sufixo_Vigencia = QStringLiteral(" vigência 01022010");
    kormov::Imprime_Fatura(ctx).IMPR_FATURA(pedido);
    ASSERT_EQ(pedido.Arquivo_PDF,
              path(QStringLiteral("PDF/Fatura %1 n.12340 vigência 01022010.PDF").arg(kGrupo)));

    double capitais = 0, premiosVg = 0, totais = 0;
    int vidas = 0;
    const Linha* linhaTotais = nullptr;
    const std::vector<Linha> ls = testinvoices::linhas(testsupport::palavras(pedido.Arquivo_PDF));
    for (const Linha& l : ls) {
        if (l.texto().contains(QStringLiteral("RECEBID"))) {
            ++vidas;
            capitais += l.valorEm(6300).value_or(0);
            premiosVg += l.valorEm(14580).value_or(0);
            totais += l.valorEm(16000).value_or(0);
        }
        if (l.texto().startsWith(QStringLiteral("Vidas s/ Movim."))) {
            linhaTotais = &l;
        }
    }
    EXPECT_EQ(vidas, 3);
    ASSERT_NE(linhaTotais, nullptr);
    EXPECT_EQ(linhaTotais->valorEm(2700), std::optional<double>(3));
    EXPECT_EQ(linhaTotais->valorEm(6300), std::optional<double>(capitais));
    EXPECT_NEAR(linhaTotais->valorEm(14580).value_or(0), premiosVg, 0.001);
    EXPECT_NEAR(linhaTotais->valorEm(16000).value_or(0), totais, 0.001);
    EXPECT_NEAR(totais, 91.5, 0.001);
}

}  // namespace
