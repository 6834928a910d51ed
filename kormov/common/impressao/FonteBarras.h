#pragma once

#include <QString>

namespace kormov {

// The bank slip's bar-code font file in the program folder.
QString Caminho_Fonte_Barras();

// Loads "I2of5nt.ttf" of the program folder for this process, so that the
// font "Interleaved 2of5 NT" can be printed; True once loaded. Raises
// 0x80040001 when the file is missing. Each call adds one load.
bool Instala_Fonte_Barras();

// Removes one load of the font; nothing happens when it is not loaded.
void Remove_Fonte_Barras();

}  // namespace kormov
