// The update check and the update lock through the installed library.
#include "korconn/KorConn.h"
#include "korconn/modRegistry.h"
#include "platform/com/CriarObjeto.h"
#include "platform/registry/Autostart.h"
#include "platform/ui/MessageBox.h"
#include "tests/korconn/TrocaComServidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace korconn::teste {
namespace {

using platform::com::CriarObjeto;
using platform::ui::MessageBoxSeam;

// The installed files' time: 20/02/2009 12:25.
const QDateTime kInstalado(QDate(2009, 2, 20), QTime(12, 25));

// Fixture over TrocaComServidor whose two helpers create a new _Atualizar object through its
// ProgID on every call, so each check and each lock query goes through the library's creation path
// instead of a held instance.
class Atualizacao : public TrocaComServidor {
protected:
    bool ExisteUpdate() {
        // Per the tests below, the check compares the server's ATIVA packages with the installed
        // files, downloads newer ones into UPD, may replace the updater at once, and returns
        // whether anything was fetched.
        return CriarObjeto<_Atualizar>(ProgIdAtualizar)->ExisteUpdateDoSistema();
    }
    // The lock result depends on the "UPD" setting and on whether the UPD folder exists and what
    // it holds; TheLockValues lists the combinations.
    bool Travado() { return CriarObjeto<_Atualizar>(ProgIdAtualizar)->SistemaTravado(); }
};

// A server folder whose only file is not a .upd package yields no update, and no UPD folder is
// created.
TEST_F(Atualizacao, NoPackageOnTheServer) {
    servidor().put(QStringLiteral("ATIVA/leiame.txt"), "x");
    EXPECT_FALSE(ExisteUpdate());
    EXPECT_FALSE(Existe(QStringLiteral("UPD")));
}

// Package names end in a twelve-digit stamp that the tests line up, to the minute, with the
// installed files' time; a stamp equal to or older than that time is not newer, so nothing is
// fetched and no lock follows.
TEST_F(Atualizacao, PackagesNoNewerThanTheInstalledFilesFetchNothing) {
    Gravar(QStringLiteral("kormov"), "instalado", kInstalado);
    servidor().put(QStringLiteral("ATIVA/KorMov_200902201225.upd"), "mesma idade");
    servidor().put(QStringLiteral("ATIVA/KorMov_200801010000.upd"), "mais velho");
    EXPECT_FALSE(ExisteUpdate());
    EXPECT_FALSE(Existe(QStringLiteral("UPD")));
    EXPECT_FALSE(Travado());
}

// Four packages, four outcomes: the one a minute newer is fetched; the help package of equal age
// is skipped; the one with no local file is fetched; the unknown component, though far newer, is
// ignored. Fetched files go into UPD under the local file's lower-case name plus an underscore.
TEST_F(Atualizacao, NewerAndAbsentFilesAreFetchedUnderTheirLocalNames) {
    // On disk in another letter case: the package is still named in lower case.
    Gravar(QStringLiteral("KorMov"), "instalado", kInstalado);
    Gravar(QStringLiteral("kormovhlp.chm"), "ajuda", kInstalado);
    servidor().put(QStringLiteral("ATIVA/KorMov_200902201226.upd"), "um minuto mais novo");
    servidor().put(QStringLiteral("ATIVA/KorMovHlp_200902201225.upd"), "mesma idade");
    servidor().put(QStringLiteral("ATIVA/Dovoruv_200902201225.upd"), "sem arquivo local");
    // A component the installation does not have is never fetched.
    servidor().put(QStringLiteral("ATIVA/KorMovDoc_209912312359.upd"), "desconhecido");

    EXPECT_TRUE(ExisteUpdate());
    // Exactly two files: neither the equal-age package nor the unknown component left anything in
    // UPD.
    EXPECT_EQ(Arquivos(QStringLiteral("UPD")),
              (QStringList{QStringLiteral("dovoruv.dll_"), QStringLiteral("kormov_")}));
    EXPECT_EQ(Ler(QStringLiteral("UPD/kormov_")), QByteArray("um minuto mais novo"));
    EXPECT_EQ(Ler(QStringLiteral("UPD/dovoruv.dll_")), QByteArray("sem arquivo local"));
    // Nothing half-downloaded is left beside the folder, and the updater is untouched.
    EXPECT_EQ(Arquivos(QString()).filter(QStringLiteral("parcial")), QStringList());
    // No updater package was on the server, so the updater keeps its installed content.
    EXPECT_EQ(Ler(QStringLiteral("korupdate")), QByteArray("atualizador instalado"));
    // A UPD folder holding packages is what makes the lock read true here.
    EXPECT_TRUE(Travado());
    EXPECT_TRUE(Ler(QStringLiteral("LOG/kormovlog.log")).contains("Capturando arquivo kormov"));
}

// An updater package is stored in UPD like any other and is also copied over the updater at once;
// the copy must stay executable.
TEST_F(Atualizacao, ANewUpdaterReplacesTheInstalledOneAtOnce) {
    Gravar(QStringLiteral("korupdate"), "atualizador antigo", kInstalado);
    servidor().put(QStringLiteral("ATIVA/KorUpdate_201001010000.upd"), "atualizador novo");
    EXPECT_TRUE(ExisteUpdate());
    EXPECT_EQ(Ler(QStringLiteral("UPD/korupdate_")), QByteArray("atualizador novo"));
    EXPECT_EQ(Ler(QStringLiteral("korupdate")), QByteArray("atualizador novo"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("korupdate"))).isExecutable());
}

// A folder at korupdate.novo blocks the path the new updater is first copied to. The check then
// fails with number 75 and the installed updater keeps its old content, so the updater is never
// overwritten before the copy succeeds.
TEST_F(Atualizacao, AnUpdaterThatCannotBePutInPlaceLeavesTheInstalledOneWhole) {
    Gravar(QStringLiteral("korupdate"), "atualizador antigo", kInstalado);
    // A folder where the new program would be copied makes the copy fail.
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("korupdate.novo/ocupado")));
    servidor().put(QStringLiteral("ATIVA/KorUpdate_201001010000.upd"), "atualizador novo");
    const platform::Error e = Falha([&] { ExisteUpdate(); });
    EXPECT_EQ(e.number(), 75);
    EXPECT_EQ(Ler(QStringLiteral("korupdate")), QByteArray("atualizador antigo"));
}

// Without the updater program the check refuses before downloading anything. It raises
// erroPrograma under the check's source, with a message that ends by asking to open the program
// again, and no UPD folder appears.
TEST_F(Atualizacao, WithoutTheUpdaterNothingIsFetched) {
    QFile::remove(path(QStringLiteral("korupdate")));
    servidor().put(QStringLiteral("ATIVA/KorMov_209912312359.upd"), "novo");
    const platform::Error e = Falha([&] { ExisteUpdate(); });
    EXPECT_EQ(e.number(), platform::erroPrograma);
    EXPECT_EQ(e.source(), QStringLiteral("Atualização - Existe Update do Sistema"));
    EXPECT_TRUE(e.description().endsWith(QStringLiteral(
        "acessar novamente o KORMOV paraprocessamento das atualizações do sistema")));
    EXPECT_FALSE(Existe(QStringLiteral("UPD")));
}

// Lock table: the setting locks only when it trims to exactly "TRAV", so " TRAV " locks and "trav"
// does not; "DEST" alone does not lock; an empty UPD folder locks; a UPD folder holding a package
// locks whatever the setting.
TEST_F(Atualizacao, TheLockValues) {
    const struct {
        const char* valor;
        bool pastaComPacote;
        bool pastaVazia;
        bool travado;
    } casos[] = {
        {" TRAV ", false, false, true}, {"trav", false, false, false},
        {"DEST", false, false, false},  {nullptr, false, true, true},
        {"DEST", true, false, true},
    };
    for (const auto& caso : casos) {
        // A null row is labelled "(none)" so the trace never receives a null pointer.
        SCOPED_TRACE(caso.valor ? caso.valor : "(none)");
        // Each row starts with no UPD folder, whatever the row before it created.
        QDir(path(QStringLiteral("UPD"))).removeRecursively();
        // The setting is never cleared between rows, so the null row runs with "DEST" from the row
        // before it still stored.
        if (caso.valor) {
            modRegistry::GravarConfiguracao(QStringLiteral("UPD"), QString::fromLatin1(caso.valor));
        }
        if (caso.pastaVazia || caso.pastaComPacote) {
            QDir().mkpath(path(QStringLiteral("UPD")));
        }
        if (caso.pastaComPacote) {
            Gravar(QStringLiteral("UPD/kormov_"), "pacote");
        }
        EXPECT_EQ(Travado(), caso.travado);
    }
}

// An empty UPD folder locks until a check runs. A check that fetches nothing removes the folder
// and lifts the lock, both with no package on the server and with one only as old as the installed
// file.
TEST_F(Atualizacao, AnEmptyUpdateFolderLocksUntilACheckFindsNothingToFetch) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("UPD"))));
    EXPECT_TRUE(Travado());
    Gravar(QStringLiteral("kormov"), "instalado", kInstalado);
    // Each pass recreates the folder, because the previous pass's check removed it.
    for (const bool comPacoteNoServidor : {false, true}) {
        SCOPED_TRACE(comPacoteNoServidor);
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("UPD"))));
        if (comPacoteNoServidor) {
            servidor().put(QStringLiteral("ATIVA/KorMov_200902201225.upd"), "mesma idade");
        }
        EXPECT_FALSE(ExisteUpdate());
        EXPECT_FALSE(Existe(QStringLiteral("UPD")));
        EXPECT_FALSE(Travado());
    }
}

// The package's permissions are cleared so the server cannot read it. The failed download must
// leave neither a UPD folder nor a lock behind.
TEST_F(Atualizacao, ACheckThatFailsBeforeSavingAPackageLeavesNoLock) {
    servidor().put(QStringLiteral("ATIVA/KorMov_209912312359.upd"), "novo");
    // The server cannot read the package: its download fails.
    ASSERT_TRUE(
        QFile::setPermissions(servidor().path(QStringLiteral("ATIVA/KorMov_209912312359.upd")),
                              QFileDevice::Permissions()));
    const platform::Error e = Falha([&] { ExisteUpdate(); });
    EXPECT_EQ(e.source(), QStringLiteral("Atualização - Existe Update do Sistema"));
    EXPECT_FALSE(Existe(QStringLiteral("UPD")));
    EXPECT_FALSE(Travado());
}

// UPD is a link to a folder outside the program folder. It reads as locked, but the check refuses
// it with erroPrograma, writes nothing through it, leaves the link in place and leaves no partial
// file.
TEST_F(Atualizacao, AnUpdateFolderThatIsALinkLocksAndIsRefused) {
    QTemporaryDir fora;
    ASSERT_TRUE(QFile::link(fora.path(), path(QStringLiteral("UPD"))));
    servidor().put(QStringLiteral("ATIVA/KorMov_209912312359.upd"), "novo");
    EXPECT_TRUE(Travado());
    const platform::Error e = Falha([&] { ExisteUpdate(); });
    EXPECT_EQ(e.number(), platform::erroPrograma);
    EXPECT_EQ(e.source(), QStringLiteral("Atualização - Existe Update do Sistema"));
    EXPECT_TRUE(e.description().startsWith(
        QStringLiteral("A pasta de atualizações \"UPD\" da pasta do KorMov não é uma pasta comum")))
        << e.description().toStdString();
    // Had the check written through the link, the package would be in this outside folder.
    EXPECT_TRUE(QDir(fora.path()).isEmpty());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("UPD"))).isSymLink());
    EXPECT_EQ(Arquivos(QString()).filter(QStringLiteral("parcial")), QStringList());
}

// Answering No to the restart question: TravarSistema has already stored "TRAV", pointed the
// run-at-start value at the updater and created the autostart entry. It then raises erroPrograma
// with the refusal message, and no restart happens.
TEST_F(Atualizacao, DecliningTheRestartLeavesTheLockAndTheRunEntry) {
    // The seam answers the next message box and records what was shown.
    MessageBoxSeam::setNextAnswer(platform::ui::Answer::No);
    const platform::Error e =
        Falha([&] { CriarObjeto<_Atualizar>(ProgIdAtualizar)->TravarSistema(); });
    EXPECT_EQ(e.number(), platform::erroPrograma);
    EXPECT_EQ(e.source(), QStringLiteral("Atualização - Travar Sistema"));
    EXPECT_EQ(e.description(),
              QStringLiteral("\r\n\r\nAtenção...\r\n\r\nVocê decidiu não reiniciar o "
                             "computador\r\n\r\nO Sistema KorMov não poderá executar todas as "
                             "operações\r\nnecessárias para seu perfeito funcionamento até que "
                             "você\r\nreinicie o computador"));
    EXPECT_EQ(modRegistry::LerConfiguracao(QStringLiteral("UPD")), QStringLiteral("TRAV"));
    EXPECT_EQ(modRegistry::LerExecucaoAutomatica(), path(QStringLiteral("korupdate")));
    EXPECT_TRUE(QFile::exists(platform::registry::autostartPath(QStringLiteral("KorMovUPD"))));
    EXPECT_FALSE(Existe(QStringLiteral("reiniciado")));

    // Only one question is asked: Yes/No with the second button as default and an exclamation
    // icon.
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    const auto& pergunta = MessageBoxSeam::shown().front();
    EXPECT_EQ(pergunta.title, QStringLiteral("Vantora - Conexão com Vantora"));
    EXPECT_EQ(pergunta.buttons, platform::ui::Buttons::YesNo);
    EXPECT_EQ(pergunta.defaultButton, platform::ui::DefaultButton::Second);
    EXPECT_EQ(pergunta.icon, platform::ui::Icon::Exclamation);
    EXPECT_TRUE(pergunta.text.startsWith(
        QStringLiteral("Cliente: Vantora\r\nSistema: Conexão com Vantora\r\n\r\n")));
    EXPECT_TRUE(
        pergunta.text.contains(QStringLiteral("Telefone: 0800 - 3141500\r\n\r\nDeseja "
                                              "reiniciar o computador agora ?\r\n")));
    EXPECT_TRUE(pergunta.text.endsWith(QStringLiteral("abertos em seu computador\r\n")));
    // With no UPD folder, the lock comes from the stored "TRAV" alone.
    EXPECT_TRUE(Travado());
}

// Answering Yes runs the restart command, and the setting still reads "TRAV".
TEST_F(Atualizacao, AcceptingTheRestartRunsTheRestartCommand) {
    MessageBoxSeam::setNextAnswer(platform::ui::Answer::Yes);
    CriarObjeto<_Atualizar>(ProgIdAtualizar)->TravarSistema();
    EXPECT_TRUE(Reiniciou());
    EXPECT_EQ(modRegistry::LerConfiguracao(QStringLiteral("UPD")), QStringLiteral("TRAV"));
}

// Configuration reads come back as text. A string with an embedded NUL reads up to the NUL, a
// DWORD reads as decimal, and a missing value or key reads as an empty string.
TEST_F(Atualizacao, RegistryValuesReadBackAsText) {
    using platform::registry::Registry;
    using platform::registry::Value;
    // The direct writes below go to this key, and LerConfiguracao reads them back, so this is the
    // key that GravarConfiguracao and LerConfiguracao use.
    const QString chave = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vantora\\KorMov");
    modRegistry::GravarConfiguracao(QStringLiteral("Texto"), QStringLiteral("Valor ção"));
    Registry().setValue(
        chave, QStringLiteral("ComNul"),
        Value::sz(QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("depois")));
    Registry().setValue(chave, QStringLiteral("Numero"), Value::dwordValue(4096));
    EXPECT_EQ(modRegistry::LerConfiguracao(QStringLiteral("Texto")), QStringLiteral("Valor ção"));
    EXPECT_EQ(modRegistry::LerConfiguracao(QStringLiteral("ComNul")), QStringLiteral("antes"));
    EXPECT_EQ(modRegistry::LerConfiguracao(QStringLiteral("Numero")), QStringLiteral("4096"));
    EXPECT_EQ(modRegistry::LerConfiguracao(QStringLiteral("Falta")), QString());
    EXPECT_EQ(modRegistry::LerChave(modRegistry::HKEY_LOCAL_MACHINE,
                                    QStringLiteral("Software\\Nada"), QStringLiteral("Texto")),
              QString());
    // Reading from a missing key must not create it.
    EXPECT_FALSE(Registry().keyExists(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Nada")));
}

}  // namespace
}  // namespace korconn::teste
