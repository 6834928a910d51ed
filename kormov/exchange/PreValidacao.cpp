/*
 * Runs the seven pre-validation checks on a sub-group's pending movements, marks each faulty
 * person in MOV_FLAG_PROPOSTA and shows a message for the first stage that fails. PRE_VALIDACAO
 * reads the sub-group once into leitura_, clears earlier marks, builds lookup tables of coverages,
 * coverage limits, scales and spouses, then runs the enabled stages in order and stops at the
 * first with errors. Each stage walks its rows through a Passagem, which either filters the shared
 * read in memory with a condition function or issues its own SELECT with the SQL filter.
 * flagsLimpas_ keeps the flags limpaMarcas rewrote, so later reads of the shared rows see the new
 * values.
 */
#include "kormov/exchange/PreValidacao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/escrita/DataBanco.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/Capital.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/common/regras/Proposta.h"
#include "kormov/common/validacao/Validadores.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <array>
#include <limits>

namespace kormov {
namespace {

using platform::db::Recordset;
using platform::ui::Buttons;
using platform::ui::Icon;
using platform::ui::msgBox;

// Appended after kDivergentes to the messages of stages 1, 2, 3, 5 and 6.
const QString kRegularizar =
    QStringLiteral("\r\nProvidenciar regularização para que o movimento possa ser enviado");
const QString kDivergentes =
    QStringLiteral(" - Movimento de segurados com informações divergentes das contratadas ");

// A stored number; a NULL reads as 0, as the comparisons of the stages take it.
double num(const Recordset& rs, const QString& campo) {
    return rs.number(campo);
}

// Key of a person in the coverage table: CPF and person type truncated to whole numbers, so CPF
// 12345678901.0 with type 1 gives {12345678901, 1}.
std::pair<qint64, qint64> chavePessoa(double cpf, double tipo) {
    return {static_cast<qint64>(cpf), static_cast<qint64>(tipo)};
}

// The stages' conditions, decided on rows whose types and CPFs are numbers
// or empty: an empty value satisfies no comparison, as in the engine.
using Numero = std::optional<double>;

// Valid only for leitura_.movimentos and only when numeros was filled (comparavel); the cursor
// position indexes the row's numbers.
const LeituraSubgrupo::Numeros& numeros(const LeituraSubgrupo& l, const Recordset& rs) {
    return l.numeros[static_cast<size_t>(rs.position())];
}

// An empty value equals nothing, not even 0.
bool igual(const Numero& n, double valor) {
    return n && *n == valor;
}

// True only for a present value absent from the list: with {5, 7}, 3 gives true, 7 gives false and
// an empty value gives false, as NOT IN yields no row for a NULL.
bool foraDe(const Numero& n, std::initializer_list<double> lista) {
    if (!n) {
        return false;
    }
    for (const double v : lista) {
        if (*n == v) {
            return false;
        }
    }
    return true;
}

// A NULL registration number and an empty text both count as missing, matching the
// COALESCE(MOV_MATRICULA, '') = '' filter.
bool semMatricula(const LeituraSubgrupo& l, const Recordset& rs) {
    return rs.value(l.matricula).toString().isEmpty();
}

// condicao1 to condicao7 each mirror the SQL filter their stage hands to Passagem, so the
// in-memory walk selects the rows that statement would.
bool condicao1(const LeituraSubgrupo& l, const Recordset& rs) {
    return igual(numeros(l, rs).tipo, 1) && foraDe(numeros(l, rs).tpmov, {0, 5, 7});
}
bool condicao2(const LeituraSubgrupo& l, const Recordset& rs) {
    return foraDe(numeros(l, rs).tpmov, {5, 7}) && semMatricula(l, rs);
}
bool condicao3(const LeituraSubgrupo& l, const Recordset& rs) {
    return foraDe(numeros(l, rs).tpmov, {5, 7}) && !semMatricula(l, rs);
}
bool condicao4(const LeituraSubgrupo& l, const Recordset& rs) {
    return foraDe(numeros(l, rs).tpmov, {0, 1, 5, 7});
}
// The type must be present and differ from 1, as MOV_TIPO <> 1 also excludes a NULL type.
bool condicao5(const LeituraSubgrupo& l, const Recordset& rs) {
    const Numero tipo = numeros(l, rs).tipo;
    return tipo && *tipo != 1 && foraDe(numeros(l, rs).tpmov, {0, 1, 5});
}
bool condicao6(const LeituraSubgrupo& l, const Recordset& rs) {
    return igual(numeros(l, rs).tipo, 1);
}
bool condicao7(const LeituraSubgrupo& l, const Recordset& rs) {
    const Numero tpmov = numeros(l, rs).tpmov;
    return igual(numeros(l, rs).tipo, 1) && (igual(tpmov, 1) || igual(tpmov, 2));
}

// Key of a coverage limit: plan, person type, branch and coverage, each truncated to a whole
// number.
std::array<qint64, 4> chaveLimite(double plano, double tipo, double ramo, double cob) {
    return {static_cast<qint64>(plano), static_cast<qint64>(tipo), static_cast<qint64>(ramo),
            static_cast<qint64>(cob)};
}

QDate dataCampo(const Recordset& rs, const QString& campo) {
    return dataBanco(rs.value(campo));
}

// A stored small whole number as the variant's toInt() gives it, without a
// variant when the cell holds a whole number that fits.
int inteiroCurto(const Recordset& rs, int linha, int coluna) {
    // wholeAt gives a value only for a whole number; one outside int's range, or a cell of another
    // kind, falls back to the variant conversion.
    const std::optional<qint64> n = rs.wholeAt(linha, coluna);
    if (n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max()) {
        return static_cast<int>(*n);
    }
    return rs.at(linha, coluna).toInt();
}

void mensagem(const QString& texto) {
    msgBox(texto, Buttons::Ok, Icon::Information, kTituloPrograma);
}

// Exact, case-sensitive comparison of valor with each listed text.
bool umDe(const QString& valor, std::initializer_list<const char*> lista) {
    for (const char* item : lista) {
        if (valor == QLatin1String(item)) {
            return true;
        }
    }
    return false;
}

}  // namespace

PreValidacao::PreValidacao(Contexto& ctx) : ctx_(ctx) {}

// Expects estagio from 1 to 7: 1 gives "Capitais", 7 gives "Proposta de Adesão"; the names are
// UTF-8 literals decoded with fromUtf8.
QString PreValidacao::textoEspera(int estagio) {
    static const char* const nomes[] = {"Capitais",          "Matricula",          "Obrig.Matr.",
                                        "CPF Aceito",        "Conjuge/dependente", "Dupl.Cônjuge",
                                        "Proposta de Adesão"};
    return QStringLiteral("Aguarde. Pré-Validando Movimentação - ") +
           QString::fromUtf8(nomes[estagio - 1]);
}

// Builds the tables the stages consult: each person's coverages from the shared read, the first
// limit per plan, type, branch and coverage, the scale rows in stored order, and each titular's
// spouse CPFs. It reads leitura_, so it must follow LeituraSubgrupo::le.
void PreValidacao::carregaConjuntos() {
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    auto& banco = ctx_.Conexao_Banco;
    coberturas_.clear();
    const Recordset& cob = leitura_.coberturas;
    coberturas_.reserve(cob.recordCount());
    for (int i = 0; i < cob.recordCount(); ++i) {
        // Coverages are grouped by CPF and type, a person with several coverage rows getting them
        // all in read order; column 4 is the value and column 5 the previous value.
        coberturas_[chavePessoa(cob.numberAt(i, 0), cob.numberAt(i, 1))].push_back(
            {inteiroCurto(cob, i, 2), inteiroCurto(cob, i, 3), cob.numberAt(i, 4),
             cob.numberAt(i, 5)});
    }
    limites_.clear();
    // ORDER BY rowid makes the first row found the one stored first.
    const Recordset lim =
        banco.query(QStringLiteral("SELECT PLL_PLANO, PLL_TIPO_DEP, PLL_COD_RAMO, PLL_COD_COB, "
                                   "PLL_LIMITE_CAP_MIN, PLL_LIMITE_CAP_MAX FROM PLANO_LIMITE_COB "
                                   "WHERE PLL_CODSBG = ? ORDER BY rowid"),
                    {codigo});
    for (int i = 0; i < lim.recordCount(); ++i) {
        const auto chave = chaveLimite(lim.at(i, 0).toDouble(), lim.at(i, 1).toDouble(),
                                       lim.at(i, 2).toDouble(), lim.at(i, 3).toDouble());
        // The first row found is the one a lookup would give.
        if (limites_.count(chave) == 0) {
            limites_.emplace(chave, Limite{lim.at(i, 4).toDouble(), lim.at(i, 5).toDouble()});
        }
    }
    escalas_.clear();
    const Recordset esc = banco.query(
        QStringLiteral("SELECT ESC_PLANO, ESC_CARGO, ESC_IDADE_MIN, ESC_IDADE_MAX, "
                       "ESC_SALARIO_MIN, ESC_SALARIO_MAX, ESC_CAPMIN, ESC_CAPMAX, ESC_MULTSAL "
                       "FROM ESCALA WHERE ESC_CODSBG = ? ORDER BY rowid"),
        {codigo});
    for (int i = 0; i < esc.recordCount(); ++i) {
        // Kept as a list: TesteValOK takes the first row in this order whose plan matches and, by
        // scale type, whose cargo, age range or salary range matches.
        escalas_.push_back({esc.at(i, 0).toInt(), esc.at(i, 1).toString(), esc.at(i, 2).toDouble(),
                            esc.at(i, 3).toDouble(), esc.at(i, 4).toDouble(),
                            esc.at(i, 5).toDouble(), esc.at(i, 6).toDouble(),
                            esc.at(i, 7).toDouble(), esc.at(i, 8).toDouble()});
    }
    conjuges_.clear();
    // totalConjuges_ counts every spouse row and decides whether stage 6 runs at all.
    totalConjuges_ = 0;
    const auto guardaConjuge = [this](const QVariant& titular, const QVariant& cpf) {
        ++totalConjuges_;
        conjuges_[static_cast<qint64>(titular.toDouble())].push_back(cpf.toDouble());
    };
    // Spouse rows are those of person type 2 whose movement type is not 7; without comparable
    // numbers the engine applies this same filter.
    if (!leitura_.comparavel) {
        const Recordset conj = banco.query(
            QStringLiteral("SELECT MOV_IDTITCONJ, MOV_CPF FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                           "AND MOV_TIPO = 2 AND MOV_TPMOV <> 7"),
            {codigo});
        for (int i = 0; i < conj.recordCount(); ++i) {
            guardaConjuge(conj.at(i, 0), conj.at(i, 1));
        }
        return;
    }
    const Recordset& m = leitura_.movimentos;
    for (int i = 0; i < m.recordCount(); ++i) {
        const auto& n = leitura_.numeros[static_cast<size_t>(i)];
        // The movement type must be present, since MOV_TPMOV <> 7 rejects a NULL, as in the
        // statement branch.
        if (igual(n.tipo, 2) && n.tpmov && *n.tpmov != 7) {
            guardaConjuge(m.at(i, leitura_.idtitconj), m.at(i, leitura_.cpf));
        }
    }
}

// An unknown person gets a shared empty list, so callers can loop without a check.
const std::vector<PreValidacao::Cobertura>& PreValidacao::coberturasDe(double cpf,
                                                                       double tipo) const {
    static const std::vector<Cobertura> nenhuma;
    const auto it = coberturas_.constFind(chavePessoa(cpf, tipo));
    return it == coberturas_.cend() ? nenhuma : *it;
}

// Counts the rows the stage will walk, for the progress bar, and leaves the cursor on the first
// matching row. With a condition and a comparable read it walks the shared movimentos, skipping
// rows that fail the condition; otherwise it runs a statement with the SQL filter and the optional
// order into proprio_, which it owns. A null condition forces the statement even when the read is
// comparable.
PreValidacao::Passagem::Passagem(PreValidacao& pv, int estagio, const QString& filtro,
                                 Condicao condicao, const QString& ordem)
    : leitura_(pv.leitura_) {
    int linhas = 0;
    if (condicao != nullptr && pv.leitura_.comparavel) {
        rs_ = &pv.leitura_.movimentos;
        condicao_ = condicao;
        for (rs_->moveFirst(); !rs_->atEnd(); rs_->moveNext()) {
            linhas += condicao_(leitura_, *rs_) ? 1 : 0;
        }
        // The shared cursor is rewound after counting, since every stage walks the same record
        // set; pula then moves to the first match.
        rs_->moveFirst();
        pula();
    } else {
        // The columns the stages and the markings read, and nothing more.
        QString sql =
            QStringLiteral(
                "SELECT MOV_CPF, MOV_TIPO, MOV_TPMOV, MOV_PLANO, MOV_DTNASC, MOV_DTINICVIG, "
                "MOV_SALARIO, MOV_CARGO, MOV_MATRICULA, MOV_CERTIFIC, MOV_CPF_NOVO, "
                "MOV_CERTIFIC_TIT, MOV_BENEF, MOV_BENEFANT, MOV_FLAG_PROPOSTA FROM MOVIMENTO "
                "WHERE MOV_CODSBG = ? AND ") +
            filtro;
        // Of the stages, only estagio3 passes an order.
        if (!ordem.isEmpty()) {
            sql += QStringLiteral(" ORDER BY ") + ordem;
        }
        proprio_ = pv.ctx_.Conexao_Banco.query(sql, {pv.ctx_.Subgrupo_Atual.Codigo});
        rs_ = &proprio_;
        linhas = proprio_.recordCount();
    }
    pv.mostraEstagio(estagio, linhas);
}

void PreValidacao::Passagem::proxima() {
    rs_->moveNext();
    pula();
}

// With no condition (the statement path) this does nothing: every fetched row already satisfies
// the filter.
void PreValidacao::Passagem::pula() {
    while (condicao_ != nullptr && !rs_->atEnd() && !condicao_(leitura_, *rs_)) {
        rs_->moveNext();
    }
}

// With zero rows the maximum stays as the previous stage left it and the value shows 0;
// processEvents lets the label and bar repaint before the stage works.
void PreValidacao::mostraEstagio(int estagio, int linhas) {
    if (ctx_.Label_Mensagem) {
        ctx_.Label_Mensagem->setText(textoEspera(estagio));
        ctx_.Label_Mensagem->show();
    }
    if (ctx_.Barra_Progresso) {
        ctx_.Barra_Progresso->setValue(0);
        if (linhas != 0) {
            ctx_.Barra_Progresso->setMaximum(linhas);
        }
        ctx_.Barra_Progresso->show();
    }
    QCoreApplication::processEvents();
}

// The value never goes past the maximum, however many times a stage advances.
void PreValidacao::avanca() {
    if (ctx_.Barra_Progresso) {
        auto& barra = *ctx_.Barra_Progresso;
        if (barra.value() < barra.maximum()) {
            barra.setValue(barra.value() + 1);
        }
    }
}

void PreValidacao::escondeEspera() {
    if (ctx_.Label_Mensagem) {
        ctx_.Label_Mensagem->hide();
    }
    if (ctx_.Barra_Progresso) {
        ctx_.Barra_Progresso->hide();
    }
}

// Must run before any stage, since Marca_Erro expects every flag to be S or N afterwards and
// flagDe reads the values recorded here.
void PreValidacao::limpaMarcas() {
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    auto& banco = ctx_.Conexao_Banco;
    flagsLimpas_.clear();
    // The marks of an earlier run are cleared: registered lives become "S",
    // an error mark "X" goes back to "S" and "Y" to "N".
    if (!leitura_.comparavel) {
        // Rows with MOV_TPMOV = 0 become S; other rows change only when marked X (to S) or Y (to
        // N); a row with a NULL MOV_TPMOV matches neither and is left alone.
        banco.execute(
            QStringLiteral("UPDATE MOVIMENTO SET MOV_FLAG_PROPOSTA = CASE WHEN MOV_TPMOV = 0 "
                           "OR MOV_FLAG_PROPOSTA = 'X' THEN 'S' ELSE 'N' END "
                           "WHERE MOV_CODSBG = ? AND (MOV_TPMOV = 0 OR (MOV_TPMOV <> 0 AND "
                           "MOV_FLAG_PROPOSTA IN ('X', 'Y')))"),
            {codigo});
        return;
    }
    // Decided on the rows read, the flags compared as the engine's
    // case-insensitive text columns compare them; only a row whose flag
    // changes is written, by its row id, all of them at once.
    const Recordset& m = leitura_.movimentos;
    std::optional<platform::db::Transaction> transacao;
    for (int i = 0; i < m.recordCount(); ++i) {
        const Numero& tpmov = leitura_.numeros[static_cast<size_t>(i)].tpmov;
        // A NULL movement type matches neither branch of the statement, so such a row keeps its
        // flag.
        if (!tpmov) {
            continue;
        }
        const QVariant guardada = m.at(i, leitura_.flag);
        const QString texto = guardada.toString();
        // Example: flag "x" with movement type 3 becomes S, flag "y" becomes N, flag "N" with
        // movement type 3 is skipped, and any flag with movement type 0 becomes S.
        const bool marcaX = texto == QLatin1String("X") || texto == QLatin1String("x");
        const bool marcaY = texto == QLatin1String("Y") || texto == QLatin1String("y");
        if (*tpmov != 0 && !marcaX && !marcaY) {
            continue;
        }
        const QString limpa = *tpmov == 0 || marcaX ? QStringLiteral("S") : QStringLiteral("N");
        // Skips a row whose stored flag already is exactly limpa; a lower-case "s" with movement
        // type 0 is still rewritten to "S".
        if (guardada.isValid() && texto == limpa) {
            continue;
        }
        // One transaction is opened at the first write, and only when none is already open, so all
        // updates commit together; inside a caller's transaction the writes run in it.
        if (!transacao && !banco.inTransaction()) {
            transacao.emplace(banco);
        }
        banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_FLAG_PROPOSTA = ? WHERE rowid = ?"),
                      {limpa, m.at(i, leitura_.rowid)});
        // Keyed by row position, because leitura_.movimentos still holds the value read before the
        // update.
        flagsLimpas_.insert(i, limpa);
    }
    if (transacao) {
        transacao->commit();
    }
}

// For the shared read, returns the flag limpaMarcas left; a stage's own statement runs after the
// reset, so its rows already hold the updated value.
QString PreValidacao::flagDe(const Recordset& rs) const {
    if (&rs == &leitura_.movimentos) {
        const auto it = flagsLimpas_.constFind(rs.position());
        if (it != flagsLimpas_.cend()) {
            return *it;
        }
    }
    return rs.text(QStringLiteral("MOV_FLAG_PROPOSTA"));
}

// Marks every row of the person in the sub-group (same CPF and type), not only the current row.
void PreValidacao::Marca_Erro(const Recordset& rs) {
    const QString lido = flagDe(rs);
    // After the reset every flag is "S" or "N"; another value is marked as a
    // printed proposal with an error.
    const QString marca = (lido == QLatin1String("N") || lido == QLatin1String("Y"))
                              ? QStringLiteral("Y")
                              : QStringLiteral("X");
    ctx_.Conexao_Banco.execute(
        QStringLiteral("UPDATE MOVIMENTO SET MOV_FLAG_PROPOSTA = ? "
                       "WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?"),
        {marca, ctx_.Subgrupo_Atual.Codigo, num(rs, QStringLiteral("MOV_CPF")),
         num(rs, QStringLiteral("MOV_TIPO"))});
}

// Uses CPF_Anterior and Tipo_Anterior, which the caller sets first; S becomes X, N becomes Y, and
// any other flag, such as one already X or Y, stays.
void PreValidacao::Marca_Erro_Dupl() {
    ctx_.Conexao_Banco.execute(
        QStringLiteral("UPDATE MOVIMENTO SET MOV_FLAG_PROPOSTA = CASE MOV_FLAG_PROPOSTA "
                       "WHEN 'S' THEN 'X' WHEN 'N' THEN 'Y' ELSE MOV_FLAG_PROPOSTA END "
                       "WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?"),
        {ctx_.Subgrupo_Atual.Codigo, CPF_Anterior, Tipo_Anterior});
}

// Returns true only when no enabled stage found an error. The first stage with errors sets
// estagioFalho_ to its number, shows its message and ends the run, so later stages never run. The
// error list and the print hint follow only for stages 1 to 6.
bool PreValidacao::PRE_VALIDACAO() {
    const platform::ui::WaitCursor ampulheta;
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    auto& banco = ctx_.Conexao_Banco;
    estagioFalho_ = 0;
    errosEstagio_ = 0;
    // The read, the flag reset and the tables must come in this order: limpaMarcas and
    // carregaConjuntos both work on leitura_, and the stages read flags through flagDe.
    leitura_ = LeituraSubgrupo::le(banco, codigo);
    limpaMarcas();
    carregaConjuntos();

    const auto& sbg = ctx_.Subgrupo_Atual;
    // Stages 2 and 3 run unless SBG_MATR is exactly N, stage 4 unless SBG_FLG_ACEITO is N, and
    // stage 6 only when a spouse row was found.
    const bool matricula = sbg.SBG_MATR != QLatin1String("N");
    struct Etapa {
        bool roda;
        int (PreValidacao::*executa)();
        QString mensagem;
    };
    const Etapa etapas[] = {
        {true, &PreValidacao::estagio1,
         QStringLiteral("Há movimentos com idade/capital/salário inválidos") + kDivergentes +
             kRegularizar},
        {matricula, &PreValidacao::estagio2,
         QStringLiteral("Há movimentação sem matrículas") + kDivergentes + kRegularizar},
        {matricula, &PreValidacao::estagio3,
         QStringLiteral("Há movimentação com matrículas duplicadas") + kDivergentes + kRegularizar},
        {sbg.SBG_FLG_ACEITO != QLatin1String("N"), &PreValidacao::estagio4,
         QStringLiteral("Há segurados sem alteração do CPF")},
        {true, &PreValidacao::estagio5,
         QStringLiteral("Há conjuge/dependente sem o numero item do titular") + kDivergentes +
             kRegularizar},
        {totalConjuges_ != 0, &PreValidacao::estagio6,
         QStringLiteral("Há titular com mais de um conjuge") + kDivergentes + kRegularizar},
        {true, &PreValidacao::estagio7,
         QStringLiteral("Há movimentação sem impressão de Proposta de Adesão.\r\nA impressão da "
                        "Proposta de Adesão está  disponível \r\nna  opção  'Imprimir'  do  menu  "
                        "de \r\n'Digitação' do item 'Manutenção'.   ")},
    };
    for (int i = 0; i < 7; ++i) {
        const Etapa& etapa = etapas[i];
        if (!etapa.roda) {
            continue;
        }
        // errosEstagio_ ends holding the failing stage's count, or 0 when every enabled stage
        // passed.
        errosEstagio_ = (this->*etapa.executa)();
        if (errosEstagio_ != 0) {
            estagioFalho_ = i + 1;
            mensagem(etapa.mensagem);
            break;
        }
    }
    escondeEspera();
    if (estagioFalho_ >= 1 && estagioFalho_ <= 6) {
        if (exibeErros) {
            exibeErros();
        }
        msgBox(
            QStringLiteral("Para melhor visualização dos itens  com erro imprimir \r\nrelação "
                           "disponível na opção 'Imprimir' do menu \r\n       de 'Digitação' "
                           "do item 'Manutenção'"));
    }
    return estagioFalho_ == 0;
}

// Checks each titular whose movement is not 0, 5 or 7 against its plan: the main coverage through
// TesteValOK, every other coverage against its limit, and the presence of the main coverage. Each
// failure marks the person and counts separately, so one person can add several errors.
int PreValidacao::estagio1() {
    int erros = 0;
    Passagem p(*this, 1, QStringLiteral("MOV_TIPO = 1 AND MOV_TPMOV NOT IN (0, 5, 7)"), condicao1);
    Recordset& rs = p.rs();
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    // No plan counts as loaded at the start of the stage.
    bool carregado = false;
    qint16 planoCarregado = 0;
    bool planoValido = false;
    for (; !p.fim(); p.proxima()) {
        const auto plano = static_cast<qint16>(num(rs, QStringLiteral("MOV_PLANO")));
        // The plan is loaded only when it differs from the previous row's; consecutive rows of one
        // plan reuse ctx_.Dados_Plano and planoValido.
        if (!carregado || plano != planoCarregado) {
            planoValido = Carrega_Dados_Plano(ctx_, codigo, plano);
            carregado = true;
            planoCarregado = plano;
        }
        if (!planoValido) {
            // A titular of a plan that does not exist cannot be checked
            // against another plan's conditions.
            Marca_Erro(rs);
            ++erros;
            avanca();
            continue;
        }
        const auto& dados = ctx_.Dados_Plano;
        const double cpf = num(rs, QStringLiteral("MOV_CPF"));
        const double tipo = num(rs, QStringLiteral("MOV_TIPO"));
        bool achouPrincipal = false;
        for (const Cobertura& c : coberturasDe(cpf, tipo)) {
            if (c.ramo == dados.Ramo_Principal && c.cod == dados.Cobertura_Principal) {
                achouPrincipal = true;
                if (!TesteValOK(rs, c.valor)) {
                    Marca_Erro(rs);
                    ++erros;
                }
                // The main coverage is not also checked against limites_.
                continue;
            }
            const auto it = limites_.find(chaveLimite(plano, tipo, c.ramo, c.cod));
            // A coverage with no limit row passes.
            if (it == limites_.end()) {
                continue;
            }
            if (c.valor > it->second.maximo) {
                Marca_Erro(rs);
                ++erros;
            }
            // A minimum of 0 means no lower bound; the maximum is always compared, so a maximum of
            // 0 rejects any positive value.
            if (it->second.minimo != 0 && c.valor < it->second.minimo) {
                Marca_Erro(rs);
                ++erros;
            }
        }
        // With Ramo_Principal 0 a missing main coverage is not an error.
        if (dados.Ramo_Principal != 0 && !achouPrincipal) {
            Marca_Erro(rs);
            ++erros;
        }
        avanca();
    }
    return erros;
}

// Marks every movement other than 5 and 7 that has no registration number.
int PreValidacao::estagio2() {
    int erros = 0;
    Passagem p(*this, 2,
               QStringLiteral("MOV_TPMOV NOT IN (5, 7) AND COALESCE(MOV_MATRICULA, '') = ''"),
               condicao2);
    Recordset& rs = p.rs();
    for (; !p.fim(); p.proxima()) {
        Marca_Erro(rs);
        ++erros;
        avanca();
    }
    return erros;
}

// Finds people of the same type sharing a registration number. With a comparable read and no
// repeat found by matriculasRepetidas, the rows are only walked for the progress bar. Otherwise
// the rows come sorted by number and type and each is compared with the previous one; on a match
// the current person is marked, and the previous one through Marca_Erro_Dupl.
int PreValidacao::estagio3() {
    int erros = 0;
    const QString filtro =
        QStringLiteral("MOV_TPMOV NOT IN (5, 7) AND COALESCE(MOV_MATRICULA, '') <> ''");
    if (leitura_.comparavel && !matriculasRepetidas()) {
        // No two numbers are alike even ignoring case: nothing to mark.
        for (Passagem p(*this, 3, filtro, condicao3); !p.fim(); p.proxima()) {
            avanca();
        }
        return 0;
    }
    // The walk in number order decides which rows are marked: the engine's
    // order, read by the stage's own statement.
    Passagem p(*this, 3, filtro, nullptr, QStringLiteral("MOV_MATRICULA, MOV_TIPO"));
    Recordset& rs = p.rs();
    // anterior starts empty and the filter excludes empty numbers, so the first row never matches.
    QString anterior;
    Tipo_Anterior = 0;
    CPF_Anterior = 0;
    for (; !p.fim(); p.proxima()) {
        const QString matricula = rs.text(QStringLiteral("MOV_MATRICULA"));
        const auto tipo = static_cast<qint16>(num(rs, QStringLiteral("MOV_TIPO")));
        // Example: rows (A, 1), (A, 1), (A, 2) give one error, since only the second matches its
        // predecessor in both number and type.
        if (matricula == anterior && tipo == Tipo_Anterior) {
            Marca_Erro(rs);
            Marca_Erro_Dupl();
            ++erros;
        }
        anterior = matricula;
        Tipo_Anterior = tipo;
        CPF_Anterior = num(rs, QStringLiteral("MOV_CPF"));
        avanca();
    }
    return erros;
}

bool PreValidacao::matriculasRepetidas() {
    // A digest of each registration number folded as the engine's collation
    // folds it, with the person type as the stage compares it: two equal
    // numbers give equal digests, so no two equal digests means no two equal
    // numbers (a digest shared by two different numbers only sends the stage
    // to the engine's own reading).
    std::vector<quint64> vistos;
    vistos.reserve(static_cast<size_t>(leitura_.movimentos.recordCount()));
    Recordset& m = leitura_.movimentos;
    for (m.moveFirst(); !m.atEnd(); m.moveNext()) {
        if (!condicao3(leitura_, m)) {
            continue;
        }
        const auto tipo = static_cast<qint16>(numeros(leitura_, m).tipo.value_or(0));
        // The person type seeds the digest, so the same number under two types does not by itself
        // count as a repeat.
        quint64 h = 1469598103934665603ULL ^ static_cast<quint16>(tipo);
        for (const QChar c : m.value(leitura_.matricula).toString()) {
            char16_t u = c.unicode();
            // Only the letters A to Z are folded to lower case; any other character keeps its
            // value.
            if (u >= u'A' && u <= u'Z') {
                u = static_cast<char16_t>(u + (u'a' - u'A'));
            }
            h = (h ^ u) * 1099511628211ULL;
        }
        vistos.push_back(h);
    }
    // Leaves the shared cursor on the first row, where the walk of the stage starts.
    m.moveFirst();
    std::sort(vistos.begin(), vistos.end());
    return std::adjacent_find(vistos.begin(), vistos.end()) != vistos.end();
}

// Marks movements other than 0, 1, 5 and 7 of a person whose CPF still begins with the provisional
// number built from policy and certificate and who has no new CPF. The policy is the first nine
// characters of the sub-group code as a number; above 9999 it takes 5 digits and the certificate
// 4, otherwise 4 and 5, so the prefix always has 9 digits.
int PreValidacao::estagio4() {
    int erros = 0;
    Passagem p(*this, 4, QStringLiteral("MOV_TPMOV NOT IN (0, 1, 5, 7)"), condicao4);
    Recordset& rs = p.rs();
    const qint64 apolice = ctx_.Subgrupo_Atual.Codigo.left(9).toLongLong();
    const bool grande = apolice > 9999;
    const QString textoApolice = QString::number(apolice).rightJustified(grande ? 5 : 4, u'0');
    for (; !p.fim(); p.proxima()) {
        const auto certificado = static_cast<qint64>(num(rs, QStringLiteral("MOV_CERTIFIC")));
        const QString provisorio =
            textoApolice + QString::number(certificado).rightJustified(grande ? 4 : 5, u'0');
        const QString cpf = QString::number(static_cast<qint64>(num(rs, QStringLiteral("MOV_CPF"))))
                                .rightJustified(11, u'0');
        // Example: policy 123 and certificate 45 give "0123" + "00045" = "012300045"; CPF
        // 1230004512 pads to "01230004512", which starts with it, so with MOV_CPF_NOVO 0 the row
        // is marked.
        if (cpf.left(9) == provisorio && num(rs, QStringLiteral("MOV_CPF_NOVO")) == 0) {
            Marca_Erro(rs);
            ++erros;
        }
        avanca();
    }
    return erros;
}

// Marks people of a type other than 1, with movements other than 0, 1 and 5, whose titular
// certificate is 0 or empty; events are processed after each row.
int PreValidacao::estagio5() {
    int erros = 0;
    Passagem p(*this, 5, QStringLiteral("MOV_TIPO <> 1 AND MOV_TPMOV NOT IN (0, 1, 5)"), condicao5);
    Recordset& rs = p.rs();
    for (; !p.fim(); p.proxima()) {
        if (num(rs, QStringLiteral("MOV_CERTIFIC_TIT")) == 0) {
            Marca_Erro(rs);
            ++erros;
        }
        avanca();
        QCoreApplication::processEvents();
    }
    return erros;
}

int PreValidacao::estagio6() {
    int erros = 0;
    Passagem p(*this, 6, QStringLiteral("MOV_TIPO = 1"), condicao6);
    Recordset& rs = p.rs();
    for (; !p.fim(); p.proxima()) {
        const double cpf = num(rs, QStringLiteral("MOV_CPF"));
        // The key is the titular CPF truncated to a whole number, as carregaConjuntos stored it
        // from each spouse row's MOV_IDTITCONJ.
        const auto it = conjuges_.constFind(static_cast<qint64>(cpf));
        if (it != conjuges_.cend() && it->size() > 1) {
            Marca_Erro(rs);
            // Every spouse of the titular is marked, with type 2; the titular and its spouses
            // count as one error.
            for (const double conjuge : *it) {
                CPF_Anterior = conjuge;
                Tipo_Anterior = 2;
                Marca_Erro_Dupl();
            }
            ++erros;
        }
        avanca();
    }
    return erros;
}

// For titulars with movement 1 or 2, decides whether a proposal is needed and counts those whose
// stored flag is not S while one is. A flag stored N that no longer needs a proposal is set to S
// through Atualiza_Flag_Proposta. Capital_Excedido, the previous and current beneficiary and the
// movement type are set on ctx_ before those calls.
int PreValidacao::estagio7() {
    int semProposta = 0;
    Passagem p(*this, 7, QStringLiteral("MOV_TIPO = 1 AND MOV_TPMOV IN (1, 2)"), condicao7);
    Recordset& rs = p.rs();
    const auto& sbg = ctx_.Subgrupo_Atual;
    const bool nuncaPede =
        sbg.SBG_IMPRDPS == QLatin1String("N") && sbg.SBG_DPS == QLatin1String("N");
    for (; !p.fim(); p.proxima()) {
        bool mudouCapital = false;
        bool excedido = false;
        for (const Cobertura& c : coberturasDe(num(rs, QStringLiteral("MOV_CPF")),
                                               num(rs, QStringLiteral("MOV_TIPO")))) {
            // Any coverage whose previous value differs counts as a capital change; any above
            // kLimiteCapitalProposta sets Capital_Excedido.
            mudouCapital = mudouCapital || c.valant != c.valor;
            excedido = excedido || c.valor > kLimiteCapitalProposta;
        }
        ctx_.Valores_Capital.Capital_Excedido =
            excedido ? QStringLiteral("S") : QStringLiteral("N");
        const auto benef = static_cast<qint64>(num(rs, QStringLiteral("MOV_BENEF")));
        const auto benefAnt = static_cast<qint64>(num(rs, QStringLiteral("MOV_BENEFANT")));
        ctx_.Beneficiario_Anterior = static_cast<quint8>(benefAnt);
        ctx_.Registro_Movimento.Beneficiario = QString::number(benef).left(1);
        const auto tpmov = static_cast<qint64>(num(rs, QStringLiteral("MOV_TPMOV")));
        ctx_.Registro_Movimento.Tipo_Movimento = QString::number(tpmov);
        QString calculado = QStringLiteral("S");
        // An inclusion (1) always consults Necessita_Proposta; an alteration (2) only when a
        // capital or the beneficiary changed. With SBG_IMPRDPS and SBG_DPS both N the result stays
        // S.
        const bool consulta = tpmov == 1 || mudouCapital || benef != benefAnt;
        if (consulta && Necessita_Proposta(ctx_) && !nuncaPede) {
            calculado = QStringLiteral("N");
        }
        const QString guardado = flagDe(rs);
        if (guardado == QLatin1String("N") && calculado == QLatin1String("S")) {
            ctx_.Registro_Movimento.Flag_Proposta = calculado;
            Atualiza_Flag_Proposta(ctx_, rs);
        }
        // Example: stored Y with calculated N counts; a stored S never counts.
        if (guardado != QLatin1String("S") && calculado == QLatin1String("N")) {
            ++semProposta;
        }
        avanca();
    }
    return semProposta;
}

// Decides whether a titular's main capital fits: age against the plan, the salary or cargo the
// scale type needs, a matching scale row, the salary's width, then the capital recomputed by
// Calcula_Capital within the scale's bounds. ctx_.Limites_Escala and Valores_Capital are
// overwritten as it goes.
bool PreValidacao::TesteValOK(const Recordset& rs, double capital) {
    const auto& dados = ctx_.Dados_Plano;
    const auto& sbg = ctx_.Subgrupo_Atual;
    qint16 idade = Calcula_Idade(ctx_, dataCampo(rs, QStringLiteral("MOV_DTNASC")),
                                 dataCampo(rs, QStringLiteral("MOV_DTINICVIG")));
    if (idade < dados.Idade_Minima) {
        return false;
    }
    const double tpmov = num(rs, QStringLiteral("MOV_TPMOV"));
    // Age limits apply only when SBG_FLG_MIGR is N: a new sub-group rejects any age over the
    // maximum; an old one rejects it only for inclusions and otherwise caps it, so with
    // Idade_Limite 65 an alteration at age 70 is looked up as 65.
    if (sbg.SBG_FLG_MIGR == QLatin1String("N")) {
        if (sbg.SBG_NOVO == QLatin1String("S") && idade > dados.Idade_Maxima) {
            return false;
        }
        if (sbg.SBG_NOVO == QLatin1String("N")) {
            if (tpmov == 1) {
                if (idade > dados.Idade_Maxima) {
                    return false;
                }
            } else if (idade > dados.Idade_Limite) {
                idade = dados.Idade_Limite;
            }
        }
    }
    const QString tipoEscala = dados.PLA_TIPO_ESCALA.trimmed();
    const double salario = num(rs, QStringLiteral("MOV_SALARIO"));
    const QString cargo = rs.text(QStringLiteral("MOV_CARGO"));
    // Example: type "CGFE" needs a cargo and picks the first scale row of the plan with that
    // cargo, in any case, whose age range holds the age; "FS" needs a salary and picks by salary
    // range.
    if (umDe(tipoEscala, {"CGMS", "FEMS", "FSMS", "MS", "FS"}) && salario == 0) {
        return false;
    }
    const bool porCargo = umDe(tipoEscala, {"CG", "CGMS", "CGFE"});
    if (porCargo && cargo.trimmed().isEmpty()) {
        return false;
    }
    const bool porIdade = umDe(tipoEscala, {"FE", "FEMS", "CGFE"});
    const bool porSalario = tipoEscala == QLatin1String("FS");
    const auto plano = static_cast<qint32>(num(rs, QStringLiteral("MOV_PLANO")));
    const Escala* achada = nullptr;
    for (const Escala& e : escalas_) {
        if (e.plano != plano) {
            continue;
        }
        if (porCargo && e.cargo.compare(cargo, Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (porIdade && !(e.idadeMin <= idade && e.idadeMax >= idade)) {
            continue;
        }
        if (porSalario && !(e.salarioMin <= salario && e.salarioMax >= salario)) {
            continue;
        }
        achada = &e;
        break;
    }
    // Without a scale row no capital can be checked, whatever the scale type.
    if (achada == nullptr) {
        return false;
    }
    ctx_.Limites_Escala = {achada->capmin, achada->capmax, achada->multsal};
    // The send file holds the salary in cents in eight digits.
    if (salario > 999999.99) {
        return false;
    }
    ctx_.Valores_Capital.Salario_Calculo = salario;
    ctx_.Valores_Capital.Capital_Calculo = capital;
    Calcula_Capital(ctx_, salario, ctx_.Valores_Capital.Capital_Calculo);
    const double calculado = ctx_.Valores_Capital.Capital_Calculo;
    // The stored capital must equal the computed one exactly.
    if (capital != calculado) {
        return false;
    }
    const auto& limites = ctx_.Limites_Escala;
    // Rejects a capital above 99999999 or outside the scale's CAPMIN to CAPMAX range.
    return !(calculado > 99999999 || calculado > limites.CAPMAX || calculado < limites.CAPMIN);
}

}  // namespace kormov
