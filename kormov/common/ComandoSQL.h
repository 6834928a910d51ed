#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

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

// Raises unless `nome` is a plain SQL identifier.
void validaIdentificadorSQL(const QString& nome);

}  // namespace kormov
