#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>

namespace testsupport {

// The sub-group of the entry tests: policy 1234, so that a CPF made of 1234
// and a certificate of five digits is a provisional one. Period April 2008,
// last send 10/03/2008, no health declaration.
inline const QString kGrupo = QStringLiteral("0000012340001");
// A second sub-group with a single plan and one insured of another plan.
inline const QString kUnico = QStringLiteral("0000012340002");

// Valid CPFs of the stored people.
inline constexpr double kCpfTitular = 11144477735;  // plan 1, registered, married
inline constexpr double kCpfConjuge = 52998224725;  // spouse of kCpfTitular
inline constexpr double kPendente = 39053344705;    // pending inclusion, certificate 0
inline constexpr double kSaiu = 12345678909;        // transferred out (5)
inline constexpr double kVeio = 98765432100;        // transferred in (4) from a plan gone
inline constexpr double kExcluindo = 24681357928;   // exclusion requested (7)
inline constexpr double kProvisorio = 12341234526;  // provisional CPF, certificate 12345
inline constexpr double kSemTitular = 13579246828;  // dependant whose titular is missing
inline constexpr double kIdoso = 31415926590;       // registered, older than the plan allows
inline constexpr double kSemCargo = 27182818205;    // job title gone from the scale
inline constexpr double kOutroPlano = 16180339805;  // single-plan sub-group, another plan
inline constexpr double kForaFaixa = 12340000165;   // plan 3, age outside every band
// Valid CPFs of nobody.
inline constexpr double kNovo = 10020030088;
inline constexpr double kNovo2 = 22233344405;

// Plans of kGrupo, by what the tests need of them.
enum PlanoTeste {
    kPlanoCargo = 1,       // "CG", optional spouse (2/2)
    kPlanoMultiplo = 2,    // "MS", optional, dependants (2/3); MULTSAL 3, 10000..50000
    kPlanoIdade = 3,       // "FE", spouse automatic (1)
    kPlanoCargoIdade = 4,  // "CGFE", spouse not contracted (3)
    kPlanoSalario = 5,     // "FS"
    kPlanoIdadeMult = 6,   // "FEMS"
    kPlanoSemEscala = 7,   // "PC" without a scale row
    kPlanoGrande = 9,      // "CP", ten coverages
};

void povoaDigitacao(platform::db::Connection& banco);

// A stored person: the columns the entry window reads.
struct PessoaTeste {
    double cpf = 0;
    int tipo = 1;
    double titular = 0;
    QString nome{};
    int plano = 1;
    int tpmov = 0;
    double certificado = 1;
    int sexo = 1;
    int estadoCivil = 1;
    QString nascimento = QStringLiteral("1970/06/15");
    QString admissao = QStringLiteral("2000/01/10");
    QString vigencia = QStringLiteral("2005/01/01");
    QVariant demissao{};
    double salario = 3000;
    QString cargo = QStringLiteral("GERENTE");
    int planoDe = 0;
    double cpfNovo = 0;
    QString codsbg = kGrupo;
};
void inserePessoa(platform::db::Connection& banco, const PessoaTeste& p);
void insereCapital(platform::db::Connection& banco, double cpf, int tipo, int ramo, int cob,
                   double valor, const QString& codsbg = kGrupo);

}  // namespace testsupport
