#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace platform {

// A settings file is read as the settings routines of Windows read it: a
// value is everything after "=" up to the line end, trimmed, whatever it
// holds (a ";" or "#" in it is part of it, never a comment); one pair of
// matching quotes around the whole value is dropped, so that blanks at its
// ends can be written; nothing else is undone (no escapes).
//
// The file's bytes are UTF-8 when they are valid UTF-8, and Windows-1252
// otherwise: a file saved by a Windows editor in its usual code page.
enum class IniEncoding { Utf8, Windows1252 };

IniEncoding iniEncoding(QByteArrayView content);

// The value the bytes after "=" stand for; nothing when a byte stands for no
// character (one of the five bytes Windows-1252 leaves undefined): reading
// it as something else would give a value nobody wrote.
std::optional<QString> iniValueText(QByteArrayView raw, IniEncoding encoding);

// The bytes that read back as `value`; nothing when a line cannot hold it in
// that encoding (a line break or a control character other than the tab, a
// character the code page lacks).
std::optional<QByteArray> iniValueBytes(const QString& value, IniEncoding encoding);

}  // namespace platform
