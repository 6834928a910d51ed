#pragma once

#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace kormov {

struct Contexto;

// The check of the current sub-group's pending movements before they are
// sent: seven stages in a fixed order, the first stage that finds a problem
// marks the rows at fault (proposal flag "S" -> "X", "N" -> "Y"), shows its
// message and ends the run. Progress goes to the window's bound wait label
// and progress bar (ctx.Label_Mensagem, ctx.Barra_Progresso).
//
// The rows a stage walks are read once when the stage opens (a snapshot), so
// the marks it writes never change what it goes on reading. The coverage,
// limit, scale and spouse rows the stages consult per person are read once
// per run as whole sets and looked up in memory, which gives the same
// answers as one statement per person.
class PreValidacao {
public:
    explicit PreValidacao(Contexto& ctx);

    // Shows the error list after a failure of stages 1 to 6 (the window's
    // list); called before the closing notice.
    std::function<void()> exibeErros;

    // True when every stage passed.
    bool PRE_VALIDACAO();

    // The stage that failed in the last run (1 to 7), 0 when it passed.
    int estagioFalho() const { return estagioFalho_; }
    // The errors that stage counted.
    int errosEstagio() const { return errosEstagio_; }

    // The main-capital test of the titular on the current row of
    // Rs_Movimento, for the given capital of the main coverage.
    bool TesteValOK(const platform::db::Recordset& Rs_Movimento, double capital);

    // Wait text of a stage: "Aguarde. Pré-Validando Movimentação - " + name.
    static QString textoEspera(int estagio);

private:
    struct Cobertura {
        qint32 ramo = 0;
        qint32 cod = 0;
        double valor = 0;
        double valant = 0;
    };
    struct Limite {
        double minimo = 0;
        double maximo = 0;
    };
    struct Escala {
        qint32 plano = 0;
        QString cargo;
        double idadeMin = 0;
        double idadeMax = 0;
        double salarioMin = 0;
        double salarioMax = 0;
        double capmin = 0;
        double capmax = 0;
        double multsal = 0;
    };

    void carregaConjuntos();
    const std::vector<Cobertura>& coberturasDe(double cpf, double tipo) const;
    platform::db::Recordset abreEstagio(int estagio, const QString& filtro,
                                        const QString& ordem = QString());
    void avanca();
    void escondeEspera();

    int estagio1();
    int estagio2();
    int estagio3();
    int estagio4();
    int estagio5();
    int estagio6();
    int estagio7();

    void Marca_Erro(const platform::db::Recordset& Rs_Movimento);
    void Marca_Erro_Dupl();

    Contexto& ctx_;
    int estagioFalho_ = 0;
    int errosEstagio_ = 0;
    double CPF_Anterior = 0;
    qint16 Tipo_Anterior = 0;

    QHash<QString, std::vector<Cobertura>> coberturas_;
    QHash<QString, Limite> limites_;
    std::vector<Escala> escalas_;
    // Spouse rows (type 2, not an exclusion request) by their titular's CPF.
    QHash<qint64, std::vector<double>> conjuges_;
    qint64 totalConjuges_ = 0;
};

}  // namespace kormov
