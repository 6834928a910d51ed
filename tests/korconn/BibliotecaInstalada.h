#pragma once

#include "tests/support/ProgramFolderFixture.h"

#include <QString>
#include <QStringList>

namespace korconn::teste {

// A program folder holding a fresh copy of the built libKorConn.so and its
// clips, registered there by korregsvr: every test loads its own copy, so each
// starts with the library's state afresh, as a new process would.
class BibliotecaInstalada : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override;

    QString biblioteca() const { return path(QStringLiteral("libKorConn.so")); }

    // Runs the built korregsvr with `argumentos` in this program folder; its
    // exit status (-1 when it did not end normally).
    static int korregsvr(const QStringList& argumentos);
};

}  // namespace korconn::teste
