// Receiving the insurer's files through the installed library from a real FTP server.
#include "korconn/KorConn.h"
#include "korconn/Mensagens.h"
#include "korconn/modRegistry.h"
#include "platform/com/CriarObjeto.h"
#include "platform/ui/MessageBox.h"
#include "tests/korconn/ArquivoForjado.h"
#include "tests/korconn/TrocaComServidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace korconn::teste {
namespace {

using platform::com::CriarObjeto;
using platform::ui::MessageBoxSeam;

// Invoice contents shared by several tests. It holds CR LF line ends and bytes above 0x7F, so
// comparing it after extraction catches any change to line ends or encoding made on the way.
const QByteArray kFatura("linha embaralhada da fatura\r\n\xe7\xe3o\r\n");

// Reception fixture. On top of TrocaComServidor it adds one helper that builds invoice objects the
// way these tests need them.
class Recepcao : public TrocaComServidor {
protected:
    // Creates the invoice object from its ProgId and sets its sub group. PutSubGrupo can throw
    // (see TheNameMustBeGiven), so a bad name fails inside this helper, before Receber is ever
    // called.
    platform::com::Ptr<_Fatura> Fatura(const QString& nome) {
        auto fatura = CriarObjeto<_Fatura>(ProgIdFatura);
        fatura->PutSubGrupo(nome);
        return fatura;
    }
};

// Full round trip. The server holds the .zsg archive, and Receber downloads it and extracts it
// into local REC. It reports success once and leaves the server copy in place. A later delete
// removes that copy, and a second delete then fails.
TEST_F(Recepcao, AnInvoiceIsListedFetchedExtractedAndDeletedOnTheServer) {
    servidor().put(QStringLiteral("REC/M1234567890123.zsg"),
                   Arquivo({{"M1234567890123.TXT", kFatura}}));
    // Local REC must not exist yet, so the test also shows that Receber creates it.
    ASSERT_FALSE(Existe(QStringLiteral("REC")));
    auto fatura = Fatura(QStringLiteral("M1234567890123.txt"));
    // The name is given as the text file but read back as the archive. The .txt extension becomes
    // .zsg, while the uppercase stem is kept as given.
    EXPECT_EQ(fatura->GetSubGrupo(), QStringLiteral("M1234567890123.zsg"));

    ASSERT_TRUE(fatura->Receber());
    // Only the extracted text file remains in REC; the downloaded archive is not left beside it.
    EXPECT_EQ(Arquivos(QStringLiteral("REC")), QStringList{QStringLiteral("M1234567890123.TXT")});
    EXPECT_EQ(Ler(QStringLiteral("REC/M1234567890123.TXT")), kFatura);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown().front().text,
              QStringLiteral("Download executado com sucesso"));
    EXPECT_EQ(MessageBoxSeam::shown().front().title, QStringLiteral("Vantora"));
    EXPECT_EQ(MessageBoxSeam::shown().front().icon, platform::ui::Icon::Information);
    // Receiving never deletes on the server; deletion is its own call.
    EXPECT_TRUE(servidor().exists(QStringLiteral("REC/M1234567890123.zsg")));

    fatura->ExcluirFaturasDoVantora();
    EXPECT_FALSE(servidor().exists(QStringLiteral("REC/M1234567890123.zsg")));

    // Deleting when the archive is already gone raises an error carrying the exclusion message
    // instead of passing quietly.
    const platform::Error jaExcluido = Falha([&] { fatura->ExcluirFaturasDoVantora(); });
    EXPECT_EQ(jaExcluido.source(), QStringLiteral("Fatura - Excluir Faturas Da Vantora"));
    EXPECT_EQ(jaExcluido.description(), MsgErroExclusaoFtp);
}

// With nothing for this group on the server, the outcome depends on the name's first letter. M and
// C raise erroSemArquivo, each with its own description. P expects number 0 and no description
// together with a false result. No case shows a message box.
TEST_F(Recepcao, NoFileWaiting) {
    const struct {
        const char* nome;
        std::int32_t numero;
        QString descricao;
    } casos[] = {
        {"M1234567890123.txt", platform::erroSemArquivo, MsgFalhaDownloadFatura},
        {"C1234567890123.txt", platform::erroSemArquivo, MsgFalhaDownloadCargaInicial},
        {"P1234567890123.txt", 0, QString()},
    };
    // Another group's invoice is no answer for this one.
    servidor().put(QStringLiteral("REC/M9999999999999.zsg"), "outro");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Clears earlier boxes so each case checks only its own.
        MessageBoxSeam::clear();
        auto fatura = Fatura(QString::fromLatin1(caso.nome));
        // Starts true, so the false check for the P case proves that Receber returned false rather
        // than throwing before the assignment.
        bool recebido = true;
        const platform::Error e = Falha([&] { recebido = fatura->Receber(); });
        EXPECT_EQ(e.number(), caso.numero);
        EXPECT_EQ(e.description(), caso.descricao);
        // Only the throwing cases check the source; only the quiet case checks the return value.
        if (caso.numero != 0) {
            EXPECT_EQ(e.source(), QStringLiteral("Fatura - Lista De Faturas"));
        } else {
            EXPECT_FALSE(recebido);
        }
        EXPECT_TRUE(MessageBoxSeam::shown().empty());
    }
}

// The server name must match exactly. Both a lowercase first letter and an extra letter give
// erroNaoLiberado from Receber, and no file reaches local REC.
TEST_F(Recepcao, AFileUnderAnotherNameIsNotReleased) {
    for (const char* noServidor : {"m1234567890123.zsg", "MM1234567890123.zsg"}) {
        SCOPED_TRACE(noServidor);
        // Empties the server's REC between cases, so only the current name is present.
        QDir(servidor().path(QStringLiteral("REC"))).removeRecursively();
        QDir().mkpath(servidor().path(QStringLiteral("REC")));
        servidor().put(QStringLiteral("REC/") + QString::fromLatin1(noServidor),
                       Arquivo({{"M1234567890123.TXT", kFatura}}));
        const platform::Error e =
            Falha([&] { Fatura(QStringLiteral("M1234567890123.txt"))->Receber(); });
        EXPECT_EQ(e.number(), platform::erroNaoLiberado);
        EXPECT_EQ(e.source(), QStringLiteral("Fatura - Receber"));
        EXPECT_EQ(e.description(), QStringLiteral("Não há arquivos liberados para download"));
        EXPECT_TRUE(Arquivos(QStringLiteral("REC")).isEmpty());
    }
}

// The archive holds the valid invoice plus an entry named "../x" that climbs out of REC.
// Extraction fails with erroPrograma from the decompress routine, and the archive stays as
// downloaded. The valid entry is not left behind, and nothing appears at x beside REC.
TEST_F(Recepcao, ACraftedArchiveIsRefusedAndKept) {
    const QByteArray malicioso =
        Arquivo({{"M1234567890123.TXT", kFatura}, {"../x", "fora da pasta"}});
    servidor().put(QStringLiteral("REC/M1234567890123.zsg"), malicioso);
    bool recebido = false;
    const platform::Error e =
        Falha([&] { recebido = Fatura(QStringLiteral("M1234567890123.txt"))->Receber(); });
    // Receber does not return true here; the failure surfaces as the error checked below.
    EXPECT_FALSE(recebido);
    EXPECT_EQ(e.number(), platform::erroPrograma);
    EXPECT_EQ(e.source(), QStringLiteral("Fatura - Descompactar Faturas"));
    EXPECT_EQ(Arquivos(QStringLiteral("REC")), QStringList{QStringLiteral("M1234567890123.zsg")});
    EXPECT_EQ(Ler(QStringLiteral("REC/M1234567890123.zsg")), malicioso);
    EXPECT_FALSE(Existe(QStringLiteral("x")));
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
}

// Two archives whose declared size is untrue. One declares 0x80000000 bytes, which the message
// reports as past the 1024 MB limit. The other declares 10 bytes while holding 1 << 20. Both fail
// in decompress, and the description names the archive before the reason.
TEST_F(Recepcao, AnArchiveBeyondTheLimitsIsRefusedAndNothingIsExtracted) {
    // 1 << 20 is 1048576 bytes, far more than the 10 the second case declares.
    const QByteArray grande(1 << 20, 'F');
    const struct {
        const char* caso;
        QByteArray arquivo;
        const char* motivo;
    } casos[] = {
        {"declares 2 GiB",
         ComTamanhoDeclarado(Arquivo({{"M1234567890123.TXT", grande}}), "M1234567890123.TXT",
                             0x80000000u),
         "passa do limite de 1024 MB"},
        {"holds more than the 10 bytes it declares",
         ComTamanhoDeclarado(Arquivo({{"M1234567890123.TXT", grande}}), "M1234567890123.TXT", 10),
         "não tem o tamanho que declara"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        MessageBoxSeam::clear();
        // Removes local REC between cases so the entry list below sees only this case's download.
        QDir(path(QStringLiteral("REC"))).removeRecursively();
        servidor().put(QStringLiteral("REC/M1234567890123.zsg"), caso.arquivo);
        bool recebido = false;
        const platform::Error e =
            Falha([&] { recebido = Fatura(QStringLiteral("M1234567890123.txt"))->Receber(); });
        EXPECT_FALSE(recebido);
        EXPECT_EQ(e.number(), platform::erroPrograma);
        EXPECT_EQ(e.source(), QStringLiteral("Fatura - Descompactar Faturas"));
        EXPECT_TRUE(e.description().startsWith(
            QStringLiteral("Não foi possível descompactar o arquivo M1234567890123.zsg\r\n")));
        // The reason follows the CR LF after the archive name, so only containment is checked for
        // it.
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(caso.motivo)))
            << e.description().toStdString();
        // Only the archive, kept for inspection: no success, no extracted byte.
        EXPECT_EQ(QDir(path(QStringLiteral("REC")))
                      .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("M1234567890123.zsg")});
        EXPECT_TRUE(MessageBoxSeam::shown().empty());
    }
}

// Symbolic links sit at both local names, the text file and the archive, and point outside REC.
// After Receber the link targets keep their old contents, so the links are replaced rather than
// written through.
TEST_F(Recepcao, LinksPlantedInTheReceptionFolderAreReplacedNotWrittenThrough) {
    Gravar(QStringLiteral("fora/fatura.txt"), "arquivo de fora");
    Gravar(QStringLiteral("fora/arquivo.zsg"), "outro arquivo de fora");
    QDir().mkpath(path(QStringLiteral("REC")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("fora/fatura.txt")),
                            path(QStringLiteral("REC/M1234567890123.TXT"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("fora/arquivo.zsg")),
                            path(QStringLiteral("REC/M1234567890123.zsg"))));
    servidor().put(QStringLiteral("REC/M1234567890123.zsg"),
                   Arquivo({{"M1234567890123.TXT", kFatura}}));

    ASSERT_TRUE(Fatura(QStringLiteral("M1234567890123.txt"))->Receber());
    EXPECT_EQ(Ler(QStringLiteral("fora/fatura.txt")), QByteArray("arquivo de fora"));
    EXPECT_EQ(Ler(QStringLiteral("fora/arquivo.zsg")), QByteArray("outro arquivo de fora"));
    // A regular file, not a link, now stands at the invoice name.
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("REC/M1234567890123.TXT"))).isSymLink());
    EXPECT_EQ(Ler(QStringLiteral("REC/M1234567890123.TXT")), kFatura);
    // The link at the archive name is gone too, along with the downloaded archive.
    EXPECT_EQ(Arquivos(QStringLiteral("REC")), QStringList{QStringLiteral("M1234567890123.TXT")});
}

// With PutCargaInicial(true) the name maps to .exe under ATIVA instead of .zsg under REC. The file
// is stored locally byte for byte, not extracted, and deletion removes it from the server's ATIVA.
TEST_F(Recepcao, TheInitialLoadComesFromAtivaAsIs) {
    servidor().put(QStringLiteral("ATIVA/C1234567890123.exe"), "carga inicial");
    auto fatura = CriarObjeto<_Fatura>(ProgIdFatura);
    // Set before PutSubGrupo; with it set, the sub group read back ends in .exe.
    fatura->PutCargaInicial(true);
    fatura->PutSubGrupo(QStringLiteral("C1234567890123.txt"));
    EXPECT_EQ(fatura->GetSubGrupo(), QStringLiteral("C1234567890123.exe"));
    ASSERT_TRUE(fatura->Receber());
    EXPECT_EQ(Ler(QStringLiteral("ATIVA/C1234567890123.exe")), QByteArray("carga inicial"));
    fatura->ExcluirFaturasDoVantora();
    EXPECT_FALSE(servidor().exists(QStringLiteral("ATIVA/C1234567890123.exe")));
}

// A blank name raises erroPrograma, while "M" and "abc" raise 5. Every case carries the sub group
// source.
TEST_F(Recepcao, TheNameMustBeGiven) {
    auto fatura = CriarObjeto<_Fatura>(ProgIdFatura);
    const struct {
        const char* nome;
        std::int32_t numero;
    } casos[] = {{"   ", platform::erroPrograma}, {"M", 5}, {"abc", 5}};
    for (const auto& caso : casos) {
        const platform::Error e =
            Falha([&] { fatura->PutSubGrupo(QString::fromLatin1(caso.nome)); });
        EXPECT_EQ(e.number(), caso.numero) << caso.nome;
        EXPECT_EQ(e.source(), QStringLiteral("Fatura - Codigo do Sub Grupo"));
    }
}

// UPD set to TRAV makes Receber refuse with a notice. With DEST, an .upd file in the server's
// ATIVA leads to the update prompt. Answering Yes restarts the program, Receber returns false, and
// the invoice is not received.
TEST_F(Recepcao, AWaitingUpdateRefusesAndAFoundOneRestarts) {
    // The value is padded with spaces yet still blocks, so the check is not an exact match on the
    // raw text.
    modRegistry::GravarConfiguracao(QStringLiteral("UPD"), QStringLiteral(" TRAV "));
    const platform::Error travado =
        Falha([&] { Fatura(QStringLiteral("M1234567890123.txt"))->Receber(); });
    EXPECT_EQ(travado.source(), QStringLiteral("Fatura - Receber"));
    EXPECT_TRUE(travado.description().startsWith(QStringLiteral("Atenção...\r\n\r\n")));

    modRegistry::GravarConfiguracao(QStringLiteral("UPD"), QStringLiteral("DEST"));
    servidor().put(QStringLiteral("REC/M1234567890123.zsg"),
                   Arquivo({{"M1234567890123.TXT", kFatura}}));
    servidor().put(QStringLiteral("ATIVA/KorMov_209912312359.upd"), "novo programa");
    // Queues Yes as the answer to the next question box.
    MessageBoxSeam::setNextAnswer(platform::ui::Answer::Yes);
    EXPECT_FALSE(Fatura(QStringLiteral("M1234567890123.txt"))->Receber());
    EXPECT_TRUE(Reiniciou());
    // The second box is the update notice checked below.
    ASSERT_EQ(MessageBoxSeam::shown().size(), 2u);
    EXPECT_EQ(MessageBoxSeam::shown().at(1).title,
              QStringLiteral("Kormov - Movimentação Eletrônica de Segurados!"));
    EXPECT_EQ(MessageBoxSeam::shown().at(1).text,
              QStringLiteral(
                  "ATENÇÃO!\r\nFoi encontrada uma versão mais recente do Sistema Kormov.\r\nO "
                  "Kormov fará o download automaticamente.\r\n\r\nIMPORTANTE!\r\n - Após a "
                  "atualização, será necessário efetuar uma nova conexão para recepção da Carga "
                  "Inicial ou Fatura.\r\n - O fechamento do Kormov antes do término da "
                  "atualização pode ocasionar sérios problemas."));
    // The waiting invoice is not downloaded, and local REC is never created.
    EXPECT_FALSE(Existe(QStringLiteral("REC")));
}

}  // namespace
}  // namespace korconn::teste
