#pragma once

#include <QLockFile>
#include <QString>

namespace platform::shell {

// One running program per program folder. The lock is a file in that folder,
// held for the object's lifetime; a lock left by a process that no longer runs
// (a crash, a power cut) is taken over, so it never locks the user out.
class SingleInstance {
public:
    enum class Result {
        Acquired,       // this is the only instance
        HeldByAnother,  // another running instance holds the lock
        Failed          // the lock file could not be written (permissions, missing folder)
    };

    explicit SingleInstance(const QString& lockPath);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Result tryAcquire();
    bool held() const { return lock_.isLocked(); }
    const QString& path() const { return path_; }

    // The lock file's name inside the program folder.
    static QString defaultPath();

private:
    QString path_;
    QLockFile lock_;
};

}  // namespace platform::shell
