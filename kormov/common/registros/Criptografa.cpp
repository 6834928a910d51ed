/*
 * Scrambles and restores lines byte by byte over their Windows-1252 codes, using the header's
 * constants and term. CriptografaEmBytes scrambles and Criptografa turns its bytes back into text,
 * while both restoring functions hand bytes to desembaralha. Each side carries the previous plain
 * code forward, so bytes must be processed in order from the first.
 */
#include "kormov/common/registros/Criptografa.h"

#include "platform/text/Windows1252.h"

#include <QByteArray>

namespace kormov {
namespace {

using namespace embaralhador;

// Codes stay 8-bit by construction: only the undefined 0x8F after an odd
// code could reach 256, and it wraps instead of failing.
unsigned char sobe(int codigo, int t) {
    return static_cast<unsigned char>((codigo + kDeslocamento + t) & 0xFF);
}
unsigned char desce(int codigo, int t) {
    return static_cast<unsigned char>((codigo - kDeslocamento - t) & 0xFF);
}

void desembaralha(QByteArray& codigos) {
    int anterior = kCodigoInicial;
    for (char& ch : codigos) {
        const int s = static_cast<unsigned char>(ch);
        const int t = termo(anterior);
        // A low scrambled code can only have come down from a high plain one, so it goes back up.
        // Example: plain 65 first, odd initial code, t = 1, scrambles to 178, restoring as 178 -
        // 112 - 1 = 65.
        const unsigned char c = s < kLimiar ? sobe(s, t) : desce(s, t);
        ch = static_cast<char>(c);
        anterior = c;
    }
}

}  // namespace

QString Criptografa(const QString& linha) {
    return platform::text::decodeWindows1252(CriptografaEmBytes(linha));
}

QByteArray CriptografaEmBytes(const QString& linha) {
    QByteArray codigos = platform::text::encodeWindows1252(linha);
    int anterior = kCodigoInicial;
    for (char& ch : codigos) {
        const int c = static_cast<unsigned char>(ch);
        const int t = termo(anterior);
        ch = static_cast<char>(c < kLimiar ? sobe(c, t) : desce(c, t));
        // The plain code, not the scrambled one, feeds the next term, so desembaralha can
        // recompute it after restoring each byte.
        anterior = c;
    }
    return codigos;
}

QString Descriptografa(const QString& linha) {
    QByteArray codigos = platform::text::encodeWindows1252(linha);
    desembaralha(codigos);
    return platform::text::decodeWindows1252(codigos);
}

QString DescriptografaBytes(QByteArrayView codigos) {
    QByteArray plano = codigos.toByteArray();
    desembaralha(plano);
    return platform::text::decodeWindows1252(plano);
}

}  // namespace kormov
