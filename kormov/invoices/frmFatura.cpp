/*
 * Drives the invoice chooser window. The constructor builds the controls from a twip table and
 * runs Form_Load, which fills the list from Lista_Faturas in the same order as itensFatura_, so a
 * list index picks an ItemFatura. Command1_Click checks the PDF folder, the option and the chosen
 * invoice, and writes the invoice's numbers into ctx.Fatura_Atual. It then stops on a cancelled
 * invoice, opens the viewer window, or calls Iniciar_Impressao. Iniciar_Impressao picks the PDF
 * printer or the saved default printer, loads the bar-code font for the run and hands a fresh
 * EstadoImpressao to the statement or slip printer.
 */
#include "kormov/invoices/frmFatura.h"

#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/impressao/FonteBarras.h"
#include "kormov/common/impressao/modDialog.h"
#include "kormov/invoices/Demonstrativo.h"
#include "kormov/invoices/EstadoImpressao.h"
#include "kormov/invoices/FigurasBoleto.h"
#include "kormov/invoices/ImprimeBoleto.h"
#include "platform/errors/Error.h"
#include "platform/printer/PrinterInfo.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kormov {
namespace {

using platform::ui::Buttons;
using platform::ui::ControlKind;
using platform::ui::Icon;

// The print dialog's cancel, which the dispatcher never raises again.
constexpr std::int32_t kErroCancelado = 32755;

// Shows an exclamation box with one OK button; the title defaults to kTituloPrograma, and the PDF
// warnings pass kTituloProgramaSA instead.
void aviso(const QString& texto, const QString& titulo = kTituloPrograma) {
    platform::ui::msgBox(texto, Buttons::Ok, Icon::Exclamation, titulo);
}

// Builds the Verdana style used by the window's captions; only family, size and weight are set,
// and the rest of TextStyle keeps its defaults.
platform::ui::TextStyle verdana(qreal pontos, bool negrito = false) {
    platform::ui::TextStyle estilo;
    estilo.family = QStringLiteral("Verdana");
    estilo.points = pontos;
    estilo.bold = negrito;
    return estilo;
}

// The bar-code font, loaded for one print run and removed however it ends.
class FonteDaExecucao {
public:
    FonteDaExecucao() { Instala_Fonte_Barras(); }
    ~FonteDaExecucao() { Remove_Fonte_Barras(); }
    // Copying is deleted so that one run installs the font once and removes it once.
    FonteDaExecucao(const FonteDaExecucao&) = delete;
    FonteDaExecucao& operator=(const FonteDaExecucao&) = delete;
};

}  // namespace

// A trailing "Frame1" in a table entry places that control inside the frame; positions and sizes
// are in twips. The list and OK handlers go through trataErros, so an error becomes a message
// instead of escaping the slot.
frmFatura::frmFatura(Contexto& contexto, QWidget* parent) : QWidget(parent), contexto_(contexto) {
    setObjectName(QStringLiteral("frmFatura"));
    setWindowTitle(QStringLiteral("Fatura"));
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);

    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Label, "Label1", QStringLiteral("Fatura"), {2250, 420, 1600, 495}},
        {ControlKind::Frame, "Frame1", QStringLiteral("Opções"), {690, 1080, 4605, 2835}},
        {ControlKind::OptionButton, "OptVisFat", QStringLiteral("Visualizar Fatura"), {240, 330, 4200, 300}, "Frame1"},
        {ControlKind::OptionButton, "OptFatura", QStringLiteral("Imprimir Demonstrativo Fatura Completa"), {240, 720, 4200, 300}, "Frame1"},
        {ControlKind::OptionButton, "OptFaturaRes", QStringLiteral("Imprimir Demonstrativo Fatura Resumida"), {240, 1110, 4200, 300}, "Frame1"},
        {ControlKind::OptionButton, "OptFaturaTot", QStringLiteral("Imprimir Demonstrativo Fatura Totalizadora"), {240, 1500, 4200, 300}, "Frame1"},
        {ControlKind::OptionButton, "OptFicha", QStringLiteral("Imprimir Ficha Compensação"), {240, 1890, 4200, 300}, "Frame1"},
        {ControlKind::OptionButton, "OptFatDemPDF", QStringLiteral("Salvar Arquivo em Formato PDF"), {240, 2280, 4200, 300}, "Frame1"},
        {ControlKind::Label, "Label2", QStringLiteral("Selecione o número da Fatura"), {750, 4230, 4500, 240}},
        {ControlKind::ComboBox, "CmbFatura", {}, {720, 4470, 4575, 315}},
        {ControlKind::Button, "Command1", QStringLiteral("OK"), {1470, 5280, 1215, 420}},
        {ControlKind::Button, "Command2", QStringLiteral("Voltar"), {3270, 5280, 1215, 420}},
        {ControlKind::TextBox, "Text1", {}, {120, 6000, 1500, 285}},
        {ControlKind::TextBox, "Text2", {}, {1740, 6000, 1500, 285}},
        {ControlKind::TextBox, "Text3", {}, {3360, 6000, 1500, 285}},
    });
    // clang-format on
    platform::ui::applyTextStyle(c.get("Label1"), verdana(20.25));
    platform::ui::applyTextStyle(c.get("Frame1"), verdana(9.75, true));
    OptVisFat = c.get<QRadioButton>("OptVisFat");
    OptFatura = c.get<QRadioButton>("OptFatura");
    OptFaturaRes = c.get<QRadioButton>("OptFaturaRes");
    OptFaturaTot = c.get<QRadioButton>("OptFaturaTot");
    OptFicha = c.get<QRadioButton>("OptFicha");
    OptFatDemPDF = c.get<QRadioButton>("OptFatDemPDF");
    for (QRadioButton* opcao :
         {OptVisFat, OptFatura, OptFaturaRes, OptFaturaTot, OptFicha, OptFatDemPDF}) {
        platform::ui::applyTextStyle(opcao, verdana(8.25));
    }
    CmbFatura = c.get<QComboBox>("CmbFatura");
    // Not editable, so the text shown is one of the listed items or empty.
    CmbFatura->setEditable(false);
    platform::ui::applyTextStyle(CmbFatura, verdana(6.75));
    Command1 = c.get<QPushButton>("Command1");
    Command2 = c.get<QPushButton>("Command2");
    Text1 = c.get<QLineEdit>("Text1");
    Text2 = c.get<QLineEdit>("Text2");
    Text3 = c.get<QLineEdit>("Text3");

    connect(CmbFatura, &QComboBox::activated, this,
            [this] { trataErros([this] { CmbFatura_Click(); }); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { trataErros([this] { Command1_Click(); }); });
    // Voltar clears the choice first, so after closing, Fatura_Escolhida() reports no invoice.
    connect(Command2, &QPushButton::clicked, this, [this] {
        Fatura_Escolhida_.reset();
        close();
    });
    // Form_Load runs during construction, so the list is already filled when the window is first
    // shown.
    trataErros([this] { Form_Load(); });
}

frmFatura::~frmFatura() = default;

void frmFatura::Form_Load() {
    OptVisFat->setChecked(true);
    // Read before any printer switch, so a later non-PDF run can put the user's printer back after
    // a PDF run selected the PDF printer.
    Impressora_Padrao = GETDEFAULTPRINTER();
    // No bar-code font stays loaded from a run that never ended.
    Remove_Fonte_Barras();
    // These boxes are hidden; they travel to the printer code inside the run state.
    for (QLineEdit* campo : {Text1, Text2, Text3}) {
        campo->hide();
    }
    itensFatura_ = Lista_Faturas(contexto_);
    for (const ItemFatura& item : itensFatura_) {
        CmbFatura->addItem(item.texto);
    }
    // With exactly one invoice it is chosen at once, as if clicked. With none or several, the list
    // starts with no selection and the user must choose.
    if (itensFatura_.size() == 1) {
        CmbFatura->setCurrentIndex(0);
        CmbFatura_Click();
    } else {
        CmbFatura->setCurrentIndex(-1);
    }
}

// The list index maps straight into itensFatura_ because both were filled in the same order. An
// empty or absent selection warns and leaves the previous choice in place.
void frmFatura::CmbFatura_Click() {
    const int indice = CmbFatura->currentIndex();
    if (indice < 0 || CmbFatura->currentText().isEmpty()) {
        aviso(QStringLiteral("Selecione a fatura desejada"));
        return;
    }
    Fatura_Escolhida_ = itensFatura_.at(size_t(indice));
}

void frmFatura::Command1_Click() {
    // The PDF path needs the GST folder under the program folder; without it, nothing else is
    // checked.
    if (OptFatDemPDF->isChecked() &&
        !QFileInfo(platform::programPath(QStringLiteral("GST"))).isDir()) {
        platform::ui::msgBox(QStringLiteral("Configuração do PDF não encontrada."));
        return;
    }
    // The checks run in order, option before invoice; the first one that fails warns and stops.
    const bool algumaOpcao = OptVisFat->isChecked() || OptFatura->isChecked() ||
                             OptFaturaRes->isChecked() || OptFaturaTot->isChecked() ||
                             OptFicha->isChecked() || OptFatDemPDF->isChecked();
    if (!algumaOpcao) {
        aviso(QStringLiteral("Selecione a opção desejada"));
        return;
    }
    if (!Fatura_Escolhida_) {
        aviso(QStringLiteral("Selecione a Fatura desejada"));
        return;
    }
    // The numbers go into the shared context before the cancelled check, so ctx.Fatura_Atual names
    // the chosen invoice even when it turns out to be cancelled and nothing is shown.
    contexto_.Fatura_Atual.Numero_Fatura = Fatura_Escolhida_->numero;
    contexto_.Fatura_Atual.Numero_Refatura = Fatura_Escolhida_->refatura;
    if (Fatura_Cancelada(contexto_, Fatura_Escolhida_->numero, Fatura_Escolhida_->refatura)) {
        platform::ui::msgBox(
            QString(53, QLatin1Char(' ')) + QStringLiteral("Fatura Cancelada!\r") + kAjudaDuvida,
            Buttons::Ok, Icon::Information, kTituloPrograma);
        return;
    }
    if (OptVisFat->isChecked()) {
        // Viewing only opens FrmVisFatura at the top-left, 11920 by 7380 twips; no print run
        // starts.
        QWidget& visualizacao =
            contexto_.Janelas->abre(QStringLiteral("FrmVisFatura"), Origem::MenuManutencao);
        visualizacao.setGeometry(platform::ui::twipsRect(0, 0, 11920, 7380));
        visualizacao.raise();
        return;
    }
    Iniciar_Impressao();
}

void frmFatura::Iniciar_Impressao() {
    // A fresh state for every run: nothing of a run that ended in an error
    // (a PDF run above all) is taken over by this one.
    EstadoImpressao run;
    // The run carries the chosen invoice's validity suffix, the slip figure and the three hidden
    // boxes into the print routines.
    run.Sufixo_Vigencia = Fatura_Escolhida_->sufixoVigencia;
    run.imgBoleto = Figura_Boleto;
    run.Text1 = Text1;
    run.Text2 = Text2;
    run.Text3 = Text3;
    platform::printer::Printer& impressora = contexto_.Printer;
    platform::ui::WaitCursor ampulheta;
    // Ends the document on both the normal path and the error path; after a PDF run it selects the
    // PDF printer again before endDoc.
    const auto encerra = [&] {
        if (OptFatDemPDF->isChecked()) {
            SETDEFAULTPRINTER(platform::printer::kImpressoraPdf);
        }
        impressora.endDoc();
    };
    try {
        // The sub-group's PARAMETRO rows are loaded into the run first; a failure here goes
        // through the catch like any printing error.
        run.Rs_Parametro = contexto_.Conexao_Banco.query(
            QStringLiteral("select * from PARAMETRO where SBG_CODSBG = ?"),
            {contexto_.Subgrupo_Atual.Codigo});
        run.Pagina_Atual = 0;
        // Closes any document still open on the printer before this run starts.
        impressora.endDoc();
        bool imprime = true;
        if (OptFatDemPDF->isChecked()) {
            SETDEFAULTPRINTER(platform::printer::kImpressoraPdf);
            // SETDEFAULTPRINTER sets this flag when the PDF printer is installed. When it is
            // missing, the PDF option is unchecked and disabled so this window cannot pick it
            // again, and nothing prints.
            if (!Impressora_PDF_Encontrada) {
                aviso(QStringLiteral("Impressora PDF_KORMOV não está instalada. Veja instruções no "
                                     "help do KORMOV!"),
                      kTituloProgramaSA);
                OptFatDemPDF->setChecked(false);
                OptFatDemPDF->setEnabled(false);
                imprime = false;
            }
        } else {
            // Other runs put back the printer read at load time and go on only when the print
            // dialog returns 0.
            SETDEFAULTPRINTER(Impressora_Padrao);
            imprime = Dialogo_Impressora(contexto_, this) == 0;
        }
        if (imprime) {
            // The slip and the PDF print in portrait, the three statements in landscape.
            impressora.setOrientation(OptFicha->isChecked() || OptFatDemPDF->isChecked()
                                          ? platform::printer::kRetrato
                                          : platform::printer::kPaisagem);
            // Scoped to this block, so the bar-code font is removed when printing ends or throws,
            // before encerra runs.
            FonteDaExecucao fonte;
            if (OptFatura->isChecked()) {
                Imprime_Demonstrativo(contexto_, run);
            } else if (OptFaturaRes->isChecked()) {
                // The three statement options share Imprime_Demonstrativo and differ only by the
                // flag set on the run; the full statement sets none.
                run.Impressao_Resumida = true;
                Imprime_Demonstrativo(contexto_, run);
            } else if (OptFaturaTot->isChecked()) {
                run.Impressao_Totalizadora = true;
                Imprime_Demonstrativo(contexto_, run);
            } else if (OptFicha->isChecked()) {
                Imprime_Boleto(contexto_).IMPR_BOLETO(run);
            } else if (OptFatDemPDF->isChecked()) {
                // The PDF run also goes through the slip printer, with the run marked by
                // Impressao_PDF.
                run.Impressao_PDF = true;
                aviso(QStringLiteral("Para a Visualizacao dos Arquivos Gerados é Recomendado a "
                                     "Instalação do Adobe Acrobat Reader que é Distribuido "
                                     "Gratuitamente na Internet!"),
                      kTituloProgramaSA);
                Imprime_Boleto(contexto_).IMPR_BOLETO(run);
            }
        }
        encerra();
    } catch (const std::exception& erro) {
        // encerra is retried and its own failure is swallowed, so the error reported is the one
        // that stopped printing.
        try {
            encerra();
        } catch (const std::exception&) {
        }
        const auto* e = dynamic_cast<const platform::Error*>(&erro);
        // A cancel from the print dialog ends the run silently.
        if (e != nullptr && e->number() == kErroCancelado) {
            return;
        }
        const QString origem = QStringLiteral("Form Fatura - Iniciar Impressão");
        // Program errors are rethrown with this window as their source; other exceptions become a
        // program error carrying their what() text.
        if (e != nullptr) {
            throw e->withSource(origem);
        }
        throw platform::Error(platform::erroPrograma, origem, QString::fromLocal8Bit(erro.what()));
    }
}

bool frmFatura::SETDEFAULTPRINTER(const QString& Nome) {
    for (const platform::printer::PrinterInfo& impressora :
         platform::printer::installedPrinters()) {
        if (impressora.deviceName == Nome) {
            if (contexto_.Printer.deviceName() != Nome) {
                contexto_.Printer.select(impressora);
            }
            if (Nome == platform::printer::kImpressoraPdf) {
                Impressora_PDF_Encontrada = true;
            }
            return true;
        }
    }
    return false;
}

QString frmFatura::GETDEFAULTPRINTER() {
    return contexto_.Printer.deviceName();
}

}  // namespace kormov
