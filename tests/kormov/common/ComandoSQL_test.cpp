/*
 * Checks kormov::CamposSQL, which collects column names with values and a type letter, converts
 * each value according to that letter, and builds parameterised INSERT and UPDATE text whose
 * values are bound separately. It also checks FormaComando, which keeps one statement shape for
 * each kind, table, column order and condition. The tests run against the BancoTeste connection
 * with a Brazilian Portuguese default locale and check the text built, the rows stored and read
 * back, the rejection of names that are not identifiers, and the refusal of text longer than its
 * column while the stored row stays unchanged.
 */
#include "kormov/common/ComandoSQL.h"
#include "platform/errors/Error.h"
#include "tests/support/BancoTeste.h"

#include <QLocale>

#include <iterator>

namespace {

class ComandoSQLTest : public testsupport::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // Set so that type X texts such as "1.234,56" read as numbers in the Brazilian format;
        // TearDown restores the system locale so later tests do not inherit it.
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
    // Type V reads ten digits with two implied decimals, so "0000012345" becomes 123.45, while
    // type C stays text.
    EXPECT_EQ(campos.valores(), (QVariantList{QStringLiteral("x"), 123.45}));
}

TEST_F(ComandoSQLTest, GravaELeValoresComoDados) {
    const QString codigo = QStringLiteral("1234567890001");
    // A name that would end a pasted literal is stored as written, but for
    // the apostrophe the rule turns into a blank.
    const QString nome = QStringLiteral("D'ARC'); DELETE FROM MOVIMENTO; --");
    kormov::CamposSQL campos;
    // N stores digits as a number, D takes year.month.day and reads back with slashes, and an
    // empty D value becomes NULL.
    campos.campo(QStringLiteral("MOV_CODSBG"), codigo, QStringLiteral("C"))
        .campo(QStringLiteral("MOV_CPF"), QStringLiteral("12345678901"), QStringLiteral("N"))
        .campo(QStringLiteral("MOV_TIPO"), 1, QStringLiteral("N"))
        .campo(QStringLiteral("MOV_NOME"), nome, QStringLiteral("C"))
        .campo(QStringLiteral("MOV_DTNASC"), QStringLiteral("1970.01.31"), QStringLiteral("D"))
        .campo(QStringLiteral("MOV_DTMOV"), QString(), QStringLiteral("D"))
        .campo(QStringLiteral("MOV_SALARIO"), QStringLiteral("1.234,56"), QStringLiteral("X"));
    EXPECT_EQ(campos.insere(conexao, QStringLiteral("MOVIMENTO")), 1);

    // The CPF is bound as a long long because type N stored it as a number rather than as text.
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
    // The condition's parameters are bound after the SET values, in the order the UPDATE text
    // places them, so here the salary comes first and the three key values follow; "0000250000" is
    // read back as 2500.0.
    EXPECT_EQ(alteracao.atualiza(conexao, QStringLiteral("MOVIMENTO"),
                                 QStringLiteral("MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?"),
                                 {codigo, 12345678901LL, 1}),
              1);
    EXPECT_EQ(conexao.scalar(QStringLiteral("SELECT MOV_SALARIO FROM MOVIMENTO")).toDouble(),
              2500.0);
}

TEST_F(ComandoSQLTest, NomesQueNaoSaoIdentificadoresSaoRecusados) {
    // Each name is refused in valor itself, before any SQL is built: empty, containing a space or
    // semicolon, starting with a digit, or containing an apostrophe or hyphen.
    for (const char* nome : {"", "A B", "A;DROP", "1A", "A'", "MOV-CPF"}) {
        kormov::CamposSQL campos;
        EXPECT_THROW(campos.valor(QString::fromLatin1(nome), 1), platform::Error) << nome;
    }
    kormov::CamposSQL campos;
    campos.valor(QStringLiteral("A"), 1);
    // The table name is checked as well, when the command text is built.
    EXPECT_THROW(campos.comandoInsert(QStringLiteral("T; DROP TABLE FLAG")), platform::Error);
}

TEST_F(ComandoSQLTest, CadaFormaEMontadaUmaVezEServeAQualquerLinha) {
    using kormov::FormaComando;
    const QStringList colunas{QStringLiteral("MOV_CODSBG"), QStringLiteral("MOV_CPF")};
    // FormaComando::de returns a shared pointer, and EXPECT_EQ on these pointers compares identity
    // rather than text.
    const auto insercao =
        FormaComando::de(FormaComando::Tipo::Insercao, QStringLiteral("MOVIMENTO"), colunas);
    // The same shape, however its names were made, is the one already made.
    const QStringList copia{QStringLiteral("MOV_") + QStringLiteral("CODSBG"),
                            QString::fromLatin1("MOV_CPF")};
    EXPECT_EQ(FormaComando::de(FormaComando::Tipo::Insercao, QStringLiteral("MOVIMENTO"), copia),
              insercao);
    // Any difference of kind, table, order of columns or condition is another shape.
    const std::shared_ptr<const FormaComando> outras[] = {
        FormaComando::de(FormaComando::Tipo::Atualizacao, QStringLiteral("MOVIMENTO"), colunas,
                         QStringLiteral("MOV_CPF = ?")),
        FormaComando::de(FormaComando::Tipo::Atualizacao, QStringLiteral("MOVIMENTO"), colunas,
                         QStringLiteral("MOV_TIPO = ?")),
        FormaComando::de(FormaComando::Tipo::Insercao, QStringLiteral("MOVIMENTO_COB"), colunas),
        FormaComando::de(FormaComando::Tipo::Insercao, QStringLiteral("MOVIMENTO"),
                         {colunas[1], colunas[0]}),
    };
    const QString textos[] = {
        QStringLiteral("UPDATE MOVIMENTO SET MOV_CODSBG = ?, MOV_CPF = ? WHERE MOV_CPF = ?"),
        QStringLiteral("UPDATE MOVIMENTO SET MOV_CODSBG = ?, MOV_CPF = ? WHERE MOV_TIPO = ?"),
        QStringLiteral("INSERT INTO MOVIMENTO_COB (MOV_CODSBG, MOV_CPF) VALUES (?, ?)"),
        QStringLiteral("INSERT INTO MOVIMENTO (MOV_CPF, MOV_CODSBG) VALUES (?, ?)"),
    };
    // Each differing shape must be a distinct object whose text follows its own inputs; the
    // reversed column list keeps its reversed order.
    for (size_t i = 0; i < std::size(outras); ++i) {
        EXPECT_NE(outras[i], insercao) << i;
        EXPECT_EQ(outras[i]->texto(), textos[i]);
    }
    EXPECT_EQ(insercao->texto(),
              QStringLiteral("INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF) VALUES (?, ?)"));
    // A bad name is refused when the shape is made, and no shape is kept for it.
    for (int vez = 0; vez < 2; ++vez) {
        // The loop runs twice because a shape stored by the first refusal would make the second
        // call return it instead of throwing.
        EXPECT_THROW(FormaComando::de(FormaComando::Tipo::Insercao, QStringLiteral("T;"), colunas),
                     platform::Error);
        // A newline in a column name is refused just like a semicolon in a table name.
        EXPECT_THROW(FormaComando::de(FormaComando::Tipo::Insercao, QStringLiteral("T"),
                                      {QStringLiteral("A\n")}),
                     platform::Error);
    }
}

TEST_F(ComandoSQLTest, LinhasGravadasUmaAUmaComAMesmaForma) {
    // Rows written one after another through one shape and one compiled
    // statement keep each its own values, a failed one included.
    for (int i = 0; i < 50; ++i) {
        kormov::CamposSQL campos;
        campos
            .campo(QStringLiteral("MOV_COB_CODSBG"), QStringLiteral("1234567890001"),
                   QStringLiteral("C"))
            .campo(QStringLiteral("MOV_COB_CPF"), QString::number(10000000000LL + i % 40),
                   QStringLiteral("N"))
            .valor(QStringLiteral("MOV_COB_TIPO"), 1)
            .valor(QStringLiteral("MOV_COB_RAMO"), 930)
            .valor(QStringLiteral("MOV_COB_COD"), 19)
            .valor(QStringLiteral("MOV_COB_VALOR"), 1000.5 + i)
            .valor(QStringLiteral("MOV_COB_VALANT"), 0.0);
        if (i < 40) {
            EXPECT_EQ(campos.insere(conexao, QStringLiteral("MOVIMENTO_COB")), 1);
        } else {
            // The same key again breaks the table's key.
            EXPECT_THROW(campos.insere(conexao, QStringLiteral("MOVIMENTO_COB")), platform::Error);
        }
    }
    auto rs = conexao.query(QStringLiteral(
        "SELECT MOV_COB_CPF, MOV_COB_VALOR FROM MOVIMENTO_COB ORDER BY MOV_COB_CPF"));
    ASSERT_EQ(rs.recordCount(), 40);
    // Ordered by CPF, row i must hold CPF 10000000000+i and value 1000.5+i, so the failed inserts
    // changed no stored row and no row took another's value.
    for (int i = 0; !rs.atEnd(); rs.moveNext(), ++i) {
        EXPECT_EQ(rs.value(0).toLongLong(), 10000000000LL + i);
        EXPECT_DOUBLE_EQ(rs.value(1).toDouble(), 1000.5 + i);
    }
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
        // One character over the width and then a far longer text, e.g. 256 and 100000 for
        // SBG_NOME.
        for (const qsizetype tamanho : {qsizetype(c.largura + 1), qsizetype(100000)}) {
            kormov::CamposSQL campos;
            campos.campo(coluna, QString(tamanho, u'X'), QStringLiteral("C"));
            try {
                campos.atualiza(conexao, QStringLiteral("PARAMETRO"),
                                QStringLiteral("SBG_CODSBG = ?"), {codigo});
                ADD_FAILURE() << "stored " << tamanho;
            } catch (const platform::Error& e) {
                // The error carries kErroCampoPequeno and a description that names the column as
                // the caller wrote it.
                EXPECT_EQ(e.number(), kormov::kErroCampoPequeno);
                EXPECT_TRUE(e.description().contains(QStringLiteral("pequeno demais")));
                EXPECT_TRUE(e.description().contains(coluna));
            }
        }
        // An insert with a text one character too long is refused the same way, so no second row
        // appears.
        kormov::CamposSQL nova;
        nova.campo(QStringLiteral("SBG_CODSBG"), QStringLiteral("9999999990001"),
                   QStringLiteral("C"))
            .campo(coluna, QString(c.largura + 1, u'Y'), QStringLiteral("C"));
        EXPECT_THROW(nova.insere(conexao, QStringLiteral("PARAMETRO")), platform::Error);
    }
    // After all the refusals the single row keeps its original code and name.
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
    // A TEXT column has no declared width, so 1000 characters are stored without a check.
    conexao.execute(QStringLiteral("CREATE TABLE AVULSA (TEXTO TEXT)"));
    kormov::CamposSQL avulsa;
    avulsa.campo(QStringLiteral("TEXTO"), QString(1000, u'W'), QStringLiteral("C"));
    EXPECT_EQ(avulsa.insere(conexao, QStringLiteral("AVULSA")), 1);
}

}  // namespace
