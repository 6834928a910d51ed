#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// A settings file belongs to the user as much as to the program: he edits it
// by hand, with his own comments, order, encoding and mistakes. A write of
// one key therefore changes that key's line and nothing else.
//
// `content` with the value of `key` ("Section/Name") set to `value`: the
// key's line keeps its indentation and name and gets the new value; where
// the key appears more than once, the occurrence that reading takes (the
// last) is the one changed. A missing key is added at the end of the last
// run of its section, a missing section at the end of the file, with the
// file's own line end. Every other byte is kept as it was. `text` is the
// value as the line holds it, in the file's encoding (IniValue.h).
//
// A line that begins with ";" (after blanks) is a comment; a UTF-8
// byte-order mark before the first line is kept and read past.
QByteArray withIniValue(const QByteArray& content, const QString& key, const QByteArray& text);

// The bytes after "=" of the line of `key` that reading takes, trimmed, as
// written (quotes left in), and that line's number from 1; nothing when the
// key is absent.
struct IniRawValue {
    QByteArray text;
    qsizetype line = 0;
};
std::optional<IniRawValue> iniRawValue(const QByteArray& content, const QString& key);

}  // namespace platform
