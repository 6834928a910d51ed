#pragma once

#include "kormov/common/Contexto.h"
#include "kormov/startup/SequenciaInicio.h"
#include "platform/shell/ProgramEnd.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/InstalacaoTeste.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <memory>

namespace startuptest {

// A fresh program folder prepared as an installation prepares it (settings
// and a new database), and a start-up that has shown its splash; whatever the
// start-up creates is torn down after each test.
class StartupTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        testsupport::criaBancoTeste(folder()).close();
        platform::shell::resetProgramEnd();
        // The main window's load also needs the connection library.
        testsupport::instalaArquivosDoPrograma(folder());
    }

    void TearDown() override {
        inicio_.reset();
        flushDeletes();
        platform::shell::resetProgramEnd();
        ProgramFolderTest::TearDown();
    }

    // The start-up of a program whose executable lies in pastaExecutavel.
    kormov::SequenciaInicio& inicia(const QString& pastaExecutavel) {
        inicio_ = std::make_unique<kormov::SequenciaInicio>(contexto_, pastaExecutavel);
        inicio_->mostraSplash();
        return *inicio_;
    }

    // Windows unloaded by close() go at the next turn of the event loop.
    static void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The program's help pages, installed as the installation does.
    void installHelp() {
        const QDir from(testsupport::sourcePath(QStringLiteral("assets/help")));
        QDir(folder()).mkdir(QStringLiteral("KORMOVHLP"));
        for (const QString& name : from.entryList(QDir::Files)) {
            const QString to = path(QStringLiteral("KORMOVHLP/") + name);
            ASSERT_TRUE(QFile::exists(to) || QFile::copy(from.filePath(name), to));
        }
    }

    static const std::vector<platform::ui::MessageBoxSeam::Shown>& shown() {
        return platform::ui::MessageBoxSeam::shown();
    }

    kormov::Contexto contexto_;
    std::unique_ptr<kormov::SequenciaInicio> inicio_;
};

template <class T = QWidget>
T* child(QWidget* parent, const char* name) {
    return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

}  // namespace startuptest
