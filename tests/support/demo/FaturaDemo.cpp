#include "tests/support/demo/FaturaDemo.h"

#include "platform/db/Connection.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/settings/Settings.h"
#include "tests/support/FtpServer.h"

#include <QDir>

#include <cmath>
#include <utility>
#include <vector>

namespace testsupport::demo {
namespace {

QString dma(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

ArquivoRecebidoTeste::Vida vidaDemo(const char* cpf, const char* nome, const char* nascimento,
                                    int certificado, const char* salario) {
    ArquivoRecebidoTeste::Vida v;
    v.cpf = QString::fromLatin1(cpf);
    v.nome = QString::fromLatin1(nome);
    v.nascimento = QString::fromLatin1(nascimento);
    v.certificado = QStringLiteral("%1").arg(certificado, 9, 10, QLatin1Char('0'));
    v.matricula = QStringLiteral("M-%1").arg(certificado);
    v.salario = QString::fromLatin1(salario);
    v.inicio = QDate::currentDate().toString(QStringLiteral("'01'MMyyyy"));
    v.capitais = {ArquivoRecebidoTeste::Capital{930, 19, 50000, QStringLiteral(" ")}};
    return v;
}

// Stored as "yyyy/mm/dd" (dates of birth, admission) or "dd/mm/yyyy"
// (document issue); the file takes "ddmmyyyy".
QString ddmmaaaa(const QVariant& v) {
    const QString t = v.toString();
    if (t.size() == 10 && t[4] == u'/') {
        return t.mid(8, 2) + t.mid(5, 2) + t.left(4);
    }
    if (t.size() == 10 && t[2] == u'/') {
        return t.left(2) + t.mid(3, 2) + t.mid(6, 4);
    }
    return QStringLiteral("00000000");
}

}  // namespace

ArquivoRecebidoTeste::Parametros parametrosDoMes(const QDate& hoje) {
    const QDate inicio(hoje.year(), hoje.month(), 1);
    ArquivoRecebidoTeste::Parametros p;
    p.inicio = dma(inicio);
    p.termino = dma(inicio.addMonths(1).addDays(-1));
    p.processamento = dma(hoje);
    p.limiteEnvio = dma(inicio.addMonths(1).addDays(24));
    p.emissao = dma(inicio.addMonths(1).addDays(27));
    return p;
}

ArquivoRecebidoTeste definicao(const QString& grupo, qint64 fatura) {
    ArquivoRecebidoTeste a(grupo, fatura, 0, true);
    ArquivoRecebidoTeste::Cabecalho c;
    c.nome = QStringLiteral("METALURGICA EXEMPLO LTDA");
    a.definicaoMinima(c, parametrosDoMes(QDate::currentDate()));
    return a;
}

ArquivoRecebidoTeste cargaInicial(const QString& grupo) {
    ArquivoRecebidoTeste a = definicao(grupo, 0);
    a.registro06(vidaDemo("11144477735", "JOSE DA SILVA", "15061970", 1, "00350000"));
    a.registro06(vidaDemo("52998224725", "ANA SOUZA", "02021985", 2, "00420000"));
    a.registro06(vidaDemo("39053344705", "CARLOS LIMA", "30091978", 3, "00280000"));
    return a;
}

ArquivoRecebidoTeste faturaDoMovimento(platform::db::Connection& banco, const QString& grupo,
                                       qint64 numero) {
    const auto rs = banco.query(
        QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? ORDER BY MOV_CPF, MOV_TIPO"),
        {grupo});
    std::vector<ArquivoRecebidoTeste::Vida> vidas;
    int certificadoNovo = 900;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const auto campo = [&](const char* nome) {
            return rs.at(i, rs.fieldIndex(QString::fromLatin1(nome)));
        };
        ArquivoRecebidoTeste::Vida v;
        const int tpmov = campo("MOV_TPMOV").toInt();
        // An excluded life is billed as an exclusion: the reconciliation
        // finds what was sent and leaves it out of the rebuilt movement.
        v.tpmov = tpmov == 0   ? QStringLiteral("00")
                  : tpmov == 2 ? QStringLiteral("03")
                  : tpmov == 7 ? QStringLiteral("10")
                               : QStringLiteral("01");
        qint64 certificado = static_cast<qint64>(campo("MOV_CERTIFIC").toDouble());
        if (certificado <= 0) {
            certificado = ++certificadoNovo;
        }
        v.certificado = QStringLiteral("%1").arg(certificado, 9, 10, QLatin1Char('0'));
        v.tipo = QString::number(campo("MOV_TIPO").toInt());
        const qint64 titular = static_cast<qint64>(campo("MOV_IDTITCONJ").toDouble());
        v.cpfTitular = titular > 0 ? QString::number(titular) : QString();
        v.nome = campo("MOV_NOME").toString().trimmed().left(40);
        v.nascimento = ddmmaaaa(campo("MOV_DTNASC"));
        v.sexo = QString::number(campo("MOV_SEXO").toInt());
        v.estadoCivil = QString::number(campo("MOV_ESTCIVIL").toInt());
        v.cpf = QString::number(static_cast<qint64>(campo("MOV_CPF").toDouble()));
        v.cargo = campo("MOV_CARGO").toString().trimmed().left(10);
        v.admissao = ddmmaaaa(campo("MOV_ADMISSAO"));
        v.matricula = campo("MOV_MATRICULA").toString().trimmed().left(15);
        v.documento = campo("MOV_DOCTO_NUM").toString().trimmed().left(12);
        v.digito = campo("MOV_DOCTO_DIG").toString().trimmed().left(1);
        v.orgao = campo("MOV_DOCTO_ORGAO").toString().trimmed().left(6);
        v.emissao = ddmmaaaa(campo("MOV_DOCTO_EMISS"));
        v.inicio = ddmmaaaa(campo("MOV_DTINICVIG"));
        v.plano = QStringLiteral("%1").arg(campo("MOV_PLANO").toInt(), 4, 10, QLatin1Char('0'));
        v.salario = QStringLiteral("%1").arg(std::llround(campo("MOV_SALARIO").toDouble() * 100), 8,
                                             10, QLatin1Char('0'));
        const auto cob = banco.query(
            QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR FROM MOVIMENTO_COB "
                           "WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? AND MOV_COB_TIPO = ?"),
            {grupo, campo("MOV_CPF"), campo("MOV_TIPO")});
        v.capitais.clear();
        for (int c = 0; c < cob.recordCount() && c < 8; ++c) {
            v.capitais.push_back({cob.at(c, 0).toInt(), cob.at(c, 1).toInt(),
                                  static_cast<qint64>(cob.at(c, 2).toDouble()),
                                  QStringLiteral(" ")});
        }
        vidas.push_back(v);
    }
    ArquivoRecebidoTeste a = definicao(grupo, numero);
    a.corpoDaFatura(vidas, ArquivoRecebidoTeste::Boleto{});
    return a;
}

bool enviado(platform::db::Connection& banco, const QString& grupo) {
    return banco
               .scalar(QStringLiteral("SELECT SBG_BLOQ FROM PARAMETRO WHERE SBG_CODSBG = ?"),
                       {grupo})
               .toInt() == 1;
}

RespostaAosEnvios::RespostaAosEnvios(const FtpServer& servidor, QString grupo, qint64 primeira)
    : servidor_(servidor), grupo_(std::move(grupo)), numero_(primeira - 1) {}

QStringList RespostaAosEnvios::responde() {
    QStringList respondidos;
    const QStringList envios = QDir(servidor_.path(QStringLiteral("ENV")))
                                   .entryList({QStringLiteral("*.zsg")}, QDir::Files);
    for (const QString& envio : envios) {
        if (vistos_.contains(envio)) {
            continue;
        }
        platform::db::Connection banco;
        banco.open(platform::programPath(QStringLiteral("KORMOV.mdb")),
                   platform::Settings().databasePassword());
        // The send is committed once the file is on the server and the group locked.
        if (!enviado(banco, grupo_)) {
            continue;
        }
        vistos_.insert(envio);
        const ArquivoRecebidoTeste f = faturaDoMovimento(banco, grupo_, ++numero_);
        servidor_.put(QStringLiteral("REC/M") + grupo_ + QStringLiteral(".zsg"),
                      f.compactado(QStringLiteral("M")));
        respondidos << envio;
    }
    return respondidos;
}

}  // namespace testsupport::demo
