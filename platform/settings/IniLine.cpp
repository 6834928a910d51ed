#include "platform/settings/IniLine.h"

#include <QList>

#include <optional>

namespace platform {
namespace {

// One line of the file: where its text starts and ends and where the line
// after it starts (past the line end, if any).
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

// LF, CR LF and a bare CR each end a line, as the settings reader takes them.
QList<Line> linesOf(const QByteArray& content) {
    QList<Line> lines;
    qsizetype i = 0;
    while (i < content.size()) {
        Line l{i, i, i};
        while (l.end < content.size() && content[l.end] != '\n' && content[l.end] != '\r') {
            ++l.end;
        }
        l.next = l.end;
        if (l.next < content.size() && content[l.next] == '\r') {
            ++l.next;
        }
        if (l.next < content.size() && content[l.next] == '\n' &&
            (l.next == l.end || content[l.end] == '\r')) {
            ++l.next;
        }
        lines.append(l);
        i = l.next;
    }
    return lines;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView v) {
    while (!v.isEmpty() && isBlank(v.front())) {
        v = v.sliced(1);
    }
    while (!v.isEmpty() && isBlank(v.back())) {
        v.chop(1);
    }
    return v;
}

QByteArrayView textOf(const QByteArray& content, const Line& l) {
    return QByteArrayView(content).sliced(l.start, l.end - l.start);
}

// The section a "[...]" line opens, or nothing for any other line.
std::optional<QByteArrayView> sectionOf(QByteArrayView text) {
    const QByteArrayView t = trimmed(text);
    if (!t.startsWith('[')) {
        return std::nullopt;
    }
    const qsizetype close = t.indexOf(']');
    if (close < 0) {
        return std::nullopt;
    }
    return trimmed(t.sliced(1, close - 1));
}

QByteArray lineEndOf(const QByteArray& content) {
    if (content.contains("\r\n")) {
        return "\r\n";
    }
    if (!content.contains('\n') && content.contains('\r')) {
        return "\r";
    }
    return "\n";
}

// `value` written so that the settings reader gives it back unchanged
// (quoted and escaped where a bare value would read otherwise).
QByteArray iniValueText(const QString& value) {
    QString text = value;
    // The reader takes a leading '@' as a type mark; a doubled one is the character.
    if (text.startsWith(u'@')) {
        text.prepend(u'@');
    }
    bool bare = !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace();
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c == u'"' || c == u'\\' || c == u',' || c == u';' || c == u'#' ||
            c.unicode() == 0x7F) {
            bare = false;
        }
    }
    if (bare || text.isEmpty()) {
        return text.toUtf8();
    }
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'"':
                quoted += QStringLiteral("\\\"");
                break;
            case u'\\':
                quoted += QStringLiteral("\\\\");
                break;
            case u'\n':
                quoted += QStringLiteral("\\n");
                break;
            case u'\r':
                quoted += QStringLiteral("\\r");
                break;
            case u'\t':
                quoted += QStringLiteral("\\t");
                break;
            default:
                quoted += c;
        }
    }
    quoted += u'"';
    return quoted.toUtf8();
}

struct Found {
    QList<Line> lines;
    qsizetype keyLine = -1;      // the last line of the key in the section
    qsizetype keyLast = -1;      // the last line it runs over (a value may go on)
    qsizetype sectionLast = -1;  // the last non-blank line of the section's last run
};

Found find(const QByteArray& content, const QByteArray& section, const QByteArray& name) {
    Found f;
    f.lines = linesOf(content);
    bool inSection = false;
    for (qsizetype i = 0; i < f.lines.size(); ++i) {
        const QByteArrayView t = textOf(content, f.lines[i]);
        if (const auto s = sectionOf(t)) {
            inSection = *s == section;
            if (inSection) {
                f.sectionLast = i;
            }
            continue;
        }
        if (!inSection || trimmed(t).isEmpty()) {
            continue;
        }
        f.sectionLast = i;
        const qsizetype equals = t.indexOf('=');
        if (equals < 0 || trimmed(t.first(equals)) != name) {
            continue;
        }
        f.keyLine = i;
        f.keyLast = i;
        // A value ending in a backslash goes on in the next line.
        while (f.keyLast + 1 < f.lines.size() &&
               textOf(content, f.lines[f.keyLast]).endsWith('\\')) {
            ++f.keyLast;
        }
        f.sectionLast = f.keyLast;
        i = f.keyLast;
    }
    return f;
}

QByteArray sectionOfKey(const QString& key) {
    const qsizetype slash = key.lastIndexOf(u'/');
    return slash < 0 ? QByteArray("General") : key.left(slash).toUtf8();
}

QByteArray nameOfKey(const QString& key) {
    return key.mid(key.lastIndexOf(u'/') + 1).toUtf8();
}

// Where the value of the key's line starts, past "=" and the blanks after it.
qsizetype valueStart(const QByteArray& content, const Line& line) {
    qsizetype at = content.indexOf('=', line.start) + 1;
    while (at < line.end && isBlank(content[at])) {
        ++at;
    }
    return at;
}

}  // namespace

std::optional<QByteArray> iniRawValue(const QByteArray& content, const QString& key) {
    const Found f = find(content, sectionOfKey(key), nameOfKey(key));
    if (f.keyLine < 0) {
        return std::nullopt;
    }
    const qsizetype from = valueStart(content, f.lines[f.keyLine]);
    return trimmed(QByteArrayView(content).sliced(from, f.lines[f.keyLast].end - from))
        .toByteArray();
}

QByteArray withIniValue(const QByteArray& content, const QString& key, const QString& value) {
    const QByteArray section = sectionOfKey(key);
    const QByteArray name = nameOfKey(key);
    const QByteArray text = iniValueText(value);
    const Found f = find(content, section, name);

    if (f.keyLine >= 0) {
        return content.left(valueStart(content, f.lines[f.keyLine])) + text +
               content.mid(f.lines[f.keyLast].end);
    }

    const QByteArray eol = lineEndOf(content);
    const QByteArray keyText = name + '=' + text + eol;
    if (f.sectionLast >= 0) {
        const Line& after = f.lines[f.sectionLast];
        const QByteArray ended = after.next == after.end ? eol : QByteArray();
        return content.left(after.next) + ended + keyText + content.mid(after.next);
    }
    QByteArray result = content;
    if (!result.isEmpty() && !result.endsWith('\n') && !result.endsWith('\r')) {
        result += eol;
    }
    return result + '[' + section + ']' + eol + keyText;
}

}  // namespace platform
