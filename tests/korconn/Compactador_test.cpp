/*
 * Tests the Compactador archive class with real zip files made through libzip. Files in ENV are
 * packed into one archive and extracted into REC. Extraction must refuse entries that leave REC,
 * damaged or missing archives, and archives beyond the entry and size limits, writing nothing in
 * each refused case. craft and packed build archives directly, so names and declared sizes can
 * hold what normal packing would not give. The order of calls is AdicionarArquivo per name,
 * DefinirArquivo, then Compactar (0 on success) or Descompactar (nonzero on success), with
 * MotivoDaFalha giving the refusal reason.
 */
#include "korconn/Compactador.h"

#include "tests/korconn/ArquivoForjado.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace {

using korconn::Compactador;

// Every test gets empty ENV and REC folders inside a fresh program folder.
class CompactadorTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        QDir(folder()).mkpath(QStringLiteral("ENV"));
        QDir(folder()).mkpath(QStringLiteral("REC"));
    }

    // An archive made by hand, with whatever entry names a crafted file may hold.
    void craft(const QString& relative, const std::vector<std::string>& names) {
        int error = 0;
        // ZIP_TRUNCATE discards an archive left at the same path by an earlier loop pass, so each
        // crafted archive holds only the given names.
        zip_t* z = zip_open(QFile::encodeName(path(relative)).constData(),
                            ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        // The buffer is static because a source made with freep 0 keeps only a pointer, and libzip
        // reads the data at zip_close, after the loop ends.
        static const char content[] = "conteudo";
        for (const std::string& name : names) {
            zip_source_t* s = zip_source_buffer(z, content, sizeof content - 1, 0);
            // ZIP_FL_ENC_RAW stores the name bytes as given, so backslashes and ".." reach the
            // archive unchanged.
            ASSERT_GE(zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_RAW), 0) << name;
        }
        ASSERT_EQ(zip_close(z), 0);
    }

    // An archive of the entries, each holding its content, as bytes.
    QByteArray packed(const std::vector<std::pair<std::string, QByteArray>>& entries) {
        // The archive is built in a scratch file, read back as bytes and removed. Each entry's
        // content must stay alive until zip_close, which the caller's vector ensures.
        const QString scratch = path(QStringLiteral("scratch.zip"));
        int error = 0;
        zip_t* z =
            zip_open(QFile::encodeName(scratch).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(z, nullptr);
        for (const auto& [name, content] : entries) {
            zip_source_t* s = zip_source_buffer(z, content.constData(), content.size(), 0);
            EXPECT_GE(zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_RAW), 0) << name;
        }
        EXPECT_EQ(zip_close(z), 0);
        const QByteArray bytes = read(QStringLiteral("scratch.zip"));
        QFile::remove(scratch);
        return bytes;
    }

    // What the folder holds, hidden files included.
    QStringList received() const {
        // Hidden and system files are listed too, so a leftover dot-named temporary file cannot
        // slip past the checks that REC is empty.
        return QDir(path(QStringLiteral("REC")))
            .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
};

// All 256 byte values plus mixed line ends make sure the round trip changes no byte and translates
// no newline.
TEST_F(CompactadorTest, CompressedFilesComeBackUnchanged) {
    QByteArray binary;
    for (int i = 0; i < 256; ++i) {
        binary.append(static_cast<char>(i));
    }
    binary.append("\r\n\n\r");
    write(QStringLiteral("ENV/1234567890123_20240131120000.txt"), binary);
    write(QStringLiteral("ENV/outro.txt"), QByteArray("linha\r\n"));

    Compactador compactar;
    compactar.AdicionarArquivo(QStringLiteral("1234567890123_20240131120000.txt"));
    compactar.AdicionarArquivo(QStringLiteral("outro.txt"));
    compactar.DefinirArquivo(path(QStringLiteral("ENV/1234567890123_20240131120000.zsg")));
    ASSERT_EQ(compactar.Compactar(path(QStringLiteral("ENV"))), 0);

    Compactador extrair;
    extrair.DefinirArquivo(path(QStringLiteral("ENV/1234567890123_20240131120000.zsg")));
    // Descompactar reports success as nonzero, the opposite of Compactar.
    EXPECT_NE(extrair.Descompactar(path(QStringLiteral("REC"))), 0);
    EXPECT_EQ(read(QStringLiteral("REC/1234567890123_20240131120000.txt")), binary);
    EXPECT_EQ(read(QStringLiteral("REC/outro.txt")), QByteArray("linha\r\n"));
}

// Three failures: no archive path set, a listed file missing from the folder, and a name that
// climbs out of it with "../".
TEST_F(CompactadorTest, CompressionFailsWithoutArchivePathOrFile) {
    write(QStringLiteral("ENV/a.txt"), "a");
    struct Case {
        const char* archive;
        const char* name;
    };
    for (const Case& c :
         {Case{"", "a.txt"}, Case{"ENV/a.zsg", "falta.txt"}, Case{"ENV/a.zsg", "../a.txt"}}) {
        Compactador compactar;
        compactar.AdicionarArquivo(QString::fromUtf8(c.name));
        // An empty archive string means DefinirArquivo is never called.
        if (*c.archive != '\0') {
            compactar.DefinirArquivo(path(QString::fromUtf8(c.archive)));
        }
        EXPECT_NE(compactar.Compactar(path(QStringLiteral("ENV"))), 0)
            << c.archive << " " << c.name;
    }
}

// A parent path, a subfolder, an absolute path, a backslash parent and a bare ".." each make the
// whole archive refused before any entry is written.
TEST_F(CompactadorTest, ExtractionRefusesEveryEntryThatLeavesThePlainFolder) {
    for (const std::string& crafted :
         {std::string("../x"), std::string("sub/x"), std::string("/tmp/x"), std::string("..\\x"),
          std::string("..")}) {
        craft(QStringLiteral("REC/M1234567890123.zsg"), {"M1234567890123.txt", crafted});
        Compactador extrair;
        extrair.DefinirArquivo(path(QStringLiteral("REC/M1234567890123.zsg")));
        EXPECT_EQ(extrair.Descompactar(path(QStringLiteral("REC"))), 0) << crafted;
        // Nothing at all is written, not even the harmless entry before it.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("REC/M1234567890123.txt")))) << crafted;
        // "../x" taken from REC would land in the program folder, here.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("x"))));
    }
}

TEST_F(CompactadorTest, ExtractionFailsOnMissingOrDamagedArchive) {
    write(QStringLiteral("REC/ruim.zsg"), "isto nao e um arquivo compactado");
    for (const char* archive : {"REC/ruim.zsg", "REC/falta.zsg"}) {
        Compactador extrair;
        extrair.DefinirArquivo(path(QString::fromUtf8(archive)));
        EXPECT_EQ(extrair.Descompactar(path(QStringLiteral("REC"))), 0) << archive;
    }
}

// Each case must fail, give a reason containing the expected text and leave REC empty: a total
// declared size over 1024 MB, more entries than the limit, a declared size that does not match the
// content, and a hidden name.
TEST_F(CompactadorTest, ExtractionRefusesArchivesBeyondItsLimitsAndWritesNothing) {
    const QByteArray invoice(4096, 'F');
    const QByteArray large(1 << 20, 'Z');
    std::vector<std::pair<std::string, QByteArray>> tooMany;
    // i runs up to kMaximoEntradas inclusive, giving exactly one entry over the limit.
    for (int i = 0; i <= Compactador::kMaximoEntradas; ++i) {
        tooMany.emplace_back("F" + std::to_string(i) + ".TXT", QByteArray("x"));
    }
    // As the case descriptions show, this packs the entries and then sets the size recorded for
    // the named entry to the given value.
    const auto declared = [&](const char* name, std::uint64_t size,
                              const std::vector<std::pair<std::string, QByteArray>>& entries) {
        return korconn::teste::ComTamanhoDeclarado(packed(entries), QByteArray(name),
                                                   static_cast<std::uint32_t>(size));
    };
    const struct {
        const char* what;
        QByteArray archive;
        const char* reason;
    } cases[] = {
        {"one entry declaring 2 GiB",
         declared("M1234567890123.TXT", std::uint64_t{1} << 31, {{"M1234567890123.TXT", large}}),
         "passa do limite de 1024 MB"},
        {"two entries of 600 MiB each",
         korconn::teste::ComTamanhoDeclarado(
             declared("A.TXT", 600u << 20, {{"A.TXT", large}, {"B.TXT", large}}),
             QByteArray("B.TXT"), 600u << 20),
         "passa do limite"},
        {"an entry holding more than the 10 bytes it declares",
         declared("B.TXT", 10, {{"A.TXT", invoice}, {"B.TXT", large}}),
         "não tem o tamanho que declara"},
        {"an entry holding less than it declares",
         declared("B.TXT", 2u << 20, {{"A.TXT", invoice}, {"B.TXT", large}}),
         "não tem o tamanho que declara"},
        {"more entries than the limit", packed(tooMany), "mais que o limite de 1000"},
        {"a hidden name", packed({{"A.TXT", invoice}, {".novo.abcdef", invoice}}),
         "nome de arquivo inválido"},
    };
    // REC is recreated for each case, so received() sees only this case's output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path(QStringLiteral("REC"))).removeRecursively();
        QDir(folder()).mkpath(QStringLiteral("REC"));
        write(QStringLiteral("arquivo.zsg"), c.archive);
        Compactador extrair;
        extrair.DefinirArquivo(path(QStringLiteral("arquivo.zsg")));
        EXPECT_EQ(extrair.Descompactar(path(QStringLiteral("REC"))), 0);
        EXPECT_TRUE(extrair.MotivoDaFalha().contains(QString::fromUtf8(c.reason)))
            << extrair.MotivoDaFalha().toStdString();
        // Not a byte: neither the entries before the bad one nor a temporary file.
        EXPECT_EQ(received(), QStringList());
    }
}

// Exactly kMaximoEntradas entries pass, all are written, and F999.TXT reads back its own number;
// the reason stays empty on success.
TEST_F(CompactadorTest, ExtractionAtTheLimitsSucceeds) {
    std::vector<std::pair<std::string, QByteArray>> entries;
    for (int i = 0; i < Compactador::kMaximoEntradas; ++i) {
        entries.emplace_back("F" + std::to_string(i) + ".TXT", QByteArray::number(i));
    }
    write(QStringLiteral("arquivo.zsg"), packed(entries));
    Compactador extrair;
    extrair.DefinirArquivo(path(QStringLiteral("arquivo.zsg")));
    EXPECT_NE(extrair.Descompactar(path(QStringLiteral("REC"))), 0);
    EXPECT_EQ(received().size(), Compactador::kMaximoEntradas);
    EXPECT_EQ(read(QStringLiteral("REC/F999.TXT")), QByteArray("999"));
    EXPECT_TRUE(extrair.MotivoDaFalha().isEmpty());
}

// A link at the entry's name that points outside REC is replaced by a regular file, and its target
// is left untouched.
TEST_F(CompactadorTest, ExtractionReplacesALinkInsteadOfWritingThroughIt) {
    write(QStringLiteral("fora.txt"), "arquivo de fora da pasta");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("fora.txt")),
                            path(QStringLiteral("REC/M1234567890123.TXT"))));
    write(QStringLiteral("REC/M1234567890123.zsg"),
          packed({{"M1234567890123.TXT", QByteArray("fatura recebida")}}));
    Compactador extrair;
    extrair.DefinirArquivo(path(QStringLiteral("REC/M1234567890123.zsg")));
    ASSERT_NE(extrair.Descompactar(path(QStringLiteral("REC"))), 0);
    EXPECT_EQ(read(QStringLiteral("fora.txt")), QByteArray("arquivo de fora da pasta"));
    const QFileInfo extracted(path(QStringLiteral("REC/M1234567890123.TXT")));
    EXPECT_FALSE(extracted.isSymLink());
    EXPECT_EQ(read(QStringLiteral("REC/M1234567890123.TXT")), QByteArray("fatura recebida"));
}

}  // namespace
