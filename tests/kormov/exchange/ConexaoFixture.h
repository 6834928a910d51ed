#pragma once

#include "kormov/common/Contexto.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/BancoTeste.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace exchangetest {

// The sub-group of these tests: policy 1234, group 0001 (so a CPF of 1234 and a five-digit
// certificate is a provisional one). Plan 1 has the
// salary-multiple scale (10 times the salary, 10000 to 500000) with its main
// coverage 930/19 and an optional 930/27 limited to 1000..50000 for titulars.
inline const QString kGrupo = QStringLiteral("0000012340001");

struct Pessoa {
    double cpf = 11144477735;
    int tipo = 1;
    double titular = 0;
    QString nome = QStringLiteral("JOAO DA SILVA");
    int tpmov = 1;
    int plano = 1;
    QString nascimento = QStringLiteral("1980/06/15");
    QString inicio = QStringLiteral("2026/01/01");
    QVariant matricula = QStringLiteral("M-1");
    double salario = 3000;
    QString cargo = QStringLiteral("ANALISTA");
    double certificado = 0;
    double certificadoTit = 0;
    QString flag = QStringLiteral("S");
    int benef = 1;
    int benefAnt = 1;
    double cpfNovo = 0;
    QVariant dtmov{};
    int sexo = 1;
    int estadoCivil = 2;
};

class ConexaoTest : public testsupport::BancoTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // The PARAMETRO row of kGrupo, then Subgrupo_Atual loaded from it.
    void recarregaSubgrupo();
    void pessoa(const Pessoa& p);
    void capital(double cpf, int tipo, int ramo, int cob, double valor, double anterior = -1);
    // The stored proposal flag of a person.
    QString flag(double cpf, int tipo = 1);
    QVariant parametro(const QString& coluna);
    void defineParametro(const QString& coluna, const QVariant& valor);

    kormov::Contexto ctx;
};

}  // namespace exchangetest
