#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>
#include <QVariantList>

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kormov {

// The error a text longer than its column raises (Jet's "field too small").
inline constexpr std::int32_t kErroCampoPequeno = static_cast<std::int32_t>(0x80040E57u);

// The text of one INSERT or UPDATE and the checks of its names, made once for
// each shape (kind, table, columns in order, condition) and kept for the run,
// so a writer called once per row only converts and binds its values. A check
// that depends only on the shape belongs in its construction.
class FormaComando {
public:
    enum class Tipo { Insercao, Atualizacao };

    // The shape of these names, made on its first use. Raises unless the
    // table and every column are plain identifiers.
    static std::shared_ptr<const FormaComando> de(Tipo tipo, const QString& tabela,
                                                  const QStringList& colunas,
                                                  const QString& condicao = {});

    FormaComando(Tipo tipo, const QString& tabela, const QStringList& colunas,
                 const QString& condicao);

    Tipo tipo() const { return tipo_; }
    const QString& tabela() const { return tabela_; }
    const QStringList& colunas() const { return colunas_; }
    const QString& condicao() const { return condicao_; }
    // "INSERT INTO T (A, B) VALUES (?, ?)" or "UPDATE T SET A = ?, B = ? WHERE <condicao>".
    const QString& texto() const { return texto_; }
    // The width of each column in the schema, in the order of colunas()
    // (0: not a text column, or a column the schema does not know).
    const std::vector<int>& larguras() const { return larguras_; }

    // Raises kErroCampoPequeno when a text of `valores` (in the order of
    // colunas()) is longer than its column.
    void confereLarguras(const QVariantList& valores) const;
    void confereLarguras(std::span<const platform::db::Value> valores) const;

private:
    void campoPequeno(qsizetype coluna, qsizetype tamanho) const;

    Tipo tipo_;
    QString tabela_;
    QStringList colunas_;
    QString condicao_;
    QString texto_;
    std::vector<int> larguras_;
};

// The columns of one INSERT or UPDATE with their values, each converted by
// Formata_Campo_SQL's rule for its type letter and bound as a parameter:
//
//   CamposSQL campos;
//   campos.campo("MOV_CODSBG", codigo, "C").campo("MOV_CPF", cpf, "N")
//         .campo("MOV_SALARIO", salario, "X");
//   campos.insere(conexao, "MOVIMENTO");
//   campos.atualiza(conexao, "MOVIMENTO", "MOV_CODSBG = ? AND MOV_CPF = ?", {codigo, cpf});
//
// Table and column names must be plain identifiers (letters, digits, "_");
// anything else raises, so no name can carry SQL either.
//
// The engine keeps a text of any length, where Jet refuses one longer than
// its column: insere and atualiza check each text against its column's width
// in the schema and raise kErroCampoPequeno instead of storing it.
class CamposSQL {
public:
    CamposSQL() = default;

    // Adds a column; the conversion (and its errors 13, 6, 5) happens here.
    CamposSQL& campo(const QString& coluna, const QVariant& valor, const QString& tipo);
    // The same for a text, the commonest value, converted with no QVariant.
    template <typename T>
    requires std::same_as<T, QString> CamposSQL& campo(const QString& coluna, const T& valor,
                                                       const QString& tipo) {
        return campoTexto(coluna, valor, tipo);
    }
    // Adds a column whose value is already what must be stored.
    CamposSQL& valor(const QString& coluna, const QVariant& valor);
    // The same for a text or a number, kept as it is.
    template <typename T>
    requires std::same_as<T, QString> CamposSQL& valor(const QString& coluna, const T& valor) {
        return adiciona(coluna, platform::db::Value(valor));
    }
    template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
             !std::same_as<T, signed char> && !std::same_as<T, unsigned char> &&
             !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
             !std::same_as<T, char32_t>) CamposSQL& valor(const QString& coluna, T valor) {
        return adiciona(coluna, platform::db::Value(static_cast<qint64>(valor)));
    }
    template <std::floating_point T>
    CamposSQL& valor(const QString& coluna, T valor) {
        return adiciona(coluna, platform::db::Value(static_cast<double>(valor)));
    }

    QStringList colunas() const;
    // The values in the order of colunas(), as they are bound (a whole number
    // as qlonglong).
    QVariantList valores() const;
    bool vazio() const { return colunas_.isEmpty(); }

    // The shape of these columns as an INSERT into / an UPDATE of `tabela`;
    // the condition is the program's own text with '?' for its values.
    std::shared_ptr<const FormaComando> formaInsert(const QString& tabela) const;
    std::shared_ptr<const FormaComando> formaUpdate(const QString& tabela,
                                                    const QString& condicao) const;

    // "INSERT INTO T (A, B) VALUES (?, ?)"
    QString comandoInsert(const QString& tabela) const;
    // "UPDATE T SET A = ?, B = ? WHERE <condicao>"
    QString comandoUpdate(const QString& tabela, const QString& condicao) const;

    int insere(platform::db::Connection& conexao, const QString& tabela) const;
    int atualiza(platform::db::Connection& conexao, const QString& tabela, const QString& condicao,
                 const QVariantList& parametrosCondicao = {}) const;

private:
    CamposSQL& campoTexto(const QString& coluna, const QString& valor, const QString& tipo);
    CamposSQL& adiciona(const QString& coluna, platform::db::Value&& valor);
    std::shared_ptr<const FormaComando> forma(FormaComando::Tipo tipo, const QString& tabela,
                                              const QString& condicao) const;

    // Room for a whole row of the widest table, so a row allocates nothing.
    static constexpr qsizetype kColunas = 32;
    QVarLengthArray<QString, kColunas> colunas_;
    QVarLengthArray<platform::db::Value, kColunas> valores_;
    // A shape made before whose columns these have been so far, name for
    // name (see adiciona): a writer's row then needs no name check and no
    // look-up of its shape.
    std::shared_ptr<const FormaComando> guia_;
};

// Raises unless `nome` is a plain SQL identifier.
void validaIdentificadorSQL(const QString& nome);

}  // namespace kormov
