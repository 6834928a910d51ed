/*
 * Receives an encrypted text file of records for the current sub-group and applies it to the
 * database inside one transaction. Recebe wraps recebeArquivo so that any failure ends as the
 * program's error with the wait label and progress bar hidden. recebeArquivo resets the per-file
 * state, checks the file, then runs Processa_Arquivo, which decrypts each line, reads its key,
 * adds the key to the shared key collection and dispatches on the record type to a Registro_
 * handler. After the lines, either the control record is written or the movements are reconciled
 * before the commit, and then the master window is refreshed.
 */
#include "kormov/reception/Recepcao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/GravaControle.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/Criptografa.h"
#include "kormov/common/registros/LeituraRegistro.h"
#include "platform/errors/Error.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/settings/Settings.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

namespace kormov {

namespace {

// Refusals thrown with an empty source; recebeArquivo's catch later gives them the source
// mLocalRecebe.
[[noreturn]] void recusa(const QString& descricao) {
    throw platform::Error(platform::erroPrograma, QString(), descricao);
}

// Closes the shared text file however the load ends.
class ArquivoAberto {
public:
    // Guard for the shared text file: it closes the file only if it is still open, so a load that
    // already closed it is left alone.
    explicit ArquivoAberto(ArquivoTXT& arquivo) : arquivo_(arquivo) {}
    ~ArquivoAberto() {
        if (arquivo_.aberto()) {
            arquivo_.FecharArquivo();
        }
    }
    // Not copyable, so only one guard ever closes a given load's file.
    ArquivoAberto(const ArquivoAberto&) = delete;
    ArquivoAberto& operator=(const ArquivoAberto&) = delete;

private:
    ArquivoTXT& arquivo_;
};

}  // namespace

Recepcao::Recepcao(Contexto& ctx) : ctx_(ctx) {}

// Created on the first call and kept in the context, so every later call with the same context
// gets the same receiver.
Recepcao& Instancia_Recepcao(Contexto& ctx) {
    if (!ctx.Instancia_Recepcao) {
        ctx.Instancia_Recepcao = std::make_shared<Recepcao>(ctx);
    }
    return *ctx.Instancia_Recepcao;
}

// After trimming, a blank text or exactly "V.6.0" counts as old; anything else counts as new: "
// V.6.0 " gives false, "V.7.1" gives true.
bool Recepcao::versaoNova(const QString& versao) {
    const QString v = versao.trimmed();
    return !v.isEmpty() && v != QLatin1String("V.6.0");
}

// Types 2 and 18 share a handler, and 5, 10 and 11 depend on the layout. Every type from 0 to 20
// has an entry, so despacha, which drops other types, never gets the null return.
Recepcao::Tratador Recepcao::tratadorDe(int tipo, bool layoutNovo) {
    switch (tipo) {
        case 0:
            return &Recepcao::Registro_00;
        case 1:
            return &Recepcao::Registro_01;
        case 2:
        case 18:
            return &Recepcao::Registro_02;
        case 3:
            return &Recepcao::Registro_03;
        case 4:
            return &Recepcao::Registro_04;
        case 5:
            return layoutNovo ? &Recepcao::Registro_05_Novo : &Recepcao::Registro_05_Antigo;
        case 7:
            return &Recepcao::Registro_07;
        case 8:
            return &Recepcao::Registro_08;
        case 9:
            return &Recepcao::Registro_09;
        case 12:
            return &Recepcao::Registro_12;
        case 13:
            return &Recepcao::Registro_13;
        case 14:
            return &Recepcao::Registro_14;
        case 15:
            return &Recepcao::Registro_15;
        case 16:
            return &Recepcao::Registro_16;
        case 17:
            return &Recepcao::Registro_17;
        case 19:
            return &Recepcao::Registro_19;
        case 6:
            return &Recepcao::Registro_06_GravaVida;  // dispatched with the load's flag
        case 10:
            return layoutNovo ? &Recepcao::Registro_10_Novo : &Recepcao::Registro_10_Antigo;
        case 11:
            return layoutNovo ? &Recepcao::Registro_11_Novo : &Recepcao::Registro_11_Antigo;
        case 20:
            return &Recepcao::Registro_20;
        default:
            return nullptr;
    }
}

bool Recepcao::Recebe(const QString& pFile, bool NOVO_SUBGRUPO) {
    // Whatever fails, memory included, ends as the program's error with the
    // wait label and the progress bar put away.
    try {
        return recebeArquivo(pFile, NOVO_SUBGRUPO);
    } catch (const platform::Error&) {
        escondeEspera();
        throw;
    } catch (const std::bad_alloc&) {
        escondeEspera();
        throw platform::Error(platform::erroPrograma, QStringLiteral("mLocalRecebe"),
                              QStringLiteral("Memória insuficiente"));
    } catch (const std::exception& e) {
        escondeEspera();
        throw platform::Error(platform::erroPrograma, QStringLiteral("mLocalRecebe"),
                              QString::fromLocal8Bit(e.what()));
    } catch (...) {
        escondeEspera();
        throw platform::Error(platform::erroPrograma, QStringLiteral("mLocalRecebe"),
                              QStringLiteral("Erro inesperado na recepção do arquivo"));
    }
}

bool Recepcao::recebeArquivo(const QString& pFile, bool NOVO_SUBGRUPO) {
    // Nothing of an earlier file, or of another group, may be applied.
    Cria_Objetos_Recepcao(ctx_.Registros_Recepcao);
    // An invalid date makes hoje() read the clock again for this file.
    Data_Hoje = QDate();
    Data_Hoje_Serial.clear();
    Coberturas_Gravadas = {};
    Fatura_Recebida = false;

    if (!QFileInfo(pFile).isFile()) {
        recusa(QStringLiteral("Arquivo recebido não encontrado"));
    }
    const QString integridade = QStringLiteral("Erro de Integridade no Arquivo Recebido");
    // The refusal message adds Motivo_Recusa, the reason the check leaves behind.
    if (!Verifica_Integridade(pFile)) {
        escondeEspera();
        recusa(integridade + QLatin1Char('\n') + Motivo_Recusa);
    }
    // The billed lives of an invoice return come before its totals and its
    // invoice record: lives without the invoice record are a file cut short,
    // whose reconciliation would delete the movements of the lives lost.
    if (!NOVO_SUBGRUPO && Tipos_Presentes[6] && !Tipos_Presentes[9]) {
        escondeEspera();
        recusa(integridade + QLatin1Char('\n') +
               QStringLiteral("O arquivo traz vidas da fatura sem o registro da fatura (tipo 09): "
                              "está incompleto."));
    }

    try {
        // Starts at N for each file; if a handler sets it to S, the parameter row is updated
        // inside the same transaction.
        Flag_CPF_Aceito = QStringLiteral("N");
        auto& s = ctx_.Subgrupo_Atual;
        // The policy text is padded to four digits up to 9999 and to five above it: 42 becomes
        // "0042" and 12345 stays "12345".
        Calculo_CPF_Aceito.Numero_Apolice = static_cast<qint32>(numeroInicial(s.Codigo.left(9)));
        Calculo_CPF_Aceito.Texto_Apolice = QStringLiteral("%1").arg(
            Calculo_CPF_Aceito.Numero_Apolice, Calculo_CPF_Aceito.Numero_Apolice <= 9999 ? 4 : 5,
            10, QLatin1Char('0'));
        // From here to the commit everything is one transaction; an exception before the commit
        // skips it.
        platform::db::Transaction transacao(ctx_.Conexao_Banco);
        Processa_Arquivo(pFile, NOVO_SUBGRUPO);
        if (Flag_CPF_Aceito == QLatin1String("S")) {
            ctx_.Conexao_Banco.execute(
                QStringLiteral("UPDATE PARAMETRO SET SBG_FLG_ACEITO = 'S' WHERE SBG_CODSBG = ?"),
                {s.Codigo});
            s.SBG_FLG_ACEITO = QStringLiteral("S");
        }
        // The log fields are set to a single space before the control record is written.
        auto& log = ctx_.Dados_Log;
        const QString branco = QStringLiteral(" ");
        log.LOG_CPF = branco;
        log.LOG_NOME = branco;
        log.LOG_TITCONJ = branco;
        log.LOG_ENVIADO = branco;
        log.LOG_RECEBIDO = branco;
        // Only an invoice is reconciled with the movements sent: a file
        // without its invoice record (a parameter update) has no billed
        // lives, and reconciling it would delete every movement.
        if (NOVO_SUBGRUPO || !Fatura_Recebida) {
            log.LOG_STATUS = 1;
            log.LOG_OBS = QStringLiteral("OK");
            log.iniciaExecucao();
            Grava_Controle(ctx_, false, hoje());
            transacao.commit();
            // A new sub-group returns here, skipping the master refresh and the PDF prompt;
            // Processa_Arquivo has already hidden the wait indicators.
            if (NOVO_SUBGRUPO) {
                return true;
            }
        } else {
            // The reconciliation belongs to the load: a failure in it leaves
            // the database as before the file, which can then be received
            // again.
            Confere_Movimento();
            transacao.commit();
        }
        escondeEspera();
        if (ctx_.frmMestre) {
            ctx_.frmMestre->EXIBE_SUBGRUPO();
        }
        // The PDF offer appears only while the GST folder is missing under the program folder.
        if (!QDir(platform::programFolder() + QStringLiteral("/GST")).exists()) {
            platform::ui::msgBox(
                QStringLiteral("Voce estara recebendo nesta conexao uma nova opção para Geração "
                               "de Arquivos em Formato PDF para isso basta aceitar a opção a "
                               "seguir!"),
                platform::ui::Buttons::Ok, platform::ui::Icon::None, kTituloPrograma);
            Instala_PDF();
        }
        return true;
    } catch (const platform::Error& e) {
        escondeEspera();
        throw platform::Error(platform::erroPrograma, QStringLiteral("mLocalRecebe"),
                              e.description());
    }
}

void Recepcao::Instala_PDF() {
    // Only the download page is opened; the user decides what to install.
    platform::shell::openWithDesktop(platform::Settings().pdfPrinterInstallerAddress());
}

// Runs before every line, so no record sees the previous line's text, key, life or cancelled
// invoices.
void Recepcao::Limpa_Variaveis() {
    Linha_Atual.clear();
    ctx_.Chave_Registro.clear();
    Vida = {};
    ctx_.Faturas_Canceladas = {};
}

void Recepcao::Processa_Arquivo(const QString& path, bool& NOVO_SUBGRUPO) {
    // The address of the caller's flag is kept for despacha to hand to Registro_06; it is valid
    // only while this call runs.
    novoSubgrupo_ = &NOVO_SUBGRUPO;
    Caminho_Recebido.clear();
    Linha_Atual.clear();
    Chave_Linha = {};
    Caminho_Recebido = path;

    ArquivoTXT& arquivo = ctx_.Arquivo_Texto;
    arquivo.AbrirArquivo(path, ArquivoTXT::ParaLeitura, false);
    ArquivoAberto fechaNoFim(arquivo);
    // The bar's maximum is the file size in bytes, and each line advances it by the length of its
    // decrypted text, so the bar only approximates progress; avancaProgresso keeps it from going
    // past the end.
    mostraEspera(QStringLiteral("Aguarde. Processando Arquivo Recebido."), QFileInfo(path).size());

    auto& registros = ctx_.Registros_Recepcao;
    qint64 linhas = 0;
    while (!arquivo.AtEndOfStream()) {
        Limpa_Variaveis();
        Linha_Atual = Descriptografa(arquivo.LerLinha());
        avancaProgresso(Linha_Atual.size());

        // The key fields are copied into the shared key object and concatenated, in this order,
        // into Chave_Registro, the text the collection is keyed by.
        leCampos(Linha_Atual, kChaveLinha, Chave_Linha);

        auto& chave = registros.objTabChave();
        chave->CODSBG(Chave_Linha.CODSBG);
        chave->NUMFAT(Chave_Linha.NUMFAT);
        chave->NUMREFAT(Chave_Linha.NUMREFAT);
        chave->TIPO_REGISTRO(Chave_Linha.TIPO_REGISTRO);
        chave->SEQUENCIA(Chave_Linha.SEQUENCIA);
        ctx_.Chave_Registro = chave->CODSBG() + chave->NUMFAT() + chave->NUMREFAT() +
                              chave->TIPO_REGISTRO() + chave->SEQUENCIA();
        ++linhas;
        std::shared_ptr<CPY_Chave> guardada;
        try {
            // The collection refuses a key already added; the error is rethrown with the line
            // count and the repeated key.
            guardada = registros.colChave().Add(chave, ctx_.Chave_Registro);
        } catch (const platform::Error& e) {
            // Which line repeats which key, for whoever looks at the file.
            throw platform::Error(
                e.number(), e.source(),
                e.description() + QStringLiteral("\nLinha %1: a chave %2 repete a de uma "
                                                 "linha anterior do arquivo.")
                                      .arg(linhas)
                                      .arg(ctx_.Chave_Registro));
        }

        // The dispatch uses the type of the key object as stored, not the line's raw text.
        despacha(inteiroRecebido(guardada->TIPO_REGISTRO(), 16));
        // The window stays responsive without a round of its events per line.
        if (linhas % 64 == 0 && QCoreApplication::instance()) {
            QCoreApplication::processEvents();
        }
    }
    arquivo.FecharArquivo();

    // Files in the old layout have their plans adjusted once, after all the lines are read.
    if (!Layout_Novo) {
        Ajusta_Planos();
    }
    escondeEspera();
}

void Recepcao::despacha(int tipo) {
    // Types outside 0 to 20 are skipped without error.
    if (tipo < 0 || tipo > 20) {
        return;
    }
    // Type 6 is the only handler that needs the new-sub-group flag, so it is called directly
    // instead of through tratadorDe.
    if (tipo == 6) {
        Registro_06(*novoSubgrupo_);
        return;
    }
    const Tratador tratador = tratadorDe(tipo, Layout_Novo);
    (this->*tratador)();
}

// The date is read once per file and cached together with its serial form, so every record of a
// load uses the same day even across midnight.
const QDate& Recepcao::hoje() {
    if (!Data_Hoje.isValid()) {
        Data_Hoje = QDate::currentDate();
        Data_Hoje_Serial = serialData(Data_Hoje);
    }
    return Data_Hoje;
}

const QString& Recepcao::hojeSerial() {
    // Called only to make sure the serial form has been filled.
    hoje();
    return Data_Hoje_Serial;
}

void Recepcao::registraChaveParcial(const QString& chave) {
    auto& registros = ctx_.Registros_Recepcao;
    // Adds the current shared key object under a key built by the caller instead of the line's
    // full key.
    registros.colChave().Add(registros.objTabChave(), chave);
}

void Recepcao::mostraEspera(const QString& legenda, qint64 maximo) {
    if (ctx_.Label_Mensagem) {
        ctx_.Label_Mensagem->setText(legenda);
        ctx_.Label_Mensagem->setVisible(true);
    }
    if (ctx_.Barra_Progresso) {
        ctx_.Barra_Progresso->setVisible(true);
        ctx_.Barra_Progresso->setMinimum(0);
        ctx_.Barra_Progresso->setValue(0);
        // The maximum is clamped because QProgressBar takes an int and the file size is a 64-bit
        // value.
        ctx_.Barra_Progresso->setMaximum(static_cast<int>(qMin<qint64>(maximo, INT_MAX)));
    }
}

void Recepcao::escondeEspera() {
    if (ctx_.Label_Mensagem) {
        ctx_.Label_Mensagem->setVisible(false);
    }
    if (ctx_.Barra_Progresso) {
        ctx_.Barra_Progresso->setVisible(false);
    }
}

void Recepcao::avancaProgresso(qint64 quanto) {
    if (ctx_.Barra_Progresso) {
        QProgressBar& barra = *ctx_.Barra_Progresso;
        // The value is capped at the maximum, so lines whose total length exceeds the file size
        // leave the bar full.
        barra.setValue(static_cast<int>(qMin<qint64>(barra.value() + quanto, barra.maximum())));
    }
}

}  // namespace kormov
