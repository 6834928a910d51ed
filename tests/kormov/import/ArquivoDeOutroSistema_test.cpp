// Import files as other systems save them: other line ends, stray bytes.
// Each goes through the window as the user runs an import.
#include "kormov/import/frmImportacao.h"
#include "tests/kormov/import/ImportacaoFixture.h"
#include "tests/kormov/import/JanelaImportacao.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace importtest;
using platform::ui::Answer;
using platform::ui::MessageBoxSeam;

// Each test picks its file in the window and runs the import the way a user does.
class ArquivoDeOutroSistemaTest : public JanelaImportacaoTest {
protected:
    // The file chosen and imported as a whole population or as movements.
    void importa(const QString& nome, const QByteArray& bytes, bool massaToda) {
        write(nome, bytes);
        escolheArquivo(*janela, folder(), nome);
        // The answer is queued before the click, so the question the click raises (whole
        // population or movements) is answered without a person.
        MessageBoxSeam::setNextAnswer(massaToda ? Answer::Yes : Answer::No);
        auto* ok = janela->findChild<QPushButton*>(QStringLiteral("Command1"));
        // The import runs inside this click, so by the time it returns its messages are recorded
        // and the window's lists are filled.
        QTest::mouseClick(ok, Qt::LeftButton);
    }
};

// Three people of a whole population, each stored, their lines ended by `fim`.
QByteArray massaDeTres(const QByteArray& fim) {
    QByteArray bytes;
    // Each line uses movement "0", the whole-population form, with one of the three fixture CPFs.
    for (const qint64 base : {111444777, 222555888, 333666999}) {
        bytes += platform::text::encodeWindows1252(
                     LinhaPadrao{.mov = "0", .cpf = cpfValido(base)}.monta()) +
                 fim;
    }
    return bytes;
}

TEST_F(ArquivoDeOutroSistemaTest, CadaFimDeLinhaLeCadaPessoaENaoOfereceExclusao) {
    // All three people are already stored with movement 2, so a full population naming each of
    // them leaves nobody absent.
    for (const qint64 base : {111444777, 222555888, 333666999}) {
        armazenado(cpfValido(base), 1, 2);
    }
    const struct {
        const char* caso;
        QByteArray fim;
    } casos[] = {{"CR", "\r"}, {"LF", "\n"}, {"CR LF", "\r\n"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Cleared for each case, so the texts read below come from this case's import only.
        MessageBoxSeam::clear();
        importa(QStringLiteral("MASSA.TXT"), massaDeTres(c.fim), true);
        const QStringList t = textosMostrados();
        // Nobody absent means the window says there is nothing to exclude, and the exclusion tab
        // stays disabled.
        EXPECT_TRUE(t.contains("Não há segurados para excluir")) << t.join(" # ").toStdString();
        EXPECT_TRUE(linhasDaLista(*janela, "Lsw_Excluir").isEmpty());
        EXPECT_TRUE(linhasDaLista(*janela, "Lsw_Rejeitados").isEmpty());
        EXPECT_FALSE(janela->findChild<QTabWidget*>(QStringLiteral("STab"))->isTabEnabled(1));
        for (const qint64 base : {111444777, 222555888, 333666999}) {
            // Field 0 is MOV_TPMOV; it stays "2" because the file repeats what was stored.
            EXPECT_EQ(movimento(cpfValido(base), 1).section('|', 0, 0), "2");
        }
        EXPECT_EQ(contaMovimento(), 3);
    }
}

TEST_F(ArquivoDeOutroSistemaTest, LinhasTerminadasEmCRContamUmaAUma) {
    QByteArray bytes;
    for (const qint64 base : {111444777, 222555888, 333666999}) {
        // Lines ended by CR alone; for all three to count, the reader must split lines at a lone
        // CR.
        bytes +=
            platform::text::encodeWindows1252(LinhaPadrao{.cpf = cpfValido(base)}.monta()) + '\r';
    }
    importa(QStringLiteral("MOV.TXT"), bytes, false);
    const QStringList t = textosMostrados();
    // Guards the indexing below; the second text shown holds the totals.
    ASSERT_GE(t.size(), 2);
    EXPECT_TRUE(t[1].contains("Total de registros processados -> 3")) << t[1].toStdString();
    EXPECT_TRUE(t[1].contains("Total de registros aceitos     -> 3")) << t[1].toStdString();
    EXPECT_EQ(contaMovimento(), 3);
}

TEST_F(ArquivoDeOutroSistemaTest, ByteNuloDizACausaENaoImportaNada) {
    armazenado(kOutro, 1, 2);
    QByteArray bytes = massaDeTres("\r\n");
    // A zero in the second person's name.
    const qsizetype segunda = bytes.indexOf("\r\n") + 2;
    bytes[segunda + 20] = '\0';
    importa(QStringLiteral("NULO.TXT"), bytes, true);
    const QStringList t = textosMostrados();
    // Exactly two texts: a null byte stops the import with one message instead of one per line.
    ASSERT_EQ(t.size(), 2) << t.join(" # ").toStdString();
    EXPECT_TRUE(t[1].contains("caractere nulo")) << t[1].toStdString();
    EXPECT_TRUE(t[1].contains("linha 2")) << t[1].toStdString();
    EXPECT_FALSE(t[1].contains("UTF")) << t[1].toStdString();
    EXPECT_TRUE(t[1].contains("Nenhum segurado foi importado"));
    EXPECT_TRUE(linhasDaLista(*janela, "Lsw_Excluir").isEmpty());
    // The stored person is still the only row and keeps movement 2, so the bad file changed
    // nothing.
    EXPECT_EQ(contaMovimento(), 1);
    EXPECT_EQ(movimento(kOutro, 1).section('|', 0, 0), "2");
}

TEST_F(ArquivoDeOutroSistemaTest, UTF16SemMarcaContinuaUTF16) {
    const QString texto = LinhaPadrao{.cpf = kTitular}.monta() + QStringLiteral("\r\n");
    importa(QStringLiteral("U16.TXT"),
            QByteArray(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2), false);
    const QStringList t = textosMostrados();
    ASSERT_EQ(t.size(), 2) << t.join(" # ").toStdString();
    EXPECT_TRUE(t[1].contains("UTF-16")) << t[1].toStdString();
    EXPECT_EQ(contaMovimento(), 0);
}

}  // namespace
