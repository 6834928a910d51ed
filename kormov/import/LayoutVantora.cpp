// The first pass of the insurer's standard layout.
#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/LinhasMovimento.h"
#include "kormov/common/validacao/Validadores.h"
#include "kormov/import/RegistroAuxiliar.h"
#include "kormov/import/ValidacaoImportacao.h"
#include "platform/errors/Error.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace kormov {
namespace {

// How the bytes of an import file are written, as far as the import can tell:
// the program reads Windows-1252 ("ANSI"), one byte per character.
enum class Codificacao { Ansi, Utf8, Utf16, ComNulo };

// UTF-16 of Latin text has a zero in nearly every other byte; a zero here
// and there is a damaged file, not another encoding.
bool pareceUtf16(QByteArrayView bytes) {
    // Only the first 4096 bytes are looked at, rounded down to an even count so that each byte
    // pair is whole. A 4097-byte file gives n = 4096; a 1-byte file gives n = 0 and is never taken
    // as UTF-16.
    const qsizetype n = std::min<qsizetype>(bytes.size(), 4096) & ~qsizetype(1);
    if (n < 2) {
        return false;
    }
    qsizetype zerosPares = 0;
    qsizetype zerosImpares = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (bytes[i] == '\0') {
            // Zeros are counted apart by offset, since little-endian Latin text has its zeros at
            // odd offsets and big-endian text at even ones.
            ++(i % 2 ? zerosImpares : zerosPares);
        }
    }
    const qsizetype pares = n / 2;
    // One parity must be at least nine tenths zero. With n = 4096 there are 2048 pairs, so 1844
    // zeros on one side are needed (1844 × 10 = 18440 ≥ 18432).
    return zerosPares * 10 >= pares * 9 || zerosImpares * 10 >= pares * 9;
}

// UTF-16 is tested before any zero byte, since UTF-16 text is full of zeros and would otherwise be
// reported as damaged. Zeros are tested before the UTF-8 checks, so a damaged file that starts
// with a UTF-8 mark is still reported as damaged.
Codificacao codificacao(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || pareceUtf16(bytes)) {
        return Codificacao::Utf16;
    }
    if (bytes.contains('\0')) {
        return Codificacao::ComNulo;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return Codificacao::Utf8;
    }
    // Pure ASCII reads the same in either encoding, so it is accepted as ANSI.
    if (platform::text::isAscii(bytes)) {
        return Codificacao::Ansi;
    }
    // An accented Windows-1252 text is almost never valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoded text is not used; only whether the decoder met an invalid sequence matters. Text
    // that decodes cleanly is taken as UTF-8 and refused.
    const QString texto = utf8(bytes);
    return utf8.hasError() ? Codificacao::Ansi : Codificacao::Utf8;
}

// The line, counted from 1, of the byte at `posicao`; CR LF, LF and a bare CR
// each end a line, as the reader takes them.
qint64 linhaDoByte(QByteArrayView bytes, qsizetype posicao) {
    qint64 linha = 1;
    for (qsizetype i = 0; i < posicao; ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= posicao || bytes[i + 1] != '\n'))) {
            ++linha;
        }
    }
    return linha;
}

// Any value other than ComNulo and Utf8 is named UTF-16, so the caller passes it only a non-ANSI
// result.
void avisaCodificacao(Codificacao c, qint64 linhaDoNulo) {
    if (c == Codificacao::ComNulo) {
        platform::ui::msgBox(
            QStringLiteral("O arquivo contém um caractere nulo (código 0) na linha %1, o que não "
                           "ocorre em um arquivo de texto: o arquivo está danificado.\r\n\r\n"
                           "Corrija o arquivo e importe-o novamente. Nenhum segurado foi "
                           "importado.")
                .arg(linhaDoNulo),
            platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation, kTituloPrograma);
        return;
    }
    const QString nome =
        c == Codificacao::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("UTF-16");
    platform::ui::msgBox(
        QStringLiteral("O arquivo está gravado na codificação %1, diferente da esperada "
                       "(ANSI / Windows-1252).\r\n\r\nGrave o arquivo em ANSI e importe-o "
                       "novamente. Nenhum segurado foi importado.")
            .arg(nome),
        platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation, kTituloPrograma);
}

// Each comparison is exact and case-sensitive, and an empty list gives false.
bool ehUmDe(const QString& texto, std::initializer_list<const char16_t*> valores) {
    for (const char16_t* v : valores) {
        if (texto == QStringView(v)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Checks the raw bytes for encoding and damage, then reads the file line by line, splitting and
// validating each line into the intermediate file. The function returns true on every path that
// does not throw, including a refused encoding and an empty file. A platform error is rethrown
// tagged with this layout's source.
bool ValidacaoImportacao::LAYOUT_VANTORA_OK(const QString& caminho) {
    try {
        Codificacao lida = Codificacao::Ansi;
        qint64 linhaDoNulo = 0;
        bool semFimDeLinha = false;
        qint64 tamanhoArquivo = 0;
        {
            // Looked at where it lies (mapped) rather than copied whole.
            QFile arquivo(caminho);
            // If the file cannot be opened here, the checks are skipped, lida stays Ansi, and the
            // pass goes on to the reader.
            if (arquivo.open(QIODevice::ReadOnly)) {
                const qint64 tamanho = arquivo.size();
                tamanhoArquivo = tamanho;
                // An empty file cannot be mapped, so size 0 goes to readAll, as does a failed map.
                // fromRawData does not copy the mapped bytes, which is why conteudo is used only
                // inside this block while arquivo is still open.
                const uchar* mapa = tamanho > 0 ? arquivo.map(0, tamanho) : nullptr;
                const QByteArray conteudo =
                    mapa ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapa), tamanho)
                         : arquivo.readAll();
                lida = codificacao(conteudo);
                if (lida == Codificacao::ComNulo) {
                    // indexOf finds the first zero byte, and linhaDoByte counts the line ends
                    // before it for the message.
                    linhaDoNulo = linhaDoByte(conteudo, conteudo.indexOf('\0'));
                }
                // A file cut short leaves its last line without its line end.
                semFimDeLinha =
                    !conteudo.isEmpty() && !conteudo.endsWith('\n') && !conteudo.endsWith('\r');
            }
        }
        // A non-ANSI file stops the pass here, before the reader or the intermediate file is
        // opened.
        if (lida != Codificacao::Ansi) {
            avisaCodificacao(lida, linhaDoNulo);
            return true;
        }

        // Progress runs in file bytes, and lido adds the characters of each non-blank line without
        // its line end. Windows-1252 has one byte per character, so lido stays within the size.
        avisos_.iniciaProgresso(QFile(caminho).size());
        avisos_.mensagemEspera(QStringLiteral("Aguarde - Validando ..."));
        qint64 lido = 0;
        {
            ArquivoTXT& entrada = ctx_.Arquivo_Texto;
            entrada.AbrirArquivo(caminho, ArquivoTXT::ParaLeitura, false);
            estado_.Arquivo_Caminho =
                caminhoRegistroAuxiliar(QStringLiteral("VNV_"), ctx_.Subgrupo_Atual.Codigo);
            criaArquivoPrivado(auxiliar_, estado_.Arquivo_Caminho);
            // fecha is built before the transaction, so it is destroyed after it: the transaction
            // ends first, then the files are closed and progress stops, on a throw as well.
            const FechaPassagem fecha{entrada, auxiliar_, avisos_};
            // The pass only reads the tables: one read transaction instead of
            // a lock taken and released by every lookup.
            platform::db::Transaction leitura(ctx_.Conexao_Banco);
            // Room for a titular on every line, made once rather than grown
            // again and again over a large file.
            estado_.Titulares_Aceitos.reserve(
                static_cast<qsizetype>(tamanhoArquivo / (kTamanhoLayoutPadrao + 2)));

            while (!entrada.AtEndOfStream()) {
                // Flags are cleared for every line so that a previous line's errors do not carry
                // over.
                estado_.Erro_Linha.limpaFlags();
                const QString linha = entrada.LerLinha(caminho, false);
                // Blank lines are not counted, validated or added to the progress, but events are
                // still processed for them.
                if (!soBrancos(linha)) {
                    ++estado_.Qtd_Registros;
                    avisos_.contador(estado_.Qtd_Registros);
                    lido += linha.size();
                    avisos_.progresso(lido);
                    Separa_Linha_Layout_Padrao(ctx_, linha);
                    // End of stream right after this read means the line just read is the last
                    // one.
                    const bool ultima = entrada.AtEndOfStream();
                    // A line is marked incomplete only when it is the last one, the file's bytes
                    // end without CR or LF, and the line is shorter than the layout width. A
                    // full-width last line with no line end is accepted.
                    Valida_Layout_VANTORA(ultima && semFimDeLinha &&
                                          linha.size() < kTamanhoLayoutPadrao);
                }
                avisos_.processaEventos();
            }
            // This commit is reached only when every line was read without a throw.
            leitura.commit();
        }

        // Qtd_Registros counts non-blank lines, so zero here means a file that is empty or holds
        // only blanks.
        if (estado_.Qtd_Registros == 0) {
            avisos_.mensagemEspera(QString());
            platform::ui::msgBox(
                QStringLiteral("Arquivo importado está em branco!\r\n\r\nFavor verificar."),
                platform::ui::Buttons::Ok, platform::ui::Icon::Information, kTituloPrograma);
        }
        return true;
    } catch (const platform::Error& e) {
        throw e.withSource(QStringLiteral("Layout VANTORA"));
    }
}

// Checks the fields of the split line, appending a fragment and setting a flag for each failure,
// and normalises CPF, salary, titular CPF, plan and movement date in Registro_Movimento. Every
// line reaches Gerar_Arquivo_auxiliar, whether or not it failed; an exclusion reaches it early.
void ValidacaoImportacao::Valida_Layout_VANTORA(bool ultimaIncompleta) {
    try {
        RegistroMovimento& r = ctx_.Registro_Movimento;
        ErroLinha& erro = estado_.Erro_Linha;
        const SubgrupoAtual& sbg = ctx_.Subgrupo_Atual;
        // Only the text is cleared here, because the caller has already cleared the flags for this
        // line.
        erro.Texto_Erro_Linha.clear();
        if (ultimaIncompleta) {
            erro.acrescenta(fragmento::LinhaIncompleta);
        }

        // 2. Movement type, against what the user declared of the file.
        const QString movimento = r.Tipo_Movimento.trimmed();
        // "0" is valid only when the user declared the whole mass (Massa_Toda), and "1" to "3"
        // only otherwise. For example, "2" in a whole-mass file is refused with MassaToda.
        if (!ehUmDe(movimento, {u"0", u"1", u"2", u"3"})) {
            erro.acrescenta(fragmento::TipoMov, FlagErro::Tipo_Movimento);
        } else if (estado_.Massa_Toda && movimento != u"0") {
            erro.acrescenta(fragmento::MassaToda, FlagErro::Tipo_Movimento);
        } else if (!estado_.Massa_Toda && movimento == u"0") {
            erro.acrescenta(fragmento::Movimentacoes, FlagErro::Tipo_Movimento);
        }

        // 3.
        if (!erro.flag(FlagErro::Tipo_Movimento) && (movimento == u"2" || movimento == u"3")) {
            VERIFICA_SEGURADO_EXISTE();
        }

        // 4.
        if (!ehUmDe(r.Tipo.trimmed(), {u"1", u"2", u"3"})) {
            erro.acrescenta(fragmento::TitConj, FlagErro::Tipo_Titular_Conjuge);
        }

        // 5.
        bool cpfValido = false;
        // A leading sign is refused here whatever ehNumerico accepts. The CPF is then replaced by
        // its eleven-digit form before the check, so the record keeps the padded form even when
        // the check fails.
        if (ehNumerico(r.CPF) && !r.CPF.trimmed().startsWith(u'-') &&
            !r.CPF.trimmed().startsWith(u'+')) {
            r.CPF = cpfOnzeDigitos(r.CPF);
            cpfValido = Valida_CPF(r.CPF);
        }
        if (!cpfValido) {
            erro.acrescenta(fragmento::CPFInvalido, FlagErro::CPF);
        }

        // 6. An exclusion carries only type, person type, CPF and name.
        if (movimento == u"3") {
            // An exclusion is written right after the CPF check, skipping steps 7 to 15,
            // Valida_Layout_COMUM included.
            Gerar_Arquivo_auxiliar();
            return;
        }

        // 7.
        const QDate nascimento = dataDoSerial(r.Data_Nascimento);
        // The date is refused when it is all zeros, not a valid date, after today, or after the
        // start of the sub-group's vigency.
        if (r.Data_Nascimento == u"00000000" || !nascimento.isValid() || nascimento > hoje_ ||
            nascimento > sbg.SBG_INICVIG) {
            erro.acrescenta(fragmento::DataNasc, FlagErro::Data_Nascimento);
        }

        // 8.
        const QString estadoCivil = r.Estado_Civil.trimmed();
        // Only 1 to 5 inclusive are accepted.
        if (!ehNumerico(estadoCivil) || estadoCivil.toInt() < 1 || estadoCivil.toInt() > 5) {
            erro.acrescenta(fragmento::EstCivil, FlagErro::Estado_Civil);
        }

        // 9.
        if (!ehUmDe(r.Sexo.trimmed(), {u"1", u"2"})) {
            erro.acrescenta(fragmento::Sexo, FlagErro::Sexo);
        }

        // 10.
        if (r.Admissao == u"00000000") {
            erro.acrescenta(fragmento::DataAdmissao, FlagErro::Admissao);
        } else if (dataDoSerial(r.Admissao) > sbg.SBG_TERMVIG) {
            erro.acrescenta(fragmento::AdmissaoAposVigencia, FlagErro::Admissao);
        }

        // 11.
        const QString salario = r.Salario.trimmed();
        // Empty and all-zero salaries become "0", so "000000" becomes "0". A non-numeric salary is
        // flagged and left as it is.
        if (salario.isEmpty()) {
            r.Salario = QStringLiteral("0");
        } else if (!ehNumerico(salario)) {
            erro.acrescenta(fragmento::Salario, FlagErro::Salario);
        } else if (salario.toLongLong() == 0) {
            r.Salario = QStringLiteral("0");
        }

        // 12. Every movement of the file takes effect at the period's start.
        r.Data_Movimento = inicio_.de(sbg.SBG_INICVIG);

        // 13.
        if (r.Tipo.trimmed() != u"1") {
            // Dashes and dots are stripped, so "123.456.789-09" becomes "12345678909". The result
            // is refused if it is empty, "0", starts with eight zeros, is not numeric or carries a
            // sign; otherwise it is padded to eleven digits and check-digited.
            QString titular = r.CPF_Titular;
            titular.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
            titular = titular.trimmed();
            bool valido = !titular.isEmpty() && titular != u"0" &&
                          !titular.startsWith(QLatin1String("00000000")) && ehNumerico(titular) &&
                          !titular.startsWith(u'-') && !titular.startsWith(u'+');
            if (valido) {
                titular = cpfOnzeDigitos(titular);
                valido = Valida_CPF(titular);
            }
            if (valido) {
                r.CPF_Titular = titular;
            } else {
                erro.acrescenta(fragmento::IdentTit, FlagErro::Id_Titular_Conjuge);
            }
        } else {
            // A titular (type 1) gets twelve zeros whatever the line held.
            r.CPF_Titular = QStringLiteral("000000000000");
        }

        // 14.
        if (sbg.Plano_Unico != 0) {
            // A single plan on the sub-group replaces whatever plan the line carried.
            r.Plano = QString::number(sbg.Plano_Unico);
        }

        // 15.
        Valida_Layout_COMUM();
        Gerar_Arquivo_auxiliar();
    } catch (const platform::Error& e) {
        throw e.withSource(QStringLiteral("Valida Layout VANTORA"));
    }
}

}  // namespace kormov
