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
// file's own line end. Every other byte is kept as it was.
QByteArray withIniValue(const QByteArray& content, const QString& key, const QString& value);

// The text after "=" of the line of `key` that reading takes, trimmed, as
// written (quotes and escapes left in); nothing when the key is absent.
std::optional<QByteArray> iniRawValue(const QByteArray& content, const QString& key);

}  // namespace platform
