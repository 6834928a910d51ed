/*
 * Changes capital in bulk for one plan of the current sub-group, inside one database transaction.
 * executa first checks that an active holder exists (type 1, movement type not 5 or 7). It then
 * rewrites the holders' coverage rows, and after that the dependants' rows, which are recomputed
 * from the holders' stored values; holders must therefore come first. The rule functions and the
 * movement writer take their inputs through shared Contexto fields (Idade_Calculada,
 * Valores_Capital, Limites_Escala, Dados_Titular, Registro_Movimento), so each person's fields are
 * set before the calls that read them. limiteValorUnico checks a single value against the holder
 * limits.
 */
#include "kormov/transfers/AlteracaoCapital.h"

#include "kormov/transfers/BarraAndamento.h"
#include "kormov/transfers/CamposMovimento.h"
#include "kormov/transfers/RegrasCapital.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/Capital.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/common/validacao/Validadores.h"
#include "platform/errors/Error.h"

#include <QDate>

#include <algorithm>

namespace kormov {
namespace {

const QString kFonte = QStringLiteral("Alteração de Capital em Massa");

// Binds this module's name as the error source for unreadable dates.
QDate dataGravada(const platform::db::Recordset& rs, const QString& campo) {
    return kormov::dataGravada(rs, campo, kFonte);
}

// Scale types whose main capital a new salary moves within the scale's limits.
bool escalaPorSalario(const QString& tipo) {
    // The match is exact and case-sensitive against these five codes.
    for (const char* t : {"FS", "FEMS", "FSMS", "CGMS", "MS"}) {
        if (tipo == QLatin1String(t)) {
            return true;
        }
    }
    return false;
}

// The stored capital of one coverage of a person, if he has that row.
std::optional<double> capitalGravado(Contexto& ctx, double cpf, int tipo, int ramo, int cob) {
    // A null result means the person has no row for that coverage. A value that is not numeric
    // throws an incompatible-types error rather than being read as 0.
    const QVariant valor = ctx.Conexao_Banco.scalar(
        QStringLiteral("SELECT MOV_COB_VALOR FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? AND "
                       "MOV_COB_CPF = ? AND MOV_COB_TIPO = ? AND MOV_COB_RAMO = ? AND "
                       "MOV_COB_COD = ?"),
        {ctx.Subgrupo_Atual.Codigo, cpf, tipo, ramo, cob});
    if (valor.isNull()) {
        return std::nullopt;
    }
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    if (!ok) {
        throw platform::Error(
            kErroTiposIncompativeis, kFonte,
            QStringLiteral("Tipos incompatíveis: capital \"%1\"").arg(valor.toString()));
    }
    return numero;
}

// This only updates; a person with no row is left unchanged. Callers check capitalGravado first.
void gravaCapital(Contexto& ctx, double cpf, int tipo, int ramo, int cob, double capital) {
    ctx.Conexao_Banco.execute(
        QStringLiteral("UPDATE MOVIMENTO_COB SET MOV_COB_VALOR = ? WHERE MOV_COB_CODSBG = ? AND "
                       "MOV_COB_CPF = ? AND MOV_COB_TIPO = ? AND MOV_COB_RAMO = ? AND "
                       "MOV_COB_COD = ?"),
        {capital, ctx.Subgrupo_Atual.Codigo, cpf, tipo, ramo, cob});
}

// Reads the holder limits (dependency type 1) for one coverage. With no row there is no limit, and
// the caller leaves the capital as it is.
std::optional<LimiteCobertura> limiteTitular(Contexto& ctx, qint16 plano, int ramo, int cob) {
    const auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT PLL_LIMITE_CAP_MIN, PLL_LIMITE_CAP_MAX FROM PLANO_LIMITE_COB "
                       "WHERE PLL_CODSBG = ? AND PLL_PLANO = ? AND PLL_TIPO_DEP = 1 AND "
                       "PLL_COD_RAMO = ? AND PLL_COD_COB = ?"),
        {ctx.Subgrupo_Atual.Codigo, plano, ramo, cob});
    if (rs.empty()) {
        return std::nullopt;
    }
    return LimiteCobertura{rs.number(QStringLiteral("PLL_LIMITE_CAP_MIN")),
                           numeroCampo(rs, QStringLiteral("PLL_LIMITE_CAP_MAX"))};
}

// The calling window's step label and progress bar.
class Andamento {
public:
    // QPointer lets the destructor skip a label that is already destroyed, and a null label is
    // tolerated.
    explicit Andamento(Contexto& ctx) : label_(ctx.Label_Mensagem), barra_(ctx.Barra_Progresso) {}
    // Hides the step label when a phase ends, including when an exception unwinds the loop.
    ~Andamento() {
        if (label_) {
            label_->hide();
        }
    }
    Andamento(const Andamento&) = delete;
    Andamento& operator=(const Andamento&) = delete;

    void etapa(const QString& texto, int total) {
        if (label_) {
            label_->setText(texto);
            label_->show();
            // Paints at once, since the update loop does not return to the event loop in between.
            label_->repaint();
        }
        barra_.inicia(total);
    }
    void avanca() { barra_.avanca(); }

private:
    QPointer<QLabel> label_;
    BarraAndamento barra_;
};

}  // namespace

// Returns the message for the first marked coverage whose limits the single value breaks. The main
// coverage is skipped because its bounds come from the scale. A minimum of 0 means no minimum.
// With a maximum of 100000, a value of 120000 gives "Capital <description> maior que o máximo
// permitido".
std::optional<QString> AlteracaoCapital::limiteValorUnico(const PedidoAlteracao& pedido) {
    const qint16 principal = Indice_Cobertura_Principal(ctx_);
    const auto& lista = ctx_.Coberturas_Plano;
    // The coverage list is indexed from 1.
    for (int i = 1; i <= lista.count(); ++i) {
        if (i == principal || !pedido.marcada(i)) {
            continue;
        }
        const auto& entrada = lista.item(i);
        const auto limite = limiteTitular(ctx_, pedido.plano, entrada.Ramo, entrada.Cobertura);
        if (!limite) {
            continue;
        }
        if (pedido.valorUnico > limite->maximo) {
            return QStringLiteral("Capital ") + entrada.Descricao +
                   QStringLiteral(" maior que o máximo permitido");
        }
        if (limite->minimo != 0 && pedido.valorUnico < limite->minimo) {
            return QStringLiteral("Capital ") + entrada.Descricao +
                   QStringLiteral(" menor que o mínimo permitido");
        }
    }
    return std::nullopt;
}

AlteracaoCapital::Resultado AlteracaoCapital::executa(const PedidoAlteracao& pedido) {
    platform::db::Transaction transacao(ctx_.Conexao_Banco);
    const QVariant titulares = ctx_.Conexao_Banco.scalar(
        QStringLiteral("SELECT 1 FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_TIPO = 1 AND "
                       "MOV_PLANO = ? AND MOV_TPMOV NOT IN (5, 7) LIMIT 1"),
        {ctx_.Subgrupo_Atual.Codigo, pedido.plano});
    // With no active holder, nothing is changed and commit is never reached.
    if (titulares.isNull()) {
        return Resultado::SemSegurados;
    }
    alteraTitulares(pedido);
    alteraDependentes(pedido);
    transacao.commit();
    return Resultado::Alterado;
}

void AlteracaoCapital::alteraTitulares(const PedidoAlteracao& pedido) {
    auto& banco = ctx_.Conexao_Banco;
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    const bool porSalario = pedido.alterar == PedidoAlteracao::Alterar::Salario;
    const bool porFator = pedido.aplicando == PedidoAlteracao::Aplicando::Fator;
    auto rs = banco.query(
        QStringLiteral("SELECT MOV_CPF, MOV_TIPO, MOV_TPMOV, MOV_PLANO, MOV_DTNASC, "
                       "MOV_DTINICVIG, MOV_SALARIO, MOV_CARGO, MOV_CERTIFIC_TIT, MOV_CPF_NOVO "
                       "FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_TIPO = 1 AND MOV_PLANO = ? "
                       "AND MOV_TPMOV NOT IN (5, 7)"),
        {codigo, pedido.plano});
    Andamento andamento(ctx_);
    andamento.etapa(QStringLiteral("Alterando Titulares"), rs.recordCount());
    const qint16 principal = Indice_Cobertura_Principal(ctx_);
    const auto& lista = ctx_.Coberturas_Plano;
    auto& valores = ctx_.Valores_Capital;
    // The bar advances after each holder. An exception stops the loop before commit.
    for (; !rs.atEnd(); rs.moveNext(), andamento.avanca()) {
        // The age is capped at the plan limit: 72 against a limit of 70 becomes 70. The rule
        // functions read it from Idade_Calculada.
        qint16 idade = Calcula_Idade(ctx_, dataGravada(rs, QStringLiteral("MOV_DTNASC")),
                                     dataGravada(rs, QStringLiteral("MOV_DTINICVIG")));
        if (idade > ctx_.Dados_Plano.Idade_Limite) {
            idade = ctx_.Dados_Plano.Idade_Limite;
        }
        ctx_.Idade_Calculada = idade;
        const double cpf = numeroCampo(rs, QStringLiteral("MOV_CPF"));
        const int tipo = static_cast<int>(numeroCampo(rs, QStringLiteral("MOV_TIPO")));
        const qint16 planoPessoa = inteiroCampo(rs, QStringLiteral("MOV_PLANO"));
        double salario = numeroCampo(rs, QStringLiteral("MOV_SALARIO"));
        // Reset for each person so that a previous holder's excess does not carry into this one's
        // Flag_Proposta.
        valores.Capital_Excedido = QStringLiteral("N");
        if (porSalario) {
            // A salary change multiplies by the factor and rounds to cents: 2500.00 × 1.05 gives
            // 2625.00.
            salario = arredonda(salario * pedido.fator, 2);
        }
        valores.Salario_Calculo = salario;

        // The main coverage is handled only when the plan has one, and when it is marked or the
        // salary changes, since the salary alone can move it.
        if (principal != 0 && ctx_.Dados_Plano.Cobertura_Principal != 0 &&
            (pedido.marcada(principal) || porSalario)) {
            const auto& entrada = lista.item(principal);
            const bool temEscala =
                Obtem_Limites_Escala(ctx_, codigo, planoPessoa, idade,
                                     textoCampo(rs, QStringLiteral("MOV_CARGO")), salario);
            const auto gravado = capitalGravado(ctx_, cpf, tipo, entrada.Ramo, entrada.Cobertura);
            const bool limitaPelaEscala =
                pedido.marcada(principal) ||
                (porSalario && escalaPorSalario(ctx_.Dados_Plano.PLA_TIPO_ESCALA));
            // Held within the limits of a missing row the capital would become 0.
            if (gravado && limitaPelaEscala && !temEscala) {
                throw RecusaAlteracao(
                    platform::erroPrograma, kFonte,
                    QStringLiteral("O plano não tem faixa de escala para o segurado de CPF %1. "
                                   "Alteração não realizada!")
                        .arg(digitos(cpf)));
            }
            if (gravado) {
                const auto& limites = ctx_.Limites_Escala;
                // The capital starts from the new salary. For salary-scale types it is clamped to
                // the scale. If the main coverage is marked, it is then replaced by the
                // stored-based value times the factor, rounded to a whole number, or by the single
                // value, and clamped again. For example, 50000 × 1.1 = 55000 against a scale
                // maximum of 52000 gives 52000.
                double capital = capitalDoSalario(ctx_, salario, *gravado);
                if (porSalario && escalaPorSalario(ctx_.Dados_Plano.PLA_TIPO_ESCALA)) {
                    capital = dentroDaEscala(limites, capital);
                }
                if (pedido.marcada(principal)) {
                    capital = porFator ? arredonda(capital * pedido.fator, 0) : pedido.valorUnico;
                    capital = dentroDaEscala(limites, capital);
                }
                excedeProposta(ctx_, capital);
                gravaCapital(ctx_, cpf, tipo, entrada.Ramo, entrada.Cobertura, capital);
            }
        }

        // The other marked coverages change only where the holder already has a row. A factor
        // result is rounded to a whole number and then held to the holder limits. A single value
        // is written as given, and limiteValorUnico is the check for it.
        for (int i = 1; i <= lista.count(); ++i) {
            if (i == principal || !pedido.marcada(i)) {
                continue;
            }
            const auto& entrada = lista.item(i);
            const auto gravado = capitalGravado(ctx_, cpf, 1, entrada.Ramo, entrada.Cobertura);
            if (!gravado) {
                continue;
            }
            double capital = pedido.valorUnico;
            if (porFator) {
                capital = arredonda(*gravado * pedido.fator, 0);
                if (const auto limite =
                        limiteTitular(ctx_, planoPessoa, entrada.Ramo, entrada.Cobertura)) {
                    capital = limite->aplica(capital);
                }
            }
            excedeProposta(ctx_, capital);
            gravaCapital(ctx_, cpf, 1, entrada.Ramo, entrada.Cobertura, capital);
        }

        // PLANO_VALORES_MOVIMENTO reads this record, so every field is set before the call.
        auto& r = ctx_.Registro_Movimento;
        r.Tipo = QString::number(tipo);
        r.Tipo_Movimento = digitos(numeroCampo(rs, QStringLiteral("MOV_TPMOV")));
        r.CPF = digitos(cpf);
        r.Plano = QString::number(planoPessoa);
        r.Certificado_Titular = digitos(rs.number(QStringLiteral("MOV_CERTIFIC_TIT")));
        r.CPF_Novo = digitos(rs.number(QStringLiteral("MOV_CPF_NOVO")));
        // The salary travels as a number, in the form the writer reads back.
        r.Salario = textoMontante(salario);
        // The proposal flag is the inverse of the excess flag: an excess ("S") writes "N".
        r.Flag_Proposta = valores.Capital_Excedido == QLatin1String("S") ? QStringLiteral("N")
                                                                         : QStringLiteral("S");
        Atualizacao(ctx_).PLANO_VALORES_MOVIMENTO(codigo);
    }
}

void AlteracaoCapital::alteraDependentes(const PedidoAlteracao& pedido) {
    auto& banco = ctx_.Conexao_Banco;
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    auto rs = banco.query(
        QStringLiteral("SELECT MOV_CPF, MOV_TIPO, MOV_TPMOV, MOV_IDTITCONJ, MOV_SALARIO, "
                       "MOV_CPF_NOVO FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_TIPO <> 1 "
                       "AND MOV_PLANO = ? AND MOV_TPMOV NOT IN (5, 7)"),
        {codigo, pedido.plano});
    // With no dependants, the method returns before any step label appears.
    if (rs.empty()) {
        return;
    }
    Andamento andamento(ctx_);
    andamento.etapa(QStringLiteral("Alterando Cônjuge/Dependentes"), rs.recordCount());
    auto& valores = ctx_.Valores_Capital;
    for (; !rs.atEnd(); rs.moveNext()) {
        andamento.avanca();
        const double cpf = numeroCampo(rs, QStringLiteral("MOV_CPF"));
        const int tipo = static_cast<int>(numeroCampo(rs, QStringLiteral("MOV_TIPO")));
        const double cpfTitular = numeroCampo(rs, QStringLiteral("MOV_IDTITCONJ"));
        // The holder is found by treating MOV_IDTITCONJ as the holder's CPF. A missing holder
        // throws, and the whole change is abandoned uncommitted.
        const auto titular =
            banco.query(QStringLiteral("SELECT MOV_CERTIFIC, MOV_CPF_NOVO FROM MOVIMENTO WHERE "
                                       "MOV_CODSBG = ? AND MOV_TIPO = 1 AND MOV_CPF = ?"),
                        {codigo, cpfTitular});
        if (titular.empty()) {
            throw RecusaAlteracao(platform::erroPrograma, kFonte, kConjugeSemTitular);
        }
        ctx_.Dados_Titular.CPF = cpfTitular;
        ctx_.Dados_Titular.Certificado = titular.number(QStringLiteral("MOV_CERTIFIC"));
        ctx_.Dados_Titular.CPF_Novo = titular.number(QStringLiteral("MOV_CPF_NOVO"));

        // For each coverage row of the holder, the holder's capital goes in as Capital_Principal
        // and the derived Capital_Cobertura is read back. A positive result updates the
        // dependant's existing row; zero or less deletes it.
        auto capitais = banco.query(
            QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR FROM MOVIMENTO_COB "
                           "WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? AND MOV_COB_TIPO = 1"),
            {codigo, cpfTitular});
        for (; !capitais.atEnd(); capitais.moveNext()) {
            const qint16 ramo = inteiroCampo(capitais, QStringLiteral("MOV_COB_RAMO"));
            const qint16 cob = inteiroCampo(capitais, QStringLiteral("MOV_COB_COD"));
            valores.Capital_Principal =
                textoNumeroPrograma(numeroCampo(capitais, QStringLiteral("MOV_COB_VALOR")));
            Calcula_Capital_Cobertura(ctx_, codigo, pedido.plano, tipo, ramo, cob);
            const double capital = lerNumeroPrograma(valores.Capital_Cobertura);
            if (capital > 0) {
                gravaCapital(ctx_, cpf, tipo, ramo, cob, capital);
            } else {
                banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? "
                                             "AND MOV_COB_CPF = ? AND MOV_COB_TIPO = ? AND "
                                             "MOV_COB_RAMO = ? AND MOV_COB_COD = ?"),
                              {codigo, cpf, tipo, ramo, cob});
            }
        }

        auto& r = ctx_.Registro_Movimento;
        r.Tipo = QString::number(tipo);
        r.Salario = textoMontante(numeroCampo(rs, QStringLiteral("MOV_SALARIO")));
        r.Tipo_Movimento = digitos(numeroCampo(rs, QStringLiteral("MOV_TPMOV")));
        r.CPF = digitos(cpf);
        r.Plano = QString::number(pedido.plano);
        // Dependants are always written with the proposal flag "S".
        r.Flag_Proposta = QStringLiteral("S");
        r.Certificado_Titular = digitos(ctx_.Dados_Titular.Certificado);
        // When the holder has no new CPF, "0" is written; otherwise the dependant's own new CPF is
        // used.
        r.CPF_Novo = ctx_.Dados_Titular.CPF_Novo == 0
                         ? QStringLiteral("0")
                         : digitos(rs.number(QStringLiteral("MOV_CPF_NOVO")));
        Atualizacao(ctx_).PLANO_VALORES_MOVIMENTO(codigo);
    }
}

}  // namespace kormov
