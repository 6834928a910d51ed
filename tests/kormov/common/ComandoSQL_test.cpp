#include "kormov/common/ComandoSQL.h"
#include "platform/errors/Error.h"
#include "tests/support/BancoTeste.h"

#include <QLocale>

namespace {

class ComandoSQLTest : public testsupport::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        BancoTeste::TearDown();
    }
};

TEST_F(ComandoSQLTest, MontaInsertEUpdateComParametros) {
    kormov::CamposSQL campos;
    campos.campo(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("C"))
        .campo(QStringLiteral("B"), QStringLiteral("0000012345"), QStringLiteral("V"));
    EXPECT_EQ(campos.comandoInsert(QStringLiteral("T")),
              QStringLiteral("INSERT INTO T (A, B) VALUES (?, ?)"));
    EXPECT_EQ(campos.comandoUpdate(QStringLiteral("T"), QStringLiteral("C = ?")),
              QStringLiteral("UPDATE T SET A = ?, B = ? WHERE C = ?"));
    EXPECT_EQ(campos.valores(), (QVariantList{QStringLiteral("x"), 123.45}));
}

TEST_F(ComandoSQLTest, GravaELeValoresComoDados) {
    const QString codigo = QStringLiteral("1234567890001");
    // A name that would end a pasted literal is stored as written, but for
    // the apostrophe the rule turns into a blank.
    const QString nome = QStringLiteral("D'ARC'); DELETE FROM MOVIMENTO; --");
    kormov::CamposSQL campos;
    campos.campo(QStringLiteral("MOV_CODSBG"), codigo, QStringLiteral("C"))
        .campo(QStringLiteral("MOV_CPF"), QStringLiteral("12345678901"), QStringLiteral("N"))
        .campo(QStringLiteral("MOV_TIPO"), 1, QStringLiteral("N"))
        .campo(QStringLiteral("MOV_NOME"), nome, QStringLiteral("C"))
        .campo(QStringLiteral("MOV_DTNASC"), QStringLiteral("1970.01.31"), QStringLiteral("D"))
        .campo(QStringLiteral("MOV_DTMOV"), QString(), QStringLiteral("D"))
        .campo(QStringLiteral("MOV_SALARIO"), QStringLiteral("1.234,56"), QStringLiteral("X"));
    EXPECT_EQ(campos.insere(conexao, QStringLiteral("MOVIMENTO")), 1);

    auto rs = conexao.query(
        QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ?"),
        {codigo, 12345678901LL});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("MOV_NOME")), QString(nome).replace(u'\'', u' '));
    EXPECT_EQ(rs.text(QStringLiteral("MOV_DTNASC")), QStringLiteral("1970/01/31"));
    EXPECT_TRUE(rs.isNull(QStringLiteral("MOV_DTMOV")));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("MOV_SALARIO")), 1234.56);

    kormov::CamposSQL alteracao;
    alteracao.campo(QStringLiteral("MOV_SALARIO"), QStringLiteral("0000250000"),
                    QStringLiteral("V"));
    EXPECT_EQ(alteracao.atualiza(conexao, QStringLiteral("MOVIMENTO"),
                                 QStringLiteral("MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?"),
                                 {codigo, 12345678901LL, 1}),
              1);
    EXPECT_EQ(conexao.scalar(QStringLiteral("SELECT MOV_SALARIO FROM MOVIMENTO")).toDouble(),
              2500.0);
}

TEST_F(ComandoSQLTest, NomesQueNaoSaoIdentificadoresSaoRecusados) {
    for (const char* nome : {"", "A B", "A;DROP", "1A", "A'", "MOV-CPF"}) {
        kormov::CamposSQL campos;
        EXPECT_THROW(campos.valor(QString::fromLatin1(nome), 1), platform::Error) << nome;
    }
    kormov::CamposSQL campos;
    campos.valor(QStringLiteral("A"), 1);
    EXPECT_THROW(campos.comandoInsert(QStringLiteral("T; DROP TABLE FLAG")), platform::Error);
}

}  // namespace
