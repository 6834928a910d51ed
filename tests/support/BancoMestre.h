#pragma once

#include "platform/db/Connection.h"
#include "tests/support/BancoTeste.h"

#include <QString>

namespace testsupport {

// Two sub-groups of one policy as the main window finds them after their
// initial loads: ALFA with four plans (scale by job title, by age band, an
// unknown scale type and a plan without main coverage), BETA awaiting its
// invoice with a single plan.
inline const QString kAlfa = QStringLiteral("0123456780001");
inline const QString kBeta = QStringLiteral("0123456780002");

struct ParametroTeste {
    QString codigo;
    QString nome;
    QString dtProxEnv;
    QString inicVig;
    QString termVig;
    QString dtUltFat;
    QString dtUltEnv;
    QString contrib;
    QString dps;
    int ramo = 930;
    int bloq = 0;
};

void insereParametro(platform::db::Connection& banco, const ParametroTeste& p);
// A sub-group with only its code and name (every date empty).
void insereParametro(platform::db::Connection& banco, const QString& codigo, const QString& nome);
void inserePlano(platform::db::Connection& banco, const QString& codigo, int plano,
                 const QString& tipoEscala, int tpConj = 1, int tpDepend = 2);
// A coverage row of the plan's current set.
void insereCobertura(platform::db::Connection& banco, const QString& codigo, int plano, int tipo,
                     int ramo, int cobertura, double percentual, const QString& principal,
                     const QString& obrigatoria);
void insereLimite(platform::db::Connection& banco, const QString& codigo, int plano, int tipo,
                  int ramo, int cobertura, double maximo);
// A scale row of a plan; what a test leaves out stays 0 or empty.
struct EscalaTeste {
    int plano = 1;
    QString cargo{};
    int idadeMin = 0;
    int idadeMax = 0;
    double salarioMin = 0;
    double salarioMax = 0;
    double multsal = 0;
    double capmin = 0;
    double capmax = 0;
};
void insereEscala(platform::db::Connection& banco, const QString& codigo, const EscalaTeste& e);

void povoaDoisSubgrupos(platform::db::Connection& banco);

}  // namespace testsupport
