/*
 * Shared fixture for the upgrade tests. Each test gets a program folder with KORMOV.ini created,
 * its database password read into senha, and the program-end state reset both before and after the
 * test. Tests build an old-version KORMOV.mdb with criaAntigo, fill it with insere, and pass
 * escreve to the upgrade so that every stage text is collected in etapas. Results are read back
 * with valor for a single value or linhas for formatted rows.
 */
#pragma once

#include "kormov/common/Contexto.h"
#include "kormov/startup/AtualizaTabelaV60.h"
#include "platform/settings/Settings.h"
#include "platform/shell/ProgramEnd.h"
#include "tests/support/BancoAntigo.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QFile>

#include <cmath>
#include <ostream>
#include <vector>

// Texts in failure messages as text.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace versaotest {

// A program folder with its settings and a database left by an older
// installation as "KORMOV.mdb", open in the context as the program opens it.
class VersaoTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        const platform::Settings settings(path(QStringLiteral("KORMOV.ini")));
        settings.ensureFile();
        senha = settings.databasePassword();
        // Cleared here and again in TearDown, so an upgrade that ends the program in one test does
        // not carry over into the next.
        platform::shell::resetProgramEnd();
    }

    void TearDown() override {
        contexto.Conexao_Banco.close();
        platform::shell::resetProgramEnd();
        ProgramFolderTest::TearDown();
    }

    QString banco() const { return path(QStringLiteral("KORMOV.mdb")); }

    // Any open connection is closed before the file is deleted, then the context holds the new
    // connection to the old-version database.
    void criaAntigo(const QString& versao) {
        contexto.Conexao_Banco.close();
        QFile::remove(banco());
        contexto.Conexao_Banco = testsupport::criaBancoAntigo(banco(), senha, versao);
    }

    void insere(const QString& tabela, const QStringList& colunas, const QVariantList& valores) {
        testsupport::insere(contexto.Conexao_Banco, tabela, colunas, valores);
    }

    QVariant valor(const QString& sql, const QVariantList& parametros = {}) {
        return contexto.Conexao_Banco.scalar(sql, parametros);
    }

    // The rows of a query as "a|b|c" lines, in the query's order.
    QStringList linhas(const QString& sql, const QVariantList& parametros = {}) {
        // Walks the whole result set, joining each row's fields with '|'.
        platform::db::Recordset rs = contexto.Conexao_Banco.query(sql, parametros);
        QStringList r;
        for (; !rs.atEnd(); rs.moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                // NULL fields print as "NULL", so they stay distinct from empty strings.
                if (v.isNull()) {
                    campos << QStringLiteral("NULL");
                } else if (v.typeId() == QMetaType::Double) {
                    // Numbers as they were typed: 100000, 1234.56, 0.0123.
                    const double d = v.toDouble();
                    // Whole doubles print as integers, so 100000 stays 100000 rather than 1e+05.
                    // Others use 15 significant digits, which gives 1234.56 and 0.0123 as typed.
                    campos << (d == std::floor(d) ? QString::number(qint64(d))
                                                  : QString::number(d, 'g', 15));
                } else {
                    campos << v.toString();
                }
            }
            r << campos.join(u'|');
        }
        return r;
    }

    // The raw bytes of the database file, read through the folder fixture.
    QByteArray bytesDoBanco() const { return read(QStringLiteral("KORMOV.mdb")); }

    kormov::Contexto contexto;
    QString senha;
    std::vector<QString> etapas;
    // Stage callback for the upgrade: each text it receives is appended to etapas, in the order
    // received.
    kormov::EscreveEtapa escreve = [this](const QString& texto) { etapas.push_back(texto); };
};

}  // namespace versaotest
