/*
 * Prints the bank slip of the invoice in hand and, in a PDF run, turns it into a file and follows
 * it with the statement. IMPR_BOLETO calls imprime, which reads the invoice's BOLETO row and then
 * draws on ctx_.Printer in three steps: the fixed mask (Mascara_Boleto), the BOLETO and PARAMETRO
 * data (dados), then the bar code (codigoBarras). After that, converte ends the document and
 * converts its spool file. All drawing goes through fonte, texto and direita, so each text takes
 * the font set last before it. Failures end the printer document through encerraDocumento and are
 * raised again through comOrigem, except the print dialog's cancel, which IMPR_BOLETO ends without
 * raising.
 */
#include "kormov/invoices/ImprimeBoleto.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/impressao/CodigoBarras.h"
#include "kormov/common/impressao/ImprimePosicao.h"
#include "kormov/common/impressao/ghost.h"
#include "kormov/invoices/Demonstrativo.h"
#include "kormov/invoices/EstadoImpressao.h"
#include "kormov/invoices/FigurasBoleto.h"
#include "platform/errors/Error.h"
#include "platform/printer/PrinterInfo.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kormov {
namespace {

// Prefix of every source this class raises; comOrigem looks for it to tell the class's own errors
// from the rest.
const QString kOrigem = QStringLiteral("Classe Imprime Boleto -");
const QString kEmpresa = QStringLiteral("Vantora Seguros de Vida e Previdência S/A");
const QString kBanco = QStringLiteral("BANCO VANTORA");
// Where the receipt's bank name begins, and where its caption would begin.
constexpr int kEsquerdaBanco = 4800;
// The receipt caption's leftmost place; Mascara_Boleto moves it right when the bank's name would
// reach it.
constexpr int kEsquerdaRecibo = 7000;
// Gap in twips kept between the end of the bank's name and the receipt caption.
constexpr int kFolgaRecibo = 150;
// Every right-aligned value of the slip ends at this x.
constexpr int kBordaDireita = 11000;
// The print dialog's cancel, which no print routine raises again.
constexpr std::int32_t kErroCancelado = 32755;

// One fixed caption: top and left in twips, size in points and its UTF-8 text, printed in table
// order by Mascara_Boleto.
struct Legenda {
    int topo;
    int esquerda;
    double tamanho;
    const char* texto;
};

// The slip's fixed captions, all regular but the first.
constexpr Legenda kLegendas[] = {
    {400, kEsquerdaRecibo, 10, "RECIBO DO SACADO"},
    {790, 500, 6, "Cedente"},
    {790, 6350, 6, "Agência/Código Cedente"},
    {790, 9850, 6, "Vencimento"},
    {1250, 500, 6, "Sacado"},
    {1250, 6350, 6, "Empresa"},
    {1250, 8390, 6, "N.Documento/Certificado"},
    {1250, 9860, 6, "Valor do Documento"},
    {2390, 8350, 7, "Autenticação Mecânica / FICHA DE COMPENSAÇÃO"},
    {2750, 10730, 6, "Corte Aqui"},
    {3300, 500, 6, "Local de Pagamento"},
    {3320, 10000, 6, "Vencimento"},
    {3700, 500, 6, "Cedente"},
    {3700, 9200, 6, "Agência/Código cedente"},
    {4100, 500, 6, "Data de Emissão"},
    {4100, 1750, 6, "Número do Documento"},
    {4100, 5740, 6, "Espécie Doc."},
    {4100, 6790, 6, "Aceite"},
    {4100, 7790, 6, "Data Processamento"},
    {4100, 9200, 6, "Nosso número/Código cedente"},
    {4550, 500, 6, "Uso do Banco"},
    {4550, 2760, 6, "Carteira"},
    {4550, 3960, 6, "Espécie"},
    {4550, 5150, 6, "Quantidade"},
    {4550, 6550, 6, "Valor"},
    {4550, 9200, 6, "(=)Valor Documento"},
    {4890, 500, 6, "Instruções (texto de responsabilidade do cedente)"},
    {4890, 9200, 6, "(-)Desconto/Abatimento"},
    {5260, 9200, 6, "(-)Outras Deduções"},
    {5600, 9200, 6, "(+)Multa/Mora"},
    {6000, 9200, 6, "(+)Outros Acréscimos"},
    {6360, 9200, 6, "(=)Valor Cobrado"},
    {6800, 500, 6, "Sacado"},
    {7450, 500, 6, "Sacador/Avalista"},
    {7650, 8600, 6, "Autenticação Mecânica / FICHA DE COMPENSAÇÃO"},
    {8550, 10720, 6, "Corte Aqui"},
};

// A raised error as this class raises it again: its own number and
// description, the step's source unless an inner step of the class set one.
platform::Error comOrigem(const std::exception& erro, const QString& passo) {
    // A platform error keeps its number and description; at most its source changes.
    if (const auto* e = dynamic_cast<const platform::Error*>(&erro)) {
        // An error from an inner step keeps its source: an error that "Máscara Boleto" raised
        // still names that step when IMPR_BOLETO raises it again.
        if (e->source().startsWith(kOrigem)) {
            return *e;
        }
        return e->withSource(kOrigem + passo);
    }
    // Any other exception becomes a program error whose description is its what() text, read in
    // the local 8-bit encoding.
    return platform::Error(platform::erroPrograma, kOrigem + passo,
                           QString::fromLocal8Bit(erro.what()));
}

// True only for a platform error carrying the cancel number; a standard exception never counts as
// a cancel.
bool cancelado(const std::exception& erro) {
    const auto* e = dynamic_cast<const platform::Error*>(&erro);
    return e != nullptr && e->number() == kErroCancelado;
}

// Plain decimal digits, with no grouping or padding, as the PDF name needs.
QString numeroSimples(qint64 n) {
    return QString::number(n);
}

}  // namespace

Imprime_Boleto::Imprime_Boleto(Contexto& ctx) : ctx_(ctx) {}

// Example: invoice 12, re-invoice 0 and the run's suffix give "ref.fat.120" followed by the
// suffix. The two numbers run together with no separator, inside the program folder's PDF
// directory.
QString Imprime_Boleto::Arquivo_PDF(const EstadoImpressao& Impressao) const {
    return platform::programPath(
        QStringLiteral("PDF/Boleto %1 ref.fat.%2%3%4.PDF")
            .arg(ctx_.Subgrupo_Atual.Codigo, numeroSimples(ctx_.Fatura_Atual.Numero_Fatura),
                 numeroSimples(ctx_.Fatura_Atual.Numero_Refatura), Impressao.Sufixo_Vigencia));
}

// The conversion sits inside the try, so its failure ends the document and reaches the caller with
// this class's source. The statement runs after the try, so its errors pass through unchanged.
void Imprime_Boleto::IMPR_BOLETO(EstadoImpressao& Impressao) {
    try {
        const bool impresso = imprime(Impressao);
        // With no BOLETO row nothing is converted, yet a PDF run still goes on to print the
        // statement below.
        if (Impressao.Impressao_PDF && impresso) {
            platform::ui::WaitCursor ampulheta;
            converte(Impressao);
        }
    } catch (const std::exception& erro) {
        // Whether cancelled or failed, the printer document is ended first, so no half-drawn slip
        // stays open.
        encerraDocumento();
        if (!cancelado(erro)) {
            throw comOrigem(erro, QStringLiteral("IMPR_BOLETO"));
        }
        // A cancelled dialog ends the run here, and the statement is not printed.
        return;
    }
    if (Impressao.Impressao_PDF) {
        platform::ui::WaitCursor ampulheta;
        // The slip is portrait; the statement is set to landscape before it draws its first page.
        ctx_.Printer.setOrientation(platform::printer::kPaisagem);
        Imprime_Demonstrativo(ctx_, Impressao);
    }
}

bool Imprime_Boleto::imprime(EstadoImpressao& Impressao) {
    // Keyed by the context's sub-group code and the invoice and re-invoice numbers.
    const platform::db::Recordset boleto = ctx_.Conexao_Banco.query(
        QStringLiteral("select * from BOLETO where BOL_CODSBG = ? and BOL_FATURA = ? and "
                       "BOL_REFATURA = ?"),
        {ctx_.Subgrupo_Atual.Codigo, ctx_.Fatura_Atual.Numero_Fatura,
         ctx_.Fatura_Atual.Numero_Refatura});
    // With no row, the user is told and false keeps the PDF step from running.
    if (boleto.empty()) {
        platform::ui::msgBox(QStringLiteral("Boleto impresso por outro grupo"));
        return false;
    }
    platform::ui::WaitCursor ampulheta;
    // Mask, then data, then bar code; each step sets its own font before it prints.
    Mascara_Boleto(Impressao);
    dados(boleto, Impressao.Rs_Parametro);
    codigoBarras(Impressao, boleto.text(QStringLiteral("BOL_COD_BARRAS")));
    return true;
}

void Imprime_Boleto::Mascara_Boleto(const EstadoImpressao& Impressao) {
    try {
        // The bank's name in its 14-point bold runs past the receipt caption's
        // place: the caption moves right until the two stand apart.
        fonte(QStringLiteral("Arial"), 14, true);
        // Example: a bank name 2500 twips wide gives 4800 + 2500 + 150 = 7450, more than 7000, so
        // the caption starts at 7450. A name 1800 wide gives 6750, so the caption stays at 7000.
        const int recibo = std::max(
            kEsquerdaRecibo,
            kEsquerdaBanco + int(std::lround(ctx_.Printer.textWidth(kBanco))) + kFolgaRecibo);
        // Every caption prints in Arial Narrow; only the size and the bold setting change per
        // caption.
        ctx_.Printer.setFontName(QStringLiteral("Arial Narrow"));
        // A picture source set on the run replaces the built-in figures for both the frame (2) and
        // the logo (1).
        const auto figura = [&Impressao](int indice) {
            return Impressao.imgBoleto ? Impressao.imgBoleto(indice) : Figura_Boleto(indice);
        };
        // The frame is drawn before any caption or value.
        ctx_.Printer.paintPicture(figura(2), kMolduraEsquerda, kMolduraTopo, kMolduraLargura,
                                  kMolduraAltura);
        ctx_.Printer.paintPicture(figura(1), 600, 150, 2150, 500);
        // Only the table's first entry, the receipt caption, prints bold and at the computed left
        // edge.
        bool primeira = true;
        for (const Legenda& l : kLegendas) {
            ctx_.Printer.setFontSize(l.tamanho);
            ctx_.Printer.setFontBold(primeira);
            texto(l.topo, primeira ? recibo : l.esquerda, QString::fromUtf8(l.texto));
            primeira = false;
        }
    } catch (const std::exception& erro) {
        encerraDocumento();
        if (!cancelado(erro)) {
            throw comOrigem(erro, QStringLiteral("Máscara Boleto"));
        }
    }
}

// Draws the BOLETO row b and the PARAMETRO row p at fixed twip positions. The receipt part lies
// above the cut line, and the compensation part starts at 3000.
void Imprime_Boleto::dados(const platform::db::Recordset& b, const platform::db::Recordset& p) {
    // Column readers by Latin-1 name: one for the slip row, one for the parameter row.
    auto campo = [&b](const char* nome) { return b.text(QString::fromLatin1(nome)); };
    auto parametro = [&p](const char* nome) { return p.text(QString::fromLatin1(nome)); };

    fonte(QStringLiteral("Arial"), 15, true);
    texto(380, 3540, campo("BOL_COD_BANCO"));
    fonte(QStringLiteral("Arial"), 14, true);
    texto(380, kEsquerdaBanco, kBanco);
    fonte(QStringLiteral("Arial"), 8, true);
    texto(1000, 500, kEmpresa);
    fonte(QStringLiteral("Arial"), 8, false);
    texto(1000, 6400, campo("BOL_CEDENTE"));
    texto(1000, 9850, campo("BOL_DTVENCTO"));
    texto(1500, 500, parametro("SBG_NOME"));
    texto(1500, 6350, campo("BOL_NUMDOCTO"));
    texto(1500, 8400, campo("BOL_NUMREFCLI"));
    texto(1500, 9860, campo("BOL_VAL_TOTAL"));

    fonte(QStringLiteral("Arial"), 14, true);
    texto(3000, 500, kBanco);
    fonte(QStringLiteral("Arial"), 17, false);
    texto(2990, 3440, campo("BOL_COD_BANCO"));
    fonte(QStringLiteral("Arial"), 11, false);
    texto(3000, 4460, campo("BOL_BARRAS"));

    // Two 8-point lines do not fit between the payment place's caption and
    // the next box's: its two lines print small enough to stand apart.
    fonte(QStringLiteral("Arial"), 6, false);
    texto(3430, 500, campo("BOL_LOCPGTO_1"));
    texto(3560, 500, campo("BOL_LOCPGTO_2"));
    fonte(QStringLiteral("Arial"), 8, false);
    direita(3500, campo("BOL_DTVENCTO"));
    texto(3900, 500, kEmpresa);
    direita(3900, campo("BOL_CEDENTE"));
    texto(4300, 500, campo("BOL_DTEMISS"));
    // The policy number is the code's first nine characters.
    bool apoliceNumerica = false;
    // Example: a code beginning "123456789" gives 123456789. If any of the first nine characters
    // is not a digit, the type error is raised before the document number prints.
    const qint64 apolice = ctx_.Subgrupo_Atual.Codigo.left(9).toLongLong(&apoliceNumerica);
    if (!apoliceNumerica) {
        throw platform::Error(13, kOrigem + QStringLiteral("IMPR_BOLETO"),
                              QStringLiteral("Tipos incompatíveis"));
    }
    // The document number is the policy number under the mask 000000000, then endorsement,
    // instalment and instalment count as stored. For example, 42 with "1", "03" and "12" gives
    // "000000042" followed by "10312".
    texto(4300, 1750,
          Format(double(apolice), QStringLiteral("000000000")) + campo("BOL_ENDOSSO") +
              campo("BOL_PARCELA") + campo("BOL_PARCELA_TOT"));
    texto(4300, 5740, campo("BOL_ESPECIE"));
    texto(4300, 6790, campo("BOL_ACEITE"));
    texto(4300, 7790, campo("BOL_DTPROC"));
    direita(4300, campo("BOL_NUMDOCTO"));
    texto(4700, 500, campo("BOL_BAIXA_BCO"));
    texto(4700, 2780, campo("BOL_CARTEIRA"));
    texto(4700, 3960, campo("BOL_MOEDA"));
    texto(4700, 5150, campo("BOL_QTDE"));
    texto(4700, 6550, campo("BOL_VAL_MOEDA"));
    direita(4700, campo("BOL_VAL_DOCTO"));
    direita(5055, campo("BOL_VAL_DESC"));
    // Lines 150 twips apart take a 7-point font: in 8 points each line's
    // descenders reach into the next line's letters.
    fonte(QStringLiteral("Arial"), 7, false);
    texto(5150, 500, QStringLiteral("Não aceitar valores diferentes dos impressos ou rasurados"));
    for (int i = 1; i <= 9; ++i) {
        texto(5300 + (i - 1) * 150, 500, b.text(QStringLiteral("BOL_DESCR_%1").arg(i)));
    }
    fonte(QStringLiteral("Arial"), 8, false);
    // At 5450 and 6200 the amounts' baselines lie on the rules that open
    // the next boxes, just above their captions: they stand a little higher.
    direita(5410, campo("BOL_VAL_DEDUCAO"));
    direita(5800, campo("BOL_VAL_MULTA"));
    direita(6160, campo("BOL_VAL_ACRES"));
    direita(6500, campo("BOL_VAL_TOTAL"));

    texto(6820, 900, parametro("SBG_NOME"));
    texto(7000, 900, parametro("SBG_ENDERECO"));
    const QString cep = parametro("SBG_CEP");
    // The CEP splits after its fifth character: "01310100" prints as "01310-100". A shorter value
    // still gets the dash, so "123" prints as "123-".
    texto(7180, 900, cep.mid(0, 5) + QLatin1Char('-') + cep.mid(5, 3));
    texto(7180, 2500, parametro("SBG_CIDADE"));
    texto(7180, 5000, parametro("SBG_ESTADO"));
    texto(7180, 10000, campo("BOL_BAIXA_BCO"));
    texto(7450, 1500, QStringLiteral("EST. APOIO  ") + parametro("SBG_ESTR_APOIO"));
    texto(7450, 3500, QStringLiteral("EST. VENDA  ") + parametro("SBG_ESTR_VENDA"));
    texto(7450, 6000, campo("BOL_PRODUTO"));
}

void Imprime_Boleto::codigoBarras(EstadoImpressao& Impressao, const QString& codigo) {
    // The trimmed code goes to Text1 even when it is rejected below.
    const QString digitos = codigo.trimmed();
    if (Impressao.Text1) {
        Impressao.Text1->setText(digitos);
    }
    // Interleaved 2 of 5 encodes digits in pairs, so an odd count gets a message and no bars. The
    // call returns normally, and the rest of the slip is already drawn.
    if (digitos.size() % 2 != 0) {
        platform::ui::msgBox(QStringLiteral("Erro na Quantidade de caracteres"),
                             platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation,
                             kTituloPrograma);
        return;
    }
    // A pair that is not two digits has no bars: printing it as 00 would give
    // a slip the bank reads as another payment.
    for (const QChar c : digitos) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            throw platform::Error(13, kOrigem + QStringLiteral("IMPR_BOLETO"),
                                  QStringLiteral("Tipos incompatíveis"));
        }
    }
    // When there is no encoding, the empty string goes to Text2, Text3 and the printer.
    const QString barras = codificaBarras(digitos).value_or(QString());
    // Either field may be absent from the run; only the fields present are filled.
    for (QLineEdit* campo : {Impressao.Text2.data(), Impressao.Text3.data()}) {
        if (campo != nullptr) {
            campo->setText(barras);
        }
    }
    fonte(QStringLiteral("Interleaved 2of5 NT"), 18, false);
    // The same bar text prints at three tops, 200 and then 100 twips apart, each at left 1000, so
    // the 18-point strips overlap.
    for (int topo : {7700, 7900, 8000}) {
        texto(topo, 1000, barras);
    }
}

void Imprime_Boleto::converte(EstadoImpressao& Impressao) {
    // The old file is removed before the document ends, so a file found after the conversion can
    // only be this run's.
    const QString pdf = Arquivo_PDF(Impressao);
    // A file of an earlier run must never pass for this run's.
    QFile::remove(pdf);
    // Ending the document completes the spool file that Converte_PS_PDF reads.
    ctx_.Printer.endDoc();
    const bool convertido = Converte_PS_PDF(platform::printer::pdfSpoolPath(), pdf);
    const QFileInfo arquivo(pdf);
    // A converter that reports success but leaves no file, or an empty one, counts as failed, and
    // whatever file it left is removed.
    if (!convertido || !arquivo.exists() || arquivo.size() == 0) {
        QFile::remove(pdf);
        throw platform::Error(platform::erroPrograma, kOrigem + QStringLiteral("IMPR_BOLETO"),
                              QStringLiteral("O arquivo PDF do boleto não pôde ser gerado: %1")
                                  .arg(QFileInfo(pdf).fileName()));
    }
    // Only a complete file joins the run's list of PDF files.
    Impressao.Arquivos_PDF << pdf;
}

// Name, size and bold are set together, so each block starts from a known font.
void Imprime_Boleto::fonte(const QString& nome, double tamanho, bool negrito) {
    ctx_.Printer.setFontName(nome);
    ctx_.Printer.setFontSize(tamanho);
    ctx_.Printer.setFontBold(negrito);
}

void Imprime_Boleto::texto(int y, int x, const QString& t) {
    Imprime_Posicao(ctx_, y, x, t);
}

// The width is measured in the current font, so the font must be set before this call. Rounding
// keeps the text's right edge within a twip of 11000.
void Imprime_Boleto::direita(int y, const QString& t) {
    Imprime_Posicao(ctx_, y, kBordaDireita - int(std::lround(ctx_.Printer.textWidth(t))), t);
}

// Called from catch blocks, where a second exception from endDoc would replace the error being
// reported.
void Imprime_Boleto::encerraDocumento() {
    try {
        ctx_.Printer.endDoc();
    } catch (const std::exception&) {
    }
}

}  // namespace kormov
