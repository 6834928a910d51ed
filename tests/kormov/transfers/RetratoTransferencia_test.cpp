// The transfer windows as the user sees them with a family loaded: every
// caption fits its control and every control lies within its frame. With
// KORMOV_CAPTURAS naming a folder the pictures are saved there
// (scripts/screenshot-transferencias).
#include "tests/kormov/transfers/TransferenciaFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>

namespace {

using namespace testsupport;

class RetratoTransferenciaTest : public JanelaTransferenciaTest {
protected:
    void SetUp() override {
        JanelaTransferenciaTest::SetUp();
        familia();
        ctx.Conexao_Banco.execute(
            QStringLiteral("UPDATE MOVIMENTO SET MOV_NOME = ? WHERE MOV_CPF = ?"),
            {QStringLiteral("JOSÉ CARLOS DE ALBUQUERQUE MONTENEGRO"), kTitular});
    }

    // What of the window's shown controls is cut off: a caption wider than
    // its control, a control reaching out of its parent.
    QStringList cortados() const {
        QStringList cortes;
        for (const QWidget* c : janela->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(janela) || c->objectName().isEmpty() ||
                c->objectName().startsWith(QLatin1String("qt_"))) {
                continue;
            }
            const QWidget* pai = c->parentWidget();
            if (!pai->rect().contains(c->geometry())) {
                cortes << c->objectName() + QStringLiteral(" fora de ") + pai->objectName();
            }
            const QString texto = textoDoControle(c);
            if (texto.isEmpty()) {
                continue;
            }
            if (auto* l = qobject_cast<const QLabel*>(c); l && !l->wordWrap()) {
                if (l->fontMetrics().horizontalAdvance(texto) > l->contentsRect().width()) {
                    cortes << c->objectName() + QStringLiteral(": ") + texto;
                }
            } else if (qobject_cast<const QAbstractButton*>(c)) {
                if (c->sizeHint().width() > c->width()) {
                    cortes << c->objectName() + QStringLiteral(": ") + texto;
                }
            }
        }
        return cortes;
    }

    void retrata(const char* arquivo) {
        QCoreApplication::processEvents();
        EXPECT_EQ(cortados(), QStringList());
        const QImage figura = janela->grab().toImage();
        ASSERT_FALSE(figura.isNull());
        const QString pasta = qEnvironmentVariable("KORMOV_CAPTURAS");
        if (!pasta.isEmpty()) {
            EXPECT_TRUE(figura.save(QDir(pasta).filePath(QLatin1String(arquivo))));
        }
    }
};

TEST_F(RetratoTransferenciaTest, TransferenciaIndividualComOTitularCarregado) {
    abre("frmTransfInd");
    digita("TxtCPFInd", QStringLiteral("11144477735"));
    escolhe("CmbGrpParaMas", QStringLiteral("0002"));
    escolhe("CmbPlnParaMas", QStringLiteral("0003"));
    ASSERT_TRUE(visivel("LblNome"));
    retrata("transf-ind.png");
}

TEST_F(RetratoTransferenciaTest, TransferenciaEmMassaComOrigemEDestino) {
    abre("frmTransfMassa");
    escolhe("CmbPlnDeMas", QStringLiteral("0001"));
    escolhe("CmbGrpParaMas", QStringLiteral("0002"));
    escolhe("CmbPlnParaMas", QStringLiteral("0003"));
    retrata("transf-massa.png");
}

TEST_F(RetratoTransferenciaTest, AlteracaoDeCapitalComAsCoberturasDoPlano) {
    // By age band, so that every coverage of the plan has its box.
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE PLANO SET PLA_TIPO_ESCALA = 'FE' WHERE "
                                             "PLA_CODSBG = ? AND PLA_PLANO = 1"),
                              {kGrupo1});
    abre("frmAltCap");
    escolhe("CmbPlano", QStringLiteral("0001"));
    w<QRadioButton>("optFator")->click();
    QCoreApplication::processEvents();
    digita("txtFator", QStringLiteral("1,05"));
    for (const char* caixa : {"Chk_Cap_1", "Chk_Cap_3"}) {
        w<QCheckBox>(caixa)->setChecked(true);
    }
    ASSERT_TRUE(visivel("FrOpcoes"));
    retrata("alt-cap.png");
}

}  // namespace
