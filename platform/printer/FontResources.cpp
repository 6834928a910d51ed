#include "platform/printer/FontResources.h"

#include <QFile>
#include <QFileInfo>

#include <fontconfig/fontconfig.h>

#include <map>

namespace platform::printer {

namespace {

// Windows faces the printed forms ask for by name that fontconfig does not list
// by default: Wine's metric-compatible copies keep each line at the width its
// form was drawn for (a wider stand-in runs past the form's rules).
const char* const kFacesCompativeis[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

bool addToFontconfig(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    return FcConfigAppFontAddFile(FcConfigGetCurrent(),
                                  reinterpret_cast<const FcChar8*>(file.constData())) == FcTrue;
}

void addCompatibleFaces() {
    for (const char* file : kFacesCompativeis) {
        const QString path = QString::fromLatin1(file);
        if (QFileInfo(path).isFile()) {
            addToFontconfig(path);
        }
    }
}

struct Loaded {
    Loaded() { addCompatibleFaces(); }
    std::map<QString, int> loads;
    std::uint64_t generation = 1;
};

Loaded& loaded() {
    static Loaded state;
    return state;
}

QString key(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

int addFontResource(const QString& path) {
    const QString file = key(path);
    if (!QFileInfo(file).isFile()) {
        return 0;
    }
    Loaded& state = loaded();
    auto it = state.loads.find(file);
    if (it != state.loads.end()) {
        ++it->second;
        return 1;
    }
    if (!addToFontconfig(file)) {
        return 0;
    }
    state.loads.emplace(file, 1);
    ++state.generation;
    return 1;
}

bool removeFontResource(const QString& path) {
    Loaded& state = loaded();
    auto it = state.loads.find(key(path));
    if (it == state.loads.end()) {
        return false;
    }
    if (--it->second > 0) {
        return true;
    }
    state.loads.erase(it);
    // fontconfig cannot drop one application font: drop them all and load
    // again those still in force.
    FcConfigAppFontClear(FcConfigGetCurrent());
    addCompatibleFaces();
    for (const auto& [file, count] : state.loads) {
        addToFontconfig(file);
    }
    ++state.generation;
    return true;
}

int fontResourceLoads(const QString& path) {
    const Loaded& state = loaded();
    auto it = state.loads.find(key(path));
    return it == state.loads.end() ? 0 : it->second;
}

std::uint64_t fontResourceGeneration() {
    return loaded().generation;
}

}  // namespace platform::printer
