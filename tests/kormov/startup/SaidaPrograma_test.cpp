// The exit status the program leaves behind for a script or the desktop
// session: a start-up that refuses to go on and one that fails are told apart,
// and neither passes for an ordinary end.
#include "tests/support/StartupFixture.h"

#include "kormov/startup/frmSplash.h"
#include "platform/registry/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/shell/SingleInstance.h"

#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace startuptest;
using platform::shell::kExitFailure;
using platform::shell::kExitRefused;

// One fatal start-up path: nome becomes the generated test's name, prepara arranges the failure
// and returns whatever must stay alive during start-up, outraPasta starts from folder() plus "2"
// so the folder check fails, and status is the expected exit code.
struct CasoSaida {
    const char* nome;
    // Whatever must stay alive while the program starts.
    std::function<std::shared_ptr<void>(const QString& pasta)> prepara;
    bool outraPasta;
    int status;
};

// The database of the program folder stamped with another version.
std::shared_ptr<void> versao(const QString& pasta, const char* texto) {
    // Opens the program folder's KORMOV.mdb with the configured password so the version stamp can
    // be rewritten before start-up reads it.
    platform::db::Connection banco;
    banco.open(QDir(pasta).filePath(QStringLiteral("KORMOV.mdb")),
               platform::Settings().databasePassword());
    // The UPDATE has no WHERE clause, so every FLAG row gets the new text.
    banco.execute(QStringLiteral("UPDATE FLAG SET FLAG_VERSAO = ?"), {QString::fromLatin1(texto)});
    // Nothing from this step needs to outlive the call.
    return std::shared_ptr<void>();
}

// Refusals (wrong folder, instance already held, restart not confirmed, update declined) expect
// kExitRefused; failures (database, library, newer or unupgradable version) expect kExitFailure.
const CasoSaida kCasos[] = {
    {"PastaErrada", [](const QString&) { return std::shared_ptr<void>(); }, true, kExitRefused},
    {"OutraInstancia",
     [](const QString&) {
         // The returned pointer keeps this first instance and its lock alive while the program
         // under test starts, so that program finds the lock taken.
         auto primeira = std::make_shared<platform::shell::SingleInstance>(
             platform::shell::SingleInstance::defaultPath());
         primeira->tryAcquire();
         return std::shared_ptr<void>(primeira);
     },
     false, kExitRefused},
    {"ReinicioPendente",
     [](const QString&) {
         // A pending-restart mark in the registry, answered No, so the program asks about the
         // restart and stops.
         platform::registry::Registry().setValue(
             QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vantora\\KorMov"), QStringLiteral("UPD"),
             platform::registry::Value::sz(QStringLiteral("TRAV ")));
         platform::ui::MessageBoxSeam::setNextAnswer(platform::ui::Answer::No);
         return std::shared_ptr<void>();
     },
     false, kExitRefused},
    {"BancoQueNaoAbre",
     [](const QString&) {
         // A wrong password makes the database fail to open.
         platform::Settings().setValue(QStringLiteral("Banco/Senha"), QStringLiteral("ERRADA"));
         return std::shared_ptr<void>();
     },
     false, kExitFailure},
    {"BibliotecaAusente",
     [](const QString& pasta) {
         QFile::remove(QDir(pasta).filePath(QStringLiteral("libKorConn.so")));
         return std::shared_ptr<void>();
     },
     false, kExitFailure},
    {"VersaoMaisNova", [](const QString& pasta) { return versao(pasta, "6.5"); }, false,
     kExitFailure},
    {"AtualizacaoRecusada",
     [](const QString& pasta) {
         // The same four answers that let VersaoAnteriorEAtualizadaNaCarga in frmMestre_test
         // succeed, except the last is No, so the update is declined at its final confirmation.
         for (auto a : {platform::ui::Answer::Ok, platform::ui::Answer::No,
                        platform::ui::Answer::Ok, platform::ui::Answer::No}) {
             platform::ui::MessageBoxSeam::setNextAnswer(a);
         }
         return versao(pasta, "6.3");
     },
     false, kExitRefused},
    // The file's tables already have what the steps of its version add.
    {"AtualizacaoQueFalha", [](const QString& pasta) { return versao(pasta, "4.3"); }, false,
     kExitFailure},
};

class SaidaPrograma : public StartupTest, public ::testing::WithParamInterface<CasoSaida> {};

TEST_P(SaidaPrograma, UmFimFatalDoInicioDeixaSeuProprioStatusDiferenteDeZero) {
    const CasoSaida& caso = GetParam();
    // Held until the test ends, so the lock taken by OutraInstancia is not released early.
    const std::shared_ptr<void> mantido = caso.prepara(folder());
    auto& inicio = inicia(caso.outraPasta ? folder() + QStringLiteral("2") : folder());
    // The checks only run once the splash's OK is pressed.
    QTest::mouseClick(&inicio.splash()->Command1(), Qt::LeftButton);
    EXPECT_TRUE(platform::shell::programEnded());
    EXPECT_EQ(platform::shell::programExitCode(), caso.status);
    // Whatever the cause, a fatal start never reports the ordinary status.
    EXPECT_NE(platform::shell::programExitCode(), platform::shell::kExitNormal);
}

INSTANTIATE_TEST_SUITE_P(Casos, SaidaPrograma, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoSaida>& info) {
                             return std::string(info.param.nome);
                         });

// After a successful start the program is still running, and ending it through endProgram() with
// no code leaves kExitNormal.
TEST_F(StartupTest, OFimPelaBarraEOrdinario) {
    auto& inicio = inicia(folder());
    QTest::mouseClick(&inicio.splash()->Command1(), Qt::LeftButton);
    ASSERT_FALSE(platform::shell::programEnded());
    platform::shell::endProgram();
    EXPECT_EQ(platform::shell::programExitCode(), platform::shell::kExitNormal);
}

}  // namespace
