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

namespace {

TEST_F(ComandoSQLTest, TextoMaiorQueSuaColunaERecusadoEALinhaFicaComoEstava) {
    const QString codigo = QStringLiteral("1234567890001");
    kormov::CamposSQL inicial;
    inicial.campo(QStringLiteral("SBG_CODSBG"), codigo, QStringLiteral("C"))
        .campo(QStringLiteral("SBG_NOME"), QStringLiteral("EMPRESA"), QStringLiteral("C"));
    ASSERT_EQ(inicial.insere(conexao, QStringLiteral("PARAMETRO")), 1);

    const struct {
        const char* coluna;
        int largura;
    } casos[] = {{"SBG_NOME", 255}, {"sbg_codsbg", 14}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        const QString coluna = QString::fromLatin1(c.coluna);
        for (const qsizetype tamanho : {qsizetype(c.largura + 1), qsizetype(100000)}) {
            kormov::CamposSQL campos;
            campos.campo(coluna, QString(tamanho, u'X'), QStringLiteral("C"));
            try {
                campos.atualiza(conexao, QStringLiteral("PARAMETRO"),
                                QStringLiteral("SBG_CODSBG = ?"), {codigo});
                ADD_FAILURE() << "stored " << tamanho;
            } catch (const platform::Error& e) {
                EXPECT_EQ(e.number(), kormov::kErroCampoPequeno);
                EXPECT_TRUE(e.description().contains(QStringLiteral("pequeno demais")));
                EXPECT_TRUE(e.description().contains(coluna));
            }
        }
        kormov::CamposSQL nova;
        nova.campo(QStringLiteral("SBG_CODSBG"), QStringLiteral("9999999990001"),
                   QStringLiteral("C"))
            .campo(coluna, QString(c.largura + 1, u'Y'), QStringLiteral("C"));
        EXPECT_THROW(nova.insere(conexao, QStringLiteral("PARAMETRO")), platform::Error);
    }
    const auto rs = conexao.query(QStringLiteral("SELECT SBG_CODSBG, SBG_NOME FROM PARAMETRO"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("SBG_CODSBG")).toString(), codigo);
    EXPECT_EQ(rs.value(QStringLiteral("SBG_NOME")).toString(), QStringLiteral("EMPRESA"));

    // As wide as the column fits; so does any length where the schema knows
    // no width.
    kormov::CamposSQL cheio;
    cheio.campo(QStringLiteral("SBG_NOME"), QString(255, u'Z'), QStringLiteral("C"));
    EXPECT_EQ(cheio.atualiza(conexao, QStringLiteral("PARAMETRO"), QStringLiteral("SBG_CODSBG = ?"),
                             {codigo}),
              1);
    conexao.execute(QStringLiteral("CREATE TABLE AVULSA (TEXTO TEXT)"));
    kormov::CamposSQL avulsa;
    avulsa.campo(QStringLiteral("TEXTO"), QString(1000, u'W'), QStringLiteral("C"));
    EXPECT_EQ(avulsa.insere(conexao, QStringLiteral("AVULSA")), 1);
}

}  // namespace
