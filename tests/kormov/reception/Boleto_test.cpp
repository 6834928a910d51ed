/*
 * Tests that receiving a return file stores each payment slip, records 12 to 16, in the BOLETO
 * table field by field for both layouts, and that a slip with missing, repeated or disordered
 * parts refuses the whole file. The fixture builds its column list and its expected row from the
 * same camposBoleto() table the file builder writes from, so a field added there is checked here
 * without further change. Each test builds a file with arquivo(), adds an invoice with
 * faturaCompleta(), then calls recebe() or expectRecusado(); linhas() gives each row as its values
 * joined by '|'.
 */
#include "tests/kormov/reception/RecepcaoFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::ArquivoRecebidoTeste;
using Boleto = ArquivoRecebidoTeste::Boleto;

// Every case in BoletoIncompletoRecusaOArquivoInteiro must fail with this message, whichever part
// is missing.
const QString kErroDeIntegridade = QStringLiteral("Erro de Integridade no Arquivo Recebido");

class BoletoTest : public testsupport::RecepcaoTest {
protected:
    // The BOLETO columns of the slip fields, in the builder's order, then the
    // nine instruction lines.
    static QString colunasBoleto() {
        // The column order must match esperado(): the query's row and the expected string are
        // compared position by position after joining.
        QStringList colunas;
        for (const auto& c : ArquivoRecebidoTeste::camposBoleto()) {
            colunas << QString::fromLatin1(c.coluna);
        }
        // The nine instruction columns follow the fields, so a slip's instrucoes must line up with
        // BOL_DESCR_1 onward.
        for (int i = 1; i <= 9; ++i) {
            colunas << QStringLiteral("BOL_DESCR_%1").arg(i);
        }
        return colunas.join(QStringLiteral(", "));
    }
    // What the slip's row must hold: every field as written, trimmed, an
    // apostrophe stored as a blank.
    static QString esperado(const Boleto& b) {
        QStringList valores;
        for (const auto& c : ArquivoRecebidoTeste::camposBoleto()) {
            // A pointer to member reads each field in the table's order; e.g. "PAGUE NO BANCO
            // D'ÁGUA" becomes "PAGUE NO BANCO D ÁGUA".
            valores << (b.*c.campo).trimmed().replace(QLatin1Char('\''), QLatin1Char(' '));
        }
        for (const QString& i : b.instrucoes) {
            valores << i.trimmed().replace(QLatin1Char('\''), QLatin1Char(' '));
        }
        return valores.join(QLatin1Char('|'));
    }
    QStringList boletos() {
        // rowid keeps insertion order, so the slips come back in the order they appear in the
        // file.
        return linhas(QStringLiteral("SELECT %1 FROM BOLETO ORDER BY rowid").arg(colunasBoleto()));
    }
    static Boleto outroBoleto() {
        Boleto b;
        for (const auto& c : ArquivoRecebidoTeste::camposBoleto()) {
            // Filling each field to its full width with '9' leaves nothing to trim, so the stored
            // row shows every column of the field was read.
            b.*c.campo = QString(c.largura, QLatin1Char('9'));
        }
        for (QString& i : b.instrucoes) {
            i = QString(71, QLatin1Char('Z'));
        }
        return b;
    }
};

TEST_F(BoletoTest, FaturaDeCadaGeracaoGravaOBoletoCampoACampo) {
    for (const bool novo : {true, false}) {
        Boleto b;
        // The apostrophe must be stored as a blank, while the accented letter is kept.
        b.instrucoes[3] = QStringLiteral("PAGUE NO BANCO D'ÁGUA");
        b.obsVencimento = QStringLiteral("VENCE NO SÁBADO");
        // An all-blank field is stored empty after trimming.
        b.usoBanco = QStringLiteral("          ");
        // Leading blanks are not part of a value.
        b.carteira = QStringLiteral("    175");
        // Distinct invoice numbers let both layouts' rows coexist, which the final query relies
        // on.
        const qint64 fatura = novo ? 1234 : 1235;
        ArquivoRecebidoTeste a = arquivo(novo, fatura);
        a.faturaCompleta({ArquivoRecebidoTeste::Vida{}}, b);
        ASSERT_TRUE(recebe(a)) << novo;
        // The row starts with group, invoice and re-invoice 0, then every slip column.
        EXPECT_EQ(linhas(QStringLiteral("SELECT BOL_CODSBG, BOL_FATURA, BOL_REFATURA, %1 FROM "
                                        "BOLETO WHERE BOL_FATURA = ?")
                             .arg(colunasBoleto()),
                         {fatura}),
                  QStringList{QStringLiteral("%1|%2|0|").arg(kGrupo).arg(fatura) + esperado(b)})
            << novo;
        // The remark, the typeable line and the bar code, each where it belongs.
        EXPECT_EQ(linhas(QStringLiteral("SELECT BOL_OBS_VENCTO, BOL_BARRAS, BOL_COD_BARRAS, "
                                        "BOL_LANCAM_FINAN, BOL_DESCR_4, typeof(BOL_FATURA) FROM "
                                        "BOLETO WHERE BOL_FATURA = ?"),
                         {fatura}),
                  QStringList{QStringLiteral("VENCE NO SÁBADO|") + b.linhaDigitavel +
                              QLatin1Char('|') + b.codigoBarras +
                              QStringLiteral("|12345678901|PAGUE NO BANCO D ÁGUA|integer")});
    }
    // Every loaded invoice keeps its slip.
    EXPECT_EQ(linhas(QStringLiteral("SELECT BOL_FATURA FROM BOLETO ORDER BY BOL_FATURA")),
              (QStringList{"1234", "1235"}));
}

TEST_F(BoletoTest, DoisBoletosNoArquivoEOsCamposDeLarguraCheia) {
    Boleto primeiro;
    const Boleto segundo = outroBoleto();
    ArquivoRecebidoTeste a = arquivo(true);
    a.faturaCompleta({ArquivoRecebidoTeste::Vida{}}, primeiro);
    // Appends a second complete slip after the one the invoice brought.
    a.boleto(segundo);
    ASSERT_TRUE(recebe(a));
    // The second slip starts empty: nothing of the first one leaks into it.
    EXPECT_EQ(boletos(), (QStringList{esperado(primeiro), esperado(segundo)}));
}

TEST_F(BoletoTest, LinhaCurtaDaOQueExiste) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.faturaCompleta({ArquivoRecebidoTeste::Vida{}});
    // A second slip whose last line ends inside its first instruction.
    Boleto b;
    for (int tipo = 12; tipo <= 15; ++tipo) {
        a.parteBoleto(tipo, b);
    }
    // A raw record 16 whose text stops after "  ÚLTIMA": the first instruction it carries gets
    // "ÚLTIMA" (trimmed) and the later two stay empty, while the first slip keeps its defaults.
    a.linhaCrua(a.chave(QStringLiteral("16"), static_cast<int>(a.linhas().size())) +
                QStringLiteral("  ÚLTIMA"));
    ASSERT_TRUE(recebe(a));
    EXPECT_EQ(linhas(QStringLiteral("SELECT '[' || BOL_DESCR_7 || '][' || BOL_DESCR_8 || '][' || "
                                    "BOL_DESCR_9 || ']' FROM BOLETO ORDER BY rowid")),
              (QStringList{"[][OUVIDORIA 0800 000 0001][FIM]", "[ÚLTIMA][][]"}));
}

TEST_F(BoletoTest, BoletoIncompletoRecusaOArquivoInteiro) {
    const Boleto b;
    // Each case is a step that appends the given part types; the types are copied into the step,
    // and the slip b is shared by reference.
    const auto partes = [&b](std::vector<int> tipos) {
        return [&b, tipos](ArquivoRecebidoTeste& a) {
            for (const int t : tipos) {
                a.parteBoleto(t, b);
            }
        };
    };
    const struct {
        const char* nome;
        std::function<void(ArquivoRecebidoTeste&)> depois;
    } casos[] = {
        {"12 a 15 sem 16", partes({12, 13, 14, 15})},
        {"12 a 14 sem 15 e 16", partes({12, 13, 14})},
        {"só o 15", partes({15})},
        {"só o 16", partes({16})},
        {"fora de ordem", partes({12, 14, 13, 15, 16})},
        {"dois 12 para um boleto", partes({12, 12, 13, 14, 15, 16})},
        {"segundo boleto sem o 16", partes({12, 13, 14, 15, 16, 12, 13, 14, 15})},
        {"segundo boleto sem o 13", partes({12, 13, 14, 15, 16, 12, 14, 15, 16})},
    };
    for (const auto& c : casos) {
        for (const bool novo : {true, false}) {
            ArquivoRecebidoTeste a = arquivo(novo);
            a.faturaCompleta({ArquivoRecebidoTeste::Vida{}});
            // The whole slip the invoice came with goes; the case's parts stay.
            QStringList linhas = a.linhas();
            ArquivoRecebidoTeste semBoleto = arquivo(novo);
            for (const QString& l : linhas) {
                // Columns 25 and 26 of every line hold the record type.
                const int tipo = l.mid(24, 2).toInt();
                if (tipo < 12 || tipo > 16) {
                    semBoleto.linhaCrua(l);
                }
            }
            c.depois(semBoleto);
            SCOPED_TRACE(std::string(c.nome) + (novo ? " (novo)" : " (antigo)"));
            expectRecusado(semBoleto, kErroDeIntegridade);
        }
    }
}

}  // namespace
