#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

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

    // Written over the characters already held: a record refilled line after
    // line keeps one buffer per field instead of allocating it again.
    TextoFixo& operator=(QStringView texto) {
        if (valor_.size() != N) {
            valor_ = QString(N, QLatin1Char(' '));  // a moved-from value holds nothing
        }
        QChar* destino = valor_.data();
        const qsizetype n = std::min<qsizetype>(texto.size(), N);
        std::copy_n(texto.data(), n, destino);
        std::fill(destino + n, destino + N, QLatin1Char(' '));
        return *this;
    }
    TextoFixo& operator=(const QString& texto) { return *this = QStringView(texto); }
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
