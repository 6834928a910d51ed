/*
 * Reconciles a received invoice with the movement that was sent for its group, then rebuilds that
 * movement from the invoice. Confere_Movimento reads the invoice's current lives from VIDAS and
 * hands each to Confere_Vida. Confere_Vida compares the life with its MOVIMENTO row, writes a
 * control-log row per difference and deletes the matched movement rows. Whatever is left in
 * MOVIMENTO afterwards is logged as sent but not received and deleted. Atualiza_Movimento then
 * writes fresh MOVIMENTO rows for the lives of certain movement types. LeituraUnicaConferencia
 * caches MOVIMENTO keys and VIDAS_COB coverages (or the coverages guardaCoberturas kept as lives
 * were stored) so these passes need not query once per life.
 */
#include "kormov/common/Contexto.h"
#include "kormov/common/GravaControle.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/formatacao/Algarismos.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/RegistrosRecebidos.h"
#include "kormov/reception/Recepcao.h"

#include <QProgressBar>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace kormov {

namespace {

// A single blank, written into the log fields that carry nothing for a row.
const QString kBranco = QStringLiteral(" ");

// A stored value as the log and the movement record take it: whole numbers
// without decimals, others with at most two (amounts), texts as they are.
QString textoDoValor(const QVariant& v) {
    // A null value gives an empty text, so an absent column logs as nothing.
    if (v.isNull()) {
        return QString();
    }
    // Doubles that are whole and below 1e15 in size print without decimals (12345.0 gives
    // "12345"); others print with two (1234.5 gives "1234.50"). The bound keeps the cast to
    // qlonglong in range.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15) {
            return QString::number(static_cast<qlonglong>(d));
        }
        return QString::number(d, 'f', 2);
    }
    // Any other type, texts and dates included, goes through QVariant's own conversion.
    return v.toString();
}

// Only these three storage types count as numbers; a number held as text is not one here, so it is
// compared and keyed as text.
bool numerico(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int ||
           v.typeId() == QMetaType::Double;
}

// Salaries in whole cents: no floating-point digits take part.
qlonglong centavos(const QVariant& v) {
    // Rounding to the nearest cent makes 2500.5 into 250050, and 1500.004 and 1500.0 both into
    // 150000. A null or non-numeric value becomes 0.
    return std::llround(v.toDouble() * 100);
}

// One compared pair: the MOVIMENTO column, the VIDAS column, whether both sides are trimmed at
// both ends, and the log observation written when they differ.
struct Comparado {
    const char* movimento;
    const char* vida;
    bool apara;
    const char* observacao;
};

// Each life's differences are logged in this order, one log row per pair that differs. The VIDAS
// names are also added to the columns colunasLidasDasVidas selects.
constexpr Comparado kComparados[] = {
    {"MOV_NOME", "VIDA_NOME", true, "NOME DIFERENTE"},
    {"MOV_DTNASC", "VIDA_DTNASC", false, "DATA NASC.DIFERENTE"},
    {"MOV_SEXO", "VIDA_SEXO", false, "SEXO DIFERENTE"},
    {"MOV_ESTCIVIL", "VIDA_ESTCIVIL", false, "EST.CIVIL DIFERENTE"},
    {"MOV_MATRICULA", "VIDA_MATRICULA", true, "MATRICULA DIFERENTE"},
    {"MOV_DOCTO_NUM", "VIDA_DOCTO_NUM", false, "NUM. RG DIFERENTE"},
    {"MOV_DOCTO_DIG", "VIDA_DOCTO_DIG", false, "DIG. RG DIFERENTE"},
    {"MOV_DOCTO_ORGAO", "VIDA_DOCTO_ORGAO", true, "ORGAO EXP. RG DIFERENTE"},
    {"MOV_DOCTO_EMISS", "VIDA_DOCTO_EMISS", false, "EMISSAO RG DIFERENTE"},
    {"MOV_PLANO", "VIDA_PLANO", false, "PLANO DIFERENTE"},
    {"MOV_CARGO", "VIDA_CARGO", true, "CARGO DIFERENTE"},
    {"MOV_ADMISSAO", "VIDA_ADMISSAO", false, "ADMISSAO DIFERENTE"},
    {"MOV_SALARIO", "VIDA_SALARIO", false, "SALARIO DIFERENTE"},
    {"MOV_CERTIFIC", "VIDA_CERTIFIC", false, "CERTIFICADO DIFERENTE"},
};

bool diferentes(const Comparado& c, const QVariant& enviado, const QVariant& recebido) {
    // A null on either side is never a difference, so a field missing from the movement or the
    // life is not logged.
    if (enviado.isNull() || recebido.isNull()) {
        return false;
    }
    // Salaries are compared in whole cents, so float noise below a cent is not a difference.
    if (qstrcmp(c.movimento, "MOV_SALARIO") == 0) {
        return centavos(enviado) != centavos(recebido);
    }
    // When both sides are numeric they are compared by value, so an int 5 equals a double 5.0.
    if (numerico(enviado) && numerico(recebido)) {
        return enviado.toDouble() != recebido.toDouble();
    }
    // Otherwise both sides are compared as text. With apara both ends are trimmed; without it only
    // trailing blanks go. So "ABC  " equals "ABC", but " ABC" does not.
    QString a = textoDoValor(enviado);
    QString b = textoDoValor(recebido);
    if (c.apara) {
        a = a.trimmed();
        b = b.trimmed();
    } else {
        // The movement writers keep the blanks that fill a fixed-width field;
        // the stored text of either side ends where its value ends.
        while (a.endsWith(u' ')) {
            a.chop(1);
        }
        while (b.endsWith(u' ')) {
            b.chop(1);
        }
    }
    return a != b;
}

// A stored key value as a number, when it is one: SQL compares numbers of
// either storage by value, as a double compares the whole numbers of a CPF
// or a certificate.
std::optional<double> numeroDaChave(const QVariant& v) {
    // A non-numeric key gives no number, and every caller then falls back to a query of its own.
    if (!numerico(v)) {
        return std::nullopt;
    }
    return v.toDouble();
}

// The VIDAS columns the check and the rebuilt movement read: those it
// compares and those a movement row takes.
const QString& colunasLidasDasVidas() {
    // Built once, on the first call. VIDA_CERTIFIC is in both the fixed list and kComparados, so
    // removeDuplicates keeps a single copy for the SELECT list.
    static const QString colunas = [] {
        QStringList nomes{QStringLiteral("VIDA_CODSBG"),    QStringLiteral("VIDA_FATURA"),
                          QStringLiteral("VIDA_REFAT"),     QStringLiteral("VIDA_CERTIFIC"),
                          QStringLiteral("VIDA_TPMOV"),     QStringLiteral("VIDA_TIPO"),
                          QStringLiteral("VIDA_IDTITCONJ"), QStringLiteral("VIDA_CPF"),
                          QStringLiteral("VIDA_DTINICVIG"), QStringLiteral("VIDA_BENEF"),
                          QStringLiteral("VIDA_SEQ_MOV"),   QStringLiteral("VIDA_TP_MOV_MULT")};
        for (const Comparado& c : kComparados) {
            nomes << QString::fromLatin1(c.vida);
        }
        nomes.removeDuplicates();
        return nomes.join(QStringLiteral(", "));
    }();
    return colunas;
}

}  // namespace

// Read once per reconciliation: the (CPF, type) keys MOVIMENTO held for the
// group when it began, and the coverages of every life of the invoice by
// (certificate, movement type, movement sequence). Rows only leave MOVIMENTO
// during the check and VIDAS_COB is not written, so what is read here is what
// a query per life would find. A key that is not a number is looked up by its
// own query, as is every life when a stored key is not a number.
struct LeituraUnicaConferencia {
    using Chave = std::pair<double, double>;
    using ChaveCobertura = std::tuple<double, double, double>;

    // The place of each VIDAS column a rebuilt movement row reads, found once
    // instead of by name for every life.
    struct ColunasVida {
        // Every column looked up here is in the SELECT list of colunasLidasDasVidas, so the
        // indexes match the recordset Confere_Movimento reads.
        explicit ColunasVida(const platform::db::Recordset& rs)
            : tipo(rs.fieldIndex(QStringLiteral("VIDA_TIPO"))),
              cpf(rs.fieldIndex(QStringLiteral("VIDA_CPF"))),
              nome(rs.fieldIndex(QStringLiteral("VIDA_NOME"))),
              nascimento(rs.fieldIndex(QStringLiteral("VIDA_DTNASC"))),
              sexo(rs.fieldIndex(QStringLiteral("VIDA_SEXO"))),
              estadoCivil(rs.fieldIndex(QStringLiteral("VIDA_ESTCIVIL"))),
              inicioVigencia(rs.fieldIndex(QStringLiteral("VIDA_DTINICVIG"))),
              matricula(rs.fieldIndex(QStringLiteral("VIDA_MATRICULA"))),
              documentoNumero(rs.fieldIndex(QStringLiteral("VIDA_DOCTO_NUM"))),
              documentoDigito(rs.fieldIndex(QStringLiteral("VIDA_DOCTO_DIG"))),
              documentoOrgao(rs.fieldIndex(QStringLiteral("VIDA_DOCTO_ORGAO"))),
              documentoEmissao(rs.fieldIndex(QStringLiteral("VIDA_DOCTO_EMISS"))),
              plano(rs.fieldIndex(QStringLiteral("VIDA_PLANO"))),
              cargo(rs.fieldIndex(QStringLiteral("VIDA_CARGO"))),
              admissao(rs.fieldIndex(QStringLiteral("VIDA_ADMISSAO"))),
              salario(rs.fieldIndex(QStringLiteral("VIDA_SALARIO"))),
              beneficiario(rs.fieldIndex(QStringLiteral("VIDA_BENEF"))),
              certificado(rs.fieldIndex(QStringLiteral("VIDA_CERTIFIC"))),
              titular(rs.fieldIndex(QStringLiteral("VIDA_IDTITCONJ"))),
              tipoMovimento(rs.fieldIndex(QStringLiteral("VIDA_TPMOV"))),
              sequencia(rs.fieldIndex(QStringLiteral("VIDA_SEQ_MOV"))),
              subgrupo(rs.fieldIndex(QStringLiteral("VIDA_CODSBG"))),
              fatura(rs.fieldIndex(QStringLiteral("VIDA_FATURA"))),
              refatura(rs.fieldIndex(QStringLiteral("VIDA_REFAT"))) {}
        int tipo, cpf, nome, nascimento, sexo, estadoCivil, inicioVigencia, matricula,
            documentoNumero, documentoDigito, documentoOrgao, documentoEmissao, plano, cargo,
            admissao, salario, beneficiario, certificado, titular, tipoMovimento, sequencia,
            subgrupo, fatura, refatura;
    };
    // Emplaced from the lives' recordset before any life is handled. Confere_Vida and
    // Carrega_Vida_Movimento dereference it, so they need it set.
    std::optional<ColunasVida> colunas;

    // Set only when every MOVIMENTO key of the group was read as a number; until then semMovimento
    // never spares a query.
    bool movimentoConhecido = false;
    std::set<Chave> movimento;
    bool coberturasConhecidas = false;
    // Every coverage row in key order, and each life's run of them.
    std::vector<CoberturasGravadas::Cobertura> todasCoberturas;
    // Each key's run is a [begin, end) range in todasCoberturas. The runs are kept sorted by key,
    // because coberturasDe binary-searches them.
    std::vector<std::pair<ChaveCobertura, std::pair<size_t, size_t>>> coberturasDaVida;

    // Read before Confere_Vida deletes anything. A key that was already deleted still shows as
    // present, so its life queries and finds nothing, as a per-life query would have.
    void leMovimento(platform::db::Connection& banco, const QString& codigo) {
        const platform::db::Recordset rs = banco.query(
            QStringLiteral("SELECT MOV_CPF, MOV_TIPO FROM MOVIMENTO WHERE MOV_CODSBG = ?"),
            {codigo});
        for (int i = 0; i < rs.recordCount(); ++i) {
            const auto cpf = numeroDaChave(rs.at(i, 0));
            const auto tipo = numeroDaChave(rs.at(i, 1));
            // One non-numeric key empties the set and leaves movimentoConhecido false, so every
            // life then queries.
            if (!cpf || !tipo) {
                movimento.clear();
                return;
            }
            movimento.emplace(*cpf, *tipo);
        }
        movimentoConhecido = true;
    }

    // False when the life's movement rows must be queried.
    bool semMovimento(const QVariant& cpf, const QVariant& tipo) const {
        if (!movimentoConhecido) {
            return false;
        }
        const auto c = numeroDaChave(cpf);
        const auto t = numeroDaChave(tipo);
        // True only for numeric keys absent from the set. For example, CPF 123 and type 1 not in
        // the set gives true, and the life is handled as having no movement row without a query.
        return c && t && movimento.count({*c, *t}) == 0;
    }

    void leCoberturas(platform::db::Connection& banco, const QVariantList& fatura) {
        // In the order of the table's key, as the query of one life gives them.
        const platform::db::Recordset rs = banco.query(
            QStringLiteral("SELECT VIDA_COB_CERTIFIC, VIDA_COB_TPMOV, VIDA_COB_SEQ_MOV, "
                           "VIDA_COB_RAMO, VIDA_COB_COD, VIDA_COB_CAP_COBERT FROM VIDAS_COB "
                           "WHERE VIDA_COB_CODSBG = ? AND VIDA_COB_FATURA = ? AND "
                           "VIDA_COB_REFAT = ? ORDER BY VIDA_COB_CERTIFIC, VIDA_COB_TPMOV, "
                           "VIDA_COB_SEQ_MOV, VIDA_COB_RAMO, VIDA_COB_COD"),
            fatura);
        // Reserves for all rows at once; the recordset's count is the exact number kept.
        todasCoberturas.reserve(static_cast<size_t>(rs.recordCount()));
        for (int i = 0; i < rs.recordCount(); ++i) {
            const auto certificado = numeroDaChave(rs.at(i, 0));
            const auto tipo = numeroDaChave(rs.at(i, 1));
            const auto sequencia = numeroDaChave(rs.at(i, 2));
            // One non-numeric key drops everything read and leaves coberturasConhecidas false, so
            // each life queries on its own.
            if (!certificado || !tipo || !sequencia) {
                todasCoberturas.clear();
                coberturasDaVida.clear();
                return;
            }
            const ChaveCobertura chave{*certificado, *tipo, *sequencia};
            // A new run starts whenever the key changes from the previous row. The ORDER BY puts a
            // key's rows side by side.
            if (coberturasDaVida.empty() || coberturasDaVida.back().first != chave) {
                coberturasDaVida.push_back({chave, {todasCoberturas.size(), 0}});
            }
            todasCoberturas.push_back({static_cast<qint16>(rs.at(i, 3).toInt()),
                                       static_cast<qint16>(rs.at(i, 4).toInt()),
                                       rs.at(i, 5).toDouble()});
            // The current run's end moves past each row as it is added.
            coberturasDaVida.back().second.second = todasCoberturas.size();
        }
        // Sorts the runs by their double keys, whatever order the engine returned, so lower_bound
        // in coberturasDe holds. The stable sort keeps equal keys in query order.
        std::stable_sort(coberturasDaVida.begin(), coberturasDaVida.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        coberturasConhecidas = true;
    }

    // The same rows from what the load stored, when that is all the table
    // holds for the invoice: every kept life was stored with plain key
    // values, and the table holds no other row of the invoice. False when
    // the table must be read.
    bool usaCoberturasGravadas(platform::db::Connection& banco, const CoberturasGravadas& gravadas,
                               const QString& codigo, qint64 fatura, qint64 refatura) {
        // Once the load stopped keeping lives, the table must be read.
        if (!gravadas.completas) {
            return false;
        }
        using Vida = CoberturasGravadas::Vida;
        std::vector<const Vida*> vidas;
        vidas.reserve(gravadas.vidas.size());
        size_t quantas = 0;
        // Only the lives of this sub-group and invoice count. quantas sums their coverage rows:
        // lives with 2, 0 and 4 rows give 6.
        for (const Vida& vida : gravadas.vidas) {
            if (vida.fatura == fatura && vida.refatura == refatura && vida.subgrupo == codigo) {
                vidas.push_back(&vida);
                quantas += vida.fim - vida.inicio;
            }
        }
        // When every kept life belongs to this invoice and the table held none of its rows before
        // the first life, the table's rows are exactly these. The count query is skipped then.
        // Otherwise the table's count must equal quantas: 7 against 6 returns false.
        const bool todasDoArquivo =
            gravadas.soDoArquivo && !vidas.empty() && vidas.size() == gravadas.vidas.size();
        if (!todasDoArquivo &&
            banco.scalar(QStringLiteral("SELECT count(*) FROM VIDAS_COB WHERE VIDA_COB_CODSBG = "
                                        "? AND VIDA_COB_FATURA = ? AND VIDA_COB_REFAT = ?"),
                         {codigo, fatura, refatura})
                    .toLongLong() != static_cast<qint64>(quantas)) {
            return false;
        }
        // The table's key order: lives by their key (a file usually gives
        // them so already), each key's rows by branch and coverage.
        const auto chaveDe = [](const Vida* v) {
            return ChaveCobertura{v->certificado, v->movimento, v->sequencia};
        };
        const auto antes = [&](const Vida* a, const Vida* b) { return chaveDe(a) < chaveDe(b); };
        // Lives are sorted only when the file did not give them in key order. The stable sort
        // keeps file order among equal keys.
        if (!std::is_sorted(vidas.begin(), vidas.end(), antes)) {
            std::stable_sort(vidas.begin(), vidas.end(), antes);
        }
        todasCoberturas.reserve(quantas);
        coberturasDaVida.reserve(vidas.size());
        std::vector<CoberturasGravadas::Cobertura> linhas;
        // The inner loop advances i across all lives that share a key, joining their coverage rows
        // into one run, as the table query would return them.
        for (size_t i = 0; i < vidas.size();) {
            const ChaveCobertura chave = chaveDe(vidas[i]);
            linhas.clear();
            for (; i < vidas.size() && chaveDe(vidas[i]) == chave; ++i) {
                const auto inicio = gravadas.coberturas.begin();
                linhas.insert(linhas.end(), inicio + static_cast<std::ptrdiff_t>(vidas[i]->inicio),
                              inicio + static_cast<std::ptrdiff_t>(vidas[i]->fim));
            }
            // A key with no coverage rows gets no run. coberturasDe then finds nothing and gives
            // an empty list.
            if (linhas.empty()) {
                continue;
            }
            // Within a key, rows are ordered by branch and coverage, as leCoberturas's ORDER BY
            // gives them.
            std::sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
                return std::tie(a.ramo, a.codigo) < std::tie(b.ramo, b.codigo);
            });
            coberturasDaVida.push_back({chave, {todasCoberturas.size(), 0}});
            todasCoberturas.insert(todasCoberturas.end(), linhas.begin(), linhas.end());
            coberturasDaVida.back().second.second = todasCoberturas.size();
        }
        coberturasConhecidas = true;
        return true;
    }

    // Puts the life's coverages in the list; false when they must be queried.
    bool coberturasDe(const QVariant& certificado, const QVariant& tipo, const QVariant& sequencia,
                      std::vector<CoberturaPlano>& lista) const {
        // No cached coverages, or a non-numeric key, returns false, and the caller queries the
        // life's rows.
        if (!coberturasConhecidas) {
            return false;
        }
        const auto c = numeroDaChave(certificado);
        const auto t = numeroDaChave(tipo);
        const auto s = numeroDaChave(sequencia);
        if (!c || !t || !s) {
            return false;
        }
        const ChaveCobertura chave{*c, *t, *s};
        // A binary search over the sorted runs finds the first run whose key is not below the
        // life's.
        const auto it = std::lower_bound(
            coberturasDaVida.begin(), coberturasDaVida.end(), chave,
            [](const auto& corrida, const ChaveCobertura& k) { return corrida.first < k; });
        // The list is cleared even when no run matches, so a life without coverage rows gets an
        // empty list and true.
        lista.clear();
        if (it != coberturasDaVida.end() && it->first == chave) {
            for (size_t i = it->second.first; i < it->second.second; ++i) {
                CoberturaPlano cobertura;
                cobertura.Ramo = todasCoberturas[i].ramo;
                cobertura.Cobertura = todasCoberturas[i].codigo;
                cobertura.Valor = todasCoberturas[i].capital;
                // Valor_Anterior starts equal to the capital read.
                cobertura.Valor_Anterior = cobertura.Valor;
                lista.push_back(std::move(cobertura));
            }
        }
        return true;
    }
};

void Recepcao::Confere_Movimento() {
    auto& banco = ctx_.Conexao_Banco;
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    // Only the invoice's current lives (VIDA_ULT_POS = 'S') are read, ordered by CPF and type. The
    // same recordset is later handed to Atualiza_Movimento.
    platform::db::Recordset vidas = banco.query(
        QStringLiteral("SELECT %1 FROM VIDAS WHERE VIDA_CODSBG = ? AND VIDA_FATURA = ? AND "
                       "VIDA_REFAT = ? AND VIDA_ULT_POS = 'S' ORDER BY VIDA_CPF, VIDA_TIPO")
            .arg(colunasLidasDasVidas()),
        {codigo, ctx_.Fatura_Atual.Numero_Fatura, ctx_.Fatura_Atual.Numero_Refatura});

    auto& log = ctx_.Dados_Log;
    // Starts the log's run and clears any observation left from earlier rows.
    log.iniciaExecucao();
    log.LOG_OBS.clear();
    LeituraUnicaConferencia lido;
    // With no lives there is no cache and no per-life check, but the leftover movement is still
    // handled below.
    if (!vidas.empty()) {
        lido.colunas.emplace(vidas);
        lido.leMovimento(banco, codigo);
        mostraEspera(QStringLiteral("Aguarde. Verificando Movimento."), vidas.recordCount());
        for (vidas.moveFirst(); !vidas.atEnd(); vidas.moveNext()) {
            Confere_Vida(vidas, lido);
            avancaProgresso(1);
        }
    }

    // After every life deleted its matches, whatever remains in MOVIMENTO for the group was sent
    // but never came back. Each row is logged with status 3.
    const platform::db::Recordset restantes = banco.query(
        QStringLiteral("SELECT MOV_CPF, MOV_NOME, MOV_TIPO FROM MOVIMENTO WHERE MOV_CODSBG = ?"),
        {codigo});
    if (!restantes.empty()) {
        for (int i = 0; i < restantes.recordCount(); ++i) {
            log.LOG_CPF = textoDoValor(restantes.at(i, 0));
            log.LOG_NOME = textoDoValor(restantes.at(i, 1));
            log.LOG_TITCONJ = textoDoValor(restantes.at(i, 2));
            log.LOG_ENVIADO = kBranco;
            log.LOG_RECEBIDO = kBranco;
            log.LOG_OBS = QStringLiteral("ENVIADO MAS NÃO RECEBIDO");
            log.LOG_STATUS = 3;
            Grava_Controle(ctx_, false, hoje());
        }
        // All of the group's movement rows and their coverage rows go, whether or not any life
        // matched.
        banco.execute(QStringLiteral("DELETE FROM MOVIMENTO WHERE MOV_CODSBG = ?"), {codigo});
        banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ?"),
                      {codigo});
    }
    // An OK row with blank fields and status 1 is written only when LOG_SEQUENCIA is still 0 at
    // this point.
    if (log.LOG_SEQUENCIA == 0) {
        log.LOG_CPF = kBranco;
        log.LOG_NOME = kBranco;
        log.LOG_TITCONJ = kBranco;
        log.LOG_ENVIADO = kBranco;
        log.LOG_RECEBIDO = kBranco;
        log.LOG_STATUS = 1;
        log.LOG_OBS = QStringLiteral("OK");
        Grava_Controle(ctx_, false, hoje());
    }
    // Atualiza_Movimento rewinds the recordset itself with moveFirst.
    Atualiza_Movimento(vidas);
}

void Recepcao::Confere_Vida(const platform::db::Recordset& Rs_Vidas,
                            const LeituraUnicaConferencia& lido) {
    auto& banco = ctx_.Conexao_Banco;
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    const LeituraUnicaConferencia::ColunasVida& k = *lido.colunas;
    const QVariant cpf = Rs_Vidas.value(k.cpf);
    const QVariant tipo = Rs_Vidas.value(k.tipo);
    // The query runs unless the cache proves the life has no movement row; an empty Recordset then
    // gives the no-movement path.
    const platform::db::Recordset movimento =
        lido.semMovimento(cpf, tipo)
            ? platform::db::Recordset()
            : banco.query(QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? AND "
                                         "MOV_CPF = ? AND MOV_TIPO = ?"),
                          {codigo, cpf, tipo});

    auto& log = ctx_.Dados_Log;
    log.LOG_CPF = textoDoValor(cpf);
    log.LOG_NOME = textoDoValor(Rs_Vidas.value(k.nome));
    log.LOG_TITCONJ = textoDoValor(tipo);
    log.LOG_ENVIADO = kBranco;
    log.LOG_RECEBIDO = kBranco;
    log.LOG_OBS.clear();
    // No movement row: the life was received but not sent. It is logged and there is nothing to
    // delete.
    if (movimento.empty()) {
        log.LOG_STATUS = 3;
        log.LOG_OBS = QStringLiteral("RECEBIDO NA FATURA MAS NÃO ENVIADO NO MOVIMENTO ");
        Grava_Controle(ctx_, false, hoje());
        return;
    }
    // Several movement rows are logged as such, but the check goes on against the recordset's
    // current row.
    if (movimento.recordCount() > 1) {
        log.LOG_STATUS = 3;
        log.LOG_OBS = QStringLiteral("ENCONTRADO MAIS DE UM REGISTRO NO MOVIMENTO ");
        Grava_Controle(ctx_, false, hoje());
    }
    // A pending inclusion is a non-null MOV_TPMOV equal to 1; its certificate is not compared.
    const bool inclusaoPendente = movimento.value(QStringLiteral("MOV_TPMOV")).toDouble() == 1 &&
                                  !movimento.isNull(QStringLiteral("MOV_TPMOV"));
    for (const Comparado& c : kComparados) {
        if (qstrcmp(c.movimento, "MOV_CERTIFIC") == 0 && inclusaoPendente) {
            continue;
        }
        const QVariant enviado = movimento.value(QString::fromLatin1(c.movimento));
        const QVariant recebido = Rs_Vidas.value(QString::fromLatin1(c.vida));
        if (!diferentes(c, enviado, recebido)) {
            continue;
        }
        // Each differing pair writes its own log row with status 3, carrying both values as texts.
        log.LOG_STATUS = 3;
        log.LOG_OBS = QString::fromLatin1(c.observacao);
        log.LOG_ENVIADO = textoDoValor(enviado);
        log.LOG_RECEBIDO = textoDoValor(recebido);
        Grava_Controle(ctx_, false, hoje());
    }
    // The matched movement rows and their coverage rows are deleted even when fields differed, so
    // the leftover pass does not report them as unreceived.
    banco.execute(QStringLiteral("DELETE FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND "
                                 "MOV_TIPO = ?"),
                  {codigo, cpf, tipo});
    banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? AND "
                                 "MOV_COB_CPF = ? AND MOV_COB_TIPO = ?"),
                  {codigo, cpf, tipo});
}

void Recepcao::Atualiza_Movimento(platform::db::Recordset& Rs_Vidas) {
    if (Rs_Vidas.empty()) {
        return;
    }
    mostraEspera(QStringLiteral("Aguarde. Atualizando Movimento."), Rs_Vidas.recordCount());
    // These two columns are not in ColunasVida, so they are looked up by name here, once for all
    // rows.
    const int tpmov = Rs_Vidas.fieldIndex(QStringLiteral("VIDA_TPMOV"));
    const int multiplo = Rs_Vidas.fieldIndex(QStringLiteral("VIDA_TP_MOV_MULT"));
    LeituraUnicaConferencia lido;
    lido.colunas.emplace(Rs_Vidas);
    // Coverages come from what the load kept when that is the whole of the table's rows for the
    // invoice; otherwise one query reads the invoice's rows.
    if (!lido.usaCoberturasGravadas(ctx_.Conexao_Banco, Coberturas_Gravadas,
                                    ctx_.Subgrupo_Atual.Codigo, ctx_.Fatura_Atual.Numero_Fatura,
                                    ctx_.Fatura_Atual.Numero_Refatura)) {
        lido.leCoberturas(ctx_.Conexao_Banco,
                          {ctx_.Subgrupo_Atual.Codigo, ctx_.Fatura_Atual.Numero_Fatura,
                           ctx_.Fatura_Atual.Numero_Refatura});
    }
    Atualizacao atualizacao(ctx_);
    for (Rs_Vidas.moveFirst(); !Rs_Vidas.atEnd(); Rs_Vidas.moveNext()) {
        const QVariant tipo = Rs_Vidas.value(tpmov);
        const QVariant tipoMultiplo = Rs_Vidas.value(multiplo);
        // A life is copied when its movement type is 3 or less, or when it is 7 with a non-null
        // multiple type below 5. So type 2 is copied, type 7 with multiple 3 is copied, type 7
        // with a null multiple is not, and type 5 or a null type is not.
        const bool copia =
            !tipo.isNull() &&
            (tipo.toDouble() <= 3 ||
             (tipo.toDouble() == 7 && !tipoMultiplo.isNull() && tipoMultiplo.toDouble() < 5));
        if (copia) {
            Carrega_Vida_Movimento(Rs_Vidas, lido);
            // Carrega_Vida_Movimento fills ctx_.Registro_Movimento and ctx_.Coberturas_Plano.Itens
            // just before these two writes.
            atualizacao.TABELA_MOVIM_INCL(ctx_.Subgrupo_Atual.Codigo,
                                          Atualizacao::Preenchimento::SemBrancos);
            atualizacao.TABELA_MOVIM_COB_INCL(ctx_.Subgrupo_Atual.Codigo);
        }
        avancaProgresso(1);
    }
}

void Recepcao::guardaCoberturas(const CPY_Vida& vida, const QVariant& certificado,
                                const QVariant& movimento, const QVariant& sequencia) {
    auto& gravadas = Coberturas_Gravadas;
    // Once a life could not be kept, none later in the reception is kept either.
    if (!gravadas.completas) {
        return;
    }
    // Nine digits and nothing else: what the engine stores in a number
    // column as that number.
    const auto fatura = soAlgarismosExatos(vida.NUMFAT(), 9);
    const auto refatura = soAlgarismosExatos(vida.NUMREFAT(), 9);
    const auto c = numeroDaChave(certificado);
    const auto t = numeroDaChave(movimento);
    const auto s = numeroDaChave(sequencia);
    // Any key value that is not plain empties everything kept and marks it incomplete, so the
    // reconciliation reads VIDAS_COB instead.
    if (!fatura || !refatura || !c || !t || !s) {
        gravadas = {};
        gravadas.completas = false;
        return;
    }
    CoberturasGravadas::Vida v;
    v.subgrupo = vida.CODSBG();
    v.fatura = *fatura;
    v.refatura = *refatura;
    v.certificado = *c;
    v.movimento = *t;
    v.sequencia = *s;
    v.inicio = gravadas.coberturas.size();
    // Only coverages with a positive value are kept. The capital is truncated to a whole number,
    // so 1500.75 is kept as 1500.0.
    for (const auto& cobertura : ctx_.Coberturas_Plano.Itens) {
        if (cobertura.Valor <= 0) {
            continue;
        }
        // As the table gives it back: the capital was stored whole.
        gravadas.coberturas.push_back(
            {cobertura.Ramo, cobertura.Cobertura,
             static_cast<double>(static_cast<qlonglong>(cobertura.Valor))});
    }
    v.fim = gravadas.coberturas.size();
    // For the first life, soDoArquivo is true when the table's count for the invoice equals this
    // life's kept rows. With 4 kept and 4 in the table it is true; with 10 in the table it is
    // false.
    if (gravadas.vidas.empty()) {
        // Whether the table held rows of this invoice before the file's.
        gravadas.soDoArquivo =
            ctx_.Conexao_Banco
                .scalar(QStringLiteral("SELECT count(*) FROM VIDAS_COB WHERE VIDA_COB_CODSBG = ? "
                                       "AND VIDA_COB_FATURA = ? AND VIDA_COB_REFAT = ?"),
                        {v.subgrupo, v.fatura, v.refatura})
                .toLongLong() == static_cast<qint64>(v.fim - v.inicio);
    } else if (gravadas.soDoArquivo) {
        const auto& primeira = gravadas.vidas.front();
        gravadas.soDoArquivo = primeira.fatura == v.fatura && primeira.refatura == v.refatura &&
                               primeira.subgrupo == v.subgrupo;
    }
    gravadas.vidas.push_back(std::move(v));
}

void Recepcao::Carrega_Vida_Movimento(const platform::db::Recordset& Rs_Vidas,
                                      const LeituraUnicaConferencia& lido) {
    const LeituraUnicaConferencia::ColunasVida& k = *lido.colunas;
    // A whole number, most of a life's fields, is written without a variant.
    const auto campo = [&](int coluna) {
        // A whole-number field is formatted straight from the current row; any other value goes
        // through textoDoValor.
        if (const auto n = Rs_Vidas.wholeAt(Rs_Vidas.position(), coluna)) {
            return QString::number(*n);
        }
        return textoDoValor(Rs_Vidas.value(coluna));
    };
    auto& r = ctx_.Registro_Movimento;
    r.Tipo = campo(k.tipo);
    r.CPF = campo(k.cpf);
    // Name, registration, document and job fields are trimmed at both ends, unlike the date and
    // code fields.
    r.Nome = campo(k.nome).trimmed();
    r.Data_Nascimento = campo(k.nascimento);
    r.Sexo = campo(k.sexo);
    r.Estado_Civil = campo(k.estadoCivil);
    r.Tipo_Movimento = QStringLiteral("0");
    r.Inicio_Vigencia = campo(k.inicioVigencia);
    r.Matricula = campo(k.matricula).trimmed();
    r.Documento_Numero = campo(k.documentoNumero).trimmed();
    r.Documento_Digito = campo(k.documentoDigito).trimmed();
    r.Documento_Orgao = campo(k.documentoOrgao).trimmed();
    r.Documento_Emissao = campo(k.documentoEmissao);
    r.Plano = campo(k.plano);
    r.Cargo = campo(k.cargo).trimmed();
    r.Admissao = campo(k.admissao);
    // The salary is written in whole cents: 2500.5 gives "250050". Salario_Anterior takes the same
    // text.
    r.Salario = QString::number(centavos(Rs_Vidas.value(k.salario)));
    r.Beneficiario = campo(k.beneficiario);
    r.Salario_Anterior = r.Salario;
    r.Certificado = campo(k.certificado);
    r.Certificado_Titular = QStringLiteral("0");
    r.CPF_Novo = QStringLiteral("0");
    r.Flag_Proposta = QStringLiteral("S");
    r.Data_Movimento = hojeSerial();
    r.Plano_Origem = campo(k.plano);
    // Takes the last four characters of the sub-group code; a shorter code is taken whole.
    r.Grupo_Origem = ctx_.Subgrupo_Atual.Codigo.right(4);
    r.CPF_Titular = campo(k.titular);
    r.Flag_Importacao = QString();
    r.Flag_Duplicado = kBranco;

    auto& lista = ctx_.Coberturas_Plano.Itens;
    const QVariant certificado = Rs_Vidas.value(k.certificado);
    const QVariant tpmov = Rs_Vidas.value(k.tipoMovimento);
    const QVariant sequencia = Rs_Vidas.value(k.sequencia);
    // Uses the cached coverages when coberturasDe can answer; otherwise it queries this life's
    // rows in branch and coverage order.
    if (lido.coberturasDe(certificado, tpmov, sequencia, lista)) {
        return;
    }
    const platform::db::Recordset coberturas = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT VIDA_COB_RAMO, VIDA_COB_COD, VIDA_COB_CAP_COBERT FROM VIDAS_COB "
                       "WHERE VIDA_COB_CODSBG = ? AND VIDA_COB_FATURA = ? AND VIDA_COB_REFAT = ? "
                       "AND VIDA_COB_CERTIFIC = ? AND VIDA_COB_TPMOV = ? AND VIDA_COB_SEQ_MOV = ? "
                       "ORDER BY VIDA_COB_RAMO, VIDA_COB_COD"),
        {Rs_Vidas.value(k.subgrupo), Rs_Vidas.value(k.fatura), Rs_Vidas.value(k.refatura),
         certificado, tpmov, sequencia});
    // The list is replaced, not appended to, so no coverage of the previous life remains.
    lista.clear();
    for (int i = 0; i < coberturas.recordCount(); ++i) {
        CoberturaPlano c;
        c.Ramo = static_cast<qint16>(coberturas.at(i, 0).toInt());
        c.Cobertura = static_cast<qint16>(coberturas.at(i, 1).toInt());
        c.Valor = coberturas.at(i, 2).toDouble();
        c.Valor_Anterior = c.Valor;
        lista.push_back(c);
    }
}

}  // namespace kormov
