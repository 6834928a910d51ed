#pragma once

#include "tests/korconn/BibliotecaInstalada.h"
#include "tests/support/FtpServer.h"

#include "platform/errors/Error.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korconn::teste {

// The installed library talking to a real FTP server: the program folder's
// settings point at the server, autostart entries go to a folder of the
// test, the restart command only leaves a mark ("reiniciado"), and the
// folder holds an updater program.
class TrocaComServidor : public BibliotecaInstalada {
protected:
    void SetUp() override;
    void TearDown() override;

    testsupport::FtpServer& servidor() { return *servidor_; }

    void Gravar(const QString& relativo, const QByteArray& bytes,
                const QDateTime& modificado = QDateTime()) const;
    QByteArray Ler(const QString& relativo) const;
    bool Existe(const QString& relativo) const;
    QStringList Arquivos(const QString& pasta) const;

    // A ".zsg" archive holding the entries, as the insurer's side makes them.
    static QByteArray Arquivo(const std::vector<std::pair<std::string, QByteArray>>& entradas);
    // The entries of an archive, name and content.
    static std::vector<std::pair<QString, QByteArray>> Conteudo(const QByteArray& arquivo);

    // Waits (a few seconds at most) for the restart command's mark.
    bool Reiniciou() const;

    // The error a call raises; number 0 when it raises none.
    static platform::Error Falha(const std::function<void()>& chamar);

    QTemporaryDir autostart_;

private:
    std::unique_ptr<testsupport::FtpServer> servidor_;
    QByteArray xdgAnterior_;
    bool tinhaXdg_ = false;
};

}  // namespace korconn::teste
