/*
 * Tests the three generations of movement-line parsers and the builder of third-generation lines.
 * The parsers cut a fixed-width line into the text fields of a RegistroMovimento; the builder
 * works from typed DadosLinhaMovimentoCob values. Linha places texts at 1-based positions in a
 * blank line, and each linha* helper yields a full line of one generation that tests then alter or
 * cut short. Parsers take the current sub-group for the admission and single-plan rules. The third
 * generation also passes each slot naming a branch to a callback, or writes it into the context's
 * coverage list. A last test checks that reparsing into one record leaves nothing of the previous
 * line behind.
 */
#include "kormov/common/registros/LinhasMovimento.h"
#include "kormov/common/formatacao/NumerosEDatas.h"

#include "kormov/common/Contexto.h"
#include "platform/errors/Error.h"
#include "platform/text/Windows1252.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace kormov {
namespace {

// A line of blanks with texts put at 1-based positions.
class Linha {
public:
    explicit Linha(int tamanho) : texto_(tamanho, QLatin1Char(' ')) {}
    // Position 1 writes from index 0. The text overwrites as many blanks as it has characters, so
    // a text that fits keeps the line's length.
    Linha& em(int posicao, const QString& valor) {
        texto_.replace(posicao - 1, valor.size(), valor);
        return *this;
    }
    QString texto() const { return texto_; }

private:
    QString texto_;
};

// A Plano_Unico of 0 leaves the line's plan in place; a nonzero one replaces it, as
// PersonTypeAndRules shows.
SubgrupoAtual subgrupo(const QString& novo = QStringLiteral("N"), qint16 planoUnico = 0) {
    SubgrupoAtual s;
    s.SBG_NOVO = novo;
    s.SBG_INICVIG = QDate(2006, 1, 1);  // day serial 38718
    s.Plano_Unico = planoUnico;
    return s;
}

// The sub-group start as an eight-digit day serial, the value every admission fallback below
// expects.
const QString kSerialInicio = QStringLiteral("00038718");

// Generation 1 with every field at its position.
Linha linhaPadrao(const QString& tipo, const QString& admissao) {
    // Generation 1 keeps salary and six capitals in seven columns each, from 129 and 136. It
    // writes dates as ddmmyyyy, which the parser turns into day serials.
    Linha l(kTamanhoLayoutPadrao);
    l.em(1, "1").em(2, tipo).em(3, "000123456789").em(15, "JOSÉ DA CONCEIÇÃO");
    l.em(55, "15031970").em(63, "1").em(64, "0").em(65, "MAT001").em(80, "123456789");
    l.em(92, "X").em(93, "SSP").em(99, "1022003").em(107, "0012").em(111, "GERENTE");
    l.em(121, admissao).em(129, "0123456");
    l.em(136, "0010000").em(143, "0020000").em(150, "0030000").em(157, "0040000");
    l.em(164, "0050000").em(171, "0060000").em(178, "01062005").em(186, "000987654321");
    l.em(198, "000000042").em(207, "2").em(208, "0099").em(212, "0007");
    return l;
}

TEST(LayoutPadrao, EveryFieldAtItsPosition) {
    RegistroMovimento r;
    r.Inicio_Vigencia = QStringLiteral("2005/05/14");
    Separa_Linha_Layout_Padrao(r, subgrupo(), linhaPadrao("1", "15031998").texto());
    EXPECT_EQ(r.Tipo_Movimento, "1");
    EXPECT_EQ(r.Tipo, "1");
    EXPECT_EQ(r.CPF, "000123456789");
    EXPECT_EQ(r.Nome.trimmed(), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    // Dates become eight-digit day serials: 15/03/1970 gives 25642, 15/03/1998 gives 35869 and
    // 01/06/2005 gives 38504.
    EXPECT_EQ(r.Data_Nascimento, "00025642");
    EXPECT_EQ(r.Sexo, "1");
    // A marital status of 0 is stored as 5 in every generation, as the test further down checks.
    EXPECT_EQ(r.Estado_Civil, "5");
    EXPECT_EQ(r.Matricula.trimmed(), "MAT001");
    EXPECT_EQ(r.Documento_Numero.trimmed(), "123456789");
    // Digit, issuer and job come back through texto() padded to their widths of 1, 6 and 10.
    EXPECT_EQ(r.Documento_Digito.texto(), "X");
    EXPECT_EQ(r.Documento_Orgao.texto(), "SSP   ");
    EXPECT_EQ(r.Documento_Emissao, "1022003 ");  // kept as it stands
    EXPECT_EQ(r.Plano, "0012");
    EXPECT_EQ(r.Cargo.texto(), "GERENTE   ");
    EXPECT_EQ(r.Admissao, "00035869");
    EXPECT_EQ(r.Salario, "0123456");
    const QString capitais[] = {r.Capital_1, r.Capital_2, r.Capital_3,
                                r.Capital_4, r.Capital_5, r.Capital_6};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(capitais[i], QStringLiteral("00%1").arg(i + 1) + "0000");
    }
    EXPECT_EQ(r.Data_Movimento, "00038504");
    EXPECT_EQ(r.CPF_Titular, "000987654321");
    EXPECT_EQ(r.Certificado, "000000042");
    EXPECT_EQ(r.Beneficiario.texto(), "2");
    EXPECT_EQ(r.Grupo_Origem, "0099");
    EXPECT_EQ(r.Plano_Origem, "0007");
    EXPECT_EQ(r.Inicio_Vigencia, "2005/05/14");  // no layout carries it
}

TEST(LayoutPadrao, AdmissionAndDates) {
    struct Caso {
        const char* tipo;
        const char* novo;
        const char* admissao;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1", "N", "15031998", "00035869"},  // a titular keeps a valid date
        {"3", "N", "15031998", "00038718"},  // a dependant gets the period start
        {"1", "S", "15031998", "00038718"},  // so does everybody of a new sub-group
        {"1", "N", "31021998", "00038718"},  // an impossible date
        {"1", "N", "00000000", "00038718"}, {"1", "N", "        ", "00038718"},
    };
    for (const Caso& c : casos) {
        RegistroMovimento r;
        Separa_Linha_Layout_Padrao(r, subgrupo(c.novo), linhaPadrao(c.tipo, c.admissao).texto());
        EXPECT_EQ(r.Admissao, c.esperado) << c.tipo << " " << c.novo << " " << c.admissao;
    }

    // The two dates fall back differently: an impossible birth date gives eight zeros, while a
    // blank movement date gives a bare "0".
    RegistroMovimento r;
    Separa_Linha_Layout_Padrao(
        r, subgrupo(), linhaPadrao("1", "15031998").em(55, "15131970").em(178, "        ").texto());
    EXPECT_EQ(r.Data_Nascimento, "00000000");
    EXPECT_EQ(r.Data_Movimento, "0");
}

// Generation 2 with every field at its position.
Linha linhaMovimento(const QString& tipo, const QString& admissao) {
    // Generation 2 widens salary and capitals to eight columns, the capitals from 137 in steps of
    // 8. It keeps dates as written.
    Linha l(kTamanhoLinhaMovimento);
    l.em(1, "2").em(2, tipo).em(3, "000123456789").em(15, "MARIA JOÃO");
    l.em(55, "15031970").em(63, "2").em(64, "2").em(65, "MAT002").em(80, "987654321");
    l.em(92, "7").em(93, "SSPSP").em(99, "01022003").em(107, "0013").em(111, "ANALISTA");
    l.em(121, admissao).em(129, "00123456");
    l.em(137, "00010000").em(145, "00020000").em(153, "00030000").em(161, "00040000");
    l.em(169, "00050000").em(177, "00060000").em(185, "01062005").em(193, "000987654321");
    l.em(205, "000000042").em(214, "1").em(215, "0099").em(219, "0007");
    l.em(223, "000000777").em(232, "12345678909");
    return l;
}

TEST(LinhaMovimento, EveryFieldAtItsPosition) {
    RegistroMovimento r;
    Separa_Linha_Movimento(r, subgrupo(), linhaMovimento("1", "15031998").texto());
    EXPECT_EQ(r.Tipo_Movimento, "2");
    EXPECT_EQ(r.Tipo, "1");
    EXPECT_EQ(r.CPF, "000123456789");
    EXPECT_EQ(r.Nome.trimmed(), QStringLiteral("MARIA JOÃO"));
    // Unlike generation 1, dates reach the record as ddmmyyyy.
    EXPECT_EQ(r.Data_Nascimento, "15031970");
    EXPECT_EQ(r.Sexo, "2");
    EXPECT_EQ(r.Estado_Civil, "2");
    EXPECT_EQ(r.Matricula.trimmed(), "MAT002");
    EXPECT_EQ(r.Documento_Numero.trimmed(), "987654321");
    EXPECT_EQ(r.Documento_Digito.texto(), "7");
    EXPECT_EQ(r.Documento_Orgao.texto(), "SSPSP ");
    EXPECT_EQ(r.Documento_Emissao, "01022003");
    EXPECT_EQ(r.Plano, "0013");
    EXPECT_EQ(r.Cargo.trimmed(), "ANALISTA");
    EXPECT_EQ(r.Admissao, "15031998");
    // Only seven characters reach Salario: the "00123456" written at 129 comes back as "0123456".
    EXPECT_EQ(r.Salario, "0123456");
    EXPECT_EQ(r.Capital_1, "00010000");
    EXPECT_EQ(r.Capital_6, "00060000");
    EXPECT_EQ(r.Data_Movimento, "01062005");
    EXPECT_EQ(r.CPF_Titular, "000987654321");
    EXPECT_EQ(r.Certificado, "000000042");
    EXPECT_EQ(r.Beneficiario.texto(), "1");
    EXPECT_EQ(r.Grupo_Origem, "0099");
    EXPECT_EQ(r.Plano_Origem, "0007");
    EXPECT_EQ(r.Certificado_Titular, "000000777");
    EXPECT_EQ(r.CPF_Novo, "12345678909");
}

// In generation 2, zeros stay for a titular, whereas generation 1 falls back to the start. Only a
// dependant or a new sub-group gets kSerialInicio here.
TEST(LinhaMovimento, ZeroAdmission) {
    struct Caso {
        const char* tipo;
        const char* novo;
        QString esperado;
    };
    const Caso casos[] = {
        {"1", "N", "00000000"},
        {"2", "N", kSerialInicio},
        {"1", "S", kSerialInicio},
    };
    for (const Caso& c : casos) {
        RegistroMovimento r;
        Separa_Linha_Movimento(r, subgrupo(c.novo), linhaMovimento(c.tipo, "00000000").texto());
        EXPECT_EQ(r.Admissao, c.esperado) << c.tipo << " " << c.novo;
    }
}

TEST(LinhaMovimento, ShortLineFillsWhatIsThere) {
    RegistroMovimento r;
    r.Capital_1 = QStringLiteral("1");
    // The cut at 100 ends inside the issue date (99 to 106), which keeps its first two characters.
    // Fields past the cut come back empty: the admission does not fall back, and the preset
    // Capital_1 is cleared.
    Separa_Linha_Movimento(r, subgrupo(), linhaMovimento("1", "15031998").texto().left(100));
    EXPECT_EQ(r.CPF, "000123456789");
    EXPECT_EQ(r.Documento_Orgao.trimmed(), "SSPSP");
    EXPECT_EQ(r.Documento_Emissao, "01");
    EXPECT_TRUE(r.Plano.isEmpty());
    EXPECT_TRUE(r.Admissao.isEmpty());
    EXPECT_TRUE(r.Salario.isEmpty());
    EXPECT_TRUE(r.Capital_1.isEmpty());
    EXPECT_TRUE(r.Data_Movimento.isEmpty());
    EXPECT_TRUE(r.CPF_Novo.isEmpty());
}

// Generation 3 with every field at its position and two coverage slots.
Linha linhaMovimentoCob(const QString& tipo) {
    // Generation 3 has a two-column person type at 2, which moves every later field one column
    // right. Its fixed capitals give way to eight 16-column slots from 138: branch (4), coverage
    // (4) and capital (8).
    Linha l(kTamanhoLinhaMovimentoCob);
    l.em(1, "1").em(2, tipo).em(4, "000123456789").em(16, "ANTÔNIO ÇÃO");
    l.em(56, "15031970").em(64, "1").em(65, "0").em(66, "MAT003").em(81, "111222333");
    l.em(93, "1").em(94, "DETRAN").em(100, "01022003").em(108, "0014").em(112, "DIRETOR");
    l.em(122, "15031998").em(130, "00123456");
    // Slot k starts 16·k columns after 138, so the last slot ends at 265 and the movement date
    // begins at 266. Zeroing all eight first leaves only the two written next naming a branch.
    for (int k = 0; k < 8; ++k) {
        l.em(138 + 16 * k, "0000000000000000");
    }
    l.em(138, "0930001900050000").em(154, "0825002700010000");
    l.em(266, "01062005").em(274, "000987654321").em(286, "000000042").em(295, "1");
    l.em(296, "0099").em(300, "0007").em(304, "000000777").em(313, "12345678909");
    return l;
}

using Aplicados = std::vector<std::tuple<qint16, qint16, double>>;

// The returned handler keeps a reference, so aplicados must outlive every call made through it.
AplicaSlotCobertura anota(Aplicados& aplicados) {
    return [&aplicados](qint16 ramo, qint16 cobertura, double capital) {
        aplicados.emplace_back(ramo, cobertura, capital);
    };
}

TEST(LinhaMovimentoCob, EveryFieldAtItsPosition) {
    RegistroMovimento r;
    r.Capital_1 = QStringLiteral("777");
    Aplicados aplicados;
    Separa_Linha_Movimento_Cob(r, subgrupo(), linhaMovimentoCob("03").texto(), anota(aplicados));
    EXPECT_EQ(r.Tipo_Movimento, "1");
    EXPECT_EQ(r.Tipo, "3");
    EXPECT_EQ(r.CPF, "000123456789");
    EXPECT_EQ(r.Nome.trimmed(), QStringLiteral("ANTÔNIO ÇÃO"));
    EXPECT_EQ(r.Data_Nascimento, "15031970");
    EXPECT_EQ(r.Sexo, "1");
    EXPECT_EQ(r.Estado_Civil, "5");
    EXPECT_EQ(r.Matricula.trimmed(), "MAT003");
    EXPECT_EQ(r.Documento_Numero.trimmed(), "111222333");
    EXPECT_EQ(r.Documento_Digito.texto(), "1");
    EXPECT_EQ(r.Documento_Orgao.texto(), "DETRAN");
    EXPECT_EQ(r.Documento_Emissao, "01022003");
    EXPECT_EQ(r.Plano, "0014");
    EXPECT_EQ(r.Cargo.trimmed(), "DIRETOR");
    EXPECT_EQ(r.Admissao, "15031998");
    EXPECT_EQ(r.Salario, "00123456");
    EXPECT_EQ(r.Data_Movimento, "01062005");
    EXPECT_EQ(r.CPF_Titular, "000987654321");
    EXPECT_EQ(r.Certificado, "000000042");
    EXPECT_EQ(r.Beneficiario.texto(), "1");
    EXPECT_EQ(r.Grupo_Origem, "0099");
    EXPECT_EQ(r.Plano_Origem, "0007");
    EXPECT_EQ(r.Certificado_Titular, "000000777");
    EXPECT_EQ(r.CPF_Novo, "12345678909");
    EXPECT_EQ(r.Capital_1, "777");  // generation 3 carries no fixed capitals
    // Only the two slots with a nonzero branch reach the callback, in slot order, each capital
    // read as a whole number.
    EXPECT_EQ(aplicados, (Aplicados{{930, 19, 50000.0}, {825, 27, 10000.0}}));
}

// Discards every slot, for tests that look only at the record.
void nenhumSlot(qint16, qint16, double) {}

TEST(LinhaMovimentoCob, PersonTypeAndRules) {
    // The person type reads as a number, so "03" and " 3" both give "3".
    for (const QString& tipo : {QStringLiteral("03"), QStringLiteral(" 3")}) {
        RegistroMovimento r;
        Separa_Linha_Movimento_Cob(r, subgrupo(), linhaMovimentoCob(tipo).texto(), nenhumSlot);
        EXPECT_EQ(r.Tipo, "3");
    }
    RegistroMovimento r;
    // Plano_Unico 12 replaces the line's plan "0014", and a zero admission for a type-02 person
    // falls back to the start.
    Separa_Linha_Movimento_Cob(r, subgrupo(QStringLiteral("N"), 12),
                               linhaMovimentoCob("02").em(122, "00000000").texto(), nenhumSlot);
    EXPECT_EQ(r.Plano, "12");
    EXPECT_EQ(r.Admissao, kSerialInicio);
}

CoberturaPlano cobertura(qint16 ramo, qint16 codigo, double valor) {
    CoberturaPlano c;
    c.Ramo = ramo;
    c.Cobertura = codigo;
    c.Valor = valor;
    return c;
}

// This overload reads the sub-group from ctx and writes the record into ctx.Registro_Movimento.
// Each slot sets Valor on every listed item with its branch and coverage: both 930/19 items here.
// A slot matching no item (0999/0001) changes nothing.
TEST(LinhaMovimentoCob, SlotsSetTheCoverageListOfTheContext) {
    Contexto ctx;
    ctx.Subgrupo_Atual = subgrupo();
    ctx.Coberturas_Plano.Itens = {cobertura(930, 19, 1), cobertura(930, 27, 2),
                                  cobertura(930, 19, 3), cobertura(825, 35, 4)};
    // The second slot names 930/19 again: the later value remains.
    Separa_Linha_Movimento_Cob(
        ctx,
        linhaMovimentoCob("01").em(154, "0930001900060000").em(170, "0999000100000001").texto());
    std::vector<double> valores;
    for (const CoberturaPlano& c : ctx.Coberturas_Plano.Itens) {
        valores.push_back(c.Valor);
    }
    EXPECT_EQ(valores, (std::vector<double>{60000, 2, 60000, 4}));
    EXPECT_EQ(ctx.Registro_Movimento.CPF, "000123456789");
}

// An empty coverage list meets a slot naming a branch, which raises error 9 from the module's
// source.
TEST(LinhaMovimentoCob, SlotWithoutACoverageListRaises) {
    Contexto ctx;
    try {
        Separa_Linha_Movimento_Cob(ctx, linhaMovimentoCob("01").texto());
        ADD_FAILURE();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 9);
        EXPECT_EQ(e.source(), kFonteModuloKorMov);
    }
    // Slots naming no branch need no list.
    Linha semSlots = linhaMovimentoCob("01");
    semSlots.em(138, "0000000000000000").em(154, "0000000000000000");
    EXPECT_NO_THROW(Separa_Linha_Movimento_Cob(ctx, semSlots.texto()));
}

TEST(LinhaMovimentoCob, ZeroSlotsApplyNothing) {
    Linha l = linhaMovimentoCob("01");
    l.em(138, "0000000000000000").em(154, "0000000000000000");
    Aplicados aplicados;
    RegistroMovimento r;
    Separa_Linha_Movimento_Cob(r, subgrupo(), l.texto(), anota(aplicados));
    EXPECT_TRUE(aplicados.empty());
}

// A blank or non-numeric person type, or a letter in a slot's branch (138), coverage (142) or
// capital (146), raises error 13.
TEST(LinhaMovimentoCob, FailuresCarryTheModuleSource) {
    struct Caso {
        int posicao;
        const char* valor;
    };
    const Caso casos[] = {{2, "AB"}, {2, "  "}, {138, "X930"}, {142, "00A9"}, {146, "0005000Z"}};
    for (const Caso& c : casos) {
        RegistroMovimento r;
        try {
            Separa_Linha_Movimento_Cob(r, subgrupo(),
                                       linhaMovimentoCob("01").em(c.posicao, c.valor).texto(),
                                       [](qint16, qint16, double) {});
            ADD_FAILURE() << c.valor << " was accepted";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), 13);
            EXPECT_EQ(e.source(), QStringLiteral("Módulo  Kor Mov -"));
            EXPECT_EQ(r.CPF, "000123456789");  // the fields were cut before the failure
        }
    }
}

// Cutting the line anywhere, even through the person type, raises nothing; slots past the cut
// never reach the callback.
TEST(LinhaMovimentoCob, ShortLinesNeverFail) {
    const QString cheia = linhaMovimentoCob("01").texto();
    for (int tamanho : {0, 1, 2, 100, 140, 150, 160, 300}) {
        RegistroMovimento r;
        Aplicados aplicados;
        EXPECT_NO_THROW(
            Separa_Linha_Movimento_Cob(r, subgrupo(), cheia.left(tamanho), anota(aplicados)))
            << tamanho;
        // A slot counts once its capital has begun.
        EXPECT_EQ(aplicados.size(), tamanho >= 169 ? 2u : tamanho >= 146 ? 1u : 0u) << tamanho;
    }
}

// Each generation reads the marital status at its own column (64, 64, 65) and turns 0 into 5, and
// all three apply the single plan.
TEST(LinhasMovimento, MaritalStatusZeroAndSinglePlanInEveryGeneration) {
    const SubgrupoAtual s = subgrupo(QStringLiteral("N"), 12);
    RegistroMovimento r1, r2, r3;
    Separa_Linha_Layout_Padrao(r1, s, linhaPadrao("1", "15031998").em(64, "0").texto());
    Separa_Linha_Movimento(r2, s, linhaMovimento("1", "15031998").em(64, "0").texto());
    Separa_Linha_Movimento_Cob(r3, s, linhaMovimentoCob("01").em(65, "0").texto(), nenhumSlot);
    for (const RegistroMovimento* r : {&r1, &r2, &r3}) {
        EXPECT_EQ(r->Estado_Civil, "5");
        EXPECT_EQ(r->Plano, "12");
    }
}

// The name carries outer blanks for the builder to trim, and the issue date is a dd/mm/yyyy text.
// With only two coverages given, the other six slots are written as zeros.
DadosLinhaMovimentoCob dadosExemplo() {
    DadosLinhaMovimentoCob d;
    d.Tipo_Movimento = 1;
    d.Tipo = 1;
    d.CPF = 12345678909;
    d.Nome = QStringLiteral("  JOÃO DA CONCEIÇÃO ");
    d.Data_Nascimento = QDate(1970, 3, 15);
    d.Sexo = 1;
    d.Estado_Civil = 2;
    d.Matricula = QStringLiteral("MAT001");
    d.Documento_Numero = QStringLiteral("123456789");
    d.Documento_Digito = QStringLiteral("X");
    d.Documento_Orgao = QStringLiteral("SSP");
    d.Documento_Emissao = QStringLiteral("01/02/2003");
    d.Plano = 12;
    d.Cargo = QStringLiteral("GERENTE");
    d.Admissao = QDate(1998, 3, 15);
    d.Salario = 1234.56;
    d.Coberturas = {{930, 19, 50000.4}, {817, 27, 24999.5}};
    // Three distinct dates let MovementDateByMovementType tell which one each movement type
    // writes.
    d.Inicio_Vigencia = QDate(2006, 1, 1);
    d.Inicio_Periodo = QDate(2006, 2, 1);
    d.Data_Movimento = QDate(2006, 3, 1);
    d.CPF_Titular = 0;
    d.Certificado = 42;
    d.Beneficiario = QStringLiteral("1");
    d.Grupo_Origem = 99;
    d.Plano_Origem = 7;
    d.Certificado_Titular = 777;
    d.CPF_Novo = 0;
    return d;
}

TEST(MontaLinhaMovimentoCob, ExactCharacters) {
    // Money is written in cents (1234.56 gives "00123456") and capitals as rounded whole units
    // (50000.4 gives 50000, 24999.5 gives 25000). Type 1 takes the movement date from
    // Inicio_Vigencia, and a zero CPF_Titular or CPF_Novo is written as zeros of its width.
    const QString esperado =
        QStringLiteral("1") + "01" + "012345678909" +
        QStringLiteral("JOÃO DA CONCEIÇÃO").leftJustified(40) + "15031970" + "1" + "2" +
        QStringLiteral("MAT001").leftJustified(15) + QStringLiteral("123456789").leftJustified(12) +
        "X" + "SSP   " + "01022003" + "0012" + "GERENTE   " + "15031998" + "00123456" +
        "0930001900050000" + "0817002700025000" + QStringLiteral("0000000000000000").repeated(6) +
        "01012006" + "000000000000" + "000000042" + "1" + "0099" + "0007" + "000000777" +
        "00000000000";
    const QString linha = Monta_Linha_Movimento_Cob(dadosExemplo());
    EXPECT_EQ(linha.size(), kTamanhoLinhaMovimentoCob);
    // One byte per character in Windows-1252 keeps the encoded line at the same length as the
    // text.
    EXPECT_EQ(platform::text::encodeWindows1252(linha).size(), kTamanhoLinhaMovimentoCob);
    EXPECT_EQ(linha, esperado);
    // Monta_Linha_Envio gives the same line followed by ten blanks.
    EXPECT_EQ(Monta_Linha_Envio(dadosExemplo()), esperado + QString(10, QLatin1Char(' ')));
}

TEST(MontaLinhaMovimentoCob, CharacterOutsideTheCodePageTakesOnePosition) {
    DadosLinhaMovimentoCob d = dadosExemplo();
    d.Nome = QStringLiteral("ŁUKASZ JOÃO");
    const QString linha = Monta_Linha_Movimento_Cob(d);
    // Ł is missing from the code page and becomes a single '?', so the birth date still starts at
    // column 56.
    EXPECT_EQ(linha.mid(15, 40), QStringLiteral("?UKASZ JOÃO").leftJustified(40));
    EXPECT_EQ(linha.mid(55, 8), "15031970");
}

// Type 1 writes Inicio_Vigencia, types 2 and 4 write Inicio_Periodo and type 7 writes
// Data_Movimento, all at index 265.
TEST(MontaLinhaMovimentoCob, MovementDateByMovementType) {
    struct Caso {
        int tipo;
        const char* data;
    };
    for (const Caso& c :
         {Caso{1, "01012006"}, Caso{2, "01022006"}, Caso{4, "01022006"}, Caso{7, "01032006"}}) {
        DadosLinhaMovimentoCob d = dadosExemplo();
        d.Tipo_Movimento = c.tipo;
        EXPECT_EQ(Monta_Linha_Movimento_Cob(d).mid(265, 8), c.data) << c.tipo;
    }
}

TEST(MontaLinhaMovimentoCob, IssueDateThatIsNotADateIsZeros) {
    DadosLinhaMovimentoCob d = dadosExemplo();
    d.Documento_Emissao = QStringLiteral("31/02/2003");
    // 31/02 is no date, so the eight columns are written as zeros and nothing is refused.
    EXPECT_EQ(Monta_Linha_Movimento_Cob(d).mid(99, 8), "00000000");
}

TEST(MontaLinhaMovimentoCob, ValueThatDoesNotFitIsRefused) {
    using Ajuste = void (*)(DadosLinhaMovimentoCob&);
    // Each change oversteps one field. CPF gets 13 digits for 12, the name 41 characters for 40
    // and the issuer 7 for 6. The salary needs 9 digits of cents, the capital has 9 digits, and
    // the plan has 5 or is below zero. The movement type has 2 digits, and the new CPF 12 for 11.
    const Ajuste ajustes[] = {
        [](DadosLinhaMovimentoCob& d) { d.CPF = 1234567890123; },
        [](DadosLinhaMovimentoCob& d) { d.Nome = QString(41, QLatin1Char('A')); },
        [](DadosLinhaMovimentoCob& d) { d.Documento_Orgao = QStringLiteral("SSPSPSP"); },
        [](DadosLinhaMovimentoCob& d) { d.Salario = 1000000.00; },
        [](DadosLinhaMovimentoCob& d) { d.Coberturas[0].Capital = 100000000; },
        [](DadosLinhaMovimentoCob& d) { d.Plano = 12345; },
        [](DadosLinhaMovimentoCob& d) { d.Plano = -1; },
        [](DadosLinhaMovimentoCob& d) { d.Tipo_Movimento = 10; },
        [](DadosLinhaMovimentoCob& d) { d.CPF_Novo = 123456789012; },
    };
    int i = 0;
    for (Ajuste ajuste : ajustes) {
        // A fresh copy per case leaves exactly one field out of range at a time.
        DadosLinhaMovimentoCob d = dadosExemplo();
        ajuste(d);
        EXPECT_THROW(Monta_Linha_Movimento_Cob(d), platform::Error) << "case " << i;
        ++i;
    }
}

TEST(MontaLinhaMovimentoCob, RefusalNamesTheFieldAndSlot) {
    struct Caso {
        void (*ajuste)(DadosLinhaMovimentoCob&);
        CampoLinhaMovimentoCob campo;
        int slot;
    };
    // ValorNaoCabe is caught here for changes the test above catches as platform::Error. slot is
    // the 0-based coverage index, or -1 for fields outside the slots; a negative capital is
    // refused too.
    const Caso casos[] = {
        {[](DadosLinhaMovimentoCob& d) { d.Plano = 12345; }, CampoLinhaMovimentoCob::Plano, -1},
        {[](DadosLinhaMovimentoCob& d) { d.Salario = 1000000.00; }, CampoLinhaMovimentoCob::Salario,
         -1},
        {[](DadosLinhaMovimentoCob& d) { d.Coberturas[1].Capital = -5; },
         CampoLinhaMovimentoCob::Capital, 1},
        {[](DadosLinhaMovimentoCob& d) { d.Grupo_Origem = 10000; },
         CampoLinhaMovimentoCob::Grupo_Origem, -1},
    };
    for (const Caso& c : casos) {
        DadosLinhaMovimentoCob d = dadosExemplo();
        c.ajuste(d);
        try {
            Monta_Linha_Movimento_Cob(d);
            ADD_FAILURE() << "not refused";
        } catch (const ValorNaoCabe& e) {
            EXPECT_EQ(e.campo(), c.campo);
            EXPECT_EQ(e.slot(), c.slot);
            EXPECT_EQ(e.source(), kFonteModuloKorMov);
        }
    }
}

// datasSerial writes birth, admission and movement dates as eight-column day serials but leaves
// the issue date as ddmmyyyy. soIdentificacao writes only movement type, person type, CPF and
// name, 55 columns, so the oversized plan is never checked.
TEST(MontaLinhaMovimentoCob, DaySerialDatesAndTheIdentificationForm) {
    DadosLinhaMovimentoCob d = dadosExemplo();
    FormaLinhaMovimentoCob serial;
    serial.datasSerial = true;
    const QString linha = Monta_Linha_Movimento_Cob(d, serial);
    EXPECT_EQ(linha.size(), kTamanhoLinhaMovimentoCob);
    EXPECT_EQ(linha.mid(55, 8), serialData(QDate(1970, 3, 15)));
    EXPECT_EQ(linha.mid(99, 8), "01022003");  // the issue date stays ddmmyyyy
    EXPECT_EQ(linha.mid(121, 8), serialData(QDate(1998, 3, 15)));
    EXPECT_EQ(linha.mid(265, 8), serialData(QDate(2006, 1, 1)));

    FormaLinhaMovimentoCob identificacao;
    identificacao.soIdentificacao = true;
    d.Tipo_Movimento = 3;
    d.Plano = 123456;  // not written, so never refused
    const QString curta = Monta_Linha_Movimento_Cob(d, identificacao);
    EXPECT_EQ(curta.size(), kTamanhoIdentificacaoCob);
    EXPECT_EQ(curta, "301012345678909" + QStringLiteral("JOÃO DA CONCEIÇÃO").leftJustified(40));
}

// A built line parsed back gives the trimmed name, ddmmyyyy dates and rounded capitals, with
// 24999.5 arriving as 25000.
TEST(MontaLinhaMovimentoCob, ParsesBackIntoTheRecord) {
    RegistroMovimento r;
    Aplicados aplicados;
    Separa_Linha_Movimento_Cob(r, subgrupo(), Monta_Linha_Movimento_Cob(dadosExemplo()),
                               anota(aplicados));
    EXPECT_EQ(r.Nome.trimmed(), QStringLiteral("JOÃO DA CONCEIÇÃO"));
    EXPECT_EQ(r.Data_Nascimento, "15031970");
    EXPECT_EQ(r.Salario, "00123456");
    EXPECT_EQ(r.CPF_Novo, "00000000000");
    EXPECT_EQ(aplicados, (Aplicados{{930, 19, 50000.0}, {817, 27, 25000.0}}));
}

// Every text field is trimmed, written as the code page will hold it (one
// position per character, '?' for what it lacks) and padded with blanks.
TEST(MontaLinhaMovimentoCob, TextFieldsAsTheCodePageHoldsThem) {
    // U+0080 is no character of Windows-1252 and becomes '?' like Ł, while the inner U+00A0 is
    // kept. Forty É between blanks fit once trimmed.
    const struct {
        QString nome;
        QString esperado;
    } casos[] = {
        {QString(), QString()},
        {QStringLiteral(""), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("\tANA\t "), QStringLiteral("ANA")},
        {QStringLiteral("ÁÉÍÓÚ ÇÃÕ àéü ÿ"), QStringLiteral("ÁÉÍÓÚ ÇÃÕ àéü ÿ")},
        {QStringLiteral("€ ŠŽ œ ™"), QStringLiteral("€ ŠŽ œ ™")},
        {QStringLiteral("Ł\u0080\u00A0X"), QStringLiteral("??\u00A0X")},
        {QStringLiteral("日本"), QStringLiteral("??")},
        {QString(40, QLatin1Char('Z')), QString(40, QLatin1Char('Z'))},
        {QStringLiteral(" ") + QString(40, QChar(u'É')) + " ", QString(40, QChar(u'É'))},
    };
    for (const auto& caso : casos) {
        DadosLinhaMovimentoCob d = dadosExemplo();
        d.Nome = caso.nome;
        // Cargo takes the first ten characters of each name. Its expectation is the encode/decode
        // round trip of the trimmed text, so the same '?' rule applies to it.
        d.Cargo = caso.nome.left(10);
        const QString linha = Monta_Linha_Movimento_Cob(d);
        SCOPED_TRACE(caso.nome.toStdString());
        ASSERT_EQ(linha.size(), kTamanhoLinhaMovimentoCob);
        EXPECT_EQ(linha.mid(15, 40), caso.esperado.leftJustified(40));
        EXPECT_EQ(linha.mid(55, 8), "15031970");
        const QString cargo = platform::text::decodeWindows1252(
            platform::text::encodeWindows1252(caso.nome.left(10).trimmed()));
        EXPECT_EQ(linha.mid(111, 10), cargo.leftJustified(10));
        EXPECT_EQ(linha.mid(121, 8), "15031998");
    }
}

// Numbers are zero-padded to their widths, with salary rounded to cents and capital to whole
// units. So 0.004 gives 0, 0.5 gives "00000050" and 12345678.6 gives 12345679. With one coverage
// given, the second slot stays zeros.
TEST(MontaLinhaMovimentoCob, NumbersAtTheEdgesOfTheirWidth) {
    const struct {
        qint64 cpf;
        double salario;
        qint16 ramo;
        double capital;
        QString esperadoCpf;
        QString esperadoSalario;
        QString esperadoSlot;
    } casos[] = {
        {0, 0, 0, 0, "000000000000", "00000000", "0000000000000000"},
        {1, 0.004, 1, 0.4, "000000000001", "00000000", "0001000000000000"},
        {999999999999, 999999.99, 9999, 99999999, "999999999999", "99999999", "9999000099999999"},
        {12345678909, 0.5, 930, 12345678.6, "012345678909", "00000050", "0930000012345679"},
    };
    for (const auto& caso : casos) {
        DadosLinhaMovimentoCob d = dadosExemplo();
        d.CPF = caso.cpf;
        d.Salario = caso.salario;
        d.Coberturas = {{caso.ramo, 0, caso.capital}};
        const QString linha = Monta_Linha_Movimento_Cob(d);
        SCOPED_TRACE(caso.esperadoCpf.toStdString());
        ASSERT_EQ(linha.size(), kTamanhoLinhaMovimentoCob);
        EXPECT_EQ(linha.mid(3, 12), caso.esperadoCpf);
        EXPECT_EQ(linha.mid(129, 8), caso.esperadoSalario);
        EXPECT_EQ(linha.mid(137, 16), caso.esperadoSlot);
        EXPECT_EQ(linha.mid(153, 16), "0000000000000000");
    }
}

// What a field of the line becomes in the record: trimmed, or empty where
// the line holds only blanks or stops before it.
TEST(LinhaMovimentoCob, FieldPaddingAndShortLinesInTheRecord) {
    const struct {
        int tamanho;  // of the line, cut from a full one
        QString nome;
        QString esperadoNome;
        QString esperadoCertificadoTitular;
    } casos[] = {
        {kTamanhoLinhaMovimentoCob, QStringLiteral("  ÍRIS  "), QStringLiteral("ÍRIS"),
         "000000777"},
        {kTamanhoLinhaMovimentoCob, QStringLiteral("        "), QString(), "000000777"},
        {kTamanhoLinhaMovimentoCob, QString(40, QChar(u'Ç')), QString(40, QChar(u'Ç')),
         "000000777"},
        {310, QStringLiteral("ZÉ"), QStringLiteral("ZÉ"), "0000007"},
        {303, QStringLiteral("ZÉ"), QStringLiteral("ZÉ"), QString()},
        {20, QStringLiteral("ZÉ"), QStringLiteral("ZÉ"), QString()},
        {16, QStringLiteral("ZÉ"), QStringLiteral("Z"), QString()},
    };
    for (const auto& caso : casos) {
        Linha l = linhaMovimentoCob(" 1");
        // The name area is blanked before the name is written, so no part of the default name
        // remains.
        l.em(16, QString(40, QLatin1Char(' '))).em(16, caso.nome);
        // A cut at 310 ends inside Certificado_Titular (304 to 312), which keeps seven characters;
        // at 16 only one name character is left.
        const QString linha = l.texto().left(caso.tamanho);
        RegistroMovimento r;
        Aplicados aplicados;
        SCOPED_TRACE(caso.tamanho);
        Separa_Linha_Movimento_Cob(r, subgrupo(), linha, anota(aplicados));
        EXPECT_EQ(r.Nome.trimmed(), caso.esperadoNome);
        EXPECT_EQ(r.Certificado_Titular, caso.esperadoCertificadoTitular);
        EXPECT_EQ(r.Tipo, "1");
        // Both slots are read only on lines longer than 160; none of the cut lengths here falls
        // between 16 and that.
        EXPECT_EQ(aplicados.size(), caso.tamanho > 160 ? 2u : 0u);
    }
}

// A slot's numbers may carry a sign and blanks; anything else in them is a
// type mismatch.
TEST(LinhaMovimentoCob, SlotNumbersWithSignsAndBlanks) {
    // "-019" reads -19 and a blank coverage reads 0. A blank capital, a letter O for a zero, or a
    // sign followed only by blanks raises.
    const struct {
        QString slot;
        bool falha;
        qint16 ramo;
        qint16 cobertura;
        double capital;
    } casos[] = {
        {"0930001900050000", false, 930, 19, 50000}, {" 930  19   50000", false, 930, 19, 50000},
        {"+930-019-0000001", false, 930, -19, -1},   {"0930    00000000", false, 930, 0, 0},
        {"09300019        ", true, 0, 0, 0},         {"0930001900O50000", true, 0, 0, 0},
        {"09A0001900050000", true, 0, 0, 0},         {"-   001900050000", true, 0, 0, 0},
    };
    for (const auto& caso : casos) {
        Linha l = linhaMovimentoCob(" 1");
        l.em(138, caso.slot).em(154, "0000000000000000");
        RegistroMovimento r;
        Aplicados aplicados;
        SCOPED_TRACE(caso.slot.toStdString());
        if (caso.falha) {
            EXPECT_THROW(Separa_Linha_Movimento_Cob(r, subgrupo(), l.texto(), anota(aplicados)),
                         platform::Error);
            continue;
        }
        Separa_Linha_Movimento_Cob(r, subgrupo(), l.texto(), anota(aplicados));
        ASSERT_EQ(aplicados.size(), 1u);
        EXPECT_EQ(aplicados[0], std::make_tuple(caso.ramo, caso.cobertura, caso.capital));
    }
}

// Every field of the record, nulls told apart from empty texts.
std::vector<std::pair<QString, QString>> campos(const RegistroMovimento& r) {
    // Nulls are shown as "<null>" because QString's == would take a null for an empty text.
    const auto v = [](const QString& t) { return t.isNull() ? QStringLiteral("<null>") : t; };
    return {
        {"Tipo", v(r.Tipo)},
        {"CPF", v(r.CPF)},
        {"Nome", v(r.Nome)},
        {"Data_Nascimento", v(r.Data_Nascimento)},
        {"Sexo", v(r.Sexo)},
        {"Estado_Civil", v(r.Estado_Civil)},
        {"Tipo_Movimento", v(r.Tipo_Movimento)},
        {"Inicio_Vigencia", v(r.Inicio_Vigencia)},
        {"Matricula", v(r.Matricula)},
        {"Documento_Numero", v(r.Documento_Numero)},
        {"Documento_Digito", v(r.Documento_Digito)},
        {"Documento_Orgao", v(r.Documento_Orgao)},
        {"Documento_Emissao", v(r.Documento_Emissao)},
        {"Plano", v(r.Plano)},
        {"Cargo", v(r.Cargo)},
        {"Admissao", v(r.Admissao)},
        {"Salario", v(r.Salario)},
        {"Capital_1", v(r.Capital_1)},
        {"Capital_2", v(r.Capital_2)},
        {"Capital_3", v(r.Capital_3)},
        {"Capital_4", v(r.Capital_4)},
        {"Capital_5", v(r.Capital_5)},
        {"Capital_6", v(r.Capital_6)},
        {"Data_Movimento", v(r.Data_Movimento)},
        {"CPF_Titular", v(r.CPF_Titular)},
        {"Beneficiario", v(r.Beneficiario)},
        {"Grupo_Origem", v(r.Grupo_Origem)},
        {"Plano_Origem", v(r.Plano_Origem)},
        {"Certificado_Titular", v(r.Certificado_Titular)},
        {"CPF_Novo", v(r.CPF_Novo)},
        {"Certificado_Titular_Auxiliar", v(r.Certificado_Titular_Auxiliar)},
        {"CPF_Novo_Auxiliar", v(r.CPF_Novo_Auxiliar)},
        {"Salario_Anterior", v(r.Salario_Anterior)},
        {"Certificado", v(r.Certificado)},
        {"Flag_Proposta", v(r.Flag_Proposta)},
        {"Flag_Importacao", v(r.Flag_Importacao)},
        {"Flag_Duplicado", v(r.Flag_Duplicado)},
    };
}

// A record holding something in every field, long texts in some.
void encheRegistro(RegistroMovimento& r) {
    // Texts longer than any field's width make leftovers from a previous fill stand out; Nome
    // keeps only 40 of them, as the check on copia shows.
    const QString longo(60, QChar(u'Ñ'));
    for (QString* t : {&r.Tipo,
                       &r.CPF,
                       &r.Data_Nascimento,
                       &r.Sexo,
                       &r.Estado_Civil,
                       &r.Tipo_Movimento,
                       &r.Inicio_Vigencia,
                       &r.Documento_Emissao,
                       &r.Plano,
                       &r.Admissao,
                       &r.Salario,
                       &r.Capital_1,
                       &r.Capital_2,
                       &r.Capital_3,
                       &r.Capital_4,
                       &r.Capital_5,
                       &r.Capital_6,
                       &r.Data_Movimento,
                       &r.CPF_Titular,
                       &r.Grupo_Origem,
                       &r.Plano_Origem,
                       &r.Certificado_Titular,
                       &r.CPF_Novo,
                       &r.Certificado_Titular_Auxiliar,
                       &r.CPF_Novo_Auxiliar,
                       &r.Salario_Anterior,
                       &r.Certificado,
                       &r.Flag_Importacao,
                       &r.Flag_Duplicado}) {
        *t = longo;
    }
    r.Nome = longo;
    r.Matricula = QStringLiteral("M");
    r.Documento_Numero = longo;
    r.Documento_Digito = QStringLiteral("D");
    r.Documento_Orgao = longo;
    r.Cargo = longo;
    r.Beneficiario = QStringLiteral("B");
    r.Flag_Proposta = QStringLiteral("P");
}

// A record refilled line after line (its fields' storage reused) holds
// exactly what it would hold had the line fields been cleared before every
// line: each parser writes or clears every field it is meant to, nulls and
// blanks included, and never lets the previous line show through.
TEST(LinhasMovimento, RefilledRecordEqualsAClearedOne) {
    using Separa = void (*)(RegistroMovimento&, const QString&);
    // limpaCapitais is false only for generation 3, whose lines carry no fixed capitals.
    const struct {
        const char* nome;
        QString linha;
        Separa separa;
        bool limpaCapitais;
    } geracoes[] = {
        {"padrao", linhaPadrao("1", "15031998").texto(),
         [](RegistroMovimento& r, const QString& l) {
             Separa_Linha_Layout_Padrao(r, subgrupo(), l);
         },
         true},
        {"movimento", linhaMovimento("2", "15031998").texto(),
         [](RegistroMovimento& r, const QString& l) { Separa_Linha_Movimento(r, subgrupo(), l); },
         true},
        {"cobertura", linhaMovimentoCob(" 3").texto(),
         [](RegistroMovimento& r, const QString& l) {
             Separa_Linha_Movimento_Cob(r, subgrupo(), l, [](qint16, qint16, double) {});
         },
         false},
    };
    // Full lines, lines ending inside and between fields, and a line whose
    // text fields are blank; in that order and back, on the same record.
    const int tamanhos[] = {400, 320, 250, 200, 130, 100, 60, 20, 3, 400, 16, 400};
    for (const auto& g : geracoes) {
        SCOPED_TRACE(g.nome);
        RegistroMovimento reaproveitado;
        encheRegistro(reaproveitado);
        const RegistroMovimento copia = reaproveitado;  // shares the storage at first
        // A length of 400 exceeds every line, so full lines follow short ones. 3 stops inside
        // generation 3's person type and 16 ends just after the first name column.
        for (const int tamanho : tamanhos) {
            for (const bool emBranco : {false, true}) {
                SCOPED_TRACE(tamanho);
                QString linha = g.linha.left(tamanho);
                // Blanking columns 16 to 60 makes the names and nearby fields blank, showing a
                // blank field replaces the old text rather than being skipped.
                if (emBranco && linha.size() > 60) {
                    linha.replace(15, 45, QString(45, QLatin1Char(' ')));
                }
                // limpo is filled, cleared with limpaCamposLinha and parsed once, giving what a
                // fresh start yields for this line.
                RegistroMovimento limpo;
                encheRegistro(limpo);
                limpo.limpaCamposLinha(g.limpaCapitais);
                g.separa(limpo, linha);
                // reaproveitado still holds whatever every earlier line left in it.
                g.separa(reaproveitado, linha);
                const auto obtido = campos(reaproveitado);
                const auto esperado = campos(limpo);
                for (std::size_t i = 0; i < obtido.size(); ++i) {
                    EXPECT_EQ(obtido[i].second.toStdString(), esperado[i].second.toStdString())
                        << obtido[i].first.toStdString();
                }
            }
        }
        // copia was taken before any parse. Its texts staying whole shows that writing into
        // reaproveitado never reached the storage the two first shared.
        EXPECT_EQ(copia.Nome.texto(), QString(40, QChar(u'Ñ')));  // the copy kept its own
        EXPECT_EQ(copia.CPF, QString(60, QChar(u'Ñ')));
    }
}

}  // namespace
}  // namespace kormov
