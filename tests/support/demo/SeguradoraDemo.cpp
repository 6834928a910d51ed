// A local insurer for trying the program on one machine: the tests' FTP
// server on 127.0.0.1, the program folder's settings pointed at it, the
// initial load of a demonstration group waiting on it, and, after every
// send, an invoice answering what was sent placed in the server's "REC".
// Not part of the program: scripts/demo starts it beside a scratch
// installation. Argument: the program folder (KORMOV_PASTA must name it).
// Ends on SIGINT or SIGTERM, stopping the server.
#include "kormov/common/Contexto.h"
#include "platform/errors/Error.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/settings/Settings.h"
#include "tests/support/ArquivoRecebidoTeste.h"
#include "tests/support/FtpServer.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {

using testsupport::ArquivoRecebidoTeste;

const QString kGrupo = QStringLiteral("0123456780001");

volatile std::sig_atomic_t encerrar = 0;

void aoSinal(int) {
    encerrar = 1;
}

void diz(const QString& texto) {
    std::printf("seguradora: %s\n", texto.toLocal8Bit().constData());
    std::fflush(stdout);
}

QString dma(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The contract of this month: it runs the whole month, sends are accepted
// until the 25th of the next one and the invoice is issued after that.
ArquivoRecebidoTeste::Parametros parametros() {
    const QDate hoje = QDate::currentDate();
    const QDate inicio(hoje.year(), hoje.month(), 1);
    ArquivoRecebidoTeste::Parametros p;
    p.inicio = dma(inicio);
    p.termino = dma(inicio.addMonths(1).addDays(-1));
    p.processamento = dma(hoje);
    p.limiteEnvio = dma(inicio.addMonths(1).addDays(24));
    p.emissao = dma(inicio.addMonths(1).addDays(27));
    return p;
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

// The header, parameters and plan of the demonstration group.
ArquivoRecebidoTeste definicao(qint64 fatura) {
    ArquivoRecebidoTeste a(kGrupo, fatura, 0, true);
    ArquivoRecebidoTeste::Cabecalho c;
    c.nome = QStringLiteral("METALURGICA EXEMPLO LTDA");
    a.definicaoMinima(c, parametros());
    return a;
}

void abreBanco(kormov::Contexto& ctx) {
    const platform::Settings settings;
    ctx.Conexao_Banco.open(platform::programPath(QStringLiteral("KORMOV.mdb")),
                           settings.databasePassword());
    ctx.Subgrupo_Atual.Codigo = kGrupo;
}

// The new group's initial load, waiting on the server until the program
// asks for it (the code typed as a new group in the main window).
void cargaInicial(const testsupport::FtpServer& servidor) {
    ArquivoRecebidoTeste a = definicao(0);
    a.registro06(vidaDemo("11144477735", "JOSE DA SILVA", "15061970", 1, "00350000"));
    a.registro06(vidaDemo("52998224725", "ANA SOUZA", "02021985", 2, "00420000"));
    a.registro06(vidaDemo("39053344705", "CARLOS LIMA", "30091978", 3, "00280000"));
    servidor.put(QStringLiteral("REC/C") + kGrupo + QStringLiteral(".zsg"),
                 a.compactado(QStringLiteral("C")));
    diz(QStringLiteral("carga inicial do grupo %1 no servidor: informe este código como novo "
                       "grupo na janela principal")
            .arg(kGrupo));
}

QString ddmmaaaa(const QVariant& v) {
    // Stored as "yyyy/mm/dd" (dates of birth, admission) or "dd/mm/yyyy"
    // (document issue).
    const QString t = v.toString();
    if (t.size() == 10 && t[4] == u'/') {
        return t.mid(8, 2) + t.mid(5, 2) + t.left(4);
    }
    if (t.size() == 10 && t[2] == u'/') {
        return t.left(2) + t.mid(3, 2) + t.mid(6, 4);
    }
    return QStringLiteral("00000000");
}

// The invoice answering the movements the send left: every life not
// excluded, billed as sent.
ArquivoRecebidoTeste fatura(kormov::Contexto& ctx, qint64 numero) {
    auto& banco = ctx.Conexao_Banco;
    const auto rs = banco.query(QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? AND "
                                               "MOV_TPMOV <> 7 ORDER BY MOV_CPF, MOV_TIPO"),
                                {kGrupo});
    std::vector<ArquivoRecebidoTeste::Vida> vidas;
    int certificadoNovo = 900;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const auto campo = [&](const char* nome) {
            return rs.at(i, rs.fieldIndex(QString::fromLatin1(nome)));
        };
        ArquivoRecebidoTeste::Vida v;
        const int tpmov = campo("MOV_TPMOV").toInt();
        v.tpmov = tpmov == 0   ? QStringLiteral("00")
                  : tpmov == 2 ? QStringLiteral("03")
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
            {kGrupo, campo("MOV_CPF"), campo("MOV_TIPO")});
        v.capitais.clear();
        for (int c = 0; c < cob.recordCount() && c < 8; ++c) {
            v.capitais.push_back({cob.at(c, 0).toInt(), cob.at(c, 1).toInt(),
                                  static_cast<qint64>(cob.at(c, 2).toDouble()),
                                  QStringLiteral(" ")});
        }
        vidas.push_back(v);
    }
    ArquivoRecebidoTeste a = definicao(numero);
    a.corpoDaFatura(vidas, ArquivoRecebidoTeste::Boleto{});
    return a;
}

bool enviado(kormov::Contexto& ctx) {
    return ctx.Conexao_Banco
               .scalar(QStringLiteral("SELECT SBG_BLOQ FROM PARAMETRO WHERE SBG_CODSBG = ?"),
                       {kGrupo})
               .toInt() == 1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2 || qEnvironmentVariable("KORMOV_PASTA").isEmpty()) {
        std::fprintf(stderr, "uso: KORMOV_PASTA=PASTA seguradora-demo PASTA\n");
        return 2;
    }
    std::signal(SIGINT, aoSinal);
    std::signal(SIGTERM, aoSinal);
    try {
        testsupport::FtpServer servidor;
        if (!servidor.error().isEmpty()) {
            std::fprintf(stderr, "seguradora: %s\n", servidor.error().toLocal8Bit().constData());
            return 1;
        }
        servidor.configure(platform::Settings());
        diz(QStringLiteral("servidor FTP em 127.0.0.1:%1, pasta %2")
                .arg(servidor.port())
                .arg(servidor.root()));
        cargaInicial(servidor);
        QFile pronto(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/.seguradora-pronta"));
        pronto.open(QIODevice::WriteOnly);
        pronto.close();

        QSet<QString> vistos;
        qint64 numero = 1000;
        while (!encerrar) {
            const QStringList envios =
                QDir(servidor.path(QStringLiteral("ENV"))).entryList({"*.zsg"}, QDir::Files);
            for (const QString& envio : envios) {
                if (vistos.contains(envio)) {
                    continue;
                }
                kormov::Contexto ctx;
                abreBanco(ctx);
                // The send is committed once the file is on the server.
                if (!enviado(ctx)) {
                    continue;
                }
                vistos.insert(envio);
                const ArquivoRecebidoTeste f = fatura(ctx, ++numero);
                servidor.put(QStringLiteral("REC/M") + kGrupo + QStringLiteral(".zsg"),
                             f.compactado(QStringLiteral("M")));
                diz(QStringLiteral("envio %1 recebido; fatura %2 pronta: use \"Receber Fatura\"")
                        .arg(envio)
                        .arg(numero));
            }
            QThread::msleep(500);
        }
        diz(QStringLiteral("encerrada"));
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "seguradora: %s\n", e.description().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "seguradora: %s\n", e.what());
        return 1;
    }
    return 0;
}
