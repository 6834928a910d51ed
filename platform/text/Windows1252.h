#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

// Text inside the program is Unicode; files the insurer and the employer
// exchange are Windows-1252. Every character of such a file is one byte, and
// a QString holding its text has one QChar per byte, so fixed-width positions
// can be counted on the QString directly.
namespace platform::text {

// The character a Windows-1252 byte stands for. The five bytes the code page
// leaves undefined map to the control characters of the same value.
QChar fromWindows1252(unsigned char byte);

// The Windows-1252 byte of a character, or -1 when the code page lacks it.
int windows1252Code(QChar ch);

QString decodeWindows1252(QByteArrayView bytes);

// Characters the code page lacks become '?', as the system's ANSI conversion does.
QByteArray encodeWindows1252(const QString& text);

// True when every character of text exists in Windows-1252.
bool fitsWindows1252(const QString& text);

// True when no byte is 0x80 or above: such bytes read alike in Windows-1252,
// Latin-1 and UTF-8. Eight bytes at a time, as whole files are asked.
bool isAscii(QByteArrayView bytes);

}  // namespace platform::text
