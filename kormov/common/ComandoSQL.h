#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstdint>

namespace kormov {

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
    // Adds a column; the conversion (and its errors 13, 6, 5) happens here.
    CamposSQL& campo(const QString& coluna, const QVariant& valor, const QString& tipo);
    // Adds a column whose value is already what must be stored.
    CamposSQL& valor(const QString& coluna, const QVariant& valor);

    const QStringList& colunas() const { return colunas_; }
    const QVariantList& valores() const { return valores_; }
    bool vazio() const { return colunas_.isEmpty(); }

    // "INSERT INTO T (A, B) VALUES (?, ?)"
    QString comandoInsert(const QString& tabela) const;
    // "UPDATE T SET A = ?, B = ? WHERE <condicao>"; the condition is the
    // program's own text with '?' for its values.
    QString comandoUpdate(const QString& tabela, const QString& condicao) const;

    int insere(platform::db::Connection& conexao, const QString& tabela) const;
    int atualiza(platform::db::Connection& conexao, const QString& tabela, const QString& condicao,
                 const QVariantList& parametrosCondicao = {}) const;

private:
    QStringList colunas_;
    QVariantList valores_;
};

// The error a text longer than its column raises (Jet's "field too small").
inline constexpr std::int32_t kErroCampoPequeno = static_cast<std::int32_t>(0x80040E57u);

// Raises kErroCampoPequeno when a text value is longer than its column of
// the table in the schema; columns the schema does not know are not checked.
void confereLarguras(const QString& tabela, const QStringList& colunas,
                     const QVariantList& valores);

// Raises unless `nome` is a plain SQL identifier.
void validaIdentificadorSQL(const QString& nome);

}  // namespace kormov
