/*
 * Tests how an import, in a sub-group whose SBG_FLG_ACEITO is "S", matches an inclusion line to an
 * insured already held under a provisional CPF that starts with the policy and certificate digits,
 * and merges the two. segurado writes the held insured and its main coverage, mudaCodigo then
 * moves the fixture's rows to a sub-group code that holds the policy, importa runs the import, and
 * pessoa and coberturas read rows back. When a match is merged, the inclusion's row and coverages
 * are gone, and the held row takes movement 2, the inclusion's name and salary, and the real CPF
 * in MOV_CPF_NOVO. segurado writes its coverage under kGrupo1, so it must run before mudaCodigo,
 * and tests that loop move back to kGrupo1 first.
 */
#include "kormov/import/TrataCpfAceito.h"
#include "kormov/import/ImportacaoArquivo.h"
#include "platform/errors/Error.h"
#include "tests/kormov/import/ImportacaoFixture.h"
#include "tests/kormov/import/MudaCodigo.h"

#include <gtest/gtest.h>

namespace {

using namespace importtest;
using platform::ui::MessageBoxSeam;
using Resultado = kormov::ImportacaoArquivo::Resultado;

const QString kReal = cpfValido(222555888);
const QString kOutroReal = cpfValido(333666999);

// Compared whole against each shown message box.
const QString kEspecial = QStringLiteral(
    "Favor aguardar pois estaremos realizando um processamento ESPECIAL de identificação de "
    "CPFs.");

// Policy 4321: a provisional CPF starts with 4321 and the certificate in
// five digits.
const QString kGrupo4321 = QStringLiteral("0000043210001");

class TrataCpfAceitoTest : public ImportacaoTest {
protected:
    // The flag is on for every test; IdentificaPelaApolice sets it again for each case.
    void SetUp() override {
        ImportacaoTest::SetUp();
        ctx.Subgrupo_Atual.SBG_FLG_ACEITO = QStringLiteral("S");
    }

    // An insured the insurer holds (received, not pending), with his main
    // coverage, in the fixture's sub-group.
    void segurado(const QString& cpfPessoa, int tipo, const QString& nome,
                  const QString& nascimento, int certificado,
                  const QString& cpfNovo = QStringLiteral("0"),
                  const QString& titular = QStringLiteral("0"), double capital = 50000) {
        // The held insured's row is read back with movement 4 and salary 5000 before any merge.
        armazenado(cpfPessoa, tipo, 4, 1, titular);
        // CPFs are stored as integers, hence toLongLong; the sex is 2 for type 2 and 1 otherwise.
        ctx.Conexao_Banco.execute(
            QStringLiteral("UPDATE MOVIMENTO SET MOV_NOME = ?, MOV_DTNASC = ?, MOV_CERTIFIC = ?, "
                           "MOV_CPF_NOVO = ?, MOV_SEXO = ? WHERE MOV_CPF = ? AND MOV_TIPO = ?"),
            {nome, nascimento, certificado, cpfNovo.toLongLong(), tipo == 2 ? 2 : 1,
             cpfPessoa.toLongLong(), tipo});
        // The coverage goes under kGrupo1 by name, not under the current code, so this must run
        // before mudaCodigo.
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, MOV_COB_TIPO, "
                           "MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, MOV_COB_VALANT) "
                           "VALUES (?, ?, ?, 930, 19, ?, 0)"),
            {kGrupo1, cpfPessoa.toLongLong(), tipo, capital});
    }

    // Moves everything the fixture wrote for its sub-group to another code.
    void mudaCodigo(const QString& novo) {
        // Every CODSBG column is rewritten first, then the context, so later reads and imports use
        // the new code.
        mudaCodigoSubgrupo(ctx.Conexao_Banco, ctx.Subgrupo_Atual.Codigo, novo);
        ctx.Subgrupo_Atual.Codigo = novo;
    }

    // Only the message boxes are cleared here; avisos is the same object for every import in a
    // test.
    Resultado importa(const QStringList& linhas, bool massaToda = false) {
        MessageBoxSeam::clear();
        importacao = std::make_unique<kormov::ImportacaoArquivo>(ctx, avisos);
        return importacao->executa(arquivo(linhas), massaToda);
    }

    // TPMOV|NOME|DTNASC|SALARIO|CPF_NOVO|IDTITCONJ|FLGIMPORT of a person.
    QString pessoa(const QString& cpfPessoa, int tipo) {
        const auto rs = ctx.Conexao_Banco.query(
            QStringLiteral("SELECT MOV_TPMOV, MOV_NOME, MOV_DTNASC, MOV_SALARIO, MOV_CPF_NOVO, "
                           "MOV_IDTITCONJ, MOV_FLGIMPORT FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                           "AND MOV_CPF = ? AND MOV_TIPO = ?"),
            {ctx.Subgrupo_Atual.Codigo, cpfPessoa.toLongLong(), tipo});
        // "(none)" marks a person with no row in the current sub-group.
        if (rs.empty()) {
            return QStringLiteral("(none)");
        }
        QStringList v;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant x = rs.value(i);
            // Doubles are printed without decimals so that 5000.0 reads "5000"; other values are
            // trimmed.
            v << (x.typeId() == QMetaType::Double ? QString::number(x.toDouble(), 'f', 0)
                                                  : x.toString().trimmed());
        }
        return v.join(QLatin1Char('|'));
    }
    QStringList coberturas(const QString& cpfPessoa, int tipo) {
        return capitais(ctx.Subgrupo_Atual.Codigo, cpfPessoa.toDouble(), tipo);
    }
    // A match on the text also requires the exclamation icon.
    bool especialMostrado() {
        for (const auto& m : MessageBoxSeam::shown()) {
            if (m.text == kEspecial) {
                EXPECT_EQ(m.icon, platform::ui::Icon::Exclamation);
                return true;
            }
        }
        return false;
    }

    AvisosGravados avisos;
    std::unique_ptr<kormov::ImportacaoArquivo> importacao;
};

TEST(PrefixoCpfAceito, PoliceECertificado) {
    // Worked examples: policy 4321 with certificate 777 gives 4321 then 00777; policy 12 is padded
    // to 0012 before 00005; policy 54321 gives 54321 then 0777. Each result is nine digits, and
    // two more digits complete the provisional CPF, as in "43210077712".
    EXPECT_EQ(kormov::prefixoCpfAceito(QStringLiteral("0000043210001"), 777), "432100777");
    EXPECT_EQ(kormov::prefixoCpfAceito(QStringLiteral("0000000120001"), 5), "001200005");
    EXPECT_EQ(kormov::prefixoCpfAceito(QStringLiteral("0000099990001"), 12345), "999912345");
    EXPECT_EQ(kormov::prefixoCpfAceito(QStringLiteral("0000100000001"), 777), "100000777");
    EXPECT_EQ(kormov::prefixoCpfAceito(QStringLiteral("0000543210001"), 777), "543210777");
    // Six digits of policy make ten: no CPF starts so.
    EXPECT_EQ(kormov::prefixoCpfAceito(QStringLiteral("0006543210001"), 777).size(), 10);
}

TEST(PrefixoCpfAceito, PrimeiroNome) {
    QString primeiro;
    // The first name is the text before the first blank, or the whole name when it has none.
    kormov::Obtem_primeiro_nome(QStringLiteral("ANA MARIA SOUZA"), primeiro);
    EXPECT_EQ(primeiro, "ANA");
    kormov::Obtem_primeiro_nome(QStringLiteral("ANABELA"), primeiro);
    EXPECT_EQ(primeiro, "ANABELA");
}

// One sub-group code, the held provisional CPF, the flag to set, and whether a merge is expected.
struct CasoApolice {
    const char* nome;
    QString codigo;
    QString provisorio;
    QString flagAceito;
    bool identifica;
};

TEST_F(TrataCpfAceitoTest, IdentificaPelaApolice) {
    const std::vector<CasoApolice> casos = {
        {"apolice de quatro digitos", kGrupo4321, QStringLiteral("43210077712"), "S", true},
        {"apolice de cinco digitos", QStringLiteral("0000543210001"), QStringLiteral("54321077712"),
         "S", true},
        {"certificado em cinco digitos com apolice de cinco", QStringLiteral("0000543210001"),
         QStringLiteral("54321007770"), "S", false},
        {"apolice de seis digitos", QStringLiteral("0006543210001"), QStringLiteral("65432107771"),
         "S", false},
        {"subgrupo sem CPF provisorio", kGrupo4321, QStringLiteral("43210077712"), "N", false},
    };
    LinhaPadrao inclusao{.cpf = kReal, .nome = "JOAO SILVA SANTOS"};
    // Read as 6000, so the merged coverage below is ten salaries, 60000.
    inclusao.salario = QStringLiteral("0600000");
    for (const CasoApolice& caso : casos) {
        // Each case starts from empty tables and from kGrupo1, where segurado must write.
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB"));
        if (ctx.Subgrupo_Atual.Codigo != kGrupo1) {
            mudaCodigo(kGrupo1);
        }
        ctx.Subgrupo_Atual.SBG_FLG_ACEITO = caso.flagAceito;
        segurado(caso.provisorio, 1, QStringLiteral("JOAO DA SILVA"), QStringLiteral("1980/06/15"),
                 777);
        mudaCodigo(caso.codigo);

        ASSERT_EQ(importa({inclusao.monta()}), Resultado::Aplicada) << caso.nome;
        EXPECT_TRUE(avisos.rejeitados.isEmpty()) << caso.nome;
        // The special message is shown whenever the flag is "S", whether or not a match is found.
        EXPECT_EQ(especialMostrado(), caso.flagAceito == u"S") << caso.nome;
        if (caso.identifica) {
            // On a match the inclusion row and its coverages are gone, and the held row carries
            // the inclusion's name, salary and CPF.
            EXPECT_EQ(pessoa(kReal, 1), "(none)") << caso.nome;
            EXPECT_EQ(coberturas(kReal, 1), QStringList()) << caso.nome;
            EXPECT_EQ(pessoa(caso.provisorio, 1),
                      "2|JOAO SILVA SANTOS|1980/06/15|6000|" + kReal + "|0|S")
                << caso.nome;
            // Ten salaries of the inclusion's salary.
            EXPECT_EQ(coberturas(caso.provisorio, 1), QStringList({"930/19=60000/0"})) << caso.nome;
        } else {
            // Without a match the inclusion stays as movement 1 and the held row and coverage are
            // left as written.
            EXPECT_EQ(pessoa(kReal, 1).section('|', 0, 1), "1|JOAO SILVA SANTOS") << caso.nome;
            EXPECT_EQ(pessoa(caso.provisorio, 1), "4|JOAO DA SILVA|1980/06/15|5000|0|0|S")
                << caso.nome;
            EXPECT_EQ(coberturas(caso.provisorio, 1), QStringList({"930/19=50000/0"})) << caso.nome;
        }
    }
}

TEST_F(TrataCpfAceitoTest, RegrasDeCorrespondencia) {
    // A new CPF other than the inclusion's: passed over.
    segurado(QStringLiteral("43210077712"), 1, QStringLiteral("JOAO DA SILVA"),
             QStringLiteral("1980/06/15"), 777, kOutroReal);
    // ANA is not ANABELA: first names match whole.
    segurado(QStringLiteral("43210077801"), 1, QStringLiteral("ANABELA SOUZA"),
             QStringLiteral("1990/01/01"), 778);
    // A name without a blank is its own first name.
    segurado(QStringLiteral("43210077902"), 1, QStringLiteral("MARIA"),
             QStringLiteral("1985/05/05"), 779);
    // Another birth date.
    segurado(QStringLiteral("43210078003"), 1, QStringLiteral("PEDRO ALVES"),
             QStringLiteral("1970/01/01"), 780);
    // The certificate does not make this CPF.
    segurado(QStringLiteral("43210078104"), 1, QStringLiteral("LUCAS PRADO"),
             QStringLiteral("1975/03/03"), 999);
    mudaCodigo(kGrupo4321);

    // Each inclusion below has its own real CPF; only the MARIA line matches, by first name and
    // birth date.
    const QString cpfJoao = cpfValido(100200300);
    const QString cpfAna = cpfValido(100200301);
    const QString cpfPedro = cpfValido(100200303);
    const QString cpfLucas = cpfValido(100200304);
    ASSERT_EQ(
        importa({
            LinhaPadrao{.cpf = cpfJoao, .nome = "JOAO NOVO"}.monta(),
            LinhaPadrao{.cpf = cpfAna, .nome = "ANA SOUZA", .nascimento = "01011990"}.monta(),
            LinhaPadrao{.cpf = kReal, .nome = "MARIA", .nascimento = "05051985"}.monta(),
            LinhaPadrao{.cpf = cpfPedro, .nome = "PEDRO ALVES", .nascimento = "02011970"}.monta(),
            LinhaPadrao{.cpf = cpfLucas, .nome = "LUCAS PRADO", .nascimento = "03031975"}.monta(),
        }),
        Resultado::Aplicada);
    ASSERT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();

    // Every inclusion that found no match is left as movement 1.
    for (const QString& pendente : {cpfJoao, cpfAna, cpfPedro, cpfLucas}) {
        EXPECT_EQ(pessoa(pendente, 1).section('|', 0, 0), "1") << pendente.toStdString();
    }
    EXPECT_EQ(pessoa(kReal, 1), "(none)");
    // The MARIA row now carries kReal as its new CPF.
    EXPECT_EQ(pessoa(QStringLiteral("43210077902"), 1).section('|', 4, 4), kReal);
    for (const QString& provisorio : {QStringLiteral("43210077801"), QStringLiteral("43210078003"),
                                      QStringLiteral("43210078104")}) {
        EXPECT_EQ(pessoa(provisorio, 1).section('|', 0, 0), "4") << provisorio.toStdString();
    }
    // A held row that already names another new CPF keeps it.
    EXPECT_EQ(pessoa(QStringLiteral("43210077712"), 1).section('|', 4, 4), kOutroReal);
}

TEST_F(TrataCpfAceitoTest, QuemJaTemONovoCPFVemPrimeiro) {
    // Two people born the same day with one first name: the one who already
    // carries the inclusion's CPF is the one it names.
    segurado(QStringLiteral("43210077712"), 1, QStringLiteral("JOAO DA SILVA"),
             QStringLiteral("1980/06/15"), 777);
    segurado(QStringLiteral("43210077801"), 1, QStringLiteral("JOAO PEREIRA"),
             QStringLiteral("1980/06/15"), 778, kReal);
    mudaCodigo(kGrupo4321);
    ASSERT_EQ(importa({LinhaPadrao{.cpf = kReal, .nome = "JOAO NOVO"}.monta()}),
              Resultado::Aplicada);
    // The inclusion merges into the row already carrying kReal; the other JOAO keeps movement 4
    // and his own name.
    EXPECT_EQ(pessoa(kReal, 1), "(none)");
    EXPECT_EQ(pessoa(QStringLiteral("43210077801"), 1).section('|', 0, 1), "2|JOAO NOVO");
    EXPECT_EQ(pessoa(QStringLiteral("43210077712"), 1).section('|', 0, 1), "4|JOAO DA SILVA");
}

TEST_F(TrataCpfAceitoTest, DuasInclusoesParaOMesmoSegurado) {
    segurado(QStringLiteral("43210077712"), 1, QStringLiteral("JOAO DA SILVA"),
             QStringLiteral("1980/06/15"), 777);
    mudaCodigo(kGrupo4321);
    ASSERT_EQ(importa({LinhaPadrao{.cpf = kReal, .nome = "JOAO SANTOS"}.monta(),
                       LinhaPadrao{.cpf = kOutroReal, .nome = "JOAO PEREIRA"}.monta()}),
              Resultado::Aplicada);
    // The first one met is merged; the second carries another CPF and stays.
    const bool primeiroReal = pessoa(kReal, 1) == u"(none)";
    const QString identificado = primeiroReal ? kReal : kOutroReal;
    const QString pendente = primeiroReal ? kOutroReal : kReal;
    EXPECT_EQ(pessoa(identificado, 1), "(none)");
    EXPECT_EQ(pessoa(pendente, 1).section('|', 0, 0), "1");
    EXPECT_EQ(pessoa(QStringLiteral("43210077712"), 1).section('|', 4, 4), identificado);
}

TEST_F(TrataCpfAceitoTest, ConjugeComSeuTipoESeuTitular) {
    segurado(kTitular, 1, QStringLiteral("JOAO DA SILVA"), QStringLiteral("1980/06/15"), 100);
    // The held spouse has type 2, the titular's CPF as its link, and 25000 of capital.
    segurado(QStringLiteral("43210077812"), 2, QStringLiteral("MARIA SILVA"),
             QStringLiteral("1982/02/02"), 778, QStringLiteral("0"), kTitular, 25000);
    mudaCodigo(kGrupo4321);
    // Matched within type 2 and with the same titular and birth date.
    LinhaPadrao conjuge{.tipo = "2", .cpf = kReal, .nome = "MARIA S OLIVEIRA", .sexo = "2"};
    conjuge.nascimento = QStringLiteral("02021982");
    conjuge.cpfTitular = kTitular;
    ASSERT_EQ(importa({conjuge.monta()}), Resultado::Aplicada);
    ASSERT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();

    EXPECT_EQ(pessoa(kReal, 2), "(none)");
    EXPECT_EQ(coberturas(kReal, 2), QStringList());
    const QString conjugeIdentificado = pessoa(QStringLiteral("43210077812"), 2);
    EXPECT_EQ(conjugeIdentificado.section('|', 0, 2), "2|MARIA S OLIVEIRA|1982/02/02");
    // The merged spouse keeps the titular's CPF in MOV_IDTITCONJ.
    EXPECT_EQ(conjugeIdentificado.section('|', 4, 6), kReal + "|" + kTitular + "|S");
    // Half the titular's capital, as the plan gives a spouse.
    const QStringList cob = coberturas(QStringLiteral("43210077812"), 2);
    ASSERT_EQ(cob.size(), 1);
    // 25000 is half of the titular's 50000.
    EXPECT_TRUE(cob[0].startsWith("930/19=25000/")) << cob[0].toStdString();
    // The titular is not touched.
    EXPECT_EQ(pessoa(kTitular, 1).section('|', 0, 1), "4|JOAO DA SILVA");
}

TEST_F(TrataCpfAceitoTest, MassaTodaMarcaOSeguradoIdentificado) {
    segurado(QStringLiteral("43210077712"), 1, QStringLiteral("JOAO DA SILVA"),
             QStringLiteral("1980/06/15"), 777);
    mudaCodigo(kGrupo4321);
    // In mass mode the line's movement type is "0".
    ASSERT_EQ(importa({LinhaPadrao{.mov = "0", .cpf = kReal, .nome = "JOAO NOVO"}.monta()}, true),
              Resultado::Aplicada);
    EXPECT_EQ(pessoa(kReal, 1), "(none)");
    // The held row's import flag is "S" after the merge.
    EXPECT_EQ(pessoa(QStringLiteral("43210077712"), 1).section('|', 6, 6), "S");
    // So the offer of the people the file left out does not name him.
    EXPECT_TRUE(importacao->segurosAusentes().empty());
}

// A failure inside one identification undoes all of it: the insured keeps
// his row and the inclusion stays.
TEST_F(TrataCpfAceitoTest, FalhaDesfazAIdentificacao) {
    // The first trigger aborts the change of MOV_CPF_NOVO on the held row; the second aborts any
    // delete from MOVIMENTO, which removing the inclusion needs.
    const std::vector<std::pair<const char*, QString>> falhas = {
        {"na alteracao",
         QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE OF MOV_CPF_NOVO ON MOVIMENTO "
                        "WHEN NEW.MOV_CPF_NOVO <> OLD.MOV_CPF_NOVO "
                        "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")},
        {"na retirada da inclusao",
         QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON MOVIMENTO "
                        "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")},
    };
    for (const auto& [nome, gatilho] : falhas) {
        // The trigger from the last round is dropped first, or its delete trigger would abort the
        // deletes that follow.
        ctx.Conexao_Banco.execute(QStringLiteral("DROP TRIGGER IF EXISTS falha"));
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB"));
        if (ctx.Subgrupo_Atual.Codigo != kGrupo1) {
            mudaCodigo(kGrupo1);
        }
        segurado(QStringLiteral("43210077712"), 1, QStringLiteral("JOAO DA SILVA"),
                 QStringLiteral("1980/06/15"), 777);
        mudaCodigo(kGrupo4321);
        ctx.Conexao_Banco.execute(gatilho);
        // The import must end with the database error raised as a platform::Error from IMPORTACAO;
        // returning normally fails the case.
        try {
            importa({LinhaPadrao{.cpf = kReal, .nome = "JOAO NOVO"}.monta()});
            ADD_FAILURE() << nome << ": no failure";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.source(), "IMPORTACAO") << nome;
            EXPECT_TRUE(e.description().contains("disco cheio")) << nome;
        }
        // Both the inclusion and the held row and coverage are as they were before the import.
        EXPECT_EQ(pessoa(kReal, 1).section('|', 0, 1), "1|JOAO NOVO") << nome;
        EXPECT_EQ(pessoa(QStringLiteral("43210077712"), 1), "4|JOAO DA SILVA|1980/06/15|5000|0|0|S")
            << nome;
        EXPECT_EQ(coberturas(QStringLiteral("43210077712"), 1), QStringList({"930/19=50000/0"}))
            << nome;
    }
    ctx.Conexao_Banco.execute(QStringLiteral("DROP TRIGGER IF EXISTS falha"));
}

}  // namespace
