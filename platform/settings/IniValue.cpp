/*
 * Converts one settings value between the bytes a line holds and the program's text. iniEncoding
 * treats pure ASCII or valid UTF-8 as UTF-8 and anything else as Windows-1252. iniValueText
 * decodes with that encoding and strips one pair of matching quotes. iniValueBytes refuses what
 * the line or the encoding cannot carry, and adds quotes where stripping would change the value.
 */
#include "platform/settings/IniValue.h"

#include "platform/text/Windows1252.h"

#include <QStringDecoder>

namespace platform {
namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

// The text a reader would strip of a pair of quotes.
bool enclosedInQuotes(const QString& text) {
    return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

bool undefinedInWindows1252(unsigned char byte) {
    // Windows-1252 leaves these five bytes without a character, so a value holding one is refused
    // in both directions.
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

}  // namespace

IniEncoding iniEncoding(QByteArrayView content) {
    if (text::isAscii(content)) {
        return IniEncoding::Utf8;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = utf8.decode(content);
    return utf8.hasError() ? IniEncoding::Windows1252 : IniEncoding::Utf8;
}

std::optional<QString> iniValueText(QByteArrayView raw, IniEncoding encoding) {
    QString text;
    if (encoding == IniEncoding::Utf8) {
        text = QString::fromUtf8(raw);
    } else {
        for (const char byte : raw) {
            if (undefinedInWindows1252(static_cast<unsigned char>(byte))) {
                return std::nullopt;
            }
        }
        text = text::decodeWindows1252(raw);
    }
    // Only a matching pair comes off: "a b" gives a b, while "x' is kept whole.
    if (enclosedInQuotes(text)) {
        return text.sliced(1, text.size() - 2);
    }
    return text;
}

std::optional<QByteArray> iniValueBytes(const QString& value, IniEncoding encoding) {
    // Lone surrogates have no encoding in either form, so the value is refused.
    if (!QStringView(value).isValidUtf16()) {
        return std::nullopt;
    }
    for (const QChar c : value) {
        // A tab is allowed, but CR, LF or any other control character would break or alter the
        // line.
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F) {
            return std::nullopt;
        }
        if (encoding == IniEncoding::Windows1252) {
            const int code = text::windows1252Code(c);
            if (code < 0 || undefinedInWindows1252(static_cast<unsigned char>(code))) {
                return std::nullopt;
            }
        }
    }
    // Quoting keeps what reading would strip: a leading blank survives trimming, and a value "q"
    // is written ""q"" so it reads back as "q".
    const bool quoted = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()) ||
                                             enclosedInQuotes(value));
    const QString text = quoted ? u'"' + value + u'"' : value;
    return encoding == IniEncoding::Utf8 ? text.toUtf8() : text::encodeWindows1252(text);
}

}  // namespace platform
