/*
 * Tests the korconn::modFTP functions against a real testsupport::FtpServer in each TLS mode, and
 * against ServidorFtpFalho for failures a real server will not produce on demand. The fixture
 * creates ENV and REC in the program folder with fresh settings; serve() starts a server and
 * points those settings at it, so each test then changes only the keys it varies, such as FTP/TLS,
 * FTP/Senha, FTP/Porta or FTP/TempoConexao. Failures are caught by raised() and compared by
 * number, source and exact user-facing description. Several tests also check that a failed
 * download leaves the local file that was already there untouched.
 */
#include "korconn/modFTP.h"

#include "platform/errors/Error.h"
#include "platform/settings/Settings.h"
#include "tests/korconn/ServidorFtpFalho.h"
#include "tests/support/FtpServer.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <thread>

namespace {

namespace ftp = korconn::modFTP;
using testsupport::FtpServer;

// This text is the whole description when no session could be opened or a transfer stalled; the
// Causa texts below are appended to it.
const QString kSemConexao = QStringLiteral(
    "Não há nenhuma conexão ativa com a internet no momento\r\nVerifique se o computador está "
    "conectado na Internet, procure o técnico de informática da sua empresa.");
// What follows the no-connection text when the server was reached and
// refused or could not be trusted.
const QString kCausaSenha = QStringLiteral(
    "\r\n\r\nCausa: o servidor FTP recusou o usuário ou a senha de acesso configurados para o "
    "KorMov.");
const QString kCausaCertificado = QStringLiteral(
    "\r\n\r\nCausa: o certificado de segurança apresentado pelo servidor FTP não é confiável. "
    "Por segurança, a conexão foi recusada sem enviar a senha.");
const QString kCausaNomeDoServidor = QStringLiteral(
    "\r\n\r\nCausa: o certificado de segurança apresentado pelo servidor FTP não pertence ao "
    "endereço configurado. Por segurança, a conexão foi recusada sem enviar a senha.");
const QString kCausaTlsAusente = QStringLiteral(
    "\r\n\r\nCausa: a configuração exige conexão segura (TLS), mas o servidor FTP não a "
    "ofereceu. Por segurança, a conexão foi recusada sem enviar a senha.");
const QString kPastaInexistente = QStringLiteral("Caminho FTP origem não existe");
const QString kErroDownload =
    QStringLiteral("Ocorreu um erro durante o processo de download do(s) arquivo(s)");
const QString kErroExclusao = QStringLiteral("Ocorreu um erro durante a exclusão do arquivo FTP");

// 4096 bytes with i*7 mod 256, which cycles through every byte value (i=37 gives 259 mod 256 = 3),
// then CR LF, LF, CR and 0x1a. Any line-end or text-mode conversion during transfer would change
// the content.
QByteArray binaryContent() {
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes.append(static_cast<char>((i * 7) % 256));
    }
    return bytes + "\r\n\n\r\x1a";
}

// An error with number 0 and empty texts means the call raised nothing, so a test that expected a
// failure sees an empty description.
platform::Error raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::Error& e) {
        return e;
    }
    return platform::Error(0, QString(), QString());
}

class ModFtpTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Settings are rebuilt after the base SetUp, so they belong to this test's program folder.
        settings_ = platform::Settings();
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("ENV")));
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("REC")));
    }

    void serve(FtpServer::Tls tls = FtpServer::Tls::Offered) {
        // Assigning replaces and destroys any earlier server, which lets the tests that loop call
        // serve() once per case.
        server_ = std::make_unique<FtpServer>(tls);
        ASSERT_TRUE(server_->error().isEmpty()) << server_->error().toStdString();
        server_->configure(settings_);
    }

    platform::Settings settings_;
    std::unique_ptr<FtpServer> server_;
};

TEST_F(ModFtpTest, FilesTravelByteExactInEveryTlsMode) {
    struct Case {
        FtpServer::Tls server;
        const char* mode;
    };
    // Auto is tried against a plain server, one that offers TLS and one that requires it;
    // "require" is tried only against the server that requires it.
    for (const Case& c :
         {Case{FtpServer::Tls::Off, "auto"}, Case{FtpServer::Tls::Offered, "auto"},
          Case{FtpServer::Tls::Required, "auto"}, Case{FtpServer::Tls::Required, "require"}}) {
        SCOPED_TRACE(c.mode);
        serve(c.server);
        settings_.setValue(QStringLiteral("FTP/TLS"), QString::fromLatin1(c.mode));
        write(QStringLiteral("ENV/1234567890123_20240131120000.zsg"), binaryContent());

        ftp::UploadArquivoFTP(path(QStringLiteral("ENV")) + u'/',
                              QStringLiteral("1234567890123_20240131120000.zsg"),
                              QStringLiteral("ENV"));
        EXPECT_EQ(server_->read(QStringLiteral("ENV/1234567890123_20240131120000.zsg")),
                  binaryContent());

        server_->put(QStringLiteral("REC/M1234567890123.zsg"), binaryContent());
        ftp::DownloadArquivoFTP(QStringLiteral("M1234567890123.zsg"), QStringLiteral("REC"),
                                path(QStringLiteral("REC/M1234567890123.zsg")));
        EXPECT_EQ(read(QStringLiteral("REC/M1234567890123.zsg")), binaryContent());
        // Removing the local copy makes the next case's download prove that a fresh file arrived.
        QFile::remove(path(QStringLiteral("REC/M1234567890123.zsg")));
    }
}

TEST_F(ModFtpTest, RequiredTlsRefusesAPlainServer) {
    serve(FtpServer::Tls::Off);
    settings_.setValue(QStringLiteral("FTP/TLS"), QStringLiteral("require"));
    server_->put(QStringLiteral("REC/M1234567890123.zsg"), "x");
    const platform::Error e = raised([&] {
        ftp::DownloadArquivoFTP(QStringLiteral("M1234567890123.zsg"), QStringLiteral("REC"),
                                path(QStringLiteral("REC/M1234567890123.zsg")));
    });
    // A required TLS that the server does not offer must refuse before any transfer, with the TLS
    // cause appended to the no-connection text.
    EXPECT_EQ(e.description(), kSemConexao + kCausaTlsAusente);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("REC/M1234567890123.zsg"))));
}

TEST_F(ModFtpTest, ARefusedOrUntrustedServerGetsNothingAndTheUserLearnsWhy) {
    serve(FtpServer::Tls::Offered);
    const struct {
        const char* caso;
        const char* servidor;
        bool confiaNoCertificado;
        const char* senha;
        QString causa;
    } casos[] = {
        {"untrusted certificate", "127.0.0.1", false, "QB415M63", kCausaCertificado},
        {"certificate of another host", "localhost", true, "QB415M63", kCausaNomeDoServidor},
        {"wrong password", "127.0.0.1", true, "ERRADA12", kCausaSenha},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Reconfiguring at the start of each case restores the server's host and password, so one
        // case's changes do not carry into the next.
        server_->configure(settings_);
        settings_.setValue(QStringLiteral("FTP/Servidor"), QString::fromLatin1(caso.servidor));
        settings_.setValue(QStringLiteral("FTP/Senha"), QString::fromLatin1(caso.senha));
        // The server makes a refused login wait before it answers.
        settings_.setValue(QStringLiteral("FTP/TempoConexao"), 15);
        if (!caso.confiaNoCertificado) {
            // An empty FTP/CertificadoCA leaves the client no CA that vouches for the server's
            // certificate.
            settings_.setValue(QStringLiteral("FTP/CertificadoCA"), QString());
        }
        write(QStringLiteral("ENV/a.zsg"), "segredo");
        const platform::Error e = raised([&] {
            ftp::UploadArquivoFTP(path(QStringLiteral("ENV")), QStringLiteral("a.zsg"),
                                  QStringLiteral("ENV"));
        });
        EXPECT_EQ(e.description(), kSemConexao + caso.causa) << e.description().toStdString();
        // A password, right or wrong, is never shown.
        EXPECT_FALSE(e.description().contains(QString::fromLatin1(caso.senha)));
        // In every case the file must never reach the server.
        EXPECT_FALSE(server_->exists(QStringLiteral("ENV/a.zsg")));
    }
}

// A socket that accepts connections (the kernel completes them) and never
// says a word: a stalled server.
class SilentListener {
public:
    SilentListener() {
        // Port 0 lets bind choose a free port. After listen, the kernel completes incoming
        // handshakes into the backlog without accept, so a client connects and then waits for a
        // greeting that never comes.
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 4);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(ModFtpTest, NoConnectionWithinTheTimeOut) {
    enum class Kind { WrongPassword, ClosedPort, SilentServer };
    serve();
    settings_.setValue(QStringLiteral("FTP/TempoConexao"), 2);
    SilentListener silent;
    // A refused login, a refused connection and a server that never answers must all give the same
    // error within the time limit.
    for (const Kind kind : {Kind::WrongPassword, Kind::ClosedPort, Kind::SilentServer}) {
        SCOPED_TRACE(static_cast<int>(kind));
        server_->configure(settings_);
        // The timeout is set again after configure, so each case keeps the 2 s connection limit.
        settings_.setValue(QStringLiteral("FTP/TempoConexao"), 2);
        if (kind == Kind::WrongPassword) {
            settings_.setValue(QStringLiteral("FTP/Senha"), QStringLiteral("ERRADA12"));
        } else {
            settings_.setValue(QStringLiteral("FTP/Senha"), QStringLiteral("QB415M63"));
            int port = silent.port();
            if (kind == Kind::ClosedPort) {
                // closed is destroyed at the end of this block and closes its socket, so its free
                // port refuses the connection.
                SilentListener closed;
                port = closed.port();
            }
            settings_.setValue(QStringLiteral("FTP/Porta"), port);
        }
        QElapsedTimer clock;
        clock.start();
        const platform::Error e = raised([&] {
            ftp::DownloadArquivoFTP(QStringLiteral("M1234567890123.zsg"), QStringLiteral("REC"),
                                    path(QStringLiteral("REC/M1234567890123.zsg")));
        });
        // With a 2 s connection limit, each case must fail well within 10 s.
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_EQ(e.number(), platform::erroPrograma);
        EXPECT_EQ(e.source(), QStringLiteral("Módulo FTP - Download Arquivo FTP"));
        EXPECT_EQ(e.description(), kSemConexao);
    }
}

TEST_F(ModFtpTest, ATransferThatStallsOrIsCutShortFailsAndKeepsTheOldFile) {
    using korconn::teste::ServidorFtpFalho;
    struct Case {
        ServidorFtpFalho::Defeito defeito;
        QString description;
    };
    // A stall is reported like a lost connection. A transfer cut short but confirmed with 226 is a
    // download error, since 10 bytes arrive where 100 were announced.
    for (const Case& c : {Case{ServidorFtpFalho::Defeito::ParaNoMeio, kSemConexao},
                          Case{ServidorFtpFalho::Defeito::CortaEConfirma, kErroDownload}}) {
        SCOPED_TRACE(static_cast<int>(c.defeito));
        ServidorFtpFalho server(c.defeito);
        settings_.setValue(QStringLiteral("FTP/Servidor"), QStringLiteral("127.0.0.1"));
        settings_.setValue(QStringLiteral("FTP/Porta"), server.porta());
        settings_.setValue(QStringLiteral("FTP/TempoConexao"), 2);
        // A 600 s transfer limit cannot be what ends these downloads inside the 20 s bound below.
        settings_.setValue(QStringLiteral("FTP/TempoTransferencia"), 600);
        // This file stands in for the package already installed, and it must survive the failed
        // download.
        write(QStringLiteral("UPD_kormov_"), "pacote anterior");

        QElapsedTimer clock;
        clock.start();
        const platform::Error e = raised([&] {
            ftp::DownloadArquivoFTP(QStringLiteral("KorMov_209912312359.upd"),
                                    QStringLiteral("ATIVA"), path(QStringLiteral("UPD_kormov_")));
        });
        // The stall is seen once the bytes already received no longer
        // hold the average up: a few seconds, far from the transfer's limit.
        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_EQ(e.source(), QStringLiteral("Módulo FTP - Download Arquivo FTP"));
        EXPECT_EQ(e.description(), c.description);
        EXPECT_EQ(read(QStringLiteral("UPD_kormov_")), QByteArray("pacote anterior"));
    }
}

TEST_F(ModFtpTest, AMissingRemoteFolderFailsEveryOperationBeforeAnyTransfer) {
    serve();
    write(QStringLiteral("ENV/a.zsg"), "a");
    struct Case {
        const char* source;
        std::function<void()> call;
    };
    // name is the out-parameter of the listing call.
    QString name;
    const std::vector<Case> cases{
        {"Módulo FTP - Download Arquivo FTP",
         [&] {
             ftp::DownloadArquivoFTP(QStringLiteral("a.zsg"), QStringLiteral("NADA"),
                                     path(QStringLiteral("REC/a.zsg")));
         }},
        {"Módulo FTP - Download Arquivo FTP",
         [&] {
             ftp::DownloadArquivoFTPParaDiretorio(QStringLiteral("a.zsg"), QStringLiteral("NADA"),
                                                  path(QStringLiteral("REC")));
         }},
        {"Módulo FTP - Excluir Arquivo FTP",
         [&] { ftp::ExcluirArquivoFTP(QStringLiteral("a.zsg"), QStringLiteral("NADA")); }},
        {"Módulo FTP - Listar Arquivos Vantora",
         [&] {
             ftp::ListarArquivosVantora(QStringLiteral("NADA"), QStringLiteral(".zsg"), name, true);
         }},
        {"Módulo FTP - Upload Arquivo FTP",
         [&] {
             ftp::UploadArquivoFTP(path(QStringLiteral("ENV")), QStringLiteral("a.zsg"),
                                   QStringLiteral("NADA"));
         }},
    };
    // NADA does not exist on the server. Each operation must fail with the missing-folder text and
    // its own source before anything is transferred.
    for (const Case& c : cases) {
        const platform::Error e = raised(c.call);
        EXPECT_EQ(e.number(), platform::erroPrograma) << c.source;
        EXPECT_EQ(e.source(), QString::fromUtf8(c.source));
        EXPECT_EQ(e.description(), kPastaInexistente) << c.source;
    }
    // The download attempts must not have created the local file.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("REC/a.zsg"))));
}

TEST_F(ModFtpTest, DownloadReplacesAnExistingFileAndKeepsItWhenTheTransferFails) {
    serve();
    server_->put(QStringLiteral("REC/M1234567890123.zsg"), "novo");
    write(QStringLiteral("REC/M1234567890123.zsg"), "antigo");
    ftp::DownloadArquivoFTPParaDiretorio(QStringLiteral("M1234567890123.zsg"),
                                         QStringLiteral("REC"), path(QStringLiteral("REC")) + u'/');
    EXPECT_EQ(read(QStringLiteral("REC/M1234567890123.zsg")), QByteArray("novo"));

    // P1234567890123.zsg is not on the server. The failed download must keep the previous content
    // and leave nothing else in REC.
    const platform::Error e = raised([&] {
        ftp::DownloadArquivoFTP(QStringLiteral("P1234567890123.zsg"), QStringLiteral("REC"),
                                path(QStringLiteral("REC/M1234567890123.zsg")));
    });
    EXPECT_EQ(e.description(), kErroDownload);
    EXPECT_EQ(read(QStringLiteral("REC/M1234567890123.zsg")), QByteArray("novo"));
    EXPECT_EQ(QDir(path(QStringLiteral("REC"))).entryList(QDir::Files),
              QStringList{QStringLiteral("M1234567890123.zsg")});
}

TEST_F(ModFtpTest, ServerNamesNeverLeaveTheLocalFolder) {
    serve();
    // A name with a parent step, one with a subfolder and one with an embedded line end must each
    // be refused as a download error.
    for (const QString& name : {QStringLiteral("../fora.zsg"), QStringLiteral("a/b.zsg"),
                                QStringLiteral("a\r\nDELE b")}) {
        const platform::Error e = raised([&] {
            ftp::DownloadArquivoFTPParaDiretorio(name, QStringLiteral("REC"),
                                                 path(QStringLiteral("REC")));
        });
        EXPECT_EQ(e.description(), kErroDownload);
    }
    // Nothing must appear in the folder above REC.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("fora.zsg"))));
}

TEST_F(ModFtpTest, DeleteRemovesTheRemoteFileAndFailsWhenItIsGone) {
    serve();
    server_->put(QStringLiteral("REC/M1234567890123.zsg"), "x");
    ftp::ExcluirArquivoFTP(QStringLiteral("M1234567890123.zsg"), QStringLiteral("REC"));
    EXPECT_FALSE(server_->exists(QStringLiteral("REC/M1234567890123.zsg")));

    // The second deletion finds the file gone and must fail with the deletion error.
    const platform::Error e = raised([&] {
        ftp::ExcluirArquivoFTP(QStringLiteral("M1234567890123.zsg"), QStringLiteral("REC"));
    });
    EXPECT_EQ(e.number(), platform::erroPrograma);
    EXPECT_EQ(e.source(), QStringLiteral("Módulo FTP - Excluir Arquivo FTP"));
    EXPECT_EQ(e.description(), kErroExclusao);
}

TEST_F(ModFtpTest, ListingReportsAcceptedEntriesOneAtATimeAndStopsAtARejectedOne) {
    serve();
    // The accepted names mix the upper and lower case spellings shown; Xpto is the only .upd entry
    // put below that is not accepted.
    const QStringList accepted{
        QStringLiteral("KorMov_200902201225.upd"),    QStringLiteral("KorUpdate_200902201225.upd"),
        QStringLiteral("KOrConn_200902201225.upd"),   QStringLiteral("vantzip_200902201225.upd"),
        QStringLiteral("KorMovHlp_200902201225.upd"), QStringLiteral("DOVORUV_200902201225.upd")};
    for (const QString& name : accepted) {
        server_->put(QStringLiteral("ATIVA/") + name, "p");
    }
    server_->put(QStringLiteral("ATIVA/Xpto_200902201225.upd"), "p");
    // A .txt entry does not match the ".upd" filter, so it is neither reported nor counted as
    // rejected.
    server_->put(QStringLiteral("ATIVA/KorMov_200902201225.txt"), "not listed");

    QStringList reported;
    QString name = QStringLiteral("antes");
    // true starts a new listing and false continues it, which is why first is cleared after the
    // first call.
    bool first = true;
    while (
        ftp::ListarArquivosVantora(QStringLiteral("ATIVA"), QStringLiteral(".upd"), name, first)) {
        reported.append(name);
        first = false;
    }
    // The rejected entry ends the run; its derived name is left behind.
    EXPECT_EQ(name, QStringLiteral("Xpto_200902201225.upd"));
    // The listing itself goes on when asked: it stopped only the caller.
    while (
        ftp::ListarArquivosVantora(QStringLiteral("ATIVA"), QStringLiteral(".upd"), name, false)) {
        reported.append(name);
    }
    // The entries can be reported in any order, so both lists are sorted before they are compared.
    QStringList expected = accepted;
    expected.sort();
    reported.sort();
    EXPECT_EQ(reported, expected);
}

TEST_F(ModFtpTest, ListingWithNothingToReport) {
    serve();
    QString name = QStringLiteral("intocado");
    // With no matching entry, both the starting call and the continuing call return false and
    // leave name as it was.
    EXPECT_FALSE(ftp::ListarArquivosVantora(QStringLiteral("REC"),
                                            QStringLiteral("M1234567890123.zsg"), name, true));
    EXPECT_EQ(name, QStringLiteral("intocado"));
    EXPECT_FALSE(ftp::ListarArquivosVantora(QStringLiteral("REC"),
                                            QStringLiteral("M1234567890123.zsg"), name, false));
    EXPECT_EQ(name, QStringLiteral("intocado"));

    // A thread that never started a listing has nothing to go on with.
    server_->put(QStringLiteral("REC/M1234567890123.zsg"), "x");
    bool found = true;
    // found starts true, so a false here can only come from the call made on the other thread.
    std::thread other([&] {
        found =
            ftp::ListarArquivosVantora(QStringLiteral("REC"), QStringLiteral(".zsg"), name, false);
    });
    other.join();
    EXPECT_FALSE(found);
}

TEST_F(ModFtpTest, DerivedNamesOfAnExpectedFileName) {
    struct Case {
        const char* onServer;
        bool accepted;
        const char* derived;
    };
    const QString expected = QStringLiteral("M1234567890123.zsg");
    // Only the exact name gives back the expected name: any other entry
    // that matches gives its part before the first dot followed by it.
    for (const Case& c :
         {Case{"M1234567890123.zsg", true, "M1234567890123.zsg"},
          Case{"m1234567890123.zsg", true, "m1234567890123M1234567890123.zsg"},
          Case{"MM1234567890123.ZSG", true, "MM1234567890123M1234567890123.zsg"},
          Case{"XM1234567890123.zsg", false, "XM1234567890123M1234567890123.zsg"}}) {
        SCOPED_TRACE(c.onServer);
        // A new server for each case means REC holds only this case's file.
        serve();
        server_->put(QStringLiteral("REC/") + QString::fromLatin1(c.onServer), "x");
        QString name;
        EXPECT_EQ(ftp::ListarArquivosVantora(QStringLiteral("REC"), expected, name, true),
                  c.accepted);
        EXPECT_EQ(name, QString::fromLatin1(c.derived));
    }
}

TEST_F(ModFtpTest, AnEntryWithoutADotIsAnInvalidArgument) {
    serve();
    // The entry "KORupd" has no dot at all, so no part before a first dot can be taken; the call
    // must raise number 5.
    server_->put(QStringLiteral("ATIVA/KORupd"), "x");
    QString name;
    const platform::Error e = raised([&] {
        ftp::ListarArquivosVantora(QStringLiteral("ATIVA"), QStringLiteral("upd"), name, true);
    });
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.source(), QStringLiteral("Módulo FTP - Listar Arquivos Vantora"));
}

}  // namespace

namespace {

using korconn::teste::ServidorFtpFalho;

// The message names the key FTP/TLSVisto, which is the one the test sets back to "0" further down.
const QString kTlsRecusado = QStringLiteral(
    "O servidor FTP não ofereceu a conexão segura (TLS) que já usou antes com esta instalação.\r\n"
    "Por segurança, a conexão foi recusada sem enviar a senha.\r\n"
    "Procure o técnico de informática da sua empresa. Se o servidor de fato deixou de oferecer "
    "TLS, altere o valor FTP/TLSVisto para 0 no arquivo KORMOV.ini.");
const QString kTamanhoDesconhecido = QStringLiteral(
    "O servidor não informou o tamanho do arquivo e não é possível conferir se o download chegou "
    "inteiro: o arquivo foi recusado.");

// Points the settings at a faulty server on loopback with a 2 s connection limit.
void aponta(const platform::Settings& settings, const ServidorFtpFalho& servidor) {
    settings.setValue(QStringLiteral("FTP/Servidor"), QStringLiteral("127.0.0.1"));
    settings.setValue(QStringLiteral("FTP/Porta"), servidor.porta());
    settings.setValue(QStringLiteral("FTP/TempoConexao"), 2);
}

TEST_F(ModFtpTest, AfterOneTlsSessionAServerWithoutTlsNeverGetsTheLogin) {
    serve(FtpServer::Tls::Offered);
    // A fresh program folder starts with no TLS session recorded.
    EXPECT_FALSE(settings_.ftpTlsSeen());
    server_->put(QStringLiteral("REC/M1234567890123.zsg"), binaryContent());
    ftp::DownloadArquivoFTP(QStringLiteral("M1234567890123.zsg"), QStringLiteral("REC"),
                            path(QStringLiteral("REC/M1234567890123.zsg")));
    // A successful TLS session must store FTP/TLSVisto as "1". Reading it through new Settings
    // objects shows the value was persisted, not just held in settings_.
    EXPECT_TRUE(platform::Settings().ftpTlsSeen());
    EXPECT_EQ(platform::Settings().value(QStringLiteral("FTP/TLSVisto")).toString(),
              QStringLiteral("1"));

    // One in the middle answers in place of the server and refuses TLS.
    {
        // This server answers AUTH with 500, as the else branch in ServidorFtpFalho does.
        ServidorFtpFalho meio(ServidorFtpFalho::Defeito::SemTls);
        aponta(settings_, meio);
        write(QStringLiteral("UPD_kormov_"), "pacote anterior");
        const platform::Error e = raised([&] {
            ftp::DownloadArquivoFTP(QStringLiteral("KorMov_209912312359.upd"),
                                    QStringLiteral("ATIVA"), path(QStringLiteral("UPD_kormov_")));
        });
        EXPECT_EQ(e.source(), QStringLiteral("Módulo FTP - Download Arquivo FTP"));
        EXPECT_EQ(e.description(), kTlsRecusado);
        EXPECT_EQ(read(QStringLiteral("UPD_kormov_")), QByteArray("pacote anterior"));
        const QByteArrayList comandos = meio.comandos();
        // The client must have tried AUTH and then stopped before USER and PASS, so the login
        // never reached the server.
        EXPECT_TRUE(comandos.contains("AUTH")) << comandos.join(' ').toStdString();
        EXPECT_FALSE(comandos.contains("USER")) << comandos.join(' ').toStdString();
        EXPECT_FALSE(comandos.contains("PASS")) << comandos.join(' ').toStdString();
    }

    // The user who knows the server changed sets the key back.
    settings_.setValue(QStringLiteral("FTP/TLSVisto"), QStringLiteral("0"));
    ServidorFtpFalho semTls(ServidorFtpFalho::Defeito::SemTls);
    aponta(settings_, semTls);
    // With the key back at "0", the plain server is accepted. Its SIZE matches the 10 bytes it
    // sends, so the download completes.
    ftp::DownloadArquivoFTP(QStringLiteral("KorMov_209912312359.upd"), QStringLiteral("ATIVA"),
                            path(QStringLiteral("UPD_kormov_")));
    EXPECT_EQ(read(QStringLiteral("UPD_kormov_")), ServidorFtpFalho::inicio());
    EXPECT_TRUE(semTls.comandos().contains("PASS"));
    // A session without TLS must not mark TLS as seen.
    EXPECT_FALSE(platform::Settings().ftpTlsSeen());
}

TEST_F(ModFtpTest, ADownloadCountsOnlyWhenItsSizeIsKnownOrTheCallerChecksItWhole) {
    struct Case {
        const char* nome;
        ServidorFtpFalho::Defeito defeito;
        bool aceitaSemTamanho;
        QString description;  // empty: the file arrives
    };
    // A cut transfer whose size appears only in the listing fails whether or not a missing size is
    // accepted. Without any size, the file is refused unless the caller accepts checking it whole
    // later.
    for (const Case& c : {
             Case{"cut, size in the listing",
                  ServidorFtpFalho::Defeito::CortaComTamanhoSoNaListagem, false, kErroDownload},
             Case{"cut, size in the listing, checked later",
                  ServidorFtpFalho::Defeito::CortaComTamanhoSoNaListagem, true, kErroDownload},
             Case{"no size", ServidorFtpFalho::Defeito::SemTamanho, false, kTamanhoDesconhecido},
             Case{"no size, checked later", ServidorFtpFalho::Defeito::SemTamanho, true, {}},
         }) {
        SCOPED_TRACE(c.nome);
        ServidorFtpFalho servidor(c.defeito);
        aponta(settings_, servidor);
        write(QStringLiteral("UPD_kormov_"), "pacote anterior");
        const platform::Error e = raised([&] {
            ftp::DownloadArquivoFTP(QStringLiteral("KorMov_209912312359.upd"),
                                    QStringLiteral("ATIVA"), path(QStringLiteral("UPD_kormov_")),
                                    c.aceitaSemTamanho);
        });
        EXPECT_EQ(e.description(), c.description) << servidor.comandos().join(' ').toStdString();
        // A failed case must leave the old package, and the accepted case must replace it with the
        // 10 bytes sent.
        EXPECT_EQ(read(QStringLiteral("UPD_kormov_")), c.description.isEmpty()
                                                           ? ServidorFtpFalho::inicio()
                                                           : QByteArray("pacote anterior"));
    }

    // A component fetched into a folder is never taken without its size.
    ServidorFtpFalho servidor(ServidorFtpFalho::Defeito::SemTamanho);
    aponta(settings_, servidor);
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("OCX")));
    const platform::Error e = raised([&] {
        ftp::DownloadArquivoFTPParaDiretorio(QStringLiteral("KorConn.ocx"), QStringLiteral("ATIVA"),
                                             path(QStringLiteral("OCX")));
    });
    EXPECT_EQ(e.description(), kTamanhoDesconhecido);
    // The refused component must leave nothing at all in OCX.
    EXPECT_TRUE(QDir(path(QStringLiteral("OCX"))).isEmpty());
}

}  // namespace
