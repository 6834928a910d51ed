/*
 * Drives the import window in its standard layout through its own controls: the folder and file
 * lists pick the file, Command1 runs the pass, and MessageBoxSeam answers and records each box.
 * The Esc test is the exception: there the seam is disarmed and a timer acts on the real box.
 * After each run the tests read the three tabs (Desprezados, Excluir, LayOut Próprio), the
 * rejected and exclusion lists, the box texts and icons, and the MOVIMENTO rows the fixture
 * counts. armazenado seeds insured already stored, so whole-population runs have someone absent to
 * offer for exclusion.
 */
#include "kormov/import/frmImportacao.h"
#include "platform/ui/Twips.h"
#include "tests/kormov/import/ImportacaoFixture.h"
#include "tests/kormov/import/JanelaImportacao.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

using namespace importtest;
using platform::ui::Answer;
using platform::ui::MessageBoxSeam;

class FrmImportacaoTest : public JanelaImportacaoTest {
protected:
    // The file chosen as the user chooses it: its folder, then a double click.
    void escolhe(const QString& nome) {
        // A failed ASSERT here ends only this helper; the calling test goes on.
        escolheArquivo(*janela, folder(), nome);
        ASSERT_EQ(controle<QLabel>("lblArquivo")->text(), nome);
    }
    void clica(const char* nome) { controle<QPushButton>(nome)->click(); }
    static QStringList textos() { return textosMostrados(); }
    QStringList linhas(const char* lista) const { return linhasDaLista(*janela, lista); }
};

TEST_F(FrmImportacaoTest, EstadoInicial) {
    // Before any file is chosen, the chooser and its buttons show, every result control is hidden
    // and all three tabs are disabled.
    for (const char* visivel : {"Label1", "FrImportacao", "Command1", "Command2", "lblArquivo"}) {
        EXPECT_TRUE(controle(visivel)->isVisible()) << visivel;
    }
    for (const char* oculto : {"STab", "PrgImport", "Lbl_Qtd", "lblMsgImport", "lbllayout",
                               "cmdContinua", "cmdcontdespr"}) {
        EXPECT_FALSE(controle(oculto)->isVisible()) << oculto;
    }
    auto* abas = controle<QTabWidget>("STab");
    ASSERT_EQ(abas->count(), 3);
    EXPECT_EQ(abas->tabText(0), "Desprezados");
    EXPECT_EQ(abas->tabText(1), "Excluir");
    EXPECT_EQ(abas->tabText(2), "LayOut Próprio");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(abas->isTabEnabled(i));
    }
    EXPECT_EQ(controle<QLabel>("lblArquivo")->text(), "arquivo selecionado");
}

TEST_F(FrmImportacaoTest, SemArquivoOuArquivoVazio) {
    clica("Command1");
    // OK without a file warns with an exclamation icon and does nothing more.
    ASSERT_EQ(textos(), QStringList({"Favor selecionar o arquivo a importar"}));
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Exclamation);

    // Cleared so the next check sees only the empty-file box.
    MessageBoxSeam::clear();
    write("VAZIO.TXT", QByteArray());
    escolhe("VAZIO.TXT");
    clica("Command1");
    // A single text: an empty file is refused before the whole-population question is asked.
    EXPECT_EQ(textos(), QStringList({"O arquivo está em branco.\r\n\r\nFavor verificar."}));
}

TEST_F(FrmImportacaoTest, ArquivoEscolhidoComOPonteiroEImportado) {
    // One insured is already stored, so the count after importing one line is 2.
    armazenado(kOutro, 1, 2);
    // A second file in the folder, to change the choice to and back.
    write("A.TXT", QByteArray("x"));
    arquivo({LinhaPadrao{.cpf = kTitular}.monta()}, QStringLiteral("MOV.TXT"));
    auto* pastas = controle<kormov::ListaPastas>("DirImportacao");
    pastas->setPath(folder());
    // Emitting mudou makes the file list read the new folder, as the user's change of folder
    // would.
    emit pastas->mudou();
    auto* arquivos = controle<kormov::ListaArquivos>("FileImportacao");
    auto* escolhido = controle<QLabel>("lblArquivo");

    // One click marks the file and keeps it marked; the label waits for the
    // double click its caption asks for.
    clicaArquivo(*arquivos, QStringLiteral("MOV.TXT"), false);
    ASSERT_NE(arquivos->currentItem(), nullptr);
    EXPECT_EQ(arquivos->currentItem()->text(), "MOV.TXT");
    EXPECT_TRUE(arquivos->currentItem()->isSelected());
    EXPECT_EQ(escolhido->text(), "arquivo selecionado");

    clicaArquivo(*arquivos, QStringLiteral("MOV.TXT"), true);
    EXPECT_EQ(escolhido->text(), "MOV.TXT");
    EXPECT_TRUE(arquivos->currentItem()->isSelected());
    // The caption over the files shows its whole text.
    auto* legenda = controle<QLabel>("Label3");
    // The caption fits when the text's bounding box is no wider and no taller than the label's
    // contents. The box is laid out in the label's width, with word wrap when the label has it,
    // and a height of 1000.
    const QRect caixa = legenda->contentsRect();
    const QRect texto = legenda->fontMetrics().boundingRect(
        QRect(0, 0, caixa.width(), 1000), legenda->wordWrap() ? Qt::TextWordWrap : 0,
        legenda->text());
    EXPECT_LE(texto.width(), caixa.width());
    EXPECT_LE(texto.height(), caixa.height());
    // Set this variable to a folder to save a picture of the window at this point.
    const QString capturas = qEnvironmentVariable("KORMOV_CAPTURAS");
    if (!capturas.isEmpty()) {
        janela->grab().save(capturas + QStringLiteral("/importacao-escolhido.png"));
    }

    // A double click on another file changes the choice.
    clicaArquivo(*arquivos, QStringLiteral("A.TXT"), true);
    EXPECT_EQ(escolhido->text(), "A.TXT");
    clicaArquivo(*arquivos, QStringLiteral("MOV.TXT"), true);
    EXPECT_EQ(escolhido->text(), "MOV.TXT");

    MessageBoxSeam::setNextAnswer(Answer::No);
    // A real mouse click, going through the button's event handling rather than click().
    QTest::mouseClick(controle<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(textos().contains("Favor selecionar o arquivo a importar"));
    EXPECT_TRUE(textos().contains("Processo de Importação finalizado!"));
    // The stored insured plus the titular just imported.
    EXPECT_EQ(contaMovimento(), 2);
}

TEST_F(FrmImportacaoTest, ListaDeRejeitadosEContinuar) {
    // Sex "X" rejects the line; the reasons listed also include the name.
    LinhaPadrao ruim{.cpf = kConjuge, .nome = "JOSÉ RUIM", .sexo = "X"};
    arquivo({LinhaPadrao{.cpf = kTitular}.monta(), ruim.monta()}, QStringLiteral("MOV.TXT"));
    escolhe("MOV.TXT");
    MessageBoxSeam::setNextAnswer(Answer::No);
    clica("Command1");

    const QStringList t = textos();
    // Three boxes in order: the whole-population question (Yes/No), the summary with one rejected
    // line, and the closing notice.
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0], "Considerar conteúdo do arquivo como 'MASSA TODA' ? ");
    EXPECT_EQ(MessageBoxSeam::shown()[0].buttons, platform::ui::Buttons::YesNo);
    EXPECT_TRUE(t[1].contains("Total de registros Desprezados  -> 1"));
    EXPECT_EQ(t[2], "Processo de Importação finalizado!");

    EXPECT_EQ(linhas("Lsw_Rejeitados"),
              QStringList({"JOSÉ RUIM|Sexo / Nome com Caracter(es) inválido(s). /"}));
    auto* abas = controle<QTabWidget>("STab");
    EXPECT_TRUE(abas->isVisible());
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_TRUE(abas->isTabEnabled(0));
    EXPECT_FALSE(abas->isTabEnabled(1));
    EXPECT_EQ(controle<QLabel>("lbllayout")->text(),
              "Segurados com erro no arquivo a ser importado");
    // In this state the label sits 200 twips from the top.
    EXPECT_EQ(controle("lbllayout")->y(), platform::ui::twips(200));
    EXPECT_TRUE(controle("cmdContinua")->isVisible());
    EXPECT_FALSE(controle("cmdcontdespr")->isVisible());
    EXPECT_FALSE(controle("Command1")->isVisible());
    EXPECT_FALSE(controle("FrImportacao")->isVisible());
    // Only the valid titular was stored; the rejected line was not.
    EXPECT_EQ(contaMovimento(), 1);

    MessageBoxSeam::clear();
    clica("cmdContinua");
    // Continuar gives the advice about correcting rejected lines and closes the window.
    EXPECT_EQ(textos(),
              QStringList({"Prezado cliente, favor corrigir os segurados desprezados no arquivo "
                           "de importação e realizar um novo processamento. Caso o erro não seja "
                           "corrigido, os desprezados não serão transmitidos à Vantora."}));
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(FrmImportacaoTest, MassaTodaOfereceEExcluiOsAusentes) {
    armazenado(kTitular, 1, 2);
    armazenado(kOutro, 1, 2);
    // kOutro is renamed so the exclusion row must show the stored name; the Esc test, without the
    // rename, shows JOAO DA SILVA.
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_NOME = 'PEDRO' "
                                             "WHERE MOV_CPF = ?"),
                              {kOutro.toLongLong()});
    // Only the titular is in the file, so kOutro is the one absent from the whole population.
    arquivo({LinhaPadrao{.mov = "0", .cpf = kTitular}.monta()}, QStringLiteral("MASSA.TXT"));
    escolhe("MASSA.TXT");
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    clica("Command1");
    // No closing notice after a whole-population run: the offer follows.
    EXPECT_FALSE(textos().contains("Processo de Importação finalizado!"));
    auto* abas = controle<QTabWidget>("STab");
    EXPECT_TRUE(abas->isTabEnabled(1));
    EXPECT_EQ(abas->currentIndex(), 1);
    // The row reads as CPF, 1 and the stored name.
    EXPECT_EQ(linhas("Lsw_Excluir"), QStringList({kOutro + "|1|PEDRO"}));
    EXPECT_TRUE(controle("Command2")->isVisible());
    EXPECT_FALSE(controle("Command1")->isVisible());

    MessageBoxSeam::clear();
    // Answering No to the exclusion warning leaves the absent insured's first field at 2 and the
    // window open.
    MessageBoxSeam::setNextAnswer(Answer::No);
    clica("Cmd_Excluir");
    EXPECT_EQ(movimento(kOutro, 1).section('|', 0, 0), "2");
    EXPECT_TRUE(janela->isVisible());

    MessageBoxSeam::clear();
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    clica("Cmd_Excluir");
    // Two boxes: the warning, with the question icon, and the success notice.
    ASSERT_EQ(MessageBoxSeam::shown().size(), 2u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Question);
    EXPECT_TRUE(
        MessageBoxSeam::shown()[0].text.startsWith("ATENÇÃO!\r\n\r\nAo clicar na opção "
                                                   "EXCLUIR"));
    EXPECT_EQ(MessageBoxSeam::shown()[1].text, "Segurado(s) Excluído(s) com Sucesso!");
    // Only the absent insured's first field changes, from 2 to 7; the titular keeps 2.
    EXPECT_EQ(movimento(kOutro, 1).section('|', 0, 0), "7");
    EXPECT_EQ(movimento(kTitular, 1).section('|', 0, 0), "2");
    EXPECT_FALSE(janela->isVisible());
}

// Esc on the whole-population question, meant to back out, neither answers
// "Não" nor starts the run: the real box waits, and the run follows the
// button then pressed.
TEST_F(FrmImportacaoTest, EscNaPerguntaDaMassaTodaNaoIniciaAImportacao) {
    // Re-arms the seam when the test ends, even when an ASSERT leaves it early, so later tests get
    // the seam back.
    struct Rearma {
        ~Rearma() { MessageBoxSeam::arm(); }
    } rearma;
    armazenado(kTitular, 1, 2);
    armazenado(kOutro, 1, 2);
    arquivo({LinhaPadrao{.mov = "0", .cpf = kTitular}.monta()}, QStringLiteral("MASSA.TXT"));
    escolhe("MASSA.TXT");
    const QString pergunta = QStringLiteral("Considerar conteúdo do arquivo como 'MASSA TODA' ? ");

    // Disarmed, the seam lets the real QMessageBox open and run its own modal loop.
    MessageBoxSeam::disarm();
    QStringList caixas;
    bool escTeclado = false;
    bool abertaAposEsc = false;
    bool okLigadoAposEsc = false;
    QTimer usuario;
    // Every 10 ms inside that loop the timer plays the user. Any other box gets its default
    // button; on the question's first visit, Esc goes to the focused widget; if the question is
    // still open on a later tick, the timer records that and presses Sim.
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Skips ticks with no box up, or with one not yet shown or without buttons.
        if (caixa == nullptr || !caixa->isVisible() || caixa->buttons().isEmpty()) {
            return;
        }
        if (caixa->text() != pergunta) {
            caixas << caixa->text();
            caixa->defaultButton()->click();
            return;
        }
        if (!escTeclado) {
            escTeclado = true;
            caixas << caixa->text();
            QWidget* foco = caixa->focusWidget();
            QTest::keyClick(foco != nullptr ? foco : caixa, Qt::Key_Escape);
            return;
        }
        abertaAposEsc = true;
        // A pass under way would have switched the window's buttons off.
        okLigadoAposEsc = controle("Command1")->isEnabled();
        for (QAbstractButton* b : caixa->buttons()) {
            // Button texts may carry '&' mnemonics, so they are stripped before comparing.
            if (b->text().remove(u'&') == QStringLiteral("Sim")) {
                QTest::mouseClick(b, Qt::LeftButton);
            }
        }
    });
    usuario.start(10);
    // The click returns only after the pass and every box have closed, the timer firing within
    // their nested loops.
    QTest::mouseClick(controle<QPushButton>("Command1"), Qt::LeftButton);
    usuario.stop();

    EXPECT_TRUE(abertaAposEsc);
    EXPECT_TRUE(okLigadoAposEsc);
    // The question came first and was recorded once, on the tick that sent Esc.
    EXPECT_EQ(caixas.value(0), pergunta);
    EXPECT_EQ(caixas.count(pergunta), 1);
    // The run was the whole population's: the absent insured is offered.
    EXPECT_TRUE(controle<QTabWidget>("STab")->isTabEnabled(1));
    EXPECT_EQ(linhas("Lsw_Excluir"), QStringList({kOutro + "|1|JOAO DA SILVA"}));
}

TEST_F(FrmImportacaoTest, MassaTodaSemAusentes) {
    // The only stored insured is the one in the file, so nobody is absent.
    armazenado(kTitular, 1, 2);
    arquivo({LinhaPadrao{.mov = "0", .cpf = kTitular}.monta()}, QStringLiteral("MASSA.TXT"));
    escolhe("MASSA.TXT");
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    clica("Command1");
    // ASSERT first, so the loop below checks a box that was actually shown.
    ASSERT_TRUE(textos().contains("Não há segurados para excluir"));
    for (const auto& m : MessageBoxSeam::shown()) {
        if (m.text == "Não há segurados para excluir") {
            // The notice carries KORMOV as its title and no icon.
            EXPECT_EQ(m.title, "KORMOV");
            EXPECT_EQ(m.icon, platform::ui::Icon::None);
        }
    }
    // Excluir stays disabled when there is nothing to exclude.
    EXPECT_FALSE(controle<QTabWidget>("STab")->isTabEnabled(1));
}

TEST_F(FrmImportacaoTest, DuplicadoEmMassaTodaEsperaOSegundoContinuar) {
    armazenado(kOutro, 1, 2);
    // The same line twice: the second is rejected as a duplicate CPF.
    const QString linha = LinhaPadrao{.mov = "0", .cpf = kTitular}.monta();
    arquivo({linha, linha}, QStringLiteral("DUP.TXT"));
    escolhe("DUP.TXT");
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    clica("Command1");
    EXPECT_EQ(linhas("Lsw_Rejeitados"), QStringList({"JOAO DA SILVA|CPF duplicado"}));
    // This state uses its own label text, trailing space included, and shows cmdcontdespr instead
    // of cmdContinua.
    EXPECT_EQ(controle<QLabel>("lbllayout")->text(), "Segurados Desprezados ");
    EXPECT_TRUE(controle("cmdcontdespr")->isVisible());
    EXPECT_FALSE(controle("cmdContinua")->isVisible());
    // The exclusion offer waits until the rejected list is acknowledged.
    EXPECT_FALSE(controle<QTabWidget>("STab")->isTabEnabled(1));

    clica("cmdcontdespr");
    EXPECT_TRUE(controle<QTabWidget>("STab")->isTabEnabled(1));
    EXPECT_EQ(linhas("Lsw_Excluir"), QStringList({kOutro + "|1|JOAO DA SILVA"}));
}

TEST_F(FrmImportacaoTest, BotoesDesligadosDuranteAPassagem) {
    QStringList linhasArquivo;
    // 4000 distinct valid CPFs make the pass long enough for the 5 ms probe to see it running.
    for (int i = 0; i < 4000; ++i) {
        linhasArquivo << LinhaPadrao{.cpf = cpfValido(100000000 + i)}.monta();
    }
    arquivo(linhasArquivo, QStringLiteral("GRANDE.TXT"));
    escolhe("GRANDE.TXT");
    bool viuOcupado = false;
    bool okLigado = true;
    // The probe is parented to and connected through the window, so it goes away with the window.
    auto* sonda = new QTimer(janela.get());
    QObject::connect(sonda, &QTimer::timeout, janela.get(), [&] {
        if (controle("PrgImport")->isVisible()) {
            viuOcupado = true;
            // okLigado becomes false as soon as any sample finds either button disabled.
            okLigado =
                okLigado && controle("Command1")->isEnabled() && controle("Command2")->isEnabled();
            // Tries to close the window and start again in the middle of the pass; the assertions
            // below expect the window to stay and 4000 rows in the end.
            janela->close();  // refused while the pass runs
            clica("Command1");
        }
    });
    sonda->start(5);
    MessageBoxSeam::setNextAnswer(Answer::No);
    clica("Command1");
    sonda->stop();
    EXPECT_TRUE(viuOcupado);
    EXPECT_FALSE(okLigado);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(contaMovimento(), 4000);
    // OK is usable again after the pass.
    EXPECT_TRUE(controle("Command1")->isEnabled());
}

TEST_F(FrmImportacaoTest, FalhaVaiParaORelatorioDeErro) {
    // The trigger aborts every insert into MOVIMENTO with the message 'disco cheio'.
    ctx.Conexao_Banco.execute(
        QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON MOVIMENTO "
                       "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    arquivo({LinhaPadrao{.cpf = kTitular}.monta()}, QStringLiteral("MOV.TXT"));
    escolhe("MOV.TXT");
    MessageBoxSeam::setNextAnswer(Answer::No);
    clica("Command1");
    const auto& ultima = MessageBoxSeam::shown().back();
    // The failure ends in a critical box naming IMPORTACAO and carrying the database's message.
    EXPECT_EQ(ultima.icon, platform::ui::Icon::Critical);
    EXPECT_TRUE(ultima.text.contains("IMPORTACAO")) << ultima.text.toStdString();
    EXPECT_TRUE(ultima.text.contains("disco cheio"));
    EXPECT_EQ(contaMovimento(), 0);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(controle("Command1")->isEnabled());
    // No override cursor remains after the failed pass.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
