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
// A UTF-8 byte-order mark, as editors save one, is no part of the first line.
QList<Line> linesOf(const QByteArray& content) {
    QList<Line> lines;
    qsizetype i = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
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

struct Found {
    QList<Line> lines;
    qsizetype keyLine = -1;      // the last line of the key in the section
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
        // Only a line that begins with ";" is a comment; a value ending in a
        // backslash (a folder) ends with its line.
        const qsizetype equals = t.indexOf('=');
        if (trimmed(t).startsWith(';') || equals < 0 || trimmed(t.first(equals)) != name) {
            continue;
        }
        f.keyLine = i;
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

std::optional<IniRawValue> iniRawValue(const QByteArray& content, const QString& key) {
    const Found f = find(content, sectionOfKey(key), nameOfKey(key));
    if (f.keyLine < 0) {
        return std::nullopt;
    }
    const Line& line = f.lines[f.keyLine];
    const qsizetype from = valueStart(content, line);
    return IniRawValue{trimmed(QByteArrayView(content).sliced(from, line.end - from)).toByteArray(),
                       f.keyLine + 1};
}

QByteArray withIniValue(const QByteArray& content, const QString& key, const QByteArray& text) {
    const QByteArray section = sectionOfKey(key);
    const QByteArray name = nameOfKey(key);
    const Found f = find(content, section, name);

    if (f.keyLine >= 0) {
        const Line& line = f.lines[f.keyLine];
        return content.left(valueStart(content, line)) + text + content.mid(line.end);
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
