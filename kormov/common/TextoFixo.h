#pragma once

#include <QString>

namespace kormov {

// A text of exactly N characters, as the movement record declares some of its
// fields: a shorter value is padded with blanks on the right, a longer one is
// cut to N. Readers trim it before use.
template <int N>
class TextoFixo {
public:
    static constexpr int largura = N;

    TextoFixo() : valor_(N, QLatin1Char(' ')) {}
    TextoFixo(const QString& texto) { *this = texto; }  // NOLINT: assignment from text is the point
    TextoFixo(const char* texto) { *this = QString::fromUtf8(texto); }

    TextoFixo& operator=(const QString& texto) {
        valor_ = texto.left(N).leftJustified(N, QLatin1Char(' '));
        return *this;
    }
    TextoFixo& operator=(const char* texto) { return *this = QString::fromUtf8(texto); }

    const QString& texto() const { return valor_; }
    operator const QString&() const { return valor_; }  // NOLINT: reads like the text it holds
    QString trimmed() const { return valor_.trimmed(); }

    friend bool operator==(const TextoFixo& a, const TextoFixo& b) { return a.valor_ == b.valor_; }
    friend bool operator==(const TextoFixo& a, const QString& b) { return a.valor_ == b; }

private:
    QString valor_;
};

}  // namespace kormov
