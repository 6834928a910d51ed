/*
 * Tests kormov::CamposSQL and FormaComando. CamposSQL collects column names with values converted
 * by a type letter and builds parameterised INSERT and UPDATE texts from them. FormaComando makes
 * one shared command shape for each kind, table, column order and condition. The fixture runs
 * every test under the Brazilian locale and restores the system one. The tests check that values
 * bind as data and not as pasted text, that names other than plain identifiers are refused, and
 * that texts wider than their column are rejected. They also check that each letter's conversion
 * stores the same value and storage class as Formata_Campo_SQL's result bound directly.
 */
#include "kormov/common/escrita/ComandoSQL.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "platform/errors/Error.h"
#include "tests/support/BancoTeste.h"

#include <QDate>
#include <QLocale>

#include <iterator>
#include <limits>
#include <ostream>

namespace {

class ComandoSQLTest : public testsupport::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // Brazilian default locale, so typed amounts such as 1.234,56 are read with a decimal
        // comma and a thousands dot.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        BancoTeste::TearDown();
    }
};

TEST_F(ComandoSQLTest, MontaInsertEUpdateComParametros) {
    kormov::CamposSQL campos;
    // Letter C keeps the text; V reads ten digits as a value with two implied decimals, so
    // 0000012345 becomes 123.45.
    campos.campo(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("C"))
        .campo(QStringLiteral("B"), QStringLiteral("0000012345"), QStringLiteral("V"));
    EXPECT_EQ(campos.comandoInsert(QStringLiteral("T")),
              QStringLiteral("INSERT INTO T (A, B) VALUES (?, ?)"));
    // The condition's placeholders come after the SET ones, so condition values are bound after
    // those from valores().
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
    // Letter N stores the CPF text as a number. D turns 1970.01.31 into 1970/01/31 and an empty
    // text into NULL. X reads 1.234,56 under the locale as 1234.56.
    campos.campo(QStringLiteral("MOV_CODSBG"), codigo, QStringLiteral("C"))
        .campo(QStringLiteral("MOV_CPF"), QStringLiteral("12345678901"), QStringLiteral("N"))
        .campo(QStringLiteral("MOV_TIPO"), 1, QStringLiteral("N"))
        .campo(QStringLiteral("MOV_NOME"), nome, QStringLiteral("C"))
        .campo(QStringLiteral("MOV_DTNASC"), QStringLiteral("1970.01.31"), QStringLiteral("D"))
        .campo(QStringLiteral("MOV_DTMOV"), QString(), QStringLiteral("D"))
        .campo(QStringLiteral("MOV_SALARIO"), QStringLiteral("1.234,56"), QStringLiteral("X"));
    // insere returns the number of rows written.
    EXPECT_EQ(campos.insere(conexao, QStringLiteral("MOVIMENTO")), 1);

    auto rs = conexao.query(
        QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ?"),
        {codigo, 12345678901LL});
    ASSERT_EQ(rs.recordCount(), 1);
    // Only the apostrophes changed; semicolons, parentheses and dashes are stored verbatim, and
    // the row is still there to be read.
    EXPECT_EQ(rs.text(QStringLiteral("MOV_NOME")), QString(nome).replace(u'\'', u' '));
    EXPECT_EQ(rs.text(QStringLiteral("MOV_DTNASC")), QStringLiteral("1970/01/31"));
    EXPECT_TRUE(rs.isNull(QStringLiteral("MOV_DTMOV")));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("MOV_SALARIO")), 1234.56);

    kormov::CamposSQL alteracao;
    alteracao.campo(QStringLiteral("MOV_SALARIO"), QStringLiteral("0000250000"),
                    QStringLiteral("V"));
    // 0000250000 under V becomes 2500; the three condition values follow the single SET value.
    EXPECT_EQ(alteracao.atualiza(conexao, QStringLiteral("MOVIMENTO"),
                                 QStringLiteral("MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?"),
                                 {codigo, 12345678901LL, 1}),
              1);
    EXPECT_EQ(conexao.scalar(QStringLiteral("SELECT MOV_SALARIO FROM MOVIMENTO")).toDouble(),
              2500.0);
}

TEST_F(ComandoSQLTest, NomesQueNaoSaoIdentificadoresSaoRecusados) {
    // Empty, blank-containing, semicolon, leading-digit, quote and hyphen names are all refused at
    // the moment the value is added.
    for (const char* nome : {"", "A B", "A;DROP", "1A", "A'", "MOV-CPF"}) {
        kormov::CamposSQL campos;
        EXPECT_THROW(campos.valor(QString::fromLatin1(nome), 1), platform::Error) << nome;
    }
    kormov::CamposSQL campos;
    campos.valor(QStringLiteral("A"), 1);
    // The table name is checked too, when the command text is built.
    EXPECT_THROW(campos.comandoInsert(QStringLiteral("T; DROP TABLE FLAG")), platform::Error);
}

TEST_F(ComandoSQLTest, CadaFormaEMontadaUmaVezEServeAQualquerLinha) {
    using kormov::FormaComando;
    const QStringList colunas{QStringLiteral("MOV_CODSBG"), QStringLiteral("MOV_CPF")};
    const auto insercao =
        FormaComando::de(FormaComando::Tipo::Insercao, QStringLiteral("MOVIMENTO"), colunas);
    // The same shape, however its names were made, is the one already made.
    const QStringList copia{QStringLiteral("MOV_") + QStringLiteral("CODSBG"),
                            QString::fromLatin1("MOV_CPF")};
    // de returns the very same pointer for an equal shape, so shapes are matched by content, not
    // by the identity of the strings.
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
    // Each differs from the insertion in one respect only, and each gets its own object and its
    // own text.
    for (size_t i = 0; i < std::size(outras); ++i) {
        EXPECT_NE(outras[i], insercao) << i;
        EXPECT_EQ(outras[i]->texto(), textos[i]);
    }
    EXPECT_EQ(insercao->texto(),
              QStringLiteral("INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF) VALUES (?, ?)"));
    // A bad name is refused when the shape is made, and no shape is kept for it.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_THROW(FormaComando::de(FormaComando::Tipo::Insercao, QStringLiteral("T;"), colunas),
                     platform::Error);
        // A newline inside a column name is refused like any other non-identifier character.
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
    // Only the first 40 rows exist, each with its own value 1000.5 + i; the ten refused inserts
    // added nothing.
    ASSERT_EQ(rs.recordCount(), 40);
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
        // Both one character over the width and far over it are refused.
        for (const qsizetype tamanho : {qsizetype(c.largura + 1), qsizetype(100000)}) {
            kormov::CamposSQL campos;
            campos.campo(coluna, QString(tamanho, u'X'), QStringLiteral("C"));
            try {
                campos.atualiza(conexao, QStringLiteral("PARAMETRO"),
                                QStringLiteral("SBG_CODSBG = ?"), {codigo});
                ADD_FAILURE() << "stored " << tamanho;
            } catch (const platform::Error& e) {
                // The error carries kErroCampoPequeno, and its description says the field is too
                // small and names the column as given.
                EXPECT_EQ(e.number(), kormov::kErroCampoPequeno);
                EXPECT_TRUE(e.description().contains(QStringLiteral("pequeno demais")));
                EXPECT_TRUE(e.description().contains(coluna));
            }
        }
        kormov::CamposSQL nova;
        nova.campo(QStringLiteral("SBG_CODSBG"), QStringLiteral("9999999990001"),
                   QStringLiteral("C"))
            .campo(coluna, QString(c.largura + 1, u'Y'), QStringLiteral("C"));
        // An insert is held to the same widths as an update.
        EXPECT_THROW(nova.insere(conexao, QStringLiteral("PARAMETRO")), platform::Error);
    }
    const auto rs = conexao.query(QStringLiteral("SELECT SBG_CODSBG, SBG_NOME FROM PARAMETRO"));
    // The row keeps its first values, so the refused updates changed nothing.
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
    // A TEXT column declares no width, so a text of 1000 characters is accepted.
    conexao.execute(QStringLiteral("CREATE TABLE AVULSA (TEXTO TEXT)"));
    kormov::CamposSQL avulsa;
    avulsa.campo(QStringLiteral("TEXTO"), QString(1000, u'W'), QStringLiteral("C"));
    EXPECT_EQ(avulsa.insere(conexao, QStringLiteral("AVULSA")), 1);
}

}  // namespace

namespace {

// What a column holds: its storage class and its value as text.
struct Guardado {
    // typeof(V) as SQLite reports it: text, integer, real, null or blob.
    QString classe;
    // quote(V), the value in SQL literal form, so text shows its quotes and NULL shows as NULL.
    QString valor;
    bool operator==(const Guardado&) const = default;
};

// Lets gtest print a Guardado in failure messages as class:value.
std::ostream& operator<<(std::ostream& os, const Guardado& g) {
    return os << g.classe.toStdString() << ":" << g.valor.toStdString();
}

class ValoresGravadosTest : public ComandoSQLTest {
protected:
    void SetUp() override {
        ComandoSQLTest::SetUp();
        // V has no declared type, so SQLite keeps each value's own storage class, which typeof and
        // quote then reveal.
        conexao.execute(QStringLiteral("CREATE TABLE VALORES (N INTEGER, V)"));
    }

    // A missing or repeated row fails the expectation and returns an empty Guardado, so the
    // comparison that follows fails too.
    Guardado guardado(int n) {
        const auto rs = conexao.query(
            QStringLiteral("SELECT typeof(V), quote(V) FROM VALORES WHERE N = ?"), {n});
        EXPECT_EQ(rs.recordCount(), 1) << n;
        return rs.recordCount() == 1 ? Guardado{rs.value(0).toString(), rs.value(1).toString()}
                                     : Guardado{};
    }

    // Row numbers are handed out in increasing order, so no two writes share a row.
    int proximo = 0;
};

// Every value a writer gives, converted by its letter and written through
// the writers' own path, is stored as the same value of the same storage
// class as the converted value bound as a QVariant: NULL stays apart from an
// empty text, dates stay texts, decimals stay numbers.
TEST_F(ValoresGravadosTest, CadaValorEGravadoComoOValorConvertido) {
    // Text under C or h stays text with apostrophes blanked; a null text is '' under C but NULL
    // under D. N turns empty into integer 0 and -0 into 0, and goes to real past the 64-bit range.
    // V stores 1500.37 as real but 1500 as integer, and V4 reads four implied decimals.
    const struct {
        QVariant valor;
        const char* tipo;
        Guardado esperado;
    } casos[] = {
        {QString(), "C", {"text", "''"}},
        {QStringLiteral(""), "C", {"text", "''"}},
        {QStringLiteral("  "), "C", {"text", "'  '"}},
        {QStringLiteral("D'ARC"), "C", {"text", "'D ARC'"}},
        {QStringLiteral("JOÃO"), "h", {"text", "'JOÃO'"}},
        {QString(), "D", {"null", "NULL"}},
        {QStringLiteral("1970.01.31"), "D", {"text", "'1970/01/31'"}},
        {QDate(2006, 3, 15), "D", {"text", "'2006/03/15'"}},
        {QDate(2006, 3, 15), "C", {"text", "'15/03/2006'"}},
        {QString(), "N", {"integer", "0"}},
        {QStringLiteral(" 0012345678901 "), "N", {"integer", "12345678901"}},
        {QStringLiteral("-7"), "N", {"integer", "-7"}},
        {QStringLiteral("-0"), "N", {"integer", "0"}},
        {QStringLiteral("1500.37"), "N", {"real", "1500.37"}},
        {QStringLiteral("9223372036854775807"), "N", {"integer", "9223372036854775807"}},
        {QStringLiteral("12345678901234567890"), "N", {"real", "1.23456789012345671677e+19"}},
        {15, "N", {"integer", "15"}},
        {2.5, "N", {"real", "2.5"}},
        {QStringLiteral("0000150037"), "V", {"real", "1500.37"}},
        {QStringLiteral("0000150000"), "V", {"integer", "1500"}},
        {QStringLiteral("1.234,56"), "X", {"real", "1234.56"}},
        {QStringLiteral("12345"), "V4", {"real", "1.2345"}},
        {QStringLiteral(""), "X", {"integer", "0"}},
    };
    for (const auto& c : casos) {
        const QString tipo = QString::fromLatin1(c.tipo);
        SCOPED_TRACE(QStringLiteral("%1 (%2)").arg(c.valor.toString(), tipo).toStdString());
        const int n = ++proximo;
        kormov::CamposSQL campos;
        campos.valor(QStringLiteral("N"), n);
        // Text cases go through campo's QString overload and the others through the QVariant one,
        // so both paths are exercised.
        if (c.valor.typeId() == QMetaType::QString) {
            campos.campo(QStringLiteral("V"), c.valor.toString(), tipo);
        } else {
            campos.campo(QStringLiteral("V"), c.valor, tipo);
        }
        ASSERT_EQ(campos.insere(conexao, QStringLiteral("VALORES")), 1);
        EXPECT_EQ(guardado(n), c.esperado);

        const int antigo = ++proximo;
        // The same value converted by Formata_Campo_SQL and bound directly must store identically,
        // and valores() must hold exactly that converted value.
        conexao.execute(QStringLiteral("INSERT INTO VALORES (N, V) VALUES (?, ?)"),
                        {antigo, kormov::Formata_Campo_SQL(c.valor, tipo)});
        EXPECT_EQ(guardado(antigo), guardado(n));
        EXPECT_EQ(campos.valores().at(1), kormov::Formata_Campo_SQL(c.valor, tipo));
    }
}

// Values given as they must be stored: each kind of number, text and date,
// and the null ones, as the converted values above.
TEST_F(ValoresGravadosTest, ValoresProntosGuardamSeuTipo) {
    const auto grava = [&](const auto& valor) {
        const int n = ++proximo;
        kormov::CamposSQL campos;
        campos.valor(QStringLiteral("N"), n).valor(QStringLiteral("V"), valor);
        EXPECT_EQ(campos.insere(conexao, QStringLiteral("VALORES")), 1);
        return guardado(n);
    };
    EXPECT_EQ(grava(QString()), (Guardado{"text", "''"}));
    EXPECT_EQ(grava(QStringLiteral("X")), (Guardado{"text", "'X'"}));
    EXPECT_EQ(grava(QVariant()), (Guardado{"null", "NULL"}));
    // A null QVariant typed as QString is stored as NULL, while the empty QString two lines on is
    // stored as ''.
    EXPECT_EQ(grava(QVariant(QMetaType::fromType<QString>())), (Guardado{"null", "NULL"}));
    EXPECT_EQ(grava(QVariant(QString())), (Guardado{"text", "''"}));
    EXPECT_EQ(grava(QVariant(QDate(1999, 12, 31))), (Guardado{"text", "'1999/12/31'"}));
    EXPECT_EQ(grava(QVariant(true)), (Guardado{"integer", "1"}));
    EXPECT_EQ(grava(QVariant(QByteArray("\x01\x02", 2))), (Guardado{"blob", "X'0102'"}));
    EXPECT_EQ(grava(qint16{930}), (Guardado{"integer", "930"}));
    EXPECT_EQ(grava(-5), (Guardado{"integer", "-5"}));
    EXPECT_EQ(grava(qlonglong{12345678901LL}), (Guardado{"integer", "12345678901"}));
    // The largest quint64 is stored as -1, its bits read as a signed 64-bit integer.
    EXPECT_EQ(grava(std::numeric_limits<quint64>::max()), (Guardado{"integer", "-1"}));
    EXPECT_EQ(grava(0.25f), (Guardado{"real", "0.25"}));
    EXPECT_EQ(grava(20000.5), (Guardado{"real", "20000.5"}));
    // 0.0 stays real; it does not collapse to integer 0.
    EXPECT_EQ(grava(0.0), (Guardado{"real", "0.0"}));
}

// A condition's values bind as they always did, a null one included.
TEST_F(ValoresGravadosTest, ValoresDaCondicaoDeUmaAlteracao) {
    conexao.execute(QStringLiteral("INSERT INTO VALORES (N, V) VALUES (1, NULL), (2, '')"));
    kormov::CamposSQL campos;
    campos.valor(QStringLiteral("V"), QStringLiteral("A"));
    // IS matches nulls as well as values. Row 2 holding '' is found by an empty QString and row 1
    // holding NULL by a null QVariant, so condition values keep null apart from empty.
    EXPECT_EQ(campos.atualiza(conexao, QStringLiteral("VALORES"),
                              QStringLiteral("N = ? AND V IS ?"), {2, QString()}),
              1);
    EXPECT_EQ(campos.atualiza(conexao, QStringLiteral("VALORES"),
                              QStringLiteral("N = ? AND V IS ?"), {1, QVariant()}),
              1);
    EXPECT_EQ(guardado(1), (Guardado{"text", "'A'"}));
    EXPECT_EQ(guardado(2), (Guardado{"text", "'A'"}));
}

// Rows of shapes that start alike and part later, written in turns: each
// row's values land in its own columns, and a bad name after the common start
// is still refused at once.
TEST_F(ComandoSQLTest, FormasQueComecamIguaisNaoSeConfundem) {
    conexao.execute(QStringLiteral("CREATE TABLE PARTES (A, B, C, D)"));
    const QString b = QStringLiteral("B");
    for (int i = 0; i < 6; ++i) {
        kormov::CamposSQL campos;
        // Every row starts with A and B and then adds C (i % 3 of 0 or 2) or D (i % 3 of 1).
        campos.valor(QStringLiteral("A"), i).valor(b, i * 10);
        if (i % 3 == 0) {
            campos.valor(QStringLiteral("C"), i * 100);
        } else if (i % 3 == 1) {
            campos.valor(QStringLiteral("D"), i * 1000);
        } else {
            // The same names, made anew: the same shape as the first kind.
            campos.valor(QStringLiteral("C").toLower().toUpper(), i * 100);
        }
        EXPECT_EQ(campos.insere(conexao, QStringLiteral("PARTES")), 1);
        kormov::CamposSQL ruim;
        ruim.valor(QStringLiteral("A"), i).valor(b, i);
        // After the same A, B start, bad names are still refused as soon as they are added.
        EXPECT_THROW(ruim.valor(QStringLiteral("C;"), 1), platform::Error);
        EXPECT_THROW(ruim.valor(QStringLiteral("D) VALUES (1); --"), 1), platform::Error);
    }
    auto rs = conexao.query(QStringLiteral("SELECT A, B, C, D FROM PARTES ORDER BY A"));
    ASSERT_EQ(rs.recordCount(), 6);
    for (int i = 0; !rs.atEnd(); rs.moveNext(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs.value(1).toInt(), i * 10);
        // C is null only on the D rows and D only on the others, so no row's values landed in
        // another shape's columns.
        EXPECT_EQ(rs.value(2).isNull(), i % 3 == 1);
        EXPECT_EQ(rs.value(3).isNull(), i % 3 != 1);
        EXPECT_EQ(rs.value(i % 3 == 1 ? 3 : 2).toInt(), i % 3 == 1 ? i * 1000 : i * 100);
    }
    // Fewer columns than a shape that starts alike is a shape of its own.
    kormov::CamposSQL curto;
    // A single column, a prefix of the longer shapes, builds its own one-column texts.
    curto.valor(QStringLiteral("A"), 99);
    EXPECT_EQ(curto.comandoInsert(QStringLiteral("PARTES")),
              QStringLiteral("INSERT INTO PARTES (A) VALUES (?)"));
    EXPECT_EQ(curto.comandoUpdate(QStringLiteral("PARTES"), QStringLiteral("A = ?")),
              QStringLiteral("UPDATE PARTES SET A = ? WHERE A = ?"));
}

}  // namespace
