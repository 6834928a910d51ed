/*
 * Implements the reception fixture's shared steps. A whole-database text dump lets tests compare
 * database contents. SetUp hands the test database and the hidden controls to the context, and
 * TearDown undoes that. Helpers write a file into REC and receive it. expectRecusado combines
 * these: it dumps, receives expecting a platform::Error, dumps again, and checks that no
 * transaction is open and both controls are hidden.
 */
#include "tests/kormov/reception/RecepcaoFixture.h"

#include "kormov/database/Esquema64.h"

namespace testsupport {

QStringList despejoTabelas(platform::db::Connection& conexao) {
    QStringList despejo;
    // Tables and columns come from kormov::esquema64(), so only the tables of that schema are
    // compared.
    for (const auto& tabela : kormov::esquema64()) {
        QStringList colunas;
        for (const auto& c : tabela.colunas) {
            colunas << c.nome;
        }
        // Ordering by every column in schema order makes equal contents give the same row order,
        // whatever the insertion order.
        const auto rs = conexao.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                                          .arg(colunas.join(QStringLiteral(", ")), tabela.nome));
        for (int i = 0; i < rs.recordCount(); ++i) {
            QStringList valores;
            for (int j = 0; j < rs.fieldCount(); ++j) {
                const QVariant v = rs.at(i, j);
                // Each value is prefixed with its type name, so an integer 1 and the text "1" give
                // different dumps.
                valores << (v.isNull() ? QStringLiteral("<NULL>")
                                       : QStringLiteral("%1:%2").arg(v.typeName(), v.toString()));
            }
            despejo << tabela.nome + QLatin1Char('|') + valores.join(QLatin1Char('|'));
        }
    }
    return despejo;
}

void RecepcaoTest::SetUp() {
    BancoTeste::SetUp();
    // From here on the context owns the connection. TearDown therefore closes it through ctx, not
    // through the fixture's member.
    ctx.Conexao_Banco = std::move(conexao);
    ctx.Subgrupo_Atual.Codigo = kGrupo;
    ctx.Barra_Progresso = &barra;
    ctx.Label_Mensagem = &rotulo;
    QDir(folder()).mkpath(QStringLiteral("REC"));
    // The PDF converter is installed unless a test says otherwise.
    QDir(folder()).mkpath(QStringLiteral("GST"));
    // Armed for each test and disarmed in TearDown. Tests read what was opened through opened().
    platform::shell::DesktopOpenSeam::arm();
}

void RecepcaoTest::TearDown() {
    platform::shell::DesktopOpenSeam::disarm();
    ctx.Conexao_Banco.close();
    BancoTeste::TearDown();
}

QString RecepcaoTest::gravaRecebido(const ArquivoRecebidoTeste& a, const QString& prefixo) {
    // The file name is the prefix followed by the file's codsbg(), written under the program
    // folder's REC directory.
    return a.grava(path(QStringLiteral("REC/%1%2.TXT").arg(prefixo, a.codsbg())));
}

bool RecepcaoTest::recebe(const ArquivoRecebidoTeste& a, bool novoSubgrupo) {
    // "C" marks a new sub-group's file and "M" an invoice return. The same flag is passed on to
    // Recebe.
    const QString caminho =
        gravaRecebido(a, novoSubgrupo ? QStringLiteral("C") : QStringLiteral("M"));
    return kormov::Instancia_Recepcao(ctx).Recebe(caminho, novoSubgrupo);
}

void RecepcaoTest::expectRecusado(const ArquivoRecebidoTeste& a, const QString& descricao,
                                  bool novoSubgrupo) {
    const QStringList antes = despejoTabelas(ctx.Conexao_Banco);
    try {
        recebe(a, novoSubgrupo);
        // Reached only when reception raised nothing.
        ADD_FAILURE() << "recebido sem erro; esperado: " << descricao.toStdString();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::erroPrograma);
        EXPECT_EQ(mensagemDoErro(e.description()), descricao) << e.description().toStdString();
    }
    // Checked after the try block, so it runs whether or not an error was raised.
    EXPECT_EQ(despejoTabelas(ctx.Conexao_Banco), antes);
    EXPECT_FALSE(ctx.Conexao_Banco.inTransaction());
    EXPECT_TRUE(rotulo.isHidden());
    EXPECT_TRUE(barra.isHidden());
}

QStringList RecepcaoTest::linhas(const QString& sql, const QVariantList& parametros) {
    const auto rs = ctx.Conexao_Banco.query(sql, parametros);
    QStringList saida;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QStringList valores;
        for (int j = 0; j < rs.fieldCount(); ++j) {
            const QVariant v = rs.at(i, j);
            if (v.isNull()) {
                valores << QStringLiteral("NULL");
            } else if (v.typeId() == QMetaType::Double) {
                // Prints doubles with 15 significant digits, so a stored 3.5 reads as "3.5" in
                // expected rows.
                valores << QString::number(v.toDouble(), 'g', 15);
            } else {
                valores << v.toString();
            }
        }
        saida << valores.join(QLatin1Char('|'));
    }
    return saida;
}

}  // namespace testsupport
