/*
 * Tests the first validation pass of the import. Each test builds input lines with the fixture's
 * LinhaPadrao and runs ValidacaoImportacao::LAYOUT_VANTORA_OK. It then checks three things: the
 * records written to the intermediate LAYOUT_VNV_<group>.txt file, the rejections gathered in
 * AvisosGravados, and the counters kept in EstadoImportacao. Plans, coverages, scales and stored
 * insured persons come from the fixture, and several rejections depend on them. Message boxes are
 * read back through MessageBoxSeam instead of being shown.
 */
#include "kormov/import/ValidacaoImportacao.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "tests/kormov/import/ImportacaoFixture.h"

#include <gtest/gtest.h>
#include <QFileInfo>

namespace {

using namespace importtest;
using platform::ui::MessageBoxSeam;

// Runs the validation over a list of lines and returns the intermediate records, so each test only
// describes its input and reads the output.
class PrimeiraPassagemTest : public ImportacaoTest {
protected:
    // The first pass over the lines; the intermediate file's lines.
    QStringList passa(const QStringList& linhas, bool massaToda = false) {
        // The state is restarted on every call. This is why the rejection loop can expect
        // Qtd_Desprezados and CPF_Desprezados to be exactly 1 for each case instead of a running
        // total.
        estado.iniciaExecucao(massaToda);
        kormov::ValidacaoImportacao validacao(ctx, estado, avisos);
        EXPECT_TRUE(validacao.LAYOUT_VANTORA_OK(arquivo(linhas)));
        // The intermediate file is Windows-1252 text with CRLF line ends, so it is decoded before
        // splitting.
        const QByteArray bytes = read(QStringLiteral("LAYOUT_VNV_") + kGrupo1 + ".txt");
        QStringList registros =
            platform::text::decodeWindows1252(bytes).split(QStringLiteral("\r\n"));
        // Splitting leaves an empty piece after the final CRLF, and that piece is dropped. An
        // empty file splits into one empty string, which this step turns into an empty list, so
        // "no records" reads as isEmpty().
        registros.removeLast();
        return registros;
    }

    // Shared across every passa call in a test; only iniciaExecucao resets it.
    kormov::EstadoImportacao estado;
    // Keeps every rejection as "<first part>|<reasons>", plus the progress values maximo and
    // linhas.
    AvisosGravados avisos;
};

// Checks the full 323-character record of an inclusion. Offsets follow from the widths: 3+1+11 =
// 15 for the name, 15+40 = 55 for birth, 80 for the document, 107 for the plan, 121 for admission
// and 137 for the six 16-character capital slots.
TEST_F(PrimeiraPassagemTest, RegistroAuxiliarCampoACampo) {
    LinhaPadrao titular{.cpf = kTitular};
    titular.documento = QStringLiteral("4827391");
    titular.digito = QStringLiteral("X");
    titular.orgao = QStringLiteral("SSP");
    titular.emissao = QStringLiteral("10052001");
    titular.capitais = {QStringLiteral("60.000"), QStringLiteral("1.234,5")};
    titular.beneficiario = QStringLiteral("2");
    titular.dataMovimento = QStringLiteral("01011999");
    // The titular's CPF is written with a dash so the test can show that the signs are removed at
    // offset 273.
    LinhaPadrao conjuge{.mov = "1", .tipo = "2", .cpf = kConjuge};
    conjuge.nome = QStringLiteral("MARIA J. SILVA");
    conjuge.sexo = QStringLiteral("2");
    conjuge.cpfTitular = kTitular.left(9) + '-' + kTitular.right(2);
    LinhaPadrao exclusao{.mov = "3", .tipo = "1", .cpf = cpfValido(333666999)};
    exclusao.nascimento = QStringLiteral("xx");
    exclusao.salario = QStringLiteral("abc");
    // An exclusion needs the insured already stored. With that in place, its bad birth date and
    // salary are not examined.
    armazenado(exclusao.cpf, 1, 2);

    // Five input lines give three records: the empty line and the all-blank line are skipped and
    // are not counted in Qtd_Registros.
    const QStringList registros = passa(
        {titular.monta(), conjuge.monta(), QString(), QStringLiteral("   "), exclusao.monta()});
    ASSERT_EQ(registros.size(), 3) << avisos.rejeitados.join('\n').toStdString();
    EXPECT_TRUE(avisos.rejeitados.isEmpty());
    EXPECT_EQ(estado.Qtd_Registros, 3);
    EXPECT_EQ(estado.Qtd_Aceitos, 3);

    const QString nascimento = kormov::serialData(QDate(1980, 6, 15));
    const QString admissao = kormov::serialData(QDate(2020, 3, 1));
    const QString periodo = kormov::serialData(QDate(2025, 1, 1));
    const QString semSlot(16, u'0');
    // In each capital slot the last eight digits hold the amount. For example, "60.000" becomes
    // 00060000 and "1.234,5" becomes 00012345, and the two unused slots are all zeros.
    EXPECT_EQ(registros[0],
              "101" + QString("0") + kTitular + QString("JOAO DA SILVA").leftJustified(40) +
                  nascimento + "12" + QString("M-100").leftJustified(15) +
                  QString("4827391").leftJustified(12) + "X" + QString("SSP").leftJustified(6) +
                  "10052001" + "0001" + QString("ANALISTA").leftJustified(10) + admissao +
                  "00500000" + "0930001900060000" + "0817002700012345" + "0817003500000000" +
                  "0817005100000000" + "0817005400000000" + "0817005500000000" + semSlot + semSlot +
                  periodo + "000000000000" + "000000000" + "2" + "0000" + "0000" + "000000000" +
                  "00000000000");
    EXPECT_EQ(registros[0].size(), 323);
    // The abbreviating dot became a blank; the titular's CPF lost its signs;
    // a spouse's admission is the period's start.
    EXPECT_EQ(registros[1].mid(15, 40), QString("MARIA J  SILVA").leftJustified(40));
    // Offset 121 is the admission field, which for the spouse holds the period's start date
    // instead of a date from the line.
    EXPECT_EQ(registros[1].mid(121, 8), periodo);
    EXPECT_EQ(registros[1].mid(273, 12), "0" + kTitular);
    EXPECT_EQ(registros[1].size(), 323);
    // An exclusion record stops after the name, so it is 3+1+11+40 = 55 characters long.
    EXPECT_EQ(registros[2],
              "301" + QString("0") + exclusao.cpf + QString("JOAO DA SILVA").leftJustified(40));
    EXPECT_EQ(registros[2].size(), 55);

    // The file holds personal data: only its owner reads it.
    const QFileInfo info(path(QStringLiteral("LAYOUT_VNV_") + kGrupo1 + ".txt"));
    // No group or other read or write bit may be set on the intermediate file.
    EXPECT_EQ(info.permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // Progress reporting runs up to the input file's byte size and counts the three records
    // written.
    EXPECT_EQ(avisos.maximo, QFileInfo(path("mov.txt")).size());
    EXPECT_EQ(avisos.linhas, 3);
}

// Plan 3 is set up as a VG plan with one main coverage of branch 930 and coverage 19. The test
// compares its capital slots with those of the fixture's plan 2.
TEST_F(PrimeiraPassagemTest, PlanosAPeVGZeramOsCapitaisQueNaoCobrem) {
    plano(kGrupo1, {.plano = 3,
                    .escala = QStringLiteral("CP"),
                    .cobertura = QStringLiteral("VG"),
                    .tpconj = 1});
    cobertura(kGrupo1, {.plano = 3, .tipo = 1, .ramo = 930, .cob = 19, .princ = "S"});
    escala(kGrupo1, {.plano = 3, .capmin = 1000, .capmax = 1000});
    LinhaPadrao ap{.cpf = kTitular, .plano = "0002"};
    ap.capitais = {"1111", "2222", "3333", "4444", "5555", "6666"};
    LinhaPadrao vg = ap;
    vg.cpf = kConjuge;
    vg.plano = QStringLiteral("0003");
    // Both lines carry the same six capitals; only the CPF and the plan differ.
    const QStringList r = passa({ap.monta(), vg.monta()});
    ASSERT_EQ(r.size(), 2) << avisos.rejeitados.join('\n').toStdString();
    // Plan 2 has no personal-accident coverage of its own: branch 0.
    EXPECT_EQ(r[0].mid(137, 96),
              "0930001900000000"
              "0000002700002222"
              "0000003500003333"
              "0000005100004444"
              "0000005400005555"
              "0000005500006666");
    // Under plan 3 only the first slot keeps its amount, 1111. The other five keep their coverage
    // codes but get branch 0 and a zero amount.
    EXPECT_EQ(r[1].mid(137, 96),
              "0930001900001111"
              "0000002700000000"
              "0000003500000000"
              "0000005100000000"
              "0000005400000000"
              "0000005500000000");
}

// One rejection case: a change applied to a valid line, plus the exact reason text expected.
// massaToda chooses which movement codes are allowed.
struct CasoRejeicao {
    const char* nome;
    std::function<void(LinhaPadrao&)> muda;
    QString erro;
    bool massaToda = false;
};

TEST_F(PrimeiraPassagemTest, CadaRejeicaoComSeuTexto) {
    // With the titular stored, the spouse and dependent cases that point to kTitular fail only on
    // the check under test. "cônjuge sem titular" points to a CPF that is not stored.
    armazenado(kTitular, 1, 2);
    const std::vector<CasoRejeicao> casos = {
        {"tipo de movimento", [](LinhaPadrao& l) { l.mov = "9"; }, "Tipo Mov. / "},
        {"massa toda", [](LinhaPadrao& l) { l.mov = "1"; },
         "Importação por Massa toda - coluna 1 deve ser 0 (zero)./ ", true},
        {"movimentações", [](LinhaPadrao& l) { l.mov = "0"; },
         "Importação considerando as movimentações (inclusão / alteração / exclusão ) - coluna 1 "
         "deve ser 1, 2 ou 3. / "},
        {"alteração inexistente",
         [](LinhaPadrao& l) {
             l.mov = "2";
             // A valid CPF that is not stored, so the alteration cannot find an insured.
             l.cpf = cpfValido(444777111);
         },
         "Tentativa de alteração de Segurado inexistente nesta apólice/grupo. /"},
        {"exclusão inexistente",
         [](LinhaPadrao& l) {
             l.mov = "3";
             l.cpf = cpfValido(444777111);
         },
         "Tentativa de exclusão de Segurado inexistente nesta apólice/grupo. /"},
        // A type that is not the titular's also has the titular's CPF and the
        // plan's person type checked.
        {"tit.conj", [](LinhaPadrao& l) { l.tipo = "4"; },
         "Tit.Conj / Ident.Tit. / Tipo Conjuge / "},
        {"cpf", [](LinhaPadrao& l) { l.cpf = "11144477700"; }, "CPF Inválido / "},
        {"cpf letras", [](LinhaPadrao& l) { l.cpf = "1114447773A"; }, "CPF Inválido / "},
        {"nome com acento", [](LinhaPadrao& l) { l.nome = "JOSÉ SILVA"; },
         "Nome com Caracter(es) inválido(s). / "},
        {"nome com dígito", [](LinhaPadrao& l) { l.nome = "JOSE 2 SILVA"; },
         "Nome com Caracter(es) inválido(s). / "},
        {"nome com hífen", [](LinhaPadrao& l) { l.nome = "JOSE-SILVA"; },
         "Nome com Caracter(es) inválido(s). / "},
        {"nome vazio", [](LinhaPadrao& l) { l.nome = ""; }, "Nome / "},
        {"nascimento inválido", [](LinhaPadrao& l) { l.nascimento = "31022000"; }, "Data Nasc. / "},
        {"nascimento após a vigência", [](LinhaPadrao& l) { l.nascimento = "02012025"; },
         "Data Nasc. / Idade / Data Admissão / "},
        {"idade mínima", [](LinhaPadrao& l) { l.nascimento = "01012010"; }, "Idade / "},
        {"estado civil", [](LinhaPadrao& l) { l.estadoCivil = "7"; }, "Est.Civil / "},
        {"estado civil letra", [](LinhaPadrao& l) { l.estadoCivil = "C"; }, "Est.Civil / "},
        {"sexo", [](LinhaPadrao& l) { l.sexo = "M"; }, "Sexo / "},
        {"admissão após a vigência", [](LinhaPadrao& l) { l.admissao = "01012026"; },
         "Data Admissão maior que data de vigência / "},
        {"admissão antes do nascimento", [](LinhaPadrao& l) { l.admissao = "01011979"; },
         "Data Admissão / "},
        {"salário", [](LinhaPadrao& l) { l.salario = "12,50"; }, "Salário / "},
        {"salário zero em escala MS", [](LinhaPadrao& l) { l.salario = "0000000"; }, "Salário / "},
        {"emissão futura",
         [](LinhaPadrao& l) {
             l.documento = "12345678";
             l.orgao = "SSP";
             // An emission in the year 3000, so the date is well formed but lies in the future.
             l.emissao = "01013000";
         },
         "Emissão RG / "},
        {"plano inexistente", [](LinhaPadrao& l) { l.plano = "0009"; }, "Plano / "},
        {"plano zero", [](LinhaPadrao& l) { l.plano = "0000"; }, "Plano / "},
        {"plano letras", [](LinhaPadrao& l) { l.plano = "AB"; }, "Plano / "},
        {"cônjuge em plano só de dependentes",
         [](LinhaPadrao& l) {
             l.tipo = "2";
             l.plano = "0002";
             l.cpf = cpfValido(555888222);
             l.cpfTitular = kTitular;
         },
         "Tipo Dependente / "},
        {"dependente em plano de cônjuge",
         [](LinhaPadrao& l) {
             l.tipo = "3";
             l.cpf = cpfValido(555888222);
             l.cpfTitular = kTitular;
         },
         "Tipo Conjuge / "},
        {"titular do cônjuge inválido",
         [](LinhaPadrao& l) {
             l.tipo = "2";
             l.cpf = cpfValido(555888222);
             l.cpfTitular = "0";
         },
         "Ident.Tit. / "},
        {"titular do cônjuge com dígito errado",
         [](LinhaPadrao& l) {
             l.tipo = "2";
             l.cpf = cpfValido(555888222);
             l.cpfTitular = "11144477799";
         },
         "Ident.Tit. / "},
        {"cônjuge sem titular",
         [](LinhaPadrao& l) {
             l.tipo = "2";
             l.cpf = cpfValido(555888222);
             l.cpfTitular = cpfValido(999888777);
         },
         "Titular não cadastrado nem incluído antes no arquivo / "},
        {"capital MN", [](LinhaPadrao& l) { l.capitais[0] = "12A"; }, "Capital CB / "},
        {"capital MAJ", [](LinhaPadrao& l) { l.capitais[5] = "X"; }, "Capital MAJ / "},
        {"capital negativo", [](LinhaPadrao& l) { l.capitais[2] = "-500"; }, "Capital IP / "},
        {"certificado", [](LinhaPadrao& l) { l.certificado = "12AB"; }, "Num. Certificado / "},
        {"grupo de origem", [](LinhaPadrao& l) { l.grupoDe = "A1"; }, "Grupo DE / "},
        {"plano de origem", [](LinhaPadrao& l) { l.planoDe = "-1"; }, "Plano DE / "},
        {"várias falhas na ordem das verificações",
         [](LinhaPadrao& l) {
             // Several faults at once. The expected text fixes the order in which the reasons are
             // appended.
             l.tipo = "5";
             l.cpf = "123";
             l.nome = "";
         },
         "Tit.Conj / CPF Inválido / Ident.Tit. / Nome / Tipo Conjuge / "},
    };
    for (const CasoRejeicao& caso : casos) {
        // Every case starts from a line that passes, so the expected text comes only from the
        // change made by the case.
        LinhaPadrao linha{.cpf = cpfValido(666999333)};
        caso.muda(linha);
        // The rejection list lives on across calls to passa and must be emptied by hand.
        avisos.rejeitados.clear();
        const QStringList r = passa({linha.monta()}, caso.massaToda);
        EXPECT_TRUE(r.isEmpty()) << caso.nome;
        ASSERT_EQ(avisos.rejeitados.size(), 1) << caso.nome;
        // section(u'|', 1) drops the text before the first '|' and keeps only the reasons.
        EXPECT_EQ(avisos.rejeitados[0].section(u'|', 1), caso.erro) << caso.nome;
        EXPECT_EQ(estado.Qtd_Desprezados, 1) << caso.nome;
        EXPECT_EQ(estado.CPF_Desprezados.size(), 1) << caso.nome;
    }
}

// Values that look invalid but are still accepted: zero or "." emissions, refused documents,
// exclusions, old-age alterations outside new sub-groups, and capitals with separators.
TEST_F(PrimeiraPassagemTest, AceitosApesarDoQueParecemFalhas) {
    armazenado(kTitular, 1, 2);
    const std::vector<std::pair<const char*, std::function<void(LinhaPadrao&)>>> casos = {
        {"emissão zerada", [](LinhaPadrao& l) { l.emissao = "00000000"; }},
        {"emissão ponto", [](LinhaPadrao& l) { l.emissao = "."; }},
        {"documento recusado vira em branco",
         [](LinhaPadrao& l) {
             l.documento = "111111";
             l.orgao = "SSP";
             l.emissao = "01012000";
         }},
        {"exclusão com nascimento e salário ruins",
         [](LinhaPadrao& l) {
             l.mov = "3";
             l.cpf = kTitular;
             l.nascimento = "x";
             l.salario = "y";
         }},
        {"alteração acima da idade máxima sem sub-grupo novo",
         [](LinhaPadrao& l) {
             l.mov = "2";
             l.cpf = kTitular;
             l.nascimento = "01011940";
         }},
        {"capital com separadores", [](LinhaPadrao& l) { l.capitais[0] = "1.234,5"; }},
    };
    for (const auto& [nome, muda] : casos) {
        LinhaPadrao linha{.cpf = cpfValido(666999333)};
        muda(linha);
        avisos.rejeitados.clear();
        const QStringList r = passa({linha.monta()});
        EXPECT_EQ(r.size(), 1) << nome << avisos.rejeitados.join('\n').toStdString();
    }
    // The refused document leaves the line with blank document fields.
    LinhaPadrao recusado{.cpf = cpfValido(666999333)};
    recusado.documento = "111111";
    recusado.orgao = "SSP";
    recusado.emissao = "01012000";
    // The refused document clears 12+1+6 = 19 characters (document, digit and issuer) to blanks,
    // and the emission at offset 99 becomes 00000000.
    EXPECT_EQ(passa({recusado.monta()}).value(0).mid(80, 27), QString(19, u' ') + "00000000");
}

// With SBG_FLG_MIGR "N" and SBG_NOVO "S", the maximum age also applies to an alteration. The same
// birth date was accepted in the previous test.
TEST_F(PrimeiraPassagemTest, IdadeMaximaDeSubgrupoNovo) {
    ctx.Subgrupo_Atual.SBG_FLG_MIGR = QStringLiteral("N");
    ctx.Subgrupo_Atual.SBG_NOVO = QStringLiteral("S");
    armazenado(kTitular, 1, 2);
    LinhaPadrao velho{.mov = "2", .cpf = kTitular};
    velho.nascimento = QStringLiteral("01011940");
    EXPECT_TRUE(passa({velho.monta()}).isEmpty());
    EXPECT_EQ(avisos.rejeitados.value(0).section(u'|', 1), "Idade / ");
}

TEST_F(PrimeiraPassagemTest, PlanoUnicoSubstituiOPlanoDaLinha) {
    ctx.Subgrupo_Atual.Plano_Unico = 1;
    // The plan data is loaded into ctx before the run.
    ASSERT_TRUE(kormov::Carrega_Dados_Plano(ctx, kGrupo1, 1));
    LinhaPadrao linha{.cpf = kTitular, .plano = "0009"};
    // The line asks for plan 0009, which is rejected elsewhere as nonexistent. Offset 107 still
    // shows plan 0001, because Plano_Unico replaces the line's plan.
    EXPECT_EQ(passa({linha.monta()}).value(0).mid(107, 4), "0001");
}

// A file of only blank lines writes no record, counts nothing, and shows exactly one information
// box.
TEST_F(PrimeiraPassagemTest, ArquivoSoDeLinhasEmBranco) {
    EXPECT_TRUE(passa({QString(), QStringLiteral("    "), QString()}).isEmpty());
    EXPECT_EQ(estado.Qtd_Registros, 0);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text,
              "Arquivo importado está em branco!\r\n\r\nFavor verificar.");
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Information);
}

TEST_F(PrimeiraPassagemTest, OutraCodificacaoNaoImportaNada) {
    LinhaPadrao linha{.cpf = kTitular};
    linha.matricula = QStringLiteral("AÇÃO");
    const QString texto = linha.monta() + QStringLiteral("\r\n");
    // The same line is saved once as UTF-8 and once as UTF-16 with an FF FE mark followed by the
    // raw 16-bit units.
    for (const auto& [bytes, nome] : std::vector<std::pair<QByteArray, QString>>{
             {texto.toUtf8(), "UTF-8"},
             {QByteArray("\xFF\xFE") +
                  QByteArray(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2),
              "UTF-16"}}) {
        // Message boxes pile up across iterations, so each encoding starts from an empty list.
        MessageBoxSeam::clear();
        write("mov.txt", bytes);
        // The validation is run directly here, without passa, so the state must be restarted by
        // hand.
        estado.iniciaExecucao(false);
        kormov::ValidacaoImportacao validacao(ctx, estado, avisos);
        validacao.LAYOUT_VANTORA_OK(path("mov.txt"));
        EXPECT_EQ(estado.Qtd_Registros, 0) << nome.toStdString();
        ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
        // The message must name the detected encoding and mention ANSI.
        EXPECT_TRUE(MessageBoxSeam::shown()[0].text.contains(nome)) << nome.toStdString();
        EXPECT_TRUE(MessageBoxSeam::shown()[0].text.contains("ANSI"));
    }
    // A Windows-1252 file with the same letters imports.
    LinhaPadrao certa{.cpf = kTitular};
    certa.matricula = QStringLiteral("AÇÃO");
    EXPECT_EQ(passa({certa.monta()}).size(), 1);
}

// The file ends partway through the second line: its first 150 characters and no CRLF. The
// complete first line is still accepted.
TEST_F(PrimeiraPassagemTest, UltimaLinhaCortadaERejeitadaComAviso) {
    const QString inteira = LinhaPadrao{.cpf = kTitular}.monta();
    const QString cortada = LinhaPadrao{.cpf = kConjuge}.monta().left(150);
    write("mov.txt", platform::text::encodeWindows1252(inteira + "\r\n" + cortada));
    estado.iniciaExecucao(false);
    kormov::ValidacaoImportacao validacao(ctx, estado, avisos);
    validacao.LAYOUT_VANTORA_OK(path("mov.txt"));
    EXPECT_EQ(estado.Qtd_Aceitos, 1);
    ASSERT_EQ(avisos.rejeitados.size(), 1);
    EXPECT_TRUE(avisos.rejeitados[0].section(u'|', 1).startsWith(
        "Linha incompleta: o arquivo termina antes do fim desta linha. / "));
}

}  // namespace
