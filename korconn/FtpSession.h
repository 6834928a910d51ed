#pragma once

#include "platform/settings/Settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace korconn {

// How a step of an FTP session failed, as the transfer layer tells its caller.
enum class FalhaFTP {
    Nenhuma,
    SemConexao,               // no connection or a time-out
    SenhaRecusada,            // the server refused the account or its password
    CertificadoNaoConfiavel,  // the server's certificate is not trusted
    NomeDoServidorDiferente,  // the certificate names another host
    TlsAusente,               // the settings demand TLS and the server has none
    TlsRecusado,              // the server no longer offers the TLS it completed before
    PastaInexistente,         // the remote folder cannot be entered
    Acao,                     // the transfer, listing or deletion itself failed
};

// One FTP session with the insurer's server over libcurl: passive mode,
// binary transfers, TLS when the server offers it (or demanded by the
// settings), the server's certificate checked, and time-outs so that a
// stalled server cannot hold the program. Each step connects, logs in,
// enters the remote folder and does its one thing.
//
// In the "auto" TLS mode, the first session in which the server completes
// TLS is remembered in the settings; from then on a server that does not
// offer TLS is refused before the account or password is sent, as one in the
// middle would do to read them.
class FtpSession {
public:
    explicit FtpSession(const platform::Settings& settings);
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Only enters the folder.
    FalhaFTP entrar(const QString& pasta);
    // `tamanho` gets the size the server announced for the file (by SIZE, by
    // its transfer reply or by its listing), or -1 when it announced none; a
    // transfer that ends short of an announced size fails.
    FalhaFTP baixar(const QString& pasta, const QString& nome, QIODevice& destino, qint64& tamanho);
    FalhaFTP enviar(const QString& pasta, const QString& nome, QIODevice& origem);
    FalhaFTP excluir(const QString& pasta, const QString& nome);
    // The names the folder holds, in the server's order.
    FalhaFTP listar(const QString& pasta, QStringList& nomes);

private:
    FalhaFTP executar();
    void apontar(const QString& pasta, const QString& nome);
    // The file's size as the folder's listing shows it; -1 when it shows none.
    qint64 tamanhoNaListagem(const QString& pasta, const QString& nome);

    void* curl_;
    platform::Settings settings_;
    bool tlsLembrado_ = false;
    bool tlsConcluido_ = false;
    QByteArray base_;
    QByteArray url_;
    QByteArray usuario_;
    QByteArray senha_;
    QByteArray certificados_;
};

}  // namespace korconn
