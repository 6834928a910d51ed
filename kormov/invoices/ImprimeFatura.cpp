/*
 * Runs the invoice statement. IMPR_FATURA stores the run, checks the sub-group code and loads its
 * PARAMETRO row. It then calls the page-drawing routines in page order, breaking pages at fixed
 * heights, and in a PDF run ends the document and converts it. The run pointer run_ is the shared
 * state: chave, consulta and Y read through it, so they work only while IMPR_FATURA is running.
 * trata wraps a routine so that its errors end the document and carry the routine's title as their
 * source.
 */
#include "kormov/invoices/ImprimeFatura.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/impressao/ImprimePosicao.h"
#include "kormov/common/impressao/ghost.h"
#include "kormov/common/validacao/CodigoSubgrupo.h"
#include "kormov/invoices/TextosFatura.h"
#include "platform/errors/Error.h"
#include "platform/printer/PrinterInfo.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <filesystem>

namespace kormov {

namespace {

// Prefix of every source that trata gives an error.
const QString kOrigem = QStringLiteral("Classe Imprime Fatura -");

// The print dialog's cancel: it ends a routine without being raised again.
constexpr std::int32_t kErroCancelado = 32755;
// No current record: a row the statement needs is missing.
constexpr std::int32_t kErroSemRegistro = 3021;

}  // namespace

Imprime_Fatura::Imprime_Fatura(Contexto& ctx) : ctx_(ctx) {}

// Nested calls stamp the source again: an error from the "Total Fatura" routine reaches the caller
// with the source ending in "IMPR_FATURA".
void Imprime_Fatura::trata(const QString& titulo, const std::function<void()>& rotina) {
    auto encerra = [this] {
        // The error being raised is what the caller must see, not a second
        // one of the printer that failed first.
        try {
            ctx_.Printer.endDoc();
        } catch (const std::exception&) {
        }
    };
    try {
        rotina();
    } catch (const platform::Error& erro) {
        // A cancel returns normally from trata, without ending the document.
        if (erro.number() == kErroCancelado) {
            return;
        }
        encerra();
        throw erro.withSource(kOrigem + titulo);
    } catch (const std::exception& erro) {
        encerra();
        // A non-platform exception becomes a program error carrying its what() text.
        throw platform::Error(platform::erroPrograma, kOrigem + titulo,
                              QString::fromLocal8Bit(erro.what()));
    }
}

platform::db::Recordset Imprime_Fatura::consulta(const QString& sql, const QVariantList& mais) {
    // The key comes first, so every SQL text passed to consulta must begin its placeholders with
    // sub-group, invoice and re-invoice, followed by the extra values.
    return ctx_.Conexao_Banco.query(sql, chave() + mais);
}

// Reads run_, so it is valid only while IMPR_FATURA runs.
QVariantList Imprime_Fatura::chave() const {
    return {run_->Codigo, run_->Fatura.Numero_Fatura, run_->Fatura.Numero_Refatura};
}

void Imprime_Fatura::texto(qint32 y, qint32 x, const QString& t) {
    Imprime_Posicao(ctx_, y, x, t);
}

void Imprime_Fatura::direita(qint32 y, qint32 x, const QString& t) {
    // x is the right edge; the width is measured in the current font.
    Imprime_Posicao(ctx_, y, x - qint32(std::lround(ctx_.Printer.textWidth(t))), t);
}

void Imprime_Fatura::fonte(double tamanho, bool ligado) {
    ctx_.Printer.setFontSize(tamanho);
    ctx_.Printer.setFontBold(ligado);
}

void Imprime_Fatura::negrito(bool ligado) {
    ctx_.Printer.setFontBold(ligado);
}

// The footer closes the old page and counts it before the header starts the new one.
void Imprime_Fatura::quebraPagina(bool cabecalhoVidas) {
    RODAPE();
    CABECALHO_FATURA();
    if (cabecalhoVidas) {
        MASCARA_VIDAS();
    }
}

void Imprime_Fatura::IMPR_FATURA(ImpressaoFatura& Impressao) {
    // Set before trata, so the catch below can reach the run to clear its PDF flag.
    run_ = &Impressao;
    try {
        trata(QStringLiteral("IMPR_FATURA"), [this] {
            // The code names the PDF file and keys every query.
            if (!codigoSubgrupoValido(run_->Codigo)) {
                throw platform::Error(
                    platform::erroPrograma, QString(),
                    QStringLiteral("Código de subgrupo inválido: \"%1\"").arg(run_->Codigo));
            }
            Rs_Parametro = ctx_.Conexao_Banco.query(
                QStringLiteral("SELECT * FROM PARAMETRO WHERE SBG_CODSBG = ?"), {run_->Codigo});
            if (Rs_Parametro.empty()) {
                throw platform::Error(
                    kErroSemRegistro, QString(),
                    QStringLiteral("Subgrupo %1 sem parâmetros no banco de dados.")
                        .arg(run_->Codigo));
            }
            // Trimmed so that prestamista compares exactly with "P".
            tipoGrupo_ = Rs_Parametro.text(QStringLiteral("SBG_TIPO_GRUPO_FAT")).trimmed();

            Tem_VG = false;
            Tem_AP = false;
            // Fixed starts: 0 for the header, and 2950 after the stipulator block, whatever height
            // those blocks took.
            Y() = 0;
            ctx_.Printer.setFontName(QStringLiteral("Arial"));
            CABECALHO_FATURA();
            DADOS_ESTIPULANTE();
            Y() = 2950;
            VERIFICA_SERVICO();
            VERIFICA_IOF();
            DADOS_PERC_COBERT();
            // Past 10200 twips, the lives list starts on a fresh page; past 8170 after the lives,
            // the summary starts on a fresh page after a repeated lives header.
            if (Y() > 10200) {
                quebraPagina(false);
            }
            MASCARA_VIDAS();
            IMPR_VIDAS();
            if (Y() > 8170) {
                quebraPagina(true);
            }
            trata(QStringLiteral("Total Fatura"), [this] { MASCARA_RESUMO(); });
            DADOS_COBRANCA();
            DADOS_TOTALIZADOR();
            TOTAL_FATURA();
            IMPRIME_HISTORICO();
            RODAPE();

            if (run_->Gerar_PDF) {
                // The document must end before its spool file is converted; the orientation is
                // then set back to landscape.
                ctx_.Printer.endDoc();
                ctx_.Printer.setOrientation(platform::printer::kPaisagem);
                const QString pasta = platform::programPath(QStringLiteral("PDF"));
                const QString destino = pasta + QStringLiteral("/Fatura ") + run_->Codigo +
                                        QStringLiteral(" n.") +
                                        QString::number(run_->Fatura.Numero_Fatura) +
                                        QString::number(run_->Fatura.Numero_Refatura) +
                                        run_->Sufixo_Vigencia + QStringLiteral(".PDF");
                // Made beside its place and moved over it only when whole: a
                // failed conversion keeps the file of an earlier run.
                const QString novo = destino + QStringLiteral(".novo");
                if (!Converte_PS_PDF(platform::printer::pdfSpoolPath(), novo)) {
                    QFile::remove(novo);
                    throw platform::Error(platform::erroPrograma, QString(),
                                          QStringLiteral("Não foi possível gerar o arquivo %1.")
                                              .arg(QDir::toNativeSeparators(destino)));
                }
                std::error_code falha;
                // std::filesystem::rename replaces an existing file at destino; the error-code
                // form reports failure without throwing.
                std::filesystem::rename(QFile::encodeName(novo).toStdString(),
                                        QFile::encodeName(destino).toStdString(), falha);
                if (falha) {
                    QFile::remove(novo);
                    throw platform::Error(platform::erroPrograma, QString(),
                                          QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                              .arg(QDir::toNativeSeparators(destino),
                                                   QString::fromStdString(falha.message())));
                }
                // Recorded only after the move has succeeded.
                run_->Arquivo_PDF = destino;
                platform::ui::msgBox(kPdfGerado, platform::ui::Buttons::Ok,
                                     platform::ui::Icon::Exclamation, kTituloProgramaSA);
                platform::ui::msgBox(kPdfPasta + QDir::toNativeSeparators(pasta),
                                     platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation,
                                     kTituloProgramaSA);
                // Cleared here on success; the catch below clears it on failure.
                run_->Gerar_PDF = false;
            }
        });
    } catch (...) {
        // A PDF run never outlives the statement, whatever became of it.
        run_->Gerar_PDF = false;
        // The run pointer is dropped before the rethrow, so chave and Y are never used with a
        // finished run.
        Rs_Vidas = {};
        run_ = nullptr;
        throw;
    }
    // Per-run data is released so the next run starts empty.
    Rs_Vidas = {};
    capitaisVidas_.clear();
    run_ = nullptr;
}

}  // namespace kormov
