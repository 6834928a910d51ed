#pragma once

#include "kormov/exchange/LeituraSubgrupo.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace kormov {

struct Contexto;

// The check of the current sub-group's pending movements before they are
// sent: seven stages in a fixed order, the first stage that finds a problem
// marks the rows at fault (proposal flag "S" -> "X", "N" -> "Y"), shows its
// message and ends the run. Progress goes to the window's bound wait label
// and progress bar (ctx.Label_Mensagem, ctx.Barra_Progresso).
//
// The sub-group's movement and coverage rows are read once per run, the
// marks of the last run are cleared on the rows that hold one, and every
// stage walks the rows its
// condition picks from them: no stage writes before a stage that comes later
// opens (a stage that marks ends the run), so each stage sees what its own
// statement would read. Marks a stage writes never change what it goes on
// reading. The limit, scale and spouse rows are looked up in memory too,
// which gives the same answers as one statement per person. The rows read
// stay here for the send file that follows (leitura()).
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

    // The rows the last run read, for the send file written right after it.
    LeituraSubgrupo& leitura() { return leitura_; }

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

    // The rows one stage walks: the ones its condition picks from the rows
    // read for the run, or what its own statement reads when the engine must
    // decide the condition.
    class Passagem {
    public:
        using Condicao = bool (*)(const LeituraSubgrupo&, const platform::db::Recordset&);
        Passagem(PreValidacao& pv, int estagio, const QString& filtro, Condicao condicao,
                 const QString& ordem = QString());
        Passagem(const Passagem&) = delete;
        Passagem& operator=(const Passagem&) = delete;
        bool fim() const { return rs_->atEnd(); }
        void proxima();
        platform::db::Recordset& rs() { return *rs_; }

    private:
        void pula();
        const LeituraSubgrupo& leitura_;
        platform::db::Recordset proprio_;
        platform::db::Recordset* rs_ = nullptr;
        Condicao condicao_ = nullptr;
    };

    void limpaMarcas();
    QString flagDe(const platform::db::Recordset& rs) const;
    void carregaConjuntos();
    const std::vector<Cobertura>& coberturasDe(double cpf, double tipo) const;
    void mostraEstagio(int estagio, int linhas);
    bool matriculasRepetidas();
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

    LeituraSubgrupo leitura_;
    // The flags the clearing of the last run's marks wrote, by row of leitura_.
    QHash<int, QString> flagsLimpas_;
    QHash<std::pair<qint64, qint64>, std::vector<Cobertura>> coberturas_;
    std::map<std::array<qint64, 4>, Limite> limites_;
    std::vector<Escala> escalas_;
    // Spouse rows (type 2, not an exclusion request) by their titular's CPF.
    QHash<qint64, std::vector<double>> conjuges_;
    qint64 totalConjuges_ = 0;
};

}  // namespace kormov
