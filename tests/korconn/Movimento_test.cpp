// Sending a movement file through the installed library to a real FTP server.
#include "korconn/KorConn.h"
#include "korconn/modRegistry.h"
#include "platform/com/CriarObjeto.h"
#include "platform/ui/MessageBox.h"
#include "tests/korconn/TrocaComServidor.h"

#include <QDir>

namespace korconn::teste {
namespace {

using platform::com::CriarObjeto;
using platform::ui::MessageBoxSeam;

// The archive name differs only in its .zsg extension, as PutSubGrupo derives it.
const QString kEnvio = QStringLiteral("1234567890123_20240131120000.txt");
const QString kArquivo = QStringLiteral("1234567890123_20240131120000.zsg");

// Scrambled send lines carry every byte value, CR LF at each line end.
QByteArray linhasDeEnvio() {
    QByteArray bytes;
    for (int linha = 0; linha < 40; ++linha) {
        for (int i = 0; i < 333; ++i) {
            bytes.append(static_cast<char>(32 + (linha * 31 + i * 7) % 224));
        }
        bytes.append("\r\n");
    }
    return bytes;
}

// SetUp writes the send file into local ENV before each test. Enviar gives the full local path as
// the sub group and sends.
class Envio : public TrocaComServidor {
protected:
    void SetUp() override {
        TrocaComServidor::SetUp();
        Gravar(QStringLiteral("ENV/") + kEnvio, linhasDeEnvio());
    }

    bool Enviar() {
        auto movimento = CriarObjeto<_Movimento>(ProgIdMovimento);
        movimento->PutSubGrupo(path(QStringLiteral("ENV/")) + kEnvio);
        return movimento->Enviar();
    }
};

// The server's ENV receives a .zsg with one entry carrying the send file's name and identical
// bytes. The local file moves to BKP, and local ENV ends empty, including the archive. A single
// exclamation box reports success.
TEST_F(Envio, TheArchiveArrivesWholeAndTheSentFileMovesToTheCopies) {
    ASSERT_TRUE(Enviar());

    // Conteudo unpacks the downloaded archive into name and content pairs.
    const auto entradas = Conteudo(servidor().read(QStringLiteral("ENV/") + kArquivo));
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas.front().first, kEnvio);
    EXPECT_EQ(entradas.front().second, linhasDeEnvio());
    EXPECT_EQ(Ler(QStringLiteral("BKP/") + kEnvio), linhasDeEnvio());
    EXPECT_TRUE(Arquivos(QStringLiteral("ENV")).isEmpty());

    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    const auto& aviso = MessageBoxSeam::shown().front();
    EXPECT_EQ(aviso.text, QStringLiteral("Arquivos enviados com sucesso."));
    EXPECT_EQ(aviso.title, QStringLiteral("Vantora"));
    EXPECT_EQ(aviso.icon, platform::ui::Icon::Exclamation);
}

// The archive name drops the folder, cuts at the first dot (a.b.c.txt gives a.zsg) and keeps
// leading spaces. A blank name raises erroPrograma and keeps the previous value, while a name with
// no dot raises 5 and clears it.
TEST_F(Envio, TheNameKeepsTheFileAndGivesTheArchive) {
    const struct {
        QString dado;
        QString arquivo;
    } casos[] = {
        {path(QStringLiteral("ENV/")) + kEnvio, kArquivo},
        {QStringLiteral("a.b.c.txt"), QStringLiteral("a.zsg")},
        {QStringLiteral(" x.txt"), QStringLiteral(" x.zsg")},
    };
    auto movimento = CriarObjeto<_Movimento>(ProgIdMovimento);
    for (const auto& caso : casos) {
        movimento->PutSubGrupo(caso.dado);
        EXPECT_EQ(movimento->GetSubGrupo(), caso.arquivo);
    }

    const platform::Error branco = Falha([&] { movimento->PutSubGrupo(QStringLiteral("   ")); });
    EXPECT_EQ(branco.number(), platform::erroPrograma);
    EXPECT_EQ(branco.source(), QStringLiteral("Movimento - Codigo do Sub Grupo"));
    EXPECT_EQ(branco.description(), QStringLiteral("Código do SubGrupo não foi informado"));
    EXPECT_EQ(movimento->GetSubGrupo(), QStringLiteral(" x.zsg"));

    const platform::Error semPonto = Falha([&] { movimento->PutSubGrupo(QStringLiteral("sem")); });
    EXPECT_EQ(semPonto.number(), 5);
    EXPECT_EQ(semPonto.source(), QStringLiteral("Movimento - Codigo do Sub Grupo"));
    EXPECT_EQ(movimento->GetSubGrupo(), QString());
}

// With UPD at TRAV the send is refused before any work is done. The file stays in ENV, nothing
// reaches the server and no box is shown.
TEST_F(Envio, AWaitingUpdateRefusesTheSendAtOnce) {
    modRegistry::GravarConfiguracao(QStringLiteral("UPD"), QStringLiteral("TRAV"));
    const platform::Error e = Falha([&] { Enviar(); });
    EXPECT_EQ(e.number(), platform::erroPrograma);
    EXPECT_EQ(e.source(), QStringLiteral("Movimento - Enviar"));
    EXPECT_EQ(e.description(),
              QStringLiteral("Atenção...\r\n\r\nO Sistema KorMov está aguardando que o "
                             "computador\r\nseja reiniciado para completar a instalação das "
                             "atualizações disponíveis"));
    EXPECT_EQ(Arquivos(QStringLiteral("ENV")), QStringList{kEnvio});
    EXPECT_FALSE(servidor().exists(QStringLiteral("ENV/") + kArquivo));
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
}

// Removing the server's ENV makes the upload fail. The locally built archive stays beside the send
// file, and no BKP copy is made, so the copy happens only after a successful upload.
TEST_F(Envio, AFailedUploadKeepsTheFilesAndMakesNoCopy) {
    ASSERT_TRUE(QDir(servidor().path(QStringLiteral("ENV"))).removeRecursively());
    const platform::Error e = Falha([&] { Enviar(); });
    EXPECT_EQ(e.number(), platform::erroPrograma);
    EXPECT_EQ(e.source(), QStringLiteral("Movimento - Upload Do Movimento"));
    EXPECT_EQ(e.description(), QStringLiteral("Caminho FTP origem não existe"));
    EXPECT_EQ(Arquivos(QStringLiteral("ENV")), (QStringList{kEnvio, kArquivo}));
    EXPECT_FALSE(Existe(QStringLiteral("BKP/") + kEnvio));
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
}

// A sub group naming an absent file fails in the readiness step, and a missing local ENV gives a
// different description. In neither case does anything reach the server's ENV.
TEST_F(Envio, AMissingSendFileOrFolderStopsBeforeTheUpload) {
    auto movimento = CriarObjeto<_Movimento>(ProgIdMovimento);
    movimento->PutSubGrupo(QStringLiteral("outro.txt"));
    const platform::Error semArquivo = Falha([&] { movimento->Enviar(); });
    EXPECT_EQ(semArquivo.source(), QStringLiteral("Movimento - Movimento Pronto Para Upload"));
    EXPECT_EQ(semArquivo.description(), QStringLiteral("Arquivo não existe"));

    ASSERT_TRUE(QDir(path(QStringLiteral("ENV"))).removeRecursively());
    const platform::Error semPasta = Falha([&] { movimento->Enviar(); });
    EXPECT_EQ(semPasta.description(), QStringLiteral("Diretório local não existe"));
    EXPECT_TRUE(QDir(servidor().path(QStringLiteral("ENV"))).isEmpty());
}

// Enviar still returns true and the archive reaches the server when the copy fails. The warning
// box comes first and the success notice second. Blocking LOG as well shows that failing to log
// the copy problem stops nothing either.
TEST_F(Envio, ACopyThatCannotBeKeptIsAWarningAfterTheSend) {
    // A file where a folder should be: the copy fails, and in the second
    // case the log line about it fails too.
    for (const QStringList& bloqueadas :
         {QStringList{QStringLiteral("BKP")},
          QStringList{QStringLiteral("BKP"), QStringLiteral("LOG")}}) {
        SCOPED_TRACE(bloqueadas.join(u' ').toStdString());
        MessageBoxSeam::clear();
        // Puts the send file back for each round.
        Gravar(QStringLiteral("ENV/") + kEnvio, linhasDeEnvio());
        for (const QString& pasta : bloqueadas) {
            // Clears any folder of that name before a plain file takes its place.
            QDir(path(pasta)).removeRecursively();
            Gravar(pasta, "um arquivo onde a pasta deveria estar");
        }
        EXPECT_TRUE(Enviar());
        EXPECT_TRUE(servidor().exists(QStringLiteral("ENV/") + kArquivo));
        ASSERT_EQ(MessageBoxSeam::shown().size(), 2u);
        EXPECT_EQ(MessageBoxSeam::shown().at(0).icon, platform::ui::Icon::Exclamation);
        EXPECT_TRUE(MessageBoxSeam::shown().at(0).text.startsWith(
            QStringLiteral("Os arquivos foram enviados à Vantora")));
        EXPECT_EQ(MessageBoxSeam::shown().at(1).text,
                  QStringLiteral("Arquivos enviados com sucesso."));
    }
}

// Compression fails and the error comes from the readiness step. Nothing is uploaded, and the send
// file stays in ENV.
TEST_F(Envio, AFailedCompressionStopsBeforeTheUpload) {
    // A folder where the archive should be written.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("ENV/")) + kArquivo));
    const platform::Error e = Falha([&] { Enviar(); });
    EXPECT_EQ(e.number(), platform::erroPrograma);
    EXPECT_EQ(e.source(), QStringLiteral("Movimento - Movimento Pronto Para Upload"));
    EXPECT_EQ(e.description(), QStringLiteral("Caminho do arquivo compactado não foi informado"));
    EXPECT_FALSE(servidor().exists(QStringLiteral("ENV/") + kArquivo));
    EXPECT_TRUE(Existe(QStringLiteral("ENV/") + kEnvio));
}

// An .upd file in the server's ATIVA, answered Yes, makes Enviar return false and restart. The
// update is saved locally as UPD/kormov_, the movement is not uploaded, and it stays in ENV.
TEST_F(Envio, AnUpdateFoundOnTheServerRestartsInsteadOfSending) {
    servidor().put(QStringLiteral("ATIVA/KorMov_209912312359.upd"), "novo programa");
    // Queues Yes as the answer to the restart question, the first of the two boxes.
    MessageBoxSeam::setNextAnswer(platform::ui::Answer::Yes);
    EXPECT_FALSE(Enviar());
    EXPECT_TRUE(Reiniciou());
    EXPECT_EQ(Ler(QStringLiteral("UPD/kormov_")), QByteArray("novo programa"));
    EXPECT_FALSE(servidor().exists(QStringLiteral("ENV/") + kArquivo));
    EXPECT_EQ(Arquivos(QStringLiteral("ENV")), QStringList{kEnvio});
    // After the restart question, the user learns that the movement waits.
    ASSERT_EQ(MessageBoxSeam::shown().size(), 2u);
    const auto& aviso = MessageBoxSeam::shown().at(1);
    EXPECT_TRUE(aviso.text.startsWith(QStringLiteral("A movimentação NÃO foi enviada.")));
    EXPECT_TRUE(aviso.text.contains(QStringLiteral("continua pendente")));
    EXPECT_EQ(aviso.title, QStringLiteral("Vantora"));
    EXPECT_EQ(aviso.icon, platform::ui::Icon::Exclamation);
}

}  // namespace
}  // namespace korconn::teste
