/*
 * Drives the second-copy window, reached from the print-options window, over the fixture's
 * titulars: what it lists, how its name filter matches, what marking and printing do, and when it
 * refuses to open. abreSegundaVia checks Opt2via and clicks Command1 on the print window, then
 * looks up the new window by name, so every test starts the same way. linhas reads the list's text
 * back in display order. Messages are captured by the message-box seam and read through
 * mensagens().
 */
#include "tests/kormov/invoices/ImpressaoFixture.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace testsupport {
namespace {

using platform::ui::MessageBoxSeam;

class FrmImpDSATest : public ImpressaoTest {
protected:
    // Opens the second-copy window through the print-options window.
    QWidget* abreSegundaVia() {
        // The option is checked before the click, so the command opens the second-copy window.
        w<QRadioButton>(imprimir, "Opt2via")->setChecked(true);
        w<QPushButton>(imprimir, "Command1")->click();
        // janela returns null when the window did not open, which the last test relies on.
        return janela("FrmImpDSA");
    }
    static QStringList linhas(QWidget* dsa) {
        QStringList textos;
        auto* lista = dsa->findChild<QListWidget*>(QStringLiteral("LstItens"));
        for (int i = 0; i < lista->count(); ++i) {
            textos << lista->item(i)->text();
        }
        return textos;
    }
};

TEST_F(FrmImpDSATest, ListaOsTitularesComPropostaImpressa) {
    QWidget* dsa = abreSegundaVia();
    ASSERT_NE(dsa, nullptr);
    EXPECT_TRUE(mensagens().isEmpty());
    // The geometry is given in twips and converted to pixels for the comparison.
    EXPECT_EQ(dsa->geometry(), platform::ui::twipsRect(5600, 0, 6300, 7380));
    // The print-options window stays visible behind the new one.
    EXPECT_TRUE(imprimir->isVisible());
    // Each row is the name padded or cut to 31 characters, followed by the 11-digit CPF. The
    // longest name is cut at exactly 31 characters.
    EXPECT_EQ(linhas(dsa), (QStringList{
                               "CARLOS LIMA                    52998224725",
                               "FABIO D AVILA                  98765432100",
                               "JOSE 50% ANTUNES               12341234526",
                               "JOSE 500 SILVA DE OLIVEIRA PERE31415926590",
                           }));
}

TEST_F(FrmImpDSATest, FiltroPorPrefixoSoCasaOsProprios) {
    QWidget* dsa = abreSegundaVia();
    ASSERT_NE(dsa, nullptr);
    auto* filtro = w<QLineEdit>(dsa, "txtgrid");
    struct Caso {
        const char* texto;
        int quantas;
    };
    // Matching is a literal, case-insensitive prefix: "%" and "_" are not wildcards, an apostrophe
    // must match literally, and an empty or all-blank filter shows all four rows.
    const Caso casos[] = {
        {"JOSE 50%", 1}, {"JOSE 50_", 0}, {"JOSE 50", 2}, {"jose", 2}, {"FABIO D'", 0},
        {"%", 0},        {"ZZZ", 0},      {"", 4},        {"   ", 4},
    };
    for (const Caso& caso : casos) {
        filtro->setText(QString::fromUtf8(caso.texto));
        EXPECT_EQ(linhas(dsa).size(), caso.quantas) << caso.texto;
    }
    filtro->setText(QStringLiteral("JOSE 50%"));
    EXPECT_EQ(linhas(dsa), QStringList{"JOSE 50% ANTUNES               12341234526"});
    // The filter box accepts at most 35 characters.
    EXPECT_EQ(filtro->maxLength(), 35);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('\n')).toStdString();
}

TEST_F(FrmImpDSATest, ImprimeOsMarcadosNaOrdemDaLista) {
    QWidget* dsa = abreSegundaVia();
    ASSERT_NE(dsa, nullptr);
    w<QPushButton>(dsa, "cmdExecutar")->click();
    // With nothing ticked, executing only shows this message. clear() then empties the captured
    // messages for the checks that follow.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Nenhum item selecionado!")});
    MessageBoxSeam::clear();

    auto* lista = w<QListWidget>(dsa, "LstItens");
    w<QPushButton>(dsa, "cmdMarcar")->click();
    for (int i = 0; i < lista->count(); ++i) {
        EXPECT_EQ(lista->item(i)->checkState(), Qt::Checked);
    }
    w<QPushButton>(dsa, "cmdDesmarcar")->click();
    for (int i = 0; i < lista->count(); ++i) {
        EXPECT_EQ(lista->item(i)->checkState(), Qt::Unchecked);
    }
    for (int i : {0, 2, 3}) {
        lista->item(i)->setCheckState(Qt::Checked);
    }
    // kCarlos's proposal flag is set to 'N' before printing. After the print it reads 'S' again,
    // and the titular is still listed.
    conexao.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_FLAG_PROPOSTA = 'N' "
                                   "WHERE MOV_CODSBG = ? AND MOV_CPF = ?"),
                    {kGrupoImp, kCarlos});
    // Answers the next dialog with yes before the click raises it.
    respondeDialogo(true);
    w<QPushButton>(dsa, "cmdExecutar")->click();
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('\n')).toStdString();
    const std::vector<PalavraPdf> todas = palavras(pdf());
    const PalavraPdf* carlos = acha(todas, QStringLiteral("CARLOS"));
    const PalavraPdf* jose50 = acha(todas, QStringLiteral("50%"));
    const PalavraPdf* longo = acha(todas, QStringLiteral("PEREIRA"));
    ASSERT_NE(carlos, nullptr);
    ASSERT_NE(jose50, nullptr);
    ASSERT_NE(longo, nullptr);
    // Rows 0, 2 and 3 were ticked. Each printed titular takes its own page in list order, and the
    // unticked one does not appear.
    EXPECT_EQ(carlos->pagina, 1);
    EXPECT_EQ(jose50->pagina, 2);
    EXPECT_EQ(longo->pagina, 3);
    EXPECT_EQ(acha(todas, QStringLiteral("FABIO")), nullptr);
    // The certificate ends at its box's edge.
    const PalavraPdf* certificado = acha(todas, QStringLiteral("12.345"));
    ASSERT_NE(certificado, nullptr);
    // 10150 twips / 20 = 507.5 points, the box's right edge, checked within 1 point.
    EXPECT_NEAR(certificado->xMax, 10150 / 20.0, 1);
    // The flag written again; the ticks and the list stay.
    EXPECT_EQ(flag(kCarlos), QStringLiteral("S"));
    EXPECT_EQ(linhas(dsa).size(), 4);
    EXPECT_EQ(lista->item(3)->checkState(), Qt::Checked);
}

TEST_F(FrmImpDSATest, SemPropostaImpressaNaoAbreEVoltarFecha) {
    QWidget* dsa = abreSegundaVia();
    ASSERT_NE(dsa, nullptr);
    w<QPushButton>(dsa, "CmdVoltar")->click();
    // The window is only gone once deferred deletes are processed, which is why they are flushed
    // before it is looked up again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(janela("FrmImpDSA"), nullptr);
    EXPECT_NE(janela("frmImprimir"), nullptr);

    // With every flag set to 'N' no titular qualifies, so the window does not open and only the
    // message is shown.
    conexao.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_FLAG_PROPOSTA = 'N' "
                                   "WHERE MOV_CODSBG = ?"),
                    {kGrupoImp});
    EXPECT_EQ(abreSegundaVia(), nullptr);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Não há itens a imprimir")});
}

}  // namespace
}  // namespace testsupport
