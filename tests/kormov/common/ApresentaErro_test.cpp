/*
 * Checks that kormov::trataErros runs a callable, stops it at the first exception it throws, and
 * reports that exception in a single critical message box, while a callable that throws nothing
 * makes it return true and shows no box. MessageBoxSeam records boxes instead of showing them, so
 * each case clears it first and then reads back what was recorded.
 */
#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Mensagens.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using platform::ui::MessageBoxSeam;

// A platform::Error and a plain std::runtime_error must produce the same kind of box; only the
// opening text differs, and the help line follows it after a blank line.
TEST(ApresentaErro, OErroLevantadoApareceNaCaixaDoPrograma) {
    const struct {
        std::function<void()> levanta;
        QString inicio;
    } casos[] = {
        {[] {
             throw platform::Error(platform::erroSemArquivo, QStringLiteral("Recepcao.Recebe"),
                                   QStringLiteral("Arquivo não existe"));
         },
         QStringLiteral("Erro -2147221502 - Recepcao.Recebe\r\nArquivo não existe")},
        {[] { throw std::runtime_error("disco cheio"); }, QStringLiteral("disco cheio")},
    };
    for (const auto& caso : casos) {
        MessageBoxSeam::clear();
        bool seguiu = false;
        // trataErros returns false when the callable threw, and seguiu stays false because the
        // throw skips the line after it.
        EXPECT_FALSE(kormov::trataErros([&] {
            caso.levanta();
            seguiu = true;
        }));
        EXPECT_FALSE(seguiu);
        ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
        const auto& caixa = MessageBoxSeam::shown()[0];
        EXPECT_EQ(caixa.text, caso.inicio + QStringLiteral("\r\n\r\n") + kormov::kAjudaAnotarTela);
        EXPECT_EQ(caixa.icon, platform::ui::Icon::Critical);
        EXPECT_EQ(caixa.buttons, platform::ui::Buttons::Ok);
        EXPECT_EQ(caixa.title, kormov::kTituloPrograma);
    }
}

TEST(ApresentaErro, UmTratadorSemErroNaoMostraNada) {
    MessageBoxSeam::clear();
    int vezes = 0;
    EXPECT_TRUE(kormov::trataErros([&] { ++vezes; }));
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
}

}  // namespace
