/*
 * Declares a chainable builder for one test invoice. The constructor fixes the invoice's key
 * (code, invoice number and reissue number) over a borrowed database connection. Each section
 * method takes a struct of field values and returns the builder, so the sections can be added in
 * one expression. The nested structs carry defaults that agree with one another, so a test states
 * only the fields it checks. The parametro() and fatura() overloads without arguments use those
 * defaults whole.
 */
#pragma once

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>

#include <vector>

namespace testsupport {

// A received invoice written straight into the invoice tables, every field at
// a plausible default, for the printed statement's tests and benchmark.
// Amounts are magnitudes with one-character signs, as the insurer sends them.
class FaturaTeste {
public:
    // The connection is held by reference, so it must outlive the builder; codigo, fatura and
    // refatura are kept for the accessors below.
    FaturaTeste(platform::db::Connection& banco, QString codigo, qint32 fatura, int refatura);

    const QString& codigo() const { return codigo_; }
    qint32 fatura() const { return fatura_; }
    int refatura() const { return refatura_; }

    struct Parametro {
        QString cia = QStringLiteral("05886");
        QString estipulante = QStringLiteral("ESTIPULANTE DE TESTE S.A.");
        QString nome = QStringLiteral("SUBESTIPULANTE DE TESTE");
        QString endereco = QStringLiteral("RUA DAS FLORES, 100");
        QString cep = QStringLiteral("01001000");
        QString email = QStringLiteral("rh@empresa.com.br");
        QString apoliceVg = QStringLiteral("000012345");
        QString apoliceAp = QStringLiteral("000067890");
        QString cgc = QStringLiteral("12345678000190");
        QString cidade = QStringLiteral("SÃO PAULO");
        QString estado = QStringLiteral("SP");
        QString telefone = QStringLiteral("01112345678");
        QString corretor = QStringLiteral("CORRETORA BOA FÉ");
        QString emailCorretor = QStringLiteral("corretor@boafe.com.br");
        QString susep = QStringLiteral("10.2030405060");
        QString estrVenda = QStringLiteral("000001001");
        QString estrApoio = QStringLiteral("000001002");
        QString acaoApoio = QStringLiteral("000001004");
        QString uop = QStringLiteral("000000123");
        // Defaults to a single space, as the sign fields below do.
        QString tipoGrupoFat = QStringLiteral(" ");
    };
    FaturaTeste& parametro(const Parametro& p);
    FaturaTeste& parametro() { return parametro(Parametro{}); }

    struct Fatura {
        QDate emissao{2010, 1, 26};
        QDate inicio{2010, 2, 1};
        QDate termino{2010, 2, 28};
        QDate vencimento{2010, 3, 10};
        QString lancamento = QStringLiteral("123456");
        QString numeroFac = QStringLiteral("778899");
        // The defaults add up. premioLiq 1234.56 plus iof 4.7 gives premioBruto 1239.26, and
        // adding acertoCobr 10.5 and taking away acertoDevol 2.25 gives totalPagar 1247.51. If a
        // test checks totals and you change one of these, adjust the others to match.
        double acertoCobr = 10.5, acertoDevol = 2.25, premioLiq = 1234.56, iof = 4.7;
        double premioBruto = 1239.26, proLabore = 0, retImposto = 0, totalPagar = 1247.51;
        double siape = 0;
    };
    FaturaTeste& fatura(const Fatura& f);
    FaturaTeste& fatura() { return fatura(Fatura{}); }

    // A plan, its coverage of one insured type and the coverage's catalogue row.
    FaturaTeste& plano(int plano, int tpDepend = 3);
    FaturaTeste& cobertura(int plano, int tipo, int ramo, int cobertura, double percentual,
                           const QString& principal, const QString& obrigatoria,
                           const QString& descricao);
    FaturaTeste& taxa(int plano, int tipo, int serv1, double assist1, int serv2, double assist2);

    // One capital row. A life or a total may carry several of them, each with its own ramo and
    // cobertura.
    struct Capital {
        int ramo = 930;
        int cobertura = 19;
        double valor = 0;
        QString sinal = QStringLiteral(" ");
    };
    // One insured life of the invoice. Every sign field defaults to a single space, and nome stays
    // empty unless it is set.
    struct Vida {
        int tpmov = 0;
        int tipo = 1;
        qint64 certificado = 1;
        int tpMovMult = 0;
        QString nome;
        QDate nascimento{1970, 5, 17};
        QString matricula = QStringLiteral("12345");
        QDate inicio{2010, 2, 1};
        int plano = 1;
        int qm = 1;
        int serv1 = 0;
        double assist1 = 0;
        int serv2 = 0;
        double assist2 = 0;
        double premioVg = 0;
        QString sinalVg = QStringLiteral(" ");
        double premioAp = 0;
        QString sinalAp = QStringLiteral(" ");
        double premioTotal = 0;
        QString sinalTot = QStringLiteral(" ");
        std::vector<Capital> capitais;
    };
    FaturaTeste& vida(const Vida& v);

    // The invoice's totals for one movement type, with each count and amount paired with a
    // one-character sign field.
    struct Total {
        int tpmov = 0;
        double qtdeVg = 0, qtdeAp = 0;
        QString sinalQVg = QStringLiteral(" "), sinalQAp = QStringLiteral(" ");
        double prVg = 0, prAp = 0, a24hs = 0, afun = 0, prTotal = 0;
        QString sinalVVg = QStringLiteral(" "), sinalVAp = QStringLiteral(" "),
                sinalVTot = QStringLiteral(" ");
        std::vector<Capital> capitais;  // sign unused
    };
    FaturaTeste& total(const Total& t);

    // The summary block for one tipo; unlike Fatura, all its amounts default to zero.
    struct Resumo {
        int tipo = 1;
        double acertoCobr = 0, acertoDevol = 0, premioLiq = 0;
        QString sinalLiq = QStringLiteral(" ");
        double iof = 0, premioBruto = 0;
        QString sinalBruto = QStringLiteral(" ");
        double proLabore = 0, retImposto = 0, totalPagar = 0;
        QString sinalTotal = QStringLiteral(" ");
    };
    FaturaTeste& resumo(const Resumo& r);
    FaturaTeste& historico(const QString& cobranca, const QString& devolucao);

private:
    // Borrowed, not owned. Because it is a reference member, the class also has no copy
    // assignment.
    platform::db::Connection& banco_;
    QString codigo_;
    qint32 fatura_;
    int refatura_;
};

}  // namespace testsupport
