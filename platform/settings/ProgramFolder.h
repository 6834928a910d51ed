#pragma once

#include <QString>

namespace platform {

// The installation's folder: KORMOV_PASTA when set, else the folder chosen at
// build time. The database, the settings and the data folders ENV, REC, BKP,
// UPD, LOG and PDF lie in it.
QString programFolder();

// A path inside the program folder ("ENV", "KORMOV.mdb", ...).
QString programPath(const QString& relative);

}  // namespace platform
