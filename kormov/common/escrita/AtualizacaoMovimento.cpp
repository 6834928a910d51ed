#include "kormov/common/escrita/Atualizacao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/ComandoSQL.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/RegistroMovimento.h"
#include "platform/errors/Error.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>

namespace kormov {
namespace {

const QString kFonte = QStringLiteral("ATUALIZACAO - ");
const QString kTexto = QStringLiteral("C");
const QString kNumero = QStringLiteral("N");
const QString kMontante = QStringLiteral("X");
const QString kPessoa = QStringLiteral("MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?");
const QString kSemEmissao = QStringLiteral("00/00/0000");

// Text as it is stored: an apostrophe becomes a blank.
QString texto(const QString& valor) {
    return Formata_Campo_SQL(valor, kTexto).toString();
}

// The row of the record's person in a sub-group.
QVariantList chavePessoa(const QString& codsbg, const RegistroMovimento& r) {
    return {texto(codsbg), Formata_Campo_SQL(r.CPF, kNumero), Formata_Campo_SQL(r.Tipo, kNumero)};
}

// The number formed by the leading digits of a text (blanks skipped); enough
// to tell an issue date from "0" or "00/00/0000".
double numeroInicial(const QString& valor) {
    double n = 0;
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
    return numeroInicial(valor) > 0 ? valor : kSemEmissao;
}

// One to eight digits: a day serial.
bool formaSerial(QStringView t) {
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

int digitos(QStringView t, qsizetype inicio, qsizetype tamanho) {
    int n = 0;
    for (qsizetype i = inicio; i < inicio + tamanho; ++i) {
        n = n * 10 + (t[i].unicode() - u'0');
    }
    return n;
}

// A record date (day serial or "yyyy/mm/dd") as the stored 'yyyy/mm/dd'
// text; an empty one is no date at all (a null text).
QString textoData(const QString& valor) {
    const QStringView t = QStringView(valor).trimmed();
    if (t.isEmpty()) {
        return QString();
    }
    QDate dia;
    if (formaSerial(t)) {
        dia = inicioSerial().addDays(digitos(t, 0, t.size()));
    } else if (formaAMD(t)) {
        dia = QDate(digitos(t, 0, 4), digitos(t, 5, 2), digitos(t, 8, 2));
    }
    if (!dia.isValid()) {
        throw platform::Error(kErroTiposIncompativeis, QStringLiteral("KORMOV"),
                              QStringLiteral("Data inválida: \"%1\"").arg(valor));
    }
    return Formata_Data_AMD(dia);
}

// The same as the value bound: NULL for no date at all.
QVariant data(const QString& valor) {
    const QString texto = textoData(valor);
    return texto.isNull() ? QVariant() : QVariant(texto);
}

// The movement date an alteration stores: a text in neither date form is no
// date at all, rather than a failed alteration.
QVariant dataMovimento(const QString& valor) {
    const QString t = valor.trimmed();
    if (!formaSerial(t) && !formaAMD(t)) {
        return QVariant();
    }
    return data(t);
}

// Normalises a record date in place to the form an inclusion leaves it in;
// returns the text its column takes (null: no date).
QString normalizaData(QString& campo) {
    QString d = textoData(campo);
    if (!d.isNull()) {
        campo = d;
    }
    return d;
}

// The value of a normalised date's column: the one normalisation found,
// unless the text it left must be read again (and refused).
platform::db::Value dataNormalizada(const QString& campo, const QString& normalizada) {
    const QString d = normalizada.isNull() || !formaAMD(campo) ? textoData(campo) : normalizada;
    return d.isNull() ? platform::db::Value() : platform::db::Value(d);
}

// Cents in the record become currency units written with a point. A salary
// must be there: an empty one is an error, not a salary of 0.
QString centavosParaUnidades(const QString& centavos) {
    if (centavos.trimmed().isEmpty()) {
        throw platform::Error(kErroTiposIncompativeis, QStringLiteral("KORMOV"),
                              QStringLiteral("Tipos incompatíveis: salário vazio"));
    }
    return Formata_Decimal_SQL(centavos, QStringLiteral("V"));
}

// A salary of an inclusion: the text the record keeps from here on and, when
// it is known at once, the number its column takes.
struct Montante {
    QString texto;
    std::optional<platform::db::Value> valor;
};

// Whole cents given as digits (up to 15, exact in a double), the common case,
// are written and bound without reading a text again: n / 100 is the same
// double as the text "units.cents" read back. Anything else takes the general
// conversion, its column read from the text.
Montante montanteDeCentavos(const QString& centavos) {
    // One object made in place and returned from every path: GCC's sanitized
    // build takes a moved value for uninitialised.
    Montante montante;
    const QStringView t = QStringView(centavos).trimmed();
    if (t.isEmpty() || t.size() > 15 ||
        !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        montante.texto = centavosParaUnidades(centavos);
        return montante;
    }
    qint64 n = 0;
    for (const QChar c : t) {
        n = n * 10 + (c.unicode() - u'0');
    }
    const qint64 unidades = n / 100;
    const int resto = static_cast<int>(n % 100);
    montante.texto = QString::number(unidades);
    if (resto == 0) {
        montante.valor.emplace(unidades);
        return montante;
    }
    montante.texto += u'.';
    montante.texto += QChar(static_cast<char16_t>(u'0' + resto / 10));
    if (resto % 10 != 0) {
        montante.texto += QChar(static_cast<char16_t>(u'0' + resto % 10));
    }
    montante.valor.emplace(static_cast<double>(n) / 100);
    return montante;
}

// The column of a salary normalised by montanteDeCentavos.
platform::db::Value valorMontante(const Montante& montante, const QString& campo) {
    return montante.valor ? *montante.valor : Formata_Valor_SQL(campo, kNumero);
}

// The columns of a MOVIMENTO row, in the order TABELA_MOVIM_INCL gives its values.
QStringList colunasMovimento() {
    return {QStringLiteral("MOV_CODSBG"),      QStringLiteral("MOV_CPF"),
            QStringLiteral("MOV_TIPO"),        QStringLiteral("MOV_IDTITCONJ"),
            QStringLiteral("MOV_NOME"),        QStringLiteral("MOV_DTNASC"),
            QStringLiteral("MOV_SEXO"),        QStringLiteral("MOV_ESTCIVIL"),
            QStringLiteral("MOV_TPMOV"),       QStringLiteral("MOV_DTINICVIG"),
            QStringLiteral("MOV_MATRICULA"),   QStringLiteral("MOV_DOCTO_NUM"),
            QStringLiteral("MOV_DOCTO_DIG"),   QStringLiteral("MOV_DOCTO_ORGAO"),
            QStringLiteral("MOV_DOCTO_EMISS"), QStringLiteral("MOV_SALARIO_ANT"),
            QStringLiteral("MOV_PLANO"),       QStringLiteral("MOV_CARGO"),
            QStringLiteral("MOV_ADMISSAO"),    QStringLiteral("MOV_SALARIO"),
            QStringLiteral("MOV_CERTIFIC"),    QStringLiteral("MOV_FLAG_PROPOSTA"),
            QStringLiteral("MOV_DTMOV"),       QStringLiteral("MOV_GRUPO_DE"),
            QStringLiteral("MOV_PLANO_DE"),    QStringLiteral("MOV_BENEF"),
            QStringLiteral("MOV_BENEFANT"),    QStringLiteral("MOV_FLGIMPORT"),
            QStringLiteral("MOV_FLGDUPL"),     QStringLiteral("MOV_CERTIFIC_TIT"),
            QStringLiteral("MOV_CPF_NOVO")};
}

QStringList colunasCobertura() {
    return {QStringLiteral("MOV_COB_CODSBG"), QStringLiteral("MOV_COB_CPF"),
            QStringLiteral("MOV_COB_TIPO"),   QStringLiteral("MOV_COB_RAMO"),
            QStringLiteral("MOV_COB_COD"),    QStringLiteral("MOV_COB_VALOR"),
            QStringLiteral("MOV_COB_VALANT")};
}

// Runs a writer's body and raises its failure as the program's error with
// the writer's own source.
void comFonte(const QString& passo, const std::function<void()>& corpo) {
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

void Atualizacao::TABELA_MOVIM_INCL(const QString& lclsCODSBG, Preenchimento textos) {
    comFonte(QStringLiteral("TABELA_MOVIM_INCL"), [&] {
        // A fixed-width text as it is stored: whole, or without the blanks
        // that end it.
        const auto fixo = [textos](const QString& texto) {
            if (textos == Preenchimento::ComBrancos) {
                return texto;
            }
            qsizetype fim = texto.size();
            while (fim > 0 && texto.at(fim - 1) == u' ') {
                --fim;
            }
            return texto.left(fim);
        };
        auto& r = ctx_.Registro_Movimento;
        const QString nascimento = normalizaData(r.Data_Nascimento);
        const QString admissao = normalizaData(r.Admissao);
        const QString vigencia = normalizaData(r.Inicio_Vigencia);
        const QString movimento = normalizaData(r.Data_Movimento);
        if (r.Certificado_Titular.trimmed().isEmpty()) {
            r.Certificado_Titular = QStringLiteral("0");
        }
        if (r.Salario_Anterior.trimmed().isEmpty()) {
            r.Salario_Anterior = QStringLiteral("0");
        }
        r.Documento_Emissao = emissao(r.Documento_Emissao);
        if (r.CPF_Novo.isEmpty()) {
            r.CPF_Novo = QStringLiteral("0");
        }
        r.Cargo = texto(r.Cargo).trimmed();
        const Montante salario = montanteDeCentavos(r.Salario);
        r.Salario = salario.texto;
        const Montante anterior = montanteDeCentavos(r.Salario_Anterior);
        r.Salario_Anterior = anterior.texto;

        // One row per movement of a whole file: its values go straight to the
        // statement of a shape made once, converted in the order of its
        // columns. Fixed-width fields keep their full width, trailing blanks
        // included.
        using platform::db::Value;
        static const auto forma = FormaComando::de(FormaComando::Tipo::Insercao,
                                                   QStringLiteral("MOVIMENTO"), colunasMovimento());
        const Value linha[] = {
            Formata_Valor_SQL(lclsCODSBG, kTexto),
            Formata_Valor_SQL(r.CPF, kNumero),
            Formata_Valor_SQL(r.Tipo, kNumero),
            Formata_Valor_SQL(r.CPF_Titular, kNumero),
            Formata_Valor_SQL(fixo(r.Nome.texto()), kTexto),
            dataNormalizada(r.Data_Nascimento, nascimento),
            Formata_Valor_SQL(r.Sexo, kNumero),
            Formata_Valor_SQL(r.Estado_Civil, kNumero),
            Formata_Valor_SQL(r.Tipo_Movimento, kNumero),
            dataNormalizada(r.Inicio_Vigencia, vigencia),
            Formata_Valor_SQL(fixo(r.Matricula.texto()), kTexto),
            Formata_Valor_SQL(fixo(r.Documento_Numero.texto()), kTexto),
            Formata_Valor_SQL(r.Documento_Digito.texto(), kTexto),
            Formata_Valor_SQL(fixo(r.Documento_Orgao.texto()), kTexto),
            Formata_Valor_SQL(r.Documento_Emissao, kTexto),
            valorMontante(anterior, r.Salario_Anterior),
            Formata_Valor_SQL(r.Plano, kNumero),
            Formata_Valor_SQL(fixo(r.Cargo.texto()), kTexto),
            dataNormalizada(r.Admissao, admissao),
            valorMontante(salario, r.Salario),
            Formata_Valor_SQL(r.Certificado, kNumero),
            Formata_Valor_SQL(r.Flag_Proposta.texto(), kTexto),
            dataNormalizada(r.Data_Movimento, movimento),
            Formata_Valor_SQL(r.Grupo_Origem, kNumero),
            Formata_Valor_SQL(r.Plano_Origem, kNumero),
            Formata_Valor_SQL(r.Beneficiario.texto(), kNumero),
            Formata_Valor_SQL(r.Beneficiario.texto(), kNumero),
            Formata_Valor_SQL(r.Flag_Importacao, kTexto),
            Formata_Valor_SQL(r.Flag_Duplicado, kTexto),
            Formata_Valor_SQL(r.Certificado_Titular, kNumero),
            Formata_Valor_SQL(r.CPF_Novo, kNumero),
        };
        const std::span<const Value> valores(linha);
        forma->confereLarguras(valores);
        ctx_.Conexao_Banco.executeValues(forma->texto(), valores);
    });
}

void Atualizacao::TABELA_MOVIM_ALTER() {
    comFonte(QStringLiteral("MOVIM"), [&] {
        auto& r = ctx_.Registro_Movimento;
        if (r.Certificado_Titular.trimmed().isEmpty()) {
            r.Certificado_Titular = QStringLiteral("0");
        }
        CamposSQL campos;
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
        campos.atualiza(ctx_.Conexao_Banco, QStringLiteral("MOVIMENTO"), kPessoa,
                        chavePessoa(acodsbg, r));
    });
}

void Atualizacao::insereCoberturas(const QString& codsbg) {
    using platform::db::Value;
    static const auto forma = FormaComando::de(FormaComando::Tipo::Insercao,
                                               QStringLiteral("MOVIMENTO_COB"), colunasCobertura());
    const auto& r = ctx_.Registro_Movimento;
    for (int i = 1; i <= ctx_.Coberturas_Plano.count(); ++i) {
        const auto& cobertura = ctx_.Coberturas_Plano.item(i);
        if (cobertura.Valor == 0) {
            continue;
        }
        const Value linha[] = {
            Formata_Valor_SQL(codsbg, kTexto),
            Formata_Valor_SQL(r.CPF, kNumero),
            Formata_Valor_SQL(r.Tipo, kNumero),
            Value(static_cast<qint64>(cobertura.Ramo)),
            Value(static_cast<qint64>(cobertura.Cobertura)),
            Value(static_cast<double>(cobertura.Valor)),
            Value(static_cast<double>(cobertura.Valor_Anterior)),
        };
        const std::span<const Value> valores(linha);
        forma->confereLarguras(valores);
        ctx_.Conexao_Banco.executeValues(forma->texto(), valores);
    }
}

void Atualizacao::TABELA_MOVIM_COB_INCL(const QString& lclsCODSBG) {
    comFonte(QStringLiteral("TABELA_MOVIM_COB_INCL"), [&] { insereCoberturas(lclsCODSBG); });
}

void Atualizacao::TABELA_MOVIM_COB_ALTER(const QString& Ws_codsbg) {
    insereCoberturas(Ws_codsbg);
}

}  // namespace kormov
