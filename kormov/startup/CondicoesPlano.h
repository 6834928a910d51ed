#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kormov {

struct Contexto;

// One column of the scale grid of a scale type.
struct ColunaEscala {
    QString cabecalho;
    QString campo;   // ESCALA column shown
    double largura;  // in the grid's character units
    bool direita;    // right-aligned, else left
    bool formatado;  // shown with grouping and two decimals
};

// The grid columns of a scale type (exact, case-sensitive); empty for a type
// the program does not know.
const std::vector<ColunaEscala>& colunasEscala(const QString& tipoEscala);

// A name and value shown side by side (a coverage and its percentage or limit,
// a service and its value).
struct NomeValor {
    QString nome;
    QString valor;
};

// Where each frame of the plan display goes (top edges in twips); an empty
// position leaves the frame where it is.
struct ArranjoFrames {
    std::optional<int> FrPlano;
    std::optional<int> FrmVG;
    std::optional<int> FrmAP;
    std::optional<int> FrDiv;  // FrOutros goes with it
    std::optional<int> FrmServ;
    bool mostraVG = false;
    bool mostraAP = false;
};

// Everything the main window shows of one plan's conditions.
struct CondicoesPlano {
    QString lblConj;
    std::optional<QString> lbltpConj;  // empty: keeps the previous plan's text
    QString lbltpFil;
    QString lblIdadeMin;
    QString lblIdadeMax;
    // The services frame shows only with a first service; the second service
    // only beside a first one.
    std::optional<NomeValor> servico1;
    std::optional<NomeValor> servico2;
    // The scale grid, only for a plan with a main coverage.
    bool mostraEscala = false;
    std::vector<ColunaEscala> colunas;
    std::vector<QStringList> linhas;
    QString captionFrPlano;
    QString captionFrmVG;
    QString captionFrmAP;
    // At most 12 proportional coverages and 9 coverage limits, as the frames hold.
    std::vector<NomeValor> proporcionais;
    std::vector<NomeValor> limites;
    ArranjoFrames arranjo;
};

inline constexpr int kMaxProporcionais = 12;
inline constexpr int kMaxLimites = 9;

// The conditions of a plan of the current sub-group, from Dados_Plano (loaded
// for that plan by the caller), the person type of Registro_Movimento and the
// plan's scale, coverage and limit rows.
CondicoesPlano calculaCondicoesPlano(Contexto& contexto, qint16 plano);

// The frame positions for a plan with or without a main coverage,
// proportional coverages and coverage limits.
ArranjoFrames arranjoFrames(bool principal, bool proporcionais, bool limites);

}  // namespace kormov
