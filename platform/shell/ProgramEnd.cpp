#include "platform/shell/ProgramEnd.h"

#include <QCoreApplication>
#include <QThread>

namespace platform::shell {
namespace {

struct EndState {
    bool ended = false;
    int code = 0;
};

EndState& state() {
    static EndState s;
    return s;
}

}  // namespace

void endProgram(int exitCode) {
    state() = {true, exitCode};
    // Asking a loop to quit when none runs would leave a flag behind that
    // makes the next loop (a later exec()) return at once.
    if (QCoreApplication::instance() != nullptr && QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(exitCode);
    }
}

bool programEnded() {
    return state().ended;
}

int programExitCode() {
    return state().code;
}

void resetProgramEnd() {
    state() = {};
}

}  // namespace platform::shell
