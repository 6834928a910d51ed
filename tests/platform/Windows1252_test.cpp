#include "platform/text/Windows1252.h"

#include <gtest/gtest.h>

using namespace platform::text;

TEST(Windows1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    const QString text = decodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(encodeWindows1252(text), all);
}

TEST(Windows1252, KnownCharacters) {
    EXPECT_EQ(windows1252Code(QChar(0x20AC)), 0x80);  // euro sign
    EXPECT_EQ(windows1252Code(QChar(0x00C7)), 0xC7);  // Ç
    EXPECT_EQ(windows1252Code(QChar(0x00C3)), 0xC3);  // Ã
    EXPECT_EQ(fromWindows1252(0xE7), QChar(0x00E7));
    EXPECT_EQ(windows1252Code(QChar(0x4E2D)), -1);
    EXPECT_EQ(encodeWindows1252(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    EXPECT_FALSE(fitsWindows1252(QStringLiteral("a\u4E2Db")));
    EXPECT_TRUE(fitsWindows1252(QStringLiteral("JOÃO CONCEIÇÃO")));
}

// Every character of the basic plane is written as the code page's table
// has it, whichever road the encoder takes for it.
TEST(Windows1252, EncodingAgreesWithTheTable) {
    for (int u = 0; u <= 0xFFFF; ++u) {
        const QChar c(static_cast<char16_t>(u));
        const int code = windows1252Code(c);
        const QByteArray esperado(1, code < 0 ? '?' : static_cast<char>(code));
        ASSERT_EQ(encodeWindows1252(QString(c)), esperado) << u;
    }
}
