// The demonstration insurer's invoice as the user gets it: the group's initial
// load received, a life altered with its optional IEA, the invoice answering
// that movement received and its statement printed to PDF. Read back, every
// block tells the same amounts, and each part billed has its summary line.
#include "tests/kormov/invoices/FaturaFixture.h"
#include "tests/kormov/invoices/PaginasPdf.h"
#include "tests/support/LeituraPdf.h"
#include "tests/support/demo/FaturaDemo.h"

#include "kormov/invoices/EstadoImpressao.h"
#include "kormov/invoices/ImprimeFatura.h"
#include "kormov/reception/Recepcao.h"
#include "platform/printer/PrinterInfo.h"

#include <algorithm>
#include <cmath>

namespace {

using testinvoices::Linha;
using testinvoices::pt;
using testsupport::PalavraPdf;

const QString kGrupoDaDemo = QStringLiteral("0123456780001");

// Every word of the page whose top lies at Y (twips), as one line: a caption
// and its values stand a few twips apart.
Linha linhaDaDemoEm(const std::vector<Linha>& ls, int pagina, double y) {
    Linha junta{pagina, pt(y), {}};
    for (const Linha& l : ls) {
        for (const PalavraPdf& p : l.palavras) {
            if (l.pagina == pagina && std::fabs(p.yMin - pt(y)) < 1.2) {
                junta.palavras.push_back(p);
            }
        }
    }
    std::sort(junta.palavras.begin(), junta.palavras.end(),
              [](const PalavraPdf& a, const PalavraPdf& b) { return a.xMin < b.xMin; });
    return junta;
}

class DemonstrativoDaDemoTest : public testsupport::FaturaRecebidaFixture {
protected:
    void SetUp() override {
        FaturaRecebidaFixture::SetUp();
        ctx.Subgrupo_Atual.Codigo = kGrupoDaDemo;
    }

    void recebe(const testsupport::ArquivoRecebidoTeste& arquivo, const QString& prefixo) {
        const QString caminho =
            arquivo.grava(path(QStringLiteral("REC/%1%2.TXT").arg(prefixo, kGrupoDaDemo)));
        ctx.Subgrupo_Atual.Codigo = kGrupoDaDemo;
        ASSERT_TRUE(kormov::Instancia_Recepcao(ctx).Recebe(caminho, prefixo == u"C"));
    }

    double soma(const char* sql) {
        return ctx.Conexao_Banco.scalar(QString::fromLatin1(sql), {kGrupoDaDemo}).toDouble();
    }
};

TEST_F(DemonstrativoDaDemoTest, CadaBlocoDoDemonstrativoFechaComOTotalDaFatura) {
    recebe(testsupport::demo::cargaInicial(kGrupoDaDemo), QStringLiteral("C"));
    // JOSE altered with an optional IEA of 50.000, as the demonstration's
    // steps suggest.
    ctx.Conexao_Banco.execute(
        QStringLiteral("UPDATE MOVIMENTO SET MOV_TPMOV = 2 WHERE MOV_CODSBG = ? AND "
                       "MOV_CPF = 11144477735"),
        {kGrupoDaDemo});
    ctx.Conexao_Banco.execute(
        QStringLiteral("INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, MOV_COB_TIPO, "
                       "MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, MOV_COB_VALANT) VALUES "
                       "(?, 11144477735, 1, 930, 27, 50000, 0)"),
        {kGrupoDaDemo});
    recebe(testsupport::demo::faturaDoMovimento(ctx.Conexao_Banco, kGrupoDaDemo, 1001),
           QStringLiteral("M"));

    const double total = soma("SELECT FAT_TOTAL_PAGAR FROM FATURA WHERE FAT_CODSBG = ?");
    ASSERT_GT(total, 0);
    const double premiosVg =
        soma("SELECT SUM(VIDA_PREMIO_VG) FROM VIDAS WHERE VIDA_CODSBG = ? AND VIDA_FATURA = 1001");
    const double premiosAp =
        soma("SELECT SUM(VIDA_PREMIO_AP) FROM VIDAS WHERE VIDA_CODSBG = ? AND VIDA_FATURA = 1001");

    ctx.Subgrupo_Atual.SBG_TIPO_GRUPO_FAT = QStringLiteral(" ");
    ctx.Printer.select(platform::printer::pdfPrinter());
    ctx.Printer.setOrientation(platform::printer::kPaisagem);
    kormov::ImpressaoFatura pedido;
    pedido.Codigo = kGrupoDaDemo;
    pedido.Fatura.Numero_Fatura = 1001;
    pedido.Gerar_PDF = true;
    pedido.Sufixo_Vigencia = QStringLiteral(" vigência demo");
    kormov::Imprime_Fatura(ctx).IMPR_FATURA(pedido);
    ASSERT_TRUE(QFile::exists(pedido.Arquivo_PDF)) << pedido.Arquivo_PDF.toStdString();
    const std::vector<Linha> ls = testinvoices::linhas(testsupport::palavras(pedido.Arquivo_PDF));
    ASSERT_FALSE(ls.empty());
    const int ultima = ls.back().pagina;

    // The lives list: every life's premiums and total, added up.
    const QStringList nomes{QStringLiteral("JOSE DA SILVA"), QStringLiteral("ANA SOUZA"),
                            QStringLiteral("CARLOS LIMA")};
    double vidasVg = 0;
    double vidasTotal = 0;
    int vidas = 0;
    const Linha* totalDosTipos = nullptr;
    for (const Linha& l : ls) {
        for (const QString& nome : nomes) {
            if (l.texto().contains(nome)) {
                ++vidas;
                vidasVg += l.valorEm(14580).value_or(0);
                vidasTotal += l.valorEm(16000).value_or(0);
            }
        }
        const PalavraPdf* rotulo = l.comecaEm(800);
        if (rotulo && rotulo->texto == u"TOTAL") {
            totalDosTipos = &l;
        }
    }
    EXPECT_EQ(vidas, 3);
    // No service is billed, so no plan line shows a service's value.
    for (const Linha& l : ls) {
        for (const PalavraPdf& p : l.palavras) {
            EXPECT_NE(p.texto, QStringLiteral("R$")) << l.texto().toStdString();
        }
    }
    EXPECT_NEAR(vidasTotal, total, 0.001);
    EXPECT_NEAR(vidasVg, premiosVg, 0.001);

    // The movement types' TOTAL line.
    ASSERT_NE(totalDosTipos, nullptr);
    EXPECT_NEAR(totalDosTipos->valorEm(16000).value_or(-1), total, 0.001);
    EXPECT_NEAR(totalDosTipos->valorEm(14580).value_or(-1), premiosVg, 0.001);

    // The billing summary: one line for each part billed, adding up to the
    // invoice's TOTAL line.
    struct Parte {
        const char* titulo;
        double y;
        double premios;
    };
    double partes = 0;
    for (const Parte& parte :
         {Parte{"Vida em Grupo", 8650, premiosVg}, Parte{"Acidentes Pessoais", 8950, premiosAp}}) {
        SCOPED_TRACE(parte.titulo);
        const Linha linha = linhaDaDemoEm(ls, ultima, parte.y);
        const bool mostrada = linha.texto().contains(QString::fromUtf8(parte.titulo));
        EXPECT_EQ(mostrada, parte.premios > 0) << linha.texto().toStdString();
        if (mostrada) {
            EXPECT_NEAR(linha.valorEm(9350).value_or(-1), parte.premios, 0.001);
            partes += linha.valorEm(9350).value_or(0);
        }
    }
    EXPECT_NEAR(linhaDaDemoEm(ls, ultima, 9200).valorEm(9350).value_or(-1), total, 0.001);
    EXPECT_NEAR(partes, total, 0.001);

    // The totaliser summary's TOTAL line.
    EXPECT_NEAR(linhaDaDemoEm(ls, ultima, 10230).valorEm(15830).value_or(-1), total, 0.001);
}

}  // namespace
