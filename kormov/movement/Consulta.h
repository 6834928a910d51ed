#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

#include <vector>

namespace kormov {

struct Contexto;

// How the list of pending movements is ordered, and which column the search
// text applies to.
enum class OrdemConsulta { Nome, CPF };

// What the query window asks of the list.
struct FiltroConsulta {
    int tipoMovimento = 0;  // MOV_TPMOV of the kind shown; 0: every kind
    OrdemConsulta ordem = OrdemConsulta::Nome;
    QString busca;  // the beginning of a name or of a CPF; empty: no search
};

struct ColunaConsulta {
    QString titulo;
    int largura = 0;  // in characters; 0: the grid's default width
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// The list: its columns (the fixed ones, then one per coverage of the
// sub-group) and its rows of cell texts.
struct GradeConsulta {
    std::vector<ColunaConsulta> colunas;
    std::vector<QStringList> linhas;
};

// The number of movements of each kind in the current sub-group.
struct QuantidadesMovimento {
    qint64 incluidos = 0;   // 1
    qint64 alterados = 0;   // 2
    qint64 excluidos = 0;   // 7
    qint64 inclTransf = 0;  // 4
    qint64 exclTransf = 0;  // 5
    qint64 todos = 0;       // of any kind
};

// The fixed columns of the list, CPF first.
const std::vector<ColunaConsulta>& colunasFixas();

// The pending movements of the current sub-group the filter lets through,
// with the value of each coverage. Leaves the shared coverage list as it was.
GradeConsulta Carrega_Linhas(Contexto& ctx, const FiltroConsulta& filtro);

QuantidadesMovimento Obtem_Qtde_Movim(Contexto& ctx);

// The words the list shows for the stored codes.
QString textoTipoPessoa(double tipo);
QString textoMovimento(double tpmov);
QString textoBeneficiario(double benef);

// A CPF cell of the list back to its digits.
QString cpfDaGrade(const QString& celula);

// A text searched for as it stands in a LIKE pattern with ESCAPE '\'.
QString escapaLike(const QString& texto);

}  // namespace kormov
