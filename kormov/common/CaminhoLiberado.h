#pragma once

#include <QString>

namespace kormov {

// The hand-over file of newly registered codes, in the program folder: the
// main window writes it, the communication window loads each group it names.
QString caminhoLiberado();

}  // namespace kormov
