/*
 * Writes the plan-side records received for a subgroup into the database. Each routine finds its
 * record under ctx_.Chave_Registro in a collection of ctx_.Registros_Recepcao, throws when it is
 * missing, and inserts one row built with CamposSQL, formatting each value by a type code.
 * ATUALIZA_COBERTURA also replaces the RAMO_COBERTURA description, Atualiza_Susep updates
 * PLANO_COBERTURA rows already written, and ATUALIZA_PLANO leaves the plan's age limits in
 * ctx_.Dados_Plano. Three routines run inside comFonteAtualizacao under a label, while
 * ATUALIZA_ESCALA and Atualiza_LimiteCobertura do not, and the latter takes all its values as
 * arguments.
 */
#include "kormov/common/escrita/Atualizacao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/ComandoSQL.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "platform/errors/Error.h"

namespace kormov {

namespace {

// Type codes handed to Formata_Campo_SQL and Formata_Valor_SQL; each column below is formatted by
// the code given beside it.
const QString kTexto = QStringLiteral("C");
const QString kNumero = QStringLiteral("N");
const QString kCentesimos = QStringLiteral("V");
const QString kDecimos = QStringLiteral("V1");

// Never returns, so the lines after each null check below can dereference the record; the error
// carries the key that was looked up.
[[noreturn]] void registroAusente(const QString& chave) {
    throw platform::Error(platform::erroPrograma, QString(),
                          QStringLiteral("Registro recebido não encontrado: %1").arg(chave));
}

// A whole number read by its leading digits, bound as a number.
QVariant numeroLido(const QString& texto) {
    // Given the leading-digit reading of numeroInicial, a text such as 0042 is bound as the
    // integer 42.
    return static_cast<qlonglong>(numeroInicial(texto));
}

}  // namespace

void Atualizacao::ATUALIZA_COBERTURA(const QString& Plano, const QString& Dep, const QString& Ramo,
                                     const QString& Cob, const QString& PerCob,
                                     const QString& Fl_Princ, const QString& Fl_Obrig,
                                     const QString& Ds_Cob) {
    comFonteAtualizacao(QStringLiteral("Atualiza Cobertura"), [&] {
        // A missing coverage record throws before any row is written.
        const auto r = ctx_.Registros_Recepcao.colCobertura().Item(ctx_.Chave_Registro);
        if (!r) {
            registroAusente(ctx_.Chave_Registro);
        }
        CamposSQL c;
        // campo formats each value by its type code; the two flags go through valor and are bound
        // as received.
        c.campo(QStringLiteral("COB_CODSBG"), r->CODSBG(), kTexto)
            .campo(QStringLiteral("COB_FATURA"), r->NUMFAT(), kNumero)
            .campo(QStringLiteral("COB_REFATURA"), r->NUMREFAT(), kNumero)
            .campo(QStringLiteral("COB_PLANO"), Plano, kNumero)
            .campo(QStringLiteral("COB_TIPO"), Dep, kNumero)
            .campo(QStringLiteral("COB_COD_RAMO"), Ramo, kNumero)
            .campo(QStringLiteral("COB_COD_COB"), Cob, kNumero)
            .campo(QStringLiteral("COB_PERCCOB"), PerCob, kCentesimos)
            .valor(QStringLiteral("COB_FLG_PRINC"), Fl_Princ)
            .valor(QStringLiteral("COB_FLG_OBRIG"), Fl_Obrig);
        c.insere(ctx_.Conexao_Banco, QStringLiteral("PLANO_COBERTURA"));

        // The contract's own coverages name the catalogue entry; the last
        // description of a file wins.
        if (numeroInicial(r->NUMFAT()) == 0) {
            const QVariant ramo = Formata_Campo_SQL(Ramo, kNumero);
            const QVariant cobertura = Formata_Campo_SQL(Cob, kNumero);
            // Deleting the pair's rows first leaves exactly one RAMO_COBERTURA row per ramo and
            // coverage after the insert; the description is stored trimmed.
            ctx_.Conexao_Banco.execute(QStringLiteral("DELETE FROM RAMO_COBERTURA WHERE "
                                                      "RC_COD_RAMO = ? AND RC_COD_COB = ?"),
                                       {ramo, cobertura});
            ctx_.Conexao_Banco.execute(QStringLiteral("INSERT INTO RAMO_COBERTURA (RC_COD_RAMO, "
                                                      "RC_COD_COB, RC_DESCR) VALUES (?, ?, ?)"),
                                       {ramo, cobertura, Ds_Cob.trimmed()});
        }
    });
}

void Atualizacao::Atualiza_LimiteCobertura(const QString& Ws_codsbg, const QString& Ws_Plano,
                                           const QString& Ws_TpDep, const QString& Ws_Ramo,
                                           const QString& Ws_CodCob, const QString& Ws_LimCapMin,
                                           const QString& Ws_LimCapMax) {
    // Reads no received record; the subgroup code is bound as given and every other value as the
    // whole number of its leading digits.
    CamposSQL c;
    c.valor(QStringLiteral("PLL_CODSBG"), Ws_codsbg)
        .valor(QStringLiteral("PLL_PLANO"), numeroLido(Ws_Plano))
        .valor(QStringLiteral("PLL_TIPO_DEP"), numeroLido(Ws_TpDep))
        .valor(QStringLiteral("PLL_COD_RAMO"), numeroLido(Ws_Ramo))
        .valor(QStringLiteral("PLL_COD_COB"), numeroLido(Ws_CodCob))
        .valor(QStringLiteral("PLL_LIMITE_CAP_MIN"), numeroLido(Ws_LimCapMin))
        .valor(QStringLiteral("PLL_LIMITE_CAP_MAX"), numeroLido(Ws_LimCapMax));
    c.insere(ctx_.Conexao_Banco, QStringLiteral("PLANO_LIMITE_COB"));
}

void Atualizacao::Atualiza_Susep() {
    comFonteAtualizacao(QStringLiteral("Atualiza Susep"), [&] {
        // The line's own record, whatever the numbering of the file's lines.
        const auto r = ctx_.Registros_Recepcao.colSusep().Item(ctx_.Chave_Registro);
        if (!r) {
            registroAusente(ctx_.Chave_Registro);
        }
        // Only PLANO_COBERTURA rows already inserted, as ATUALIZA_COBERTURA does, and belonging to
        // the current subgroup get the number; when none matches, the update changes nothing.
        ctx_.Conexao_Banco.execute(
            QStringLiteral("UPDATE PLANO_COBERTURA SET NUM_SUSEP = ? WHERE COB_PLANO = ? AND "
                           "COB_COD_RAMO = ? AND COB_COD_COB = ? AND COB_CODSBG = ?"),
            {r->NUM_SUSEP, inteiroRecebido(r->COD_PLANO), inteiroRecebido(r->COD_RAMO),
             inteiroRecebido(r->COD_COB), ctx_.Subgrupo_Atual.Codigo});
    });
}

void Atualizacao::ATUALIZA_PLANO() {
    comFonteAtualizacao(QStringLiteral("Atualiza Plano"), [&] {
        const auto p = ctx_.Registros_Recepcao.colPlano().Item(ctx_.Chave_Registro);
        if (!p) {
            registroAusente(ctx_.Chave_Registro);
        }
        CamposSQL c;
        c.campo(QStringLiteral("PLA_CODSBG"), p->CODSBG(), kTexto)
            .campo(QStringLiteral("PLA_PLANO"), p->COD_PLANO, kNumero)
            .campo(QStringLiteral("PLA_TIPO_ESCALA"), p->TIPO_ESCALA, kTexto)
            .campo(QStringLiteral("PLA_TIPO_COBERT"), p->TIPO_COBERT, kTexto)
            .campo(QStringLiteral("PLA_TPCONJ"), p->TP_CONJUGE, kNumero)
            .campo(QStringLiteral("PLA_TPDEPEND"), p->TP_DEPEND, kNumero)
            .campo(QStringLiteral("PLA_IDADE_MIN"), p->IDADE_MIN, kNumero)
            .campo(QStringLiteral("PLA_IDADE_MAX"), p->IDADE_MAX, kNumero)
            .campo(QStringLiteral("PLA_IDADE_IMPL"), p->IDADE_IMPL, kNumero)
            .campo(QStringLiteral("PLA_VAL_ASSIST1"), p->PLA_VAL_ASSIST1, kCentesimos)
            .campo(QStringLiteral("PLA_VAL_ASSIST2"), p->PLA_VAL_ASSIST2, kCentesimos)
            .campo(QStringLiteral("PLA_COD_SERV1"), p->PLA_COD_SERV1, kNumero)
            .campo(QStringLiteral("PLA_COD_SERV2"), p->PLA_COD_SERV2, kNumero)
            .campo(QStringLiteral("PLA_IDC_COB_FILHO"), p->PLA_IDC_COB_FILHO, kTexto);
        // The PLANO row is written before ctx_.Dados_Plano changes, so a failed insert leaves the
        // earlier values of ctx_.Dados_Plano in place.
        c.insere(ctx_.Conexao_Banco, QStringLiteral("PLANO"));

        auto& d = ctx_.Dados_Plano;
        // The spouse and dependent types and the minimum age are kept in ctx_.Dados_Plano as
        // qint16.
        d.PLA_TPCONJ = static_cast<qint16>(inteiroRecebido(p->TP_CONJUGE, 16));
        d.PLA_TPDEPEND = static_cast<qint16>(inteiroRecebido(p->TP_DEPEND, 16));
        d.Idade_Minima = static_cast<qint16>(inteiroRecebido(p->IDADE_MIN, 16));
        const auto implantacao = static_cast<qint16>(inteiroRecebido(p->IDADE_IMPL, 16));
        // IDADE_MAX is read only when a branch below needs it.
        const auto maxima = [&] { return static_cast<qint16>(inteiroRecebido(p->IDADE_MAX, 16)); };
        // A subgroup whose SBG_NOVO is not N takes a nonzero IDADE_IMPL as its maximum: IDADE_IMPL
        // 70 and IDADE_MAX 65 give Idade_Maxima 70 there, and 65 when SBG_NOVO is N.
        d.Idade_Maxima = ctx_.Subgrupo_Atual.SBG_NOVO != QLatin1String("N") && implantacao != 0
                             ? implantacao
                             : maxima();
        // The limit takes IDADE_IMPL whenever it is nonzero, then is raised to at least
        // Idade_Maxima: with SBG_NOVO N, IDADE_IMPL 60 and IDADE_MAX 65, the limit starts at 60
        // and ends at 65, while IDADE_IMPL 0 gives 65 for both.
        d.Idade_Limite = implantacao != 0 ? implantacao : maxima();
        if (d.Idade_Limite < d.Idade_Maxima) {
            d.Idade_Limite = d.Idade_Maxima;
        }
    });
}

void Atualizacao::ATUALIZA_ESCALA() {
    // Runs outside comFonteAtualizacao; a missing scale record throws as in the other routines.
    const auto e = ctx_.Registros_Recepcao.colEscala().Item(ctx_.Chave_Registro);
    if (!e) {
        registroAusente(ctx_.Chave_Registro);
    }
    CamposSQL c;
    // IDADE_ATE fills ESC_IDADE_MAX, and MULT_SALARIO is the only field here formatted with the V1
    // code.
    c.campo(QStringLiteral("ESC_CODSBG"), e->CODSBG(), kTexto)
        .campo(QStringLiteral("ESC_PLANO"), e->ESC_PLANO, kNumero)
        .campo(QStringLiteral("ESC_SALARIO_MIN"), e->SAL_MIN, kCentesimos)
        .campo(QStringLiteral("ESC_IDADE_MIN"), e->IDADE_MIN, kNumero)
        .campo(QStringLiteral("ESC_CARGO"), e->CARGO, kTexto)
        .campo(QStringLiteral("ESC_SALARIO_MAX"), e->SAL_MAX, kCentesimos)
        .campo(QStringLiteral("ESC_IDADE_MAX"), e->IDADE_ATE, kNumero)
        .campo(QStringLiteral("ESC_MULTSAL"), e->MULT_SALARIO, kDecimos)
        .campo(QStringLiteral("ESC_CAPMIN"), e->CAP_MIN, kCentesimos)
        .campo(QStringLiteral("ESC_CAPMAX"), e->CAP_MAX, kCentesimos);
    c.insere(ctx_.Conexao_Banco, QStringLiteral("ESCALA"));
}

}  // namespace kormov
