#pragma once

#include "tests/support/ArquivoRecebidoTeste.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

namespace platform::db {
class Connection;
}  // namespace platform::db

namespace testsupport {
class FtpServer;
}  // namespace testsupport

// The demonstration insurer's files: the initial load of its group and, after
// a send, the invoice answering what was sent.
namespace testsupport::demo {

// The demonstration's two groups of one policy: the first with three lives,
// the second, another scale's plan, with one; either is the other's
// destination of a transfer.
inline const QString kGrupoDemo = QStringLiteral("0123456780001");
inline const QString kSegundoGrupoDemo = QStringLiteral("0123456780002");

// The contract of the month of `hoje`: it runs the whole month, sends are
// accepted until the 25th of the next one and the invoice is issued after.
ArquivoRecebidoTeste::Parametros parametrosDoMes(const QDate& hoje);

// The header, parameters and plan of the group, for the invoice `fatura`
// (0 for the initial load).
ArquivoRecebidoTeste definicao(const QString& grupo, qint64 fatura);

// The group's own import layout as the insurer sends it (records 10 and 11).
QString leiauteRegistro10();
QString leiauteRegistro11();
// A small file of that layout: two new titulars, one with an IEA capital.
QStringList arquivoImportacao();

// A group's initial load: its lives, each with the main capital its plan's
// scale gives his salary (three lives in the first group, one in the second).
ArquivoRecebidoTeste cargaInicial(const QString& grupo);

// The invoice answering the movements the send left in MOVIMENTO: every life
// not excluded nor transferred out billed as sent, each premium on its
// coverage's branch (a life without a certificate gets one from 901 on),
// invoice number `numero`.
ArquivoRecebidoTeste faturaDoMovimento(platform::db::Connection& banco, const QString& grupo,
                                       qint64 numero);

// True once a send of the group is committed (the group is locked).
bool enviado(platform::db::Connection& banco, const QString& grupo);

// Answers every send of its group it sees in the server's "ENV": once the
// send is committed in the program folder's database, the invoice is placed
// as "REC/M<code>.zsg", numbered from `primeira` on.
class RespostaAosEnvios {
public:
    RespostaAosEnvios(const FtpServer& servidor, QString grupo, qint64 primeira);
    // One look at the server; the archive names answered by this look.
    QStringList responde();
    qint64 ultimaFatura() const { return numero_; }

private:
    const FtpServer& servidor_;
    QString grupo_;
    qint64 numero_;
    QSet<QString> vistos_;
};

}  // namespace testsupport::demo
