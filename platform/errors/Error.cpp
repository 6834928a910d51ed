/*
 * Builds the program's errors, and copies of one error with its source or its number replaced.
 */
#include "platform/errors/Error.h"

namespace platform {

// The what() text is built once here: number 5, source X and description Y give "5 (X): Y".
Error::Error(std::int32_t number, QString source, QString description)
    : number_(number),
      source_(std::move(source)),
      description_(std::move(description)),
      what_(QStringLiteral("%1 (%2): %3").arg(number_).arg(source_, description_).toStdString()) {}

Error Error::withSource(const QString& source) const {
    return Error(number_, source, description_);
}

Error Error::withNumber(std::int32_t number) const {
    return Error(number, source_, description_);
}

}  // namespace platform
