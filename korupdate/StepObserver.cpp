/*
 * Keeps one process-wide observer in a function-local static. notifyStep calls it only when one
 * has been set.
 */
#include "korupdate/StepObserver.h"

#include <utility>

namespace korupdate {
namespace {

StepObserver& observer() {
    static StepObserver current;
    return current;
}

}  // namespace

void setStepObserver(StepObserver o) {
    observer() = std::move(o);
}

void notifyStep(const QString& step) {
    if (observer()) {
        observer()(step);
    }
}

}  // namespace korupdate
