// The other process of the single-instance tests: takes the lock named on its
// command line, says so, and keeps it until its input ends.
#include "platform/shell/SingleInstance.h"

#include <QCoreApplication>
#include <QString>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: single_instance_holder LOCKFILE\n";
        return 2;
    }
    platform::shell::SingleInstance holder(QString::fromLocal8Bit(argv[1]));
    if (holder.tryAcquire() != platform::shell::SingleInstance::Result::Acquired) {
        std::cerr << "lock not acquired\n";
        return 1;
    }
    std::cout << "held" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
