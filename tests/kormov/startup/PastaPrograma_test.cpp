/*
 * Checks pastaProgramaCorreta, which tells whether the folder of the running executable matches
 * the folder in force, and mensagemPastaIncorreta, which builds the warning shown when they
 * differ. The cases expect a comparison that ignores letter case, accented letters included, and
 * nothing more: no trailing-slash removal, no resolution of "..", and no prefix match.
 */
#include "kormov/startup/PastaPrograma.h"

#include <gtest/gtest.h>

namespace {

// One row: the executable's folder, the folder in force, and the verdict expected for the pair.
struct Caso {
    const char* executavel;
    const char* emVigor;
    bool correta;
};

class PastaProgramaCorreta : public ::testing::TestWithParam<Caso> {};

// Every case is judged by the boolean alone, with both paths printed on failure.
TEST_P(PastaProgramaCorreta, ComparesTheFoldersInUpperCaseExactly) {
    const Caso& c = GetParam();
    EXPECT_EQ(
        kormov::pastaProgramaCorreta(QString::fromUtf8(c.executavel), QString::fromUtf8(c.emVigor)),
        c.correta)
        << c.executavel << " against " << c.emVigor;
}

// For example "/opt/kormov/" against "/opt/kormov" is false because the slash is kept, and
// "/opt/kormov/bin" is false because a subfolder is not the folder; an empty executable folder
// never matches.
INSTANTIATE_TEST_SUITE_P(Casos, PastaProgramaCorreta,
                         ::testing::Values(Caso{"/opt/kormov", "/opt/kormov", true},
                                           // The case of the letters does not matter...
                                           Caso{"/opt/KORMOV", "/opt/kormov", true},
                                           Caso{"/Opt/Kormov", "/OPT/KORMOV", true},
                                           Caso{"/opt/pastaçã", "/OPT/PASTAÇÃ", true},
                                           // ...but any other folder does.
                                           Caso{"/opt/kormov2", "/opt/kormov", false},
                                           Caso{"/opt/kormov/", "/opt/kormov", false},
                                           Caso{"/srv/kormov", "/opt/kormov", false},
                                           Caso{"/opt/kormov/bin", "/opt/kormov", false},
                                           Caso{"/opt/../opt/kormov", "/opt/kormov", false},
                                           Caso{"", "/opt/kormov", false}),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             // The index names each case, since the paths hold slashes and accents
                             // that gtest does not accept in test names.
                             return std::to_string(info.index);
                         });

TEST(MensagemPastaIncorreta, NamesTheFolderInForce) {
    // The folder in force is spliced into the middle of the message exactly as passed.
    EXPECT_EQ(kormov::mensagemPastaIncorreta(QStringLiteral("/opt/kormov")),
              QStringLiteral("ATENÇÃO!\r\n\r\nPara que o KORMOV funcione, o mesmo deverá ser "
                             "instalado no diretório /opt/kormov, que é o seu diretório padrão."
                             "\r\n\r\nQualquer dúvida, favor entrar em contato com o nosso "
                             "Departamento de Informática - HelpKor.\r\nTelefone: 0800-3141500"));
}

}  // namespace
