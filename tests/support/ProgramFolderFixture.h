#pragma once

#include <gtest/gtest.h>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A fresh, empty program folder for one test: KORMOV_PASTA points at it for
// the test's duration, and the message-box seam starts clean.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString folder() const { return dir_.path(); }
    QString path(const QString& relative) const;
    // A file of the program folder written whole, and read back (empty when absent).
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

// The repository's source folder (for fixtures) and the build folder.
QString sourcePath(const QString& relative);
QString buildPath(const QString& relative);

}  // namespace testsupport
