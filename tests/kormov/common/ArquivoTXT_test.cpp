/*
 * Exercises kormov::ArquivoTXT, which holds one text file open at a time for reading, writing or
 * appending and reads it line by line. The tests write raw bytes into the fixture's program
 * folder, then read them back through AbrirArquivo, AtEndOfStream, LerLinha and FecharArquivo in
 * that order, comparing the result with expected strings. The cases cover each line-break form,
 * Windows-1252 decoding, very long lines, writing with CR LF, and the platform::Error numbers and
 * sources raised when a file is missing, unopened, closed twice or read past its end.
 */
#include "kormov/common/ArquivoTXT.h"
#include "platform/errors/Error.h"
#include "platform/text/Windows1252.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QFile>

namespace {

class ArquivoTXTTest : public testsupport::ProgramFolderTest {
protected:
    // Writes the bytes as given, since the file is opened without text translation, and returns
    // the full path so the call can be passed straight to leTudo.
    QString grava(const QString& nome, const QByteArray& bytes) {
        QFile f(path(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(nome);
    }
    QByteArray le(const QString& nome) {
        QFile f(path(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Reads until AtEndOfStream, so an empty file yields an empty list; the false passed to
    // AbrirArquivo keeps a missing file from being created (see ArquivoAusente), so a wrong path
    // raises an error instead of reading nothing.
    QStringList leTudo(const QString& arquivo) {
        Arquivo_Texto.AbrirArquivo(arquivo, kormov::ArquivoTXT::ParaLeitura, false);
        QStringList linhas;
        while (!Arquivo_Texto.AtEndOfStream()) {
            linhas << Arquivo_Texto.LerLinha(arquivo, false);
        }
        Arquivo_Texto.FecharArquivo();
        return linhas;
    }

    // Kept for the whole test and reopened by each helper call, so the tests also exercise reusing
    // one object across files.
    kormov::ArquivoTXT Arquivo_Texto;
};

// Each case rewrites REC.TXT. A final break adds no empty line but every extra break does, e.g.
// "\r\n\r\nC" gives two empty lines and then C.
TEST_F(ArquivoTXTTest, LinhasComoOArquivoAsTraz) {
    const struct {
        const char* bytes;
        QStringList linhas;
    } casos[] = {
        {"", {}},
        {"A\r\nB\r\n", {QStringLiteral("A"), QStringLiteral("B")}},
        {"A\r\nB", {QStringLiteral("A"), QStringLiteral("B")}},
        {"A\nB\n", {QStringLiteral("A"), QStringLiteral("B")}},
        {"\r\n\r\nC", {QString(), QString(), QStringLiteral("C")}},
        {"JOS\xc9 CONCEI\xc7\xc3O\r\n", {QStringLiteral("JOSÉ CONCEIÇÃO")}},
        // Bare CR ends a line as LF and CR LF do, mixed in one file or not.
        {"A\rB\r", {QStringLiteral("A"), QStringLiteral("B")}},
        {"A\rB", {QStringLiteral("A"), QStringLiteral("B")}},
        {"A\r\rB\n\r\nC\r",
         {QStringLiteral("A"), QString(), QStringLiteral("B"), QString(), QStringLiteral("C")}},
        {"\r", {QString()}},
    };
    for (const auto& c : casos) {
        // Streaming the raw bytes after a failure shows which input it came from.
        EXPECT_EQ(leTudo(grava(QStringLiteral("REC.TXT"), QByteArray(c.bytes))), c.linhas)
            << c.bytes;
    }
}

TEST_F(ArquivoTXTTest, CadaByteComoOWindows1252ODecodifica) {
    // Lines of plain ASCII, of every other byte, and both mixed, of lengths
    // around the eight bytes read at a time: each reads as the code page says.
    QByteArray ascii;
    QByteArray altos;
    // Bytes 1 to 255 except LF and CR are split into ASCII, below 0x80, and high bytes.
    for (int b = 1; b < 256; ++b) {
        if (b != '\n' && b != '\r') {
            (b < 0x80 ? ascii : altos) += static_cast<char>(b);
        }
    }
    QList<QByteArray> linhas = {ascii, altos, ascii + altos, altos + ascii};
    // For n from 1 to 17 this adds n ASCII bytes, n-1 ASCII bytes ending in one high byte, and one
    // high byte followed by n-1 ASCII bytes, so a high byte lands at each position across two
    // eight-byte reads.
    for (int n = 1; n <= 17; ++n) {
        linhas << ascii.left(n) << ascii.left(n - 1) + '\xe9' << '\x80' + ascii.left(n - 1);
    }
    QByteArray bytes;
    QStringList esperadas;
    for (const QByteArray& l : linhas) {
        bytes += l + "\r\n";
        // Expected text comes from the platform decoder, not from the reader under test.
        esperadas << platform::text::decodeWindows1252(l);
    }
    EXPECT_EQ(leTudo(grava(QStringLiteral("BYTES.TXT"), bytes)), esperadas);
}

TEST_F(ArquivoTXTTest, LinhasLongasInteirasSejaQualForSeuTamanho) {
    // Lines around and far past any reading buffer's size, one ending the
    // file without its line break.
    QByteArray bytes;
    QStringList esperadas;
    int n = 0;
    // Sizes straddle powers of two and reach 70000; the last one, 3, is written with no break, so
    // the file ends mid-line.
    for (const int tamanho : {1, 254, 255, 256, 257, 511, 512, 513, 1023, 1024, 1025, 2047, 5000, 70000, 3}) {
        const QByteArray linha(tamanho, static_cast<char>('A' + n++ % 26));
        // n has already been incremented, so the first line (n=1) ends in CR LF, the second (n=2)
        // in LF and the third (n=3) in a bare CR, and the pattern repeats.
        bytes += linha + (tamanho == 3 ? "" : (n % 3 == 0 ? "\r" : (n % 2 ? "\r\n" : "\n")));
        esperadas << QString::fromLatin1(linha);
    }
    EXPECT_EQ(leTudo(grava(QStringLiteral("LONGAS.TXT"), bytes)), esperadas);
}

// Opening for writing starts the file over and opening for appending adds after it; the raw bytes
// show both lines in Windows-1252 with CR LF, and reading them back must restore the original
// text.
TEST_F(ArquivoTXTTest, EscreveWindows1252ComCRLF) {
    const QString arquivo = path(QStringLiteral("SAIDA.TXT"));
    Arquivo_Texto.AbrirArquivo(arquivo, kormov::ArquivoTXT::ParaEscrita);
    Arquivo_Texto.EscreverLinha(QStringLiteral("AÇÃO"));
    Arquivo_Texto.FecharArquivo();
    Arquivo_Texto.AbrirArquivo(arquivo, kormov::ArquivoTXT::ParaAnexar);
    Arquivo_Texto.EscreverLinha(QStringLiteral("ÚLTIMA"));
    Arquivo_Texto.FecharArquivo();
    EXPECT_EQ(le(QStringLiteral("SAIDA.TXT")), QByteArray("A\xc7\xc3O\r\n\xdaLTIMA\r\n"));
    EXPECT_EQ(leTudo(arquivo), (QStringList{QStringLiteral("AÇÃO"), QStringLiteral("ÚLTIMA")}));
}

TEST_F(ArquivoTXTTest, ArquivoAusente) {
    const QString ausente = path(QStringLiteral("NAOHA.TXT"));
    // When creation is turned off, a missing file raises 53 from the open routine and nothing is
    // left on disk.
    try {
        Arquivo_Texto.AbrirArquivo(ausente, kormov::ArquivoTXT::ParaLeitura, false);
        ADD_FAILURE() << "abriu um arquivo ausente";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 53);
        EXPECT_EQ(e.source(), QStringLiteral("ARQUIVO TXT - Abrir Arquivo"));
    }
    EXPECT_FALSE(QFile::exists(ausente));

    // Creating it on the way (the default) opens it empty.
    Arquivo_Texto.AbrirArquivo(ausente, kormov::ArquivoTXT::ParaLeitura);
    EXPECT_TRUE(QFile::exists(ausente));
    EXPECT_TRUE(Arquivo_Texto.AtEndOfStream());
    Arquivo_Texto.FecharArquivo();

    // Creation does not make missing folders, so this path raises 76 instead.
    try {
        Arquivo_Texto.AbrirArquivo(path(QStringLiteral("nao/ha/pasta.txt")),
                                   kormov::ArquivoTXT::ParaLeitura);
        ADD_FAILURE() << "criou num caminho ausente";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 76);
        EXPECT_EQ(e.source(), QStringLiteral("ARQUIVO TXT - Abrir Arquivo"));
    }
}

// Calls on a reader that was never opened raise 91; the source names the routine for CriarArquivo
// but is only "KORMOV" for the others.
TEST_F(ArquivoTXTTest, ErrosSemArquivoAberto) {
    const struct {
        const char* caso;
        void (*acao)(kormov::ArquivoTXT&);
        int numero;
        const char* origem;
    } casos[] = {
        {"fechar", [](kormov::ArquivoTXT& a) { a.FecharArquivo(); }, 91, "KORMOV"},
        {"ler", [](kormov::ArquivoTXT& a) { a.LerLinha(); }, 91, "KORMOV"},
        {"fim", [](kormov::ArquivoTXT& a) { (void)a.AtEndOfStream(); }, 91, "KORMOV"},
        {"criar", [](kormov::ArquivoTXT& a) { a.CriarArquivo(QStringLiteral("/tmp/x")); }, 91,
         "ARQUIVO TXT - Criar Arquivo"},
    };
    for (const auto& c : casos) {
        // A fresh object for each case, so no case can leave a file open for the next one.
        kormov::ArquivoTXT novo;
        try {
            c.acao(novo);
            ADD_FAILURE() << c.caso;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.numero) << c.caso;
            EXPECT_EQ(e.source(), QString::fromUtf8(c.origem)) << c.caso;
        }
    }

    // Closing twice: the second close has nothing to close.
    Arquivo_Texto.AbrirArquivo(grava(QStringLiteral("A.TXT"), "x"),
                               kormov::ArquivoTXT::ParaLeitura);
    Arquivo_Texto.FecharArquivo();
    try {
        Arquivo_Texto.FecharArquivo();
        ADD_FAILURE() << "segundo fechamento";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 91);
    }
}

TEST_F(ArquivoTXTTest, LerAlemDoFimELeituraContinuaNoNovoArquivo) {
    const QString a = grava(QStringLiteral("A.TXT"), "A1\r\nA2\r\n");
    const QString b = grava(QStringLiteral("B.TXT"), "B1\r\n");
    Arquivo_Texto.AbrirArquivo(a, kormov::ArquivoTXT::ParaLeitura, false);
    EXPECT_EQ(Arquivo_Texto.LerLinha(), QStringLiteral("A1"));
    // Opening B while A is still open replaces it: the next line comes from B, not A2.
    Arquivo_Texto.AbrirArquivo(b, kormov::ArquivoTXT::ParaLeitura, false);
    EXPECT_EQ(Arquivo_Texto.LerLinha(), QStringLiteral("B1"));
    EXPECT_TRUE(Arquivo_Texto.AtEndOfStream());
    // Reading past the end raises 62.
    try {
        Arquivo_Texto.LerLinha();
        ADD_FAILURE() << "leu além do fim";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 62);
    }
    // The file stays open after that error; the caller closes it.
    EXPECT_TRUE(Arquivo_Texto.aberto());
    Arquivo_Texto.FecharArquivo();
}

}  // namespace
