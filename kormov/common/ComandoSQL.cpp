/*
 * Builds and caches parameterised INSERT and UPDATE statement text, and checks text values against
 * the schema's column widths before they run. CamposSQL collects validated column names with their
 * values. Its insere and atualiza ask FormaComando::de for the statement shape, which looks first
 * in a small per-thread cache and then in a process-wide registry guarded by a mutex. Each
 * FormaComando validates its names, builds its SQL text once and looks up each column's width,
 * read once from esquema64. Shapes are shared as const objects, so many callers may hold the same
 * one.
 */
#include "kormov/common/ComandoSQL.h"

#include "kormov/common/FormataCampoSQL.h"
#include "kormov/startup/database/Esquema64.h"
#include "platform/errors/Error.h"

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace kormov {
namespace {

// The width of every text column of the schema, by table and column name in
// upper case.
const QHash<QString, QHash<QString, int>>& largurasDoEsquema() {
    // Built once on first use. Only columns typed TEXT(n) get an entry, so "TEXT(50)" stores 50
    // and any other type is left out and never checked; names are upper-cased so lookups ignore
    // case.
    static const QHash<QString, QHash<QString, int>> larguras = [] {
        static const QRegularExpression texto(QStringLiteral("^TEXT\\((\\d+)\\)$"));
        QHash<QString, QHash<QString, int>> mapa;
        for (const TabelaEsquema& tabela : esquema64()) {
            QHash<QString, int>& colunas = mapa[tabela.nome.toUpper()];
            for (const ColunaEsquema& coluna : tabela.colunas) {
                const auto encontrado = texto.match(coluna.tipo);
                if (encontrado.hasMatch()) {
                    colunas.insert(coluna.nome.toUpper(), encontrado.captured(1).toInt());
                }
            }
        }
        return mapa;
    }();
    return larguras;
}

bool eIdentificador(const QString& nome) {
    if (nome.isEmpty()) {
        return false;
    }
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const char16_t c = nome[i].unicode();
        const bool letra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        // The first character must be an ASCII letter or '_', and later ones may also be digits:
        // "MOV_CPF" and "_A1" pass, while "1A", "MOV CPF" and any non-ASCII letter fail.
        if (!letra && (i == 0 || c < u'0' || c > u'9')) {
            return false;
        }
    }
    return true;
}

// Every shape made so far. The program has a few dozen; a caller that made
// shapes without end would only make the registry start again.
class Formas {
public:
    std::shared_ptr<const FormaComando> busca(FormaComando::Tipo tipo, const QString& tabela,
                                              const QStringList& colunas, const QString& condicao) {
        // The key is computed outside the lock. Equal keys do not prove equal shapes, so each
        // candidate is compared in full below.
        const size_t chave = chaveDe(tipo, tabela, colunas, condicao);
        {
            const std::lock_guard<std::mutex> trava(trava_);
            const auto achadas = formas_.find(chave);
            if (achadas != formas_.end()) {
                for (const auto& f : achadas->second) {
                    if (f->tipo() == tipo && f->tabela() == tabela && f->condicao() == condicao &&
                        f->colunas() == colunas) {
                        return f;
                    }
                }
            }
        }
        // The shape is built outside the lock because its constructor validates names and may
        // raise. Two threads missing at once may each add an equal shape, and both are usable.
        auto nova = std::make_shared<const FormaComando>(tipo, tabela, colunas, condicao);
        const std::lock_guard<std::mutex> trava(trava_);
        // Past kLimite shapes the whole registry is emptied and counting restarts with the new
        // one; shapes already handed out stay alive through their shared_ptr holders.
        if (++quantas_ > kLimite) {
            formas_.clear();
            quantas_ = 1;
        }
        formas_[chave].push_back(nova);
        return nova;
    }

private:
    // Sizes and end letters of the names tell the program's shapes apart well
    // enough; two shapes with the same key are told apart by their names.
    static size_t chaveDe(FormaComando::Tipo tipo, const QString& tabela,
                          const QStringList& colunas, const QString& condicao) {
        // The condition contributes only its length, and each column only its length and its first
        // and last characters: "MOV_CPF" gives n = 7 and pontas = ('M' << 16) ^ 'F'.
        size_t chave = qHashMulti(0, static_cast<int>(tipo), tabela, condicao.size());
        for (const QString& c : colunas) {
            const size_t n = static_cast<size_t>(c.size());
            const size_t pontas =
                c.isEmpty() ? 0 : (size_t{c.front().unicode()} << 16) ^ c.back().unicode();
            chave = (chave ^ (n * 0x9E3779B97F4A7C15ULL) ^ pontas) * 0x100000001B3ULL;
        }
        return chave;
    }

    static constexpr int kLimite = 1000;
    std::mutex trava_;
    std::unordered_map<size_t, std::vector<std::shared_ptr<const FormaComando>>> formas_;
    int quantas_ = 0;
};

Formas& formas() {
    static Formas f;
    return f;
}

}  // namespace

void validaIdentificadorSQL(const QString& nome) {
    if (!eIdentificador(nome)) {
        throw platform::Error(platform::erroPrograma, QStringLiteral("CamposSQL"),
                              QStringLiteral("Nome inválido em comando SQL: %1").arg(nome));
    }
}

std::shared_ptr<const FormaComando> FormaComando::de(Tipo tipo, const QString& tabela,
                                                     const QStringList& colunas,
                                                     const QString& condicao) {
    // A writer asks for the same few shapes row after row: this thread's
    // last ones are compared first, without the registry's lock and key.
    thread_local std::array<std::shared_ptr<const FormaComando>, 4> ultimas;
    thread_local size_t proxima = 0;
    // Sizes are compared first as a cheap test before the full list comparison.
    for (const auto& f : ultimas) {
        if (f && f->tipo() == tipo && f->colunas().size() == colunas.size() &&
            f->tabela() == tabela && f->condicao() == condicao && f->colunas() == colunas) {
            return f;
        }
    }
    auto forma = formas().busca(tipo, tabela, colunas, condicao);
    // Slots are reused in turn: a thread's fifth new shape replaces its first.
    ultimas[proxima++ % ultimas.size()] = forma;
    return forma;
}

FormaComando::FormaComando(Tipo tipo, const QString& tabela, const QStringList& colunas,
                           const QString& condicao)
    : tipo_(tipo), tabela_(tabela), colunas_(colunas), condicao_(condicao) {
    // Names are validated before any text is built, so an invalid name raises and no shape is
    // made.
    validaIdentificadorSQL(tabela_);
    for (const auto& c : colunas_) {
        validaIdentificadorSQL(c);
    }
    if (tipo_ == Tipo::Insercao) {
        QStringList marcas;
        for (qsizetype i = 0; i < colunas_.size(); ++i) {
            marcas << QStringLiteral("?");
        }
        // For columns A and B of table T this gives "INSERT INTO T (A, B) VALUES (?, ?)".
        texto_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabela_, colunas_.join(QStringLiteral(", ")),
                          marcas.join(QStringLiteral(", ")));
    } else {
        QStringList atribuicoes;
        for (const auto& c : colunas_) {
            atribuicoes << c + QStringLiteral(" = ?");
        }
        texto_ =
            QStringLiteral("UPDATE %1 SET %2").arg(tabela_, atribuicoes.join(QStringLiteral(", ")));
        // With an empty condition no WHERE clause is added, so the UPDATE applies to every row of
        // the table.
        if (!condicao_.isEmpty()) {
            texto_ += QStringLiteral(" WHERE ") + condicao_;
        }
    }
    const QHash<QString, int> doEsquema = largurasDoEsquema().value(tabela_.toUpper());
    larguras_.reserve(static_cast<std::size_t>(colunas_.size()));
    for (const QString& coluna : colunas_) {
        // Width 0 marks a column with no TEXT width in the schema, or a table the schema lacks;
        // confereLarguras skips those.
        larguras_.push_back(doEsquema.value(coluna.toUpper(), 0));
    }
}

void FormaComando::confereLarguras(const QVariantList& valores) const {
    // Stops at whichever list is shorter. Only values held as QString are measured, in UTF-16
    // units: 12 characters in a column of width 10 raises.
    for (qsizetype i = 0; i < colunas_.size() && i < valores.size(); ++i) {
        const int largura = larguras_[static_cast<std::size_t>(i)];
        const QVariant& valor = valores.at(i);
        if (largura <= 0 || valor.typeId() != QMetaType::QString) {
            continue;
        }
        const qsizetype tamanho = static_cast<const QString*>(valor.constData())->size();
        if (tamanho > largura) {
            throw platform::Error(
                kErroCampoPequeno, QStringLiteral("CamposSQL"),
                QStringLiteral("O campo %1.%2 é pequeno demais para aceitar a quantidade de dados "
                               "que você tentou adicionar (%3 caracteres; cabem %4).")
                    .arg(tabela_, colunas_.at(i))
                    .arg(tamanho)
                    .arg(largura));
        }
    }
}

CamposSQL::CamposSQL() {
    constexpr qsizetype kColunas = 32;
    // Room for 32 columns is reserved up front, so most rows fill without reallocating.
    colunas_.reserve(kColunas);
    valores_.reserve(kColunas);
}

CamposSQL& CamposSQL::campo(const QString& coluna, const QVariant& valor, const QString& tipo) {
    // The conversion happens now, so its errors raise while the row is being built, not at insert
    // time.
    return adiciona(coluna, Formata_Campo_SQL(valor, tipo));
}

CamposSQL& CamposSQL::valor(const QString& coluna, const QVariant& valor) {
    return adiciona(coluna, QVariant(valor));
}

CamposSQL& CamposSQL::adiciona(const QString& coluna, QVariant&& valor) {
    // A bad column name raises at once, before the row is ever used.
    validaIdentificadorSQL(coluna);
    colunas_.append(coluna);
    valores_.append(std::move(valor));
    return *this;
}

std::shared_ptr<const FormaComando> CamposSQL::formaInsert(const QString& tabela) const {
    return FormaComando::de(FormaComando::Tipo::Insercao, tabela, colunas_);
}

std::shared_ptr<const FormaComando> CamposSQL::formaUpdate(const QString& tabela,
                                                           const QString& condicao) const {
    return FormaComando::de(FormaComando::Tipo::Atualizacao, tabela, colunas_, condicao);
}

QString CamposSQL::comandoInsert(const QString& tabela) const {
    return formaInsert(tabela)->texto();
}

QString CamposSQL::comandoUpdate(const QString& tabela, const QString& condicao) const {
    return formaUpdate(tabela, condicao)->texto();
}

int CamposSQL::insere(platform::db::Connection& conexao, const QString& tabela) const {
    const auto forma = formaInsert(tabela);
    forma->confereLarguras(valores_);
    return conexao.execute(forma->texto(), valores_);
}

int CamposSQL::atualiza(platform::db::Connection& conexao, const QString& tabela,
                        const QString& condicao, const QVariantList& parametrosCondicao) const {
    const auto forma = formaUpdate(tabela, condicao);
    forma->confereLarguras(valores_);
    // The SET values come first and the condition's values after them, matching the order of the
    // '?' marks in the text.
    return conexao.execute(forma->texto(), valores_ + parametrosCondicao);
}

}  // namespace kormov
