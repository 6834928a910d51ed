#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace platform {

// Error numbers the program raises; vbObjectError is the base of the
// program-defined ones, as the insurer's side reads them.
inline constexpr std::int32_t vbObjectError = static_cast<std::int32_t>(0x80040000u);
inline constexpr std::int32_t erroPrograma = static_cast<std::int32_t>(0x80040001u);
inline constexpr std::int32_t erroSemArquivo = static_cast<std::int32_t>(0x80040002u);
inline constexpr std::int32_t erroNaoLiberado = static_cast<std::int32_t>(0x80040003u);

// The one exception type of the program: the number, source and description
// a raised error carries. "Raise again with source X" is a catch that throws
// withSource(X).
class Error : public std::exception {
public:
    Error(std::int32_t number, QString source, QString description);

    std::int32_t number() const noexcept { return number_; }
    const QString& source() const noexcept { return source_; }
    const QString& description() const noexcept { return description_; }

    // The same error raised again from another place.
    Error withSource(const QString& source) const;
    Error withNumber(std::int32_t number) const;

    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::int32_t number_;
    QString source_;
    QString description_;
    std::string what_;
};

// Runs `body`; an error it raises is raised again from `source`.
template <class Body>
void withErrorSource(const QString& source, Body&& body) {
    try {
        std::forward<Body>(body)();
    } catch (const Error& e) {
        throw e.withSource(source);
    }
}

}  // namespace platform
