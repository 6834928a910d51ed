/*
 * Converts between Windows-1252 bytes and UTF-16 through two lookup tables. The tables are built
 * once, on first use, from iconv's conversion. Decoding maps each byte to one unit, and encoding
 * maps each unit to one byte. fitsWindows1252 checks that every character can be encoded, and
 * isAscii checks whether bytes have the high bit clear.
 */
#include "platform/text/Windows1252.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace platform::text {
namespace {

// Both directions are built once from iconv's own Windows-1252 table.
struct Table {
    // Bytes that iconv cannot convert keep their own value as the code unit, so 0x81 decodes to
    // U+0081.
    std::array<char16_t, 256> toUnicode{};
    // Every UTF-16 unit's byte, -1 where the code page lacks it: one load per
    // character where whole files are written.
    std::array<qint16, 65536> fromUnicode;

    // Throws when iconv lacks the code page, and the throw happens on the first call to table().
    Table() {
        fromUnicode.fill(-1);
        iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error("iconv has no WINDOWS-1252 conversion");
        }
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            char out[4] = {};
            char* pin = &in;
            char* pout = out;
            size_t inLeft = 1;
            size_t outLeft = sizeof out;
            // Resets the conversion state, so one byte's failure cannot affect the next byte.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char16_t u = static_cast<char16_t>(b);
            // Only a result of exactly one UTF-16 unit, 2 of the 4 output bytes, replaces the
            // fallback.
            if (iconv(cd, &pin, &inLeft, &pout, &outLeft) != static_cast<size_t>(-1) &&
                outLeft == 2) {
                u = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                          (static_cast<unsigned char>(out[1]) << 8));
            }
            toUnicode[static_cast<size_t>(b)] = u;
            // When two bytes decode to the same unit, the lower byte is kept for encoding.
            if (fromUnicode[u] < 0) {
                fromUnicode[u] = static_cast<qint16>(b);
            }
        }
        iconv_close(cd);
    }
};

const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

QChar fromWindows1252(unsigned char byte) {
    return QChar(table().toUnicode[byte]);
}

int windows1252Code(QChar ch) {
    return table().fromUnicode[ch.unicode()];
}

QString decodeWindows1252(QByteArrayView bytes) {
    const auto& t = table().toUnicode;
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        p[i] = QChar(t[static_cast<unsigned char>(bytes[i])]);
    }
    return out;
}

QByteArray encodeWindows1252(const QString& text) {
    const auto& codes = table().fromUnicode;
    // Each UTF-16 unit gives one byte, so a surrogate pair becomes two "?".
    QByteArray out(text.size(), Qt::Uninitialized);
    char* p = out.data();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = codes[in[i]];
        p[i] = code < 0 ? '?' : static_cast<char>(code);
    }
    return out;
}

bool fitsWindows1252(const QString& text) {
    for (const QChar c : text) {
        // Units below 0x80 are accepted without a lookup.
        if (c.unicode() >= 0x80 && windows1252Code(c) < 0) {
            return false;
        }
    }
    return true;
}

bool isAscii(QByteArrayView bytes) {
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // Eight bytes are tested per step, and the mask picks each byte's high bit. The leftover tail
    // of up to seven bytes is checked one byte at a time.
    for (; i + 8 <= n; i += 8) {
        quint64 oito = 0;
        std::memcpy(&oito, p + i, sizeof oito);
        if (oito & 0x8080808080808080ULL) {
            return false;
        }
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::text
