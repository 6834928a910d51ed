#include "korconn/Compactador.h"

#include "tests/support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>

#include <zip.h>

namespace {

using korconn::Compactador;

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
        zip_t* z = zip_open(QFile::encodeName(path(relative)).constData(),
                            ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        static const char content[] = "conteudo";
        for (const std::string& name : names) {
            zip_source_t* s = zip_source_buffer(z, content, sizeof content - 1, 0);
            ASSERT_GE(zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_RAW), 0) << name;
        }
        ASSERT_EQ(zip_close(z), 0);
    }
};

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
    EXPECT_NE(extrair.Descompactar(path(QStringLiteral("REC"))), 0);
    EXPECT_EQ(read(QStringLiteral("REC/1234567890123_20240131120000.txt")), binary);
    EXPECT_EQ(read(QStringLiteral("REC/outro.txt")), QByteArray("linha\r\n"));
}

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
        if (*c.archive != '\0') {
            compactar.DefinirArquivo(path(QString::fromUtf8(c.archive)));
        }
        EXPECT_NE(compactar.Compactar(path(QStringLiteral("ENV"))), 0)
            << c.archive << " " << c.name;
    }
}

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

}  // namespace
