/*
 * Gives each test its own temporary program folder by pointing KORMOV_PASTA at it between SetUp
 * and TearDown, then restores the variable exactly as it was. It also resolves paths inside that
 * folder and inside the source and build folders.
 */
#include "tests/support/ProgramFolderFixture.h"

#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFile>

namespace testsupport {

void ProgramFolderTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    // Both the presence and the value are kept, so TearDown can tell a variable set to an empty
    // value from one never set.
    hadPrevious_ = qEnvironmentVariableIsSet("KORMOV_PASTA");
    previous_ = qgetenv("KORMOV_PASTA");
    qputenv("KORMOV_PASTA", QFile::encodeName(dir_.path()));
    platform::ui::MessageBoxSeam::arm();
    platform::ui::MessageBoxSeam::clear();
}

void ProgramFolderTest::TearDown() {
    // Cleared before the variable is restored, so boxes recorded during this test do not carry
    // into the next one.
    platform::ui::MessageBoxSeam::clear();
    if (hadPrevious_) {
        qputenv("KORMOV_PASTA", previous_);
    } else {
        qunsetenv("KORMOV_PASTA");
    }
}

QString ProgramFolderTest::path(const QString& relative) const {
    return QDir(dir_.path()).filePath(relative);
}

// The environment names the folders when the runner sets it; otherwise the
// folders this support library was configured in.
void ProgramFolderTest::write(const QString& relative, const QByteArray& bytes) const {
    QFile f(path(relative));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relative.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray ProgramFolderTest::read(const QString& relative) const {
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString sourcePath(const QString& relative) {
    return QDir(qEnvironmentVariable("KORMOV_SOURCE_DIR", QStringLiteral(KORMOV_TEST_SOURCE_DIR)))
        .filePath(relative);
}

QString buildPath(const QString& relative) {
    return QDir(qEnvironmentVariable("KORMOV_BUILD_DIR", QStringLiteral(KORMOV_TEST_BUILD_DIR)))
        .filePath(relative);
}

}  // namespace testsupport
