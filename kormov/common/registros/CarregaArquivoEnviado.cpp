/*
 * Reads a sent file line by line, unscrambles each line, lets its generation's parser fill the
 * shared Registro_Movimento and Coberturas_Plano, turns codes and raw numbers into display text
 * and appends one row per detail line to ListView_Atual. The generation is chosen per line from
 * its length and, for short lines, from the date in the file name. Cabecalhos_Arquivo_Enviado
 * picks headings by the same 270-character test, so the heading lists and the values appended to
 * each row must line up column for column.
 */
#include "kormov/common/registros/CarregaArquivoEnviado.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/Criptografa.h"
#include "kormov/common/registros/LinhasMovimento.h"
#include "platform/errors/Error.h"

#include <QFileInfo>
#include <QTreeWidget>

namespace kormov {
namespace {

// The last day of the second generation's predecessor: 14/05/2005.
constexpr qint64 kUltimoDiaGeracao1 = 38486;

// Sixteen headings, matching the sixteen values pushed for each row up to and including the
// salary.
const QStringList kPrimeiras = {
    QStringLiteral("Mov"),    QStringLiteral("CPF"),       QStringLiteral("T/C"),
    QStringLiteral("Nome"),   QStringLiteral("Nasc"),      QStringLiteral("Sexo"),
    QStringLiteral("E.C."),   QStringLiteral("Matrícula"), QStringLiteral("R.G."),
    QStringLiteral("D.V."),   QStringLiteral("Org.Exp."),  QStringLiteral("Dt.Exp."),
    QStringLiteral("Plano"),  QStringLiteral("Cargo"),     QStringLiteral("Admissao"),
    QStringLiteral("Salário")};
const QStringList kCapitais = {QStringLiteral("Cap.MN"),  QStringLiteral("Cap.MA"),
                               QStringLiteral("Cap.IP"),  QStringLiteral("Cap.DMH"),
                               QStringLiteral("Cap.DIT"), QStringLiteral("Cap.MAJ")};
const QStringList kUltimas = {QStringLiteral("CPF Tit"),    QStringLiteral("Vig.Mov."),
                              QStringLiteral("Benef"),      QStringLiteral("Item"),
                              QStringLiteral("Grupo De"),   QStringLiteral("Plano De"),
                              QStringLiteral("Item.Princ"), QStringLiteral("CPF novo")};

// Text that is not a number, blank text included, reads as 0, so an empty CPF shows as eleven
// zeros.
double numero(const QString& texto) {
    return texto.trimmed().toDouble();
}

// An 8-character date text as dd/mm/yyyy.
QString dataTexto(const QString& t) {
    // Cuts ddmmyyyy at fixed places: "14052005" gives "14/05/2005"; a blank field gives slashes
    // among its spaces.
    return t.mid(0, 2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4, 4);
}

// The first generation holds its dates as day serials.
QString dataGeracao1(const QString& serial) {
    const QDate d = dataDoSerial(serial.trimmed());
    // Blank or zero text gives an empty cell instead of whatever date serial 0 stands for.
    return d.isValid() && serial.trimmed().toLongLong() != 0
               ? Format(d, QStringLiteral("dd/mm/yyyy"))
               : QString();
}

QString palavra(const QString& codigo,
                std::initializer_list<std::pair<const char*, const char*>> tabela) {
    // Exact, case-sensitive match with no trimming; a code missing from the table comes back
    // unchanged, so " 1" or "9" passes through as it is.
    for (const auto& [de, para] : tabela) {
        if (codigo == QLatin1String(de)) {
            return QString::fromUtf8(para);
        }
    }
    return codigo;
}

}  // namespace

QStringList Cabecalhos_Arquivo_Enviado(const Contexto& ctx, int tamanhoCabecalho) {
    QStringList c = kPrimeiras;
    // More than 270 characters means generation 3: one heading per coverage, in Coberturas_Plano
    // order, the same order the row's coverage values are pushed.
    if (tamanhoCabecalho > 270) {
        for (const CoberturaPlano& cob : ctx.Coberturas_Plano.Itens) {
            c << cob.Descricao.trimmed();
        }
    } else {
        c << kCapitais;
    }
    return c << kUltimas;
}

void Carrega_Arquivo_Enviado(Contexto& ctx, const QString& caminho) {
    try {
        // The date is the 8 characters starting 18 from the end: a name ending
        // "20050514_00001.TXT" reads 20050514. A name that does not match raises before anything
        // is opened.
        const QDate dataArquivo =
            QDate::fromString(caminho.right(18).left(8), QStringLiteral("yyyyMMdd"));
        if (!dataArquivo.isValid()) {
            throw platform::Error(
                kErroTiposIncompativeis, kFonteModuloKorMov,
                QStringLiteral("Tipos incompatíveis: \"%1\"").arg(caminho.right(18).left(8)));
        }
        const qint64 serial = inicioSerial().daysTo(dataArquivo);
        // Checked before the file is opened, so this error needs no close.
        if (!ctx.ListView_Atual) {
            throw platform::Error(91, kFonteModuloKorMov,
                                  QStringLiteral("Variável de objeto não definida"));
        }
        QTreeWidget& lista = *ctx.ListView_Atual;
        auto& arquivo = ctx.Arquivo_Texto;
        arquivo.AbrirArquivo(caminho, ArquivoTXT::ParaLeitura, false);
        if (ctx.Barra_Progresso) {
            // The maximum is the file size in bytes, clamped to int; each step adds the
            // unscrambled line's character count, capped at the maximum, so the bar tracks
            // progress only approximately but never leaves its range.
            ctx.Barra_Progresso->setMaximum(
                static_cast<int>(std::min<qint64>(QFileInfo(caminho).size(), INT_MAX)));
            ctx.Barra_Progresso->setValue(0);
            ctx.Barra_Progresso->show();
        }
        auto& r = ctx.Registro_Movimento;
        while (!arquivo.AtEndOfStream()) {
            const QString linha = Descriptografa(arquivo.LerLinha());
            if (ctx.Barra_Progresso) {
                ctx.Barra_Progresso->setValue(
                    std::min(ctx.Barra_Progresso->maximum(),
                             ctx.Barra_Progresso->value() + static_cast<int>(linha.size())));
            }
            // Lines starting with 0 or 9 are never listed; every other line is read as a detail
            // line.
            if (linha.startsWith(u'0') || linha.startsWith(u'9')) {
                continue;
            }
            // Length wins over date: a long line is generation 3 whatever the file date; a short
            // line is generation 1 when the file's serial is at most kUltimoDiaGeracao1, and
            // generation 2 otherwise.
            const bool geracao3 = linha.size() > 270;
            const bool geracao1 = !geracao3 && serial <= kUltimoDiaGeracao1;
            // Reset for each line so a coverage the parser does not set for this line shows blank
            // instead of the previous line's value.
            for (CoberturaPlano& cob : ctx.Coberturas_Plano.Itens) {
                cob.Valor = 0;
            }
            if (geracao3) {
                Separa_Linha_Movimento_Cob(ctx, linha);
            } else if (geracao1) {
                Separa_Linha_Layout_Padrao(ctx, linha);
            } else {
                Separa_Linha_Movimento(ctx, linha);
            }
            // The codes are replaced inside the shared record, so from here on it holds display
            // words, not codes.
            r.Tipo_Movimento = palavra(
                r.Tipo_Movimento, {{"1", "Incl"}, {"2", "Alt"}, {"4", "Transf"}, {"7", "Excl"}});
            r.Tipo = palavra(r.Tipo, {{"1", "Tit"}, {"2", "Conj"}, {"3", "Dep"}});
            bool sexoNumero = false;
            // Sex must read as a number or the load stops with an error; 1 gives Masculino and any
            // other number, 0 included, gives Feminino.
            const double sexo = r.Sexo.trimmed().toDouble(&sexoNumero);
            if (!sexoNumero) {
                throw platform::Error(kErroTiposIncompativeis, kFonteModuloKorMov,
                                      QStringLiteral("Tipos incompatíveis: \"%1\"").arg(r.Sexo));
            }
            r.Sexo = sexo == 1 ? QStringLiteral("Masculino") : QStringLiteral("Feminino");
            // Code 5 becomes a single space.
            r.Estado_Civil = palavra(r.Estado_Civil, {{"1", "Solteiro"},
                                                      {"2", "Casado"},
                                                      {"3", "Viúvo"},
                                                      {"4", "Desq/Divorc"},
                                                      {"5", " "}});
            // Birth, admission and movement dates follow the generation; the document emission
            // date is always read as ddmmyyyy.
            const auto data = [geracao1](const QString& t) {
                return geracao1 ? dataGeracao1(t) : dataTexto(t);
            };
            QStringList c;
            // The CPF goes through a double to a zero-padded integer of 11 digits, e.g.
            // "123456789" gives "00123456789"; the salary text is divided by 100 before
            // formatting, so "123456" becomes 1234.56.
            c << r.Tipo_Movimento
              << QString::number(static_cast<qint64>(numero(r.CPF))).rightJustified(11, u'0')
              << r.Tipo << r.Nome.texto().trimmed() << data(r.Data_Nascimento) << r.Sexo
              << r.Estado_Civil << r.Matricula.texto().trimmed()
              << r.Documento_Numero.texto().trimmed() << r.Documento_Digito.texto().trimmed()
              << r.Documento_Orgao.texto().trimmed() << dataTexto(r.Documento_Emissao) << r.Plano
              << r.Cargo.texto().trimmed() << data(r.Admissao)
              << Format(numero(r.Salario) / 100, QStringLiteral("#,##0.00"));
            // Generation 3 shows each coverage value without decimals and leaves zero blank; the
            // others always format all six capitals, matching the six kCapitais headings.
            if (geracao3) {
                for (const CoberturaPlano& cob : ctx.Coberturas_Plano.Itens) {
                    c << (cob.Valor != 0 ? QString::number(cob.Valor, 'f', 0) : QString());
                }
            } else {
                for (const QString* capital : {&r.Capital_1, &r.Capital_2, &r.Capital_3,
                                               &r.Capital_4, &r.Capital_5, &r.Capital_6}) {
                    c << Format(numero(*capital), QStringLiteral("###,##0"));
                }
            }
            c << r.CPF_Titular << data(r.Data_Movimento) << r.Beneficiario.texto()
              << Format(numero(r.Certificado), QStringLiteral("####0")) << r.Grupo_Origem
              << r.Plano_Origem << Format(numero(r.Certificado_Titular), QStringLiteral("####0"))
              << QString::number(static_cast<qint64>(numero(r.CPF_Novo))).rightJustified(11, u'0');
            // Passing the list as parent appends the item at the end and gives the tree ownership
            // of it.
            new QTreeWidgetItem(&lista, c);
        }
        arquivo.FecharArquivo();
        if (ctx.Barra_Progresso) {
            ctx.Barra_Progresso->hide();
        }
    } catch (const platform::Error& e) {
        // Only platform::Error is caught: the file is closed if still open and the error is raised
        // again with this module as source, keeping its number and text.
        if (ctx.Arquivo_Texto.aberto()) {
            ctx.Arquivo_Texto.FecharArquivo();
        }
        throw platform::Error(e.number(), kFonteModuloKorMov, e.description());
    }
}

}  // namespace kormov
