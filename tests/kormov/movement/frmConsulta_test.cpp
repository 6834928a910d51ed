/*
 * Exercises the query and follow-up list window through the full entry-screen fixture. A button
 * opens frmConsulta, and the tests find its widgets by object name and type, click and type as a
 * user would, and read the grid back as text. The fixture's eleven movements, one each of the four
 * counted kinds plus unchanged ones, give the counters and rows checked, and some tests insert
 * extra people. Covered are the plain query, where a pick does nothing, and the alteration mode's
 * follow list, where a pick loads the person or fills an open transfer window. Closing the window
 * and the refresh after a save are covered too.
 */
#include "kormov/movement/Consulta.h"
#include "tests/kormov/movement/DigitacaoFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace testsupport;
using platform::ui::Icon;
using platform::ui::MessageBoxSeam;

class FrmConsultaTest : public DigitacaoTest {
protected:
    // Null whenever the window is not open, which is why the helpers below check it before
    // searching.
    QWidget* consulta() const { return janela("frmConsulta"); }
    template <class T = QWidget>
    T* c(const char* nome) const {
        QWidget* j = consulta();
        auto* w = j != nullptr ? j->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QTableWidget* grade() const { return c<QTableWidget>("Spr"); }
    QString celula(int linha, int coluna) const {
        const QTableWidgetItem* i = grade()->item(linha, coluna);
        return i != nullptr ? i->text() : QStringLiteral("<none>");
    }
    QStringList coluna(int col) const {
        QStringList t;
        for (int r = 0; r < grade()->rowCount(); ++r) {
            t << celula(r, col);
        }
        return t;
    }
    // Column 2 holds the insured's name.
    QStringList nomes() const { return coluna(2); }
    // Returns -1 when no row has that name.
    int linhaDe(const QString& nome) const { return static_cast<int>(nomes().indexOf(nome)); }
    QString cabecalho(int col) const {
        const QTableWidgetItem* i = grade()->horizontalHeaderItem(col);
        return i != nullptr ? i->text() : QString();
    }
    int colunaDe(const QString& titulo) const {
        for (int i = 0; i < grade()->columnCount(); ++i) {
            if (cabecalho(i) == titulo) {
                return i;
            }
        }
        return -1;
    }
    QString rotulo(const char* nome) const { return c<QLabel>(nome)->text(); }
    void opcao(const char* nome) {
        c<QRadioButton>(nome)->click();
        QCoreApplication::processEvents();
    }
    // Clears the box and types key by key with focus in it, so the per-keystroke handling of
    // uppercasing and live filtering runs as it does for a user.
    void busca(const QString& texto) {
        auto* caixa = c<QLineEdit>("TxtNome");
        caixa->setFocus(Qt::TabFocusReason);
        caixa->selectAll();
        QTest::keyClick(caixa, Qt::Key_Delete);
        QTest::keyClicks(caixa, texto);
        QCoreApplication::processEvents();
    }
    // The row is scrolled into view first so it has a visible rect, and the click lands on the
    // centre of its first cell in viewport coordinates.
    void escolheLinha(int linha) {
        QTableWidget* g = grade();
        g->scrollToItem(g->item(linha, 0));
        const QRect area = g->visualRect(g->model()->index(linha, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, area.center());
        QCoreApplication::processEvents();
    }
    // tpmov defaults to 0, which the grid shows as Sem Mov.
    void pessoa(double cpf, const QString& nome, int tpmov = 0) {
        PessoaTeste p;
        p.cpf = cpf;
        p.nome = nome;
        p.tpmov = tpmov;
        inserePessoa(conexao, p);
    }
};

TEST_F(FrmConsultaTest, TheQueryCountsEachKindAndListsEveryMovementByName) {
    botao(QStringLiteral("consultar"));
    ASSERT_NE(consulta(), nullptr);
    // All eleven movements count, with one inclusion, one exclusion, one of each transfer kind and
    // no alteration.
    EXPECT_EQ(rotulo("LblTodos"), QStringLiteral("11"));
    EXPECT_EQ(rotulo("lblIncl"), QStringLiteral("1"));
    EXPECT_EQ(rotulo("lblAlter"), QStringLiteral("0"));
    EXPECT_EQ(rotulo("lblExcl"), QStringLiteral("1"));
    EXPECT_EQ(rotulo("lblInclT"), QStringLiteral("1"));
    EXPECT_EQ(rotulo("lblExclT"), QStringLiteral("1"));
    EXPECT_TRUE(c<QRadioButton>("OptTodos")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("optnome")->isChecked());
    // The default options list every movement ordered by name.
    EXPECT_EQ(grade()->rowCount(), 11);
    QStringList ordenados = nomes();
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(nomes(), ordenados);
    // Eighteen fixed columns come first, and coverage columns start at index 18.
    const QStringList fixas{
        QStringLiteral("CPF"),        QStringLiteral("Tipo"),      QStringLiteral("Segurado"),
        QStringLiteral("Mov"),        QStringLiteral("Matrícula"), QStringLiteral("Item"),
        QStringLiteral("Data Nasc"),  QStringLiteral("RG"),        QStringLiteral("Dg"),
        QStringLiteral("Orgão Exp."), QStringLiteral("Data Exp."), QStringLiteral("Cargo"),
        QStringLiteral("Salário"),    QStringLiteral("Admissão"),  QStringLiteral("Inic Vigência"),
        QStringLiteral("Plano"),      QStringLiteral("Benef"),     QStringLiteral("CPF Titular")};
    for (int i = 0; i < fixas.size(); ++i) {
        EXPECT_EQ(cabecalho(i), fixas.at(i)) << i;
    }
    // The main coverage first, then the optional ones of every plan.
    EXPECT_EQ(cabecalho(18), QStringLiteral("MN"));

    // One row cell by cell: the masks and the words of the codes.
    const int joao = linhaDe(QStringLiteral("JOAO DA SILVA"));
    ASSERT_GE(joao, 0);
    // The row shows the masked CPF, the words for type, movement and beneficiary, and dd/MM/yyyy
    // dates. The salary has grouped thousands and two decimals, and the titular column shows 0 for
    // a titular.
    const QStringList esperado{QStringLiteral("111.444.777-35"),
                               QStringLiteral("Titular"),
                               QStringLiteral("JOAO DA SILVA"),
                               QStringLiteral("Sem Mov."),
                               QStringLiteral("M-77"),
                               QStringLiteral("100"),
                               QStringLiteral("15/06/1970"),
                               QStringLiteral("12345678"),
                               QStringLiteral("9"),
                               QStringLiteral("SSP"),
                               QStringLiteral("10/02/1990"),
                               QStringLiteral("GERENTE"),
                               QStringLiteral("3.000,00"),
                               QStringLiteral("10/01/2000"),
                               QStringLiteral("01/01/2005"),
                               QStringLiteral("1"),
                               QStringLiteral("Conf.Contr."),
                               QStringLiteral("0")};
    for (int i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(celula(joao, i), esperado.at(i)) << i;
    }
    EXPECT_EQ(celula(joao, 18), QStringLiteral("100.000"));
    // HO is one of the optional coverage columns after the main one; its index depends on the
    // plans, so it is looked up by title.
    const int ho = colunaDe(QStringLiteral("HO"));
    ASSERT_GT(ho, 18);
    EXPECT_EQ(celula(joao, ho), QStringLiteral("40.000"));
    // No stored capital shows 0; the spouse is told by her type and titular.
    const int maria = linhaDe(QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(celula(maria, 18), QStringLiteral("0"));
    EXPECT_EQ(celula(maria, 1), QStringLiteral("Cônjuge"));
    EXPECT_EQ(celula(maria, 17), QStringLiteral("11144477735"));
    for (const auto& [nome, mov] : {std::pair{"PEDRO PENDENTE", "Incluido"},
                                    {"VEIO DE OUTRO", "Incl.Transf."},
                                    {"SAIU DO GRUPO", "Excl.Transf"},
                                    {"EM EXCLUSAO", "Excluído"}}) {
        EXPECT_EQ(celula(linhaDe(QString::fromLatin1(nome)), 3), QString::fromUtf8(mov)) << nome;
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(FrmConsultaTest, CodesBecomeWordsAndCpfsTakeTheirMask) {
    const struct {
        double tpmov;
        const char* texto;
    } movimentos[] = {{0, "Sem Mov."},     {1, "Incluido"},    {2, "Alterado"}, {3, "Incl.Transf."},
                      {4, "Incl.Transf."}, {5, "Excl.Transf"}, {7, "Excluído"}};
    for (const auto& m : movimentos) {
        EXPECT_EQ(kormov::textoMovimento(m.tpmov), QString::fromUtf8(m.texto)) << m.tpmov;
    }
    EXPECT_EQ(kormov::textoTipoPessoa(1), QStringLiteral("Titular"));
    EXPECT_EQ(kormov::textoTipoPessoa(2), QStringLiteral("Cônjuge"));
    EXPECT_EQ(kormov::textoTipoPessoa(3), QStringLiteral("Dependente"));
    EXPECT_EQ(kormov::textoBeneficiario(1), QStringLiteral("Conf.Contr."));
    EXPECT_EQ(kormov::textoBeneficiario(2), QStringLiteral("Informado"));
    // cpfDaGrade drops the leading space and the mask characters.
    EXPECT_EQ(kormov::cpfDaGrade(QStringLiteral(" 12.345.678-90")), QStringLiteral("1234567890"));

    // A 10-digit CPF keeps the grid's width with a leading space.
    pessoa(1234567890, QStringLiteral("CPF CURTO"));
    // The titular's stored coverage 57, the one shown under HO, is set to 0. It then shows empty,
    // whereas MARIA's main coverage, with nothing stored, showed 0 in the first test.
    conexao.execute(QStringLiteral("UPDATE MOVIMENTO_COB SET MOV_COB_VALOR = 0 WHERE "
                                   "MOV_COB_CPF = ? AND MOV_COB_COD = 57"),
                    {kCpfTitular});
    botao(QStringLiteral("consultar"));
    EXPECT_EQ(celula(linhaDe(QStringLiteral("CPF CURTO")), 0), QStringLiteral(" 12.345.678-90"));
    // A stored 0 shows nothing.
    EXPECT_EQ(celula(linhaDe(QStringLiteral("JOAO DA SILVA")), colunaDe(QStringLiteral("HO"))),
              QString());
}

TEST_F(FrmConsultaTest, EachKindFiltersAndTheCountsStay) {
    botao(QStringLiteral("consultar"));
    const struct {
        const char* opcao;
        QStringList nomes;
    } casos[] = {
        {"OptIncl", {QStringLiteral("PEDRO PENDENTE")}},
        {"OptAlter", {}},
        {"OptExcl", {QStringLiteral("EM EXCLUSAO")}},
        {"OptItransf", {QStringLiteral("VEIO DE OUTRO")}},
        {"OptStransf", {QStringLiteral("SAIU DO GRUPO")}},
    };
    // Each kind filters the rows, but the counter labels keep the totals.
    for (const auto& c : casos) {
        opcao(c.opcao);
        EXPECT_EQ(nomes(), c.nomes) << c.opcao;
        EXPECT_EQ(rotulo("LblTodos"), QStringLiteral("11"));
    }
    opcao("OptTodos");
    EXPECT_EQ(grade()->rowCount(), 11);
}

TEST_F(FrmConsultaTest, SearchByTheBeginningOfANameOrACpf) {
    pessoa(86419753228, QStringLiteral("ANA 100% SILVA"));
    pessoa(71428571450, QStringLiteral("ANA_B"));
    pessoa(22233344405, QStringLiteral("ANAXB"));
    pessoa(10020030088, QStringLiteral("D'AVILA"));
    // Typed text is uppercased and matched against the start of the name.
    botao(QStringLiteral("consultar"));
    busca(QStringLiteral("jo"));
    EXPECT_EQ(c<QLineEdit>("TxtNome")->text(), QStringLiteral("JO"));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("JOAO DA SILVA")});
    // The same text against the CPFs finds nothing.
    opcao("Optcpf");
    EXPECT_EQ(grade()->rowCount(), 0);
    // 1114 matches the start of 111.444.777-35, so the CPF is matched without its mask.
    busca(QStringLiteral("1114"));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("JOAO DA SILVA")});
    opcao("optnome");
    // Wildcards and the apostrophe are searched for as the characters they are.
    const struct {
        const char* texto;
        QStringList nomes;
    } casos[] = {
        {"ANA_", {QStringLiteral("ANA_B")}},
        {"ANA 100%", {QStringLiteral("ANA 100% SILVA")}},
        {"ANA%", {}},
        {"D'", {QStringLiteral("D'AVILA")}},
        {"ANA",
         {QStringLiteral("ANA 100% SILVA"), QStringLiteral("ANA_B"), QStringLiteral("ANAXB")}},
    };
    for (const auto& c : casos) {
        busca(QString::fromLatin1(c.texto));
        EXPECT_EQ(nomes(), c.nomes) << c.texto;
    }
    // Ordered by CPF.
    busca(QString());
    opcao("Optcpf");
    QStringList cpfs = coluna(0);
    QStringList ordenados = cpfs;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(cpfs, ordenados);
}

TEST_F(FrmConsultaTest, AnEmptySubgroupShowsOnlyTheHeaders) {
    // With no movements the header still has the eighteen fixed columns plus the main coverage,
    // and every counter shows 0.
    conexao.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
    botao(QStringLiteral("consultar"));
    EXPECT_EQ(grade()->rowCount(), 0);
    EXPECT_GE(grade()->columnCount(), 19);
    for (const char* r : {"LblTodos", "lblIncl", "lblAlter", "lblExcl", "lblInclT", "lblExclT"}) {
        EXPECT_EQ(rotulo(r), QStringLiteral("0")) << r;
    }
}

TEST_F(FrmConsultaTest, APickInTheFollowListLoadsThePersonToAlter) {
    // In the alteration mode CmdAcomp opens the window as the follow list.
    botao(QStringLiteral("alterar"));
    clica("CmdAcomp");
    ASSERT_NE(consulta(), nullptr);
    // The side list resets the kind when the search changes.
    opcao("OptIncl");
    busca(QStringLiteral("JOAO"));
    EXPECT_TRUE(c<QRadioButton>("OptTodos")->isChecked());
    ASSERT_EQ(nomes(), QStringList{QStringLiteral("JOAO DA SILVA")});
    escolheLinha(0);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(texto("TxtCPF"), cpfTexto(kCpfTitular));
    EXPECT_EQ(texto("TxtNome"), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(texto("CmbTipo"), QStringLiteral("Titular"));
    EXPECT_EQ(estado().Tipo_Movimento_Lido, 0);  // the load put the stored status back

    // Another pick while someone is on screen is refused.
    busca(QStringLiteral("MARIA"));
    // A second pick while JOAO is still loaded is refused with an information box, and the screen
    // keeps the first CPF.
    escolheLinha(0);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown().at(0).text,
              QStringLiteral("Dados em Manutenção - Para selecionar outro segurado, clique no "
                             "botão desprezar."));
    EXPECT_EQ(MessageBoxSeam::shown().at(0).icon, Icon::Information);
    EXPECT_EQ(texto("TxtCPF"), cpfTexto(kCpfTitular));

    // After a discard the spouse is picked with her own type.
    clica("PicDesprezar");
    limpaMensagens();
    // Once the discard frees the screen, the top row of the MARIA search loads the spouse.
    escolheLinha(0);
    EXPECT_EQ(texto("TxtCPF"), cpfTexto(kCpfConjuge));
    EXPECT_EQ(texto("CmbTipo"), QStringLiteral("Cônjuge"));
    EXPECT_EQ(texto("TxtNome"), QStringLiteral("MARIA DA SILVA"));
}

TEST_F(FrmConsultaTest, APickInTheQueryDoesNothing) {
    botao(QStringLiteral("consultar"));
    // In query mode a pick shows no box and loads nothing into the entry screen.
    escolheLinha(0);
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(texto("TxtCPF").isEmpty());
}

TEST_F(FrmConsultaTest, APickHandsTheCpfToTheTransfer) {
    // A bare widget with a TxtCPFInd box plays the open transfer window. With Modo_TransfInd set,
    // the pick writes the masked CPF there and leaves the entry screen empty.
    QWidget transferencia;
    auto* caixa = new QLineEdit(&transferencia);
    caixa->setObjectName(QStringLiteral("TxtCPFInd"));
    transferencia.show();
    estado().Modo_TransfInd = QStringLiteral("TransfInd");
    estado().Janela_TransfInd = &transferencia;
    botao(QStringLiteral("alterar"));
    clica("CmdAcomp");
    busca(QStringLiteral("JOAO"));
    escolheLinha(0);
    EXPECT_EQ(caixa->text(), cpfTexto(kCpfTitular));
    EXPECT_TRUE(texto("TxtCPF").isEmpty());
    estado().Modo_TransfInd.clear();
}

TEST_F(FrmConsultaTest, SairGivesTheEntryBackLockedWhileTheInvoiceIsAwaited) {
    // The sub-group is flagged as blocked and reopened, so the main window starts from its locked
    // state.
    conexao.execute(QStringLiteral("UPDATE PARAMETRO SET SBG_BLOQ = 1 WHERE SBG_CODSBG = ?"),
                    {kGrupo});
    abreCom(kGrupo);
    botao(QStringLiteral("consultar"));
    // The main window stays disabled while the query window is open.
    EXPECT_FALSE(principal->isEnabled());
    c<QPushButton>("Command1")->click();
    // Command1 closes the window through a deferred delete, so posted deletions are flushed before
    // checking that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(consulta(), nullptr);
    EXPECT_TRUE(principal->isEnabled());
    EXPECT_EQ(estado().Acompanhamento_Ativo, 0);
    // On return the follow-up is off, buttons 1 to 3 stay disabled and buttons 5, 6 and 8 are
    // enabled.
    for (int i : {1, 2, 3}) {
        EXPECT_FALSE(botaoHabilitado(i)) << i;
    }
    for (int i : {5, 6, 8}) {
        EXPECT_TRUE(botaoHabilitado(i)) << i;
    }
}

TEST_F(FrmConsultaTest, ASaveRefreshesTheFollowList) {
    // A capital limit for coverage 57 of plan 1 and a document number on every movement are put in
    // place before the alteration is saved, and the save below is expected to succeed.
    conexao.execute(QStringLiteral("INSERT INTO PLANO_LIMITE_COB (PLL_CODSBG, PLL_PLANO, "
                                   "PLL_TIPO_DEP, PLL_COD_RAMO, PLL_COD_COB, PLL_LIMITE_CAP_MIN, "
                                   "PLL_LIMITE_CAP_MAX) VALUES (?, 1, 1, 930, 57, 0, 100000)"),
                    {kGrupo});
    conexao.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_DOCTO_NUM = '24681357'"));
    botao(QStringLiteral("alterar"));
    clica("CmdAcomp");
    busca(QStringLiteral("JOAO"));
    escolheLinha(0);
    ASSERT_EQ(texto("TxtNome"), QStringLiteral("JOAO DA SILVA"));
    digita("TxtNome", QStringLiteral("JOAO ALTERADO"));
    limpaMensagens();
    clica("picSalvar");
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Alteração efetuada com sucesso")});
    ASSERT_NE(consulta(), nullptr);
    // After the save the follow list stays open with its search emptied and all eleven rows back.
    // The edited person is now marked Alterado.
    EXPECT_TRUE(c<QLineEdit>("TxtNome")->text().isEmpty());
    EXPECT_EQ(grade()->rowCount(), 11);
    const int linha = linhaDe(QStringLiteral("JOAO ALTERADO"));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(celula(linha, 3), QStringLiteral("Alterado"));
    // The window sits at a fixed position and size given in twips, and the follow button still
    // offers to turn the list off.
    EXPECT_EQ(consulta()->geometry(), platform::ui::twipsRect(50, 1370, 5500, 5200));
    EXPECT_EQ(texto("CmdAcomp"), QStringLiteral("Desativar Acompanhamento"));
}

}  // namespace
