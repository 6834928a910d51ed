#include "kormov/common/ComandoSQL.h"

#include "kormov/common/FormataCampoSQL.h"
#include "platform/errors/Error.h"

namespace kormov {

void validaIdentificadorSQL(const QString& nome) {
    // Checked for every column of every row written: a plain loop, not a
    // regular expression.
    const auto letra = [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    };
    bool valido = !nome.isEmpty() && letra(nome.front());
    for (const QChar c : nome) {
        valido = valido && (letra(c) || (c >= u'0' && c <= u'9'));
    }
    if (!valido) {
        throw platform::Error(platform::erroPrograma, QStringLiteral("CamposSQL"),
                              QStringLiteral("Nome inválido em comando SQL: %1").arg(nome));
    }
}

CamposSQL& CamposSQL::campo(const QString& coluna, const QVariant& valor, const QString& tipo) {
    return this->valor(coluna, Formata_Campo_SQL(valor, tipo));
}

CamposSQL& CamposSQL::valor(const QString& coluna, const QVariant& valor) {
    validaIdentificadorSQL(coluna);
    colunas_ << coluna;
    valores_ << valor;
    return *this;
}

QString CamposSQL::comandoInsert(const QString& tabela) const {
    validaIdentificadorSQL(tabela);
    QStringList marcas;
    for (int i = 0; i < colunas_.size(); ++i) {
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas_.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

QString CamposSQL::comandoUpdate(const QString& tabela, const QString& condicao) const {
    validaIdentificadorSQL(tabela);
    QStringList atribuicoes;
    for (const auto& c : colunas_) {
        atribuicoes << c + QStringLiteral(" = ?");
    }
    QString sql =
        QStringLiteral("UPDATE %1 SET %2").arg(tabela, atribuicoes.join(QStringLiteral(", ")));
    if (!condicao.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + condicao;
    }
    return sql;
}

int CamposSQL::insere(platform::db::Connection& conexao, const QString& tabela) const {
    return conexao.execute(comandoInsert(tabela), valores_);
}

int CamposSQL::atualiza(platform::db::Connection& conexao, const QString& tabela,
                        const QString& condicao, const QVariantList& parametrosCondicao) const {
    return conexao.execute(comandoUpdate(tabela, condicao), valores_ + parametrosCondicao);
}

}  // namespace kormov
