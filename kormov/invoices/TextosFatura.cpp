/*
 * Turns the numeric codes of the invoice into printed texts: movement types into titles, total
 * labels and one-letter markers, and service codes 31 to 34 into long and short names. Every
 * function returns an empty QString for a code it does not know. Types 5 and 10 are the sub-total
 * and total lines; types 8 and 9 have no text.
 */
#include "kormov/invoices/TextosFatura.h"

namespace kormov {

QString tituloMovimento(int tipo) {
    switch (tipo) {
        case 0:
            return QStringLiteral("Sem Movimentação");
        case 1:
            return QStringLiteral("Incluídos");
        case 2:
            return QStringLiteral("Reabilitados");
        case 3:
            return QStringLiteral("Alterados");
        case 4:
            return QStringLiteral("Alterados com Retroatividade");
        case 5:
            return QStringLiteral("Sub-Total");
        case 6:
            return QStringLiteral("Excluidos com Retroatividade");
        case 7:
            return QStringLiteral("Movimentações Diversas");
        case 10:
            return QStringLiteral("Total");
        case 11:
            return QStringLiteral("Excluídos");
        default:
            return QString();
    }
}

// Same codes as tituloMovimento, with the shorter captions of the total lines.
QString rotuloTotal(int tipo) {
    switch (tipo) {
        case 0:
            return QStringLiteral("Vidas s/ Movim.");
        case 1:
            return QStringLiteral("Vidas Incluídas");
        case 2:
            return QStringLiteral("Vidas Reabilitadas");
        case 3:
            return QStringLiteral("Vidas Alteradas");
        case 4:
            return QStringLiteral("Vidas Alter.c/Retr.");
        case 5:
            return QStringLiteral("SUB-TOTAL");
        case 6:
            return QStringLiteral("Vidas Excl.c/Retr.");
        case 7:
            return QStringLiteral("Vidas Mov.Diversas ");
        case 10:
            return QStringLiteral("TOTAL");
        case 11:
            return QStringLiteral("Vidas Excluidas");
        default:
            return QString();
    }
}

// Groups types under one letter: 3 and 4 both give "A", and 6 and 11 both give "E". The totals and
// types 0 and 7 get no letter.
QString letraMovimentoMultiplo(int tipo) {
    switch (tipo) {
        case 1:
            return QStringLiteral("I");
        case 2:
            return QStringLiteral("R");
        case 3:
        case 4:
            return QStringLiteral("A");
        case 6:
        case 11:
            return QStringLiteral("E");
        default:
            return QString();
    }
}

QString tituloServico(int codigo) {
    switch (codigo) {
        case 31:
            return QStringLiteral("Assist.24 Hs");
        case 32:
            return QStringLiteral("Assist.Funeral");
        case 33:
            return QStringLiteral("Assist.Viagem");
        case 34:
            return QStringLiteral("Assist.Residênc.");
        default:
            return QString();
    }
}

// Same codes as tituloServico, with shorter names.
QString nomeCurtoServico(int codigo) {
    switch (codigo) {
        case 31:
            return QStringLiteral("24 Hs");
        case 32:
            return QStringLiteral("Funeral");
        case 33:
            return QStringLiteral("Viagem");
        case 34:
            return QStringLiteral("Resid");
        default:
            return QString();
    }
}

}  // namespace kormov
