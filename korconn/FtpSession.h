#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace platform {
class Settings;
}

namespace korconn {

// How a step of an FTP session failed, as the transfer layer tells its caller.
enum class FalhaFTP {
    Nenhuma,
    SemConexao,        // no connection, login refused, TLS refused or a time-out
    PastaInexistente,  // the remote folder cannot be entered
    Acao,              // the transfer, listing or deletion itself failed
};

// One FTP session with the insurer's server over libcurl: passive mode,
// binary transfers, TLS when the server offers it (or demanded by the
// settings), the server's certificate checked, and time-outs so that a
// stalled server cannot hold the program. Each step connects, logs in,
// enters the remote folder and does its one thing.
class FtpSession {
public:
    explicit FtpSession(const platform::Settings& settings);
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Only enters the folder.
    FalhaFTP entrar(const QString& pasta);
    FalhaFTP baixar(const QString& pasta, const QString& nome, QIODevice& destino);
    FalhaFTP enviar(const QString& pasta, const QString& nome, QIODevice& origem);
    FalhaFTP excluir(const QString& pasta, const QString& nome);
    // The names the folder holds, in the server's order.
    FalhaFTP listar(const QString& pasta, QStringList& nomes);

private:
    FalhaFTP executar();
    void apontar(const QString& pasta, const QString& nome);

    void* curl_;
    QByteArray base_;
    QByteArray url_;
    QByteArray usuario_;
    QByteArray senha_;
    QByteArray certificados_;
};

}  // namespace korconn
