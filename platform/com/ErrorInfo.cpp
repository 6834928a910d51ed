/*
 * Keeps one pending platform::Error per thread and converts between errors and failure codes.
 * check raises the pending error for a failing code, or one built from the code by describe.
 */
#include "platform/com/ErrorInfo.h"

namespace platform::com {
namespace {

std::optional<Error>& pending() {
    thread_local std::optional<Error> error;
    return error;
}

QString describe(HRESULT result) {
    switch (result) {
        case E_NOINTERFACE:
            return QStringLiteral("Interface não suportada");
        case E_POINTER:
            return QStringLiteral("Ponteiro inválido");
        case E_OUTOFMEMORY:
            return QStringLiteral("Memória insuficiente");
        case E_INVALIDARG:
            return QStringLiteral("Argumento inválido");
        case E_NOTIMPL:
            return QStringLiteral("Operação não implementada");
        case CLASS_E_CLASSNOTAVAILABLE:
            return QStringLiteral("Classe não disponível nesta biblioteca");
        case REGDB_E_CLASSNOTREG:
            return QStringLiteral("Classe não registrada");
        default:
            // Other codes print as eight hex digits: E_FAIL gives "Erro 0x80004005".
            return QStringLiteral("Erro 0x%1")
                .arg(static_cast<std::uint32_t>(result), 8, 16, QChar(u'0'));
    }
}

}  // namespace

void setErrorInfo(const Error& error) {
    pending() = error;
}

void clearErrorInfo() {
    pending().reset();
}

std::optional<Error> errorInfo() {
    return pending();
}

std::optional<Error> takeErrorInfo() {
    std::optional<Error> error;
    // The swap returns the pending error and leaves none behind.
    error.swap(pending());
    return error;
}

HRESULT hresultOf(const Error& error) {
    const std::int32_t number = error.number();
    if (number < 0) {
        return number;
    }
    if (number == 0) {
        // Zero maps to E_FAIL, so the result is a failure for every number.
        return E_FAIL;
    }
    // Keeps the low 16 bits: 429 gives 0x800A01AD, and larger numbers lose their high bits.
    return hr(0x800A0000u | (static_cast<std::uint32_t>(number) & 0xFFFFu));
}

Error errorFromHresult(HRESULT result, const QString& source) {
    return Error(result, source, describe(result));
}

void check(HRESULT result) {
    if (succeeded(result)) {
        return;
    }
    // The pending error wins over the code and is consumed.
    if (auto error = takeErrorInfo()) {
        throw *error;
    }
    throw errorFromHresult(result);
}

}  // namespace platform::com
