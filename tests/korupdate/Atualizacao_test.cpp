// The update sequence run in the test process on an installed program folder,
// with the real korregsvr and the real library.
#include "korconn/KorConn.h"
#include "korconn/frmBarraDeProgresso.h"
#include "korupdate/StepObserver.h"
#include "korupdate/clsAtualizacao.h"
#include "korupdate/modFuncao.h"
#include "korupdate/modGeral.h"
#include "platform/com/CriarObjeto.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "tests/korupdate/PastaInstalada.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>

namespace korupdate::teste {
namespace {

using platform::ui::Icon;
using platform::ui::MessageBoxSeam;

// Title of the single success box, repeated as its first line.
const QString kSucessoTitulo = QStringLiteral("Vantora S/A - Atualização do Sistema KorMov");

class Atualizacao : public PastaInstalada {
protected:
    // Resets the step observer so that a lambda capturing a finished test's locals is never called
    // again.
    void TearDown() override {
        setStepObserver({});
        PastaInstalada::TearDown();
    }

    // Sets the app path, then runs one whole update and returns its exit code: 0 after success, 1
    // after every failure these tests cause.
    int Rodar() {
        SetarAppPath();
        clsAtualizacao atualizacao;
        return atualizacao.KorMov();
    }

    static const std::vector<MessageBoxSeam::Shown>& Caixas() { return MessageBoxSeam::shown(); }

    // The run's log, read as Latin-1.
    QString Log() const { return QString::fromLatin1(read(QStringLiteral("LOG/kormovlog.log"))); }

    // Nothing of a run is left beside the installed files.
    void SemRestos() const {
        // No name with .novo or .anterior, nor korupdate.andamento, may remain after a run,
        // whether it worked or not.
        for (const QString& nome : Arquivos()) {
            EXPECT_FALSE(nome.endsWith(QLatin1String(".novo")) ||
                         nome.endsWith(QLatin1String(".anterior")) ||
                         nome == QLatin1String("korupdate.andamento"))
                << nome.toStdString();
        }
    }

    // The folder as it was installed, with the update still waiting for a retry.
    void IntactaParaNovaTentativa(const QStringList& pacotes) const {
        EXPECT_EQ(read(QStringLiteral("kormov")), ProgramaAntigo());
        EXPECT_EQ(read(QStringLiteral("libKorConn.so")), BibliotecaAntiga());
        EXPECT_EQ(Arquivos(QStringLiteral("UPD")), pacotes);
        // TRAV is the lock still in place; a successful run leaves DEST instead.
        EXPECT_EQ(Trava(), QStringLiteral("TRAV"));
        // The updater stays set to start on its own, so the next logon tries again.
        EXPECT_EQ(ExecucaoAutomatica(), path(QStringLiteral("korupdate")));
        EXPECT_TRUE(ExisteAutostart());
        SemRestos();
        // The old program starts and sees itself locked.
        EXPECT_EQ(IniciarPrograma(), QStringLiteral("antigo travado"));
    }
};

// Program and library are replaced, the lock becomes DEST, UPD and the autostart entries go, and
// the new library is found by its ProgID.
TEST_F(Atualizacao, ACompleteRunReplacesTheFilesAndClearsTheLock) {
    Pacote(QStringLiteral("kormov_"), ProgramaNovo());
    Pacote(QStringLiteral("libkorconn.so_"), BibliotecaNova());
    // The updater's own package is not applied: its file stays byte for byte as before.
    Pacote(QStringLiteral("korupdate_"), "o atualizador já trocado pela biblioteca");
    Pacote(QStringLiteral("vantzip.dll_"), "biblioteca de outro sistema");
    Pacote(QStringLiteral("kormovhlp.chm_"), "ajuda de outro sistema");
    const QByteArray atualizador = read(QStringLiteral("korupdate"));

    // While a package is applied the bar counts the packages.
    QStringList barra;
    // Records bar value and maximum each time a copy step is reported.
    setStepObserver([&](const QString& passo) {
        if (passo.startsWith(QLatin1String("copia "))) {
            const auto& pgb = korconn::frmBarraDeProgresso::Janela().pgbBarraDeProgresso();
            barra.append(passo + u' ' + QString::number(pgb.value()) + u'/' +
                         QString::number(pgb.maximum()));
        }
    });

    EXPECT_EQ(Rodar(), 0);

    EXPECT_EQ(read(QStringLiteral("kormov")), ProgramaNovo());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("kormov"))).isExecutable());
    EXPECT_EQ(read(QStringLiteral("libKorConn.so")), BibliotecaNova());
    EXPECT_EQ(read(QStringLiteral("korupdate")), atualizador);
    EXPECT_EQ(Trava(), QStringLiteral("DEST"));
    EXPECT_FALSE(Existe(QStringLiteral("UPD")));
    EXPECT_EQ(ExecucaoAutomatica(), QString());
    EXPECT_FALSE(ExisteAutostart());
    SemRestos();
    // Packages of components this system has no file for are only noted.
    EXPECT_TRUE(Log().contains(QStringLiteral("vantzip.dll_")));
    EXPECT_TRUE(Log().contains(QStringLiteral("kormovhlp.chm_")));
    EXPECT_FALSE(Existe(QStringLiteral("vantzip.dll")));
    // Two copy steps for the two packages applied; each bar shows maximum 5, one per package in
    // UPD.
    ASSERT_EQ(barra.size(), 2);
    for (const QString& passo : barra) {
        EXPECT_TRUE(passo.endsWith(QLatin1String("/5"))) << passo.toStdString();
    }

    ASSERT_EQ(Caixas().size(), 1u);
    EXPECT_EQ(Caixas()[0].title, kSucessoTitulo);
    EXPECT_EQ(Caixas()[0].icon, Icon::Exclamation);
    EXPECT_EQ(Caixas()[0].text,
              kSucessoTitulo +
                  QStringLiteral("\r\n\r\nO processamento de Atualização do Sistema KorMov foi "
                                 "concluído com sucesso\r\n\r\nO Sistema KorMov está disponível "
                                 "para operação.\r\n\r\nEm caso de dúvidas, favor entrar em "
                                 "contato com nosso Departamento de Informática - HelKor.\r\n"
                                 "Telefone: 0800 3141500\r\n"));
    // The progress window is gone, and it is the updater's lower one.
    EXPECT_FALSE(korconn::frmBarraDeProgresso::Janela().isVisible());
    // The progress window measures 5115 by 1665 twips.
    EXPECT_EQ(korconn::frmBarraDeProgresso::Janela().size(), platform::ui::twipsSize(5115, 1665));

    // The new library is registered and created by its ProgID, and the
    // program starts free of the lock.
    const platform::registry::Registry registro;
    // The CLSID under the ProgID must point to the installed library's real path.
    const auto clsid =
        registro.text(QStringLiteral("HKEY_CLASSES_ROOT\\KorConn.Atualizar\\CLSID"), QString());
    ASSERT_TRUE(clsid.has_value());
    EXPECT_EQ(registro.text(QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\") + *clsid +
                                QStringLiteral("\\InprocServer32"),
                            QString()),
              QFileInfo(path(QStringLiteral("libKorConn.so"))).canonicalFilePath());
    // An object created by ProgID reports the system as not locked.
    EXPECT_FALSE(platform::com::CriarObjeto<korconn::_Atualizar>(
                     QString::fromLatin1(korconn::ProgIdAtualizar))
                     ->SistemaTravado());
    EXPECT_EQ(IniciarPrograma(), QStringLiteral("novo livre"));
}

// Package names match whatever their case and may carry a stamp before the final underscore; a
// package of the updater alone leaves the program as it was.
TEST_F(Atualizacao, PackageNamesInCapitalsAndTheUpdaterAlone) {
    const struct {
        const char* pacote;
        bool programaNovo;
    } casos[] = {{"KORMOV_", true}, {"kormov_200912312359_", true}, {"korupdate_", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.pacote);
        // Each case starts from a fresh installation.
        Instalar();
        MessageBoxSeam::clear();
        Pacote(QString::fromLatin1(caso.pacote), ProgramaNovo());
        EXPECT_EQ(Rodar(), 0);
        EXPECT_EQ(read(QStringLiteral("kormov")),
                  caso.programaNovo ? ProgramaNovo() : ProgramaAntigo());
        EXPECT_TRUE(Arquivos().contains(QStringLiteral("kormov")));
        // A package named in capitals still writes the lower-case file.
        EXPECT_FALSE(Arquivos().contains(QStringLiteral("KORMOV")));
        EXPECT_EQ(Trava(), QStringLiteral("DEST"));
        EXPECT_FALSE(Existe(QStringLiteral("UPD")));
        EXPECT_FALSE(ExisteAutostart());
        ASSERT_EQ(Caixas().size(), 1u);
        EXPECT_EQ(Caixas()[0].title, kSucessoTitulo);
    }
}

// A copy that fails after others worked puts every replaced file back and keeps UPD for the next
// logon, where the run succeeds.
TEST_F(Atualizacao, AFailedCopyPutsEveryReplacedFileBack) {
    Pacote(QStringLiteral("kormov_"), ProgramaNovo());
    Pacote(QStringLiteral("libkorconn.so_"), BibliotecaNova());
    // Something in the way of the library's new copy makes it fail, whichever
    // package comes first.
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("libKorConn.so.novo/ocupado")));

    EXPECT_EQ(Rodar(), 1);

    // The blocker goes first so the folder check sees only what the run left.
    ASSERT_TRUE(QDir(path(QStringLiteral("libKorConn.so.novo"))).removeRecursively());
    IntactaParaNovaTentativa({QStringLiteral("kormov_"), QStringLiteral("libkorconn.so_")});
    ASSERT_EQ(Caixas().size(), 1u);
    EXPECT_EQ(Caixas()[0].title, QStringLiteral("Vantora S/A"));
    EXPECT_EQ(Caixas()[0].icon, Icon::Critical);
    EXPECT_TRUE(Caixas()[0].text.contains(
        QStringLiteral("Número do Erro: 75\r\nLocal do Erro: Atualizacao - Aplicar Arquivo\r\n"
                       "Descrição do Erro: \r\nErro de acesso ao caminho/arquivo\r\n") +
        path(QStringLiteral("libKorConn.so"))));

    // The retry at the next logon completes the update.
    MessageBoxSeam::clear();
    // Once the blocker is gone, the retry applies both packages.
    EXPECT_EQ(Rodar(), 0);
    EXPECT_EQ(read(QStringLiteral("kormov")), ProgramaNovo());
    EXPECT_EQ(read(QStringLiteral("libKorConn.so")), BibliotecaNova());
    EXPECT_EQ(IniciarPrograma(), QStringLiteral("novo livre"));
}

// A library that cannot register fails the run; the old library comes back registered, shown by
// the object still reporting the lock.
TEST_F(Atualizacao, AFailedRegistrationPutsTheLibraryBackRegistered) {
    Pacote(QStringLiteral("kormov_"), ProgramaNovo());
    Pacote(QStringLiteral("libkorconn.so_"), "não é uma biblioteca");

    EXPECT_EQ(Rodar(), 1);

    IntactaParaNovaTentativa({QStringLiteral("kormov_"), QStringLiteral("libkorconn.so_")});
    EXPECT_TRUE(platform::com::CriarObjeto<korconn::_Atualizar>(
                    QString::fromLatin1(korconn::ProgIdAtualizar))
                    ->SistemaTravado());
    ASSERT_EQ(Caixas().size(), 1u);
    EXPECT_TRUE(Caixas()[0].text.contains(QStringLiteral(
        "Número do Erro: -2147221503\r\nLocal do Erro: Módulo Register Server - Register Server "
        "REG\r\nDescrição do Erro: \r\nInclusão de Registro\r\nEsta operação não pode ser "
        "concluída\r\nCausa provável:\r\nTalvez você não tenha permissão de acesso ao computador "
        "para executar esta operação\r\nEntre em contado com seu Administrador do Sistema "
        "informando o conteúdo desta mensagem\r\n\r\nVocê deverá acessar novamente o KorMov.")));
}

// Every case puts in UPD something that is not a package of this installation; each one fails
// before changing anything, and the outside file is never written, not even through a link.
TEST_F(Atualizacao, PackagesThatAreNotTheInstallationsAreRefused) {
    QTemporaryDir fora;
    const QString alheio = fora.filePath(QStringLiteral("alheio"));
    {
        QFile arquivo(alheio);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("arquivo de fora da pasta");
    }
    const QString violacao = QStringLiteral(
        "Número do Erro: -2147221503\r\nLocal do Erro: Atualizacao - KorMov\r\nDescrição do "
        "Erro: \r\nNão foi possível localizar os arquivos de Atualização do Sistema\r\nou\r\n"
        "ocorreu violação de arquivos de Atualização\r\n");
    const struct {
        const char* nome;
        std::function<void(const QString&)> criar;
        QString texto;
    } casos[] = {
        {"leiame.txt_", [&](const QString& n) { Pacote(n, "texto"); }, violacao},
        // The shared platform library is no component an update replaces.
        {"libkormovplatform.so_", [&](const QString& n) { Pacote(n, "x"); }, violacao},
        {"kormov_", [&](const QString& n) { QDir().mkpath(path(QStringLiteral("UPD/") + n)); },
         violacao},
        {"kormov_",
         [&](const QString& n) {
             QDir().mkpath(path(QStringLiteral("UPD")));
             // A link under a valid package name that points to a file outside the folder.
             QFile::link(alheio, path(QStringLiteral("UPD/") + n));
         },
         violacao},
        {"kormov", [&](const QString& n) { Pacote(n, "sem sublinhado"); },
         QStringLiteral("Número do Erro: 5\r\nLocal do Erro: Atualizacao - Aplicar Arquivo\r\n"
                        "Descrição do Erro: \r\nChamada de procedimento ou argumento inválido")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Instalar();
        MessageBoxSeam::clear();
        caso.criar(QString::fromLatin1(caso.nome));
        EXPECT_EQ(Rodar(), 1);
        IntactaParaNovaTentativa({QString::fromLatin1(caso.nome)});
        ASSERT_EQ(Caixas().size(), 1u);
        EXPECT_TRUE(Caixas()[0].text.contains(caso.texto)) << Caixas()[0].text.toStdString();
        EXPECT_EQ(Arquivo(alheio), QByteArray("arquivo de fora da pasta"));
    }
}

// One unknown package refuses the whole set before any known one is applied.
TEST_F(Atualizacao, AnUnknownPackageAmongKnownOnesLeavesEverythingAsItWas) {
    Pacote(QStringLiteral("kormov_"), ProgramaNovo());
    Pacote(QStringLiteral("libkorconn.so_"), BibliotecaNova());
    Pacote(QStringLiteral("outro.exe_"), "desconhecido");
    EXPECT_EQ(Rodar(), 1);
    IntactaParaNovaTentativa({QStringLiteral("kormov_"), QStringLiteral("libkorconn.so_"),
                              QStringLiteral("outro.exe_")});
    EXPECT_EQ(IniciarPrograma(), QStringLiteral("antigo travado"));
}

// With no UPD folder or an empty one, the run fails and removes autostart, so no retry follows;
// the lock TRAV stays and an empty UPD is removed.
TEST_F(Atualizacao, WithoutPackagesTheRunStopsAndTheAutostartEntryGoes) {
    for (const bool pastaVazia : {false, true}) {
        SCOPED_TRACE(pastaVazia ? "empty folder" : "no folder");
        Instalar();
        MessageBoxSeam::clear();
        if (pastaVazia) {
            QDir().mkpath(path(QStringLiteral("UPD")));
        }
        EXPECT_EQ(Rodar(), 1);
        EXPECT_EQ(Trava(), QStringLiteral("TRAV"));
        EXPECT_EQ(ExecucaoAutomatica(), QString());
        EXPECT_FALSE(ExisteAutostart());
        EXPECT_FALSE(Existe(QStringLiteral("UPD")));
        ASSERT_EQ(Caixas().size(), 1u);
        EXPECT_EQ(Caixas()[0].text,
                  QStringLiteral(
                      "ATENÇÃO ...\r\n\r\nProcessamento Encerrado\r\n\r\nDurante o "
                      "processamento da operação, foi encontrado o seguinte erro:\r\n\r\n"
                      "Número do Erro: -2147221503\r\nLocal do Erro: Atualizacao - KorMov\r\n"
                      "Descrição do Erro: \r\nNão foi possível localizar os arquivos de "
                      "Atualização do Sistema\r\nou\r\nocorreu violação de arquivos no local de "
                      "Atualização\r\n\r\nVocê deverá acessar novamente o KorMov.\r\n\r\nEm caso "
                      "de dúvidas, favor anotar todo o conteúdo desta tela e\r\nentrar em "
                      "contato com nosso Departamento de Informática - HelpKor.\r\nTelefone: "
                      "0800 - 3141500\r\n\r\n"));
    }
}

// UPD as a link to a folder outside is refused; the link and its target stay as they were.
TEST_F(Atualizacao, AnUpdateFolderThatIsALinkIsNeitherAppliedNorEmptied) {
    QTemporaryDir fora;
    const QString pacoteDeFora = fora.filePath(QStringLiteral("kormov_"));
    {
        QFile arquivo(pacoteDeFora);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(ProgramaNovo());
    }
    // The link itself replaces the UPD folder.
    ASSERT_TRUE(QFile::link(fora.path(), path(QStringLiteral("UPD"))));

    EXPECT_EQ(Rodar(), 1);

    EXPECT_EQ(read(QStringLiteral("kormov")), ProgramaAntigo());
    EXPECT_EQ(Arquivo(pacoteDeFora), ProgramaNovo());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("UPD"))).isSymLink());
    EXPECT_EQ(Trava(), QStringLiteral("TRAV"));
    SemRestos();
    ASSERT_EQ(Caixas().size(), 1u);
    EXPECT_TRUE(Caixas()[0].text.contains(
        QStringLiteral("Local do Erro: Atualizacao - KorMov\r\nDescrição do Erro: \r\nNão foi "
                       "possível localizar os arquivos de Atualização do Sistema\r\nou\r\n"
                       "ocorreu violação de arquivos no local de Atualização\r\n\r\nA pasta de "
                       "atualizações \"UPD\" da pasta do KorMov não é uma pasta comum")))
        << Caixas()[0].text.toStdString();
}

// Without the clip the progress window plays, the run stops with error 53 before any file changes.
TEST_F(Atualizacao, AMissingClipStopsTheRunBeforeAnythingChanges) {
    Pacote(QStringLiteral("kormov_"), ProgramaNovo());
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("FileMove.avi"))));
    EXPECT_EQ(Rodar(), 1);
    IntactaParaNovaTentativa({QStringLiteral("kormov_")});
    ASSERT_EQ(Caixas().size(), 1u);
    EXPECT_TRUE(Caixas()[0].text.contains(
        QStringLiteral("Número do Erro: 53\r\nLocal do Erro: Barra De Progresso - Animar\r\n")));
}

// ListarArquivos fills the list with bare names and tells whether the folder exists.
TEST_F(Atualizacao, TheUpdateFolderIsListedByBareNames) {
    QStringList lista{QStringLiteral("resto")};
    // A missing folder returns false and empties the list, dropping the earlier "resto".
    EXPECT_FALSE(
        modGeral::ListarArquivos(path(QStringLiteral("UPD")), QStringLiteral("*.*"), lista));
    EXPECT_TRUE(lista.isEmpty());
    Pacote(QStringLiteral("kormov_"), "a");
    Pacote(QStringLiteral("sem-ponto"), "b");
    ASSERT_TRUE(
        modGeral::ListarArquivos(path(QStringLiteral("UPD")), QStringLiteral("*.*"), lista));
    // The list starts with an empty entry, then the names in no set order, hence the sort; "*.*"
    // also matches a name without a dot.
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0], QString());
    lista.removeFirst();
    lista.sort();
    EXPECT_EQ(lista, (QStringList{QStringLiteral("kormov_"), QStringLiteral("sem-ponto")}));
}

}  // namespace
}  // namespace korupdate::teste
