/*
 * Tests the old-layout import in two ways. passa runs only LayoutAntigo's first pass and reads
 * back the intermediate file it writes. importa runs the whole ImportacaoArquivo and leaves its
 * results in the movement tables. Each test builds its input with LinhaAntiga and calls armazenado
 * beforehand so that alterations and exclusions find a stored insured. Rejections are read from
 * the AvisosGravados fixture as strings of the form "name|errors", and record fields are checked
 * either by splitting with Separa_Linha_Movimento_Cob or by 1-based position.
 */
#include "kormov/import/LayoutAntigo.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/LinhasMovimento.h"
#include "kormov/import/ImportacaoArquivo.h"
#include "tests/kormov/import/ImportacaoFixture.h"
#include "tests/kormov/import/LinhaAntiga.h"

#include <gtest/gtest.h>

namespace {

using namespace importtest;
using platform::ui::MessageBoxSeam;
using Resultado = kormov::ImportacaoArquivo::Resultado;

// A third valid CPF, which no test stores unless it calls armazenado for it. The "exclusao de
// ninguem" case depends on it being unknown.
const QString kTerceiro = cpfValido(555888222);

// A header and a trailer placed around data lines. The first test shows that the first pass counts
// them but writes no record for them.
const QString kCabecalho = QStringLiteral("0CABECALHO DO ARQUIVO 20250101");
const QString kTrailer = QStringLiteral("9000003");

class LayoutAntigoTest : public ImportacaoTest {
protected:
    void SetUp() override {
        ImportacaoTest::SetUp();
        // The import type is set on the sub-group before any test runs a pass. LayoutProprioTest
        // sets a different value for its own layout.
        ctx.Subgrupo_Atual.SBG_TPIMPORT = 3;
    }

    // The first pass alone; the intermediate file's lines.
    QStringList passa(const QStringList& linhas) {
        estado.iniciaExecucao(false);
        // The layout shares estado and avisos with the fixture, so counters, the output path and
        // rejections stay readable after the call returns.
        kormov::LayoutAntigo layout(ctx, estado, avisos);
        EXPECT_TRUE(layout.LAYOUT_ANTIGO_OK(arquivo(linhas)));
        // The pass leaves the path of its intermediate file in estado.Arquivo_Caminho; its name is
        // "LAYOUT_ANTIGO_" followed by the sub-group and ".txt".
        EXPECT_EQ(estado.Arquivo_Caminho,
                  path(QStringLiteral("LAYOUT_ANTIGO_") + kGrupo1 + ".txt"));
        // Each record ends in CRLF, so splitting yields one empty element after the last record,
        // and the next step drops it. An empty file splits to [""], which becomes an empty list,
        // and that is what the rejected cases expect.
        QStringList registros = platform::text::decodeWindows1252(
                                    read(QStringLiteral("LAYOUT_ANTIGO_") + kGrupo1 + ".txt"))
                                    .split(QStringLiteral("\r\n"));
        registros.removeLast();
        return registros;
    }

    // Both passes, as the import window runs them.
    Resultado importa(const QStringList& linhas) {
        // Message boxes recorded by an earlier run are cleared, so only this run's boxes remain.
        MessageBoxSeam::clear();
        // The importer is kept as a member so that tests can read estado() after executa returns.
        importacao = std::make_unique<kormov::ImportacaoArquivo>(ctx, avisos);
        return importacao->executa(arquivo(linhas), false);
    }

    kormov::EstadoImportacao estado;
    AvisosGravados avisos;
    std::unique_ptr<kormov::ImportacaoArquivo> importacao;
};

TEST_F(LayoutAntigoTest, RegistroAuxiliarDeInclusaoEExclusao) {
    LinhaAntiga inclusao{.cpf = kTitular};
    inclusao.nome = QStringLiteral("joao d'avila");
    inclusao.estadoCivil = QStringLiteral("D");
    inclusao.cargo = QStringLiteral("gerente");
    inclusao.matricula = QStringLiteral("0000012345");
    inclusao.capital1 = QStringLiteral("50000");
    inclusao.capital2 = QStringLiteral("1100");
    inclusao.capital3 = QStringLiteral("1200");
    inclusao.capital4 = QStringLiteral("1300");
    inclusao.capital298 = QStringLiteral("2980");
    inclusao.capital313 = QStringLiteral("3130");
    inclusao.documento = QStringLiteral("4827391");
    inclusao.digito = QStringLiteral("X");
    inclusao.orgao = QStringLiteral("ssp");
    inclusao.emissao = QStringLiteral("10052001");
    LinhaAntiga exclusao{.mov = "CAN", .cpf = kOutro};
    exclusao.nome = QStringLiteral("NOME QUE NAO VAI");
    exclusao.salario = QStringLiteral("abc");
    // kOutro is stored so that the CAN line finds an insured; without it the exclusion would be
    // rejected, as in "exclusao de ninguem". The exclusion is accepted even though its salary is
    // "abc".
    armazenado(kOutro, 1, 4);

    const QStringList registros =
        passa({kCabecalho, inclusao.monta(), QString(), exclusao.monta(), kTrailer});
    // On failure, the rejection list is printed to show which line was refused and why.
    ASSERT_EQ(registros.size(), 2) << avisos.rejeitados.join('\n').toStdString();
    // Header, blank line and trailer are counted, not read.
    EXPECT_EQ(estado.Qtd_Registros, 5);
    EXPECT_EQ(estado.Qtd_Aceitos, 2);
    EXPECT_EQ(avisos.linhas, 5);
    EXPECT_TRUE(avisos.esperas.contains("Aguarde - Validando ..."));

    const QString& r = registros[0];
    // An inclusion record has the fixed width that Separa_Linha_Movimento_Cob expects.
    ASSERT_EQ(r.size(), kormov::kTamanhoLinhaMovimentoCob);
    kormov::RegistroMovimento lido;
    std::vector<std::pair<int, double>> lidas;
    // The callback runs once per coverage. Each coverage is stored under the key
    // ramo*1000+cobertura, so branch 930, coverage 19 becomes 930019.
    kormov::Separa_Linha_Movimento_Cob(lido, ctx.Subgrupo_Atual, r,
                                       [&lidas](qint16 ramo, qint16 cobertura, double capital) {
                                           lidas.emplace_back(ramo * 1000 + cobertura, capital);
                                       });
    EXPECT_EQ(lido.Tipo_Movimento, "1");
    EXPECT_EQ(lido.Tipo, "1");
    EXPECT_EQ(lido.CPF.toLongLong(), kTitular.toLongLong());
    // The apostrophe becomes a space and the name is upper-cased; "joao d'avila" reads back as
    // "JOAO D AVILA".
    EXPECT_EQ(lido.Nome.trimmed(), "JOAO D AVILA");
    EXPECT_EQ(lido.Data_Nascimento, kormov::serialData(QDate(1980, 6, 15)));
    EXPECT_EQ(lido.Sexo, "1");
    EXPECT_EQ(lido.Estado_Civil, "4");
    EXPECT_EQ(lido.Matricula.trimmed(), "0000012345");
    EXPECT_EQ(lido.Documento_Numero.trimmed(), "4827391");
    EXPECT_EQ(lido.Documento_Digito.texto(), "X");
    EXPECT_EQ(lido.Documento_Orgao.trimmed(), "SSP");
    EXPECT_EQ(lido.Plano.toInt(), 1);
    EXPECT_EQ(lido.Cargo.trimmed(), "GERENTE");
    EXPECT_EQ(lido.Admissao, kormov::serialData(QDate(2020, 3, 1)));
    // The salary was left at LinhaAntiga's default, so this checks how that default is carried
    // into the record.
    EXPECT_EQ(lido.Salario.toLongLong(), 500000);
    EXPECT_EQ(lido.Data_Movimento, kormov::serialData(QDate(2025, 1, 1)));
    // A holder line carries a zero holder CPF.
    EXPECT_EQ(lido.CPF_Titular.toLongLong(), 0);
    // The value at 313 is the fifth capital (coverage 54), the one at 298
    // the sixth (coverage 55).
    const std::vector<std::pair<int, double>> esperados = {{930019, 50000}, {817027, 1100},
                                                           {817035, 1200},  {817051, 1300},
                                                           {817054, 3130},  {817055, 2980}};
    EXPECT_EQ(lidas, esperados);

    // An exclusion is its identification only, the name left blank.
    EXPECT_EQ(registros[1],
              QStringLiteral("301") + QString(kOutro).rightJustified(12, u'0') + QString(40, u' '));
}

// One rejected-line case: a label for failure output, the line to build, and the exact error text
// expected after the name and '|'.
struct CasoRejeitado {
    const char* nome;
    LinhaAntiga linha;
    const char* erro;
};

TEST_F(LayoutAntigoTest, LinhasRejeitadas) {
    // Only kOutro is stored, so an ALT for kTitular and a CAN for kTerceiro both target someone
    // absent.
    armazenado(kOutro, 1, 4);
    const std::vector<CasoRejeitado> casos = {
        // The shared checks cannot tell the age of an unknown movement.
        {"tipo de movimento", {.mov = "XYZ", .cpf = kTitular}, "Tipo Mov. / Idade / "},
        // The plan's own rule for a spouse speaks too.
        {"conjuge", {.tipo = "01", .cpf = kTitular}, "Tit.Conj / Tipo Conjuge / "},
        {"cpf", {.cpf = "11144477700"}, "CPF Inválido / "},
        {"cpf com letras", {.cpf = "1114447773A"}, "CPF Inválido / "},
        {"nascimento futuro", {.cpf = kTitular, .nascimento = "01012099"}, "Data Nasc. / "},
        {"nascimento vazio", {.cpf = kTitular, .nascimento = ""}, "Data Nasc. / "},
        {"nascimento invalido", {.cpf = kTitular, .nascimento = "31021980"}, "Data Nasc. / "},
        {"estado civil", {.cpf = kTitular, .estadoCivil = "X"}, "Est.Civil / "},
        {"sexo", {.cpf = kTitular, .sexo = "1"}, "Sexo / "},
        {"sexo vazio", {.cpf = kTitular, .sexo = ""}, "Sexo / "},
        {"admissao vazia", {.cpf = kTitular, .admissao = ""}, "Data Admissão / "},
        {"admissao apos o periodo", {.cpf = kTitular, .admissao = "01012026"}, "Data Admissão / "},
        {"salario com letras", {.cpf = kTitular, .salario = "ABC"}, "Salário / "},
        {"alteracao de ninguem",
         {.mov = "ALT", .cpf = kTitular},
         "Tentativa de alteração de Segurado inexistente nesta apólice/grupo. /"},
        {"exclusao de ninguem",
         {.mov = "CAN", .cpf = kTerceiro},
         "Tentativa de exclusão de Segurado inexistente nesta apólice/grupo. /"},
        {"plano", {.plano = "0009", .cpf = kTitular}, "Plano / "},
    };
    // Each case runs its own pass, and the rejection list is cleared first so that each assertion
    // sees one entry.
    for (const CasoRejeitado& caso : casos) {
        avisos.rejeitados.clear();
        LinhaAntiga linha = caso.linha;
        // A fixed name is set so that the expected rejection can be built as name|error.
        linha.nome = QStringLiteral("FULANO");
        // A rejected line writes nothing, so the intermediate file decodes to an empty list.
        EXPECT_TRUE(passa({linha.monta()}).isEmpty()) << caso.nome;
        // An exclusion line carries no name.
        const QString nome = linha.mov == u"CAN" ? QString() : QStringLiteral("FULANO");
        EXPECT_EQ(avisos.rejeitados, QStringList(nome + u'|' + caso.erro)) << caso.nome;
    }
    avisos.rejeitados.clear();
    // Even an exclusion of a stored insured is checked for holder/spouse, and it is rejected with
    // an empty name.
    passa({LinhaAntiga{.mov = "CAN", .tipo = "01", .cpf = kOutro}.monta()});
    EXPECT_EQ(avisos.rejeitados, QStringList("|Tit.Conj / "));
}

TEST_F(LayoutAntigoTest, CamposOpcionaisAceitos) {
    // Plan 2 computes its capital without a salary.
    LinhaAntiga semSalario{.plano = "0002", .cpf = kTitular, .estadoCivil = "", .salario = ""};
    // A female, divorced holder; the record writes sex and marital status as "24".
    LinhaAntiga divorciada{.cpf = kOutro, .sexo = "F", .estadoCivil = "D"};
    LinhaAntiga alteracao{.mov = "ALT", .cpf = kTerceiro, .estadoCivil = "V"};
    // kTerceiro is stored so that the ALT line is accepted.
    armazenado(kTerceiro, 1, 4);
    const QStringList registros =
        passa({semSalario.monta(), divorciada.monta(), alteracao.monta()});
    ASSERT_EQ(registros.size(), 3) << avisos.rejeitados.join('\n').toStdString();
    // The lambda takes 1-based record positions; position 130 with width 8 reads characters 129 to
    // 136 of the QString.
    auto campo = [](const QString& registro, int posicao, int largura) {
        return registro.mid(posicao - 1, largura);
    };
    // Sex at 64, marital status at 65, salary (8 digits) at 130.
    EXPECT_EQ(campo(registros[0], 65, 1), "5");
    EXPECT_EQ(campo(registros[0], 130, 8), "00000000");
    EXPECT_EQ(campo(registros[1], 64, 2), "24");
    EXPECT_EQ(campo(registros[1], 130, 8), "00500000");
    // An alteration record starts with "2", where an inclusion starts with "1".
    EXPECT_EQ(campo(registros[2], 1, 1), "2");
    EXPECT_EQ(campo(registros[2], 65, 1), "3");
}

// Whatever the last line holds, every accepted line is applied and every
// rejected one listed.
TEST_F(LayoutAntigoTest, UltimaLinhaDeQualquerTipo) {
    const LinhaAntiga boa{.cpf = kTitular};
    // The bad sex "X" makes this the only rejected line in each file.
    const LinhaAntiga ruim{.cpf = kOutro, .nome = "MARIA RUIM", .sexo = "X"};
    const LinhaAntiga outraBoa{.cpf = kTerceiro, .nome = "PEDRO SOUZA"};
    const std::vector<std::pair<const char*, QStringList>> arquivos = {
        {"termina rejeitada", {kCabecalho, boa.monta(), outraBoa.monta(), ruim.monta()}},
        {"termina no trailer", {kCabecalho, boa.monta(), ruim.monta(), outraBoa.monta(), kTrailer}},
        {"termina aceita", {ruim.monta(), boa.monta(), outraBoa.monta()}},
    };
    // The rejected line sits last, in the middle before a trailer, and first, to show that its
    // place does not stop the others being applied.
    for (const auto& [nome, linhas] : arquivos) {
        // The movement tables are emptied so that contaMovimento counts only this file's rows.
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB"));
        avisos.rejeitados.clear();
        ASSERT_EQ(importa(linhas), Resultado::Aplicada) << nome;
        EXPECT_EQ(avisos.rejeitados, QStringList("MARIA RUIM|Sexo / ")) << nome;
        EXPECT_EQ(importacao->estado().Qtd_Desprezados, 1) << nome;
        EXPECT_EQ(importacao->estado().Qtd_Aceitos, 2) << nome;
        EXPECT_EQ(contaMovimento(), 2) << nome;
        EXPECT_EQ(movimento(kTitular, 1).section('|', 0, 0), "1") << nome;
        EXPECT_EQ(movimento(kTerceiro, 1).section('|', 2, 2).trimmed(), "PEDRO SOUZA") << nome;
        // No movement exists for the rejected CPF.
        EXPECT_EQ(movimento(kOutro, 1), "(none)") << nome;
        // The old layout never asks whether the file is the whole population.
        EXPECT_FALSE(importacao->estado().Massa_Toda);
    }
    // The intermediate file never outlives the run.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("LAYOUT_ANTIGO_") + kGrupo1 + ".txt")));
}

TEST_F(LayoutAntigoTest, InclusaoAlteracaoEExclusaoAplicadas) {
    // Both targets of the ALT and CAN lines are stored beforehand; otherwise both would be
    // rejected as nonexistent.
    armazenado(kOutro, 1, 4);
    armazenado(kTerceiro, 1, 4);
    LinhaAntiga inclusao{.cpf = kTitular, .nome = "ANA PAULA", .sexo = "F"};
    // The salary in the line is in hundredths: 800000 is stored as 8000 in field 16 of the
    // movement row.
    inclusao.salario = QStringLiteral("800000");
    LinhaAntiga alteracao{.mov = "ALT", .cpf = kOutro, .nome = "JOAO DA SILVA"};
    alteracao.salario = QStringLiteral("900000");
    LinhaAntiga exclusao{.mov = "CAN", .cpf = kTerceiro};
    ASSERT_EQ(
        importa({kCabecalho, inclusao.monta(), alteracao.monta(), exclusao.monta(), kTrailer}),
        Resultado::Aplicada);
    EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();

    const QStringList incluido = movimento(kTitular, 1).split('|');
    EXPECT_EQ(incluido[0], "1");
    EXPECT_EQ(incluido[2].trimmed(), "ANA PAULA");
    EXPECT_EQ(incluido[3], "1980/06/15");
    EXPECT_EQ(incluido[4], "2");
    EXPECT_EQ(incluido[16], "8000");
    // One coverage row per insured, shown as branch/coverage=capital/extra.
    EXPECT_EQ(cobs(kTitular, 1), QStringList({"930/19=80000/0"}));

    const QStringList alterado = movimento(kOutro, 1).split('|');
    EXPECT_EQ(alterado[0], "2");
    EXPECT_EQ(alterado[16], "9000");
    EXPECT_EQ(cobs(kOutro, 1), QStringList({"930/19=90000/0"}));

    // The exclusion leaves the stored insured's row with movement type 7, not deleted.
    EXPECT_EQ(movimento(kTerceiro, 1).section('|', 0, 0), "7");
}

}  // namespace
