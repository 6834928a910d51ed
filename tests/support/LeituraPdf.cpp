/*
 * Reads PDFs for tests through external command-line tools. Each helper runs one tool through
 * executa and parses its standard output. The results are words with their boxes and page, layout
 * text, the font table, a rendered page, or the bar codes on the first page.
 */
#include "tests/support/LeituraPdf.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <stdexcept>

namespace testsupport {

QString executa(const QString& programa, const QStringList& argumentos, int* saida) {
    QProcess processo;
    processo.start(programa, argumentos);
    // Waits up to two minutes. The exit code and the output are taken even when the wait timed
    // out, and standard error is never read.
    processo.waitForFinished(120000);
    if (saida != nullptr) {
        *saida = processo.exitCode();
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

std::vector<PalavraPdf> palavras(const QString& pdf) {
    const QString xhtml =
        executa(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pagina(QStringLiteral("<page "));
    static const QRegularExpression palavra(
        QStringLiteral("<word xMin=\"(-?[0-9.]+)\" yMin=\"(-?[0-9.]+)\" xMax=\"(-?[0-9.]+)\" "
                       "yMax=\"(-?[0-9.]+)\">([^<]*)</word>"));
    std::vector<PalavraPdf> lista;
    int numero = 0;
    // The text before the first "<page " has no words but still takes number 0, so the first
    // page's words get 1. Page numbers here therefore start at one.
    for (const QString& parte : xhtml.split(pagina)) {
        for (auto it = palavra.globalMatch(parte); it.hasNext();) {
            const auto m = it.next();
            PalavraPdf p;
            p.xMin = m.captured(1).toDouble();
            p.yMin = m.captured(2).toDouble();
            p.xMax = m.captured(3).toDouble();
            p.yMax = m.captured(4).toDouble();
            p.texto = m.captured(5)
                          .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                          .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                          .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                          .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            p.pagina = numero;
            lista.push_back(p);
        }
        ++numero;
    }
    return lista;
}

QString textoLayout(const QString& pdf) {
    return executa(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

QStringList fontes(const QString& pdf) {
    QStringList linhas = executa(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'));
    // Blank lines are dropped before the two heading lines are skipped.
    linhas.removeAll(QString());
    return linhas.mid(2);
}

QImage pagina(const QString& pdf, int numero, int dpi) {
    QTemporaryDir pasta;
    const QString prefixo = pasta.filePath(QStringLiteral("p"));
    // -f and -l select the one page, and -singlefile names the output as the prefix plus .png. The
    // image is loaded before the temporary folder is removed, and it is null if the tool failed.
    executa(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
             QStringLiteral("-f"), QString::number(numero), QStringLiteral("-l"),
             QString::number(numero), QStringLiteral("-singlefile"), pdf, prefixo});
    return QImage(prefixo + QStringLiteral(".png"));
}

QStringList codigosIntercalados(const QString& pdf, const QString& png) {
    // A page that could not be pictured fails the test, never reads as no code.
    if (!pagina(pdf, 1, 300).save(png)) {
        throw std::runtime_error("não foi possível gravar " + png.toStdString());
    }
    // -Sdisable turns every symbology off and the next flag enables interleaved 2 of 5 alone;
    // --raw prints only the decoded data, one code per line.
    QStringList lidos = executa(QStringLiteral("zbarimg"),
                                {QStringLiteral("--raw"), QStringLiteral("-q"),
                                 QStringLiteral("-Sdisable"), QStringLiteral("-Si25.enable"), png})
                            .split(QLatin1Char('\n'));
    lidos.removeAll(QString());
    return lidos;
}

}  // namespace testsupport
