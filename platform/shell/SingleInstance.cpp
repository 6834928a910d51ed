#include "platform/shell/SingleInstance.h"

#include "platform/settings/ProgramFolder.h"

namespace platform::shell {

SingleInstance::SingleInstance(const QString& lockPath) : path_(lockPath), lock_(lockPath) {
    // Only a dead owner makes the lock stale; a long run never does.
    lock_.setStaleLockTime(0);
}

SingleInstance::Result SingleInstance::tryAcquire() {
    if (lock_.isLocked() || lock_.tryLock(0)) {
        return Result::Acquired;
    }
    return lock_.error() == QLockFile::LockFailedError ? Result::HeldByAnother : Result::Failed;
}

QString SingleInstance::defaultPath() {
    return programPath(QStringLiteral("kormov.lock"));
}

}  // namespace platform::shell
