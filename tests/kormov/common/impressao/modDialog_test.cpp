/*
 * Tests the print dialog functions Dialogo_Impressora and Dialogo_Impressora_Flags, and
 * Aplica_Escolha_Impressora, against the context's printer. Because the dialog is modal, each test
 * first queues a reply with responde. The reply runs inside the dialog's event loop, checks it is
 * the "dlgImprimir" dialog and drives its combos, spin box and buttons through escolhe and clica.
 * The dialog returns 1 on cancel and 0 on confirm. The tests show it starting from the current
 * printer settings, applying copies, forcing A4 paper and portrait, keeping simplex when duplex is
 * refused, and moving to an installed printer.
 */
#include "kormov/common/impressao/modDialog.h"
#include "kormov/common/Contexto.h"
#include "platform/printer/PrinterInfo.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include <functional>

using namespace kormov;
using namespace platform::printer;

namespace {

// Answers the print dialog as a user would, once it is shown.
void responde(std::function<void(QDialog&)> resposta) {
    // A zero timeout fires on the next pass of the event loop, which is the dialog's own modal
    // loop, after the dialog is shown.
    QTimer::singleShot(0, [resposta = std::move(resposta)] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        ASSERT_EQ(dialogo->objectName(), QStringLiteral("dlgImprimir"));
        resposta(*dialogo);
    });
}

// Picks the item whose visible text matches exactly, failing if the combo is missing or does not
// offer that text.
void escolhe(QDialog& dialogo, const char* combo, const QString& texto) {
    auto* caixa = dialogo.findChild<QComboBox*>(QLatin1String(combo));
    ASSERT_NE(caixa, nullptr) << combo;
    const int indice = caixa->findText(texto);
    ASSERT_GE(indice, 0) << texto.toStdString();
    caixa->setCurrentIndex(indice);
}

void clica(QDialog& dialogo, const char* botao) {
    auto* b = dialogo.findChild<QPushButton*>(QLatin1String(botao));
    ASSERT_NE(b, nullptr) << botao;
    b->click();
}

class DialogoImpressora : public testsupport::ProgramFolderTest {
protected:
    Contexto ctx;
    QWidget janela;

    void SetUp() override {
        ProgramFolderTest::SetUp();
        ctx.Printer.select(pdfPrinter());
        // A shown window to act as the dialog's parent.
        janela.show();
    }
};

TEST_F(DialogoImpressora, CancelarDevolveUmENaoMudaNada) {
    // A non-default copy count, so the test can show that cancelling leaves it untouched.
    ctx.Printer.setCopies(2);
    responde([](QDialog& d) {
        d.findChild<QSpinBox*>(QStringLiteral("txtCopias"))->setValue(7);
        escolhe(d, "cmbOrientacao", QStringLiteral("Paisagem"));
        clica(d, "cmdCancelar");
    });
    // Cancel returns 1 and discards the copies and landscape chosen in the dialog.
    EXPECT_EQ(Dialogo_Impressora(ctx, &janela), 1);
    EXPECT_EQ(ctx.Printer.deviceName(), kImpressoraPdf);
    EXPECT_EQ(ctx.Printer.copies(), 2);
    EXPECT_EQ(ctx.Printer.orientation(), kRetrato);
}

TEST_F(DialogoImpressora, ConfirmarAplicaCopiasComPapelA4EIgnoraAOrientacao) {
    struct Caso {
        QString papel;
        QString orientacao;
        int copias;
    };
    const Caso casos[] = {
        {QStringLiteral("A4"), QStringLiteral("Retrato"), 1},
        {QStringLiteral("Carta"), QStringLiteral("Paisagem"), 3},
        {QStringLiteral("Ofício"), QStringLiteral("Paisagem"), 12},
    };
    for (const Caso& caso : casos) {
        // Reset each round so a landscape choice cannot carry over into the next case's check.
        ctx.Printer.setOrientation(kRetrato);
        // Capturing caso by reference holds because Dialogo_Impressora runs the reply before this
        // round ends.
        responde([&caso](QDialog& d) {
            auto* impressora = d.findChild<QComboBox*>(QStringLiteral("cmbImpressora"));
            EXPECT_EQ(impressora->currentText(), kImpressoraPdf);
            d.findChild<QSpinBox*>(QStringLiteral("txtCopias"))->setValue(caso.copias);
            escolhe(d, "cmbPapel", caso.papel);
            escolhe(d, "cmbOrientacao", caso.orientacao);
            clica(d, "cmdOK");
        });
        EXPECT_EQ(Dialogo_Impressora(ctx, &janela), 0);
        EXPECT_EQ(ctx.Printer.deviceName(), kImpressoraPdf);
        EXPECT_EQ(ctx.Printer.copies(), caso.copias);
        // Whatever paper was chosen (Carta or Ofício), the printer ends up with A4, and with
        // portrait whatever the orientation.
        EXPECT_EQ(ctx.Printer.paperSize(), kPapelA4);
        EXPECT_EQ(ctx.Printer.orientation(), kRetrato);
    }
}

TEST_F(DialogoImpressora, DialogoComecaDaImpressoraAtual) {
    ctx.Printer.setOrientation(kPaisagem);
    responde([](QDialog& d) {
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("cmbOrientacao"))->currentText(),
                  QStringLiteral("Paisagem"));
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("cmbFrenteVerso"))->currentText(),
                  QStringLiteral("Somente frente"));
        clica(d, "cmdOK");
    });
    EXPECT_EQ(Dialogo_Impressora(ctx, &janela), 0);
    EXPECT_EQ(ctx.Printer.orientation(), kPaisagem);
}

TEST_F(DialogoImpressora, FrenteEVersoRecusadoMantemOValorEAplicaOResto) {
    responde([](QDialog& d) {
        escolhe(d, "cmbFrenteVerso", QStringLiteral("Frente e verso (borda longa)"));
        escolhe(d, "cmbCor", QStringLiteral("Preto e branco"));
        escolhe(d, "cmbQualidade", QStringLiteral("Rascunho"));
        d.findChild<QSpinBox*>(QStringLiteral("txtCopias"))->setValue(4);
        clica(d, "cmdOK");
    });
    EXPECT_EQ(Dialogo_Impressora_Flags(ctx, &janela, 0), 0);
    // Long-edge duplex is refused and simplex is kept, while the colour mode and copies chosen are
    // still applied.
    EXPECT_EQ(ctx.Printer.duplex(), kSimplex);
    EXPECT_EQ(ctx.Printer.copies(), 4);
    EXPECT_EQ(ctx.Printer.colorMode(), kMonocromatico);
    // The draft quality choice is stored as -1.
    EXPECT_EQ(ctx.Printer.printQuality(), -1);
}

TEST_F(DialogoImpressora, OutraImpressoraEscolhidaPassaASerAAtual) {
    // The current printer is one no longer installed; the dialog offers the
    // installed ones and the choice becomes current, whatever its case.
    PrinterInfo antiga;
    // A printer that is not installed, able to print both sides and set to long-edge duplex.
    antiga.deviceName = QStringLiteral("ANTIGA");
    antiga.duplexCapable = true;
    ctx.Printer.select(antiga);
    ctx.Printer.setDuplex(kDuplexLongo);
    PrintSetup escolha;
    // The lower-case name still resolves to the PDF printer.
    escolha.deviceName = QStringLiteral("pdf_kormov");
    escolha.copies = 2;
    escolha.duplex = kDuplexLongo;
    escolha.orientation = kPaisagem;
    Aplica_Escolha_Impressora(ctx.Printer, escolha);
    EXPECT_EQ(ctx.Printer.deviceName(), kImpressoraPdf);
    EXPECT_EQ(ctx.Printer.copies(), 2);
    // Long-edge duplex and landscape are asked for, but the PDF printer ends up with simplex and
    // portrait.
    EXPECT_EQ(ctx.Printer.duplex(), kSimplex);
    EXPECT_EQ(ctx.Printer.orientation(), kRetrato);

    ctx.Printer.select(antiga);
    responde([](QDialog& d) { clica(d, "cmdOK"); });
    EXPECT_EQ(Dialogo_Impressora(ctx, &janela), 0);
    // The dialog offers only installed printers, so confirming without a choice makes the first
    // installed one current.
    EXPECT_EQ(ctx.Printer.deviceName(), installedPrinters().front().deviceName);
}

}  // namespace
