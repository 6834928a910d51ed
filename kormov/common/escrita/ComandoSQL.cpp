/*
 * Builds parameterised INSERT and UPDATE statements from a table, a column list and an optional
 * WHERE text, and checks bound text against the widths the schema declares. A FormaComando
 * validates every name, renders its statement once and records each column's TEXT(n) width. Shapes
 * are shared through a mutex-guarded registry, with each thread's last four shapes checked first
 * without locking. CamposSQL collects column and value pairs and follows a recent shape whose
 * names share data with its own, so those names skip fresh validation. It then takes its shape,
 * checks widths and executes.
 */
#include "kormov/common/escrita/ComandoSQL.h"

#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/database/Esquema64.h"
#include "platform/errors/Error.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace kormov {
namespace {

// The width of every text column of the schema, by table and column name in
// upper case.
const QHash<QString, QHash<QString, int>>& largurasDoEsquema() {
    // Built once on first use from esquema64. Only a column type of exactly TEXT(n) is recorded,
    // so TEXT(40) gives 40; any other type is absent, which the shapes read as width 0, meaning
    // unchecked.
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
    // Only ASCII letters and underscore may start a name, and digits may follow: VIDA_COB_2
    // passes, while 2X, A-B or a name with a space fails.
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const char16_t c = nome[i].unicode();
        const bool letra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        if (!letra && (i == 0 || c < u'0' || c > u'9')) {
            return false;
        }
    }
    return true;
}

// The same text, known without reading it: the same shared data. Shared data
// is never changed in place, and a shape keeps its names' data alive, so a
// name with the data of a shape's name is that name.
bool mesmosDados(const QString& a, const QString& b) {
    // Equal text held in separate storage gives false, which only costs a fresh validation.
    return a.constData() == b.constData() && a.size() == b.size();
}

// Whether `f` is the shape of these names.
bool e(const FormaComando& f, FormaComando::Tipo tipo, const QString& tabela,
       std::span<const QString> colunas, const QString& condicao) {
    // Type, count, table and condition are compared before any column, and the equal counts keep
    // std::equal within both lists.
    return f.tipo() == tipo && f.colunas().size() == static_cast<qsizetype>(colunas.size()) &&
           f.tabela() == tabela && f.condicao() == condicao &&
           std::equal(colunas.begin(), colunas.end(), f.colunas().begin());
}

// This thread's last shapes: a writer asks for the same few row after row.
std::array<std::shared_ptr<const FormaComando>, 4>& recentes() {
    // Per thread, so read and written without the registry's lock.
    thread_local std::array<std::shared_ptr<const FormaComando>, 4> ultimas;
    return ultimas;
}

// Every shape made so far. The program has a few dozen; a caller that made
// shapes without end would only make the registry start again.
class Formas {
public:
    std::shared_ptr<const FormaComando> busca(FormaComando::Tipo tipo, const QString& tabela,
                                              std::span<const QString> colunas,
                                              const QString& condicao) {
        // The key narrows the search to one bucket; e() then compares the full names.
        const size_t chave = chaveDe(tipo, tabela, colunas, condicao);
        {
            const std::lock_guard<std::mutex> trava(trava_);
            const auto achadas = formas_.find(chave);
            if (achadas != formas_.end()) {
                for (const auto& f : achadas->second) {
                    if (e(*f, tipo, tabela, colunas, condicao)) {
                        return f;
                    }
                }
            }
        }
        // Built outside the lock; the constructor validates the names, and when it throws nothing
        // is registered.
        auto nova = std::make_shared<const FormaComando>(
            tipo, tabela, QStringList(colunas.begin(), colunas.end()), condicao);
        const std::lock_guard<std::mutex> trava(trava_);
        // The 1001st new shape empties the registry and counts as the first of the new one; shapes
        // already handed out stay alive through their shared pointers, including those in each
        // thread's recent list.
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
                          std::span<const QString> colunas, const QString& condicao) {
        // Only the condition's length enters the key, and each column adds its length and its
        // first and last characters, so COB_PLANO and CLI_PLANO give the same contribution and are
        // told apart by e().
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
    // One registry for the whole process, constructed once even with several threads.
    static Formas f;
    return f;
}

}  // namespace

void validaIdentificadorSQL(const QString& nome) {
    // Throws a program error naming the rejected text; an empty name is rejected too.
    if (!eIdentificador(nome)) {
        throw platform::Error(platform::erroPrograma, QStringLiteral("CamposSQL"),
                              QStringLiteral("Nome inválido em comando SQL: %1").arg(nome));
    }
}

namespace {

// The shape of these names: one of this thread's last ones when it is there
// (compared without the registry's lock and key), else the registry's.
std::shared_ptr<const FormaComando> formaDe(FormaComando::Tipo tipo, const QString& tabela,
                                            std::span<const QString> colunas,
                                            const QString& condicao) {
    auto& ultimas = recentes();
    thread_local size_t proxima = 0;
    // The thread's four slots are tried first; only a miss takes the registry's lock.
    for (const auto& f : ultimas) {
        if (f && e(*f, tipo, tabela, colunas, condicao)) {
            return f;
        }
    }
    auto forma = formas().busca(tipo, tabela, colunas, condicao);
    // Slots are filled in turn, so this thread's fifth miss replaces the shape in slot 0 whether
    // or not it is still in use.
    ultimas[proxima++ % ultimas.size()] = forma;
    return forma;
}

// One of this thread's last shapes whose first columns are `anteriores` and
// then `coluna`, each the same data (see mesmosDados); null if none.
std::shared_ptr<const FormaComando> recenteQueSegue(std::span<const QString> anteriores,
                                                    const QString& coluna) {
    const qsizetype n = static_cast<qsizetype>(anteriores.size());
    for (const auto& f : recentes()) {
        // Cheap tests first: a shape too short to have a column at n, or holding other data there,
        // is skipped before its earlier columns are compared.
        if (!f || f->colunas().size() <= n || !mesmosDados(f->colunas().at(n), coluna)) {
            continue;
        }
        bool segue = true;
        for (qsizetype i = 0; i < n && segue; ++i) {
            segue = mesmosDados(f->colunas().at(i), anteriores[static_cast<size_t>(i)]);
        }
        if (segue) {
            return f;
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<const FormaComando> FormaComando::de(Tipo tipo, const QString& tabela,
                                                     const QStringList& colunas,
                                                     const QString& condicao) {
    return formaDe(tipo, tabela, std::span<const QString>(colunas.cbegin(), colunas.cend()),
                   condicao);
}

FormaComando::FormaComando(Tipo tipo, const QString& tabela, const QStringList& colunas,
                           const QString& condicao)
    : tipo_(tipo), tabela_(tabela), colunas_(colunas), condicao_(condicao) {
    // Every name is validated before the statement text is built; a bad one throws and no shape is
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
        // Columns A, B and C of table T give INSERT INTO T (A, B, C) VALUES (?, ?, ?).
        texto_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabela_, colunas_.join(QStringLiteral(", ")),
                          marcas.join(QStringLiteral(", ")));
    } else {
        QStringList atribuicoes;
        for (const auto& c : colunas_) {
            atribuicoes << c + QStringLiteral(" = ?");
        }
        // One placeholder per column in SET; the condition is appended as given, and any
        // placeholders it holds follow the SET ones.
        texto_ =
            QStringLiteral("UPDATE %1 SET %2").arg(tabela_, atribuicoes.join(QStringLiteral(", ")));
        if (!condicao_.isEmpty()) {
            texto_ += QStringLiteral(" WHERE ") + condicao_;
        }
    }
    // Table and column are looked up in upper case; a column with no TEXT(n) width, or a table the
    // schema lacks, gets 0. larguras_ keeps the order of colunas_.
    const QHash<QString, int> doEsquema = largurasDoEsquema().value(tabela_.toUpper());
    larguras_.reserve(static_cast<std::size_t>(colunas_.size()));
    for (const QString& coluna : colunas_) {
        larguras_.push_back(doEsquema.value(coluna.toUpper(), 0));
    }
}

// Throws kErroCampoPequeno naming table.column, the length given and the width allowed.
void FormaComando::campoPequeno(qsizetype coluna, qsizetype tamanho) const {
    throw platform::Error(
        kErroCampoPequeno, QStringLiteral("CamposSQL"),
        QStringLiteral("O campo %1.%2 é pequeno demais para aceitar a quantidade de dados "
                       "que você tentou adicionar (%3 caracteres; cabem %4).")
            .arg(tabela_, colunas_.at(coluna))
            .arg(tamanho)
            .arg(larguras_[static_cast<std::size_t>(coluna)]));
}

void FormaComando::confereLarguras(const QVariantList& valores) const {
    // Pairs values with columns by position up to the shorter list, so extra values go unchecked;
    // only QString values with a positive width are measured, and a 41-character text in a
    // TEXT(40) column throws.
    for (qsizetype i = 0; i < colunas_.size() && i < valores.size(); ++i) {
        const int largura = larguras_[static_cast<std::size_t>(i)];
        const QVariant& valor = valores.at(i);
        if (largura <= 0 || valor.typeId() != QMetaType::QString) {
            continue;
        }
        const qsizetype tamanho = static_cast<const QString*>(valor.constData())->size();
        if (tamanho > largura) {
            campoPequeno(i, tamanho);
        }
    }
}

void FormaComando::confereLarguras(std::span<const platform::db::Value> valores) const {
    // The same check over bound values; a value whose text() gives no string is skipped.
    const qsizetype n = std::min(colunas_.size(), static_cast<qsizetype>(valores.size()));
    for (qsizetype i = 0; i < n; ++i) {
        const int largura = larguras_[static_cast<std::size_t>(i)];
        const QString* texto = valores[static_cast<std::size_t>(i)].text();
        if (largura > 0 && texto && texto->size() > largura) {
            campoPequeno(i, texto->size());
        }
    }
}

CamposSQL& CamposSQL::campo(const QString& coluna, const QVariant& valor, const QString& tipo) {
    // campo formats through Formata_Campo_SQL, campoTexto through Formata_Valor_SQL, and valor
    // binds as given; all three append through adiciona.
    return adiciona(coluna, platform::db::Value(Formata_Campo_SQL(valor, tipo)));
}

CamposSQL& CamposSQL::campoTexto(const QString& coluna, const QString& valor, const QString& tipo) {
    return adiciona(coluna, Formata_Valor_SQL(valor, tipo));
}

CamposSQL& CamposSQL::valor(const QString& coluna, const QVariant& valor) {
    return adiciona(coluna, platform::db::Value(valor));
}

CamposSQL& CamposSQL::adiciona(const QString& coluna, platform::db::Value&& valor) {
    // A name that is the name a shape already holds at this place was checked
    // when that shape was made; any other is checked now.
    const qsizetype n = colunas_.size();
    const std::span<const QString> anteriores(colunas_.cbegin(), colunas_.cend());
    // A guide is sought only at the first column or while one is held, so once no recent shape
    // follows the names, the guide stays null and every later name is validated. A guide is kept
    // while its column at n has the same data as the new name; otherwise it is replaced by a
    // recent shape that follows all names so far.
    if (n == 0 || guia_) {
        if (!guia_ || guia_->colunas().size() <= n ||
            !mesmosDados(guia_->colunas().at(n), coluna)) {
            guia_ = recenteQueSegue(anteriores, coluna);
        }
    }
    // While guia_ is set, its first colunas_.size() columns share data with colunas_, so this name
    // is one a shape's constructor already validated.
    if (!guia_) {
        validaIdentificadorSQL(coluna);
    }
    colunas_.append(coluna);
    valores_.append(std::move(valor));
    return *this;
}

QStringList CamposSQL::colunas() const {
    return QStringList(colunas_.cbegin(), colunas_.cend());
}

QVariantList CamposSQL::valores() const {
    // Each bound value is converted back to a QVariant, in column order.
    QVariantList valores;
    valores.reserve(valores_.size());
    for (const auto& v : valores_) {
        valores.append(v.toVariant());
    }
    return valores;
}

std::shared_ptr<const FormaComando> CamposSQL::forma(FormaComando::Tipo tipo, const QString& tabela,
                                                     const QString& condicao) const {
    // Relies on the rule adiciona keeps: with a guide, equal counts mean equal names, so only
    // type, table and condition are compared before the guide is reused.
    if (guia_ && guia_->colunas().size() == colunas_.size() && guia_->tipo() == tipo &&
        guia_->tabela() == tabela && guia_->condicao() == condicao) {
        return guia_;
    }
    return formaDe(tipo, tabela, std::span<const QString>(colunas_.cbegin(), colunas_.cend()),
                   condicao);
}

std::shared_ptr<const FormaComando> CamposSQL::formaInsert(const QString& tabela) const {
    return forma(FormaComando::Tipo::Insercao, tabela, QString());
}

std::shared_ptr<const FormaComando> CamposSQL::formaUpdate(const QString& tabela,
                                                           const QString& condicao) const {
    return forma(FormaComando::Tipo::Atualizacao, tabela, condicao);
}

QString CamposSQL::comandoInsert(const QString& tabela) const {
    return formaInsert(tabela)->texto();
}

QString CamposSQL::comandoUpdate(const QString& tabela, const QString& condicao) const {
    return formaUpdate(tabela, condicao)->texto();
}

int CamposSQL::insere(platform::db::Connection& conexao, const QString& tabela) const {
    const auto f = formaInsert(tabela);
    // Widths are checked before execution, so an oversized text throws and nothing is sent.
    const std::span<const platform::db::Value> valores(valores_.cbegin(), valores_.cend());
    f->confereLarguras(valores);
    return conexao.executeValues(f->texto(), valores);
}

int CamposSQL::atualiza(platform::db::Connection& conexao, const QString& tabela,
                        const QString& condicao, const QVariantList& parametrosCondicao) const {
    const auto f = formaUpdate(tabela, condicao);
    f->confereLarguras(std::span<const platform::db::Value>(valores_.cbegin(), valores_.cend()));
    // SET values come first and the condition's parameters after, matching the placeholder order
    // of the UPDATE text; the inline capacity is kColunas + 8, and QVarLengthArray moves to the
    // heap beyond it. Condition parameters are not width-checked.
    QVarLengthArray<platform::db::Value, kColunas + 8> todos(valores_.cbegin(), valores_.cend());
    for (const QVariant& p : parametrosCondicao) {
        todos.append(platform::db::Value(p));
    }
    return conexao.executeValues(
        f->texto(), std::span<const platform::db::Value>(todos.cbegin(), todos.cend()));
}

}  // namespace kormov
