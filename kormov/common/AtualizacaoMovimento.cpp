/*
 * Writes the movement held in the shared context to the MOVIMENTO and MOVIMENTO_COB tables. An
 * inclusion inserts a full row, while an alteration or a plan change updates the row keyed by
 * subgroup, CPF and type, and the coverage writers insert one row per coverage of the current
 * plan. Each writer reads ctx_.Registro_Movimento, normalises dates, blanks and money through the
 * local helpers, and collects columns in a CamposSQL that checks widths and runs the statement.
 * The inclusion also rewrites the record's fields in place, so code that reads the record
 * afterwards sees the stored forms. Most writers run inside comFonte, which turns any failure into
 * one program error naming the step.
 */
#include "kormov/common/Atualizacao.h"

#include "kormov/common/ComandoSQL.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/FieldValues.h"
#include "kormov/common/FormataCampoSQL.h"
#include "kormov/common/FormatoVB.h"
#include "kormov/common/RegistroMovimento.h"
#include "platform/errors/Error.h"

#include <functional>

namespace kormov {
namespace {

const QString kFonte = QStringLiteral("ATUALIZACAO - ");
const QString kTexto = QStringLiteral("C");
const QString kNumero = QStringLiteral("N");
const QString kMontante = QStringLiteral("X");
// The key of one person's row: its three placeholders take chavePessoa's three values in the same
// order.
const QString kPessoa = QStringLiteral("MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?");
// Stored as the issue date when the record's own does not start with a nonzero number.
const QString kSemEmissao = QStringLiteral("00/00/0000");

// Text as it is stored: an apostrophe becomes a blank.
QString texto(const QString& valor) {
    return Formata_Campo_SQL(valor, kTexto).toString();
}

// The row of the record's person in a sub-group.
QVariantList chavePessoa(const QString& codsbg, const RegistroMovimento& r) {
    // CPF and Tipo go through the same numeric rule the inclusion used to store them, so the key
    // matches the stored row.
    return {texto(codsbg), Formata_Campo_SQL(r.CPF, kNumero), Formata_Campo_SQL(r.Tipo, kNumero)};
}

// The number formed by the leading digits of a text (blanks skipped); enough
// to tell an issue date from "0" or "00/00/0000".
double numeroInicial(const QString& valor) {
    double n = 0;
    // Blanks and tabs are skipped wherever they fall before the first other non-digit, so " 1 2/x"
    // gives 12. "05/03/2001" stops at '/' and gives 5, while "00/00/0000", "0" and a text starting
    // with a letter give 0.
    for (const QChar c : valor) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            continue;
        }
        if (!c.isDigit()) {
            break;
        }
        n = n * 10 + c.digitValue();
    }
    return n;
}

QString emissao(const QString& valor) {
    // Any text whose leading number is 0 or absent, such as "0", "" or "00/00/0000", becomes
    // kSemEmissao; "15/04/1999" (leading 15) is kept unchanged.
    return numeroInicial(valor) > 0 ? valor : kSemEmissao;
}

// One to eight digits: a day serial.
bool formaSerial(QStringView t) {
    // An empty text or one of nine or more characters is refused: "45000" passes and "123456789"
    // does not. Nothing is trimmed here, so callers trim first.
    if (t.isEmpty() || t.size() > 8) {
        return false;
    }
    for (const QChar c : t) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// "yyyy/mm/dd" with its digits in place.
bool formaAMD(QStringView t) {
    // Only the slashes at positions 4 and 7 and the other eight ASCII digits are checked, as in
    // "2001/03/05"; month and day ranges are left to QDate.
    if (t.size() != 10 || t[4] != u'/' || t[7] != u'/') {
        return false;
    }
    for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (t[i] < u'0' || t[i] > u'9') {
            return false;
        }
    }
    return true;
}

// Reads `tamanho` ASCII digits from `inicio` as a decimal number with no checking, so callers pass
// only positions formaAMD has confirmed are digits.
int digitos(QStringView t, qsizetype inicio, qsizetype tamanho) {
    int n = 0;
    for (qsizetype i = inicio; i < inicio + tamanho; ++i) {
        n = n * 10 + (t[i].unicode() - u'0');
    }
    return n;
}

// A record date (day serial or "yyyy/mm/dd") as the stored 'yyyy/mm/dd'
// text; an empty one is no date at all.
QVariant data(const QString& valor) {
    const QString t = valor.trimmed();
    if (t.isEmpty()) {
        return QVariant();
    }
    // A text in neither form leaves the date default-constructed, which is invalid and so raises
    // below like an impossible date.
    QDate dia;
    if (formaSerial(t)) {
        dia = dataDoSerial(t);
    } else if (formaAMD(t)) {
        // "2001/02/30" passes formaAMD but builds an invalid QDate and raises.
        dia = QDate(digitos(t, 0, 4), digitos(t, 5, 2), digitos(t, 8, 2));
    }
    if (!dia.isValid()) {
        // The message quotes the value as given, before trimming.
        throw platform::Error(kErroTiposIncompativeis, QStringLiteral("KORMOV"),
                              QStringLiteral("Data inválida: \"%1\"").arg(valor));
    }
    return Formata_Data_AMD(dia);
}

// The movement date an alteration stores: a text in neither date form is no
// date at all, rather than a failed alteration.
QVariant dataMovimento(const QString& valor) {
    const QString t = valor.trimmed();
    // Only the form is checked here: a text in a date form with impossible values, such as
    // "2001/13/01", still raises through data.
    if (!formaSerial(t) && !formaAMD(t)) {
        return QVariant();
    }
    return data(t);
}

// Normalises a record date in place to the form an inclusion leaves it in;
// returns the value its column takes.
QVariant normalizaData(QString& campo) {
    // An empty field yields a null value and is left as it was; any other text either raises or is
    // replaced by its stored form.
    QVariant d = data(campo);
    if (!d.isNull()) {
        campo = d.toString();
    }
    return d;
}

// The value of a normalised date's column: the one normalisation found,
// unless the text it left must be read again (and refused).
QVariant dataNormalizada(const QString& campo, const QVariant& normalizada) {
    // When normalisation gave null or the field no longer reads as yyyy/mm/dd, the field is read
    // again through data with its rules for empty and invalid text; otherwise the value
    // normalizaData found is reused without parsing twice.
    return normalizada.isNull() || !formaAMD(campo) ? data(campo) : normalizada;
}

// Cents in the record become currency units written with a point. A salary
// must be there: an empty one is an error, not a salary of 0.
QString centavosParaUnidades(const QString& centavos) {
    // Only blank-only text is refused here; nonblank text goes to Formata_Decimal_SQL, whose own
    // errors propagate.
    if (centavos.trimmed().isEmpty()) {
        throw platform::Error(kErroTiposIncompativeis, QStringLiteral("KORMOV"),
                              QStringLiteral("Tipos incompatíveis: salário vazio"));
    }
    return Formata_Decimal_SQL(centavos, QStringLiteral("V"));
}

// Runs a writer's body and raises its failure as the program's error with
// the writer's own source.
void comFonte(const QString& passo, const std::function<void()>& corpo) {
    // Both platform errors and standard exceptions become platform::erroPrograma with source
    // kFonte plus the step, e.g. "ATUALIZACAO - MOVIM". The original code is dropped and only its
    // description kept. Exceptions of other types pass through unchanged.
    try {
        corpo();
    } catch (const platform::Error& e) {
        throw platform::Error(platform::erroPrograma, kFonte + passo, e.description());
    } catch (const std::exception& e) {
        throw platform::Error(platform::erroPrograma, kFonte + passo,
                              QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace

void Atualizacao::TABELA_MOVIM_INCL(const QString& lclsCODSBG) {
    comFonte(QStringLiteral("TABELA_MOVIM_INCL"), [&] {
        auto& r = ctx_.Registro_Movimento;
        // All four dates are normalised before any other change and before the insert, so an
        // invalid date raises before anything is written.
        const QVariant nascimento = normalizaData(r.Data_Nascimento);
        const QVariant admissao = normalizaData(r.Admissao);
        const QVariant vigencia = normalizaData(r.Inicio_Vigencia);
        const QVariant movimento = normalizaData(r.Data_Movimento);
        if (r.Certificado_Titular.trimmed().isEmpty()) {
            r.Certificado_Titular = QStringLiteral("0");
        }
        // Setting "0" here also keeps centavosParaUnidades from raising for an absent previous
        // salary; an absent current salary has no default and does raise.
        if (r.Salario_Anterior.trimmed().isEmpty()) {
            r.Salario_Anterior = QStringLiteral("0");
        }
        r.Documento_Emissao = emissao(r.Documento_Emissao);
        // Only a fully empty CPF_Novo becomes "0"; a blank-only one is kept as it is.
        if (r.CPF_Novo.isEmpty()) {
            r.CPF_Novo = QStringLiteral("0");
        }
        r.Cargo = texto(r.Cargo).trimmed();
        // The converted salaries replace the cents in the record itself.
        r.Salario = centavosParaUnidades(r.Salario);
        r.Salario_Anterior = centavosParaUnidades(r.Salario_Anterior);

        // Fixed-width fields keep their full width, trailing blanks included.
        CamposSQL campos;
        // Dates go through valor because they are already in stored form. The rest are converted
        // by their type letter as each is added, so a conversion error raises before the insert.
        campos.campo(QStringLiteral("MOV_CODSBG"), lclsCODSBG, kTexto)
            .campo(QStringLiteral("MOV_CPF"), r.CPF, kNumero)
            .campo(QStringLiteral("MOV_TIPO"), r.Tipo, kNumero)
            .campo(QStringLiteral("MOV_IDTITCONJ"), r.CPF_Titular, kNumero)
            .campo(QStringLiteral("MOV_NOME"), r.Nome.texto(), kTexto)
            .valor(QStringLiteral("MOV_DTNASC"), dataNormalizada(r.Data_Nascimento, nascimento))
            .campo(QStringLiteral("MOV_SEXO"), r.Sexo, kNumero)
            .campo(QStringLiteral("MOV_ESTCIVIL"), r.Estado_Civil, kNumero)
            .campo(QStringLiteral("MOV_TPMOV"), r.Tipo_Movimento, kNumero)
            .valor(QStringLiteral("MOV_DTINICVIG"), dataNormalizada(r.Inicio_Vigencia, vigencia))
            .campo(QStringLiteral("MOV_MATRICULA"), r.Matricula.texto(), kTexto)
            .campo(QStringLiteral("MOV_DOCTO_NUM"), r.Documento_Numero.texto(), kTexto)
            .campo(QStringLiteral("MOV_DOCTO_DIG"), r.Documento_Digito.texto(), kTexto)
            .campo(QStringLiteral("MOV_DOCTO_ORGAO"), r.Documento_Orgao.texto(), kTexto)
            .campo(QStringLiteral("MOV_DOCTO_EMISS"), r.Documento_Emissao, kTexto)
            .campo(QStringLiteral("MOV_SALARIO_ANT"), r.Salario_Anterior, kNumero)
            .campo(QStringLiteral("MOV_PLANO"), r.Plano, kNumero)
            .campo(QStringLiteral("MOV_CARGO"), r.Cargo.texto(), kTexto)
            .valor(QStringLiteral("MOV_ADMISSAO"), dataNormalizada(r.Admissao, admissao))
            .campo(QStringLiteral("MOV_SALARIO"), r.Salario, kNumero)
            .campo(QStringLiteral("MOV_CERTIFIC"), r.Certificado, kNumero)
            .campo(QStringLiteral("MOV_FLAG_PROPOSTA"), r.Flag_Proposta.texto(), kTexto)
            .valor(QStringLiteral("MOV_DTMOV"), dataNormalizada(r.Data_Movimento, movimento))
            .campo(QStringLiteral("MOV_GRUPO_DE"), r.Grupo_Origem, kNumero)
            .campo(QStringLiteral("MOV_PLANO_DE"), r.Plano_Origem, kNumero)
            .campo(QStringLiteral("MOV_BENEF"), r.Beneficiario.texto(), kNumero)
            .campo(QStringLiteral("MOV_BENEFANT"), r.Beneficiario.texto(), kNumero)
            .campo(QStringLiteral("MOV_FLGIMPORT"), r.Flag_Importacao, kTexto)
            .campo(QStringLiteral("MOV_FLGDUPL"), r.Flag_Duplicado, kTexto)
            .campo(QStringLiteral("MOV_CERTIFIC_TIT"), r.Certificado_Titular, kNumero)
            .campo(QStringLiteral("MOV_CPF_NOVO"), r.CPF_Novo, kNumero);
        // Each text is checked against its column's schema width before the statement runs.
        campos.insere(ctx_.Conexao_Banco, QStringLiteral("MOVIMENTO"));
    });
}

void Atualizacao::TABELA_MOVIM_ALTER() {
    // An alteration changes the record only in Certificado_Titular. Its dates are read with data,
    // so an empty date stores null and a bad one raises; the movement date goes through the more
    // lenient dataMovimento.
    comFonte(QStringLiteral("MOVIM"), [&] {
        auto& r = ctx_.Registro_Movimento;
        if (r.Certificado_Titular.trimmed().isEmpty()) {
            r.Certificado_Titular = QStringLiteral("0");
        }
        CamposSQL campos;
        // The key columns MOV_CODSBG, MOV_CPF and MOV_TIPO are not set: they only select the row.
        // The salary is stored by the kMontante rule, not converted from cents as in the
        // inclusion.
        campos.campo(QStringLiteral("MOV_NOME"), r.Nome.trimmed(), kTexto)
            .valor(QStringLiteral("MOV_DTNASC"), data(r.Data_Nascimento))
            .campo(QStringLiteral("MOV_SEXO"), r.Sexo, kNumero)
            .campo(QStringLiteral("MOV_ESTCIVIL"), r.Estado_Civil, kNumero)
            .campo(QStringLiteral("MOV_TPMOV"), r.Tipo_Movimento, kNumero)
            .campo(QStringLiteral("MOV_MATRICULA"), r.Matricula.trimmed(), kTexto)
            .campo(QStringLiteral("MOV_DOCTO_NUM"), r.Documento_Numero.trimmed(), kTexto)
            .campo(QStringLiteral("MOV_DOCTO_DIG"), r.Documento_Digito.texto(), kTexto)
            .campo(QStringLiteral("MOV_DOCTO_ORGAO"), r.Documento_Orgao.trimmed(), kTexto)
            .campo(QStringLiteral("MOV_DOCTO_EMISS"), emissao(r.Documento_Emissao), kTexto)
            .campo(QStringLiteral("MOV_PLANO"), r.Plano, kNumero)
            .campo(QStringLiteral("MOV_CARGO"), r.Cargo.trimmed(), kTexto)
            .valor(QStringLiteral("MOV_ADMISSAO"), data(r.Admissao))
            .campo(QStringLiteral("MOV_SALARIO"), r.Salario, kMontante)
            .campo(QStringLiteral("MOV_BENEF"), r.Beneficiario.texto(), kNumero)
            .campo(QStringLiteral("MOV_FLAG_PROPOSTA"), r.Flag_Proposta.texto(), kTexto)
            .campo(QStringLiteral("MOV_CERTIFIC_TIT"), r.Certificado_Titular, kNumero)
            .campo(QStringLiteral("MOV_CPF_NOVO"), r.CPF_Novo.trimmed(), kNumero)
            .valor(QStringLiteral("MOV_DTMOV"), dataMovimento(r.Data_Movimento));
        // The row is chosen by the current subgroup's code, not by an argument as in
        // PLANO_VALORES_MOVIMENTO.
        campos.atualiza(ctx_.Conexao_Banco, QStringLiteral("MOVIMENTO"), kPessoa,
                        chavePessoa(ctx_.Subgrupo_Atual.Codigo, r));
    });
}

void Atualizacao::PLANO_VALORES_MOVIMENTO(const QString& acodsbg) {
    comFonte(QStringLiteral("VAL_MOVIM"), [&] {
        const auto& r = ctx_.Registro_Movimento;
        CamposSQL campos;
        // A pending inclusion is still an inclusion; anything else becomes an alteration.
        if (numeroInicial(r.Tipo_Movimento) != 1) {
            campos.campo(QStringLiteral("MOV_TPMOV"), 2, kNumero);
        }
        campos.campo(QStringLiteral("MOV_PLANO"), r.Plano, kNumero)
            .campo(QStringLiteral("MOV_SALARIO"), r.Salario, kMontante)
            .campo(QStringLiteral("MOV_CERTIFIC_TIT"), r.Certificado_Titular, kNumero)
            .campo(QStringLiteral("MOV_CPF_NOVO"), r.CPF_Novo, kNumero)
            .campo(QStringLiteral("MOV_FLAG_PROPOSTA"), r.Flag_Proposta.texto(), kTexto);
        // The key uses the subgroup passed in together with the record's CPF and type.
        campos.atualiza(ctx_.Conexao_Banco, QStringLiteral("MOVIMENTO"), kPessoa,
                        chavePessoa(acodsbg, r));
    });
}

void Atualizacao::insereCoberturas(const QString& codsbg) {
    const auto& r = ctx_.Registro_Movimento;
    // Coberturas_Plano is read with 1-based indices, from 1 to count inclusive.
    for (int i = 1; i <= ctx_.Coberturas_Plano.count(); ++i) {
        const auto& cobertura = ctx_.Coberturas_Plano.item(i);
        // Only a value of exactly zero is skipped; every other coverage gets its own MOVIMENTO_COB
        // row keyed by subgroup, CPF and type.
        if (cobertura.Valor == 0) {
            continue;
        }
        CamposSQL campos;
        campos.campo(QStringLiteral("MOV_COB_CODSBG"), codsbg, kTexto)
            .campo(QStringLiteral("MOV_COB_CPF"), r.CPF, kNumero)
            .campo(QStringLiteral("MOV_COB_TIPO"), r.Tipo, kNumero)
            .valor(QStringLiteral("MOV_COB_RAMO"), cobertura.Ramo)
            .valor(QStringLiteral("MOV_COB_COD"), cobertura.Cobertura)
            .valor(QStringLiteral("MOV_COB_VALOR"), cobertura.Valor)
            .valor(QStringLiteral("MOV_COB_VALANT"), cobertura.Valor_Anterior);
        campos.insere(ctx_.Conexao_Banco, QStringLiteral("MOVIMENTO_COB"));
    }
}

void Atualizacao::TABELA_MOVIM_COB_INCL(const QString& lclsCODSBG) {
    // Errors come out under the step name TABELA_MOVIM_COB_INCL.
    comFonte(QStringLiteral("TABELA_MOVIM_COB_INCL"), [&] { insereCoberturas(lclsCODSBG); });
}

void Atualizacao::TABELA_MOVIM_COB_ALTER(const QString& Ws_codsbg) {
    // Not wrapped by comFonte: its errors reach the caller as insereCoberturas raised them.
    insereCoberturas(Ws_codsbg);
}

}  // namespace kormov
