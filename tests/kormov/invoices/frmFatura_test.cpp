/*
 * Drives the invoice chooser through the main window's list of windows, with the PDF printer
 * selected, and checks what it lists, which message boxes it raises and what each option prints.
 * The fixture builds a client area, a JanelasTrabalho over it and a JanelasDoMestre that opens
 * "frmFatura". Helpers then find the chooser's children by object name, pick a combo entry, tick a
 * radio option and press OK. Message boxes are read back from MessageBoxSeam, which abre clears,
 * so a test sees only what follows the opening. Print dialogs are answered by a zero-delay timer
 * that must be queued before the click that opens them, and a derived fixture adds a queue on a
 * real print server.
 */
#include "tests/kormov/invoices/FaturaFixture.h"
#include "tests/support/CupsServer.h"
#include "tests/support/LeituraPdf.h"

#include "kormov/common/Mensagens.h"
#include "kormov/common/impressao/FonteBarras.h"
#include "kormov/common/impressao/ghost.h"
#include "kormov/startup/JanelasDoMestre.h"
#include "kormov/startup/JanelasTrabalho.h"
#include "platform/printer/FontResources.h"
#include "platform/printer/PrinterInfo.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace kormov;
using platform::ui::MessageBoxSeam;

namespace {

// The invoice chooser opened from the main window's list of windows, in a
// client area standing for the frame.
class FrmFaturaTest : public testsupport::FaturaTest {
protected:
    // Stands for the frame's client area; windows opened through lista are looked up under it with
    // findChild.
    std::unique_ptr<QWidget> area;
    std::unique_ptr<JanelasTrabalho> janelas;
    std::unique_ptr<JanelasDoMestre> lista;
    // Non-owning pointer to the chooser set by abre; it stays null until abre runs, so controle
    // and every helper built on it need abre first.
    QWidget* fatura = nullptr;

    void SetUp() override {
        // The base SetUp runs before insereParametro and before any window exists, so the chooser
        // reads a populated database when it opens.
        FaturaTest::SetUp();
        insereParametro();
        area = std::make_unique<QWidget>();
        area->resize(800, 500);
        // Built over the client area with two callbacks that both return a null widget.
        janelas = std::make_unique<JanelasTrabalho>(
            *area, [] { return static_cast<QWidget*>(nullptr); },
            [] { return static_cast<QWidget*>(nullptr); });
        // lista keeps references to ctx and janelas, which is why TearDown resets it before them.
        lista = std::make_unique<JanelasDoMestre>(ctx, *janelas);
        area->show();
        // Every test starts with the PDF printer selected; the queue tests switch printers only
        // inside the print dialog.
        ctx.Printer.select(platform::printer::pdfPrinter());
    }

    void TearDown() override {
        // Undoes SetUp in reverse: the list first, then the windows it refers to, then the area,
        // and only then the base teardown.
        lista.reset();
        janelas.reset();
        area.reset();
        FaturaTest::TearDown();
    }

    void abre() {
        // Keeps the address of the returned window, then clears the seam so that boxes raised
        // while opening do not count in a test's checks.
        fatura = &lista->abre(QStringLiteral("frmFatura"));
        MessageBoxSeam::clear();
    }

    template <class T = QWidget>
    T* controle(const char* nome) const {
        // findChild searches recursively by object name. EXPECT_NE does not stop the test, so a
        // missing control is reported by its name and null is still returned.
        auto* c = fatura->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }

    QStringList itens() const {
        // Entries are read in display order, as the chooser filled the combo.
        auto* combo = controle<QComboBox>("CmbFatura");
        QStringList textos;
        for (int i = 0; i < combo->count(); ++i) {
            textos << combo->itemText(i);
        }
        return textos;
    }

    void escolhe(int indice) {
        auto* combo = controle<QComboBox>("CmbFatura");
        // setCurrentIndex alone does not emit activated, which Qt raises only for a user's choice,
        // so the signal is emitted by hand to run the chooser's selection handling.
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    }

    void ok(const char* opcao) {
        // The option must be ticked before OK ("Command1") is clicked, since the click acts on
        // whichever option is checked.
        controle<QRadioButton>(opcao)->setChecked(true);
        controle<QPushButton>("Command1")->click();
    }

    // Answers the print dialog once it shows: OK with the given printer, or cancel.
    static void respondeDialogo(bool confirma,
                                const QString& escolhida = platform::printer::kImpressoraPdf) {
        // The zero-delay timer fires inside the modal dialog's own event loop once the dialog is
        // up, so activeModalWidget is the dialog. An ASSERT here only returns from the lambda and
        // does not end the test.
        QTimer::singleShot(0, [confirma, escolhida] {
            auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            ASSERT_EQ(dialogo->objectName(), QStringLiteral("dlgImprimir"));
            auto* impressora = dialogo->findChild<QComboBox*>(QStringLiteral("cmbImpressora"));
            // findText gives -1 for a printer that is not listed, and the assert stops before
            // setCurrentIndex(-1) would clear the selection.
            ASSERT_GE(impressora->findText(escolhida), 0) << escolhida.toStdString();
            impressora->setCurrentIndex(impressora->findText(escolhida));
            dialogo
                ->findChild<QPushButton*>(confirma ? QStringLiteral("cmdOK")
                                                   : QStringLiteral("cmdCancelar"))
                ->click();
        });
    }

    QStringList textosMostrados() const {
        QStringList textos;
        // Only the texts, in the order the boxes were shown, for comparisons and for failure
        // output.
        for (const auto& caixa : MessageBoxSeam::shown()) {
            textos << caixa.text;
        }
        return textos;
    }

    // Three invoices, the newest validity first in the list whatever the
    // order they were stored in; one above 999999 and one cancelled.
    void tresFaturas() {
        // Stored in the order 45, 1234567, 44, so the newest-first order of the list has to come
        // from the validity dates and not from insertion order.
        Fatura a;
        a.numero = 45;
        a.refatura = 1;
        a.inicio = QDate(2006, 3, 5);
        a.termino = QDate(2006, 4, 4);
        insereFatura(a);
        Fatura b;
        // Seven digits are shown as they are, while 45 and 44 are zero-padded to six ("000045"),
        // as the first test expects.
        b.numero = 1234567;
        b.refatura = 12;
        b.inicio = QDate(2006, 4, 5);
        b.termino = QDate(2006, 5, 4);
        insereFatura(b);
        Fatura c;
        c.numero = 44;
        c.inicio = QDate(2006, 2, 5);
        c.termino = QDate(2006, 3, 4);
        c.cancelada = true;
        insereFatura(c);
    }
};

TEST_F(FrmFaturaTest, VariasFaturasDaMaisNovaParaAMaisAntigaSemEscolha) {
    tresFaturas();
    abre();
    // Each entry is number/refatura, then the validity period as dd/MM/yyyy, with " Fat.Cancelada"
    // appended only for the cancelled invoice.
    EXPECT_EQ(itens(),
              (QStringList{
                  QStringLiteral("1234567/12 vigência 05/04/2006 à 04/05/2006"),
                  QStringLiteral("000045/1 vigência 05/03/2006 à 04/04/2006"),
                  QStringLiteral("000044/0 vigência 05/02/2006 à 04/03/2006 Fat.Cancelada"),
              }));
    EXPECT_TRUE(controle<QRadioButton>("OptVisFat")->isChecked());
    // With several invoices none is preselected, so OK has nothing chosen yet.
    EXPECT_EQ(controle<QComboBox>("CmbFatura")->currentIndex(), -1);
    for (const char* campo : {"Text1", "Text2", "Text3"}) {
        EXPECT_TRUE(controle(campo)->isHidden()) << campo;
    }
    // OK with no invoice chosen raises only the exclamation warning, under the program's title.
    ok("OptFicha");
    EXPECT_EQ(textosMostrados(), QStringList{QStringLiteral("Selecione a Fatura desejada")});
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Exclamation);
    EXPECT_EQ(MessageBoxSeam::shown()[0].title, kTituloPrograma);

    // A cancelled invoice is refused for every option, viewing included.
    escolhe(2);
    MessageBoxSeam::clear();
    ok("OptVisFat");
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    // The exact text is compared: 53 leading spaces, a lone CR after the first sentence and a CR
    // LF before the last line.
    EXPECT_EQ(MessageBoxSeam::shown()[0].text,
              QString(53, QLatin1Char(' ')) + QStringLiteral("Fatura Cancelada!\r") +
                  QStringLiteral("Qualquer dúvida, favor entrar em contato com o nosso "
                                 "Departamento de Informática - HelpKor.\r\nTelefone: "
                                 "0800-3141500"));
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Information);
    // Opening the same name again still yields a window called frmFatura after the refusal.
    EXPECT_EQ(lista->abre(QStringLiteral("frmFatura")).objectName(), QStringLiteral("frmFatura"));
}

TEST_F(FrmFaturaTest, UmaFaturaListadaComPontoJaEscolhidaMesmoCancelada) {
    Fatura f;
    f.cancelada = true;
    insereFatura(f);
    abre();
    // A lone invoice built from insereFatura's defaults is listed with a dot instead of a slash
    // and without the cancelled mark, and it is preselected at index 0.
    EXPECT_EQ(itens(), QStringList{QStringLiteral("000123.0 vigência 01/02/2005 à 28/02/2005")});
    EXPECT_EQ(controle<QComboBox>("CmbFatura")->currentIndex(), 0);
    ok("OptFicha");
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_TRUE(MessageBoxSeam::shown()[0].text.contains(QStringLiteral("Fatura Cancelada!")));
    // The refusal comes before any print document is opened.
    EXPECT_FALSE(ctx.Printer.documentOpen());
}

TEST_F(FrmFaturaTest, PdfSemConfiguracaoAvisaAntesDeQualquerOutraVerificacao) {
    tresFaturas();
    abre();
    // No invoice is chosen, yet the only box is the one about the PDF configuration, so that check
    // precedes the "choose an invoice" one.
    ok("OptFatDemPDF");
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text,
              QStringLiteral("Configuração do PDF não encontrada."));
    // No icon and the default title, unlike the program's own messages above.
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::None);
    EXPECT_EQ(MessageBoxSeam::shown()[0].title, platform::ui::kTituloPadrao);
}

TEST_F(FrmFaturaTest, VisualizarAbreOVisualizadorDaFaturaEscolhida) {
    tresFaturas();
    abre();
    // Index 0 is the newest entry, 1234567/12.
    escolhe(0);
    ok("OptVisFat");
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
    // Confirming stores the chosen number and refatura in ctx.Fatura_Atual, and the viewer's label
    // shows the same pair.
    EXPECT_EQ(ctx.Fatura_Atual.Numero_Fatura, 1234567);
    EXPECT_EQ(ctx.Fatura_Atual.Numero_Refatura, 12);
    auto* visualizador = area->findChild<QWidget*>(QStringLiteral("FrmVisFatura"));
    ASSERT_NE(visualizador, nullptr);
    EXPECT_TRUE(visualizador->isVisible());
    // The viewer's geometry is given in twips, the same rectangle the screenshot program uses.
    EXPECT_EQ(visualizador->geometry(), platform::ui::twipsRect(0, 0, 11920, 7380));
    EXPECT_EQ(visualizador->findChild<QLabel*>(QStringLiteral("lblFatura"))->text(),
              QStringLiteral("1234567/12"));
    // "Voltar" leaves the user in the chooser, as it was.
    visualizador->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // Posted deferred deletions are delivered here, so a window closed with deleteLater is really
    // gone before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area->findChild<QWidget*>(QStringLiteral("FrmVisFatura")), nullptr);
    EXPECT_TRUE(fatura->isVisible());
    EXPECT_EQ(controle<QComboBox>("CmbFatura")->currentIndex(), 0);
}

TEST_F(FrmFaturaTest, FichaPeloDialogoImprimeOBoletoEDescarregaAFonte) {
    tresFaturas();
    // The slip belongs to 45/1, which is entry 1 in the newest-first list.
    insereBoleto(45, 1);
    instalaArquivoFonte();
    abre();
    escolhe(1);
    // Armed before ok, because the click blocks inside the modal dialog until the timer answers
    // it.
    respondeDialogo(true);
    ok("OptFicha");
    EXPECT_TRUE(MessageBoxSeam::shown().empty())
        << textosMostrados().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ctx.Printer.documentOpen());
    EXPECT_EQ(ctx.Printer.orientation(), platform::printer::kRetrato);
    // A load count of zero shows that the barcode font loaded for printing was released
    // afterwards.
    EXPECT_EQ(platform::printer::fontResourceLoads(Caminho_Fonte_Barras()), 0);
    const QString pdf = path(QStringLiteral("PDF/papel.PDF"));
    // The PDF printer writes PostScript to its spool path, so the spool file is converted before
    // its text can be read.
    ASSERT_TRUE(Converte_PS_PDF(platform::printer::pdfSpoolPath(), pdf));
    EXPECT_TRUE(testsupport::textoLayout(pdf).contains(QStringLiteral("RECIBO DO SACADO")));
    // After printing, Text1 holds the slip's barcode digits.
    EXPECT_EQ(controle<QLineEdit>("Text1")->text(), testsupport::kCodigoBarras);
}

TEST_F(FrmFaturaTest, DialogoCanceladoNaoImprimeNemAvisa) {
    tresFaturas();
    insereBoleto(45, 1);
    instalaArquivoFonte();
    abre();
    escolhe(1);
    respondeDialogo(false);
    ok("OptFicha");
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
    // Cancelling leaves no spool file and no font still loaded.
    EXPECT_FALSE(QFile::exists(platform::printer::pdfSpoolPath()));
    EXPECT_EQ(platform::printer::fontResourceLoads(Caminho_Fonte_Barras()), 0);
}

// Same flow as the slip test, but without instalaArquivoFonte, so the barcode font file is absent.
TEST_F(FrmFaturaTest, FonteAusenteParaAExecucaoComOErroMostrado) {
    tresFaturas();
    insereBoleto(45, 1);
    abre();
    escolhe(1);
    respondeDialogo(true);
    ok("OptFicha");
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    // The error names the form and the step, followed by the missing-font reason, under a critical
    // icon.
    EXPECT_TRUE(
        MessageBoxSeam::shown()[0].text.contains(QStringLiteral("Form Fatura - Iniciar Impressão")))
        << MessageBoxSeam::shown()[0].text.toStdString();
    EXPECT_TRUE(MessageBoxSeam::shown()[0].text.contains(
        QStringLiteral("Fonte para Código de Barras não está instalada")));
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Critical);
    EXPECT_FALSE(ctx.Printer.documentOpen());
}

TEST_F(FrmFaturaTest, ExecucaoPdfGravaOBoletoComONomeDaFatura) {
    tresFaturas();
    insereBoleto(1234567, 12);
    instalaArquivoFonte();
    // With the GST folder present, the PDF configuration check that failed in the earlier test
    // passes.
    QDir(folder()).mkpath(QStringLiteral("GST"));
    abre();
    escolhe(0);
    ok("OptFatDemPDF");
    const QString pdf =
        path(QStringLiteral("PDF/Boleto %1 ref.fat.123456712 vigência 05042006.PDF").arg(kGrupo));
    EXPECT_TRUE(QFile::exists(pdf))
        << QDir(path(QStringLiteral("PDF"))).entryList().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(MessageBoxSeam::shown().size(), 1u);
    // The closing notice uses the program's other title, kTituloProgramaSA.
    EXPECT_EQ(MessageBoxSeam::shown()[0].title, kTituloProgramaSA);
    EXPECT_TRUE(MessageBoxSeam::shown()[0].text.startsWith(
        QStringLiteral("Para a Visualizacao dos Arquivos Gerados")));
    // The device is left on the PDF printer, the font is released and the PDF option stays
    // enabled.
    EXPECT_EQ(ctx.Printer.deviceName(), platform::printer::kImpressoraPdf);
    EXPECT_EQ(platform::printer::fontResourceLoads(Caminho_Fonte_Barras()), 0);
    EXPECT_TRUE(controle<QRadioButton>("OptFatDemPDF")->isEnabled());
}

// The chooser with a print queue of a real print server beside "PDF_KORMOV".
class FrmFaturaNaFilaTest : public FrmFaturaTest {
protected:
    // Started with the fixture; error() stays empty when the server is running.
    testsupport::CupsServer servidor;
    const QString fila = QStringLiteral("KORMOV_FATURAS");

    void SetUp() override {
        FrmFaturaTest::SetUp();
        // Stops here if the server did not start or the queue cannot be added. Every test below
        // then starts with 45/1 chosen, its slip stored and the font installed.
        ASSERT_TRUE(servidor.error().isEmpty()) << servidor.error().toStdString();
        ASSERT_TRUE(servidor.addQueue(fila)) << servidor.error().toStdString();
        tresFaturas();
        insereBoleto(45, 1);
        instalaArquivoFonte();
        abre();
        escolhe(1);
    }
};

TEST_F(FrmFaturaNaFilaTest, FichaNaFilaEscolhidaNoDialogoChegaAImpressora) {
    respondeDialogo(true, fila);
    ok("OptFicha");
    EXPECT_TRUE(MessageBoxSeam::shown().empty())
        << textosMostrados().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ctx.Printer.documentOpen());
    ASSERT_GT(ctx.Printer.lastJobId(), 0);
    // The job id kept by ctx.Printer is the server's own, so the job can be awaited on the queue
    // and its data read back.
    ASSERT_TRUE(servidor.waitForJob(fila, ctx.Printer.lastJobId()));
    const QString recebido = path(QStringLiteral("PDF/fila.ps"));
    {
        QFile ps(recebido);
        ASSERT_TRUE(ps.open(QIODevice::WriteOnly));
        // The data received by the queue is saved to a file so it can be converted the same way as
        // the PDF spool.
        ps.write(servidor.printed(fila));
    }
    const QString pdf = path(QStringLiteral("PDF/fila.PDF"));
    ASSERT_TRUE(Converte_PS_PDF(recebido, pdf));
    EXPECT_TRUE(testsupport::textoLayout(pdf).contains(QStringLiteral("RECIBO DO SACADO")));
    // Printing to the queue writes no PDF spool file.
    EXPECT_FALSE(QFile::exists(platform::printer::pdfSpoolPath()));
}

TEST_F(FrmFaturaNaFilaTest, FilaParadaMostraOErroDaImpressoraEEncerraODocumento) {
    // The queue is disabled before printing, so the server refuses the job.
    ASSERT_TRUE(servidor.disable(fila)) << servidor.error().toStdString();
    respondeDialogo(true, fila);
    ok("OptFicha");
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u)
        << textosMostrados().join(QLatin1Char('|')).toStdString();
    const QString texto = MessageBoxSeam::shown()[0].text;
    // The single box carries the number 482 and the server's text for a stopped printer, under a
    // critical icon.
    EXPECT_TRUE(texto.contains(QStringLiteral("482"))) << texto.toStdString();
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Erro de impressora: a impressora %1 está parada").arg(fila)))
        << texto.toStdString();
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Critical);
    EXPECT_FALSE(ctx.Printer.documentOpen());
    // The document is closed and no job is left pending on the queue.
    EXPECT_TRUE(servidor.pendingJobs(fila).empty());
}

}  // namespace
