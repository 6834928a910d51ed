/*
 * Tests kormov::Atualizacao, which writes the movement record held in the context to MOVIMENTO and
 * its coverages to MOVIMENTO_COB. The RegrasPlanoTest fixture supplies the context, the group code
 * kGrupo1 and helpers the tests use to read one stored column, seed a person row and list stored
 * capitals. Each test fills ctx.Registro_Movimento as the entry window would. It then calls an
 * inclusion, alteration, plan-values or coverage method and compares stored columns and, after an
 * inclusion, the normalised record. Expected failures are platform::Error with erroPrograma and a
 * source naming the method.
 */
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/FieldValues.h"
#include "platform/errors/Error.h"
#include "tests/support/RegrasPlanoFixture.h"

#include <gtest/gtest.h>
#include <QLocale>

namespace {

// Sets the regional settings numbers are typed under, for one test.
class LocalDigitacao {
public:
    // Sets the process-wide default locale; the destructor puts the system locale back, so a
    // failing expectation cannot leave a later test under the wrong locale.
    explicit LocalDigitacao(const QLocale& local) { QLocale::setDefault(local); }
    ~LocalDigitacao() { QLocale::setDefault(QLocale::system()); }
};

class AtualizacaoTest : public testsupport::RegrasPlanoTest {
protected:
    // A spouse as the entry window fills the record for an inclusion.
    void preencheInclusao() {
        auto& r = ctx.Registro_Movimento;
        r.CPF = QStringLiteral("11144477735");
        r.Tipo = QStringLiteral("2");
        r.CPF_Titular = QStringLiteral("22233344405");
        r.Nome = QStringLiteral("MARIA D'AVILA");
        r.Data_Nascimento = QStringLiteral("00029024");  // 1979/06/18
        r.Sexo = QStringLiteral("2");
        r.Estado_Civil = QStringLiteral("2");
        r.Tipo_Movimento = QStringLiteral("1");
        r.Inicio_Vigencia = QStringLiteral("2005/05/14");
        r.Matricula = QStringLiteral("MAT-7");
        r.Documento_Numero = QStringLiteral("12345");
        r.Documento_Digito = QStringLiteral("X");
        r.Documento_Orgao = QStringLiteral("SSP");
        r.Documento_Emissao = QStringLiteral("0");
        // A lone blank previous salary is stored as 0 and written back to the record as "0".
        r.Salario_Anterior = QStringLiteral(" ");
        r.Plano = QStringLiteral("003");
        // A leading blank and an apostrophe: the inclusion drops the blank, turns the apostrophe
        // into a blank and pads to ten characters, giving "O BRIEN   ".
        r.Cargo = QStringLiteral(" O'BRIEN");
        // Admission given as a bare number; the inclusion stores it as the date 2005/05/14.
        r.Admissao = QStringLiteral("38486");
        r.Salario = QStringLiteral("123456");
        r.Certificado = QStringLiteral("4321");
        r.Flag_Proposta = QStringLiteral("N");
        r.Data_Movimento = QStringLiteral("00038486");
        r.Grupo_Origem = QStringLiteral("0");
        r.Plano_Origem = QStringLiteral("0");
        r.Beneficiario = QStringLiteral("2");
        // A null import flag is stored as empty text, not NULL.
        r.Flag_Importacao = QString();
        r.Flag_Duplicado = QStringLiteral("N");
        // Blank texts in numeric fields become 0 in both the column and the record.
        r.Certificado_Titular = QStringLiteral("  ");
        r.CPF_Novo = QString();
    }

    // Reads one column of the spouse row (CPF 11144477735, tipo 2) as text. Null prints as NULL.
    // Numbers print with up to 15 significant digits, so 1234.56 has no trailing zeros and whole
    // values print without decimals.
    QString coluna(const QString& nome) {
        const QVariant v = valorMovimento(kGrupo1, 11144477735, 2, nome);
        if (v.isNull()) {
            return QStringLiteral("NULL");
        }
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) {
            return QString::number(v.toDouble(), 'g', 15);
        }
        return v.toString();
    }

    void expectColunas(const std::vector<std::pair<const char*, QString>>& esperadas) {
        for (const auto& [nome, valor] : esperadas) {
            EXPECT_EQ(coluna(QString::fromLatin1(nome)), valor) << nome;
        }
    }

    // Requires the body to throw platform::Error with number erroPrograma, the given source and a
    // non-empty description; finishing without a throw is a failure.
    static void expectErro(const std::function<void()>& corpo, const QString& fonte) {
        try {
            corpo();
            ADD_FAILURE() << "no error raised";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), platform::erroPrograma);
            EXPECT_EQ(e.source(), fonte);
            EXPECT_FALSE(e.description().isEmpty());
        }
    }
};

TEST_F(AtualizacaoTest, InclusaoGravaCadaColunaENormalizaORegistro) {
    preencheInclusao();
    kormov::Atualizacao(ctx).TABELA_MOVIM_INCL(kGrupo1);

    // An inclusion pads text columns to fixed widths (name 40, matrícula 15, document 12, issuer
    // 6, cargo 10). Plano 003 is stored as the number 3, the cents salary as 1234.56, and
    // MOV_BENEFANT repeats Beneficiario.
    expectColunas({
        {"MOV_CODSBG", kGrupo1},
        {"MOV_CPF", "11144477735"},
        {"MOV_TIPO", "2"},
        {"MOV_IDTITCONJ", "22233344405"},
        {"MOV_NOME", QStringLiteral("MARIA D AVILA").leftJustified(40)},
        {"MOV_DTNASC", "1979/06/18"},
        {"MOV_SEXO", "2"},
        {"MOV_ESTCIVIL", "2"},
        {"MOV_TPMOV", "1"},
        {"MOV_DTINICVIG", "2005/05/14"},
        {"MOV_MATRICULA", QStringLiteral("MAT-7").leftJustified(15)},
        {"MOV_DOCTO_NUM", QStringLiteral("12345").leftJustified(12)},
        {"MOV_DOCTO_DIG", "X"},
        {"MOV_DOCTO_ORGAO", "SSP   "},
        {"MOV_DOCTO_EMISS", "00/00/0000"},
        {"MOV_SALARIO_ANT", "0"},
        {"MOV_PLANO", "3"},
        {"MOV_CARGO", "O BRIEN   "},
        {"MOV_ADMISSAO", "2005/05/14"},
        {"MOV_SALARIO", "1234.56"},
        {"MOV_CERTIFIC", "4321"},
        {"MOV_FLAG_PROPOSTA", "N"},
        {"MOV_DTMOV", "2005/05/14"},
        {"MOV_GRUPO_DE", "0"},
        {"MOV_PLANO_DE", "0"},
        {"MOV_BENEF", "2"},
        {"MOV_BENEFANT", "2"},
        {"MOV_FLGIMPORT", ""},
        {"MOV_FLGDUPL", "N"},
        {"MOV_CERTIFIC_TIT", "0"},
        {"MOV_CPF_NOVO", "0"},
    });

    // The record itself is rewritten in the stored forms: dates as yyyy/MM/dd, salary in units,
    // blanks as 0, and an empty issue date as 00/00/0000.
    const auto& r = ctx.Registro_Movimento;
    EXPECT_EQ(r.Data_Nascimento, QStringLiteral("1979/06/18"));
    EXPECT_EQ(r.Admissao, QStringLiteral("2005/05/14"));
    EXPECT_EQ(r.Inicio_Vigencia, QStringLiteral("2005/05/14"));
    EXPECT_EQ(r.Data_Movimento, QStringLiteral("2005/05/14"));
    EXPECT_EQ(r.Salario, QStringLiteral("1234.56"));
    EXPECT_EQ(r.Salario_Anterior, QStringLiteral("0"));
    EXPECT_EQ(r.Certificado_Titular, QStringLiteral("0"));
    EXPECT_EQ(r.Documento_Emissao, QStringLiteral("00/00/0000"));
    EXPECT_EQ(r.CPF_Novo, QStringLiteral("0"));
    EXPECT_EQ(r.Cargo.texto(), QStringLiteral("O BRIEN   "));
}

TEST_F(AtualizacaoTest, DatasVaziasSemEmissaoESalarioEmCentavos) {
    struct Caso {
        const char* emissao;
        const char* emissaoGravada;
        const char* salario;
        const char* salarioGravado;
        const char* data;
        const char* dataGravada;
    };
    // Salary is in cents: 123456 gives 1234.56, 100 gives 1 and 5 gives 0.05. An empty, zero or
    // 00/00/0000 issue date stores 00/00/0000. An empty movement date stores NULL, a number or
    // yyyy/MM/dd text stores a date, and 1 gives 1899/12/31.
    const Caso casos[] = {
        {"0", "00/00/0000", "123456", "1234.56", "", "NULL"},
        {"", "00/00/0000", "100", "1", "00038486", "2005/05/14"},
        {"00/00/0000", "00/00/0000", "5", "0.05", "2005/05/14", "2005/05/14"},
        {"15/03/2001", "15/03/2001", "0", "0", "1", "1899/12/31"},
    };
    double cpf = 100;
    for (const auto& c : casos) {
        preencheInclusao();
        auto& r = ctx.Registro_Movimento;
        // Each case gets a new CPF (101, 102, ...) and tipo 1, so every inclusion writes a row of
        // its own that valor reads back.
        r.CPF = QString::number(++cpf, 'f', 0);
        r.Tipo = QStringLiteral("1");
        r.Documento_Emissao = QString::fromLatin1(c.emissao);
        r.Salario = QString::fromLatin1(c.salario);
        r.Data_Movimento = QString::fromLatin1(c.data);
        kormov::Atualizacao(ctx).TABELA_MOVIM_INCL(kGrupo1);

        auto valor = [&](const char* nome) {
            const QVariant v = valorMovimento(kGrupo1, cpf, 1, QString::fromLatin1(nome));
            return v.isNull() ? QStringLiteral("NULL") : v.toString();
        };
        EXPECT_EQ(valor("MOV_DOCTO_EMISS"), QString::fromLatin1(c.emissaoGravada)) << c.emissao;
        EXPECT_EQ(QString::number(valor("MOV_SALARIO").toDouble(), 'g', 15),
                  QString::fromLatin1(c.salarioGravado));
        EXPECT_EQ(valor("MOV_DTMOV"), QString::fromLatin1(c.dataGravada)) << c.data;
    }
}

TEST_F(AtualizacaoTest, InclusaoComSalarioInvalidoFalhaComSuaFonte) {
    preencheInclusao();
    // A salary that is not a number makes the inclusion fail.
    ctx.Registro_Movimento.Salario = QStringLiteral("12a");
    expectErro([&] { kormov::Atualizacao(ctx).TABELA_MOVIM_INCL(kGrupo1); },
               QStringLiteral("ATUALIZACAO - TABELA_MOVIM_INCL"));
    // What was normalised before the failure stays so.
    EXPECT_EQ(ctx.Registro_Movimento.Data_Nascimento, QStringLiteral("1979/06/18"));
    // The failure leaves no MOVIMENTO row behind.
    EXPECT_EQ(ctx.Conexao_Banco.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(),
              0);
}

TEST_F(AtualizacaoTest, AlteracaoGravaDadosAparadosESalarioDigitado) {
    preencheInclusao();
    // Origin group, origin plan and import flag are set only at inclusion; the alteration below
    // must keep them.
    ctx.Registro_Movimento.Grupo_Origem = QStringLiteral("7");
    ctx.Registro_Movimento.Plano_Origem = QStringLiteral("8");
    ctx.Registro_Movimento.Flag_Importacao = QStringLiteral("S");
    kormov::Atualizacao(ctx).TABELA_MOVIM_INCL(kGrupo1);

    struct Caso {
        const char* local;
        const char* salario;
    };
    // The same salary typed with a decimal comma, with a thousands dot and comma, and with a
    // C-locale point all store 1234.56, so the alteration reads the salary under the default
    // locale.
    const Caso casos[] = {{"pt_BR", "1234,56"}, {"pt_BR", "1.234,56"}, {"C", "1234.56"}};
    for (const auto& c : casos) {
        LocalDigitacao local{QLocale(QString::fromLatin1(c.local))};
        auto& r = ctx.Registro_Movimento;
        r.Nome = QStringLiteral("  MARIA SOUZA");
        // One more than the inclusion's 00029024, so it is stored as 1979/06/19.
        r.Data_Nascimento = QStringLiteral("00029025");
        r.Sexo = QStringLiteral("1");
        r.Estado_Civil = QStringLiteral("4");
        r.Tipo_Movimento = QStringLiteral("2");
        r.Matricula = QStringLiteral(" M9");
        r.Documento_Numero = QStringLiteral(" 98765");
        r.Documento_Orgao = QStringLiteral(" SSP");
        r.Documento_Emissao = QStringLiteral("15/03/2001");
        r.Plano = QStringLiteral("4");
        r.Cargo = QStringLiteral(" GERENTE");
        r.Admissao = QStringLiteral("2004/02/01");
        r.Salario = QString::fromLatin1(c.salario);
        r.Beneficiario = QStringLiteral("1");
        r.Flag_Proposta = QStringLiteral("S");
        // A null holder certificate is stored as 0 and written back to the record as "0", checked
        // after the alteration.
        r.Certificado_Titular = QString();
        // Surrounding blanks are trimmed before the new CPF is stored as a number.
        r.CPF_Novo = QStringLiteral(" 55566677788 ");
        // An empty movement date on alteration clears MOV_DTMOV to NULL.
        r.Data_Movimento = QString();
        // TABELA_MOVIM_ALTER takes no group argument, so the row is found through the current
        // subgroup code set here.
        ctx.Subgrupo_Atual.Codigo = kGrupo1;

        kormov::Atualizacao(ctx).TABELA_MOVIM_ALTER();

        // Unlike the inclusion, the alteration stores text columns trimmed and unpadded.
        expectColunas({
            {"MOV_NOME", "MARIA SOUZA"},
            {"MOV_DTNASC", "1979/06/19"},
            {"MOV_SEXO", "1"},
            {"MOV_ESTCIVIL", "4"},
            {"MOV_TPMOV", "2"},
            {"MOV_MATRICULA", "M9"},
            {"MOV_DOCTO_NUM", "98765"},
            {"MOV_DOCTO_DIG", "X"},
            {"MOV_DOCTO_ORGAO", "SSP"},
            {"MOV_DOCTO_EMISS", "15/03/2001"},
            {"MOV_PLANO", "4"},
            {"MOV_CARGO", "GERENTE"},
            {"MOV_ADMISSAO", "2004/02/01"},
            {"MOV_SALARIO", "1234.56"},
            {"MOV_BENEF", "1"},
            {"MOV_FLAG_PROPOSTA", "S"},
            {"MOV_CERTIFIC_TIT", "0"},
            {"MOV_CPF_NOVO", "55566677788"},
            {"MOV_DTMOV", "NULL"},
            // Kept from the inclusion.
            {"MOV_DTINICVIG", "2005/05/14"},
            {"MOV_IDTITCONJ", "22233344405"},
            {"MOV_CERTIFIC", "4321"},
            {"MOV_SALARIO_ANT", "0"},
            {"MOV_BENEFANT", "2"},
            {"MOV_GRUPO_DE", "7"},
            {"MOV_PLANO_DE", "8"},
            {"MOV_FLGIMPORT", "S"},
        });
        EXPECT_EQ(ctx.Registro_Movimento.Certificado_Titular, QStringLiteral("0"));
    }
}

TEST_F(AtualizacaoTest, AlteracaoGravaDataDoMovimentoSoQuandoHaUma) {
    preencheInclusao();
    kormov::Atualizacao(ctx).TABELA_MOVIM_INCL(kGrupo1);
    ctx.Subgrupo_Atual.Codigo = kGrupo1;

    struct Caso {
        const char* data;
        const char* gravada;
    };
    // Numeric texts, with or without leading zeros, and yyyy/MM/dd dates are stored; 00038487 and
    // 38488 give consecutive days. Empty, blank, mask-only and dd/MM/yyyy texts all store NULL.
    const Caso casos[] = {
        {"00038487", "2005/05/15"},   {"38488", "2005/05/16"},
        {"2005/06/01", "2005/06/01"}, {"", "NULL"},
        {"        ", "NULL"},         {"__/__/____", "NULL"},
        {"15/05/2005", "NULL"},
    };
    for (const auto& c : casos) {
        auto& r = ctx.Registro_Movimento;
        // A valid salary on every pass, so only the movement date decides what is stored.
        r.Salario = QStringLiteral("1000");
        r.Data_Movimento = QString::fromLatin1(c.data);
        kormov::Atualizacao(ctx).TABELA_MOVIM_ALTER();
        EXPECT_EQ(coluna(QStringLiteral("MOV_DTMOV")), QString::fromLatin1(c.gravada)) << c.data;
    }
}

TEST_F(AtualizacaoTest, AlteracaoComValorInvalidoFalhaComSuaFonte) {
    preencheInclusao();
    // Text that is not a plain number in a numeric field makes the alteration fail with its own
    // source.
    ctx.Registro_Movimento.Sexo = QStringLiteral("1 OR 1=1");
    expectErro([&] { kormov::Atualizacao(ctx).TABELA_MOVIM_ALTER(); },
               QStringLiteral("ATUALIZACAO - MOVIM"));
}

TEST_F(AtualizacaoTest, PlanoValoresMantemInclusaoPendente) {
    struct Caso {
        const char* tipoMovimento;
        int gravado;
    };
    // 9 is what the row held: a pending inclusion leaves it alone.
    const Caso casos[] = {{"1", 9}, {"2", 2}, {"4", 2}, {"7", 2}, {"0", 2}};
    double cpf = 0;
    for (const auto& c : casos) {
        // Each case seeds a fresh person whose stored MOV_TPMOV is 9.
        pessoa(kGrupo1, {.cpf = ++cpf, .tpmov = 9});
        auto& r = ctx.Registro_Movimento;
        r.CPF = QString::number(cpf, 'f', 0);
        r.Tipo = QStringLiteral("1");
        r.Tipo_Movimento = QString::fromLatin1(c.tipoMovimento);
        r.Plano = QStringLiteral("5");
        // textoMontante gives the salary in the record's text form, which stores back as 2500.75.
        r.Salario = kormov::textoMontante(2500.75);
        r.Certificado_Titular = QString();
        r.CPF_Novo = QString();
        r.Flag_Proposta = QStringLiteral("S");

        // Only tipo de movimento 1 keeps the stored 9; each other value tried here is stored as 2.
        kormov::Atualizacao(ctx).PLANO_VALORES_MOVIMENTO(kGrupo1);

        EXPECT_EQ(valorMovimento(kGrupo1, cpf, 1, "MOV_TPMOV").toInt(), c.gravado)
            << c.tipoMovimento;
        EXPECT_EQ(valorMovimento(kGrupo1, cpf, 1, "MOV_PLANO").toInt(), 5);
        EXPECT_EQ(valorMovimento(kGrupo1, cpf, 1, "MOV_SALARIO").toDouble(), 2500.75);
        EXPECT_EQ(valorMovimento(kGrupo1, cpf, 1, "MOV_CERTIFIC_TIT").toDouble(), 0);
        EXPECT_EQ(valorMovimento(kGrupo1, cpf, 1, "MOV_CPF_NOVO").toDouble(), 0);
        EXPECT_EQ(valorMovimento(kGrupo1, cpf, 1, "MOV_FLAG_PROPOSTA").toString(), "S");
    }

    // An unparsable salary makes the plan-values write fail with its own source.
    ctx.Registro_Movimento.Salario = QStringLiteral("abc");
    expectErro([&] { kormov::Atualizacao(ctx).PLANO_VALORES_MOVIMENTO(kGrupo1); },
               QStringLiteral("ATUALIZACAO - VAL_MOVIM"));
}

TEST_F(AtualizacaoTest, CoberturasComCapitalSaoGravadas) {
    LocalDigitacao local{QLocale(QStringLiteral("pt_BR"))};
    ctx.Registro_Movimento.CPF = QStringLiteral("11144477735");
    ctx.Registro_Movimento.Tipo = QStringLiteral("2");
    auto& lista = ctx.Coberturas_Plano.Itens;
    // One coverage with a capital, one with zero capital but a previous value, and one with a
    // negative capital.
    lista = {{.Ramo = 930, .Cobertura = 19, .Valor = 1500.5, .Valor_Anterior = 1000},
             {.Ramo = 930, .Cobertura = 27, .Valor = 0, .Valor_Anterior = 300},
             {.Ramo = 817, .Cobertura = 27, .Valor = -200, .Valor_Anterior = 0}};

    kormov::Atualizacao(ctx).TABELA_MOVIM_COB_INCL(kGrupo1);
    // The zero-capital coverage 930/27 is not written, while the negative one is, so only a
    // capital of exactly zero is left out.
    EXPECT_EQ(capitais(kGrupo1, 11144477735, 2),
              QStringList({"817/27=-200/0", "930/19=1500.5/1000"}));

    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB"));
    // Alteration writes the same coverage rows as the inclusion did, after the table was emptied.
    kormov::Atualizacao(ctx).TABELA_MOVIM_COB_ALTER(kGrupo1);
    EXPECT_EQ(capitais(kGrupo1, 11144477735, 2),
              QStringList({"817/27=-200/0", "930/19=1500.5/1000"}));

    for (auto& c : lista) {
        c.Valor = 0;
    }
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB"));
    // With every capital zero, the inclusion writes no rows at all.
    kormov::Atualizacao(ctx).TABELA_MOVIM_COB_INCL(kGrupo1);
    EXPECT_TRUE(capitais(kGrupo1, 11144477735, 2).isEmpty());
}

TEST_F(AtualizacaoTest, FalhaDeCoberturaNaInclusaoTemFonteNaAlteracaoNao) {
    ctx.Registro_Movimento.CPF = QStringLiteral("1");
    ctx.Registro_Movimento.Tipo = QStringLiteral("1");
    ctx.Coberturas_Plano.Itens = {{.Ramo = 930, .Cobertura = 19, .Valor = 10}};
    // The first inclusion succeeds and takes the row's key.
    kormov::Atualizacao(ctx).TABELA_MOVIM_COB_INCL(kGrupo1);

    // The same row again breaks the table's key.
    expectErro([&] { kormov::Atualizacao(ctx).TABELA_MOVIM_COB_INCL(kGrupo1); },
               QStringLiteral("ATUALIZACAO - TABELA_MOVIM_COB_INCL"));
    // The alteration's failure carries a source not beginning with ATUALIZACAO, unlike the
    // inclusion's.
    try {
        kormov::Atualizacao(ctx).TABELA_MOVIM_COB_ALTER(kGrupo1);
        ADD_FAILURE() << "no error raised";
    } catch (const platform::Error& e) {
        EXPECT_FALSE(e.source().startsWith(QStringLiteral("ATUALIZACAO")));
    }
}

}  // namespace
