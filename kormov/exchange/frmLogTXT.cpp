/*
 * Runs the view that the chooser's OK opens. The option checked in the chooser picks one of two
 * paths: the current sub-group's sent-file list, then one file's contents, or a list of log rows
 * from CONTROLES. The constructor builds the controls and makes this window's progress bar and
 * wait label the context's shared progress outputs. In the file path, a click copies the file name
 * into lblArqTxt. OK then decrypts the file's first line to size the headers and loads the file
 * into ListView1 through the context's current list view, and Fechar returns to the file list.
 * Every load failure goes through reportaErro.
 */
#include "kormov/exchange/frmLogTXT.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/CriaDiretorio.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/RelataErro.h"
#include "kormov/common/escrita/DataBanco.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/impressao/ListViewAtual.h"
#include "kormov/common/registros/CarregaArquivoEnviado.h"
#include "kormov/common/registros/Criptografa.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/exchange/JanelaControles.h"
#include "kormov/exchange/frmLOG.h"
#include "platform/errors/Error.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace kormov {
namespace {

using platform::ui::Buttons;
using platform::ui::ControlKind;
using platform::ui::Icon;
using platform::ui::twips;
using platform::ui::twipsRect;

// The list placed in twips (left, top, width, height), as formataLista takes
// them.
void colunas(QTreeWidget& lista, const QRect& ondeEmTwips, const QStringList& nomes) {
    // formataLista takes left, top, height, width, so the rect's height is passed before its
    // width.
    formataLista(lista, ondeEmTwips.x(), ondeEmTwips.y(), ondeEmTwips.height(), ondeEmTwips.width(),
                 nomes);
}

// Every list ends above "Fechar" (top 6850), which stays inside the window's
// 7380 twips: a list reaching lower would hide it and lose its own scroll bar
// under the window's edge.
constexpr int kFimDasListas = 6700;

}  // namespace

// escolha may be null; then no view is chosen and the window keeps only its title and Voltar.
frmLogTXT::frmLogTXT(Contexto& ctx, frmLOG* escolha, QWidget* parent)
    : QWidget(parent), ctx_(ctx), escolha_(escolha) {
    setObjectName(QStringLiteral("frmLogTXT"));
    formaJanelaControles(*this);

    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Label, "lblOpcao", {}, {200, 200, 5900, 800}},
        {ControlKind::Label, "lblArqTxt", {}, {900, 5100, 4500, 350}},
        {ControlKind::Button, "CmdOK", QStringLiteral("OK"), {1500, 6000, 1300, 450}},
        {ControlKind::Button, "CmdVoltar", QStringLiteral("Voltar"), {3500, 6000, 1300, 450}},
        {ControlKind::Button, "CmdFechar", QStringLiteral("Fechar"), {2500, 6850, 1300, 400}},
        {ControlKind::Label, "lblLogTxt", QStringLiteral("Aguarde"), {500, 6500, 5000, 300}},
    });
    // clang-format on
    lblOpcao = c.get<QLabel>("lblOpcao");
    lblOpcao->setAlignment(Qt::AlignCenter);
    lblOpcao->setWordWrap(true);
    platform::ui::applyTextStyle(
        lblOpcao, {QStringLiteral("Verdana"), font().pointSizeF() + 3, 0, true, QColor()});
    lblArqTxt = c.get<QLabel>("lblArqTxt");
    lblArqTxt->setFrameShape(QFrame::Box);
    platform::ui::applyTextStyle(lblArqTxt, {QStringLiteral("Verdana"), 0, 0, true, QColor()});
    CmdOK = c.get<QPushButton>("CmdOK");
    CmdVoltar = c.get<QPushButton>("CmdVoltar");
    CmdFechar = c.get<QPushButton>("CmdFechar");
    lblLogTxt = c.get<QLabel>("lblLogTxt");
    // The kit has no list box, list view or progress bar: these are made here.
    FileMoviment = new QListWidget(this);
    FileMoviment->setObjectName(QStringLiteral("FileMoviment"));
    // Placed in twips like the kit's controls: left 900, top 1300, 4500 wide, 3600 high.
    FileMoviment->setGeometry(twipsRect(900, 1300, 4500, 3600));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    PrgLogTXT = new QProgressBar(this);
    PrgLogTXT->setObjectName(QStringLiteral("PrgLogTXT"));
    PrgLogTXT->setGeometry(twipsRect(500, 6850, 5000, 250));
    // historico_ holds the file-list step and espera_ holds the wait text and bar, so each can be
    // shown or hidden as one.
    historico_ = platform::ui::ControlGroup{FileMoviment, lblArqTxt, CmdOK, CmdVoltar};
    espera_ = platform::ui::ControlGroup{lblLogTxt, PrgLogTXT};
    // Both a click and a double click copy the file name. A current item reached only with the
    // keyboard leaves the label empty, and OK refuses that.
    connect(FileMoviment, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lblArqTxt->setText(item->text()); });
    connect(FileMoviment, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lblArqTxt->setText(item->text()); });
    connect(CmdOK, &QPushButton::clicked, this, &frmLogTXT::CmdOK_Click);
    connect(CmdVoltar, &QPushButton::clicked, this, &frmLogTXT::CmdVoltar_Click);
    connect(CmdFechar, &QPushButton::clicked, this, &frmLogTXT::CmdFechar_Click);

    // Form load.
    ctx_.Barra_Progresso = PrgLogTXT;
    // Loading routines report progress through these context fields, so from here on that progress
    // appears in this window.
    ctx_.Label_Mensagem = lblLogTxt;
    // Without the connection library errors are shown in the program's own box.
    Objeto_Erro = criaObjetoErro();
    // Every view starts with only its title and "Voltar".
    platform::ui::ControlGroup{{FileMoviment, lblArqTxt, CmdOK, CmdFechar, ListView1}, espera_}
        .hide();
    if (escolha == nullptr) {
        return;
    }
    // OptTXT is tested first. The history view opens on its file list, not on a list of rows.
    if (escolha->OptTXT->isChecked()) {
        visao_ = Visao::Historico;
        lblOpcao->setText(QStringLiteral("Histórico das Movimentações Enviadas"));
        mostraArquivos();
    } else if (escolha->OptControle->isChecked() || escolha->OptValida->isChecked()) {
        // The control and validation views share one setup: Fechar replaces Voltar and the list is
        // filled at once.
        const bool controle = escolha->OptControle->isChecked();
        visao_ = controle ? Visao::Controle : Visao::Valida;
        lblOpcao->setText(controle ? QStringLiteral("Controle dos Envios e Recepções")
                                   : QStringLiteral("Verificação da Validação da Movimentação"));
        lblArqTxt->clear();
        CmdVoltar->hide();
        CmdFechar->show();
        // A load error is reported, but the list is still shown with whatever rows it got.
        try {
            if (controle) {
                CARREGA_LISTVIEW_CONTROLE();
            } else {
                CARREGA_LISTVIEW_VALIDA();
            }
        } catch (const std::exception& erro) {
            reportaErro(erro);
        }
        ListView1->show();
        ListView1->setFocus();
    }
}

void frmLogTXT::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // The keyboard starts in the view, so that Esc and Tab reach it at once.
    if (!isAncestorOf(QApplication::focusWidget())) {
        for (QWidget* alvo : std::initializer_list<QWidget*>{ListView1, FileMoviment, CmdVoltar}) {
            if (alvo->isVisibleTo(this)) {
                alvo->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
}

void frmLogTXT::keyPressEvent(QKeyEvent* evento) {
    // Esc leaves as the button on show does: "Fechar" under a list,
    // "Voltar" under the file list.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        // Fechar is tried before Voltar: under a list Fechar is the visible one, on the file list
        // only Voltar is. Esc with modifiers and every other key go to QWidget.
        for (QPushButton* saida : {CmdFechar, CmdVoltar}) {
            if (saida->isVisibleTo(this) && saida->isEnabled()) {
                saida->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(evento);
}

void frmLogTXT::mostraArquivos() {
    // The BKP folder is created first, so the listing works even before any file has been sent.
    Cria_Diretorio(platform::programPath(QStringLiteral("BKP")));
    QDir pasta(platform::programPath(QStringLiteral("BKP")));
    FileMoviment->clear();
    // Only files that start with the sub-group's code and end in .TXT are listed, in name order
    // ignoring case. For code "123", "123A.TXT" is listed and "999A.TXT" is not.
    FileMoviment->addItems(pasta.entryList({ctx_.Subgrupo_Atual.Codigo + QStringLiteral("*.TXT")},
                                           QDir::Files, QDir::Name | QDir::IgnoreCase));
    lblArqTxt->clear();
    historico_.show();
    // Coming back from a file's contents hides its list and Fechar again, so Voltar is the way
    // out.
    platform::ui::ControlGroup{espera_, {CmdFechar, ListView1}}.hide();
    FileMoviment->setFocus();
}

void frmLogTXT::CmdOK_Click() {
    // A current item must also be selected, since the list can hold a current item with nothing
    // selected.
    if (FileMoviment->currentItem() == nullptr || !FileMoviment->currentItem()->isSelected()) {
        platform::ui::msgBox(QStringLiteral("Não há movimentos a exibir"), Buttons::Ok,
                             Icon::Exclamation, kTituloPrograma);
        return;
    }
    if (lblArqTxt->text().isEmpty()) {
        platform::ui::msgBox(QStringLiteral("Selecione um arquivo com duplo clique"), Buttons::Ok,
                             Icon::Exclamation, kTituloPrograma);
        return;
    }
    try {
        CarregarHistoricoMovEnv();
    } catch (const std::exception& erro) {
        // Cleared here too, so the context does not keep pointing at ListView1 after a load that
        // failed midway.
        ctx_.ListView_Atual = nullptr;
        reportaErro(erro);
    }
}

void frmLogTXT::CarregarHistoricoMovEnv() {
    const QString caminho =
        platform::programPath(QStringLiteral("BKP/") + FileMoviment->currentItem()->text());
    auto& arquivo = ctx_.Arquivo_Texto;
    arquivo.AbrirArquivo(caminho, ArquivoTXT::ParaLeitura, false);
    QString cabecalho;
    // If reading or decrypting the header throws, the shared file is closed before the error goes
    // on.
    try {
        cabecalho = Descriptografa(arquivo.LerLinha());
    } catch (...) {
        arquivo.FecharArquivo();
        throw;
    }
    arquivo.FecharArquivo();
    Carrega_Coberturas_Plano(ctx_, QString());
    // The calls that follow take only ctx_ and reach the list through ListView_Atual. It points at
    // ListView1 just for them and is cleared afterwards.
    ctx_.ListView_Atual = ListView1;
    // Left 500, top 1200, height 6700 - 1200 = 5500 and width 5500, so the list ends above Fechar
    // at 6850. The decrypted header's length picks the headers.
    Formata_ListView(ctx_, 500, 1200, kFimDasListas - 1200, 5500,
                     Cabecalhos_Arquivo_Enviado(ctx_, static_cast<int>(cabecalho.size())));
    Carrega_Arquivo_Enviado(ctx_, caminho);
    Ajusta_Colunas_ListView(ctx_, false);
    ctx_.ListView_Atual = nullptr;
    // The file step and the wait controls give way to the contents and Fechar, so Esc now presses
    // Fechar and goes back to the file list.
    platform::ui::ControlGroup{historico_, espera_}.hide();
    platform::ui::ControlGroup{ListView1, CmdFechar}.show();
    ListView1->setFocus();
}

void frmLogTXT::CmdVoltar_Click() {
    // The error object is released before the window closes.
    Objeto_Erro.reset();
    close();
}

void frmLogTXT::CmdFechar_Click() {
    // This reads the chooser's option as it is now. With no chooser, or with any other option,
    // Fechar closes the window.
    if (escolha_ && escolha_->OptTXT->isChecked()) {
        mostraArquivos();
    } else {
        close();
    }
}

void frmLogTXT::CARREGA_LISTVIEW_CONTROLE() {
    // Wider than its four columns' first widths, and centred: a whole date,
    // hour and status need more than those widths, and the list shows all
    // four without scrolling sideways.
    colunas(*ListView1, QRect(800, 2250, 4700, 4550),
            {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Tipo"),
             QStringLiteral("Status")});
    // Only rows with LOG_SEQUENCIA 1 are shown, oldest first by date and then hour.
    const auto rs = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT LOG_DATA, LOG_HORA, LOG_TIPO, LOG_STATUS FROM CONTROLES WHERE "
                       "LOG_CODSBG = ? AND LOG_SEQUENCIA = 1 ORDER BY LOG_DATA, LOG_HORA"),
        {ctx_.Subgrupo_Atual.Codigo});
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Status 1 shows "OK", 2 "Não OK", 3 "OK com OBS", and any other value an empty cell. Type
        // 1 is "Recepção" and every other type is "Envio".
        const int status = rs.at(i, 3).toInt();
        new QTreeWidgetItem(
            ListView1,
            {Formata_Data_DMA(dataBanco(rs.at(i, 0))), rs.at(i, 1).toString(),
             rs.at(i, 2).toInt() == 1 ? QStringLiteral("Recepção") : QStringLiteral("Envio"),
             status == 1   ? QStringLiteral("OK")
             : status == 2 ? QStringLiteral("Não OK")
             : status == 3 ? QStringLiteral("OK com OBS")
                           : QString()});
    }
    platform::ui::setColumnWidths(*ListView1, {1000, 900, 1000, 1200});
}

void frmLogTXT::CARREGA_LISTVIEW_VALIDA() {
    colunas(*ListView1, QRect(500, 1500, 5500, kFimDasListas - 1500),
            {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("OBS"),
             QStringLiteral("CPF"), QStringLiteral("Nome"), QStringLiteral("Tipo"),
             QStringLiteral("Enviado"), QStringLiteral("Recebido")});
    // Only status-3 rows are shown, the ones the control view calls "OK com OBS". No ORDER BY is
    // given, so the order is the database's.
    const auto rs = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT LOG_DATA, LOG_HORA, LOG_OBS, LOG_CPF, LOG_NOME, LOG_TIPO, "
                       "LOG_ENVIADO, LOG_RECEBIDO FROM CONTROLES WHERE LOG_CODSBG = ? AND "
                       "LOG_STATUS = 3"),
        {ctx_.Subgrupo_Atual.Codigo});
    for (int i = 0; i < rs.recordCount(); ++i) {
        QStringList linha{Formata_Data_DMA(dataBanco(rs.at(i, 0)))};
        // Columns 1 to 7 are shown as text, except column 5 (LOG_TIPO), which goes through toInt
        // so that it shows as a whole number.
        for (int c = 1; c < 8; ++c) {
            linha << (c == 5 ? QString::number(rs.at(i, c).toInt()) : rs.at(i, c).toString());
        }
        new QTreeWidgetItem(ListView1, linha);
    }
    platform::ui::setColumnWidths(*ListView1, {1000, 1000, 2000, 1200, 2000, 500, 2000, 2000});
}

void frmLogTXT::reportaErro(const std::exception& erro) {
    // Any wait cursor a loading routine left on is dropped before the error box shows.
    QGuiApplication::restoreOverrideCursor();
    // A platform::Error is reported as it is. Any other exception becomes a program error from
    // "frmLogTXT", carrying its what() text decoded as local 8-bit.
    const auto* e = dynamic_cast<const platform::Error*>(&erro);
    const platform::Error relatado =
        e ? *e
          : platform::Error(platform::erroPrograma, QStringLiteral("frmLogTXT"),
                            QString::fromLocal8Bit(erro.what()));
    relataErro(Objeto_Erro.get(), relatado, CaixaErro::Programa);
}

}  // namespace kormov
