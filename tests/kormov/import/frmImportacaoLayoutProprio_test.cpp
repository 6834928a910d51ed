/*
 * Checks the import window for a sub-group that imports in its own layout. Each test calls
 * importa, which builds a fresh frmImportacao over the fixture's context, writes PROPRIO.TXT,
 * picks it, answers No to the whole-population question and clicks Command1. The assertions then
 * read the tab control, which controls are shown, the Lsw_Proprio and Lsw_Rejeitados rows and the
 * boxes MessageBoxSeam recorded. mudaLayout changes the layout columns before an import, so one
 * test can walk many layouts, each with a window of its own.
 */
#include "kormov/import/frmImportacao.h"
#include "tests/kormov/import/JanelaImportacao.h"
#include "tests/kormov/import/LayoutProprioFixture.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using namespace importtest;
using platform::ui::Answer;
using platform::ui::MessageBoxSeam;

class FrmLayoutProprioTest : public LayoutProprioTest {
protected:
    // The window is destroyed before the base fixture's teardown runs, so nothing of it is left
    // when that teardown releases the context.
    void TearDown() override {
        janela.reset();
        LayoutProprioTest::TearDown();
    }

    // Needs janela, which exists only after importa has run. T defaults to QWidget so visibility
    // checks need no cast; a name with no child of type T yields null.
    template <class T = QWidget>
    T* controle(const char* nome) {
        return janela->findChild<T*>(QString::fromLatin1(nome));
    }

    // A fresh window imports `linhas` as the user does: the file chosen in
    // its folder, a double click, OK, and "No" to the whole-population question.
    void importa(const QStringList& linhas) {
        janela = std::make_unique<kormov::frmImportacao>(ctx);
        // The unique_ptr owns the window. With delete-on-close left on, cmdContinua closing it
        // would delete the object under that pointer, and tests could not check isVisible
        // afterwards.
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->show();
        arquivo(linhas, QStringLiteral("PROPRIO.TXT"));
        escolheArquivo(*janela, folder(), QStringLiteral("PROPRIO.TXT"));
        // A fatal failure inside escolheArquivo ends only that helper, so this check stops the
        // import here instead of clicking OK with no file chosen.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        // Clearing first makes shown() hold only this import's boxes, so shown().back() and
        // shown()[1] index into them; No is the answer the whole-population question takes.
        MessageBoxSeam::clear();
        MessageBoxSeam::setNextAnswer(Answer::No);
        controle<QPushButton>("Command1")->click();
    }

    // Rows of the named list, each as its columns joined by '|', as the expected strings show.
    QStringList linhas(const char* lista) const { return linhasDaLista(*janela, lista, false); }

    // Empty until importa runs; each importa replaces it, destroying the previous window.
    std::unique_ptr<kormov::frmImportacao> janela;
};

TEST_F(FrmLayoutProprioTest, ImportacaoMostraOLayoutNaTerceiraAba) {
    importa({LinhaProprio{.cpf = kTitular}.monta()});
    // One movement row is stored from the single titular line.
    EXPECT_EQ(contaMovimento(), 1);
    EXPECT_EQ(MessageBoxSeam::shown().back().text, "Processo de Importação finalizado!");

    auto* abas = controle<QTabWidget>("STab");
    EXPECT_TRUE(abas->isVisible());
    // Only the layout tab is enabled, and it is brought forward.
    EXPECT_TRUE(abas->isTabEnabled(2));
    EXPECT_FALSE(abas->isTabEnabled(0));
    EXPECT_FALSE(abas->isTabEnabled(1));
    EXPECT_EQ(abas->currentIndex(), 2);
    for (const char* oculto : {"FrImportacao", "Command1", "Label1", "cmdContinua"}) {
        EXPECT_FALSE(controle(oculto)->isVisible()) << oculto;
    }
    EXPECT_TRUE(controle("Command2")->isVisible());
    EXPECT_TRUE(controle("lbllayout")->isVisible());
    EXPECT_EQ(controle<QLabel>("lbllayout")->text(), "Layout Cadastrado na Vantora");

    auto* lista = controle<QTreeWidget>("Lsw_Proprio");
    QStringList cabecalhos;
    for (int c = 0; c < lista->columnCount(); ++c) {
        cabecalhos << lista->headerItem()->text(c);
    }
    EXPECT_EQ(cabecalhos, QStringList({"CAMPO", "Pos.Inicial", "Tam.", "Tipo", "Descrição"}));
    // Rows keep a fixed order, not the order of positions: Admissão at 110 comes before Plano at
    // 98, and Ident.Tit/CJ has no size. That makes eighteen rows in all, the count the rejection
    // test checks.
    EXPECT_EQ(linhas("Lsw_Proprio"),
              QStringList({
                  "Tp.Movimento|1|3|A|Inclusao = 'INC'  /  Alteracao = 'ALT' /  Exclusao = 'EXC '",
                  "Tipo Segurado|4|1|A|Titular = 'T'  /  Cônjuge = 'C'",
                  "CPF|5|14|A|999.999.999-99",
                  "Nome|19|30|A| ",
                  "Data Nasc|49|11|A|DD/MM/AAAA",
                  "Sexo|60|1|A|Masculino = 'M'  /  Feminino = 'F'",
                  "Est.Civil|61|2|A|Solteiro = 'SO'  /  Casado = 'CA' /  Viuvo = 'VI'  /  "
                  "Desquitado = 'DQ' / Divorciado = 'DV'  / Outros = 'OU'",
                  "Matricula|63|10|A| ",
                  "RG|73|9|A| ",
                  "Dígito RG|82|1|A| ",
                  "Orgao Emissor|83|5|A| ",
                  "Data Emissao|88|10|A|DD/MM/AAAA",
                  "Admissão|110|10|A|DD/MM/AAAA",
                  "Plano|98|2|N|9999",
                  "Cargo|100|10|A| ",
                  "Salário|120|12|N|ZZZ.ZZZ.ZZ9,99",
                  "Data Movimento|132|10|A|AAAA/MM/DD",
                  "Ident.Tit/CJ|142| |A| ",
              }));
}

TEST_F(FrmLayoutProprioTest, MascarasEFileirasConformeOLayout) {
    struct Caso {
        const char* nome;
        QMap<QString, QVariant> mudancas;
        QStringList esperado;  // rows whose first column is listed, in order
    };
    // A zero size or position drops a row: the first case zeroes four and leaves 14 of the 18. The
    // second case expects rows the first one removed (Tp.Movimento, Matricula), so the test relies
    // on each mudaLayout starting again from the base layout rather than adding to the previous
    // case.
    const Caso casos[] = {
        {"sem colunas de tipo",
         {{"LAY_TAM_TPMOV", 0}, {"LAY_TAM_TIPSEG", 0}, {"LAY_TAM_MATR", 0}, {"LAY_POS_TITCJ", 0}},
         {"CPF", "Nome", "Data Nasc", "Sexo", "Est.Civil", "RG", "Dígito RG", "Orgao Emissor",
          "Data Emissao", "Admissão", "Plano", "Cargo", "Salário", "Data Movimento"}},
        // Without the document number none of its rows, though the issue date has a place.
        {"sem RG",
         {{"LAY_TAM_RG", 0},
          {"LAY_TAM_PLANO", 0},
          {"LAY_TAM_CARGO", 0},
          {"LAY_TAM_SALARIO", 0},
          {"LAY_TAM_DTMOV", 0},
          {"LAY_TAM_DATADM", 0}},
         {"Tp.Movimento", "Tipo Segurado", "CPF", "Nome", "Data Nasc", "Sexo", "Est.Civil",
          "Matricula", "Ident.Tit/CJ"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mudaLayout(c.mudancas);
        // Only the display matters: the line may well be refused.
        importa({LinhaProprio{.cpf = kTitular}.monta()});
        QStringList campos;
        for (const QString& l : linhas("Lsw_Proprio")) {
            // Field 0 of the joined row is the CAMPO column.
            campos << l.section(u'|', 0, 0);
        }
        EXPECT_EQ(campos, c.esperado);
    }

    struct Mascara {
        QMap<QString, QVariant> mudancas;
        QString campo;
        QString descricao;
    };
    // Each entry sets one format code and expects that field's description. Codes outside a
    // field's table differ: birth date 11 and admission 0 show "Formato inválido", while CPF 7,
    // salary 6 and movement date 11 show an empty description.
    const Mascara mascaras[] = {
        {{{"LAY_FOR_CPF", 2}}, "CPF", "99999999999"},
        {{{"LAY_FOR_CPF", 3}}, "CPF", "999999999-99"},
        {{{"LAY_FOR_CPF", 4}}, "CPF", "ZZZZZZZZZZ9"},
        {{{"LAY_FOR_CPF", 5}}, "CPF", "ZZZZZZZZ9-99"},
        {{{"LAY_FOR_CPF", 6}}, "CPF", "ZZZ.ZZZ.ZZ9-99"},
        {{{"LAY_FOR_CPF", 7}}, "CPF", ""},
        {{{"LAY_FOR_SALARIO", 1}}, "Salário", "99999999999999"},
        {{{"LAY_FOR_SALARIO", 2}}, "Salário", "99999999999,99"},
        {{{"LAY_FOR_SALARIO", 4}}, "Salário", "ZZZZZZZZZZ9,99"},
        {{{"LAY_FOR_SALARIO", 5}}, "Salário", "ZZ.ZZZ.ZZZ.ZZ9"},
        {{{"LAY_FOR_SALARIO", 6}}, "Salário", ""},
        {{{"LAY_FOR_PLANO", 2}}, "Plano", "ZZZ9"},
        {{{"LAY_FOR_DATNAS", 1}}, "Data Nasc", "DDMMAAAA"},
        {{{"LAY_FOR_DATNAS", 5}}, "Data Nasc", "DDMMAA"},
        {{{"LAY_FOR_DATNAS", 6}}, "Data Nasc", "AAMMDD"},
        {{{"LAY_FOR_DATNAS", 7}}, "Data Nasc", "DD/MM/AA"},
        {{{"LAY_FOR_DATNAS", 8}}, "Data Nasc", "AA/MM/DD"},
        {{{"LAY_FOR_DATNAS", 9}}, "Data Nasc", "DD-JAN-AAAA"},
        {{{"LAY_FOR_DATNAS", 10}}, "Data Nasc", "DD-JAN-AA"},
        {{{"LAY_FOR_DATNAS", 11}}, "Data Nasc", "Formato inválido"},
        {{{"LAY_FOR_DTMOV", 11}}, "Data Movimento", ""},
        {{{"LAY_FOR_DATEMI", 2}}, "Data Emissao", "AAAAMMDD"},
        {{{"LAY_FOR_DATADM", 0}}, "Admissão", "Formato inválido"},
    };
    for (const Mascara& m : mascaras) {
        SCOPED_TRACE((m.campo + u' ' + m.descricao).toStdString());
        mudaLayout(m.mudancas);
        importa({LinhaProprio{.cpf = kTitular}.monta()});
        // The marker tells a missing row apart from a row whose description is empty, which
        // several cases expect.
        QString descricao = QStringLiteral("(no row)");
        for (const QString& l : linhas("Lsw_Proprio")) {
            if (l.section(u'|', 0, 0) == m.campo) {
                // Taking the section from field 4 to the end keeps a description whole even if it
                // held a '|'.
                descricao = l.section(u'|', 4);
            }
        }
        EXPECT_EQ(descricao, m.descricao);
    }
}

TEST_F(FrmLayoutProprioTest, ComRejeitadosAListaVemPrimeiroEOLayoutFicaNaAba) {
    LinhaProprio ruim{.cpf = kTitular, .sexo = "X"};
    // Sex "X" makes the one line a rejection, so the rejected list opens first.
    importa({ruim.monta()});
    auto* abas = controle<QTabWidget>("STab");
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_TRUE(abas->isTabEnabled(0));
    // The layout tab stays enabled beside the rejected tab, still with all 18 rows.
    EXPECT_TRUE(abas->isTabEnabled(2));
    // The row holds the name, then the reason found.
    EXPECT_EQ(linhas("Lsw_Rejeitados"), QStringList({"JOAO DA SILVA|Sexo / "}));
    EXPECT_EQ(controle<QTreeWidget>("Lsw_Proprio")->topLevelItemCount(), 18);
    // One button at the foot: "Continuar" leads on.
    EXPECT_TRUE(controle("cmdContinua")->isVisible());
    EXPECT_FALSE(controle("Command2")->isVisible());
    EXPECT_EQ(controle<QLabel>("lbllayout")->text(),
              "Segurados com erro no arquivo a ser importado");
    MessageBoxSeam::clear();
    controle<QPushButton>("cmdContinua")->click();
    // Continuar closes the window; the object remains because delete-on-close is off.
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(FrmLayoutProprioTest, LayoutRecusadoNaoImportaNemMostra) {
    // With no LAYOUT rows, the sub-group's own layout cannot be found.
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM LAYOUT"));
    importa({LinhaProprio{.cpf = kTitular}.monta()});
    ASSERT_GE(MessageBoxSeam::shown().size(), 2);
    EXPECT_EQ(MessageBoxSeam::shown()[1].text,
              "Definição do layout próprio não encontrada - Importação não efetuada");
    // Exactly two boxes: no closing notice follows the refusal.
    EXPECT_EQ(MessageBoxSeam::shown().size(), 2);
    EXPECT_FALSE(controle("STab")->isVisible());
    EXPECT_TRUE(controle("Command1")->isVisible());
    EXPECT_TRUE(controle("Command1")->isEnabled());
    // Nothing is imported, and the chooser is back with OK usable for another try.
    EXPECT_EQ(contaMovimento(), 0);
}

}  // namespace
