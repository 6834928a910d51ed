/*
 * Drives one libcurl easy handle per session. The constructor fixes the server address,
 * credentials, TLS policy and time-outs once. Each public step then aims the handle at a folder or
 * file with apontar, sets its own callbacks and options, and runs executar. executar turns
 * libcurl's result code into a FalhaFTP and, in the "auto" TLS mode, records in the settings the
 * first success after the server answered 234. All steps share the one handle, so an option set by
 * one step stays set on the handle for later steps.
 */
#include "korconn/FtpSession.h"

#include "platform/settings/Settings.h"
#include "platform/text/Windows1252.h"

#include <QIODevice>

#include <curl/curl.h>

#include <mutex>

namespace korconn {
namespace {

// curl_ is kept as void*; every use in this file goes through this cast.
CURL* handle(void* curl) {
    return static_cast<CURL*>(curl);
}

void iniciarCurl() {
    // curl_global_init must run before handles are used; the once_flag makes the first session do
    // it and every later one skip it, even across threads.
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Download sink: returning less than was offered makes libcurl stop with a write error, so a short
// write to the device ends the transfer, and executar then reports Acao rather than keeping a
// truncated file.
size_t gravar(char* dados, size_t tamanho, size_t quantidade, void* destino) {
    auto* device = static_cast<QIODevice*>(destino);
    const qint64 total = static_cast<qint64>(tamanho * quantidade);
    return device->write(dados, total) == total ? tamanho * quantidade : 0;
}

// Listing sink: it always takes every byte, so a listing is limited only by the transfer
// time-outs.
size_t acumular(char* dados, size_t tamanho, size_t quantidade, void* destino) {
    static_cast<QByteArray*>(destino)->append(dados, static_cast<qsizetype>(tamanho * quantidade));
    return tamanho * quantidade;
}

// Watches the server's replies: "234" accepts AUTH, after which libcurl goes
// on only once the TLS handshake is complete. Nothing the client sends (the
// password among it) is looked at.
int observar(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* concluido) {
    if (tipo == CURLINFO_HEADER_IN && tamanho >= 3 && dados[0] == '2' && dados[1] == '3' &&
        dados[2] == '4') {
        *static_cast<bool*>(concluido) = true;
    }
    // A debug callback must return 0; this one only sets the flag that executar reads after a
    // successful perform.
    return 0;
}

// A line of a Unix ("-rw-r--r-- 1 o g 1234 Jan 31 12:00 name") or DOS
// ("01-31-24  12:00PM  1234 name") listing; -1 when it is not the file's.
qint64 tamanhoDaLinha(const QByteArray& linha, const QByteArray& nome) {
    // simplified() collapses runs of blanks so fields split on single spaces. The Unix example
    // gives the size in field 4 and the name from field 8; the DOS one, whose date holds two
    // dashes, gives the size in field 2 and the name from field 3.
    const QList<QByteArray> campos = linha.simplified().split(' ');
    qsizetype posicaoTamanho = -1;
    qsizetype primeiroDoNome = -1;
    if (campos.size() >= 9 && campos.at(0).startsWith('-')) {
        posicaoTamanho = 4;
        primeiroDoNome = 8;
    } else if (campos.size() >= 4 && campos.at(0).count('-') == 2) {
        posicaoTamanho = 2;
        primeiroDoNome = 3;
    } else {
        // Unix folders start with 'd' and fail the first test, so only plain files get this far.
        return -1;
    }
    // The name fields are joined again with single spaces, so a name holding spaces still matches,
    // as "a b.zip" spread over fields 8 and 9.
    if (campos.mid(primeiroDoNome).join(' ') != nome) {
        return -1;
    }
    bool ok = false;
    const qint64 tamanho = campos.at(posicaoTamanho).toLongLong(&ok);
    // A DOS folder has "<DIR>" in the size field, which fails to parse and yields -1.
    return ok && tamanho >= 0 ? tamanho : -1;
}

size_t ler(char* dados, size_t tamanho, size_t quantidade, void* origem) {
    const qint64 lidos =
        static_cast<QIODevice*>(origem)->read(dados, static_cast<qint64>(tamanho * quantidade));
    // Zero at end of file tells libcurl the upload is done; a read error aborts it.
    return lidos < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(lidos);
}

// Names travel in the insurer's code page, each as one escaped path segment:
// a name can never change folder or add a command.
QByteArray segmento(CURL* curl, const QString& nome) {
    const QByteArray bytes = platform::text::encodeWindows1252(nome);
    char* escaped = curl_easy_escape(curl, bytes.constData(), static_cast<int>(bytes.size()));
    // The escaped text belongs to libcurl, so it is copied before curl_free releases it.
    QByteArray result(escaped);
    curl_free(escaped);
    return result;
}

// Codes meaning the step never reached its action. Login, TLS and verification codes are tested
// first in executar, so they never reach this switch from there.
bool perdeuConexao(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_LOGIN_DENIED:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_GOT_NOTHING:
            return true;
        default:
            return false;
    }
}

// Whether a refused certificate failed its chain (not trusted, expired...)
// rather than the host name. The chain is checked in the handshake and gives
// its X.509 code; the host name is checked after it, leaving the code unset
// (libcurl's "not yet known", 1) or naming the mismatch.
bool cadeiaRecusada(CURL* curl) {
    constexpr long kNaoVerificado = 1;
    constexpr long kNomeDiferente = 62;
    constexpr long kEnderecoDiferente = 64;
    long verificacao = 0;
    // If the info cannot be read the value stays 0, which counts as not a chain failure.
    curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verificacao);
    return verificacao != 0 && verificacao != kNaoVerificado && verificacao != kNomeDiferente &&
           verificacao != kEnderecoDiferente;
}

// Frees the command list on every way out of excluir.
struct Lista {
    curl_slist* itens = nullptr;
    ~Lista() { curl_slist_free_all(itens); }
};

}  // namespace

FtpSession::FtpSession(const platform::Settings& settings) : settings_(settings) {
    iniciarCurl();
    curl_ = curl_easy_init();
    CURL* curl = handle(curl_);
    base_ = "ftp://" + settings.ftpHost().toUtf8() + ':' +
            QByteArray::number(settings.ftpPort() > 0 ? settings.ftpPort() : 21) + '/';
    usuario_ = platform::text::encodeWindows1252(settings.ftpUser());
    senha_ = platform::text::encodeWindows1252(settings.ftpPassword());
    certificados_ = settings.ftpCaCertificate().toLocal8Bit();
    // The members above are filled even without a handle; every step then answers SemConexao.
    if (curl == nullptr) {
        return;
    }
    // Only the ftp scheme is allowed, so no URL built here can switch the handle to another
    // protocol.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // Time-outs without signals, which libcurl needs when used from more than one thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERNAME, usuario_.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, senha_.constData());
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    const bool exigeTls =
        settings.ftpTlsMode().compare(QLatin1String("require"), Qt::CaseInsensitive) == 0;
    // In "require" mode the remembered flag is irrelevant. Otherwise a remembered TLS forces
    // CURLUSESSL_ALL; with nothing remembered CURLUSESSL_TRY goes on in plain text when AUTH is
    // refused.
    tlsLembrado_ = !exigeTls && settings.ftpTlsSeen();
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &observar);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &tlsConcluido_);
    // libcurl calls the debug callback only in verbose mode, so the 234 watch depends on this.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     static_cast<long>(exigeTls || tlsLembrado_ ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    // Empty means libcurl's own CA bundle is used.
    if (!certificados_.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, certificados_.constData());
    }
    const long conexao =
        settings.ftpConnectTimeoutSeconds() > 0 ? settings.ftpConnectTimeoutSeconds() : 30;
    const long transferencia =
        settings.ftpTransferTimeoutSeconds() > 0 ? settings.ftpTransferTimeoutSeconds() : 600;
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, conexao);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, conexao);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, transferencia);
    // A transfer that stops moving is given up as soon as a silent server
    // would be, not only when the whole transfer's time is spent.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, conexao);
}

FtpSession::~FtpSession() {
    if (curl_ != nullptr) {
        curl_easy_cleanup(handle(curl_));
    }
}

// The folder is always entered on its own ("CWD folder") before the action,
// so a missing folder is told apart from a failed transfer.
void FtpSession::apontar(const QString& pasta, const QString& nome) {
    CURL* curl = handle(curl_);
    url_ = base_ + segmento(curl, pasta) + '/' +
           (nome.isEmpty() ? QByteArray() : segmento(curl, nome));
    curl_easy_setopt(curl, CURLOPT_URL, url_.constData());
}

FalhaFTP FtpSession::executar() {
    if (curl_ == nullptr) {
        return FalhaFTP::SemConexao;
    }
    const CURLcode code = curl_easy_perform(handle(curl_));
    if (code == CURLE_OK) {
        // Only in "auto" mode and only after a full success is TLS stored, so a session that
        // failed midway never sets it.
        if (tlsConcluido_ && !tlsLembrado_ &&
            settings_.ftpTlsMode().compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0) {
            settings_.setFtpTlsSeen();
            tlsLembrado_ = true;
        }
        return FalhaFTP::Nenhuma;
    }
    if (code == CURLE_USE_SSL_FAILED) {
        // With TLS remembered the server's refusal is a change of behaviour; in "require" mode it
        // simply has none.
        return tlsLembrado_ ? FalhaFTP::TlsRecusado : FalhaFTP::TlsAusente;
    }
    // Tested before perdeuConexao, which also lists this code.
    if (code == CURLE_LOGIN_DENIED) {
        return FalhaFTP::SenhaRecusada;
    }
    if (code == CURLE_PEER_FAILED_VERIFICATION) {
        // On this code the verify result tells a bad chain from a host name mismatch.
        return cadeiaRecusada(handle(curl_)) ? FalhaFTP::CertificadoNaoConfiavel
                                             : FalhaFTP::NomeDoServidorDiferente;
    }
    if (perdeuConexao(code)) {
        return FalhaFTP::SemConexao;
    }
    // libcurl gives this code only when the server refuses the change of folder.
    if (code == CURLE_REMOTE_ACCESS_DENIED) {
        return FalhaFTP::PastaInexistente;
    }
    return FalhaFTP::Acao;
}

FalhaFTP FtpSession::entrar(const QString& pasta) {
    if (curl_ == nullptr) {
        return FalhaFTP::SemConexao;
    }
    apontar(pasta, QString());
    // With no body and a folder URL, libcurl only logs in and enters the folder.
    curl_easy_setopt(handle(curl_), CURLOPT_NOBODY, 1L);
    const FalhaFTP falha = executar();
    // A refusal after the folder was entered can only be the connection's.
    return falha == FalhaFTP::Acao ? FalhaFTP::SemConexao : falha;
}

FalhaFTP FtpSession::baixar(const QString& pasta, const QString& nome, QIODevice& destino,
                            qint64& tamanho) {
    // Set first so that every early return leaves -1.
    tamanho = -1;
    if (curl_ == nullptr) {
        return FalhaFTP::SemConexao;
    }
    CURL* curl = handle(curl_);
    apontar(pasta, nome);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &gravar);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &destino);
    const FalhaFTP falha = executar();
    if (falha != FalhaFTP::Nenhuma) {
        return falha;
    }
    curl_off_t anunciado = -1;
    curl_off_t recebido = 0;
    // libcurl gives -1 here when the server announced no size.
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado);
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &recebido);
    // Without an announced size the folder's listing is fetched on the same handle. Announced 1000
    // and received 900 gives Acao; no size anywhere leaves -1 and the download counts as complete.
    tamanho = anunciado >= 0 ? static_cast<qint64>(anunciado) : tamanhoNaListagem(pasta, nome);
    // A server may close the data connection early and still report the
    // transfer complete.
    return tamanho >= 0 && tamanho != static_cast<qint64>(recebido) ? FalhaFTP::Acao
                                                                    : FalhaFTP::Nenhuma;
}

qint64 FtpSession::tamanhoNaListagem(const QString& pasta, const QString& nome) {
    CURL* curl = handle(curl_);
    QByteArray resposta;
    apontar(pasta, QString());
    // The full listing, not bare names, so each line carries a size for tamanhoDaLinha.
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &acumular);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &resposta);
    if (executar() != FalhaFTP::Nenhuma) {
        return -1;
    }
    // Names are matched as the server's Windows-1252 bytes, as they appear in the listing.
    const QByteArray procurado = platform::text::encodeWindows1252(nome);
    for (QByteArray linha : resposta.split('\n')) {
        // Servers end lines with CRLF; the CR would otherwise stay on the name and break the
        // match.
        if (linha.endsWith('\r')) {
            linha.chop(1);
        }
        const qint64 tamanho = tamanhoDaLinha(linha, procurado);
        if (tamanho >= 0) {
            return tamanho;
        }
    }
    return -1;
}

FalhaFTP FtpSession::enviar(const QString& pasta, const QString& nome, QIODevice& origem) {
    if (curl_ == nullptr) {
        return FalhaFTP::SemConexao;
    }
    CURL* curl = handle(curl_);
    apontar(pasta, nome);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ler);
    curl_easy_setopt(curl, CURLOPT_READDATA, &origem);
    // The device's size is announced before the upload starts.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(origem.size()));
    return executar();
}

FalhaFTP FtpSession::excluir(const QString& pasta, const QString& nome) {
    if (curl_ == nullptr) {
        return FalhaFTP::SemConexao;
    }
    CURL* curl = handle(curl_);
    Lista comandos;
    // DELE runs after the folder is entered, so it takes the bare file name, unescaped.
    const QByteArray comando = "DELE " + platform::text::encodeWindows1252(nome);
    comandos.itens = curl_slist_append(nullptr, comando.constData());
    apontar(pasta, QString());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    // POSTQUOTE commands run after the bodiless step, in the folder just entered.
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, comandos.itens);
    const FalhaFTP falha = executar();
    // libcurl does not copy the list, and Lista frees it on return, so the handle must stop
    // pointing at it first.
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
    return falha;
}

FalhaFTP FtpSession::listar(const QString& pasta, QStringList& nomes) {
    if (curl_ == nullptr) {
        return FalhaFTP::SemConexao;
    }
    CURL* curl = handle(curl_);
    QByteArray resposta;
    apontar(pasta, QString());
    // Bare names only (NLST), one per line.
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &acumular);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &resposta);
    const FalhaFTP falha = executar();
    if (falha != FalhaFTP::Nenhuma) {
        return falha;
    }
    // The caller's list is cleared only on success; on failure it keeps what it held.
    nomes.clear();
    for (QByteArray linha : resposta.split('\n')) {
        if (linha.endsWith('\r')) {
            linha.chop(1);
        }
        // Some servers answer with the folder in front of each name.
        const qsizetype barra = linha.lastIndexOf('/');
        if (barra >= 0) {
            linha = linha.mid(barra + 1);
        }
        if (!linha.isEmpty() && linha != "." && linha != "..") {
            nomes.append(platform::text::decodeWindows1252(linha));
        }
    }
    return FalhaFTP::Nenhuma;
}

}  // namespace korconn
