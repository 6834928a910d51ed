#include "kormov/exchange/frmLogTXT.h"

#include "kormov/common/CarregaArquivoEnviado.h"
#include "kormov/common/CarregaPlano.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/CriaDiretorio.h"
#include "kormov/common/Criptografa.h"
#include "kormov/common/FormataCampoSQL.h"
#include "kormov/common/ListViewAtual.h"
#include "kormov/common/Mensagens.h"
#include "kormov/exchange/frmLOG.h"
#include "platform/com/CriarObjeto.h"
#include "platform/com/ErrorInfo.h"
#include "platform/errors/Error.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace kormov {
namespace {

using platform::ui::Buttons;
using platform::ui::Icon;
using platform::ui::twips;
using platform::ui::twipsRect;

QDate dataTexto(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) {
        return v.toDate();
    }
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy/MM/dd"));
}

void colunas(QTreeWidget& lista, const QRect& onde, const QStringList& nomes,
             std::initializer_list<int> larguras) {
    formataLista(lista, onde.x(), onde.y(), onde.height(), onde.width(), nomes);
    int c = 0;
    for (const int largura : larguras) {
        lista.setColumnWidth(c++, twips(largura));
    }
}

}  // namespace

frmLogTXT::frmLogTXT(Contexto& ctx, frmLOG* escolha, QWidget* parent)
    : QWidget(parent), ctx_(ctx), escolha_(escolha) {
    setObjectName(QStringLiteral("frmLogTXT"));
    setWindowTitle(QStringLiteral("Controles"));
    setAutoFillBackground(true);
    resize(platform::ui::twipsSize(6300, 7380));
    QFont fonte = font();
    fonte.setFamily(QStringLiteral("Verdana"));
    setFont(fonte);

    lblOpcao = new QLabel(this);
    lblOpcao->setObjectName(QStringLiteral("lblOpcao"));
    lblOpcao->setAlignment(Qt::AlignCenter);
    lblOpcao->setWordWrap(true);
    QFont grande = fonte;
    grande.setPointSize(grande.pointSize() + 3);
    grande.setBold(true);
    lblOpcao->setFont(grande);
    lblOpcao->setGeometry(twipsRect(200, 200, 5900, 800));

    FileMoviment = new QListWidget(this);
    FileMoviment->setObjectName(QStringLiteral("FileMoviment"));
    FileMoviment->setGeometry(twipsRect(900, 1300, 4500, 3600));
    lblArqTxt = new QLabel(this);
    lblArqTxt->setObjectName(QStringLiteral("lblArqTxt"));
    lblArqTxt->setFrameShape(QFrame::Box);
    QFont negrito = fonte;
    negrito.setBold(true);
    lblArqTxt->setFont(negrito);
    lblArqTxt->setGeometry(twipsRect(900, 5100, 4500, 350));
    connect(FileMoviment, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lblArqTxt->setText(item->text()); });
    connect(FileMoviment, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lblArqTxt->setText(item->text()); });

    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setGeometry(twipsRect(1500, 6000, 1300, 450));
    CmdVoltar = new QPushButton(QStringLiteral("Voltar"), this);
    CmdVoltar->setObjectName(QStringLiteral("CmdVoltar"));
    CmdVoltar->setGeometry(twipsRect(3500, 6000, 1300, 450));
    CmdFechar = new QPushButton(QStringLiteral("Fechar"), this);
    CmdFechar->setObjectName(QStringLiteral("CmdFechar"));
    CmdFechar->setGeometry(twipsRect(2500, 6850, 1300, 400));
    connect(CmdOK, &QPushButton::clicked, this, &frmLogTXT::CmdOK_Click);
    connect(CmdVoltar, &QPushButton::clicked, this, &frmLogTXT::CmdVoltar_Click);
    connect(CmdFechar, &QPushButton::clicked, this, &frmLogTXT::CmdFechar_Click);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    lblLogTxt = new QLabel(QStringLiteral("Aguarde"), this);
    lblLogTxt->setObjectName(QStringLiteral("lblLogTxt"));
    lblLogTxt->setGeometry(twipsRect(500, 6500, 5000, 300));
    PrgLogTXT = new QProgressBar(this);
    PrgLogTXT->setObjectName(QStringLiteral("PrgLogTXT"));
    PrgLogTXT->setGeometry(twipsRect(500, 6850, 5000, 250));

    // Form load.
    ctx_.Barra_Progresso = PrgLogTXT;
    ctx_.Label_Mensagem = lblLogTxt;
    try {
        Objeto_Erro =
            platform::com::CriarObjeto<korconn::_Erro>(QString::fromLatin1(korconn::ProgIdErro));
    } catch (const platform::Error&) {
        // Errors are then shown in the program's own box.
    }
    for (QWidget* w : {static_cast<QWidget*>(FileMoviment), static_cast<QWidget*>(lblArqTxt),
                       static_cast<QWidget*>(CmdOK), static_cast<QWidget*>(CmdFechar),
                       static_cast<QWidget*>(ListView1), static_cast<QWidget*>(lblLogTxt),
                       static_cast<QWidget*>(PrgLogTXT)}) {
        w->hide();
    }
    if (escolha == nullptr) {
        return;
    }
    if (escolha->OptTXT->isChecked()) {
        visao_ = Visao::Historico;
        lblOpcao->setText(QStringLiteral("Histórico das Movimentações Enviadas"));
        mostraArquivos();
    } else if (escolha->OptControle->isChecked() || escolha->OptValida->isChecked()) {
        const bool controle = escolha->OptControle->isChecked();
        visao_ = controle ? Visao::Controle : Visao::Valida;
        lblOpcao->setText(controle ? QStringLiteral("Controle dos Envios e Recepções")
                                   : QStringLiteral("Verificação da Validação da Movimentação"));
        lblArqTxt->clear();
        CmdVoltar->hide();
        CmdFechar->show();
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
    }
}

void frmLogTXT::mostraArquivos() {
    Cria_Diretorio(platform::programPath(QStringLiteral("BKP")));
    QDir pasta(platform::programPath(QStringLiteral("BKP")));
    FileMoviment->clear();
    FileMoviment->addItems(pasta.entryList({ctx_.Subgrupo_Atual.Codigo + QStringLiteral("*.TXT")},
                                           QDir::Files, QDir::Name | QDir::IgnoreCase));
    FileMoviment->show();
    lblArqTxt->clear();
    lblArqTxt->show();
    CmdOK->show();
    CmdVoltar->show();
    CmdFechar->hide();
    ListView1->hide();
    lblLogTxt->hide();
    PrgLogTXT->hide();
}

void frmLogTXT::CmdOK_Click() {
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
    try {
        cabecalho = Descriptografa(arquivo.LerLinha());
    } catch (...) {
        arquivo.FecharArquivo();
        throw;
    }
    arquivo.FecharArquivo();
    Carrega_Coberturas_Plano(ctx_, QString());
    ctx_.ListView_Atual = ListView1;
    Formata_ListView(ctx_, 500, 1200, 6000, 5500,
                     Cabecalhos_Arquivo_Enviado(ctx_, static_cast<int>(cabecalho.size())));
    Carrega_Arquivo_Enviado(ctx_, caminho);
    Ajusta_Colunas_ListView(ctx_, false);
    ctx_.ListView_Atual = nullptr;
    for (QWidget* w : {static_cast<QWidget*>(FileMoviment), static_cast<QWidget*>(lblArqTxt),
                       static_cast<QWidget*>(CmdOK), static_cast<QWidget*>(CmdVoltar),
                       static_cast<QWidget*>(lblLogTxt), static_cast<QWidget*>(PrgLogTXT)}) {
        w->hide();
    }
    ListView1->show();
    CmdFechar->show();
    // The list reaches the window's foot: its "Fechar" stays on top of it.
    CmdFechar->raise();
}

void frmLogTXT::CmdVoltar_Click() {
    Objeto_Erro.reset();
    close();
}

void frmLogTXT::CmdFechar_Click() {
    if (escolha_ && escolha_->OptTXT->isChecked()) {
        mostraArquivos();
    } else {
        close();
    }
}

void frmLogTXT::CARREGA_LISTVIEW_CONTROLE() {
    colunas(*ListView1, twipsRect(1250, 2250, 4200, 4550),
            {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Tipo"),
             QStringLiteral("Status")},
            {1000, 900, 1000, 1200});
    const auto rs = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT LOG_DATA, LOG_HORA, LOG_TIPO, LOG_STATUS FROM CONTROLES WHERE "
                       "LOG_CODSBG = ? AND LOG_SEQUENCIA = 1 ORDER BY LOG_DATA, LOG_HORA"),
        {ctx_.Subgrupo_Atual.Codigo});
    for (int i = 0; i < rs.recordCount(); ++i) {
        const int status = rs.at(i, 3).toInt();
        new QTreeWidgetItem(
            ListView1,
            {Formata_Data_DMA(dataTexto(rs.at(i, 0))), rs.at(i, 1).toString(),
             rs.at(i, 2).toInt() == 1 ? QStringLiteral("Recepção") : QStringLiteral("Envio"),
             status == 1   ? QStringLiteral("OK")
             : status == 2 ? QStringLiteral("Não OK")
             : status == 3 ? QStringLiteral("OK com OBS")
                           : QString()});
    }
}

void frmLogTXT::CARREGA_LISTVIEW_VALIDA() {
    colunas(*ListView1, twipsRect(500, 1500, 5500, 6000),
            {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("OBS"),
             QStringLiteral("CPF"), QStringLiteral("Nome"), QStringLiteral("Tipo"),
             QStringLiteral("Enviado"), QStringLiteral("Recebido")},
            {1000, 1000, 2000, 1200, 2000, 500, 2000, 2000});
    const auto rs = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT LOG_DATA, LOG_HORA, LOG_OBS, LOG_CPF, LOG_NOME, LOG_TIPO, "
                       "LOG_ENVIADO, LOG_RECEBIDO FROM CONTROLES WHERE LOG_CODSBG = ? AND "
                       "LOG_STATUS = 3"),
        {ctx_.Subgrupo_Atual.Codigo});
    for (int i = 0; i < rs.recordCount(); ++i) {
        QStringList linha{Formata_Data_DMA(dataTexto(rs.at(i, 0)))};
        for (int c = 1; c < 8; ++c) {
            linha << (c == 5 ? QString::number(rs.at(i, c).toInt()) : rs.at(i, c).toString());
        }
        new QTreeWidgetItem(ListView1, linha);
    }
}

void frmLogTXT::reportaErro(const std::exception& erro) {
    QGuiApplication::restoreOverrideCursor();
    const auto* e = dynamic_cast<const platform::Error*>(&erro);
    const platform::Error relatado =
        e ? *e
          : platform::Error(platform::erroPrograma, QStringLiteral("frmLogTXT"),
                            QString::fromLocal8Bit(erro.what()));
    if (Objeto_Erro) {
        platform::com::setErrorInfo(relatado);
        try {
            Objeto_Erro->Tratar();
            return;
        } catch (const platform::Error&) {
            platform::com::clearErrorInfo();
        }
    }
    platform::ui::msgBox(QStringLiteral("Número do Erro: %1\r\nLocal do Erro: %2\r\n"
                                        "Descrição do Erro: %3")
                             .arg(relatado.number())
                             .arg(relatado.source(), relatado.description()),
                         Buttons::Ok, Icon::Critical, kTituloPrograma);
}

}  // namespace kormov
