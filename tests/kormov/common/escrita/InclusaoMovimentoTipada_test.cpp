// The inclusion writers bind typed values through a shape made once. These
// tests keep the way they wrote a row before (every value built through
// CamposSQL, dates and salaries as texts read again) and compare, for a table
// of records, what each way stores column by column (storage class and
// value), what it leaves in the record and which error it raises first.
#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/ComandoSQL.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "platform/errors/Error.h"
#include "tests/support/BancoTeste.h"

#include <gtest/gtest.h>
#include <QLocale>

#include <functional>
#include <optional>
#include <string>

namespace {

// --- The writers as they were -------------------------------------------

const QString kTexto = QStringLiteral("C");
const QString kNumero = QStringLiteral("N");

// Pads the year to four digits and the month and day to two, so year 999, January 1 gives
// 0999/01/01. An invalid date gives a null QString.
QString dataAMDAntes(const QDate& d) {
    return d.isValid() ? QStringLiteral("%1/%2/%3")
                             .arg(d.year(), 4, 10, QLatin1Char('0'))
                             .arg(d.month(), 2, 10, QLatin1Char('0'))
                             .arg(d.day(), 2, 10, QLatin1Char('0'))
                       : QString();
}

// The C rule turns apostrophes into blanks, as the conversion tests show with O'NEIL becoming O
// NEIL.
QString textoAntes(const QString& valor) {
    return kormov::Formata_Campo_SQL(valor, kTexto).toString();
}

// Builds a number from the leading digits, skipping spaces and tabs and stopping at any other
// non-digit. 15/06/2000 gives 15, 15'06'2000 also gives 15, and " . " gives 0.
double numeroInicialAntes(const QString& valor) {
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

// A serial is one to eight ASCII digits. A sign, a ninth digit or any other character rules it
// out, so -5 and 2958465 with a blank are not serials.
bool formaSerialAntes(QStringView t) {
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

// Ten characters, with slashes at 4 and 7 and digits everywhere else. No range is checked here, so
// 2023/13/01 passes this test and is refused only when QDate finds it invalid.
bool formaAMDAntes(QStringView t) {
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

// Trims first, so an empty or blank field gives a null QVariant without error. Otherwise the field
// is read as a serial through dataDoSerial or as yyyy/mm/dd text. A text in neither form, or
// naming no real day, raises error 13 quoting the untrimmed field.
QVariant dataAntes(const QString& valor) {
    const QString t = valor.trimmed();
    if (t.isEmpty()) {
        return QVariant();
    }
    QDate dia;
    if (formaSerialAntes(t)) {
        dia = kormov::dataDoSerial(t);
    } else if (formaAMDAntes(t)) {
        dia = QDate(t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
    }
    if (!dia.isValid()) {
        throw platform::Error(13, QStringLiteral("KORMOV"),
                              QStringLiteral("Data inválida: \"%1\"").arg(valor));
    }
    return dataAMDAntes(dia);
}

// Writes the normalised yyyy/mm/dd text back into the field, so the record shows it afterwards. An
// empty date leaves the field as it was, and a throw comes before the assignment, leaving the
// field unchanged.
QVariant normalizaDataAntes(QString& campo) {
    QVariant d = dataAntes(campo);
    if (!d.isNull()) {
        campo = d.toString();
    }
    return d;
}

// Reuses the normalised value only when it is not null and the field is already in yyyy/mm/dd
// form. Otherwise it reads the field again, which gives null again or raises the same error.
QVariant dataNormalizadaAntes(const QString& campo, const QVariant& normalizada) {
    return normalizada.isNull() || !formaAMDAntes(campo) ? dataAntes(campo) : normalizada;
}

// A blank salary is refused here with error 13, before the V rule sees it. Otherwise the V rule's
// decimal text is returned, so 0300017 becomes 3000.17.
QString centavosAntes(const QString& centavos) {
    if (centavos.trimmed().isEmpty()) {
        throw platform::Error(13, QStringLiteral("KORMOV"),
                              QStringLiteral("Tipos incompatíveis: salário vazio"));
    }
    return kormov::Formata_Decimal_SQL(centavos, QStringLiteral("V"));
}

// The order of steps decides which error is reported first. All four dates are read and written
// back, then blank fields get defaults, then both salaries are converted. Only then are the
// numeric columns converted while the row is built. So a bad date wins over a bad salary, and a
// bad salary wins over a bad CPF.
void inclusaoAntes(kormov::Contexto& ctx, const QString& codsbg) {
    auto& r = ctx.Registro_Movimento;
    const QVariant nascimento = normalizaDataAntes(r.Data_Nascimento);
    const QVariant admissao = normalizaDataAntes(r.Admissao);
    const QVariant vigencia = normalizaDataAntes(r.Inicio_Vigencia);
    const QVariant movimento = normalizaDataAntes(r.Data_Movimento);
    if (r.Certificado_Titular.trimmed().isEmpty()) {
        r.Certificado_Titular = QStringLiteral("0");
    }
    // Filling a blank previous salary with 0 here is why it is not refused, while a blank current
    // salary reaches centavosAntes and is refused.
    if (r.Salario_Anterior.trimmed().isEmpty()) {
        r.Salario_Anterior = QStringLiteral("0");
    }
    // An issue date whose leading digits make 0 becomes 00/00/0000. Any other text is kept as it
    // is, including the text after its first digits.
    r.Documento_Emissao = numeroInicialAntes(r.Documento_Emissao) > 0
                              ? r.Documento_Emissao
                              : QStringLiteral("00/00/0000");
    if (r.CPF_Novo.isEmpty()) {
        r.CPF_Novo = QStringLiteral("0");
    }
    // The apostrophe becomes a blank before trimming, so " O'BRIEN" is stored as O BRIEN.
    r.Cargo = textoAntes(r.Cargo).trimmed();
    r.Salario = centavosAntes(r.Salario);
    r.Salario_Anterior = centavosAntes(r.Salario_Anterior);

    // Dates enter through valor with the values already read. Every other column goes through
    // campo with its rule letter. The salaries are by now decimal texts that the N rule reads
    // again.
    kormov::CamposSQL campos;
    campos.campo(QStringLiteral("MOV_CODSBG"), codsbg, kTexto)
        .campo(QStringLiteral("MOV_CPF"), r.CPF, kNumero)
        .campo(QStringLiteral("MOV_TIPO"), r.Tipo, kNumero)
        .campo(QStringLiteral("MOV_IDTITCONJ"), r.CPF_Titular, kNumero)
        .campo(QStringLiteral("MOV_NOME"), r.Nome.texto(), kTexto)
        .valor(QStringLiteral("MOV_DTNASC"), dataNormalizadaAntes(r.Data_Nascimento, nascimento))
        .campo(QStringLiteral("MOV_SEXO"), r.Sexo, kNumero)
        .campo(QStringLiteral("MOV_ESTCIVIL"), r.Estado_Civil, kNumero)
        .campo(QStringLiteral("MOV_TPMOV"), r.Tipo_Movimento, kNumero)
        .valor(QStringLiteral("MOV_DTINICVIG"), dataNormalizadaAntes(r.Inicio_Vigencia, vigencia))
        .campo(QStringLiteral("MOV_MATRICULA"), r.Matricula.texto(), kTexto)
        .campo(QStringLiteral("MOV_DOCTO_NUM"), r.Documento_Numero.texto(), kTexto)
        .campo(QStringLiteral("MOV_DOCTO_DIG"), r.Documento_Digito.texto(), kTexto)
        .campo(QStringLiteral("MOV_DOCTO_ORGAO"), r.Documento_Orgao.texto(), kTexto)
        .campo(QStringLiteral("MOV_DOCTO_EMISS"), r.Documento_Emissao, kTexto)
        .campo(QStringLiteral("MOV_SALARIO_ANT"), r.Salario_Anterior, kNumero)
        .campo(QStringLiteral("MOV_PLANO"), r.Plano, kNumero)
        .campo(QStringLiteral("MOV_CARGO"), r.Cargo.texto(), kTexto)
        .valor(QStringLiteral("MOV_ADMISSAO"), dataNormalizadaAntes(r.Admissao, admissao))
        .campo(QStringLiteral("MOV_SALARIO"), r.Salario, kNumero)
        .campo(QStringLiteral("MOV_CERTIFIC"), r.Certificado, kNumero)
        .campo(QStringLiteral("MOV_FLAG_PROPOSTA"), r.Flag_Proposta.texto(), kTexto)
        .valor(QStringLiteral("MOV_DTMOV"), dataNormalizadaAntes(r.Data_Movimento, movimento))
        .campo(QStringLiteral("MOV_GRUPO_DE"), r.Grupo_Origem, kNumero)
        .campo(QStringLiteral("MOV_PLANO_DE"), r.Plano_Origem, kNumero)
        .campo(QStringLiteral("MOV_BENEF"), r.Beneficiario.texto(), kNumero)
        .campo(QStringLiteral("MOV_BENEFANT"), r.Beneficiario.texto(), kNumero)
        .campo(QStringLiteral("MOV_FLGIMPORT"), r.Flag_Importacao, kTexto)
        .campo(QStringLiteral("MOV_FLGDUPL"), r.Flag_Duplicado, kTexto)
        .campo(QStringLiteral("MOV_CERTIFIC_TIT"), r.Certificado_Titular, kNumero)
        .campo(QStringLiteral("MOV_CPF_NOVO"), r.CPF_Novo, kNumero);
    campos.insere(ctx.Conexao_Banco, QStringLiteral("MOVIMENTO"));
}

// Items are numbered from 1. A coverage of value 0 gets no row, and every other coverage gets a
// row of its own, carrying the record's CPF and type under the N rule. With only zero coverages,
// CPF and type are never converted.
void coberturasAntes(kormov::Contexto& ctx, const QString& codsbg) {
    const auto& r = ctx.Registro_Movimento;
    for (int i = 1; i <= ctx.Coberturas_Plano.count(); ++i) {
        const auto& cobertura = ctx.Coberturas_Plano.item(i);
        if (cobertura.Valor == 0) {
            continue;
        }
        kormov::CamposSQL campos;
        campos.campo(QStringLiteral("MOV_COB_CODSBG"), codsbg, kTexto)
            .campo(QStringLiteral("MOV_COB_CPF"), r.CPF, kNumero)
            .campo(QStringLiteral("MOV_COB_TIPO"), r.Tipo, kNumero)
            .valor(QStringLiteral("MOV_COB_RAMO"), cobertura.Ramo)
            .valor(QStringLiteral("MOV_COB_COD"), cobertura.Cobertura)
            .valor(QStringLiteral("MOV_COB_VALOR"), cobertura.Valor)
            .valor(QStringLiteral("MOV_COB_VALANT"), cobertura.Valor_Anterior);
        campos.insere(ctx.Conexao_Banco, QStringLiteral("MOVIMENTO_COB"));
    }
}

// --- What each way leaves -----------------------------------------------

const QString kGrupo = QStringLiteral("1234567890001");

// The rows of a table (storage class and SQL literal of every column), the
// record's fields a writer normalises, and the error raised.
struct Resultado {
    // The rows of the table listed by linhas, one line per column per row.
    std::string linhas;
    // Each normalised field is in brackets, or <null> for a null QString, so an empty field and a
    // null one compare differently.
    std::string registro;
    // Only the description of the error is kept, empty when the writer returned normally.
    std::string erro;
};

std::string texto(const QStringList& partes) {
    return partes.join(QLatin1Char('\n')).toStdString();
}

// A titular as the import leaves the record before writing it.
kormov::RegistroMovimento registroBase() {
    kormov::RegistroMovimento r;
    r.Tipo = QStringLiteral("1");
    r.CPF = QStringLiteral("11144477735");
    r.CPF_Titular = QStringLiteral("000000000000");
    r.Nome = QStringLiteral("SEGURADO AB");
    // Dates come as eight-digit serials, and the salary as digits read in cents.
    r.Data_Nascimento = QStringLiteral("00029387");
    r.Sexo = QStringLiteral("1");
    r.Estado_Civil = QStringLiteral("2");
    r.Tipo_Movimento = QStringLiteral("1");
    r.Inicio_Vigencia = QStringLiteral("00045658");
    r.Matricula = QStringLiteral("M17");
    r.Documento_Numero = QString();
    r.Documento_Digito = QString();
    r.Documento_Orgao = QString();
    r.Documento_Emissao = QStringLiteral("00/00/0000");
    r.Salario_Anterior = QStringLiteral("0");
    r.Plano = QStringLiteral("0001");
    r.Cargo = QStringLiteral("ANALISTA");
    r.Admissao = QStringLiteral("00043891");
    r.Salario = QStringLiteral("0300017");
    r.Certificado = QStringLiteral("0");
    r.Flag_Proposta = QStringLiteral("S");
    r.Data_Movimento = QStringLiteral("00045658");
    r.Grupo_Origem = QStringLiteral("0");
    r.Plano_Origem = QStringLiteral("0");
    r.Beneficiario = QStringLiteral("1");
    r.Flag_Importacao = QString();
    r.Flag_Duplicado = QStringLiteral("S");
    r.Certificado_Titular = QString();
    r.CPF_Novo = QString();
    return r;
}

// Tells a null QString from an empty one: null prints <null>, and empty prints [].
QString marcado(const QString& t) {
    return t.isNull() ? QStringLiteral("<null>") : QLatin1Char('[') + t + QLatin1Char(']');
}

QStringList camposNormalizados(const kormov::RegistroMovimento& r) {
    return {marcado(r.Data_Nascimento),     marcado(r.Admissao),
            marcado(r.Inicio_Vigencia),     marcado(r.Data_Movimento),
            marcado(r.Certificado_Titular), marcado(r.Salario_Anterior),
            marcado(r.Documento_Emissao),   marcado(r.CPF_Novo),
            marcado(r.Cargo.texto()),       marcado(r.Salario)};
}

class InclusaoMovimentoTipadaTest : public testsupport::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // The fixture's connection is moved into the context, so the writers and the row listing
        // work on the same database.
        ctx.Conexao_Banco = std::move(conexao);
    }
    void TearDown() override {
        // Undoes the locale that comparaSobLocais left set.
        QLocale::setDefault(QLocale::system());
        ctx.Conexao_Banco.close();
        BancoTeste::TearDown();
    }

    // Takes the column names from a result with no rows, then selects typeof and quote of each
    // column. A column holding integer 12 and one holding text '12' therefore give different
    // lines. Rows come in rowid order, which is insertion order here.
    QStringList linhas(const QString& tabela) {
        const QStringList colunas =
            ctx.Conexao_Banco.query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(tabela))
                .fieldNames();
        QStringList expressoes;
        for (const QString& c : colunas) {
            expressoes << QStringLiteral("typeof(%1) || ' ' || quote(%1)").arg(c);
        }
        QStringList resultado;
        for (auto rs =
                 ctx.Conexao_Banco.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                             .arg(expressoes.join(QStringLiteral(", ")), tabela));
             !rs.atEnd(); rs.moveNext()) {
            for (int i = 0; i < colunas.size(); ++i) {
                resultado << colunas[i] + QStringLiteral(": ") + rs.value(i).toString();
            }
        }
        return resultado;
    }

    // Runs one way on the record and coverages, inside a transaction that is
    // rolled back, so the other way finds the tables as they were.
    Resultado grava(const kormov::RegistroMovimento& registro,
                    const std::vector<kormov::CoberturaPlano>& coberturas,
                    const std::function<void()>& escrita, const QString& tabela) {
        // Both ways get the same record and coverages, so a difference in rows, record or error
        // can only come from the writer.
        ctx.Registro_Movimento = registro;
        ctx.Coberturas_Plano.Itens = coberturas;
        Resultado r;
        platform::db::Transaction transacao(ctx.Conexao_Banco);
        try {
            escrita();
        } catch (const platform::Error& e) {
            r.erro = e.description().toStdString();
        }
        // Rows are listed inside the transaction even after a throw, so a partly written set of
        // rows also counts in the comparison.
        r.linhas = texto(linhas(tabela));
        r.registro = texto(camposNormalizados(ctx.Registro_Movimento));
        return r;
    }

    kormov::Contexto ctx;
};

struct CasoInclusao {
    const char* nome;
    std::function<void(kormov::RegistroMovimento&)> muda;
};

// Every case is compared under two regional settings (a decimal comma and a
// decimal point), as a salary that is no plain digits is read under them.
void comparaSobLocais(const std::function<void()>& compara) {
    for (const QLocale& local :
         {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale(QLocale::C)}) {
        QLocale::setDefault(local);
        SCOPED_TRACE(local.name().toStdString());
        compara();
    }
}

TEST_F(InclusaoMovimentoTipadaTest, LinhaDeMovimentoIgualAAnteriorColunaAColuna) {
    using R = kormov::RegistroMovimento;
    // Each case changes one or a few fields of the base record. Several put two faults together,
    // in order to check which fault is reported first.
    const CasoInclusao casos[] = {
        {"as the import leaves it", [](R&) {}},
        {"dates as yyyy/mm/dd, with blanks around",
         [](R& r) {
             r.Data_Nascimento = QStringLiteral("1980/06/15");
             r.Admissao = QStringLiteral(" 2020/03/01 ");
             r.Inicio_Vigencia = QStringLiteral("  00045658");
         }},
        {"empty dates and dates of blanks",
         [](R& r) {
             r.Data_Nascimento = QString();
             r.Admissao = QStringLiteral("   ");
             r.Data_Movimento = QStringLiteral("");
         }},
        {"short serials",
         [](R& r) {
             r.Data_Nascimento = QStringLiteral("0");
             r.Admissao = QStringLiteral("1");
             r.Inicio_Vigencia = QStringLiteral("2958465");
             r.Data_Movimento = QStringLiteral("00000000");
         }},
        {"year of three digits", [](R& r) { r.Admissao = QStringLiteral("0999/01/01"); }},
        {"serial past year 9999", [](R& r) { r.Data_Nascimento = QStringLiteral("99999999"); }},
        {"serial past year 9999 after a bad number",
         [](R& r) {
             r.Data_Movimento = QStringLiteral("02958466");
             r.CPF = QStringLiteral("12A");
         }},
        {"day that does not exist", [](R& r) { r.Admissao = QStringLiteral("2023/02/30"); }},
        {"date in neither form", [](R& r) { r.Inicio_Vigencia = QStringLiteral("15/06/1980"); }},
        {"negative serial", [](R& r) { r.Data_Movimento = QStringLiteral("-5"); }},
        {"bad date before a bad salary",
         [](R& r) {
             r.Admissao = QStringLiteral("2023/13/01");
             r.Salario = QStringLiteral("abc");
         }},
        {"bad salary before a date past 9999",
         [](R& r) {
             r.Salario = QStringLiteral("abc");
             r.Data_Nascimento = QStringLiteral("99999999");
         }},
        {"salary of whole units", [](R& r) { r.Salario = QStringLiteral("0300000"); }},
        {"salary of tens of cents", [](R& r) { r.Salario = QStringLiteral("0300050"); }},
        {"salary of cents only", [](R& r) { r.Salario = QStringLiteral("5"); }},
        {"salary of zero", [](R& r) { r.Salario = QStringLiteral("0000000"); }},
        {"salary with blanks around", [](R& r) { r.Salario = QStringLiteral(" 1234 "); }},
        {"salary of 15 digits", [](R& r) { r.Salario = QStringLiteral("999999999999999"); }},
        {"salary of 16 digits", [](R& r) { r.Salario = QStringLiteral("1234567890123457"); }},
        {"salary of 19 digits", [](R& r) { r.Salario = QStringLiteral("9223372036854775807"); }},
        {"salary beyond the currency range",
         [](R& r) { r.Salario = QStringLiteral("99999999999999999999999"); }},
        {"salary with a decimal point", [](R& r) { r.Salario = QStringLiteral("12.5"); }},
        {"salary with a decimal comma", [](R& r) { r.Salario = QStringLiteral("12,5"); }},
        {"negative salary", [](R& r) { r.Salario = QStringLiteral("-300"); }},
        {"salary with an exponent", [](R& r) { r.Salario = QStringLiteral("1e3"); }},
        {"empty salary", [](R& r) { r.Salario = QString(); }},
        {"salary of blanks", [](R& r) { r.Salario = QStringLiteral("   "); }},
        {"previous salary empty, blank and given",
         [](R& r) {
             r.Salario_Anterior = QStringLiteral(" ");
             r.Salario = QStringLiteral("150");
         }},
        {"previous salary not a number", [](R& r) { r.Salario_Anterior = QStringLiteral("x1"); }},
        {"previous salary with cents",
         [](R& r) { r.Salario_Anterior = QStringLiteral("0012301"); }},
        {"apostrophes in texts",
         [](R& r) {
             r.Nome = QStringLiteral("JOANA D'ARC");
             r.Cargo = QStringLiteral(" O'BRIEN");
             r.Matricula = QStringLiteral("M'1");
             r.Documento_Emissao = QStringLiteral("15'06'2000");
         }},
        {"document with an issue date",
         [](R& r) {
             r.Documento_Numero = QStringLiteral("12345");
             r.Documento_Digito = QStringLiteral("X");
             r.Documento_Orgao = QStringLiteral("SSP");
             r.Documento_Emissao = QStringLiteral("15/06/2000");
         }},
        {"issue date without digits", [](R& r) { r.Documento_Emissao = QStringLiteral(" . "); }},
        {"issue date too long", [](R& r) { r.Documento_Emissao = QStringLiteral("15/06/20000"); }},
        {"flag too long", [](R& r) { r.Flag_Importacao = QStringLiteral("SS"); }},
        {"numbers with blanks, signs and decimals",
         [](R& r) {
             r.CPF = QStringLiteral(" 0011144477735 ");
             r.Plano = QStringLiteral("-3");
             r.Grupo_Origem = QStringLiteral("1.5");
             r.Certificado = QStringLiteral("99999999999999999999");
             r.Certificado_Titular = QStringLiteral("  ");
             r.CPF_Novo = QStringLiteral("1234567890123456789");
         }},
        {"number of blanks", [](R& r) { r.Sexo = QStringLiteral(" "); }},
        {"empty numbers",
         [](R& r) {
             r.Estado_Civil = QString();
             r.Tipo_Movimento = QStringLiteral("");
         }},
        {"person type not a number", [](R& r) { r.Tipo = QStringLiteral("T"); }},
        {"beneficiary not a number", [](R& r) { r.Beneficiario = QStringLiteral("A"); }},
    };
    comparaSobLocais([&] {
        int recusados = 0;
        for (const CasoInclusao& caso : casos) {
            SCOPED_TRACE(caso.nome);
            kormov::RegistroMovimento registro = registroBase();
            caso.muda(registro);
            // Errors, rows and normalised fields are compared separately. A case that fails both
            // ways must therefore still fail with the same description and leave the same record
            // fields behind.
            const Resultado antes = grava(
                registro, {}, [&] { inclusaoAntes(ctx, kGrupo); }, QStringLiteral("MOVIMENTO"));
            const Resultado agora = grava(
                registro, {}, [&] { kormov::Atualizacao(ctx).TABELA_MOVIM_INCL(kGrupo); },
                QStringLiteral("MOVIMENTO"));
            EXPECT_EQ(agora.erro, antes.erro);
            EXPECT_EQ(agora.linhas, antes.linhas);
            EXPECT_EQ(agora.registro, antes.registro);
            recusados += agora.erro.empty() ? 0 : 1;
        }
        // Bad dates, salaries, numbers and texts too long: both ways refuse
        // the same 17 records, for the same first reason.
        EXPECT_EQ(recusados, 17);
    });
}

TEST_F(InclusaoMovimentoTipadaTest, LinhasDeCoberturaIguaisAsAnterioresColunaAColuna) {
    // Ramo and Cobertura are qint16, so -1 and 32767 sit at the edges of what the type holds.
    const auto cobertura = [](qint16 ramo, qint16 codigo, double valor, double anterior) {
        kormov::CoberturaPlano c;
        c.Ramo = ramo;
        c.Cobertura = codigo;
        c.Valor = valor;
        c.Valor_Anterior = anterior;
        return c;
    };
    // Mixes a zero coverage that must be skipped with fractional, large and negative values. It
    // also includes 0.1 and 0.3, whose doubles are not exact, so the stored REAL literals are
    // compared digit for digit.
    const std::vector<kormov::CoberturaPlano> coberturas = {
        cobertura(930, 19, 30000, 0),       cobertura(930, 20, 0, 5),
        cobertura(982, 1, 1234.5678, 1e15), cobertura(982, 2, -3, -0.25),
        cobertura(-1, 32767, 0.1, 0.3),
    };
    // The case with only zero coverages has a CPF of X. It must raise no error, since no row is
    // ever built to convert that CPF.
    const struct {
        const char* nome;
        QString cpf;
        QString tipo;
        std::vector<kormov::CoberturaPlano> coberturas;
    } casos[] = {
        {"several coverages, one of value 0", QStringLiteral("11144477735"), QStringLiteral("1"),
         coberturas},
        {"CPF and type with blanks", QStringLiteral(" 011144477735 "), QStringLiteral(" 2 "),
         coberturas},
        {"no coverage", QStringLiteral("11144477735"), QStringLiteral("1"), {}},
        {"only coverages of value 0",
         QStringLiteral("X"),
         QStringLiteral("1"),
         {cobertura(930, 20, 0, 5)}},
        {"CPF not a number", QStringLiteral("X"), QStringLiteral("1"), coberturas},
        {"type of blanks", QStringLiteral("11144477735"), QStringLiteral(" "), coberturas},
    };
    comparaSobLocais([&] {
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.nome);
            kormov::RegistroMovimento registro = registroBase();
            registro.CPF = caso.cpf;
            registro.Tipo = caso.tipo;
            const Resultado antes = grava(
                registro, caso.coberturas, [&] { coberturasAntes(ctx, kGrupo); },
                QStringLiteral("MOVIMENTO_COB"));
            // The single old writer is the reference for both the inclusion writer and the
            // alteration writer of the new way. Each runs in its own rolled-back transaction.
            for (const bool alteracao : {false, true}) {
                const Resultado agora = grava(
                    registro, caso.coberturas,
                    [&] {
                        if (alteracao) {
                            kormov::Atualizacao(ctx).TABELA_MOVIM_COB_ALTER(kGrupo);
                        } else {
                            kormov::Atualizacao(ctx).TABELA_MOVIM_COB_INCL(kGrupo);
                        }
                    },
                    QStringLiteral("MOVIMENTO_COB"));
                EXPECT_EQ(agora.erro, antes.erro) << alteracao;
                EXPECT_EQ(agora.linhas, antes.linhas) << alteracao;
            }
        }
    });
}

}  // namespace
