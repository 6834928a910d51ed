/*
 * Drives the individual transfer window through its widgets and the shared context. It checks how
 * leaving the CPF box loads a titular, which CPFs are refused and with what message, and how OK
 * checks the destination before asking for confirmation. It also checks what a confirmed transfer
 * leaves in MOVIMENTO and how the side list tied to CmdAcomp opens and closes. Each test seeds
 * rows with familia() and pessoa(), opens the window with abre(), acts with digita(), escolhe()
 * and clica(), and reads results through texto(), visivel(), itens(), focado() and the boxes
 * MessageBoxSeam records, cleared before every step whose messages are counted.
 */
#include "kormov/common/Mensagens.h"
#include "tests/kormov/transfers/TransferenciaFixture.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

namespace {

using namespace testsupport;
using platform::ui::Answer;
using platform::ui::MessageBoxSeam;

// A CPF whose check digits are valid; typed into TxtCPFInd it loads the titular that familia()
// creates, the row CarregaOTitular finds by MOV_CPF = kTitular.
const QString kCPF = QStringLiteral("11144477735");

class FrmTransfIndTest : public JanelaTransferenciaTest {
protected:
    // Types the CPF, leaves the box and chooses a destination.
    void carregaEEscolhe(const QString& grupo, const QString& plano) {
        digita("TxtCPFInd", kCPF);
        escolhe("CmbGrpParaMas", grupo);
        // An empty plan leaves CmbPlnParaMas untouched, so a caller can press OK with only a group
        // chosen.
        if (!plano.isEmpty()) {
            escolhe("CmbPlnParaMas", plano);
        }
        // Clearing here means later checks count only the boxes raised by what the test does next,
        // not those raised while loading.
        MessageBoxSeam::clear();
    }
};

// The starting state comes first: bar, name and new-CPF frame hidden, no destination groups. Then
// a valid titular fills the name, origin group and plan, and the destination lists with nothing
// chosen.
TEST_F(FrmTransfIndTest, CarregaOTitular) {
    familia();
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_NOME = 'JOSE DA SILVA' "
                                             "WHERE MOV_CPF = ?"),
                              {kTitular});
    abre("frmTransfInd");
    // The shared context's progress bar must be this window's own bar while the window is open.
    EXPECT_EQ(ctx.Barra_Progresso.data(), w<QProgressBar>("Prgtransfind"));
    EXPECT_FALSE(visivel("Prgtransfind"));
    EXPECT_FALSE(visivel("LblNome"));
    EXPECT_FALSE(visivel("FrmCPFnovo"));
    EXPECT_TRUE(itens("CmbGrpParaMas").isEmpty());
    // The box takes up to 12 characters, one more than the 11 digits of kCPF.
    EXPECT_EQ(w<QLineEdit>("TxtCPFInd")->maxLength(), 12);

    digita("TxtCPFInd", kCPF);
    // A titular that passes every check raises no box at all.
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
    EXPECT_TRUE(visivel("LblNome"));
    EXPECT_EQ(texto("LblNome"), "JOSE DA SILVA");
    EXPECT_EQ(texto("LblGrpDeInd"), "0001");
    EXPECT_EQ(texto("LblPlanDeInd"), "0001");
    EXPECT_FALSE(visivel("FrmCPFnovo"));
    EXPECT_EQ(itens("CmbGrpParaMas"), QStringList({"0001", "0002", "0003"}));
    // Index -1 means the list is filled but no entry is chosen.
    EXPECT_EQ(w<QComboBox>("CmbGrpParaMas")->currentIndex(), -1);
    escolhe("CmbGrpParaMas", "0002");
    // Choosing group 0002 fills that group's plans, 0001 and 0003, again with none chosen.
    EXPECT_EQ(itens("CmbPlnParaMas"), QStringList({"0001", "0003"}));
    EXPECT_EQ(w<QComboBox>("CmbPlnParaMas")->currentIndex(), -1);

    // Leaving the box again with the same CPF loads nobody anew.
    escolhe("CmbPlnParaMas", "0003");
    digita("TxtCPFInd", kCPF);
    EXPECT_EQ(texto("CmbGrpParaMas"), "0002");
    EXPECT_EQ(texto("CmbPlnParaMas"), "0003");
}

// Every refused CPF must raise exactly one box and keep focus in the box. The box is emptied for
// every refusal except a bad check digit, where the typed text stays.
TEST_F(FrmTransfIndTest, TitularesRecusados) {
    familia();
    // Three more titulars in group 1 whose tpmov values 5, 1 and 7 lead to the transferred,
    // just-included and just-excluded refusals below.
    for (const auto& [cpf, tpmov] : std::initializer_list<std::pair<double, int>>{
             {12345678909, 5}, {52998224725, 1}, {39053344705, 7}}) {
        pessoa(kGrupo1, {.cpf = cpf, .tipo = 1, .plano = 1, .tpmov = tpmov});
    }
    abre("frmTransfInd");
    digita("TxtCPFInd", kCPF);
    const struct {
        const char* cpf;
        const char* mensagem;
        const char* fica;
    } casos[] = {
        {"11144477736", "Identificação é um CPF inválido", "11144477736"},
        {"22233344405", "Identificação não encontrada", ""},  // only a spouse
        {"12345678909", "Segurado transferido para outro grupo", ""},
        {"52998224725", "Segurado acaba de ser incluído, transferência não permitida.", ""},
        {"39053344705", "Segurado acaba de ser excluído, transferência não permitida.", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        MessageBoxSeam::clear();
        digita("TxtCPFInd", QString::fromLatin1(c.cpf));
        // ASSERT so that a wrong count stops this case before the later checks read the window.
        ASSERT_EQ(mensagens(), QStringList({QString::fromUtf8(c.mensagem)}));
        // fica is what the box holds afterwards, for example 11144477736 stays while 12345678909
        // is cleared.
        EXPECT_EQ(texto("TxtCPFInd"), QLatin1String(c.fica));
        EXPECT_EQ(focado(), "TxtCPFInd");
        // The titular loaded before stays on the window.
        EXPECT_EQ(texto("LblPlanDeInd"), "0001");
    }
    // Emptying the box after a CPF says so.
    MessageBoxSeam::clear();
    digita("TxtCPFInd", kCPF);
    digita("TxtCPFInd", QString());
    EXPECT_EQ(mensagens(), QStringList({"CPF não informado"}));
}

// A stored CPF with a new CPF beside it opens FrmCPFnovo showing that new CPF, and txtNovoCPF then
// refuses an empty or wrongly checked entry.
TEST_F(FrmTransfIndTest, CPFProvisorioMostraONovo) {
    // A small policy number for the current sub-group, so that a CPF of it can count as
    // provisional.
    ctx.Subgrupo_Atual.Codigo = QStringLiteral("0000012340001");
    ctx.Subgrupo_Atual.Prefixo_Apolice = QStringLiteral("000001234");
    pessoa(ctx.Subgrupo_Atual.Codigo,
           {.cpf = 12340056701, .tipo = 1, .plano = 1, .cpfNovo = 52998224725});
    // Every MOVIMENTO row gets certificate 567, the digits that appear inside both CPFs used here.
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_CERTIFIC = 567"));
    abre("frmTransfInd");
    digita("TxtCPFInd", QStringLiteral("12340056701"));
    // Not a valid CPF by its check digits: the box keeps it.
    EXPECT_EQ(mensagens(), QStringList({"Identificação é um CPF inválido"}));

    // Only the last two digits change, 01 to 05, so the same stored person now passes the
    // check-digit test and loads.
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_CPF = 12340056705"));
    MessageBoxSeam::clear();
    digita("TxtCPFInd", QStringLiteral("12340056705"));
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
    EXPECT_TRUE(visivel("FrmCPFnovo"));
    // The box is prefilled with the new CPF stored for that person.
    EXPECT_EQ(texto("txtNovoCPF"), "52998224725");

    // Emptying txtNovoCPF is refused and focus stays there for another try.
    digita("txtNovoCPF", QString());
    EXPECT_EQ(mensagens(), QStringList({"Favor informar o CPF novo"}));
    EXPECT_EQ(focado(), "txtNovoCPF");
    MessageBoxSeam::clear();
    // 52998224725 with its last digit changed fails the check digits.
    digita("txtNovoCPF", QStringLiteral("52998224726"));
    EXPECT_EQ(mensagens(), QStringList({"Favor informar um CPF Novo correto"}));
}

// OK checks the destination in a fixed order, each refusal with its own message and focus, and no
// table changes before the confirmation; answering No also leaves the tables as they were.
TEST_F(FrmTransfIndTest, RecusasDoOK) {
    familia();
    // Group 3 gets a different start of term, to reach the term refusal.
    ctx.Conexao_Banco.execute(
        QStringLiteral("UPDATE PARAMETRO SET SBG_INICVIG = '2005/02/01' WHERE SBG_CODSBG = ?"),
        {kGrupo3});
    abre("frmTransfInd");
    digita("TxtCPFInd", kCPF);
    // Snapshot of every table, compared at the end to prove no refusal wrote anything.
    const QStringList antes = tabelas();
    // Nothing happens before a destination was touched.
    clica("CmdOK");
    EXPECT_TRUE(MessageBoxSeam::shown().empty());

    const auto ok = [&](const QString& esperado, const char* foco) {
        MessageBoxSeam::clear();
        clica("CmdOK");
        EXPECT_EQ(mensagens(), QStringList({esperado}));
        EXPECT_EQ(focado(), QLatin1String(foco));
    };
    escolhe("CmbGrpParaMas", "0002");
    // Choosing and then clearing the group marks the destination as touched while leaving it
    // empty.
    w<QComboBox>("CmbGrpParaMas")->setCurrentIndex(-1);
    ok("Grupo de Destino não informado", "CmbGrpParaMas");
    escolhe("CmbGrpParaMas", "0001");
    // Group 0001 is the origin, but the missing plan is reported before that.
    ok("Plano de Destino não informado", "CmbPlnParaMas");
    escolhe("CmbPlnParaMas", "0002");
    // The same group as the origin is refused here even with another plan, unlike the mass window.
    ok("Grupo de Destino deve ser diferente do Grupo de Origem", "CmbPlnParaMas");
    escolhe("CmbGrpParaMas", "0003");
    escolhe("CmbPlnParaMas", "0001");
    ok("Grupo de Destino deve ter a mesma vigência do Grupo de Origem", "CmbPlnParaMas");
    // A titular already in group 2 blocks the transfer even with tpmov 5.
    pessoa(kGrupo2, {.cpf = kTitular, .tipo = 1, .plano = 3, .tpmov = 5});
    escolhe("CmbGrpParaMas", "0002");
    escolhe("CmbPlnParaMas", "0001");
    ok("Já existe segurado com este CPF no grupo de destino", "CmbPlnParaMas");
    // Empties group 2 so the new-CPF checks start from a bare destination.
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO WHERE MOV_CODSBG = ?"),
                              {kGrupo2});

    // A typed new CPF counts only where the sub-group accepts provisional CPFs.
    pessoa(kGrupo2, {.cpf = 52998224725, .tipo = 1, .plano = 1});
    pessoa(kGrupo2, {.cpf = kOutro, .tipo = 1, .plano = 1, .cpfNovo = 39053344705});
    // This typed new CPF equals the plain CPF of a person in group 2.
    w<QLineEdit>("txtNovoCPF")->setText(QStringLiteral("52998224725"));
    ctx.Subgrupo_Atual.SBG_FLG_ACEITO = QStringLiteral("S");
    ok("Já existe segurado com este novo CPF no grupo de destino", "txtNovoCPF");
    // Now it equals another person's stored new CPF, which has a message of its own.
    w<QLineEdit>("txtNovoCPF")->setText(QStringLiteral("39053344705"));
    ok("Já existe segurado com este CPF novo no grupo de destino", "txtNovoCPF");
    // With N the typed new CPF is not checked and only the confirmation remains.
    ctx.Subgrupo_Atual.SBG_FLG_ACEITO = QStringLiteral("N");
    MessageBoxSeam::clear();
    MessageBoxSeam::setNextAnswer(Answer::No);
    clica("CmdOK");
    EXPECT_EQ(mensagens(), QStringList({"ATENÇÃO, ESTA TRANSFERÊNCIA NÃO PODERÁ SER DESFEITA. "
                                        "DESEJA CONTINUAR?"}));
    // Removes the group 2 rows this test added after the snapshot, so the tables can be compared
    // with it.
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO WHERE MOV_CODSBG = ?"),
                              {kGrupo2});
    EXPECT_EQ(tabelas(), antes);
    // Whatever the engine did, the window is ready for the next CPF.
    EXPECT_FALSE(visivel("LblNome"));
    EXPECT_TRUE(texto("TxtCPFInd").isEmpty());
}

// Answering Yes moves the titular with its dependents, 4 rows; origin rows get tpmov 5 and
// destination rows 4. The window drops the titular but keeps the chosen destination.
TEST_F(FrmTransfIndTest, TransfereEFicaProntaParaOProximo) {
    familia();
    abre("frmTransfInd");
    carregaEEscolhe("0002", "0001");
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    clica("CmdOK");
    EXPECT_EQ(mensagens().last(), "Transferência realizada. Transferidos = 4");
    EXPECT_EQ(tpmov(kGrupo2, kTitular, 1), "4");
    EXPECT_EQ(tpmov(kGrupo1, kTitular, 1), "5");
    EXPECT_FALSE(visivel("LblNome"));
    EXPECT_TRUE(texto("TxtCPFInd").isEmpty());
    EXPECT_EQ(texto("CmbGrpParaMas"), "0002");
    EXPECT_EQ(texto("CmbPlnParaMas"), "0001");

    // With no titular on the window OK never moves the whole plan.
    pessoa(kGrupo1, {.cpf = kOutro, .tipo = 1, .plano = 1, .salario = 1000});
    capitalPessoa(kGrupo1, kOutro, 1, 930, 19, 100000);
    const QStringList antes = tabelas();
    MessageBoxSeam::clear();
    clica("CmdOK");
    // With the titular gone, OK answers only with the missing-CPF box.
    EXPECT_EQ(mensagens(), QStringList({"CPF não informado"}));
    EXPECT_EQ(tabelas(), antes);
}

// CmdAcomp toggles a frmConsulta list inside area and records it in EstadoDigitacao; a row picked
// there fills the CPF box, and Voltar closes both windows.
TEST_F(FrmTransfIndTest, ListaAoLado) {
    familia();
    kormov::EstadoDigitacao& estado = lista->estadoDigitacao();
    // A typing mode set before opening is cleared once following starts.
    estado.Modo_Digitacao = QStringLiteral("incluir");
    abre("frmTransfInd");
    // QPointer turns null when the window is deleted, checked at the end.
    QPointer<QWidget> transf = janela;
    EXPECT_EQ(texto("CmdAcomp"), "Acompanhar Digitação");
    clica("CmdAcomp");
    EXPECT_EQ(texto("CmdAcomp"), "Desativar Acompanhamento");
    EXPECT_EQ(estado.Acompanhamento_Ativo, 1);
    EXPECT_EQ(estado.Modo_TransfInd, "TransfInd");
    EXPECT_TRUE(estado.Modo_Digitacao.isEmpty());
    auto* consulta = area->findChild<QWidget*>(QStringLiteral("frmConsulta"));
    ASSERT_NE(consulta, nullptr);
    EXPECT_TRUE(consulta->isVisible());
    // The list is placed at this exact spot and size beside the window.
    EXPECT_EQ(consulta->geometry(), QRect(3, 92, 366, 346));

    // A row picked in the list fills the CPF box; leaving it loads the titular.
    auto* grade = consulta->findChild<QTableWidget*>(QStringLiteral("Spr"));
    ASSERT_NE(grade, nullptr);
    // Finds the row whose first cell, with every non-digit removed, equals kCPF; if several match,
    // the last one wins.
    int linha = -1;
    for (int i = 0; i < grade->rowCount(); ++i) {
        if (grade->item(i, 0) != nullptr && grade->item(i, 0)->text().remove(QRegularExpression(
                                                QStringLiteral("[^0-9]"))) == kCPF) {
            linha = i;
        }
    }
    ASSERT_GE(linha, 0);
    // The signal is emitted as a click would, then queued work runs before the box is read.
    emit grade->cellClicked(linha, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(texto("TxtCPFInd"), kCPF);
    EXPECT_EQ(focado(), "TxtCPFInd");
    // Leaving the filled box loads the titular as typing would.
    sai();
    EXPECT_TRUE(visivel("LblNome"));
    EXPECT_EQ(texto("LblPlanDeInd"), "0001");

    clica("CmdAcomp");
    // Runs pending deleteLater calls so the closed list is really gone before findChild looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(texto("CmdAcomp"), "Acompanhar Digitação");
    EXPECT_EQ(estado.Acompanhamento_Ativo, 0);
    EXPECT_TRUE(estado.Modo_TransfInd.isEmpty());
    EXPECT_EQ(area->findChild<QWidget*>(QStringLiteral("frmConsulta")), nullptr);

    // Voltar closes the side list with the window.
    clica("CmdAcomp");
    clica("CmdVoltar");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area->findChild<QWidget*>(QStringLiteral("frmConsulta")), nullptr);
    EXPECT_EQ(estado.Acompanhamento_Ativo, 0);
    EXPECT_TRUE(estado.Modo_TransfInd.isEmpty());
    // Voltar deletes the transfer window itself, not only hides it.
    EXPECT_TRUE(transf.isNull());
}

}  // namespace
