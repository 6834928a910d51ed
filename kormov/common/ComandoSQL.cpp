#include "kormov/common/ComandoSQL.h"

#include "kormov/common/FormataCampoSQL.h"
#include "kormov/startup/database/Esquema64.h"
#include "platform/errors/Error.h"

#include <QHash>
#include <QRegularExpression>

#include <unordered_map>
#include <vector>

namespace kormov {
namespace {

// The width of every text column of the schema, by table and column name in
// upper case.
const QHash<QString, QHash<QString, int>>& largurasDoEsquema() {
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

// The widths of one statement's columns (0: not a text column), looked up
// once for each table and list of columns.
const std::vector<int>& largurasDaForma(const QString& tabela, const QStringList& colunas) {
    // A writer runs the same shape row after row: the last one is compared
    // before any key is built.
    struct Ultima {
        QString tabela;
        QStringList colunas;
        const std::vector<int>* larguras = nullptr;
    };
    thread_local Ultima ultima;
    if (ultima.larguras != nullptr && ultima.tabela == tabela && ultima.colunas == colunas) {
        return *ultima.larguras;
    }
    // Node-based: an entry stays where it is while others are added.
    thread_local std::unordered_map<QString, std::vector<int>> formas;
    const QString forma = tabela + u'|' + colunas.join(u',');
    auto it = formas.find(forma);
    if (it == formas.end()) {
        const QHash<QString, int> doEsquema = largurasDoEsquema().value(tabela.toUpper());
        std::vector<int> larguras;
        larguras.reserve(static_cast<std::size_t>(colunas.size()));
        for (const QString& coluna : colunas) {
            larguras.push_back(doEsquema.value(coluna.toUpper(), 0));
        }
        it = formas.emplace(forma, std::move(larguras)).first;
    }
    ultima = {tabela, colunas, &it->second};
    return it->second;
}

}  // namespace

void confereLarguras(const QString& tabela, const QStringList& colunas,
                     const QVariantList& valores) {
    const std::vector<int>& larguras = largurasDaForma(tabela, colunas);
    for (qsizetype i = 0; i < colunas.size() && i < valores.size(); ++i) {
        const int largura = larguras[static_cast<std::size_t>(i)];
        const QVariant& valor = valores.at(i);
        if (largura <= 0 || valor.typeId() != QMetaType::QString) {
            continue;
        }
        const qsizetype tamanho = valor.toString().size();
        if (tamanho > largura) {
            throw platform::Error(
                kErroCampoPequeno, QStringLiteral("CamposSQL"),
                QStringLiteral("O campo %1.%2 é pequeno demais para aceitar a quantidade de dados "
                               "que você tentou adicionar (%3 caracteres; cabem %4).")
                    .arg(tabela, colunas.at(i))
                    .arg(tamanho)
                    .arg(largura));
        }
    }
}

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
    confereLarguras(tabela, colunas_, valores_);
    return conexao.execute(comandoInsert(tabela), valores_);
}

int CamposSQL::atualiza(platform::db::Connection& conexao, const QString& tabela,
                        const QString& condicao, const QVariantList& parametrosCondicao) const {
    confereLarguras(tabela, colunas_, valores_);
    return conexao.execute(comandoUpdate(tabela, condicao), valores_ + parametrosCondicao);
}

}  // namespace kormov
