/*
 * Runs the faulty FTP server declared in the header on a thread of its own. The constructor binds
 * a loopback listening socket and starts atender, which serves one control connection line by line
 * and answers each command with a fixed reply chosen by the Defeito. Data connections come only
 * from EPSV: RETR and LIST accept on that socket and send inicio() or one listing line. Every verb
 * is appended to comandos_ under mutex_, so the test thread can read comandos() while the server
 * runs. parar_, set by the destructor, ends the 50 ms poll loops in aceitar and lerLinha so that
 * the join returns.
 */
#include "tests/korconn/ServidorFtpFalho.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace korconn::teste {
namespace {

// A listening socket on 127.0.0.1 and a port the kernel chose.
int escutar(int& porta) {
    // sin_port stays 0, so bind picks a free port, and getsockname reads it back below.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    // The checks short-circuit in call order, so a failed socket() skips bind, listen and
    // getsockname; any failure leaves porta at 0.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0) {
        porta = 0;
        return fd;
    }
    // sin_port is in network byte order; for example, port 40000 is stored as its two bytes
    // swapped on a little-endian host.
    porta = ntohs(endereco.sin_port);
    return fd;
}

void enviar(int conexao, const QByteArray& bytes) {
    // MSG_NOSIGNAL turns a send to a peer that already closed into an error return instead of
    // SIGPIPE, so a client that gives up cannot kill the test process. The count is not used; the
    // client judges what arrived.
    [[maybe_unused]] const auto enviados =
        ::send(conexao, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
}

void fechar(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        // Setting -1 makes later calls no-ops, so the final cleanup in atender can close every
        // descriptor whether or not a branch already did.
        fd = -1;
    }
}

}  // namespace

ServidorFtpFalho::ServidorFtpFalho(Defeito defeito) : defeito_(defeito) {
    escuta_ = escutar(porta_);
    thread_ = std::thread([this] { atender(); });
}

ServidorFtpFalho::~ServidorFtpFalho() {
    // The flag must be set before join: the thread may be polling for a client that never
    // connects, and it only leaves once it sees parar_, within about 50 ms.
    parar_ = true;
    thread_.join();
    fechar(escuta_);
}

QByteArrayList ServidorFtpFalho::comandos() const {
    const std::lock_guard<std::mutex> trava(mutex_);
    return comandos_;
}

int ServidorFtpFalho::aceitar(int escuta) const {
    while (!parar_) {
        pollfd espera{escuta, POLLIN, 0};
        // The 50 ms timeout bounds how long a stop request goes unseen; a timeout or an
        // interrupted poll just loops again.
        if (::poll(&espera, 1, 50) == 1) {
            return ::accept(escuta, nullptr, nullptr);
        }
    }
    return -1;
}

QByteArray ServidorFtpFalho::lerLinha(int conexao, QByteArray& pendente) const {
    while (!parar_) {
        // Whole lines already buffered are returned before any read. For example, pendente "USER
        // a\r\nPASS" gives "USER a" and keeps "PASS" for the next call.
        const qsizetype fim = pendente.indexOf("\r\n");
        if (fim >= 0) {
            const QByteArray linha = pendente.left(fim);
            pendente.remove(0, fim + 2);
            return linha;
        }
        pollfd espera{conexao, POLLIN, 0};
        if (::poll(&espera, 1, 50) != 1) {
            continue;
        }
        char bloco[512];
        const auto lidos = ::recv(conexao, bloco, sizeof bloco, 0);
        // 0 means the peer closed and a negative value is an error; both end the read with an
        // empty line, which also ends atender's loop.
        if (lidos <= 0) {
            break;
        }
        pendente.append(bloco, lidos);
    }
    return {};
}

void ServidorFtpFalho::atender() {
    // Only one control connection is ever served per object; after it ends the thread finishes.
    int controle = aceitar(escuta_);
    if (controle < 0) {
        return;
    }
    enviar(controle, "220 pronto\r\n");
    int escutaDados = -1;
    int dados = -1;
    QByteArray retirado;
    QByteArray pendente;
    for (QByteArray linha = lerLinha(controle, pendente); !linha.isEmpty();
         linha = lerLinha(controle, pendente)) {
        // The first four characters are uppercased, so "CWD /x" gives "CWD " with its space, and a
        // bare "PWD" gives "PWD".
        const QByteArray comando = linha.left(4).toUpper();
        {
            const std::lock_guard<std::mutex> trava(mutex_);
            // The recorded verb runs up to the first space, so arguments such as the password
            // after PASS never reach comandos_.
            comandos_.append(linha.split(' ').front().toUpper());
        }
        // In both of these defects, SIZE is answered with 502, so the client learns no size from
        // it.
        const bool semSize =
            defeito_ == Defeito::CortaComTamanhoSoNaListagem || defeito_ == Defeito::SemTamanho;
        if (comando == "USER") {
            enviar(controle, "331 senha\r\n");
        } else if (comando == "PASS") {
            enviar(controle, "230 entrou\r\n");
        } else if (comando == "PWD") {
            enviar(controle, "257 \"/\"\r\n");
        } else if (comando == "CWD ") {
            enviar(controle, "250 ok\r\n");
        } else if (comando == "TYPE") {
            enviar(controle, "200 ok\r\n");
        } else if (comando == "EPSV") {
            int porta = 0;
            // Each EPSV drops the previous data listener before opening a new one, so only the
            // latest announced port accepts.
            fechar(escutaDados);
            escutaDados = escutar(porta);
            enviar(controle, "229 Entering Extended Passive Mode (|||" + QByteArray::number(porta) +
                                 "|)\r\n");
        } else if (comando == "SIZE" && semSize) {
            enviar(controle, "502 SIZE not implemented\r\n");
        } else if (comando == "SIZE") {
            // SemTls announces the real length (10), so the whole file is complete. Every other
            // defect announces 100 while only 10 bytes are ever sent.
            const int tamanho = defeito_ == Defeito::SemTls ? inicio().size() : kTamanhoAnunciado;
            enviar(controle, "213 " + QByteArray::number(tamanho) + "\r\n");
        } else if (comando == "LIST" && defeito_ == Defeito::CortaComTamanhoSoNaListagem) {
            enviar(controle, "150 Here comes the listing\r\n");
            dados = aceitar(escutaDados);
            // retirado holds the argument of the latest RETR and is empty if none came yet. The
            // line announces kTamanhoAnunciado even though the file sent was shorter.
            enviar(dados, "-rw-r--r--    1 ftp      ftp           " +
                              QByteArray::number(kTamanhoAnunciado) + " Jan 31 12:00 " + retirado +
                              "\r\n");
            fechar(dados);
            enviar(controle, "226 Directory send OK\r\n");
        } else if (comando == "RETR") {
            // mid(5) drops the "RETR " prefix and keeps the file name as the client sent it.
            retirado = linha.mid(5);
            enviar(controle, "150 Opening BINARY mode data connection\r\n");
            dados = aceitar(escutaDados);
            enviar(dados, inicio());
            if (defeito_ != Defeito::ParaNoMeio) {
                fechar(dados);
                enviar(controle, "226 Transfer complete\r\n");
            }
            // Otherwise nothing more comes, on either connection, until the
            // client gives up.
        } else if (comando == "QUIT") {
            enviar(controle, "221 tchau\r\n");
            break;
        } else {
            // AUTH among them: this server offers no TLS.
            enviar(controle, "500 ?\r\n");
        }
    }
    // Reached after QUIT, after the peer leaves, or on a stop request; each descriptor that is
    // still open is closed here.
    fechar(dados);
    fechar(escutaDados);
    fechar(controle);
}

}  // namespace korconn::teste
