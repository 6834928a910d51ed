/*
 * Gtest cases built on the DigitacaoTest fixture drive the movement entry window by pressing
 * toolbar keys, typing into named boxes and leaving them. They then read back widget text,
 * visibility and focus, the message boxes recorded by MessageBoxSeam, and the shared context and
 * mode state. The helper novoTitular types a whole new titular up to the confirmation. The helper
 * capitaisVisiveis turns the capital boxes into "index:text" strings, so one compare checks both
 * values and locks. Table-driven cases reuse one window, so each pass clears the typed CPF before
 * the next mode key. Message checks rely on limpaMensagens being called just before the step under
 * test.
 */
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "tests/kormov/movement/DigitacaoFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

using namespace testsupport;
using kormov::kConjuge;
using kormov::kDependente;
using kormov::kTitular;
using platform::ui::Answer;
using platform::ui::Icon;
using platform::ui::MessageBoxSeam;

// Text of the box shown when a toolbar key is pressed while a CPF is typed. The trailing space
// belongs to the expected text and must match exactly.
const QString kGuarda = QStringLiteral(
    "Clique primeiro em Salvar ou Desprezar para depois acessar outro item do Menu ");

// Adds two helpers to the shared fixture. The window under test is reached through principal, and
// its mode and context through estado() and contexto.
class FrmPrincipalTest : public DigitacaoTest {
protected:
    // A new titular typed up to the confirmation.
    void novoTitular(int plano, const QString& nascimento, const QString& admissao,
                     const QString& salario) {
        // The key goes first so the window is in inclusion mode. The plan is chosen before the
        // personal data because the plan decides which boxes apply.
        botao(QStringLiteral("incluir"));
        // kNovo is a CPF with no record, so the inclusion load accepts it and leaves the boxes
        // empty for typing.
        carregaCpf(kNovo);
        escolhePlano(plano);
        digita("TxtNome", QStringLiteral("ana souza"));
        digita("TxtDatanasc", nascimento);
        escolhe("CmbSexo", 1);
        digita("TxtAdmissao", admissao);
        // Stops short of cmdConfirma so each caller can clear the messages and then time the
        // confirmation itself.
        digita("txtSalario", salario);
    }

    // Boxes are numbered from 1, matching names such as TxtCap_1, so the loop runs up to and
    // including caixasCapital(). Hidden boxes are skipped, so the list length is the number of
    // visible boxes.
    QStringList capitaisVisiveis() const {
        QStringList t;
        for (int i = 1; i <= principal->caixasCapital(); ++i) {
            // isVisibleTo(principal) judges visibility relative to the window, so the result does
            // not depend on the window being mapped on a real screen.
            if (capital(i)->isVisibleTo(principal)) {
                // For example, a locked box 1 showing 50.000 becomes "1:50.000*", and an enabled,
                // empty box 2 becomes "2:".
                t << QStringLiteral("%1:%2%3")
                         .arg(i)
                         .arg(capital(i)->text())
                         .arg(capital(i)->isEnabled() ? QString() : QStringLiteral("*"));
            }
        }
        return t;
    }
};

// A freshly opened window shows only its toolbar: the three entry frames are hidden, no plan is
// chosen and no message has been raised.
TEST_F(FrmPrincipalTest, OpensWithOnlyItsToolbar) {
    EXPECT_TRUE(visivel("Tbr_principal"));
    for (const char* escondido : {"frDadosFunc", "frDadosFatura", "FrSelecao"}) {
        EXPECT_FALSE(visivel(escondido)) << escondido;
    }
    // The plan list is filled with 8 entries but has no selection (index -1) until the user picks
    // one.
    EXPECT_EQ(lista("CmbPlano")->count(), 8);
    EXPECT_EQ(lista("CmbPlano")->currentIndex(), -1);
    EXPECT_EQ(lista("Cmb_Cargo")->itemText(0), QStringLiteral("ANALISTA"));
    EXPECT_EQ(texto("CmdAcomp"), QStringLiteral("Acompanhar Digitação"));
    const auto acoes = w<QToolBar>("Tbr_principal")->actions();
    // The toolbar holds 8 actions, and positions 3 and 6 are separators. The first action's text
    // is checked with its padding spaces exactly as stored.
    ASSERT_EQ(acoes.size(), 8);
    EXPECT_TRUE(acoes.at(3)->isSeparator());
    EXPECT_TRUE(acoes.at(6)->isSeparator());
    EXPECT_EQ(acoes.at(0)->text(), QStringLiteral("    Incluir      "));
    // Every toolbar button 1 to 8, as botaoHabilitado numbers them, starts enabled.
    for (int i = 1; i <= 8; ++i) {
        EXPECT_TRUE(botaoHabilitado(i)) << i;
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

// Switches mode three times in one window. This works because no CPF is typed between switches, so
// the guard message never fires.
TEST_F(FrmPrincipalTest, EachEntryModeFromTheToolbar) {
    // admissao says whether the admission box is enabled. aviso says whether lblmsgalt shows.
    // confirma says whether cmdConfirma shows; CmdAcomp shows exactly when it does not. vigencia
    // is the label of the date box.
    struct Caso {
        const char* chave;
        const char* rotulo;
        const char* funcao;
        bool admissao;
        bool aviso;
        bool confirma;
        const char* vigencia;
    };
    const Caso casos[] = {
        {"incluir", "INCLUSÃO", "Salvar", true, false, true, "Vigência"},
        {"alterar", "ALTERAÇÃO", "Salvar", false, true, false, "Vigência"},
        {"excluir", "EXCLUSÃO", "Excluir", true, false, false, "Term. Vig."},
    };
    // Every mode shows all three frames, resets the type to Titular, hides the titular CPF,
    // movement date and vigência notice, and puts the focus on an enabled CPF box.
    for (const Caso& c : casos) {
        botao(QString::fromLatin1(c.chave));
        EXPECT_EQ(estado().Modo_Digitacao, QString::fromLatin1(c.chave));
        EXPECT_EQ(texto("lblTpMov"), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(texto("lblFuncao"), QString::fromUtf8(c.funcao));
        for (const char* moldura : {"frDadosFunc", "frDadosFatura", "FrSelecao"}) {
            EXPECT_TRUE(visivel(moldura)) << c.chave << moldura;
        }
        EXPECT_EQ(habilitado("TxtAdmissao"), c.admissao) << c.chave;
        EXPECT_EQ(visivel("lblmsgalt"), c.aviso) << c.chave;
        EXPECT_EQ(visivel("cmdConfirma"), c.confirma) << c.chave;
        // The confirm and follow buttons are mutually exclusive in every mode. Only inclusion
        // needs an explicit confirmation before saving.
        EXPECT_EQ(visivel("CmdAcomp"), !c.confirma) << c.chave;
        EXPECT_EQ(texto("LblDataVig"), QString::fromUtf8(c.vigencia)) << c.chave;
        EXPECT_FALSE(visivel("TxtidTitConj"));
        EXPECT_FALSE(visivel("TxtDatamov"));
        EXPECT_FALSE(visivel("lblVIGENCIA"));
        EXPECT_EQ(texto("CmbTipo"), QStringLiteral("Titular"));
        EXPECT_EQ(focado(), QStringLiteral("TxtCPF"));
        EXPECT_TRUE(habilitado("TxtCPF"));
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

// With "123" typed in alteration, every toolbar key is refused, voltar included. The mode, the
// typed text and the window itself all stay.
TEST_F(FrmPrincipalTest, ATypedCpfKeepsEveryButtonFromWorking) {
    botao(QStringLiteral("alterar"));
    caixa("TxtCPF")->setText(QStringLiteral("123"));
    for (const char* chave : {"incluir", "alterar", "excluir", "consultar", "imprimir", "voltar"}) {
        // The recorded boxes are cleared for each key, so a size of 1 counts only the box raised
        // by that key.
        limpaMensagens();
        botao(QString::fromLatin1(chave));
        ASSERT_EQ(MessageBoxSeam::shown().size(), 1u) << chave;
        EXPECT_EQ(MessageBoxSeam::shown().at(0).text, kGuarda);
        EXPECT_EQ(MessageBoxSeam::shown().at(0).icon, Icon::Information);
        EXPECT_EQ(MessageBoxSeam::shown().at(0).title,
                  QStringLiteral("Vantora - Movimentação Eletrônica de Segurados"));
        EXPECT_EQ(estado().Modo_Digitacao, QStringLiteral("alterar")) << chave;
        EXPECT_EQ(texto("TxtCPF"), QStringLiteral("123"));
        // principal goes null when the window is deleted, so this checks that voltar did not close
        // it.
        EXPECT_TRUE(principal) << chave;
    }
}

// Query and print open their own window over the entry window. While it is open, the entry window
// and toolbar buttons 1, 2, 3, 5, 6 and 8 are disabled. Closing it gives them back without
// touching the mode.
TEST_F(FrmPrincipalTest, QueryAndPrintOpenOverTheEntryAndVoltarLeaves) {
    const QString codigo = contexto.Subgrupo_Atual.Codigo;
    botao(QStringLiteral("incluir"));
    for (const char* chave : {"consultar", "imprimir"}) {
        // The first letter of the key picks the window: 'c' means frmConsulta, anything else
        // frmImprimir.
        const QString nome = QString::fromLatin1(*chave == 'c' ? "frmConsulta" : "frmImprimir");
        botao(QString::fromLatin1(chave));
        EXPECT_EQ(estado().Modo_Digitacao, QString::fromLatin1(chave));
        EXPECT_FALSE(visivel("frDadosFunc"));
        EXPECT_FALSE(visivel("frDadosFatura"));
        QWidget* aberta = janela(nome.toLatin1().constData());
        ASSERT_NE(aberta, nullptr) << chave;
        // The opened window sits at a fixed rectangle given in twips and converted by twipsRect.
        EXPECT_EQ(aberta->geometry(), platform::ui::twipsRect(5650, 950, 6200, 6420));
        EXPECT_FALSE(principal->isEnabled());
        for (int i : {1, 2, 3, 5, 6, 8}) {
            EXPECT_FALSE(botaoHabilitado(i)) << chave << i;
        }
        // Its "Sair" or "Voltar" gives the entry window back, the mode kept.
        aberta
            ->findChild<QPushButton*>(QString::fromLatin1(*chave == 'c' ? "Command1" : "Command2"))
            ->click();
        // Closing uses deferred deletion, so posted DeferredDelete events are flushed before the
        // window's absence and the re-enabled state are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(principal->isEnabled());
        for (int i : {1, 2, 3, 5, 6, 8}) {
            EXPECT_TRUE(botaoHabilitado(i)) << chave << i;
        }
        // The mode stays at the key that opened the window, even after returning.
        EXPECT_EQ(estado().Modo_Digitacao, QString::fromLatin1(chave));
        EXPECT_FALSE(visivel("frDadosFunc"));
    }
    EXPECT_EQ(estado().Acompanhamento_Ativo, 0);
    // The address of the mode object is kept so that, after the window is destroyed and reopened,
    // the test can show the same object is still in use.
    auto& modo = estado();
    botao(QStringLiteral("voltar"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // voltar deletes the window (deferred); once flushed, the guarded pointer is null and no
    // frmPrincipal is found.
    EXPECT_TRUE(principal.isNull());
    EXPECT_EQ(janela("frmPrincipal"), nullptr);
    EXPECT_FALSE(mestre->isEnabled());  // the maintenance menu still holds it
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, codigo);
    // The mode outlives the window: the next opening finds it.
    abreCom(kGrupo);
    // Same object, and it still holds "imprimir", the last mode set in the loop above.
    EXPECT_EQ(&estado(), &modo);
    EXPECT_EQ(estado().Modo_Digitacao, QStringLiteral("imprimir"));
}

// The follow list opens as frmConsulta at a rectangle different from the query's. Unlike the query
// key, it leaves the entry window enabled.
TEST_F(FrmPrincipalTest, TheFollowListOpensBesideAndClosesAgain) {
    botao(QStringLiteral("alterar"));
    clica("CmdAcomp");
    // Acompanhamento_Ativo turns 1 while the list is open, and the button text switches to its
    // deactivate form.
    EXPECT_EQ(estado().Acompanhamento_Ativo, 1);
    EXPECT_EQ(texto("CmdAcomp"), QStringLiteral("Desativar Acompanhamento"));
    QWidget* lista = janela("frmConsulta");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->geometry(), platform::ui::twipsRect(45, 1370, 5500, 5200));
    EXPECT_TRUE(principal->isEnabled());
    // "Excluir" keeps it open, "Incluir" closes it.
    botao(QStringLiteral("excluir"));
    EXPECT_NE(janela("frmConsulta"), nullptr);
    botao(QStringLiteral("incluir"));
    // The list is closed with deferred deletion, so posted deletes are flushed before checking it
    // is gone and that the flag and caption are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(janela("frmConsulta"), nullptr);
    EXPECT_EQ(estado().Acompanhamento_Ativo, 0);
    EXPECT_EQ(texto("CmdAcomp"), QStringLiteral("Acompanhar Digitação"));
}

// The SBG_BLOQ flag is set in PARAMETRO for the test group. The window is then reopened with
// abreCom so it reads the flag. Buttons 1 to 3 lock, while 5, 6 and 8 stay usable.
TEST_F(FrmPrincipalTest, ASubgroupAwaitingItsInvoiceLocksTheEntryButtons) {
    conexao.execute(QStringLiteral("UPDATE PARAMETRO SET SBG_BLOQ = 1 WHERE SBG_CODSBG = ?"),
                    {kGrupo});
    abreCom(kGrupo);
    EXPECT_FALSE(botaoHabilitado(1));
    EXPECT_FALSE(botaoHabilitado(2));
    EXPECT_FALSE(botaoHabilitado(3));
    EXPECT_TRUE(botaoHabilitado(5));
    EXPECT_TRUE(botaoHabilitado(6));
    EXPECT_TRUE(botaoHabilitado(8));
    // reativa applies the same lock again instead of releasing it, so button 1 stays disabled
    // after it.
    principal->reativa();
    EXPECT_FALSE(botaoHabilitado(1));
    EXPECT_TRUE(botaoHabilitado(5));
}

// In inclusion, the plan overrides the chosen person type. Each row gives the plan, the type
// picked in CmbTipo, and the index the list ends on.
TEST_F(FrmPrincipalTest, PersonTypeOfAnInclusionFollowsThePlan) {
    struct Caso {
        int plano;
        int escolha;
        int resultado;
    };
    const Caso casos[] = {
        {kPlanoIdade, kConjuge, kTitular},  // spouse automatic
        {kPlanoIdade, kDependente, kTitular},
        {kPlanoCargoIdade, kConjuge, kTitular},  // spouse not contracted
        {kPlanoCargoIdade, kDependente, kTitular},
        {kPlanoCargo, kDependente, kConjuge},  // optional, covers a spouse
        {kPlanoCargo, kConjuge, kConjuge},
        {kPlanoMultiplo, kConjuge, kDependente},  // optional, covers dependants
        {kPlanoMultiplo, kDependente, kDependente},
    };
    // No CPF is typed in these passes, so pressing incluir again each time is never refused.
    for (const Caso& c : casos) {
        botao(QStringLiteral("incluir"));
        escolhePlano(c.plano);
        escolhe("CmbTipo", c.escolha);
        EXPECT_EQ(lista("CmbTipo")->currentIndex(), c.resultado) << c.plano << " " << c.escolha;
        // The movement record stores the resulting list index plus one, as text. For example,
        // index 0 (titular) is stored as "1".
        EXPECT_EQ(contexto.Registro_Movimento.Tipo, QString::number(c.resultado + 1));
        // The titular CPF box is shown only for a spouse or dependant, since only they need a
        // titular looked up.
        EXPECT_EQ(visivel("TxtidTitConj"), c.resultado != kTitular);
        if (c.resultado == kConjuge) {
            EXPECT_EQ(texto("lblbenef"),
                      QStringLiteral("O beneficiário do cônjuge é o segurado titular."));
        }
    }
    // In an alteration any type can be chosen.
    botao(QStringLiteral("alterar"));
    // Alteration does not force the type, so a dependant stays a dependant even in the plan that
    // turns every choice into titular during inclusion.
    escolhePlano(kPlanoIdade);
    escolhe("CmbTipo", kDependente);
    EXPECT_EQ(lista("CmbTipo")->currentIndex(), kDependente);
    EXPECT_TRUE(mensagens().isEmpty());
}

// Once a person is loaded in alteration, picking another type raises the maintenance message and
// puts the list back on Titular.
TEST_F(FrmPrincipalTest, ChangingTheTypeWithAPersonOnScreenIsRefused) {
    botao(QStringLiteral("alterar"));
    carregaCpf(kCpfTitular);
    ASSERT_EQ(texto("TxtNome"), QStringLiteral("JOAO DA SILVA"));
    limpaMensagens();
    escolhe("CmbTipo", kConjuge);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Dados em Manutenção - Para selecionar outro segurado, clique no "
                               "botão desprezar.")});
    EXPECT_EQ(lista("CmbTipo")->currentIndex(), kTitular);
}

// Three outcomes of leaving the titular CPF box for a spouse: empty, unknown and found. The first
// two send the focus back to the spouse's own CPF.
TEST_F(FrmPrincipalTest, TitularLookupOfASpouse) {
    botao(QStringLiteral("incluir"));
    escolhePlano(kPlanoCargo);
    escolhe("CmbTipo", kConjuge);
    ASSERT_EQ(lista("CmbTipo")->currentIndex(), kConjuge);

    // No titular CPF.
    carregaCpf(kNovo);
    limpaMensagens();
    // Focusing and leaving the empty titular box is enough to fire the required-field check.
    foca("TxtidTitConj");
    sai();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("CPF do Titular é obrigatorio")});
    EXPECT_EQ(focado(), QStringLiteral("TxtCPF"));

    // A titular CPF nobody has.
    limpaMensagens();
    digita("TxtidTitConj", cpfTexto(kNovo2));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Titular não encontrado")});
    EXPECT_EQ(focado(), QStringLiteral("TxtCPF"));

    // The titular found: his plan chosen and locked, the name next.
    limpaMensagens();
    // A different plan is chosen first so the test can show the lookup replaces it with the
    // titular's plan "1" and locks the list.
    escolhePlano(kPlanoMultiplo);
    digita("TxtidTitConj", cpfTexto(kCpfTitular));
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(texto("CmbPlano"), QStringLiteral("1"));
    EXPECT_FALSE(habilitado("CmbPlano"));
    EXPECT_EQ(focado(), QStringLiteral("TxtNome"));
    // The titular's sex, civil status and vigência are kept in the window's own data. His plan and
    // certificate go to the shared context.
    EXPECT_EQ(principal->dadosJanela().Sexo_Titular, 1);
    EXPECT_EQ(principal->dadosJanela().Estado_Civil_Titular, 2);
    EXPECT_EQ(principal->dadosJanela().Vigencia_Titular, QStringLiteral("01/04/2008"));
    EXPECT_EQ(contexto.Dados_Titular.Plano, 1);
    EXPECT_EQ(contexto.Dados_Titular.Certificado, 100);
}

TEST_F(FrmPrincipalTest, ASpouseAlreadyRecordedIsNotIncludedAgain) {
    botao(QStringLiteral("incluir"));
    escolhePlano(kPlanoCargo);
    escolhe("CmbTipo", kDependente);  // the plan turns it into a spouse
    ASSERT_EQ(lista("CmbTipo")->currentIndex(), kConjuge);
    // The spouse's CPF as a dependant is free, so the CPF box accepts it...
    caixa("TxtCPF")->setText(cpfTexto(kCpfConjuge));
    // While the CPF box is left, the record type is set to the dependant value so the CPF check
    // finds no spouse and accepts the CPF. The spouse value is then restored, so the titular
    // lookup applies the spouse rule.
    contexto.Registro_Movimento.Tipo = QStringLiteral("3");
    foca("TxtCPF");
    sai();
    contexto.Registro_Movimento.Tipo = QStringLiteral("2");
    limpaMensagens();
    // ...but the titular lookup knows it as a spouse of the sub-group.
    digita("TxtidTitConj", cpfTexto(kCpfTitular));
    // The refusal names the spouse CPF already on file, formatted by cpfTexto.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Cônjuge já cadastrado - ") + cpfTexto(kCpfConjuge)});
    EXPECT_EQ(focado(), QStringLiteral("TxtCPF"));
}

TEST_F(FrmPrincipalTest, ATitularWhosePlanTakesNoSpouse) {
    // Adds a titular whose plan is kPlanoIdade. In that plan the spouse type is forced to titular,
    // so the plan takes no spouse.
    inserePessoa(conexao, {.cpf = kNovo2,
                           .nome = QStringLiteral("SEM CONJUGE"),
                           .plano = kPlanoIdade,
                           .certificado = 7});
    botao(QStringLiteral("incluir"));
    escolhePlano(kPlanoCargo);
    escolhe("CmbTipo", kConjuge);
    carregaCpf(kNovo);
    limpaMensagens();
    digita("TxtidTitConj", cpfTexto(kNovo2));
    // The lookup first moves the plan list to the titular's plan and only then refuses, so the
    // list shows his plan alongside the information box.
    EXPECT_EQ(texto("CmbPlano"), QString::number(kPlanoIdade));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Plano do titular não permite conjuge/dependente")});
    EXPECT_EQ(MessageBoxSeam::shown().at(0).icon, Icon::Information);
    EXPECT_EQ(focado(), QStringLiteral("TxtCPF"));
}

// Each status rule of the load, with its message.
TEST_F(FrmPrincipalTest, StatusRulesOfTheLoad) {
    // modo is the toolbar key and tipo the person type picked before the load. mensagem is every
    // box raised, joined by '|' (empty means none). carregado says whether the name box was
    // filled.
    struct Caso {
        const char* modo;
        double cpf;
        int tipo;
        const char* mensagem;
        bool carregado;
    };
    const Caso casos[] = {
        {"incluir", kCpfTitular, kTitular, "CPF já registrado - JOAO DA SILVA", false},
        {"incluir", kCpfConjuge, kTitular, "", false},  // the lookup includes the type
        {"alterar", kNovo, kTitular, "CPF não encontrado", false},
        {"excluir", kNovo, kTitular, "CPF não encontrado", false},
        {"alterar", kSaiu, kTitular, "Segurado transferido para outro grupo", false},
        {"excluir", kSaiu, kTitular, "Segurado transferido para outro grupo", false},
        {"excluir", kVeio, kTitular, "Exclusão não permitida, segurado transferido de outro grupo",
         false},
        {"alterar", kVeio, kTitular, "", true},
        {"alterar", kExcluindo, kTitular,
         "Foi solicitada a exclusão desse Segurado, porém a movimentação ainda não foi enviada.",
         false},
        {"alterar", kCpfTitular, kTitular, "", true},
        {"alterar", kCpfConjuge, kConjuge, "", true},
        {"alterar", kSemTitular, kConjuge, "Titular não encontrado", false},
        {"alterar", kSemCargo, kTitular, "O cargo é obrigatório|Alteração/exclusão não permitida",
         false},
        {"alterar", kForaFaixa, kTitular,
         "Idade incompatível com o plano|Alteração/Exclusão não permitida", false},
        {"alterar", kIdoso, kTitular, "", true},  // older, but already insured
    };
    for (const Caso& c : casos) {
        botao(QString::fromLatin1(c.modo));
        // Each mode key resets the type to Titular, so the list is touched only for other types.
        if (c.tipo != kTitular) {
            escolhe("CmbTipo", c.tipo);
        }
        limpaMensagens();
        carregaCpf(c.cpf);
        const QString esperado = QString::fromUtf8(c.mensagem);
        // Joining with '|' lets two boxes be compared as one string. For example, a person with no
        // cargo raises "O cargo é obrigatório" and then "Alteração/exclusão não permitida".
        EXPECT_EQ(mensagens().join(u'|'), esperado) << c.modo << " " << c.cpf;
        EXPECT_EQ(!texto("TxtNome").isEmpty(), c.carregado) << c.modo << " " << c.cpf;
        // A missing titular leaves the typed CPF for another try.
        if (!c.carregado && !esperado.isEmpty()) {
            // A refused load clears the CPF box in every case but kSemTitular, and in all of them
            // the focus goes back to the CPF box.
            EXPECT_EQ(texto("TxtCPF").isEmpty(), c.cpf != kSemTitular) << c.modo << " " << c.cpf;
            EXPECT_EQ(focado(), QStringLiteral("TxtCPF")) << c.modo << " " << c.cpf;
        }
        // Out of the way for the next case.
        caixa("TxtCPF")->clear();
        caixa("TxtNome")->clear();
    }
}

// Loading a stored titular in alteration fills every box from the record, picks the cargo from the
// list rather than the free-text box, and locks the admission date.
TEST_F(FrmPrincipalTest, AnAlterationShowsTheStoredPerson) {
    botao(QStringLiteral("alterar"));
    carregaCpf(kCpfTitular);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(texto("TxtNome"), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(texto("TxtDatanasc"), QStringLiteral("15/06/1970"));
    EXPECT_EQ(texto("TxtAdmissao"), QStringLiteral("10/01/2000"));
    EXPECT_EQ(texto("txtEmissao"), QStringLiteral("10/02/1990"));
    EXPECT_EQ(texto("CmbSexo"), QStringLiteral("Masculino"));
    EXPECT_EQ(texto("CmbEstcivil"), QStringLiteral("Casado"));
    EXPECT_EQ(texto("CmbPlano"), QStringLiteral("1"));
    EXPECT_EQ(texto("Cmb_Cargo"), QStringLiteral("GERENTE"));
    EXPECT_TRUE(visivel("Cmb_Cargo"));
    EXPECT_FALSE(visivel("txtCargo"));
    // The load validates the person, which writes the salary with the
    // regional decimal mark.
    EXPECT_EQ(texto("txtSalario"),
              QStringLiteral("3000") + kormov::Separador_Decimal() + QStringLiteral("00"));
    EXPECT_EQ(texto("TxtDataVig"), QStringLiteral("01/01/2005"));
    EXPECT_FALSE(habilitado("TxtAdmissao"));
    EXPECT_FALSE(visivel("TxtCPFnovo"));
    // A stored person reads as movement type 0 with plan 1 and certificate 100. Compare the
    // pending inclusion test, which reads type 1.
    EXPECT_EQ(estado().Tipo_Movimento_Lido, 0);
    EXPECT_EQ(estado().Plano_Anterior, 1);
    EXPECT_EQ(estado().Certificado_Lido, 100);
    // The main and the optional coverage, with the stored capitals.
    EXPECT_EQ(capitaisVisiveis(),
              (QStringList{QStringLiteral("1:100.000"), QStringLiteral("2:40.000")}));
    // Coverage labels carry a leading space before the coverage code.
    EXPECT_EQ(texto("LblCap_1"), QStringLiteral(" MN"));
    // Coberturas_Movimento is indexed from 0 while the boxes are numbered from 1. So box 2 shows
    // "40.000" while its entry [1] keeps the plain "40000".
    EXPECT_EQ(contexto.Coberturas_Movimento[0].Ramo, 930);
    EXPECT_EQ(contexto.Coberturas_Movimento[1].Valor, QStringLiteral("40000"));
    // After a successful load the focus goes to the save control.
    EXPECT_EQ(focado(), QStringLiteral("picSalvar"));
    // Leaving the CPF box again reloads nothing and asks nothing.
    limpaMensagens();
    // The CPF box is left a second time to show that a loaded person is neither reloaded nor
    // questioned.
    foca("TxtCPF");
    sai();
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(FrmPrincipalTest, ASpouseTakesCapitalsFromTheTitular) {
    botao(QStringLiteral("alterar"));
    escolhe("CmbTipo", kConjuge);
    carregaCpf(kCpfConjuge);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    // Loading a spouse also fills the titular CPF box from the record and locks the plan list to
    // the titular's plan.
    EXPECT_EQ(texto("TxtidTitConj"), cpfTexto(kCpfTitular));
    EXPECT_FALSE(habilitado("CmbPlano"));
    // 50% of 100.000, and 25% of 40.000; locked for a spouse.
    EXPECT_EQ(capitaisVisiveis(),
              (QStringList{QStringLiteral("1:50.000*"), QStringLiteral("2:10.000*")}));
    // A spouse has no cargo or salary, so those boxes are hidden.
    EXPECT_FALSE(visivel("Cmb_Cargo"));
    EXPECT_FALSE(visivel("txtCargo"));
    EXPECT_FALSE(visivel("txtSalario"));
}

// A provisional CPF reveals a box for the new CPF. That box refuses to be left empty or with a CPF
// that fails the check, and keeps the focus until a valid one is typed.
TEST_F(FrmPrincipalTest, ProvisionalCpfShowsTheNewCpfBox) {
    botao(QStringLiteral("alterar"));
    carregaCpf(kProvisorio);
    EXPECT_TRUE(visivel("TxtCPFnovo"));
    EXPECT_TRUE(visivel("LblCPFnovo"));
    EXPECT_TRUE(texto("TxtCPFnovo").isEmpty());

    limpaMensagens();
    foca("TxtCPFnovo");
    sai();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Favor informar o CPF novo")});
    EXPECT_EQ(focado(), QStringLiteral("TxtCPFnovo"));
    limpaMensagens();
    // Eleven digits that the CPF check refuses, so the text is rejected with the correct-CPF
    // message.
    digita("TxtCPFnovo", QStringLiteral("12345678900"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Favor informar um CPF Novo correto")});
    EXPECT_EQ(focado(), QStringLiteral("TxtCPFnovo"));
    limpaMensagens();
    digita("TxtCPFnovo", cpfTexto(kNovo));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(texto("TxtCPFnovo"), cpfTexto(kNovo));
}

// Excluding a loaded titular locks every data box and leaves only the empty demission date enabled
// and focused. The date box shows the end of cover, 31/03/2008.
TEST_F(FrmPrincipalTest, ExclusionOfATitularLeavesOnlyTheDemissionDate) {
    botao(QStringLiteral("excluir"));
    carregaCpf(kCpfTitular);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_TRUE(visivel("TxtDatamov"));
    EXPECT_TRUE(habilitado("TxtDatamov"));
    EXPECT_TRUE(texto("TxtDatamov").isEmpty());
    EXPECT_EQ(focado(), QStringLiteral("TxtDatamov"));
    for (const char* travado :
         {"TxtCPF", "TxtNome", "TxtDatanasc", "CmbSexo", "CmbEstcivil", "CmbBenef", "txtSalario",
          "CmbPlano", "TxtDataVig", "CmbTipo", "TxtCap_1", "TxtCap_2", "Cmb_Cargo"}) {
        EXPECT_FALSE(habilitado(travado)) << travado;
    }
    EXPECT_EQ(texto("TxtDataVig"), QStringLiteral("31/03/2008"));
    EXPECT_TRUE(visivel("TxtDataVig"));
    EXPECT_EQ(texto("LblDataVig"), QStringLiteral("Term.Vig."));
    EXPECT_EQ(texto("lblFuncao"), QStringLiteral("Excluir"));
}

// A person whose exclusion is still unsent offers the undo as a Yes/No exclamation box. Yes
// switches the mode to "desfazer" and No restarts the exclusion with empty boxes.
TEST_F(FrmPrincipalTest, APendingExclusionOffersItsUndo) {
    botao(QStringLiteral("excluir"));
    // The answer is queued before the load because the question is asked during the load.
    responde(Answer::Yes);
    carregaCpf(kExcluindo);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Exclusão já efetuada. Deseja desfazê-la?")});
    EXPECT_EQ(MessageBoxSeam::shown().at(0).buttons, platform::ui::Buttons::YesNo);
    EXPECT_EQ(MessageBoxSeam::shown().at(0).icon, Icon::Exclamation);
    EXPECT_EQ(estado().Modo_Digitacao, QStringLiteral("desfazer"));
    EXPECT_EQ(texto("lblFuncao"), QStringLiteral("Desfazer Exclusão"));
    EXPECT_EQ(focado(), QStringLiteral("picSalvar"));

    // Declined: the window is ready for the next exclusion.
    caixa("TxtCPF")->clear();
    botao(QStringLiteral("excluir"));
    limpaMensagens();
    responde(Answer::No);
    carregaCpf(kExcluindo);
    EXPECT_EQ(estado().Modo_Digitacao, QStringLiteral("excluir"));
    EXPECT_TRUE(texto("TxtCPF").isEmpty());
    EXPECT_TRUE(texto("TxtNome").isEmpty());
    EXPECT_EQ(focado(), QStringLiteral("TxtCPF"));
}

// Excluding a proponent included in this period asks a question first. No clears the boxes and
// returns focus to the CPF; Yes loads the person.
TEST_F(FrmPrincipalTest, ExcludingAPersonTheInsurerNeverGotIsAskedFirst) {
    botao(QStringLiteral("excluir"));
    responde(Answer::No);
    carregaCpf(kPendente);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_TRUE(MessageBoxSeam::shown().at(0).text.startsWith(
        QStringLiteral("Proponente incluído nesta vigência no programa KORMOV")));
    EXPECT_EQ(MessageBoxSeam::shown().at(0).icon, Icon::Question);
    EXPECT_TRUE(texto("TxtCPF").isEmpty());
    EXPECT_TRUE(texto("TxtNome").isEmpty());
    EXPECT_EQ(focado(), QStringLiteral("TxtCPF"));

    limpaMensagens();
    responde(Answer::Yes);
    carregaCpf(kPendente);
    EXPECT_EQ(texto("TxtNome"), QStringLiteral("PEDRO PENDENTE"));
}

TEST_F(FrmPrincipalTest, APersonOfAnotherPlanInASinglePlanSubgroup) {
    // kUnico is a sub-group with one contracted plan. Entering alteration preselects plan "8" and
    // keeps it fixed.
    abreCom(kUnico);
    botao(QStringLiteral("alterar"));
    EXPECT_EQ(texto("CmbPlano"), QStringLiteral("8"));
    carregaCpf(kOutroPlano);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Segurado com plano diferente do contratado. Alteração/Exclusão não "
                  "permitida.\r\nFavor entrar em contato com o nosso Departamento de Informática "
                  "- HelpKor e informar esta mensagem.\r\nTelefone: 0800-3141500")});
    EXPECT_TRUE(texto("TxtNome").isEmpty());
    EXPECT_EQ(texto("CmbPlano"), QStringLiteral("8"));
    // Choosing in the plan list does nothing there.
    escolhe("CmbPlano", 0);
    EXPECT_EQ(texto("CmbPlano"), QStringLiteral("8"));
}

// Confirming a new titular derives the locked vigência from the admission date. With the fixture's
// data, admissions from 10/03 to 31/03/2008 get 01/03/2008, while 09/03/2008 and 01/04/2008 get
// 01/04/2008.
TEST_F(FrmPrincipalTest, VigenciaOfANewTitularAroundTheLastSend) {
    struct Caso {
        const char* admissao;
        const char* vigencia;
    };
    for (const Caso& c : {Caso{"10/03/2008", "01/03/2008"}, Caso{"31/03/2008", "01/03/2008"},
                          Caso{"09/03/2008", "01/04/2008"}, Caso{"01/04/2008", "01/04/2008"}}) {
        novoTitular(kPlanoMultiplo, QStringLiteral("15/06/1970"), QString::fromLatin1(c.admissao),
                    QStringLiteral("2000"));
        limpaMensagens();
        clica("cmdConfirma");
        EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
        EXPECT_EQ(texto("TxtDataVig"), QString::fromLatin1(c.vigencia)) << c.admissao;
        EXPECT_TRUE(visivel("TxtDataVig"));
        EXPECT_FALSE(habilitado("TxtDataVig"));
        // Clearing the CPF lets the next novoTitular press incluir without the guard message.
        caixa("TxtCPF")->clear();
    }
}

TEST_F(FrmPrincipalTest, MainCapitalComputedAndLocked) {
    novoTitular(kPlanoMultiplo, QStringLiteral("15/06/1970"), QStringLiteral("01/04/2008"),
                QStringLiteral("2000"));
    clica("cmdConfirma");
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    // Dados_Confirmados is set by the confirmation. From then on, leaving salary, birth and
    // similar boxes runs the validation, as the later test shows.
    EXPECT_TRUE(estado().Dados_Confirmados);
    // A new person's boxes start empty; the scale fills the main one.
    EXPECT_EQ(capitaisVisiveis(), (QStringList{QStringLiteral("1:10.000*"), QStringLiteral("2:")}));
    EXPECT_TRUE(visivel("CmdAcomp"));
    EXPECT_FALSE(visivel("cmdConfirma"));
    // Once confirmed, leaving the salary validates again and shows the new capital.
    digita("txtSalario", QStringLiteral("20000"));
    // (the optional box, which took the focus from the hidden button, got its 0 on leaving)
    EXPECT_EQ(capitaisVisiveis(),
              (QStringList{QStringLiteral("1:50.000*"), QStringLiteral("2:0")}));
    EXPECT_TRUE(mensagens().isEmpty());
}

// Ages are judged against 01/04/2008. Someone turning 18 that day passes and one day younger
// fails. Someone turning 61 that day fails and one day younger passes.
TEST_F(FrmPrincipalTest, AgeLimitsOfANewTitular) {
    struct Caso {
        const char* nascimento;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"01/04/1990", ""}, Caso{"02/04/1990", "Idade abaixo do limite"},
                          Caso{"02/04/1947", ""}, Caso{"01/04/1947", "Idade acima do limite"}}) {
        novoTitular(kPlanoMultiplo, QString::fromLatin1(c.nascimento), QStringLiteral("01/04/2008"),
                    QStringLiteral("2000"));
        limpaMensagens();
        clica("cmdConfirma");
        EXPECT_EQ(mensagens().join(u'|'), QString::fromUtf8(c.mensagem)) << c.nascimento;
        // Clearing the CPF lets the next pass's incluir key switch mode.
        caixa("TxtCPF")->clear();
    }
}

// Each scale type is looked up by its own key (cargo, age, cargo with age, salary, or age again in
// the multiple plan), plus a plan with no scale rows. A row that matches confirms silently and one
// that does not gives the type's message.
TEST_F(FrmPrincipalTest, EachScaleTypeLooksItsRowUp) {
    struct Caso {
        int plano;
        const char* cargo;
        const char* nascimento;
        const char* salario;
        const char* mensagem;
    };
    const Caso casos[] = {
        {kPlanoCargo, "ANALISTA", "15/06/1970", "100", ""},
        {kPlanoCargo, "", "15/06/1970", "100", "O cargo é obrigatório"},
        {kPlanoIdade, "", "15/06/1970", "100", ""},  // 37
        {kPlanoIdade, "", "15/06/1960", "100", "Idade incompatível com o plano"},
        {kPlanoCargoIdade, "GERENTE", "15/06/1985", "100", ""},
        {kPlanoCargoIdade, "ANALISTA", "15/06/1985", "100", "Cargo/Idade incompatível com o plano"},
        {kPlanoSalario, "", "15/06/1970", "5000", ""},
        {kPlanoSalario, "", "15/06/1970", "5000,01", "Salário incompatível com o plano"},
        {kPlanoIdadeMult, "", "15/06/1960", "100", ""},
        {kPlanoIdadeMult, "", "15/06/1980", "100", "Idade incompatível com o plano"},
        {kPlanoSemEscala, "", "15/06/1970", "100", "Plano sem escala de capital cadastrada"},
    };
    for (const Caso& c : casos) {
        novoTitular(c.plano, QString::fromLatin1(c.nascimento), QStringLiteral("01/04/2008"),
                    QString::fromLatin1(c.salario));
        // The cargo is chosen only when the case names one. Cases with "" check the missing-cargo
        // rule or plans without a cargo.
        if (*c.cargo) {
            ASSERT_TRUE(visivel("Cmb_Cargo")) << c.plano;
            // findText returns the list index of the cargo text, and that index is what escolhe
            // selects.
            escolhe("Cmb_Cargo", lista("Cmb_Cargo")->findText(QString::fromLatin1(c.cargo)));
        }
        limpaMensagens();
        clica("cmdConfirma");
        EXPECT_EQ(mensagens().join(u'|'), QString::fromUtf8(c.mensagem)) << c.plano << c.cargo;
        caixa("TxtCPF")->clear();
    }
}

// The salary filter keeps digits and only the first comma. Tracing "1500.5,5,0x": the dot, the
// second comma and the x are dropped, leaving "15005,50".
TEST_F(FrmPrincipalTest, SalaryTakesDigitsAndOneDecimalComma) {
    novoTitular(kPlanoMultiplo, QStringLiteral("15/06/1970"), QStringLiteral("01/04/2008"),
                QStringLiteral("1500.5,5,0x"));
    EXPECT_EQ(texto("txtSalario"), QStringLiteral("15005,50"));
    // A paste cannot bring a letter in either.
    caixa("txtSalario")->setFocus();
    caixa("txtSalario")->selectAll();
    // An inserted "12a" is refused whole rather than filtered, so the earlier text is untouched.
    caixa("txtSalario")->insert(QStringLiteral("12a"));
    EXPECT_EQ(texto("txtSalario"), QStringLiteral("15005,50"));

    digita("txtSalario", QStringLiteral("999999,99"));
    limpaMensagens();
    clica("cmdConfirma");
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    // After confirmation the salary is rewritten with the regional decimal mark, so the expected
    // text depends on Separador_Decimal().
    const QString esperado = kormov::Separador_Decimal() == QLatin1String(".")
                                 ? QStringLiteral("999999.99")
                                 : QStringLiteral("999999,99");
    EXPECT_EQ(texto("txtSalario"), esperado);

    // Dados_Confirmados is now set, so leaving the box validates. 1000000 exceeds the limit, and
    // the message keeps its trailing space.
    digita("txtSalario", QStringLiteral("1000000"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Salário superior ao permitido ")});
}

TEST_F(FrmPrincipalTest, DateMaskAndKeyRulesOfTheBoxes) {
    botao(QStringLiteral("incluir"));
    carregaCpf(kNovo);
    foca("TxtDatanasc");
    auto* data = caixa("TxtDatanasc");
    // The date mask adds a slash after the day and after the month. A non-digit such as x is
    // ignored, and the box holds at most 10 characters.
    QTest::keyClicks(data, QStringLiteral("15"));
    EXPECT_EQ(data->text(), QStringLiteral("15/"));
    QTest::keyClicks(data, QStringLiteral("03"));
    EXPECT_EQ(data->text(), QStringLiteral("15/03/"));
    QTest::keyClicks(data, QStringLiteral("x1970"));
    EXPECT_EQ(data->text(), QStringLiteral("15/03/1970"));
    EXPECT_EQ(data->maxLength(), 10);

    foca("TxtNome");
    QTest::keyClicks(caixa("TxtNome"), QStringLiteral("d'a"));
    QTest::sendKeyEvent(QTest::Click, caixa("TxtNome"), Qt::Key_unknown, QStringLiteral("á"),
                        Qt::NoModifier);
    // The name box upper-cases letters and drops the apostrophe, the hyphen and the accented
    // letter, but keeps the space and the digit. So "d'a", "á" and "vila-jr 2" become "DAVILAJR
    // 2".
    QTest::keyClicks(caixa("TxtNome"), QStringLiteral("vila-jr 2"));
    EXPECT_EQ(texto("TxtNome"), QStringLiteral("DAVILAJR 2"));
    foca("txtOrgao");
    // The issuing-body box takes letters only, so the trailing digit is dropped.
    QTest::keyClicks(caixa("txtOrgao"), QStringLiteral("ssp1"));
    EXPECT_EQ(texto("txtOrgao"), QStringLiteral("SSP"));
    foca("TxtCPF");
    EXPECT_EQ(caixa("TxtCPF")->maxLength(), 12);
    foca("TxtAdmissao");
    // Leaving an empty admission box fills in the period start.
    sai();
    // An empty admission date becomes the period start.
    EXPECT_EQ(texto("TxtAdmissao"), QStringLiteral("01/04/2008"));
}

TEST_F(FrmPrincipalTest, FocusMovesInTheTableOrderAndEnterMovesOn) {
    QStringList ordem;
    // Walks the focus chain from CmbTipo for at most 40 steps, so a cyclic chain cannot loop
    // forever. Each name is kept once, in first-seen order.
    QWidget* w = principal->findChild<QWidget*>(QStringLiteral("CmbTipo"));
    for (int i = 0; i < 40 && w != nullptr; ++i) {
        if (!w->objectName().isEmpty() && !ordem.contains(w->objectName())) {
            ordem << w->objectName();
        }
        w = w->nextInFocusChain();
    }
    const QStringList esperado{
        "CmbTipo",      "TxtCPF",      "TxtidTitConj", "TxtNome",      "txtNumdoc",   "txtDocDig",
        "txtOrgao",     "txtEmissao",  "TxtDatanasc",  "CmbSexo",      "CmbEstcivil", "CmbBenef",
        "TxtMatricula", "Cmb_Cargo",   "txtCargo",     "TxtAdmissao",  "txtSalario",  "CmbPlano",
        "TxtDataVig",   "cmdConfirma", "TxtCap_1",     "TxtCap_3",     "TxtCap_5",    "TxtCap_2",
        "TxtCap_4",     "TxtCap_6",    "picSalvar",    "PicDesprezar", "CmdAcomp",    "TxtDatamov",
        "TxtCPFnovo",   "TxtCap_8",    "TxtCap_7"};
    QStringList entrada;
    // Unnamed or unrelated widgets are filtered out, so only the relative order of the listed
    // boxes is compared.
    for (const QString& n : ordem) {
        if (esperado.contains(n)) {
            entrada << n;
        }
    }
    EXPECT_EQ(entrada, esperado);

    // Enter moves on like Tab, skipping what is hidden.
    botao(QStringLiteral("incluir"));
    carregaCpf(kNovo);
    foca("TxtNome");
    // Return moves focus the way Tab does. From the name it lands on the document number, skipping
    // anything hidden.
    QTest::keyClick(caixa("TxtNome"), Qt::Key_Return);
    EXPECT_EQ(focado(), QStringLiteral("txtNumdoc"));
    // Leaving the birth date goes on to the sex.
    foca("TxtDatanasc");
    QTest::keyClick(caixa("TxtDatanasc"), Qt::Key_Return);
    EXPECT_EQ(focado(), QStringLiteral("CmbSexo"));
}

// A plan with ten coverages makes the window create ten capital boxes, past the eight the layout
// lists. Labels follow the plan's coverages, such as " MAJ" for the tenth.
TEST_F(FrmPrincipalTest, APlanWithMoreThanEightCoverages) {
    novoTitular(kPlanoGrande, QStringLiteral("15/06/1970"), QStringLiteral("01/04/2008"),
                QStringLiteral("2000"));
    limpaMensagens();
    clica("cmdConfirma");
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(principal->caixasCapital(), 10);
    EXPECT_EQ(capitaisVisiveis().size(), 10);
    EXPECT_EQ(texto("LblCap_1"), QStringLiteral(" MN"));
    EXPECT_EQ(texto("LblCap_10"), QStringLiteral(" MAJ"));
    // The tenth box keeps what is typed into it.
    digita("TxtCap_10", QStringLiteral("1234"));
    // Coberturas_Plano.item is addressed by box number, so box 10 writes item(10).
    EXPECT_EQ(contexto.Coberturas_Plano.item(10).Valor, 1234);
    EXPECT_EQ(contexto.Coberturas_Movimento.size(), 12u);
}

// Typing a capital stores it in both lists. Clearing the box and leaving it writes "0" back and
// sets the plan value to 0.
TEST_F(FrmPrincipalTest, LeavingAnEmptyCapitalBoxPutsZero) {
    novoTitular(kPlanoCargo, QStringLiteral("15/06/1970"), QStringLiteral("01/04/2008"),
                QStringLiteral("100"));
    escolhe("Cmb_Cargo", lista("Cmb_Cargo")->findText(QStringLiteral("GERENTE")));
    clica("cmdConfirma");
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    digita("TxtCap_2", QStringLiteral("25000"));
    EXPECT_EQ(contexto.Coberturas_Plano.item(2).Valor, 25000);
    // Entry [1] of Coberturas_Movimento belongs to box 2, and it holds the plain digits as text.
    EXPECT_EQ(contexto.Coberturas_Movimento[1].Valor, QStringLiteral("25000"));
    digita("TxtCap_2", QString());
    EXPECT_EQ(texto("TxtCap_2"), QStringLiteral("0"));
    EXPECT_EQ(contexto.Coberturas_Plano.item(2).Valor, 0);
}

TEST_F(FrmPrincipalTest, AnErrorInAHandlerIsShownAndTheTypingStays) {
    botao(QStringLiteral("alterar"));
    caixa("TxtCPF")->setText(cpfTexto(kCpfTitular));
    // Renaming the MOVIMENTO table makes the CPF load fail inside the leave handler. The table is
    // renamed back straight after, so later steps and teardown see it again.
    contexto.Conexao_Banco.execute(QStringLiteral("ALTER TABLE MOVIMENTO RENAME TO MOVIMENTO_X"));
    foca("TxtCPF");
    sai();
    contexto.Conexao_Banco.execute(QStringLiteral("ALTER TABLE MOVIMENTO_X RENAME TO MOVIMENTO"));
    // The failure appears as a single critical box. The typed CPF stays, and the window survives
    // the failed handler.
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown().at(0).icon, Icon::Critical);
    EXPECT_EQ(texto("TxtCPF"), cpfTexto(kCpfTitular));
    EXPECT_TRUE(principal);
}

}  // namespace

namespace {

// The main window and the entry window with a titular loaded, as one
// picture; scripts/screenshot-digitacao saves it (KORMOV_RETRATO) from a
// real screen.
TEST_F(FrmPrincipalTest, PictureWithATitularLoaded) {
    // Loads a known titular so the picture shows filled boxes. The name check stops the test
    // before grabbing an empty form.
    botao(QStringLiteral("alterar"));
    carregaCpf(kCpfTitular);
    ASSERT_EQ(texto("TxtNome"), QStringLiteral("JOAO DA SILVA"));
    // Pending events are processed first so the layout and paints are done before the area is
    // grabbed.
    QCoreApplication::processEvents();
    const QImage figura = area->grab().toImage();
    ASSERT_FALSE(figura.isNull());
    // The entry window must lie fully inside the captured area for the picture to show it whole.
    EXPECT_TRUE(area->rect().contains(principal->geometry()));
    const QString destino = qEnvironmentVariable("KORMOV_RETRATO");
    // The image is written only when KORMOV_RETRATO names a path; otherwise the test only checks
    // that the grab worked.
    if (!destino.isEmpty()) {
        EXPECT_TRUE(figura.save(destino));
    }
}

}  // namespace

namespace {

// For a person transferred in (kVeio), choosing another plan raises "Plano de Origem Inválido".
// The list goes back to the person's kPlanoCargo and the plan data to its scale type "CG".
TEST_F(FrmPrincipalTest, ARefusedTransferReturnsToThePersonsPlan) {
    botao(QStringLiteral("alterar"));
    carregaCpf(kVeio);
    ASSERT_EQ(texto("TxtNome"), QStringLiteral("VEIO DE OUTRO"));
    limpaMensagens();
    escolhePlano(kPlanoIdade);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Plano de Origem Inválido")});
    EXPECT_EQ(texto("CmbPlano"), QString::number(kPlanoCargo));
    EXPECT_EQ(contexto.Dados_Plano.PLA_TIPO_ESCALA, QStringLiteral("CG"));
}

// digitaDependente types a spouse of kCpfTitular under kPlanoCargo. Her beneficiary list is locked
// and her salary box hidden before confirming.
TEST_F(FrmPrincipalTest, ConfirmingASpouseDerivesHerCapitalsAndDates) {
    digitaDependente({kPlanoCargo, kConjuge, kNovo, kCpfTitular, QStringLiteral("ANA DA SILVA"),
                      QStringLiteral("15/06/1975"), 1, 1});
    EXPECT_FALSE(habilitado("CmbBenef"));
    EXPECT_FALSE(visivel("txtSalario"));
    limpaMensagens();
    clica("cmdConfirma");
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    // Half the titular's 100.000 and a quarter of his 40.000, locked.
    EXPECT_EQ(capitaisVisiveis(),
              (QStringList{QStringLiteral("1:50.000*"), QStringLiteral("2:10.000*")}));
    // Confirmation sets both her vigência and her admission to 01/04/2008 and locks the plan list.
    EXPECT_EQ(texto("TxtDataVig"), QStringLiteral("01/04/2008"));
    EXPECT_EQ(texto("TxtAdmissao"), QStringLiteral("01/04/2008"));
    EXPECT_FALSE(habilitado("CmbPlano"));
    EXPECT_TRUE(visivel("CmdAcomp"));
}

// Before confirmation, leaving a box with a bad value raises nothing. After confirmation the same
// values are refused on leaving.
TEST_F(FrmPrincipalTest, LeavingAFieldValidatesOnlyOnceConfirmed) {
    novoTitular(kPlanoMultiplo, QStringLiteral("15/06/1970"), QStringLiteral("01/04/2008"),
                QStringLiteral("2000"));
    limpaMensagens();
    digita("TxtDatanasc", QStringLiteral("01/01/2099"));
    digita("txtSalario", QStringLiteral("0"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_FALSE(estado().Dados_Confirmados);

    // Valid values are restored so the confirmation succeeds and sets Dados_Confirmados.
    digita("TxtDatanasc", QStringLiteral("15/06/1970"));
    digita("txtSalario", QStringLiteral("2000"));
    clica("cmdConfirma");
    ASSERT_TRUE(estado().Dados_Confirmados);
    limpaMensagens();
    digita("TxtDatanasc", QStringLiteral("01/01/2099"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Data de Nascimento Não Permitida")});
    limpaMensagens();
    // The birth date is restored first so that the salary check raises the only message.
    digita("TxtDatanasc", QStringLiteral("15/06/1970"));
    digita("txtSalario", QStringLiteral("0"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Salario Invalido")});
}

// A pending inclusion loaded in alteration reads as movement type 1. Unlike a stored person, its
// admission box stays enabled and no alteration notice shows.
TEST_F(FrmPrincipalTest, APendingInclusionLoadedShowsItsVigenciaLocked) {
    botao(QStringLiteral("alterar"));
    carregaCpf(kPendente);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(estado().Tipo_Movimento_Lido, 1);
    EXPECT_TRUE(habilitado("TxtAdmissao"));
    EXPECT_FALSE(visivel("lblmsgalt"));
    EXPECT_TRUE(visivel("TxtDataVig"));
    EXPECT_FALSE(habilitado("TxtDataVig"));
    EXPECT_EQ(texto("LblDataVig"), QStringLiteral("Vigência"));
    // The validation gave the admission of 20/03/2008 the month before.
    EXPECT_EQ(texto("TxtDataVig"), QStringLiteral("01/03/2008"));
}

}  // namespace

namespace {

// A sub-group that asks for the health declaration leaves the start of cover
// to the insurer: the period start, never shown to be typed.
TEST_F(FrmPrincipalTest, WithTheHealthDeclarationTheVigenciaWaitsForTheProposal) {
    // SBG_DPS is set to 'S' for the test group, and the window is reopened so it reads the flag.
    conexao.execute(QStringLiteral("UPDATE PARAMETRO SET SBG_DPS = 'S' WHERE SBG_CODSBG = ?"),
                    {kGrupo});
    abreCom(kGrupo);
    novoTitular(kPlanoMultiplo, QStringLiteral("15/06/1970"), QStringLiteral("10/03/2008"),
                QStringLiteral("2000"));
    EXPECT_TRUE(visivel("lblVIGENCIA"));
    EXPECT_EQ(
        texto("lblVIGENCIA"),
        QStringLiteral("O início de vigência será definido após análise da Proposta de Adesão."));
    limpaMensagens();
    clica("cmdConfirma");
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    // Admission 10/03/2008 would normally give 01/03/2008, as in the vigência test. Here the date
    // is set to the period start 01/04/2008 and the box stays hidden behind the notice.
    EXPECT_EQ(texto("TxtDataVig"), QStringLiteral("01/04/2008"));
    EXPECT_FALSE(visivel("TxtDataVig"));
    EXPECT_TRUE(visivel("lblVIGENCIA"));
}

// Excluding a spouse shows her capitals derived from the titular and locked, with the end-of-cover
// date 31/03/2008 under the exclusion label.
TEST_F(FrmPrincipalTest, ExcludingASpouseLocksHerCapitals) {
    botao(QStringLiteral("excluir"));
    escolhe("CmbTipo", kConjuge);
    carregaCpf(kCpfConjuge);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(texto("TxtNome"), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(capitaisVisiveis(),
              (QStringList{QStringLiteral("1:50.000*"), QStringLiteral("2:10.000*")}));
    EXPECT_EQ(texto("LblDataVig"), QStringLiteral("Term.Vig."));
    EXPECT_EQ(texto("TxtDataVig"), QStringLiteral("31/03/2008"));
}

}  // namespace
