// Every working window, opened the ways the user opens it, stands on the
// frame's dark backdrop as a panel: a body of its own colour and a border.
#include "platform/ui/MessageBox.h"
#include "tests/support/JanelaMestreFixture.h"

#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace testsupport;
using kormov::Origem;

const QColor kFundoDaMoldura(0xab, 0xab, 0xab);

class MolduraJanelaTest : public JanelaMestreTest {
protected:
    void SetUp() override {
        JanelaMestreTest::SetUp();
        // The frame's backdrop, as the frame paints it.
        area->setAutoFillBackground(true);
        QPalette cinza = area->palette();
        cinza.setColor(QPalette::Window, kFundoDaMoldura);
        area->setPalette(cinza);
        area->resize(kormov::kColunaTrabalho.right() + 1, kormov::kColunaTrabalho.bottom() + 1);
        povoaDoisSubgrupos(conexao);
        carrega();
        escolheSubgrupo(kAlfa);
        platform::ui::MessageBoxSeam::clear();
    }

    // The window has its own body, not the backdrop, and a dark line all
    // round its edge.
    static void confereMoldura(QWidget& janela, const char* nome) {
        EXPECT_NE(janela.palette().color(QPalette::Window), kFundoDaMoldura) << nome;
        const QImage imagem = janela.grab().toImage();
        const int l = imagem.width();
        const int a = imagem.height();
        for (const QPoint ponto : {QPoint(l / 2, 0), QPoint(l / 2, a - 1), QPoint(0, a / 2),
                                   QPoint(l - 1, a / 2), QPoint(0, 0), QPoint(l - 1, a - 1)}) {
            const QColor cor = imagem.pixelColor(ponto);
            EXPECT_LT(cor.lightness(), 100) << nome << " " << ponto.x() << "," << ponto.y();
        }
        // Inside the border, beside it, the window's own body.
        EXPECT_EQ(imagem.pixelColor(1, a / 2), janela.palette().color(QPalette::Window)) << nome;
        const QString capturas = qEnvironmentVariable("KORMOV_CAPTURAS");
        if (!capturas.isEmpty()) {
            janela.grab().save(capturas + u'/' + QString::fromLatin1(nome) +
                               QStringLiteral("-moldura.png"));
        }
    }

    static void fecha(QWidget* janela) {
        janela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(MolduraJanelaTest, JanelasDeTrabalhoSaoPaineisComBorda) {
    // From the toolbar.
    for (const auto& [chave, nome] : {std::pair{QStringLiteral("manutenção"), "frmManutencao"},
                                      std::pair{QStringLiteral("Conexao"), "FrmConexao"},
                                      std::pair{QStringLiteral("log"), "frmLOG"}}) {
        clicaBarra(chave);
        QWidget* aberta = janela(nome);
        ASSERT_NE(aberta, nullptr) << nome;
        confereMoldura(*aberta, nome);
        if (QString::fromLatin1(nome) == QStringLiteral("frmLOG")) {
            // Its OK opens the chosen view over it.
            QTest::mouseClick(aberta->findChild<QRadioButton*>(QStringLiteral("OptControle")),
                              Qt::LeftButton);
            QTest::mouseClick(aberta->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
            QWidget* visao = janela("frmLogTXT");
            ASSERT_NE(visao, nullptr);
            confereMoldura(*visao, "frmLogTXT");
            fecha(visao);
        }
        fecha(aberta);
    }
    // From the maintenance menu.
    for (const char* nome : {"frmPrincipal", "frmImportacao"}) {
        QWidget& aberta = contexto.Janelas->abre(QString::fromLatin1(nome), Origem::MenuManutencao);
        confereMoldura(aberta, nome);
        fecha(&aberta);
    }
}

TEST_F(MolduraJanelaTest, UmaJanelaDeFundoProprioOGuarda) {
    auto branca = std::make_unique<QWidget>();
    branca->setAutoFillBackground(true);
    QPalette paleta = branca->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    branca->setPalette(paleta);
    QWidget& aberta = janelas->abre(std::move(branca));
    EXPECT_EQ(aberta.palette().color(QPalette::Window), QColor(Qt::white));
    confereMoldura(aberta, "branca");
    fecha(&aberta);
}

}  // namespace
