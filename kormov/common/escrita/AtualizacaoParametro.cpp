/*
 * Prepares and rewrites a sub-group's parameters when a file is received, keeping its state in
 * ctx_.Subgrupo_Atual and ctx_.Fatura_Atual. MESTRE_0 checks that the key record belongs to the
 * selected sub-group and that its invoice is new (FATURA_NAO_PROCESSADA). It keeps a last-send
 * date read from the old PARAMETRO row in SBG_DTULTENV, then deletes that row and the sub-group's
 * plan, coverage, limit, scale and layout rows. ATUALIZA_PARAMETRO reads the master record,
 * inserts the new PARAMETRO row using the kept date, and copies the values into Subgrupo_Atual.
 * MESTRE_0 must therefore run first, or the kept date and the invoice numbers are missing.
 */
#include "kormov/common/escrita/Atualizacao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/ComandoSQL.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "platform/errors/Error.h"

namespace kormov {

namespace {

const QString kTexto = QStringLiteral("C");
const QString kNumero = QStringLiteral("N");

// The send date a sub-group never sent anything for: ATUALIZA_PARAMETRO
// replaces it by the start of the period.
const QDate kSemEnvio(1900, 1, 1);

// A date stored as 'yyyy/mm/dd' text (a time may follow), without its time.
QDate dataGuardada(const QVariant& valor) {
    // The stored value may come back either as a QDate or as text, so both forms are accepted.
    if (valor.typeId() == QMetaType::QDate) {
        return valor.toDate();
    }
    // Only the first 10 characters are parsed, so a trailing time is dropped. A null or malformed
    // text gives an invalid QDate, which ATUALIZA_PARAMETRO later writes as NULL.
    return QDate::fromString(valor.toString().left(10), QStringLiteral("yyyy/MM/dd"));
}

}  // namespace

// Returns true when FATURA has no row for the sub-group, invoice and re-invoice numbers. Those
// numbers are read from Fatura_Atual, which MESTRE_0 sets just before calling this.
bool Atualizacao::FATURA_NAO_PROCESSADA() {
    const auto& fatura = ctx_.Fatura_Atual;
    return ctx_.Conexao_Banco
        .query(QStringLiteral("SELECT FAT_CODSBG FROM FATURA WHERE FAT_CODSBG = ? AND "
                              "FAT_FATURA = ? AND FAT_REFATURA = ?"),
               {ctx_.Subgrupo_Atual.Codigo, fatura.Numero_Fatura, fatura.Numero_Refatura})
        .empty();
}

void Atualizacao::MESTRE_0() {
    auto& s = ctx_.Subgrupo_Atual;
    auto& banco = ctx_.Conexao_Banco;
    const auto chave = ctx_.Registros_Recepcao.colChave().Item(ctx_.Chave_Registro);
    if (!chave) {
        throw platform::Error(
            platform::erroPrograma, QString(),
            QStringLiteral("Registro de chave não encontrado: %1").arg(ctx_.Chave_Registro));
    }
    // The code in the received key record must equal the selected sub-group's code; otherwise
    // nothing is deleted.
    if (chave->CODSBG() != s.Codigo) {
        throw platform::Error(platform::erroPrograma, QString(),
                              QStringLiteral("Arquivo recebido não pertence a apólice/grupo "
                                             "selecionado"));
    }
    ctx_.Fatura_Atual.Numero_Fatura = inteiroRecebido(chave->NUMFAT());
    // The re-invoice number is read with the limit 16 and narrowed to qint16.
    ctx_.Fatura_Atual.Numero_Refatura = static_cast<qint16>(inteiroRecebido(chave->NUMREFAT(), 16));
    // Checked before any delete, so a file already processed leaves every table untouched.
    if (!FATURA_NAO_PROCESSADA()) {
        throw platform::Error(platform::erroPrograma, QString(),
                              QStringLiteral("Fatura recebida processada anteriormente"));
    }

    const platform::db::Recordset parametro =
        banco.query(QStringLiteral("SELECT SBG_BLOQ, SBG_DTULTENV, SBG_DTPROXENV FROM PARAMETRO "
                                   "WHERE SBG_CODSBG = ?"),
                    {s.Codigo});
    // No earlier row: the marker is stored, and ATUALIZA_PARAMETRO replaces it by the start of
    // validity.
    if (parametro.empty()) {
        s.SBG_DTULTENV = kSemEnvio;
    } else {
        // A send awaiting this invoice keeps its date; otherwise the next
        // send counts from the deadline the insurer gave.
        const QVariant bloqueio = parametro.value(QStringLiteral("SBG_BLOQ"));
        // Only a SBG_BLOQ of exactly 1 counts as awaiting. With 1 the old SBG_DTULTENV is kept;
        // with 0 or NULL, SBG_DTPROXENV is taken.
        const bool aguardando = !bloqueio.isNull() && bloqueio.toDouble() == 1;
        s.SBG_DTULTENV = dataGuardada(parametro.value(
            aguardando ? QStringLiteral("SBG_DTULTENV") : QStringLiteral("SBG_DTPROXENV")));
        // The date is read before the row is deleted. The new row inserted by ATUALIZA_PARAMETRO
        // then replaces this one.
        banco.execute(QStringLiteral("DELETE FROM PARAMETRO WHERE SBG_CODSBG = ?"), {s.Codigo});
    }

    banco.execute(QStringLiteral("DELETE FROM PLANO WHERE PLA_CODSBG = ?"), {s.Codigo});
    // Only coverage rows with invoice and re-invoice 0 are cleared; rows tied to an invoice number
    // stay.
    banco.execute(QStringLiteral("DELETE FROM PLANO_COBERTURA WHERE COB_CODSBG = ? AND "
                                 "COB_FATURA = 0 AND COB_REFATURA = 0"),
                  {s.Codigo});
    banco.execute(QStringLiteral("DELETE FROM PLANO_LIMITE_COB WHERE PLL_CODSBG = ?"), {s.Codigo});
    banco.execute(QStringLiteral("DELETE FROM ESCALA WHERE ESC_CODSBG = ?"), {s.Codigo});
    // Clearing LAYOUT and LAYOUT_COB lets ATUALIZA_LAYOUT insert afresh and makes the count in
    // ATUALIZA_LAYOUT_COB start at zero.
    banco.execute(QStringLiteral("DELETE FROM LAYOUT WHERE LAY_CODSBG = ?"), {s.Codigo});
    banco.execute(QStringLiteral("DELETE FROM LAYOUT_COB WHERE LAY_COB_CODSBG = ?"), {s.Codigo});
}

void Atualizacao::ATUALIZA_PARAMETRO() {
    comFonteAtualizacao(QStringLiteral("Atualiza Parâmetro"), [&] {
        const auto m = ctx_.Registros_Recepcao.colMestre().Item(ctx_.Chave_Registro);
        if (!m) {
            throw platform::Error(platform::erroPrograma, QString(),
                                  QStringLiteral("Registro de parâmetros não encontrado"));
        }
        auto& s = ctx_.Subgrupo_Atual;
        const QDate inicio = dataRecebida(m->INICVIG);
        const QDate termino = dataRecebida(m->TERMVIG);
        const QDate processamento = dataRecebida(m->DT_PROCESS);
        const QDate limiteEnvio = dataRecebida(m->DT_LIM_ENV);
        const QDate emissao = dataRecebida(m->DTEMIS_FATURA);
        // The marker set by MESTRE_0 for a sub-group with no earlier row becomes the start of
        // validity.
        if (s.SBG_DTULTENV == kSemEnvio) {
            s.SBG_DTULTENV = inicio;
        }

        CamposSQL c;
        // SBG_BLOQ is always written as 0 and SBG_FLG_ACEITO as "N". SBG_DTULTENV is bound as NULL
        // when the kept date is invalid, for example after an unparseable stored text.
        c.campo(QStringLiteral("SBG_CODSBG"), m->CODSBG(), kTexto)
            .campo(QStringLiteral("SBG_NOME"), m->SBG_NOME, kTexto)
            .campo(QStringLiteral("SBG_ENDERECO"), m->SBG_ENDER, kTexto)
            .campo(QStringLiteral("SBG_BAIRRO"), m->SBG_BAIRRO, kTexto)
            .campo(QStringLiteral("SBG_CIDADE"), m->SBG_CIDADE, kTexto)
            .valor(QStringLiteral("SBG_ESTADO"), m->SBG_ESTADO)
            .valor(QStringLiteral("SBG_CEP"), m->SBG_CEP)
            .valor(QStringLiteral("SBG_EMAIL"), m->SBG_EMAIL)
            .valor(QStringLiteral("SBG_TELEFONE"), m->SBG_TELEFONE)
            .valor(QStringLiteral("SBG_CGC"), m->SBG_CGC)
            .campo(QStringLiteral("SBG_ESTIPULANTE"), m->NOME_ESTIPUL, kTexto)
            .valor(QStringLiteral("SBG_APOLICE_VG"), m->APOLICE_VG)
            .valor(QStringLiteral("SBG_APOLICE_AP"), m->APOLICE_AP)
            .valor(QStringLiteral("SBG_CIA"), m->COD_CIA)
            .valor(QStringLiteral("SBG_UOP"), m->COD_UNID_EMIS)
            .valor(QStringLiteral("SBG_RAMO"), m->COD_RAMO)
            .valor(QStringLiteral("SBG_ESTR_VENDA"), m->ESTR_VENDA)
            .valor(QStringLiteral("SBG_ESTR_APOIO"), m->ESTR_APOIO)
            .valor(QStringLiteral("SBG_ACAO_VENDA"), m->ACAO_VENDA)
            .valor(QStringLiteral("SBG_ACAO_APOIO"), m->ACAO_APOIO)
            .campo(QStringLiteral("SBG_CORRETOR"), m->CORR_NOME, kTexto)
            .valor(QStringLiteral("SBG_SUSEP"), m->CORR_SUSEP)
            .valor(QStringLiteral("SBG_EMAIL_CORRETOR"), m->CORR_EMAIL)
            .valor(QStringLiteral("SBG_DTULTFAT"), processamento)
            .valor(QStringLiteral("SBG_DTPROXENV"), limiteEnvio)
            .valor(QStringLiteral("SBG_DTULTENV"),
                   s.SBG_DTULTENV.isValid() ? QVariant(s.SBG_DTULTENV) : QVariant())
            .valor(QStringLiteral("SBG_DTULTREC"), QDate::currentDate())
            .campo(QStringLiteral("SBG_TPRESP"), m->TP_RESPONS, kNumero)
            .campo(QStringLiteral("SBG_TPIMPORT"), m->TP_LAYOUT, kNumero)
            .valor(QStringLiteral("SBG_INICVIG"), inicio)
            .valor(QStringLiteral("SBG_TERMVIG"), termino)
            .campo(QStringLiteral("SBG_BLOQ"), QStringLiteral("0"), kNumero)
            .campo(QStringLiteral("SBG_CONTRIB"), m->CONTRIB, kTexto)
            .campo(QStringLiteral("SBG_DPS"), m->DPS, kTexto)
            .campo(QStringLiteral("SBG_NOVO"), m->NOVO, kTexto)
            .campo(QStringLiteral("SBG_MATR"), m->MATR, kTexto)
            .campo(QStringLiteral("SBG_IMPRDPS"), m->IMPRDPS, kTexto)
            .campo(QStringLiteral("SBG_FLG_MIGR"), m->FLG_MIGR, kTexto)
            .campo(QStringLiteral("SBG_FLG_ACEITO"), QStringLiteral("N"), kTexto)
            .valor(QStringLiteral("SBG_DAT_EMIS_FATURA"), emissao)
            .valor(QStringLiteral("SBG_TIPO_GRUPO_FAT"), m->SBG_TIPO_GRUPO_FAT);
        c.insere(ctx_.Conexao_Banco, QStringLiteral("PARAMETRO"));

        // Mirrors in Subgrupo_Atual the values just written, so the context matches the new row.
        s.SBG_CONTRIB = m->CONTRIB;
        s.SBG_NOVO = m->NOVO;
        s.SBG_TPIMPORT = static_cast<qint16>(inteiroRecebido(m->TP_LAYOUT, 16));
        s.SBG_TPRESP = static_cast<qint16>(inteiroRecebido(m->TP_RESPONS, 16));
        s.SBG_DPS = m->DPS;
        s.SBG_MATR = m->MATR;
        s.SBG_IMPRDPS = m->IMPRDPS;
        s.SBG_FLG_MIGR = m->FLG_MIGR;
        s.SBG_FLG_ACEITO = QStringLiteral("N");
        s.SBG_RAMO = static_cast<qint16>(inteiroRecebido(m->COD_RAMO, 16));
        // Ramo_AP is 825 only when SBG_RAMO is 825; any other branch, including 0 from an empty
        // field, gives 817.
        s.Ramo_AP = s.SBG_RAMO == 825 ? 825 : 817;
        s.SBG_INICVIG = inicio;
        s.SBG_TERMVIG = termino;
        s.SBG_DAT_EMIS_FATURA = emissao;
        s.SBG_DTULTFAT = processamento;
        // QDate::addMonths keeps the day when it exists and otherwise takes the last day of the
        // earlier month. For example, a start on the 31st after a 30-day month gives the 30th.
        s.Vigencia_Menos_Mes = inicio.addMonths(-1);
        s.Vigencia_Menos_Dia = inicio.addDays(-1);
    });
}

}  // namespace kormov
