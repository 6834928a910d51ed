/*
 * A window that changes, in one run, the capital or the salary of the insured people of one plan
 * of the current sub-group. The constructor builds the controls from a table and ends in
 * Form_Load, which points the shared context's progress bar and message label at this window and
 * lists the plans, or fixes the single plan. Picking a plan loads its data into the context, and
 * Exibe_opcoes then reads its coverages into check boxes that caixa creates as needed. OK runs
 * verifica, which fills a PedidoAlteracao or stops at the first refused field, and only then
 * executa hands the request to AlteracaoCapital and shows the outcome.
 */
#include "kormov/transfers/frmAltCap.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/RelataErro.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/common/validacao/FiltrosTecla.h"
#include "kormov/transfers/AlteracaoCapital.h"
#include "kormov/transfers/AparenciaTransferencia.h"
#include "kormov/transfers/CPFAceito.h"
#include "kormov/transfers/GruposPlanos.h"
#include "platform/errors/Error.h"
#include "platform/ui/ControlGroup.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace kormov {
namespace {

using platform::ui::Buttons;
using platform::ui::ControlKind;
using platform::ui::Icon;

// The exclamation box with the program title, used for refused fields and for the final outcome.
void aviso(const QString& texto) {
    platform::ui::msgBox(texto, Buttons::Ok, Icon::Exclamation, kTituloPrograma);
}

// The plain box: OK only, no icon, the application's title.
void simples(const QString& texto) {
    platform::ui::msgBox(texto);
}

// Whether a typed value reads as a number: digits with at most one comma.
bool numerico(const QString& texto) {
    // Dots are dropped as thousands marks and the comma becomes the decimal point before a
    // C-locale parse, so "1.234,5" reads as 1234.5, while "12a" and an empty text fail.
    const QString t = texto.trimmed();
    bool ok = false;
    QLocale::c().toDouble(
        QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok;
}

// The number the text begins with: digits and at most one point, the point
// read as the decimal mark ("350.000" gives 350, "0,5" gives 0).
double numeroInicial(const QString& texto) {
    QString inicio;
    bool ponto = false;
    for (const QChar c : texto.trimmed()) {
        if (c.isDigit()) {
            inicio += c;
        } else if (c == QLatin1Char('.') && !ponto) {
            ponto = true;
            inicio += c;
        } else {
            break;
        }
    }
    return QLocale::c().toDouble(inicio);
}

// Rows of two boxes in the options frame.
platform::ui::TwipsArea areaDaCaixa(int indice) {
    // Indices are 1-based: box 3 falls in column 0, row 1, at top 600, and box 4 in column 1, at
    // left 1710.
    const int coluna = (indice - 1) % 2;
    const int linha = (indice - 1) / 2;
    return {120 + coluna * 1590, 240 + linha * 360, 1470, 300};
}

}  // namespace

frmAltCap::frmAltCap(Contexto& contexto, QWidget* parent) : QWidget(parent), contexto_(contexto) {
    setObjectName(QStringLiteral("frmAltCap"));
    setWindowTitle(QStringLiteral("Alteração de Capital em Massa"));

    // clang-format off
    const platform::ui::ControlTable c(this, {
        {ControlKind::Label, "Label1", QStringLiteral("Alteração de Capital em Massa"), {270, 180, 5460, 840}},
        {ControlKind::Label, "Label2", QStringLiteral("Dos segurados do plano"), {720, 1140, 2610, 255}},
        {ControlKind::ComboBox, "CmbPlano", {}, {3390, 1080, 1200, 315}},
        {ControlKind::Frame, "Frame1", QStringLiteral("Alterar"), {1320, 1500, 3300, 780}},
        {ControlKind::OptionButton, "optCapital", QStringLiteral("Capital"), {240, 330, 1300, 300}, "Frame1"},
        {ControlKind::OptionButton, "OptSalario", QStringLiteral("Salário"), {1800, 330, 1300, 300}, "Frame1"},
        {ControlKind::Frame, "Frame3", QStringLiteral("Aplicando"), {1320, 2370, 3300, 1140}},
        {ControlKind::OptionButton, "optFator", QStringLiteral("Fator"), {240, 330, 1500, 300}, "Frame3"},
        {ControlKind::TextBox, "txtFator", {}, {1800, 300, 1300, 315}, "Frame3"},
        {ControlKind::OptionButton, "optValor", QStringLiteral("Valor Único"), {240, 720, 1500, 300}, "Frame3"},
        {ControlKind::TextBox, "txtVlUnico", {}, {1800, 690, 1300, 315}, "Frame3"},
        {ControlKind::Frame, "FrOpcoes", {}, {1320, 3600, 3300, 1700}},
        {ControlKind::Button, "Command1", QStringLiteral("OK"), {1560, 5520, 1335, 420}},
        {ControlKind::Button, "cmdVoltar", QStringLiteral("Voltar"), {3090, 5520, 1335, 420}},
        {ControlKind::Label, "Lblmensa", {}, {1185, 6105, 3630, 300}},
    });
    // clang-format on
    formataTitulo(c.get<QLabel>("Label1"), 18);
    // Right-aligned against the plan list and wider than the design, so that a
    // face wider than Verdana does not cut the text.
    c.get<QLabel>("Label2")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CmbPlano = c.get<QComboBox>("CmbPlano");
    optCapital = c.get<QRadioButton>("optCapital");
    OptSalario = c.get<QRadioButton>("OptSalario");
    optFator = c.get<QRadioButton>("optFator");
    optValor = c.get<QRadioButton>("optValor");
    txtFator = c.get<QLineEdit>("txtFator");
    txtVlUnico = c.get<QLineEdit>("txtVlUnico");
    txtFator->setAlignment(Qt::AlignRight);
    FrOpcoes = c.get<QGroupBox>("FrOpcoes");
    // Eight boxes exist from the start; caixa adds more if a plan lists more coverages.
    for (int i = 1; i <= 8; ++i) {
        caixa(i);
    }
    Command1 = c.get<QPushButton>("Command1");
    cmdVoltar = c.get<QPushButton>("cmdVoltar");
    Lblmensa = c.get<QLabel>("Lblmensa");
    Lblmensa->setAlignment(Qt::AlignCenter);
    PrgAltCap = criaBarraProgresso(this, "PrgAltCap", {1170, 6510, 3660, 300});
    aplicaAparencia(this);
    instalaFiltro(txtFator, {Filtro::Somente_Valor});
    instalaFiltro(txtVlUnico, {Filtro::Somente_Valor});
    // The filter catches focus in and out on the single value, for selection and formatting.
    txtVlUnico->installEventFilter(this);

    connect(CmbPlano, &QComboBox::activated, this, [this] { CmbPlano_Click(); });
    connect(optCapital, &QRadioButton::clicked, this, [this] { optCapital_Click(); });
    connect(OptSalario, &QRadioButton::clicked, this, [this] { OptSalario_Click(); });
    connect(optFator, &QRadioButton::clicked, this, [this] { optFator_Click(); });
    connect(optValor, &QRadioButton::clicked, this, [this] { optValor_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdVoltar, &QPushButton::clicked, this, &QWidget::close);
    // Form_Load comes last because it uses the control pointers and the progress bar set above and
    // may call CmbPlano_Click itself.
    Form_Load();
}

// Creates any missing boxes up to indice, each hidden and named by its 1-based position, then
// answers the box at that position.
QCheckBox* frmAltCap::caixa(int indice) {
    while (static_cast<int>(Chk_Cap.size()) < indice) {
        const int i = static_cast<int>(Chk_Cap.size()) + 1;
        auto* box = platform::ui::makeCheckBox(
            FrOpcoes, QStringLiteral("Chk_Cap_%1").arg(i).toLatin1(), QString(), areaDaCaixa(i));
        box->hide();
        Chk_Cap.push_back(box);
        // A plan with more coverages than the frame holds makes it grow.
        const auto area = areaDaCaixa(i);
        // The box's bottom in twips plus a 120 margin, divided by 15, is compared with the frame's
        // height: box 9 sits on row 4 at top 1680, so (1680 + 300 + 120) / 15 = 140.
        const int altura = (area.top + area.height + 120) / 15;
        if (FrOpcoes->height() < altura) {
            FrOpcoes->resize(FrOpcoes->width(), altura);
        }
    }
    return Chk_Cap[static_cast<size_t>(indice - 1)];
}

void frmAltCap::Form_Load() {
    // Without the connection library the window reports failures itself.
    Objeto_Erro = criaObjetoErro();
    // Code that reports progress through the context draws on this window's bar and label.
    contexto_.Barra_Progresso = PrgAltCap;
    contexto_.Label_Mensagem = Lblmensa;
    platform::ui::ControlGroup{PrgAltCap, Lblmensa, FrOpcoes}.hide();
    platform::ui::ControlGroup{txtFator, txtVlUnico}.setEnabled(false);
    const qint16 unico = contexto_.Subgrupo_Atual.Plano_Unico;
    // With a single plan the list holds only that plan, locked, and its options show at once;
    // otherwise the user must pick one first.
    if (unico != 0) {
        CmbPlano->addItem(Format(unico, QStringLiteral("0000")));
        CmbPlano->setEnabled(false);
        CmbPlano->setCurrentIndex(0);
        CmbPlano_Click();
        Exibe_opcoes();
        return;
    }
    try {
        CmbPlano->addItems(planosDoSubgrupo(contexto_, contexto_.Subgrupo_Atual.Codigo));
    } catch (const std::exception& erro) {
        reportaErro(erro);
    }
    // No item selected, so verifica refuses OK until a plan is picked.
    CmbPlano->setCurrentIndex(-1);
}

void frmAltCap::CmbPlano_Click() {
    // All boxes are hidden first, so a plan that fails to load leaves none of the previous plan's
    // boxes showing.
    for (QCheckBox* box : Chk_Cap) {
        box->hide();
    }
    try {
        const qint16 plano = numeroDaLista(CmbPlano->currentText());
        if (!Carrega_Dados_Plano(contexto_, contexto_.Subgrupo_Atual.Codigo, plano)) {
            return;
        }
        // Only when the sub-group has several plans is the movement type set to "1" and the plan
        // shown in the master window.
        if (contexto_.Subgrupo_Atual.Plano_Unico == 0) {
            contexto_.Registro_Movimento.Tipo = QStringLiteral("1");
            if (contexto_.frmMestre) {
                contexto_.frmMestre->Exibe_Dados_Plano(plano);
            }
        }
        Exibe_opcoes();
    } catch (const std::exception& erro) {
        reportaErro(erro);
    }
}

void frmAltCap::Exibe_opcoes() {
    // Each plan starts on Capital with the boxes frame visible.
    optCapital->setChecked(true);
    optCapital_Click();
    Carrega_Coberturas_Plano(contexto_, numeroDaLista(CmbPlano->currentText()));
    // Tags are cleared so that no box keeps the branch and coverage pair of the previous plan.
    for (QCheckBox* box : Chk_Cap) {
        box->setProperty("tag", QString());
    }
    const auto& lista = contexto_.Coberturas_Plano;
    const auto& plano = contexto_.Dados_Plano;
    const QString& escala = plano.PLA_TIPO_ESCALA;
    // Scales that fix the main capital from the salary: only a salary change moves it.
    const bool principalFixo = (escala == QLatin1String("FEMS") ||
                                escala == QLatin1String("CGMS") || escala == QLatin1String("MS")) &&
                               plano.Cobertura_Principal != 0;
    for (int i = 1; i <= lista.count(); ++i) {
        const auto& entrada = lista.item(i);
        const bool principal = entrada.Flag_Principal == QLatin1String("S");
        // Under those scales only the main coverage gets a box, and it is disabled; box positions
        // follow list positions, so with the main coverage third, boxes 1 and 2 stay hidden.
        if (principalFixo && !principal) {
            continue;
        }
        QCheckBox* box = caixa(i);
        box->setText(entrada.Descricao);
        // The tag joins branch and coverage, each through the "0000" format, with a comma between
        // them.
        box->setProperty("tag", Format(entrada.Ramo, QStringLiteral("0000")) + QLatin1Char(',') +
                                    Format(entrada.Cobertura, QStringLiteral("0000")));
        box->setEnabled(!principalFixo);
        box->show();
    }
}

void frmAltCap::optCapital_Click() {
    FrOpcoes->show();
}

// A salary change uses no coverage boxes, so their checks are cleared, the frame hidden and the
// factor forced.
void frmAltCap::OptSalario_Click() {
    for (QCheckBox* box : Chk_Cap) {
        box->setChecked(false);
    }
    FrOpcoes->hide();
    optFator->setChecked(true);
    optFator_Click();
}

// Choosing the factor empties and locks the single value, so only one of the two can hold a value.
void frmAltCap::optFator_Click() {
    txtFator->setEnabled(true);
    txtVlUnico->clear();
    txtVlUnico->setEnabled(false);
}

void frmAltCap::optValor_Click() {
    // A salary changes by a factor only.
    if (OptSalario->isChecked()) {
        optFator->setChecked(true);
        optFator_Click();
        return;
    }
    txtVlUnico->setEnabled(true);
    txtFator->setEnabled(false);
    txtFator->clear();
}

bool frmAltCap::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtVlUnico) {
        if (evento->type() == QEvent::FocusIn) {
            // On entry the text is limited to 10 characters and selected so that typing replaces
            // it; on leaving it is formatted.
            txtVlUnico->setMaxLength(10);
            txtVlUnico->selectAll();
        } else if (evento->type() == QEvent::FocusOut) {
            txtVlUnico_LostFocus();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmAltCap::txtVlUnico_LostFocus() {
    // An empty value becomes "0", and a numeric one is rewritten with "#,##0" grouping.
    if (txtVlUnico->text().trimmed().isEmpty()) {
        txtVlUnico->setText(QStringLiteral("0"));
    }
    if (numerico(txtVlUnico->text())) {
        txtVlUnico->setText(
            Format(lerNumeroPrograma(txtVlUnico->text().trimmed()), QStringLiteral("#,##0")));
    }
}

void frmAltCap::Command1_Click() {
    // verifica reports its own refusals; an exception during the checks is reported here and
    // nothing runs.
    PedidoAlteracao pedido;
    try {
        if (!verifica(pedido)) {
            return;
        }
    } catch (const std::exception& erro) {
        reportaErro(erro);
        return;
    }
    executa(pedido);
}

// Fills the request field by field; each check that fails shows its message, may move the focus,
// and answers false.
bool frmAltCap::verifica(PedidoAlteracao& pedido) {
    pedido.fator = 0;
    pedido.valorUnico = 0;
    if (CmbPlano->currentIndex() < 0 || CmbPlano->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Plano não informado"));
        CmbPlano->setFocus();
        return false;
    }
    pedido.plano = numeroDaLista(CmbPlano->currentText());
    pedido.alterar = OptSalario->isChecked() ? PedidoAlteracao::Alterar::Salario
                                             : PedidoAlteracao::Alterar::Capital;
    for (QCheckBox* box : Chk_Cap) {
        // One flag per box in Chk_Cap order, hidden boxes included, so positions match the
        // coverage list.
        pedido.marcadas.push_back(box->isChecked());
    }
    const bool algumaMarcada =
        std::find(pedido.marcadas.begin(), pedido.marcadas.end(), true) != pedido.marcadas.end();
    const bool porCapital = pedido.alterar == PedidoAlteracao::Alterar::Capital;
    if (!optFator->isChecked() && !optValor->isChecked()) {
        // Nothing to apply: such a request would change nothing.
        aviso(QStringLiteral("Fator ou Valor Único não informado"));
        optFator->setFocus();
        return false;
    }
    if (optValor->isChecked()) {
        pedido.aplicando = PedidoAlteracao::Aplicando::ValorUnico;
        const QString texto = txtVlUnico->text().trimmed();
        if (texto.isEmpty()) {
            aviso(QStringLiteral("Valor não informado"));
            txtVlUnico->setFocus();
            return false;
        }
        if (!numerico(texto)) {
            aviso(QStringLiteral("Valor não Numérico"));
            txtVlUnico->setFocus();
            return false;
        }
        // numeroInicial reads only leading digits and one point, so "0,5" passes numerico but
        // gives 0 here and is refused.
        if (numeroInicial(texto) == 0) {
            aviso(QStringLiteral("Valor não pode ser 0"));
            txtVlUnico->setFocus();
            return false;
        }
        pedido.valorUnico = lerNumeroPrograma(texto);
        if (porCapital && !algumaMarcada) {
            simples(QStringLiteral("Capital a alterar não foi selecionado"));
            return false;
        }
    } else {
        pedido.aplicando = PedidoAlteracao::Aplicando::Fator;
        const QString texto = txtFator->text().trimmed();
        if (texto.isEmpty()) {
            aviso(QStringLiteral("Fator não informado"));
            return false;
        }
        if (!numerico(texto)) {
            aviso(QStringLiteral("Fator não Numérico"));
            txtFator->setFocus();
            return false;
        }
        // Only the comma is turned into a point, so "1,5" gives a factor of 1.5.
        pedido.fator =
            QLocale::c().toDouble(QString(texto).replace(QLatin1Char(','), QLatin1Char('.')));
        if (pedido.fator == 0) {
            aviso(QStringLiteral("Fator não pode ser 0"));
            txtFator->setFocus();
            return false;
        }
        if (porCapital && !algumaMarcada) {
            simples(QStringLiteral("Capital a alterar não foi selecionado"));
            return false;
        }
    }
    // The factor path leaves the single value empty or zero, so this reads 0 there and skips the
    // limit check; "350.000" reads 350 and is checked.
    if (txtVlUnico->text().trimmed().isEmpty()) {
        txtVlUnico->setText(QStringLiteral("0"));
    }
    if (numeroInicial(txtVlUnico->text()) > 0) {
        if (const auto recusa = AlteracaoCapital(contexto_).limiteValorUnico(pedido)) {
            simples(*recusa);
            return false;
        }
    }
    // A sub-group flagged "S" whose plan holds accepted CPFs is refused with two warnings in a
    // row.
    if (contexto_.Subgrupo_Atual.SBG_FLG_ACEITO == QLatin1String("S") &&
        Plano_Possui_CPF_Aceito(contexto_, pedido.plano)) {
        aviso(
            QStringLiteral("Grupo/Plano possui segurados com CPF aceitos. Favor informar o CPF "
                           "novo ou solicitar alteração em massa à Vantora."));
        aviso(QStringLiteral("Alteração não realizada!"));
        return false;
    }
    return true;
}

void frmAltCap::executa(const PedidoAlteracao& pedido) {
    // Stays SemSegurados unless the run returns, and the flag below keeps a failure from reaching
    // the messages that follow.
    AlteracaoCapital::Resultado resultado = AlteracaoCapital::Resultado::SemSegurados;
    bool falhou = false;
    try {
        platform::ui::WaitCursor ampulheta;
        resultado = AlteracaoCapital(contexto_).executa(pedido);
    } catch (const RecusaAlteracao& recusa) {
        falhou = true;
        // The spouse-without-titular refusal is shown in the plain box and any other refusal with
        // the exclamation.
        if (recusa.description() == kConjugeSemTitular) {
            simples(kConjugeSemTitular);
        } else {
            aviso(recusa.description());
        }
    } catch (const std::exception& erro) {
        falhou = true;
        reportaErro(erro);
    }
    if (falhou) {
        return;
    }
    if (resultado == AlteracaoCapital::Resultado::SemSegurados) {
        aviso(QStringLiteral("Não há segurados para este plano"));
        return;
    }
    aviso(QStringLiteral("Alterações realizadas com Sucesso"));
}

void frmAltCap::reportaErro(const std::exception& erro) {
    // A platform::Error is reported as it is; any other exception becomes a program error with the
    // program title and its what() text read in the local 8-bit encoding, and it is shown in the
    // detailed error box.
    const auto* proprio = dynamic_cast<const platform::Error*>(&erro);
    const platform::Error pendente = proprio
                                         ? *proprio
                                         : platform::Error(platform::erroPrograma, kTituloPrograma,
                                                           QString::fromLocal8Bit(erro.what()));
    relataErro(Objeto_Erro.get(), pendente, CaixaErro::Detalhes);
}

}  // namespace kormov
