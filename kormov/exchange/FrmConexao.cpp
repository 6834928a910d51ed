/*
 * Drives the communication window. The constructor builds the controls from a table of twip
 * rectangles, and Form_Load binds the progress bar and wait label into the shared context. Each OK
 * click creates the connector objects and runs one road: update lock, initial load of new groups,
 * invoice reception, pre-validation or sending. Each road reports how it ended as a Fim value, and
 * fechamento then records the tried reception, resets the reception objects and reports any error.
 * The methods share the context's current sub-group, its progress widgets and the okLiberado_ and
 * rodando_ flags.
 */
#include "kormov/exchange/FrmConexao.h"

#include "kormov/common/CaminhoLiberado.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/GravaControle.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/RelataErro.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/regras/SubgrupoBloqueado.h"
#include "kormov/exchange/ErrosPreValidacao.h"
#include "kormov/exchange/EstadoEnvio.h"
#include "kormov/exchange/GerarTxt.h"
#include "kormov/exchange/PreValidacao.h"
#include "kormov/reception/Recepcao.h"
#include "platform/com/CriarObjeto.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/settings/Settings.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/shell/ProgramEnd.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>

namespace kormov {
namespace {

using platform::ui::Answer;
using platform::ui::Buttons;
using platform::ui::ControlKind;
using platform::ui::Icon;
using platform::ui::twipsRect;

// Every plain notice uses the program title and a single OK button.
void aviso(const QString& texto, Icon icone = Icon::Information) {
    platform::ui::msgBox(texto, Buttons::Ok, icone, kTituloPrograma);
}

// Copies the base font and changes its size only when aumento is nonzero. Bold is always set
// explicitly, so a bold base becomes regular when negrito is false. A 9-point base with aumento 4
// gives 13-point Verdana.
QFont verdana(const QFont& base, int aumento = 0, bool negrito = false) {
    QFont f = base;
    f.setFamily(QStringLiteral("Verdana"));
    if (aumento != 0) {
        f.setPointSize(f.pointSize() + aumento);
    }
    f.setBold(negrito);
    return f;
}

template <class Interface>
platform::com::Ptr<Interface> cria(const char* progid) {
    return platform::com::CriarObjeto<Interface>(QString::fromLatin1(progid));
}

}  // namespace

FrmConexao::FrmConexao(Contexto& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmConexao"));
    setWindowTitle(QStringLiteral("Comunicação com Vantora"));
    setAutoFillBackground(true);
    // Child controls inherit this Verdana font; only the labels below set their own.
    setFont(verdana(font()));
    resize(platform::ui::twipsSize(6300, 7380));

    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Label, "Label1", QStringLiteral("Comunicação com Vantora"), {0, 300, 6300, 500}},
        {ControlKind::Frame, "frmTipo", QStringLiteral("Opções"), {700, 1500, 4900, 2300}},
        {ControlKind::OptionButton, "OptPre", QStringLiteral("Pré-validação da Movimentação"), {300, 450, 4400, 400}, "frmTipo"},
        {ControlKind::OptionButton, "OptEnviar", QStringLiteral("Enviar Movimentação"), {300, 1050, 4400, 400}, "frmTipo"},
        {ControlKind::OptionButton, "OptReceber", QStringLiteral("Receber Fatura"), {300, 1650, 4400, 400}, "frmTipo"},
        {ControlKind::Label, "lblMens", {}, {700, 2700, 4900, 1200}},
        {ControlKind::Label, "lblAguard", QStringLiteral("Aguarde "), {300, 4300, 5700, 300}},
        {ControlKind::Label, "Label2", QStringLiteral("Segurados com Erros na Pré-Validação"), {0, 900, 6300, 400}},
        {ControlKind::Button, "Command1", QStringLiteral("OK"), {1500, 5500, 1300, 450}},
        {ControlKind::Button, "Command2", QStringLiteral("Voltar"), {3500, 5500, 1300, 450}},
    });
    // clang-format on
    Label1 = c.get<QLabel>("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(verdana(font(), 4, true));
    frmTipo = c.get<QGroupBox>("frmTipo");
    OptPre = c.get<QRadioButton>("OptPre");
    OptEnviar = c.get<QRadioButton>("OptEnviar");
    OptReceber = c.get<QRadioButton>("OptReceber");
    lblMens = c.get<QLabel>("lblMens");
    lblMens->setAlignment(Qt::AlignCenter);
    lblMens->setWordWrap(true);
    lblMens->setFont(verdana(font(), 0, true));
    lblAguard = c.get<QLabel>("lblAguard");
    Label2 = c.get<QLabel>("Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(verdana(font(), 2, true));
    Command1 = c.get<QPushButton>("Command1");
    Command2 = c.get<QPushButton>("Command2");
    // The kit has no progress bar or list view: these two are made here.
    PrgMovim = new QProgressBar(this);
    PrgMovim->setObjectName(QStringLiteral("PrgMovim"));
    PrgMovim->setGeometry(twipsRect(300, 4700, 5700, 300));
    ListView2 = new QTreeWidget(this);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    // The groups let related controls be shown, hidden or enabled together; botoes_ is what a
    // running click disables.
    espera_ = platform::ui::ControlGroup{lblAguard, PrgMovim};
    listaErros_ = platform::ui::ControlGroup{Label2, ListView2};
    botoes_ = platform::ui::ControlGroup{Command1, Command2};
    connect(Command1, &QPushButton::clicked, this, &FrmConexao::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmConexao::Command2_Click);

    Form_Load();
}

FrmConexao::~FrmConexao() = default;

void FrmConexao::Form_Load() {
    // The context's bar and wait label are the widgets that GerarTxt and the reception write their
    // progress to; ExibeErrosPreValidacao and recebe rebind them later.
    ctx_.Barra_Progresso = PrgMovim;
    ctx_.Label_Mensagem = lblAguard;
    // At first only the option frame shows; the wait area, the message and the error list appear
    // as a road needs them.
    espera_.hide();
    lblMens->hide();
    listaErros_.hide();
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    // For the two special codes, the options are hidden and replaced by a message, so OK runs the
    // special road instead of a chosen option.
    if (codigo == SubgrupoAtual::kTravado || codigo == SubgrupoAtual::kNovosGrupos) {
        frmTipo->hide();
        lblMens->setText(codigo == SubgrupoAtual::kNovosGrupos
                             ? QStringLiteral("Conecte-se a Internet e tecle OK para a recepção "
                                              "de Novas Apólices/Grupos")
                             : QStringLiteral("Conecte-se a Internet e tecle OK para efetivar "
                                              "atualizações"));
        lblMens->show();
        // With both options cleared, fechamento neither moves the state nor writes a failure log
        // row for these runs.
        OptReceber->setChecked(false);
        OptEnviar->setChecked(false);
    }
}

void FrmConexao::criaObjetos() {
    Objeto_Atualizar = cria<korconn::_Atualizar>(korconn::ProgIdAtualizar);
    Objeto_Fatura = cria<korconn::_Fatura>(korconn::ProgIdFatura);
    Objeto_Movimento = cria<korconn::_Movimento>(korconn::ProgIdMovimento);
    Objeto_Erro = cria<korconn::_Erro>(korconn::ProgIdErro);
}

void FrmConexao::liberaObjetos() {
    Objeto_Atualizar.reset();
    Objeto_Fatura.reset();
    Objeto_Movimento.reset();
    Objeto_Erro.reset();
}

void FrmConexao::Command1_Click() {
    // A run never starts while another is working: messages are processed
    // during its long steps, so both buttons stay off until it ends.
    if (rodando_) {
        return;
    }
    rodando_ = true;
    botoes_.setEnabled(false);
    // A road that reports nothing else ends through fechamento, and any exception forces that path
    // with the error kept for it.
    Fim fim = Fim::Fechamento;
    std::optional<platform::Error> erro;
    {
        // The wait cursor lives only for this block, so it is gone before fechamento's notices and
        // error report appear.
        const platform::ui::WaitCursor ampulheta;
        try {
            criaObjetos();
            if (ctx_.Subgrupo_Atual.Codigo == SubgrupoAtual::kTravado) {
                // The lock road locks the system only when an update exists, then ends the program
                // in either case.
                if (Objeto_Atualizar->ExisteUpdateDoSistema()) {
                    Objeto_Atualizar->TravarSistema();
                }
                platform::shell::endProgram(platform::shell::kExitNormal);
                fim = Fim::Encerrado;
            } else if (ctx_.frmMestre &&
                       ctx_.frmMestre->textoSubgrupos() == SubgrupoAtual::kNovosGrupos) {
                // New groups are detected from the main window's sub-group text, not from the
                // current code.
                fim = RecebeNovasApolices();
            } else {
                // The options are radio buttons in one frame, so after a reception only the
                // blocked check can still run. A sub-group left blocked therefore shows the
                // notice.
                if (OptReceber->isChecked()) {
                    fim = recebeFatura();
                }
                if (fim == Fim::Fechamento) {
                    if (Subgrupo_Bloqueado(ctx_)) {
                        aviso(QStringLiteral(
                                  "Apólice/grupo aguardando recepção de fatura. Serão permitidas "
                                  "apenas as opções de consulta,  impressão da movimentação e "
                                  "backup do banco de dados.  ") +
                              kAjudaAguardandoFatura);
                    } else if (OptPre->isChecked()) {
                        PreValidacao pv(ctx_);
                        // The pre-validation shows its errors in this window's list through the
                        // callback.
                        pv.exibeErros = [this] { ExibeErrosPreValidacao(); };
                        if (pv.PRE_VALIDACAO()) {
                            aviso(QStringLiteral("Movimentação OK"));
                        }
                    } else if (OptEnviar->isChecked()) {
                        fim = enviaMovimento();
                    }
                }
            }
        } catch (const platform::Error& e) {
            erro = e;
            fim = Fim::Fechamento;
        } catch (const std::exception& e) {
            // Any other exception becomes a program error under this window's source name, so
            // fechamento handles both kinds alike.
            erro = platform::Error(platform::erroPrograma, QStringLiteral("FrmConexao"),
                                   QString::fromLocal8Bit(e.what()));
            fim = Fim::Fechamento;
        }
    }
    if (fim == Fim::Fechamento) {
        fechamento(erro);
    }
    rodando_ = false;
    // Once the program has ended, whether by this run or by fechamento, the buttons are left as
    // they are.
    if (fim == Fim::Encerrado || platform::shell::programEnded()) {
        return;
    }
    Command1->setEnabled(okLiberado_);
    Command2->setEnabled(true);
}

FrmConexao::Fim FrmConexao::recebeFatura() {
    auto& sbg = ctx_.Subgrupo_Atual;
    const QDate hoje = QDate::currentDate();
    // Only when the forecast emission is still ahead can the user stop. Answering No resets the
    // reception objects and returns without fechamento.
    if (emissaoFutura(ctx_, hoje)) {
        const Answer resposta = platform::ui::msgBox(
            QStringLiteral("Previsão para emissão da fatura vigência ") +
                Formata_Data_DMA(sbg.SBG_INICVIG) + QStringLiteral(" para o dia ") +
                Formata_Data_DMA(sbg.SBG_DAT_EMIS_FATURA) +
                QStringLiteral("\r\nDeseja realmente efetuar recepção (S/N)? "),
            Buttons::YesNo, Icon::Information, kTituloPrograma);
        if (resposta == Answer::No) {
            Cria_Objetos_Recepcao(ctx_.Registros_Recepcao);
            return Fim::Retorna;
        }
    }
    // From here, OK stays disabled after the run unless a sub-group in state 2 moves to state 3,
    // either here or in fechamento.
    okLiberado_ = false;
    const QString codigo = sbg.Codigo;
    // The connector is told the invoice file's name, M plus the sub-group code. The test code
    // skips the download and loads the local file as it stands.
    Objeto_Fatura->PutSubGrupo(QStringLiteral("M") + codigo + QStringLiteral(".txt"));
    if (codigo != SubgrupoAtual::kCodigoTeste && !Objeto_Fatura->Receber()) {
        // A failed download in state 2 is the tried reception that frees sending: the state
        // becomes 3 before the program ends.
        if (estadoGuardado(ctx_) == estado_envio::kFaturaAtrasada) {
            gravaEstado(ctx_, estado_envio::kRecepcaoTentada);
            okLiberado_ = true;
            aviso(
                QStringLiteral("Kormov está liberado para envio de movimentação, porém será "
                               "finalizado. Entre novamente para enviar sua movimentação!"));
        }
        platform::shell::endProgram(platform::shell::kExitFailure);
        return Fim::Encerrado;
    }
    // The downloaded file is read from the REC folder under the program path, with the same M
    // prefix.
    const QString caminho =
        platform::programPath(QStringLiteral("REC/M") + codigo + QStringLiteral(".TXT"));
    if (recebe(caminho, false)) {
        aviso(
            QStringLiteral("Fatura recepcionada com sucesso. Para visualização e impressão do "
                           "boleto/demonstrativo acesse o item FATURA, no menu principal do "
                           "KORMOV!"));
        // A loaded invoice returns the state to free before the local file and the server copy are
        // removed.
        gravaEstado(ctx_, estado_envio::kLivre);
        QFile::remove(caminho);
        try {
            Objeto_Fatura->ExcluirFaturasDoVantora();
        } catch (const platform::Error&) {
            // The server keeps its copy; the next reception deletes it.
        }
        // The object is dropped here. Fechamento runs next either way, and if the load found
        // nothing while in state 2, the state moves to 3 there.
        Objeto_Fatura.reset();
    }
    return Fim::Fechamento;
}

FrmConexao::Fim FrmConexao::enviaMovimento() {
    auto& sbg = ctx_.Subgrupo_Atual;
    const QDate hoje = QDate::currentDate();
    const Answer resposta = platform::ui::msgBox(
        QStringLiteral("Prezado cliente!\r\n\r\nDeseja realmente enviar o movimento para a "
                       "vigência de competência?\r\nCaso o movimento seja enviado, o Kormov "
                       "ficará disponível somente para consulta, até a recepção da fatura."),
        Buttons::YesNo, Icon::Question, kTituloPrograma);
    // Declining returns without fechamento, so neither the state nor the log changes.
    if (resposta == Answer::No) {
        liberaObjetos();
        return Fim::Retorna;
    }
    // An overdue emission blocks sending while the state is below 3: the state becomes 2 and the
    // user is sent to receive first. Once a reception has been tried (state 3), sending passes.
    if (emissaoVencida(ctx_, hoje) && estadoGuardado(ctx_) < estado_envio::kRecepcaoTentada) {
        gravaEstado(ctx_, estado_envio::kFaturaAtrasada);
        aviso(QStringLiteral("A previsão de emissão da fatura vigência ") +
              Formata_Data_DMA(sbg.SBG_INICVIG) + QStringLiteral(" foi dia ") +
              Formata_Data_DMA(sbg.SBG_DAT_EMIS_FATURA) +
              QStringLiteral(".\r\nFavor recepciona-la na opção RECEBER FATURA.\r\n"
                             "Recepcionando a fatura sua base de dados será atualizada de acordo "
                             "com o cadastro da Vantora. \r\nCaso sua fatura ainda não esteja "
                             "emitida, após tentativa de recepção será liberado o envio desta "
                             "movimentação. \r\n") +
              kAjudaDuvida);
        return Fim::Retorna;
    }
    // Sending always pre-validates first; errors show in the list through the callback and stop
    // the send.
    PreValidacao pv(ctx_);
    pv.exibeErros = [this] { ExibeErrosPreValidacao(); };
    if (!pv.PRE_VALIDACAO()) {
        aviso(QStringLiteral("Movimentação não será enviada pois há problemas na base de dados"));
        return Fim::Fechamento;
    }
    // A missing GST folder under the program path leads to the installer download and a program
    // end instead of a send.
    if (!QDir(platform::programPath(QStringLiteral("GST"))).exists()) {
        aviso(
            QStringLiteral("Voce estará recebendo nesta conexão uma nova opção para Geração de "
                           "Arquivos em Formato PDF. Para isto basta aceitar a opção a seguir e "
                           "logo apos enviar a Movimentação !"));
        BaixaInstaladorPDF();
        aviso(
            QStringLiteral(" O KORMOV será encerrado. Instale o aplicativo que será apresentado "
                           "nesta conexão. Após reinicie a máquina e conecte-se novamente a "
                           "Internet para enviar sua Movimentação à Vantora S/A!"));
        platform::shell::endProgram(platform::shell::kExitNormal);
        return Fim::Encerrado;
    }
    if (sbg.Codigo == SubgrupoAtual::kCodigoTeste) {
        aviso(QStringLiteral("Movimentação não será enviada pois esta versão e para testes."));
        return Fim::Fechamento;
    }
    // The titulars marked for the file, the state and the log row stand only
    // when the insurer has the file: a failed upload leaves them as they were.
    platform::db::Transaction transacao(ctx_.Conexao_Banco);
    // GerarTxt returns no name when there is nothing to send, after showing its own notice.
    const std::optional<QString> arquivo = GerarTxt(ctx_, pv.leitura());
    if (!arquivo) {
        return Fim::Fechamento;
    }
    Objeto_Movimento->PutSubGrupo(*arquivo);
    if (!Objeto_Movimento->Enviar()) {
        return Fim::Fechamento;
    }
    // The row's state 1 and send date are set inside the same transaction as the titulars GerarTxt
    // marked; the held text follows.
    ctx_.Conexao_Banco.execute(
        QStringLiteral("UPDATE PARAMETRO SET SBG_BLOQ = 1, SBG_DTULTENV = ? WHERE SBG_CODSBG = ?"),
        {hoje, sbg.Codigo});
    sbg.SBG_BLOQ = QString::number(estado_envio::kEnviado);
    // The success log row starts fresh with status 1 and is written through Grava_Controle as a
    // send dated today.
    ctx_.Dados_Log.iniciaExecucao();
    ctx_.Dados_Log.LOG_STATUS = 1;
    ctx_.Dados_Log.LOG_OBS = QStringLiteral("OK");
    Grava_Controle(ctx_, true, hoje);
    transacao.commit();
    aviso(
        QStringLiteral("Movimentação enviada com sucesso.\r\nPara as movimentações que "
                       "necessitem de  \r\nliberação, a contagem do prazo de 15 dias\r\nserá "
                       "iniciada quando a documentação for  \r\nprotocolada na Seguradora."));
    return Fim::Fechamento;
}

FrmConexao::Fim FrmConexao::RecebeNovasApolices() {
    Objeto_Fatura = cria<korconn::_Fatura>(korconn::ProgIdFatura);
    // Every code is checked before the first download, so one bad line stops the whole load.
    const QStringList codigos = codigosLiberados(caminhoLiberado());
    for (const QString& codigo : codigos) {
        // The current code switches for each group because recebe and the reception take the group
        // from it. It stays at the last code afterwards.
        ctx_.Subgrupo_Atual.Codigo = codigo;
        lblMens->clear();
        lblMens->setText(QStringLiteral("Carga Inicial do Grupo ") + codigo);
        // Repainted at once so the new text shows before the download starts.
        lblMens->repaint();
        // Initial-load files carry the C prefix.
        Objeto_Fatura->PutSubGrupo(QStringLiteral("C") + codigo + QStringLiteral(".txt"));
        if (codigo != SubgrupoAtual::kCodigoTeste && !Objeto_Fatura->Receber()) {
            // A failed download ends the program; groups already loaded stay loaded, and the list
            // file stays in place.
            platform::shell::endProgram(platform::shell::kExitFailure);
            return Fim::Encerrado;
        }
        const QString caminho =
            platform::programPath(QStringLiteral("REC/C") + codigo + QStringLiteral(".TXT"));
        if (recebe(caminho, true)) {
            aviso(QStringLiteral("Atualização Efetuada com Sucesso"));
            QFile::remove(caminho);
        }
    }
    lblMens->clear();
    // The list file is removed and the server's files deleted only after every group has been
    // loaded.
    QFile::remove(caminhoLiberado());
    Objeto_Fatura->ExcluirFaturasDoVantora();
    Objeto_Fatura.reset();
    // This road skips the closing step: nothing of the last group's file may
    // stay behind for the next reception.
    Cria_Objetos_Recepcao(ctx_.Registros_Recepcao);
    aviso(QStringLiteral("Processamento OK."));
    close();
    // Once the window is closed, the main window, when there is one, reloads its sub-group list.
    if (ctx_.frmMestre) {
        ctx_.frmMestre->recarregaSubgrupos();
    }
    return Fim::Retorna;
}

bool FrmConexao::recebe(const QString& caminho, bool novoSubgrupo) {
    // The error list rebinds the wait label; the reception shows its
    // progress in this window's own bar and label.
    ctx_.Barra_Progresso = PrgMovim;
    ctx_.Label_Mensagem = lblAguard;
    return Instancia_Recepcao(ctx_).Recebe(caminho, novoSubgrupo);
}

void FrmConexao::fechamento(const std::optional<platform::Error>& erro) {
    // A receive run can close with the state still 2, because its file loaded nothing or an error
    // arose. That tried reception moves the state to 3 and frees sending.
    if (OptReceber->isChecked() && estadoGuardado(ctx_) == estado_envio::kFaturaAtrasada) {
        try {
            gravaEstado(ctx_, estado_envio::kRecepcaoTentada);
        } catch (const platform::Error&) {
            // The database error itself is reported below.
        }
        okLiberado_ = true;
        aviso(QStringLiteral("Kormov está liberado para envio de movimentação!"));
    }
    // The reception objects are reset at every closing, whether or not there was an error.
    Cria_Objetos_Recepcao(ctx_.Registros_Recepcao);
    // The log keeps the error's own message; the lines that follow it (the
    // place in a received file, the cause) are for the report.
    const QString mensagem = erro ? erro->description().section(u'\n', 0, 0) : QString();
    if (erro) {
        ctx_.Dados_Log.LOG_OBS = mensagem;
        reportaErro(*erro);
        // Only send and receive runs write a failure log row, and the flag passed is true for a
        // send.
        if (OptEnviar->isChecked() || OptReceber->isChecked()) {
            ctx_.Dados_Log.iniciaExecucao();
            ctx_.Dados_Log.LOG_STATUS = 2;
            ctx_.Dados_Log.LOG_OBS = mensagem;
            try {
                Grava_Controle(ctx_, OptEnviar->isChecked());
            } catch (const platform::Error&) {
                // The program ends on the reported error either way.
            }
        }
        // Any error ends the program with the failure code once it has been reported.
        platform::shell::endProgram(platform::shell::kExitFailure);
    }
}

void FrmConexao::reportaErro(const platform::Error& erro) {
    // Pops one level of the application's override cursor before the report box appears. The
    // connector's error object goes along, when one was created.
    QGuiApplication::restoreOverrideCursor();
    relataErro(Objeto_Erro.get(), erro, CaixaErro::Programa);
}

void FrmConexao::ExibeErrosPreValidacao() {
    // Called by PreValidacao through exibeErros. The context's message label becomes lblMens,
    // which recebe rebinds to the wait label.
    ctx_.Barra_Progresso = PrgMovim;
    ctx_.Label_Mensagem = lblMens;
    // The title, options and OK stay hidden in this window from now on. Voltar moves below the
    // list and is the only way out.
    platform::ui::ControlGroup{Label1, frmTipo, Command1}.hide();
    CARREGA_LISTVIEW_CONTROLE(ctx_, *ListView2);
    ListView2->setGeometry(twipsRect(500, 1500, 5500, 5000));
    listaErros_.show();
    Command2->move(platform::ui::twips(2500), platform::ui::twips(6700));
}

void FrmConexao::BaixaInstaladorPDF() {
    // The desktop opens the address with the user's own handler; the
    // program itself never runs what is downloaded.
    // Only a web address is handed over: never a local file that could run.
    const QUrl endereco(platform::Settings().pdfPrinterInstallerAddress());
    if (endereco.scheme() == QLatin1String("http") || endereco.scheme() == QLatin1String("https")) {
        platform::shell::openWithDesktop(endereco.toString());
    }
}

void FrmConexao::Command2_Click() {
    // Voltar drops the connector objects and closes the window without touching the state.
    liberaObjetos();
    close();
}

}  // namespace kormov
