#pragma once

#include <QString>

#include <cstdint>

namespace platform::printer {

// Font files loaded for this process only, in place of the system's font table
// (fontconfig application fonts). Loads are counted per file: a file loaded
// twice stays available until it has been removed twice.

// Loads the font file; returns the number of fonts it added (0 when fontconfig
// refused the file).
int addFontResource(const QString& path);

// Removes one load of the file; false when it was not loaded.
bool removeFontResource(const QString& path);

// How many loads of the file are in force.
int fontResourceLoads(const QString& path);

// Changes whenever the set of loaded fonts changes, so that font lookups made
// before can be thrown away.
std::uint64_t fontResourceGeneration();

}  // namespace platform::printer
