#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <atomic>
#include <mutex>
#include <thread>

namespace korconn::teste {

// A server on 127.0.0.1 that speaks just enough plain FTP for one download
// and then fails the way a real server cannot be made to on demand: it stops
// sending in the middle of the file, or closes the data connection early and
// still reports the transfer complete, announcing the file's full size by
// SIZE or only in its listing; or it announces no size at all; or it sends
// the file whole but refuses TLS, as one in the middle would.
class ServidorFtpFalho {
public:
    enum class Defeito {
        ParaNoMeio,
        CortaEConfirma,
        CortaComTamanhoSoNaListagem,
        SemTamanho,
        SemTls,
    };

    explicit ServidorFtpFalho(Defeito defeito);
    ~ServidorFtpFalho();
    ServidorFtpFalho(const ServidorFtpFalho&) = delete;
    ServidorFtpFalho& operator=(const ServidorFtpFalho&) = delete;

    int porta() const { return porta_; }

    // The bytes sent before the fault, and the size the server announces.
    static QByteArray inicio() { return QByteArray(10, 'a'); }
    static constexpr int kTamanhoAnunciado = 100;

    // Every command the client sent, its verb only: never what followed it.
    QByteArrayList comandos() const;

private:
    void atender();
    // Waits for a connection on `escuta`; -1 when the server is stopping.
    int aceitar(int escuta) const;
    // One command line without its line end; empty when the peer is gone.
    QByteArray lerLinha(int conexao, QByteArray& pendente) const;

    Defeito defeito_;
    int escuta_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    mutable std::mutex mutex_;
    QByteArrayList comandos_;
    std::thread thread_;
};

}  // namespace korconn::teste
