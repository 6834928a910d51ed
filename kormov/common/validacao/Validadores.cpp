/*
 * Answers the person-data checks of the entry windows and the file import: whole numbers, typed
 * dates, ages, CPF check digits and identity documents. leDataDMA reads a date by hand and
 * ehNumerico examines its text through a view, since both run once per line of large imports.
 * Valida_Documento combines leDataDMA, Valida_Data and ehNumerico. The local helpers mesDia and
 * digitoVerificador serve calculaIdade and Valida_CPF. Calcula_Idade is the one function that
 * writes shared state: the context's Idade_Calculada.
 */
#include "kormov/common/validacao/Validadores.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/formatacao/Algarismos.h"
#include "platform/errors/Error.h"

#include <algorithm>
#include <array>

namespace kormov {
namespace {

// Packs month and day so that a plain comparison orders dates within a year: 15 March gives 315
// and 1 December gives 1201.
int mesDia(const QDate& d) {
    return d.month() * 100 + d.day();
}

// Check digit over the first `quantos` characters, weights rising from 2 at
// the last of them; -1 when one of them is not a digit.
int digitoVerificador(const QString& cpf, int quantos) {
    int soma = 0;
    // Worked example: for "123456789" the weights run from 10 down to 2 and the sum is 210. 210
    // mod 11 is 1, so the digit is 0. Over "1234567890", with weights 11 to 2, the sum is 255, the
    // remainder 2 and the digit 9.
    for (int posicao = quantos, peso = 2; posicao >= 1; --posicao, ++peso) {
        const QChar c = cpf[posicao - 1];
        if (c < u'0' || c > u'9') {
            return -1;
        }
        soma += (c.unicode() - u'0') * peso;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 both give 0, so the result is always a single digit.
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

bool ehNumerico(const QString& texto) {
    // Asked several times for every line of an import: no copies.
    QStringView t = QStringView(texto).trimmed();
    // Only one leading sign is dropped; "+-5" still reaches soDigitos with its minus.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        t = t.mid(1);
    }
    return soDigitos(t);
}

QDate leDataDMA(const QString& texto) {
    // "d/m/yyyy" with one or two digits for day and month and four for the
    // year, read by hand: the import reads one per line of large files.
    const QString t = texto.trimmed();
    const QStringView v(t);
    const qsizetype barra1 = v.indexOf(u'/');
    const qsizetype barra2 = barra1 < 0 ? -1 : v.indexOf(u'/', barra1 + 1);
    // The first slash must sit at position 1 or 2, there must be one or two characters between the
    // slashes, and exactly four after the second. "5/3/1990" passes with slashes at 1 and 3, and
    // "05/03/90" fails on the year length. A text with no slash gives barra1 -1 and fails the
    // first test.
    if (barra1 < 1 || barra1 > 2 || barra2 - barra1 < 2 || barra2 - barra1 > 3 ||
        t.size() - barra2 - 1 != 4) {
        return {};
    }
    // Any non-digit in a part, such as a blank or a sign, makes that part -1 and the whole text
    // invalid.
    auto numero = [&v](qsizetype de, qsizetype ate) {
        int n = 0;
        for (qsizetype i = de; i < ate; ++i) {
            if (v[i] < u'0' || v[i] > u'9') {
                return -1;
            }
            n = n * 10 + (v[i].unicode() - u'0');
        }
        return n;
    };
    const int dia = numero(0, barra1);
    const int mes = numero(barra1 + 1, barra2);
    const int ano = numero(barra2 + 1, t.size());
    if (dia < 0 || mes < 0 || ano < 0) {
        return {};
    }
    // Parts out of range, such as month 13 or day 30 in February, give an invalid QDate, which is
    // what the callers test.
    return QDate(ano, mes, dia);
}

bool Valida_Data(const QString& Texto) {
    // Fixed positions: only the two-digit "dd/mm/yyyy" form lines up, and the characters at the
    // slash positions are never looked at.
    const QString dia = Texto.mid(0, 2);
    const QString mes = Texto.mid(3, 2);
    const QString ano = Texto.mid(6, 4);
    if (!ehNumerico(dia) || !ehNumerico(mes) || !ehNumerico(ano)) {
        return false;
    }
    const int d = dia.trimmed().toInt();
    const int m = mes.trimmed().toInt();
    const int a = ano.trimmed().toInt();
    // Only the year floor and the upper bounds are tested here; a zero day or month is left to
    // QDate::isValid.
    if (a < 1900 || m > 12 || d > 31) {
        return false;
    }
    return QDate(a, m, d).isValid();
}

qint16 calculaIdade(const QDate& Nascimento, const QDate& Referencia) {
    int idade = Referencia.year() - Nascimento.year();
    // The age is one year less while the birthday is still ahead: a birth of 315 against a
    // reference of 314 gives the year difference minus one. A 29 February birth (229) counts as
    // reached on 1 March in other years.
    if (mesDia(Nascimento) > mesDia(Referencia)) {
        --idade;
    }
    return static_cast<qint16>(idade);
}

qint16 Calcula_Idade(Contexto& ctx, const QDate& Nascimento, const QDate& Referencia) {
    ctx.Idade_Calculada = calculaIdade(Nascimento, Referencia);
    return ctx.Idade_Calculada;
}

bool Valida_CPF(QString& Numero_CPF) {
    // Fewer than 5 characters is refused before any rewriting, so Numero_CPF stays as given.
    if (Numero_CPF.size() < 5) {
        return false;
    }
    const QString semBrancos = Numero_CPF.trimmed();
    // The length is measured before trimming and the digits after. "123456789" becomes
    // "00123456789" through toLongLong and left padding. A leading sign keeps the text from being
    // rewritten.
    if (Numero_CPF.size() <= 10 && ehNumerico(semBrancos) && semBrancos[0].isDigit()) {
        Numero_CPF = QString::number(semBrancos.toLongLong()).rightJustified(11, QLatin1Char('0'));
    }
    const QString& cpf = Numero_CPF;
    // Eight equal digits first: no CPF. Checked where the text lies, as the
    // import asks it for every line.
    const QStringView oito = QStringView(cpf).left(8);
    // Tested before the length check, so a text starting with eight equal digits is refused
    // whatever its length.
    if (oito.size() == 8 && oito[0] >= u'0' && oito[0] <= u'9' &&
        std::all_of(oito.begin(), oito.end(), [&](QChar c) { return c == oito[0]; })) {
        return false;
    }
    // A signed text can pass ehNumerico; digitoVerificador then returns -1 on the sign and the
    // text is refused below.
    if (cpf.size() != 11 || !ehNumerico(cpf) || cpf.trimmed().toLongLong() == 0) {
        return false;
    }
    const int primeiro = digitoVerificador(cpf, 9);
    const int segundo = digitoVerificador(cpf, 10);
    if (primeiro < 0 || segundo < 0) {
        return false;
    }
    // Both are single digits (0 to 9) and the text is eleven characters long.
    return cpf[9] == QChar(u'0' + primeiro) && cpf[10] == QChar(u'0' + segundo);
}

bool Valida_Documento(const QString& Numero, const QString& Digito, const QString& Orgao,
                      const QString& Emissao, const QString& Nascimento, const QDate& hoje) {
    // All three fields blank together with the literal issue date "00000000" means no document was
    // given; it is accepted before any date is read.
    if (Numero.trimmed().isEmpty() && Orgao.trimmed().isEmpty() && Digito.trimmed().isEmpty() &&
        Emissao.trimmed() == u"00000000") {
        return true;
    }

    if (Emissao.isEmpty()) {
        return false;
    }
    const QDate emissao = leDataDMA(Emissao);
    if (!emissao.isValid()) {
        return false;
    }
    // The birth date is read only after the issue date has parsed, so error 13 is thrown only for
    // a document that got this far.
    const QDate nascimento = leDataDMA(Nascimento);
    if (!nascimento.isValid()) {
        throw platform::Error(13, QStringLiteral("KORMOV"), QStringLiteral("Tipos incompatíveis"));
    }
    // The birth date may equal the issue date, and the issue date may equal hoje; only a later
    // order refuses.
    if (nascimento > emissao || emissao > hoje || !Valida_Data(Emissao) ||
        Emissao.mid(3, 2) > QStringLiteral("12")) {
        return false;
    }

    // A "." in both the number and the issuing body passes once the dates are sound, skipping the
    // length and sequence checks.
    if (Numero.trimmed() == u"." && Orgao.trimmed() == u".") {
        return true;
    }
    if (Numero.trimmed().size() < 6) {
        return false;
    }
    static const std::array<QString, 19> sequencias = {
        QStringLiteral("111111"), QStringLiteral("222222"), QStringLiteral("333333"),
        QStringLiteral("444444"), QStringLiteral("555555"), QStringLiteral("666666"),
        QStringLiteral("777777"), QStringLiteral("888888"), QStringLiteral("999999"),
        QStringLiteral("000000"), QStringLiteral("012345"), QStringLiteral("123456"),
        QStringLiteral("234567"), QStringLiteral("345678"), QStringLiteral("456789"),
        QStringLiteral("987654"), QStringLiteral("876543"), QStringLiteral("765432"),
        QStringLiteral("654321"),
    };
    // The first six characters of the untrimmed number are compared, so a leading blank shifts
    // them: " 123456" yields " 12345" and is not matched.
    const QString inicio = Numero.left(6);
    for (const QString& s : sequencias) {
        if (inicio == s) {
            return false;
        }
    }
    // Digito is tested only in the all-blank case above; here an empty issuing body alone refuses
    // a document that passed everything else.
    return !Orgao.isEmpty();
}

}  // namespace kormov
