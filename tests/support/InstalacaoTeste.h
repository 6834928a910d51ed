#pragma once

#include <QString>

namespace testsupport {

// What the installation puts into a program folder besides the database: the
// help pages, the updater and the connection library, registered there.
// Raises a test failure (ASSERT) when a step fails.
void instalaArquivosDoPrograma(const QString& pasta);

}  // namespace testsupport
