#pragma once

#include "platform/db/Connection.h"
#include "tests/support/ProgramFolderFixture.h"

namespace testsupport {

// Makes "KORMOV.ini" and a fresh "KORMOV.mdb" at the current schema version in
// `folder` (encrypted with the password setting) and returns it open.
platform::db::Connection criaBancoTeste(const QString& folder);

// A fresh program folder (KORMOV_PASTA) holding the settings file and a new
// database, open in `conexao` for the test's duration.
class BancoTeste : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::db::Connection conexao;
};

}  // namespace testsupport
