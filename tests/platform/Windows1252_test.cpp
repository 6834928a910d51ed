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
