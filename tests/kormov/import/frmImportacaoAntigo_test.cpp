// The import window with the old fixed layout and with a sub-group that
// works with provisional CPFs.
#include "kormov/import/frmImportacao.h"
#include "tests/kormov/import/ImportacaoFixture.h"
#include "tests/kormov/import/JanelaImportacao.h"
#include "tests/kormov/import/LinhaAntiga.h"
#include "tests/kormov/import/MudaCodigo.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using namespace importtest;
using platform::ui::Answer;
using platform::ui::MessageBoxSeam;

// Drives the import window as a user would and reads what it shows: message texts, the
// Lsw_Rejeitados tree and named controls.
class FrmImportacaoAntigoTest : public JanelaImportacaoTest {
protected:
    // The file chosen as the user chooses it: its folder, then a double click.
    void escolhe(const QString& nome) { escolheArquivo(*janela, folder(), nome); }
    static QStringList textos() { return textosMostrados(); }
    // Joins the tree's first two columns, both trimmed, with '|'. The trailing blank of "Sexo / "
    // therefore disappears.
    QStringList rejeitados() {
        QStringList l;
        auto* arvore = controle<QTreeWidget>("Lsw_Rejeitados");
        for (int i = 0; i < arvore->topLevelItemCount(); ++i) {
            l << arvore->topLevelItem(i)->text(0).trimmed() + u'|' +
                     arvore->topLevelItem(i)->text(1).trimmed();
        }
        return l;
    }
};

TEST_F(FrmImportacaoAntigoTest, AplicaOsAceitosEListaOsRejeitados) {
    // Sub-group import type 3 makes the window read the old fixed layout.
    ctx.Subgrupo_Atual.SBG_TPIMPORT = 3;
    const LinhaAntiga boa{.cpf = kTitular};
    const LinhaAntiga ruim{.cpf = kOutro, .nome = "MARIA RUIM", .sexo = "X"};
    // The last line is a rejected one.
    arquivo({QStringLiteral("0CABECALHO"), boa.monta(), ruim.monta()},
            QStringLiteral("ANTIGO.TXT"));
    escolhe(QStringLiteral("ANTIGO.TXT"));
    // Command1 starts the import.
    controle<QPushButton>("Command1")->click();

    // No question of the whole population: the old layout knows none.
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 2) << t.join('\n').toStdString();
    // The header line is counted as processed. That gives 3 processed lines but only 1 accepted
    // and 1 discarded.
    EXPECT_TRUE(t[0].contains("Total de registros processados -> 3")) << t[0].toStdString();
    EXPECT_TRUE(t[0].contains("Total de registros aceitos     -> 1"));
    EXPECT_TRUE(t[0].contains("Total de registros Desprezados  -> 1"));
    EXPECT_EQ(t[1], "Processo de Importação finalizado!");

    EXPECT_EQ(rejeitados(), QStringList({"MARIA RUIM|Sexo /"}));
    auto* abas = controle<QTabWidget>("STab");
    // After the run the tabs are shown on their first page, and cmdContinua becomes visible.
    EXPECT_TRUE(abas->isVisible());
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_TRUE(controle("cmdContinua")->isVisible());
    EXPECT_EQ(contaMovimento(), 1);
    // The accepted line becomes a single movement whose first field is 1.
    EXPECT_EQ(movimento(kTitular, 1).section('|', 0, 0), "1");
}

TEST_F(FrmImportacaoAntigoTest, IdentificacaoDeCPFProvisorio) {
    const QString kGrupo4321 = QStringLiteral("0000043210001");
    const QString provisorio = QStringLiteral("43210077712");
    armazenado(provisorio, 1, 4);  // certificate 777
    // The stored sub-group's code is changed in the database, and ctx is pointed at the new code.
    mudaCodigoSubgrupo(ctx.Conexao_Banco, kGrupo1, kGrupo4321);
    ctx.Subgrupo_Atual.Codigo = kGrupo4321;
    ctx.Subgrupo_Atual.SBG_FLG_ACEITO = QStringLiteral("S");

    arquivo({LinhaPadrao{.cpf = kTitular, .nome = "JOAO NOVO"}.monta()}, QStringLiteral("MOV.TXT"));
    escolhe(QStringLiteral("MOV.TXT"));
    // Answering No to the whole-population question keeps the run in movement mode.
    MessageBoxSeam::setNextAnswer(Answer::No);
    controle<QPushButton>("Command1")->click();

    const auto& mostradas = MessageBoxSeam::shown();
    // Four boxes appear in order: the question, the end of import, the notice of special CPF
    // identification, and the final message.
    ASSERT_EQ(mostradas.size(), 4u) << textos().join('\n').toStdString();
    EXPECT_EQ(mostradas[0].text, "Considerar conteúdo do arquivo como 'MASSA TODA' ? ");
    EXPECT_TRUE(mostradas[1].text.startsWith("Processo de Importação Finalizado!"));
    EXPECT_EQ(mostradas[2].text,
              "Favor aguardar pois estaremos realizando um processamento ESPECIAL de "
              "identificação de CPFs.");
    EXPECT_EQ(mostradas[2].icon, platform::ui::Icon::Exclamation);
    EXPECT_EQ(mostradas[2].title, "Vantora - Movimentação Eletrônica de Segurados");
    EXPECT_EQ(mostradas[3].text, "Processo de Importação finalizado!");

    // The file's CPF was matched to the stored provisional one. The movement is therefore an
    // alteration (type 2) on the provisional CPF, and the file's CPF is recorded in MOV_CPF_NOVO.
    const auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_CPF, MOV_TPMOV, MOV_NOME, MOV_CPF_NOVO FROM MOVIMENTO "
                       "WHERE MOV_CODSBG = ?"),
        {kGrupo4321});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.number(QStringLiteral("MOV_CPF")), provisorio.toDouble());
    EXPECT_EQ(rs.number(QStringLiteral("MOV_TPMOV")), 2);
    EXPECT_EQ(rs.text(QStringLiteral("MOV_NOME")), "JOAO NOVO");
    EXPECT_EQ(rs.number(QStringLiteral("MOV_CPF_NOVO")), kTitular.toDouble());
}

}  // namespace
