// An error a window hands to the connection library's error object, or shows
// itself where the library is missing.
#include "kormov/common/RelataErro.h"

#include "kormov/common/Mensagens.h"
#include "platform/com/ErrorInfo.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/InstalacaoTeste.h"
#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

using kormov::CaixaErro;
using platform::ui::MessageBoxSeam;

// SetUp and TearDown clear the message box recorder, so each test counts only its own boxes;
// TearDown also clears any error info left over.
class RelataErroTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        MessageBoxSeam::clear();
    }
    void TearDown() override {
        MessageBoxSeam::clear();
        platform::com::clearErrorInfo();
        ProgramFolderTest::TearDown();
    }

    // Error number 5 with a place and a description, the three parts that both box formats print.
    const platform::Error erro{5, QStringLiteral("Importacao - Gravar"),
                               QStringLiteral("Disco cheio")};
};

TEST_F(RelataErroTest, SemABibliotecaAJanelaMostraOErroNaSuaCaixa) {
    // In a bare program folder criaObjetoErro returns an empty object, so relataErro gets a null
    // pointer and must show the box itself.
    const auto objeto = kormov::criaObjetoErro();
    EXPECT_FALSE(objeto);
    // Detalhes puts number, place and description on labelled CRLF lines. Programa puts number and
    // place on the first line and appends the help text after a blank line.
    const struct {
        CaixaErro caixa;
        QString texto;
    } casos[] = {
        {CaixaErro::Detalhes, QStringLiteral("Número do Erro: 5\r\nLocal do Erro: Importacao - "
                                             "Gravar\r\nDescrição do Erro: Disco cheio")},
        {CaixaErro::Programa,
         QStringLiteral("Erro 5 - Importacao - Gravar\r\nDisco cheio\r\n\r\n") +
             kormov::kAjudaAnotarTela},
    };
    for (const auto& caso : casos) {
        MessageBoxSeam::clear();
        kormov::relataErro(objeto.get(), erro, caso.caixa);
        ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
        const auto& caixa = MessageBoxSeam::shown().front();
        EXPECT_EQ(caixa.text, caso.texto);
        EXPECT_EQ(caixa.icon, platform::ui::Icon::Critical);
        EXPECT_EQ(caixa.buttons, platform::ui::Buttons::Ok);
        EXPECT_EQ(caixa.title, kormov::kTituloPrograma);
    }
}

TEST_F(RelataErroTest, ComABibliotecaOErroSaiPeloRelatorioDelaENaoNumaSegundaCaixa) {
    // Installing the program files into the folder makes criaObjetoErro return an object.
    testsupport::instalaArquivosDoPrograma(folder());
    const auto objeto = kormov::criaObjetoErro();
    ASSERT_TRUE(objeto);
    for (const CaixaErro caixa : {CaixaErro::Detalhes, CaixaErro::Programa}) {
        MessageBoxSeam::clear();
        // The log file is removed before each call, so finding it afterwards proves this call
        // wrote it.
        QFile::remove(path(QStringLiteral("LOG/kormovlog.log")));
        kormov::relataErro(objeto.get(), erro, caixa);
        // Exactly one box appears, the library's report, whichever CaixaErro was asked for; it
        // still carries the error's place.
        ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
        const QString texto = MessageBoxSeam::shown().front().text;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Durante o processamento da operação")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Local do Erro: Importacao - Gravar")));
        // No error info is left set once the report is done.
        EXPECT_FALSE(platform::com::errorInfo());
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("LOG/kormovlog.log"))));
    }
}

}  // namespace
