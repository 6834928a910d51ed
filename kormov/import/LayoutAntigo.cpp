// The first pass of the old fixed layout.
#include "kormov/import/LayoutAntigo.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/Algarismos.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/validacao/Validadores.h"
#include "kormov/import/MaiusculasDaLinha.h"
#include "kormov/import/RegistroAuxiliar.h"
#include "kormov/import/TrataEdicaoData.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"

#include <QFile>

namespace kormov {
namespace {

using L = Literais_Layout_Antigo;

// A field at its 1-based place, trimmed; empty past the line's end.
QString corta(const QString& linha, qsizetype posicao, qsizetype tamanho) {
    // mid clips at the end of the line. For example, position 113 with size 8 on a 115-character
    // line gives its last 3 characters.
    return linha.mid(posicao - 1, tamanho).trimmed();
}

// A "ddmmyyyy" field as a date; invalid when empty or no such day.
QDate dataDDMMAAAA(const QString& campo) {
    if (campo.trimmed().isEmpty()) {
        return {};
    }
    QString data = campo;
    // Trata_edicao_data rewrites the text in place. The checks below accept only a 10-character
    // result with digits at 0-3, 5-6 and 8-9, read as year, month and day.
    Trata_edicao_data(1, data);
    if (data.size() != 10 || !soDigitos(data.mid(0, 4) + data.mid(5, 2) + data.mid(8, 2))) {
        return {};
    }
    // QDate is invalid for a day that does not exist, so that case needs no separate check.
    return QDate(data.mid(0, 4).toInt(), data.mid(5, 2).toInt(), data.mid(8, 2).toInt());
}

}  // namespace

// hoje_ is fixed at construction, so every line of one pass is checked against the same day.
LayoutAntigo::LayoutAntigo(Contexto& ctx, EstadoImportacao& estado, AvisosImportacao& avisos)
    : ctx_(ctx),
      estado_(estado),
      avisos_(avisos),
      comum_(ctx, estado, avisos),
      hoje_(QDate::currentDate()) {}

bool LayoutAntigo::LAYOUT_ANTIGO_OK(const QString& caminho) {
    try {
        // Progress compares the characters of the lines read so far with the file's size in bytes.
        avisos_.iniciaProgresso(QFile(caminho).size());
        avisos_.mensagemEspera(QStringLiteral("Aguarde - Validando ..."));
        ArquivoTXT& entrada = ctx_.Arquivo_Texto;
        ArquivoTXT& auxiliar = comum_.arquivoAuxiliar();
        entrada.AbrirArquivo(caminho, ArquivoTXT::ParaLeitura, false);
        const FechaPassagem fecha{entrada, auxiliar, avisos_};
        // Set before the file is created, so executa can delete the file if the run stops.
        estado_.Arquivo_Caminho =
            caminhoRegistroAuxiliar(QStringLiteral("ANTIGO_"), ctx_.Subgrupo_Atual.Codigo);
        criaArquivoPrivado(auxiliar, estado_.Arquivo_Caminho);
        // The pass only reads the tables: one read transaction instead of a
        // lock taken and released by every lookup.
        platform::db::Transaction leitura(ctx_.Conexao_Banco);

        // Running total of the characters read, which feeds the progress bar.
        qint64 lido = 0;
        while (!entrada.AtEndOfStream()) {
            // The previous line's flags are cleared first, so each line's checks start with no
            // errors.
            estado_.Erro_Linha.limpaFlags();
            ++estado_.Qtd_Registros;
            avisos_.contador(estado_.Qtd_Registros);
            const QString linha = entrada.LerLinha(caminho, false);
            lido += linha.size();
            avisos_.progresso(lido);
            // Header, trailer and blank lines carry no movement.
            if (linha.startsWith(u'1')) {
                // The cut fills Registro_Movimento, which the validation then reads and rewrites,
                // so the two must run in this order on each line.
                MONTA_TXT_LAYOUT_ANTIGO(linha);
                Valida_Layout_VANTORA_ANTIGO();
            }
            avisos_.processaEventos();
        }
        leitura.commit();
        return true;
    } catch (const platform::Error& e) {
        // Rethrown with this pass named as the source.
        throw e.withSource(QStringLiteral("Layout Antigo"));
    }
}

void LayoutAntigo::MONTA_TXT_LAYOUT_ANTIGO(const QString& linha) {
    try {
        RegistroMovimento& r = ctx_.Registro_Movimento;
        // Runs before any field is cut, so each line starts from a cleared record.
        r.limpaCamposLinha(true);

        // Positions are 1-based: movement type at 2-4, person type at 54-55, CPF at 62-72.
        r.Tipo_Movimento = corta(linha, 2, 3);
        r.Tipo = corta(linha, 54, 2);
        r.CPF = corta(linha, 62, 11);
        // An exclusion stops after these three fields, which are all its checks read; the rest of
        // the record stays cleared.
        if (r.Tipo_Movimento == L::Exclusao) {
            return;
        }

        r.Plano = corta(linha, 34, 4);
        r.Matricula = corta(linha, 44, 10);
        QString nome = corta(linha, 73, 40);
        // Apostrophes become blanks before upper-casing; for example, "D'AVILA" becomes "D AVILA".
        nome.replace(QLatin1Char('\''), QLatin1Char(' '));
        r.Nome = maiusculas(nome);
        r.Data_Nascimento = corta(linha, 113, 8);
        r.Sexo = corta(linha, 121, 1);
        r.Estado_Civil = corta(linha, 122, 1);
        r.Cargo = maiusculas(corta(linha, 123, 10));
        r.Salario = corta(linha, 133, 15);
        r.Admissao = corta(linha, 148, 8);
        // Capital 1 starts at 163; the other five capitals start every 15 characters from 253
        // (253, 268, 283, 298, 313).
        r.Capital_1 = corta(linha, 163, 15);
        r.Capital_2 = corta(linha, 253, 15);
        r.Capital_3 = corta(linha, 268, 15);
        r.Capital_4 = corta(linha, 283, 15);
        // The sixth capital comes before the fifth in the line.
        r.Capital_6 = corta(linha, 298, 15);
        r.Capital_5 = corta(linha, 313, 15);
        // The document block covers 328-354: number (12), check digit (1), issuing body (6) and
        // issue date (8).
        r.Documento_Numero = corta(linha, 328, 12);
        r.Documento_Digito = corta(linha, 340, 1);
        r.Documento_Orgao = maiusculas(corta(linha, 341, 6));
        r.Documento_Emissao = corta(linha, 347, 8);

        // What the layout does not carry.
        r.Data_Movimento = Formata_Data_DMA(ctx_.Subgrupo_Atual.SBG_INICVIG);
        r.CPF_Titular = QStringLiteral("000000000000");
        r.Certificado = QStringLiteral("0");
        r.Beneficiario = QStringLiteral("0");
        r.Grupo_Origem = QStringLiteral("0");
        r.Plano_Origem = QStringLiteral("0");
    } catch (const platform::Error& e) {
        throw e.withSource(QStringLiteral("Layout Antigo"));
    }
}

void LayoutAntigo::Valida_Layout_VANTORA_ANTIGO() {
    try {
        RegistroMovimento& r = ctx_.Registro_Movimento;
        ErroLinha& erro = estado_.Erro_Linha;
        const SubgrupoAtual& sbg = ctx_.Subgrupo_Atual;
        // Each line's error text starts empty, and every failed check adds to it, so one line can
        // carry several errors.
        erro.Texto_Erro_Linha.clear();

        // Movement type.
        const QString movimento = r.Tipo_Movimento;
        // Letter codes become "1", "2" or "3". An unknown code stays as read and is flagged.
        if (movimento == L::Inclusao) {
            r.Tipo_Movimento = QStringLiteral("1");
        } else if (movimento == L::Alteracao) {
            r.Tipo_Movimento = QStringLiteral("2");
        } else if (movimento == L::Exclusao) {
            r.Tipo_Movimento = QStringLiteral("3");
        } else {
            erro.acrescenta(fragmento::TipoMov, FlagErro::Tipo_Movimento);
        }

        // Person type: the layout carries titulars only.
        if (r.Tipo == L::Titular) {
            r.Tipo = QStringLiteral("1");
        } else {
            erro.acrescenta(fragmento::TitConj, FlagErro::Tipo_Titular_Conjuge);
        }

        // CPF.
        bool cpfValido = false;
        // A CPF that is not all digits skips the conversion and the check, and is flagged straight
        // away.
        if (soDigitos(r.CPF)) {
            r.CPF = cpfOnzeDigitos(r.CPF);
            cpfValido = Valida_CPF(r.CPF);
        }
        if (!cpfValido) {
            erro.acrescenta(fragmento::CPFInvalido, FlagErro::CPF);
        }

        // Existence, looked up with the person type and CPF as the tables
        // hold them.
        if (!erro.flag(FlagErro::Tipo_Movimento) &&
            (r.Tipo_Movimento == u"2" || r.Tipo_Movimento == u"3")) {
            comum_.VERIFICA_SEGURADO_EXISTE();
        }

        // An exclusion carries only type, person type and CPF.
        if (r.Tipo_Movimento == u"3") {
            // An exclusion is written now. It skips the date, sex, salary and shared checks, and
            // its other fields stay as the cut cleared them.
            comum_.Gerar_Arquivo_auxiliar();
            return;
        }

        // Birth date.
        const QDate nascimento = dataDDMMAAAA(r.Data_Nascimento);
        // A birth date later than hoje_ is refused. On failure the field becomes "00000000" so the
        // record still holds eight digits.
        if (!nascimento.isValid() || nascimento > hoje_) {
            erro.acrescenta(fragmento::DataNasc, FlagErro::Data_Nascimento);
            r.Data_Nascimento = QStringLiteral("00000000");
        } else {
            r.Data_Nascimento = serialData(nascimento);
        }

        // Marital status: blank is "other".
        static const QStringList estados{L::Solteiro, L::Casado, L::Viuvo, L::Divorciado};
        if (r.Estado_Civil.isEmpty()) {
            r.Estado_Civil = QStringLiteral("5");
        } else if (const qsizetype i = estados.indexOf(r.Estado_Civil); i >= 0) {
            r.Estado_Civil = QString::number(i + 1);
        } else {
            erro.acrescenta(fragmento::EstCivil, FlagErro::Estado_Civil);
        }

        // Sex.
        if (r.Sexo == L::Masculino) {
            r.Sexo = QStringLiteral("1");
        } else if (r.Sexo == L::Feminino) {
            r.Sexo = QStringLiteral("2");
        } else {
            erro.acrescenta(fragmento::Sexo, FlagErro::Sexo);
        }

        // Admission date.
        const QDate admissao = dataDDMMAAAA(r.Admissao);
        // Admission must be a valid date no later than the period's end, SBG_TERMVIG.
        if (!admissao.isValid() || admissao > sbg.SBG_TERMVIG) {
            erro.acrescenta(fragmento::DataAdmissao, FlagErro::Admissao);
            // No date at all: the shared checks do not compare it again.
            r.Admissao.clear();
        } else {
            r.Admissao = serialData(admissao);
        }

        // Salary in cents, 8 digits.
        if (r.Salario.isEmpty()) {
            r.Salario = QStringLiteral("0");
        }
        if (!soDigitos(r.Salario)) {
            erro.acrescenta(fragmento::Salario, FlagErro::Salario);
        } else if (r.Salario.toLongLong() == 0) {
            r.Salario = QStringLiteral("00000000");
        } else {
            QString salario = r.Salario;
            while (salario.size() > 8 && salario.startsWith(u'0')) {
                salario.remove(0, 1);
            }
            r.Salario = salario.rightJustified(8, QLatin1Char('0'));
        }

        // Every movement of the file takes effect at the period's start.
        r.Data_Movimento = serialData(sbg.SBG_INICVIG);

        // The plan is checked as the line gives it.
        comum_.Valida_Layout_COMUM();
        // Written after the shared checks, so every check on the line has run before it is written
        // or listed.
        comum_.Gerar_Arquivo_auxiliar();
    } catch (const platform::Error& e) {
        throw e.withSource(QStringLiteral("Valida Layout VANTORA_ANTIGO"));
    }
}

}  // namespace kormov
