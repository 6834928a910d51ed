// The control and history views as a person leaves them: with the pointer on
// "Fechar", with Esc, and with Tab then Space, each view laid out so that its
// list, the list's scroll bars and "Fechar" all lie inside the window.
#include "kormov/common/registros/Criptografa.h"
#include "kormov/exchange/frmLOG.h"
#include "kormov/exchange/frmLogTXT.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/Twips.h"
#include "tests/kormov/exchange/ConexaoFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace exchangetest {
namespace {

using kormov::frmLOG;

enum class SaidaVisao { Clique, Esc, TabEspaco };

class VisoesControleTest : public ConexaoTest {
protected:
    void SetUp() override {
        ConexaoTest::SetUp();
        // Long remarks and names, as the receptions log them, and enough runs
        // for the lists to scroll.
        for (int i = 0; i < 40; ++i) {
            ctx.Conexao_Banco.execute(
                QStringLiteral("INSERT INTO CONTROLES (LOG_CODSBG, LOG_DATA, LOG_HORA, "
                               "LOG_SEQUENCIA, LOG_TIPO, LOG_STATUS, LOG_OBS, LOG_CPF, LOG_NOME, "
                               "LOG_TITCONJ, LOG_ENVIADO, LOG_RECEBIDO) VALUES (?, '2026/12/15', "
                               "'02:58:31', 1, ?, 3, 'SALARIO DIFERENTE DO ENVIADO', "
                               "'12345678909', 'MARIA APARECIDA DOS SANTOS OLIVEIRA', '1', "
                               "'4000', '4512.34')"),
                {kGrupo, 1 + i % 2});
        }
    }

    // The view of the chooser's option, shown at the size the frame gives it.
    std::unique_ptr<kormov::frmLogTXT> abreVisao(QRadioButton* frmLOG::*opcao) {
        escolha = std::make_unique<frmLOG>(ctx);
        QTest::mouseClick((*escolha).*opcao, Qt::LeftButton);
        auto visao = std::make_unique<kormov::frmLogTXT>(ctx, escolha.get());
        visao->setGeometry(platform::ui::twipsRect(5600, 0, 6300, 7380));
        visao->show();
        return visao;
    }
    template <class T = QWidget>
    static T* controleVisao(QWidget& w, const char* nome) {
        T* c = w.findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }

    // The list with its scroll bars and "Fechar" inside the window, "Fechar"
    // below the list and nothing over it; every column at least as wide as
    // its widest text.
    static void confereDisposicao(kormov::frmLogTXT& visao, const char* onde) {
        auto* lista = controleVisao<QTreeWidget>(visao, "ListView1");
        auto* fechar = controleVisao<QPushButton>(visao, "CmdFechar");
        ASSERT_TRUE(lista->isVisible()) << onde;
        ASSERT_TRUE(fechar->isVisible()) << onde;
        const QRect janela = visao.rect();
        EXPECT_TRUE(janela.contains(lista->geometry())) << onde;
        EXPECT_TRUE(janela.contains(fechar->geometry())) << onde;
        EXPECT_LE(lista->geometry().bottom(), fechar->geometry().top()) << onde;
        EXPECT_EQ(visao.childAt(fechar->geometry().center()), fechar) << onde;
        // Few columns show whole without scrolling sideways.
        if (lista->columnCount() <= 4) {
            EXPECT_FALSE(lista->horizontalScrollBar()->isVisible()) << onde;
        }
        for (QScrollBar* barra : {lista->verticalScrollBar(), lista->horizontalScrollBar()}) {
            if (barra->isVisible()) {
                const QRect naJanela(barra->mapTo(&visao, QPoint(0, 0)), barra->size());
                EXPECT_TRUE(janela.contains(naJanela)) << onde;
            }
        }
        // Pictures for a look by eye, when asked for.
        const QString capturas = qEnvironmentVariable("KORMOV_CAPTURAS");
        if (!capturas.isEmpty()) {
            visao.grab().save(capturas + QStringLiteral("/visao-") + QString::fromLatin1(onde) +
                              QStringLiteral(".png"));
        }
        // The style keeps this margin on both sides of a cell's text and
        // elides what does not fit between them.
        const int margem =
            2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1);
        for (int c = 0; c < lista->columnCount(); ++c) {
            for (int i = 0; i < lista->topLevelItemCount(); ++i) {
                const QString texto = lista->topLevelItem(i)->text(c);
                EXPECT_GE(lista->columnWidth(c),
                          lista->fontMetrics().horizontalAdvance(texto) + margem)
                    << onde << " " << texto.toStdString();
            }
        }
    }

    // Leaves the shown list as a person does.
    static void sai(kormov::frmLogTXT& visao, SaidaVisao saida) {
        switch (saida) {
            case SaidaVisao::Clique:
                QTest::mouseClick(controleVisao<QPushButton>(visao, "CmdFechar"), Qt::LeftButton);
                break;
            case SaidaVisao::Esc:
                ASSERT_NE(visao.focusWidget(), nullptr);
                QTest::keyClick(visao.focusWidget(), Qt::Key_Escape);
                break;
            case SaidaVisao::TabEspaco:
                ASSERT_NE(visao.focusWidget(), nullptr);
                QTest::keyClick(visao.focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(visao.focusWidget(), controleVisao(visao, "CmdFechar"));
                QTest::keyClick(visao.focusWidget(), Qt::Key_Space);
                break;
        }
    }

    std::unique_ptr<frmLOG> escolha;
};

TEST_F(VisoesControleTest, ControleEValidacaoCabemESaemPorFecharEscETab) {
    struct Caso {
        QRadioButton* frmLOG::*opcao;
        const char* nome;
    };
    for (const Caso& caso :
         {Caso{&frmLOG::OptControle, "controle"}, Caso{&frmLOG::OptValida, "validacao"}}) {
        for (const SaidaVisao saida :
             {SaidaVisao::Clique, SaidaVisao::Esc, SaidaVisao::TabEspaco}) {
            auto visao = abreVisao(caso.opcao);
            ASSERT_EQ(controleVisao<QTreeWidget>(*visao, "ListView1")->topLevelItemCount(), 40);
            confereDisposicao(*visao, caso.nome);
            sai(*visao, saida);
            EXPECT_FALSE(visao->isVisible()) << caso.nome << " " << static_cast<int>(saida);
        }
    }
}

TEST_F(VisoesControleTest, HistoricoVoltaAosArquivosPorFecharEEscESaiPorEsc) {
    // A kept copy of a send file: its header (long enough for the coverage
    // columns) and its trailer, scrambled line by line.
    const QString nome = kGrupo + QStringLiteral("_20261215025831.TXT");
    QDir().mkpath(platform::programPath(QStringLiteral("BKP")));
    QFile copia(platform::programPath(QStringLiteral("BKP/") + nome));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    for (const QString& linha : {QStringLiteral("0") + kGrupo + QString(285 - kGrupo.size(), u' '),
                                 QStringLiteral("9") + QString(285, u'0')}) {
        copia.write(platform::text::encodeWindows1252(kormov::Criptografa(linha)) + "\r\n");
    }
    copia.close();

    auto visao = abreVisao(&frmLOG::OptTXT);
    auto* arquivos = controleVisao<QListWidget>(*visao, "FileMoviment");
    ASSERT_EQ(arquivos->count(), 1);
    for (const SaidaVisao saida : {SaidaVisao::Clique, SaidaVisao::Esc}) {
        QTest::mouseClick(arquivos->viewport(), Qt::LeftButton, {},
                          arquivos->visualItemRect(arquivos->item(0)).center());
        EXPECT_EQ(controleVisao<QLabel>(*visao, "lblArqTxt")->text(), nome);
        QTest::mouseClick(controleVisao<QPushButton>(*visao, "CmdOK"), Qt::LeftButton);
        confereDisposicao(*visao, "historico");
        sai(*visao, saida);
        // Back at the file list, the window still open.
        EXPECT_TRUE(visao->isVisible());
        EXPECT_TRUE(arquivos->isVisible());
        EXPECT_FALSE(controleVisao(*visao, "ListView1")->isVisible());
    }
    // From the file list Esc leaves as "Voltar" does.
    sai(*visao, SaidaVisao::Esc);
    EXPECT_FALSE(visao->isVisible());
}

}  // namespace
}  // namespace exchangetest
