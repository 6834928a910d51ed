#include "platform/text/Windows1252.h"

#include <iconv.h>

#include <array>
#include <stdexcept>
#include <unordered_map>

namespace platform::text {
namespace {

// Both directions are built once from iconv's own Windows-1252 table.
struct Table {
    std::array<char16_t, 256> toUnicode{};
    std::unordered_map<char16_t, unsigned char> fromUnicode;

    Table() {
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
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char16_t u = static_cast<char16_t>(b);
            if (iconv(cd, &pin, &inLeft, &pout, &outLeft) != static_cast<size_t>(-1) &&
                outLeft == 2) {
                u = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                          (static_cast<unsigned char>(out[1]) << 8));
            }
            toUnicode[static_cast<size_t>(b)] = u;
            fromUnicode.emplace(u, static_cast<unsigned char>(b));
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
    const auto& map = table().fromUnicode;
    auto it = map.find(ch.unicode());
    return it == map.end() ? -1 : it->second;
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
    QByteArray out(text.size(), Qt::Uninitialized);
    char* p = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            p[i] = static_cast<char>(c.unicode());
            continue;
        }
        const int code = windows1252Code(c);
        p[i] = code < 0 ? '?' : static_cast<char>(code);
    }
    return out;
}

bool fitsWindows1252(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80 && windows1252Code(c) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::text
