#pragma once

#include <QString>

#include <functional>

namespace korupdate {

// Called with a short name at each point where the updater has just changed
// something on disk or in the registry. Nothing watches in a real run; the
// tests use it to stop the process at every such point in turn.
using StepObserver = std::function<void(const QString& step)>;

void setStepObserver(StepObserver observer);
void notifyStep(const QString& step);

}  // namespace korupdate
