/*
 * Runs the whole import of a file built from LinhaPadrao lines, then checks the MOVIMENTO rows and
 * capitals it leaves, the rejections AvisosGravados recorded, the counters in the import state and
 * the totals message shown. Each importa clears the recorded messages and creates a new
 * ImportacaoArquivo that shares the fixture's avisos; it stays alive, so a test can then read its
 * state or ask for and exclude absent people. The cases cover inclusions, alterations, unchanged
 * lines, exclusions, duplicates, a spouse before its titular, a failure that rolls everything
 * back, whole-population runs and scale choice by scale type. One test instead calls the
 * validation and import steps itself, so it can change the state between them.
 */
#include "kormov/import/Importacao.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/import/ImportacaoArquivo.h"
#include "kormov/import/ValidacaoImportacao.h"
#include "tests/kormov/import/ImportacaoFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace importtest;
using platform::ui::MessageBoxSeam;
using Resultado = kormov::ImportacaoArquivo::Resultado;

const QString kFilho = cpfValido(444777111);

// The rows as the import leaves them: one text per column, "|" between.
// TPMOV|IDTITCONJ|NOME|DTNASC|SEXO|ESTCIVIL|MATRICULA|DOCTO_NUM|DOCTO_DIG|
// DOCTO_ORGAO|DOCTO_EMISS|PLANO|CARGO|ADMISSAO|DTINICVIG|DTMOV|SALARIO|
// SALARIO_ANT|CERTIFIC|CERTIFIC_TIT|CPF_NOVO|BENEF|BENEFANT|FLAG_PROPOSTA|
// GRUPO_DE|PLANO_DE|FLGIMPORT|FLGDUPL
class SegundaPassagemTest : public ImportacaoTest {
protected:
    // Messages are cleared first, so totais finds only this run's box; the object is kept in the
    // member for the calls that follow.
    Resultado importa(const QStringList& linhas, bool massaToda = false) {
        MessageBoxSeam::clear();
        importacao = std::make_unique<kormov::ImportacaoArquivo>(ctx, avisos);
        return importacao->executa(arquivo(linhas), massaToda);
    }
    // Valid only after importa has run.
    const kormov::EstadoImportacao& estado() { return importacao->estado(); }
    QString totais() {
        // Returns the first box whose text starts with the closing header, or an empty text when
        // none was shown, as after a failure.
        for (const auto& m : MessageBoxSeam::shown()) {
            if (m.text.startsWith("Processo de Importação Finalizado!")) {
                return m.text;
            }
        }
        return {};
    }
    // Builds the totals text with CR between lines and 34 spaces after the header; (2, 1, 1) gives
    // "processados -> 2", "aceitos     -> 1" and "Desprezados  -> 1".
    static QString totaisEsperados(int processados, int aceitos, int desprezados) {
        return QStringLiteral("Processo de Importação Finalizado! \r") + QString(34, u' ') +
               QStringLiteral(
                   "\rTotal de registros processados -> %1"
                   "\rTotal de registros aceitos     -> %2"
                   "\rTotal de registros Desprezados  -> %3")
                   .arg(processados)
                   .arg(aceitos)
                   .arg(desprezados);
    }

    AvisosGravados avisos;
    std::unique_ptr<kormov::ImportacaoArquivo> importacao;
};

// An included line stores the name and registration padded to their layout widths of 40 and 15;
// rows completed from armazenado hold them unpadded.
const QString kNome40 = QString("JOAO DA SILVA").leftJustified(40);
const QString kMatricula15 = QString("M-100").leftJustified(15);

TEST_F(SegundaPassagemTest, InclusoesDeTitularConjugeEDependente) {
    // Set only here, for the inclusion test; the fixture otherwise sets SBG_IMPRDPS to "N".
    ctx.Subgrupo_Atual.SBG_IMPRDPS = QStringLiteral("S");
    LinhaPadrao titular{.cpf = kTitular};
    titular.beneficiario = QStringLiteral("2");
    titular.documento = QStringLiteral("4827391");
    titular.digito = QStringLiteral("X");
    titular.orgao = QStringLiteral("SSP");
    titular.emissao = QStringLiteral("10052001");
    // The optional 817/27 capital is written as "30.000" and is expected back as 30000.
    titular.capitais[1] = QStringLiteral("30.000");
    LinhaPadrao conjuge{.tipo = "2", .cpf = kConjuge, .nome = "MARIA SILVA", .sexo = "2"};
    conjuge.cpfTitular = kTitular;
    // Plan 2: a fixed capital, and a dependant at 10% of it.
    LinhaPadrao outro{.cpf = kOutro, .nome = "PEDRO SOUZA", .plano = "0002"};
    // Admitted on 20/12/2024, after the last send of 2024/12/10 and before the 2025/01/01 start.
    outro.admissao = QStringLiteral("20122024");  // since the last send
    LinhaPadrao filho{.tipo = "3", .cpf = kFilho, .nome = "ANA SOUZA", .plano = "0002"};
    filho.nascimento = QStringLiteral("01012010");
    filho.cpfTitular = kOutro;

    ASSERT_EQ(importa({titular.monta(), conjuge.monta(), outro.monta(), filho.monta()}),
              Resultado::Aplicada);
    EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();
    EXPECT_EQ(contaMovimento(), 4);
    // Dates of birth and admission come back as year/month/day, the document date as
    // day/month/year, and the document fields padded to 12, 1 and 6; start of cover and movement
    // date are both the period start.
    EXPECT_EQ(movimento(kTitular, 1),
              "1|0|" + kNome40 + "|1980/06/15|1|2|" + kMatricula15 +
                  "|4827391     |X|SSP   |10/05/2001|1|ANALISTA  |2020/03/01|2025/01/01|2025/01/01|"
                  "5000|0|0|0|0|2|2|N|0|0||S");
    // 930/19 is ten salaries, 10 × 5000 = 50000; 817/27 is the 30000 from the line.
    EXPECT_EQ(cobs(kTitular, 1), QStringList({"817/27=30000/0", "930/19=50000/0"}));
    EXPECT_EQ(movimento(kConjuge, 2),
              "1|" + kTitular + "|" + QString("MARIA SILVA").leftJustified(40) +
                  "|1980/06/15|2|2|" + kMatricula15 +
                  "|            | |      |00/00/0000|1|"
                  "ANALISTA  |2025/01/01|2025/01/01|2025/01/01|5000|0|0|0|0|1|1|S|0|0||S");
    // Half the titular's capitals: 50000 / 2 = 25000 and 30000 / 2 = 15000.
    EXPECT_EQ(cobs(kConjuge, 2), QStringList({"817/27=15000/0", "930/19=25000/0"}));
    // Admitted between the last send and the period: covered a month earlier.
    EXPECT_EQ(movimento(kOutro, 1).section('|', 14, 15), "2024/12/01|2024/12/01");
    EXPECT_EQ(cobs(kOutro, 1), QStringList({"930/19=30000/0"}));
    EXPECT_EQ(movimento(kFilho, 3).section('|', 0, 1), "1|" + kOutro);
    // 10% of plan 2's fixed 30000.
    EXPECT_EQ(cobs(kFilho, 3), QStringList({"930/19=3000/0"}));

    EXPECT_EQ(totais(), totaisEsperados(4, 4, 0));
    EXPECT_EQ(MessageBoxSeam::shown().back().icon, platform::ui::Icon::Information);
    // The intermediate file is gone once applied.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("LAYOUT_VNV_") + kGrupo1 + ".txt")));
    // The second wait message; value() gives an empty text if fewer were shown.
    EXPECT_EQ(avisos.esperas.value(1), "Aguarde - Carregando ...");
}

TEST_F(SegundaPassagemTest, ProporcaoPeloPlanoETipoDaPropriaLinha) {
    // The spouse's plan 1 pays half; plan 2, loaded last by the line before,
    // would pay a tenth to a type 3.
    LinhaPadrao titular{.cpf = kTitular};
    LinhaPadrao outro{.cpf = kOutro, .nome = "PEDRO SOUZA", .plano = "0002"};
    LinhaPadrao conjuge{.tipo = "2", .cpf = kConjuge, .nome = "MARIA SILVA", .sexo = "2"};
    conjuge.cpfTitular = kTitular;
    // The plan-2 line comes just before the spouse, so the spouse's share must come from its own
    // line's plan and type: 25000 is half of 50000 and not a tenth.
    ASSERT_EQ(importa({titular.monta(), outro.monta(), conjuge.monta()}), Resultado::Aplicada);
    EXPECT_EQ(cobs(kConjuge, 2), QStringList({"930/19=25000/0"}));
}

TEST_F(SegundaPassagemTest, AlteracaoRecalculaECompletaComOArmazenado) {
    // Stored with movement 4 and capitals 50000/40000 and 20000/20000; the spouse is stored too,
    // so the test can check that the spouse follows.
    armazenado(kTitular, 1, 4);
    capitalPessoa(kGrupo1, kTitular.toDouble(), 1, 930, 19, 50000, 40000);
    capitalPessoa(kGrupo1, kTitular.toDouble(), 1, 817, 27, 20000, 20000);
    armazenado(kConjuge, 2, 4, 1, kTitular);
    LinhaPadrao linha{.mov = "2", .cpf = kTitular, .salario = "0600000"};
    linha.capitais[1] = QStringLiteral("20000");
    ASSERT_EQ(importa({linha.monta()}), Resultado::Aplicada);
    // Admission and start of cover as stored; the salary in currency units.
    EXPECT_EQ(movimento(kTitular, 1),
              "2|0|JOAO DA SILVA|1980/06/15|1|2|M-100|| ||00/00/0000|1|ANALISTA|2020/03/01|"
              "2020/03/01|2025/01/01|6000|0|777|777|0|1|1|S|||S|S");
    // Ten salaries, 10 × 6000 = 60000, keeping the second amount 40000; 817/27 takes the line's
    // 20000.
    EXPECT_EQ(cobs(kTitular, 1), QStringList({"817/27=20000/0", "930/19=60000/40000"}));
    // The spouse follows the titular's new capitals.
    EXPECT_EQ(cobs(kConjuge, 2), QStringList({"817/27=10000/0", "930/19=30000/0"}));
}

TEST_F(SegundaPassagemTest, AlteracaoNaoMudaOPlanoDoTitular) {
    armazenado(kTitular, 1, 2);
    LinhaPadrao linha{.mov = "2", .cpf = kTitular, .plano = "0002", .salario = "0600000"};
    ASSERT_EQ(importa({linha.monta()}), Resultado::Aplicada);
    // Field 11 (plan) stays 1 although the line asks for 0002, while field 16 (salary) changes to
    // 6000.
    EXPECT_EQ(movimento(kTitular, 1).section('|', 11, 11), "1");
    EXPECT_EQ(movimento(kTitular, 1).section('|', 16, 16), "6000");
}

TEST_F(SegundaPassagemTest, AlteracaoSemColunasDeCoberturaMantemAsOpcionais) {
    armazenado(kTitular, 1, 2);
    capitalPessoa(kGrupo1, kTitular.toDouble(), 1, 930, 19, 50000, 40000);
    capitalPessoa(kGrupo1, kTitular.toDouble(), 1, 817, 27, 20000, 20000);
    LinhaPadrao linha{.mov = "2", .cpf = kTitular, .salario = "0600000"};

    kormov::EstadoImportacao estado;
    // The same steps run here in order: start the run, load the plan coverages, validate the file
    // (which sets Arquivo_Caminho), then import.
    estado.iniciaExecucao(false);
    kormov::Carrega_Coberturas_Plano(ctx, QString());
    kormov::ValidacaoImportacao(ctx, estado, avisos).LAYOUT_VANTORA_OK(arquivo({linha.monta()}));
    // Cleared between validation and import, so the import takes the line as having no coverage
    // columns: the optional 20000 is kept and only 930/19 is recalculated to 60000.
    estado.Layout_Com_Coberturas = false;
    kormov::Importacao(ctx, estado, avisos).IMPORTACAO(estado.Arquivo_Caminho);
    EXPECT_EQ(cobs(kTitular, 1), QStringList({"817/27=20000/0", "930/19=60000/40000"}));
}

TEST_F(SegundaPassagemTest, MesmosDadosSoMarcam) {
    armazenado(kTitular, 1, 2);
    capitalPessoa(kGrupo1, kTitular.toDouble(), 1, 930, 19, 50000, 40000);
    const QString antes = movimento(kTitular, 1);
    LinhaPadrao linha{.mov = "1", .cpf = kTitular};
    linha.capitais[0] = QStringLiteral("50000");
    ASSERT_EQ(importa({linha.monta()}), Resultado::Aplicada);
    // Only the last character changes, FLGDUPL (a single letter) becoming S; left(size - 1) drops
    // it from the old row.
    EXPECT_EQ(movimento(kTitular, 1), antes.left(antes.size() - 1) + "S");
    EXPECT_EQ(cobs(kTitular, 1), QStringList({"930/19=50000/40000"}));
}

TEST_F(SegundaPassagemTest, Exclusoes) {
    armazenado(kTitular, 1, 2);
    // This spouse has no line, but it is a pending inclusion under a titular being excluded, so it
    // is removed with its capitals.
    armazenado(kConjuge, 2, 1, 1, kTitular);  // pending inclusion: deleted
    capitalPessoa(kGrupo1, kConjuge.toDouble(), 2, 930, 19, 25000);
    armazenado(kFilho, 2, 5, 1, kTitular);  // transferred out: left alone
    armazenado(kOutro, 1, 1);               // pending inclusion
    capitalPessoa(kGrupo1, kOutro.toDouble(), 1, 930, 19, 30000);
    const QString cpf7 = cpfValido(555000111);
    armazenado(cpf7, 1, 7);
    const QString antes7 = movimento(cpf7, 1);
    const QString antes5 = movimento(kFilho, 2);

    ASSERT_EQ(importa({LinhaPadrao{.mov = "3", .cpf = kTitular}.monta(),
                       LinhaPadrao{.mov = "3", .cpf = kOutro}.monta(),
                       LinhaPadrao{.mov = "3", .cpf = cpf7}.monta()}),
              Resultado::Aplicada);
    // An active titular is not deleted: movement becomes 7, the movement date becomes the period
    // start and field 19 takes the certificate 777.
    EXPECT_EQ(movimento(kTitular, 1).section('|', 0, 0), "7");
    EXPECT_EQ(movimento(kTitular, 1).section('|', 15, 15), "2025/01/01");
    EXPECT_EQ(movimento(kTitular, 1).section('|', 19, 19), "777");
    EXPECT_EQ(movimento(kConjuge, 2), "(none)");
    EXPECT_TRUE(cobs(kConjuge, 2).isEmpty());
    // A transferred person keeps its row, with only FLGDUPL set to N.
    EXPECT_EQ(movimento(kFilho, 2), antes5.left(antes5.size() - 1) + "N");
    EXPECT_EQ(movimento(kOutro, 1), "(none)");
    EXPECT_TRUE(cobs(kOutro, 1).isEmpty());
    // An exclusion of someone already excluded only sets FLGDUPL to S.
    EXPECT_EQ(movimento(cpf7, 1), antes7.left(antes7.size() - 1) + "S");
}

TEST_F(SegundaPassagemTest, DuplicadoListadoEContado) {
    LinhaPadrao primeira{.cpf = kTitular};
    LinhaPadrao segunda{.cpf = kTitular, .nome = "JOAO DUPLICADO", .salario = "0900000"};
    ASSERT_EQ(importa({primeira.monta(), segunda.monta()}), Resultado::Aplicada);
    // The second line with the same CPF is rejected; the first is kept, so the salary stays 5000.
    EXPECT_EQ(avisos.rejeitados, QStringList({"JOAO DUPLICADO|CPF duplicado"}));
    EXPECT_TRUE(estado().Existe_Duplicado);
    EXPECT_EQ(estado().Qtd_Aceitos, 1);
    EXPECT_EQ(estado().Qtd_Desprezados, 1);
    // Duplicates are counted among the discarded lines but not listed by CPF.
    EXPECT_TRUE(estado().CPF_Desprezados.isEmpty());
    EXPECT_EQ(avisos.itensErro, 1);
    EXPECT_EQ(totais(), totaisEsperados(2, 1, 1));
    EXPECT_EQ(movimento(kTitular, 1).section('|', 16, 16), "5000");
}

TEST_F(SegundaPassagemTest, ConjugeComTitularMaisAdiante) {
    LinhaPadrao conjuge{.tipo = "2", .cpf = kConjuge, .nome = "MARIA SILVA", .sexo = "2"};
    conjuge.cpfTitular = kTitular;
    ASSERT_EQ(importa({conjuge.monta(), LinhaPadrao{.cpf = kTitular}.monta()}),
              Resultado::Aplicada);
    // A spouse is accepted only if its titular is stored or appeared on an earlier line; the later
    // titular is still included.
    EXPECT_EQ(avisos.rejeitados,
              QStringList({"MARIA SILVA|Titular não cadastrado nem incluído antes no arquivo / "}));
    EXPECT_EQ(estado().CPF_Desprezados, QStringList({kConjuge}));
    EXPECT_EQ(estado().Tipo_Desprezados, QStringList({"2"}));
    EXPECT_EQ(movimento(kConjuge, 2), "(none)");
    EXPECT_EQ(contaMovimento(), 1);
}

TEST_F(SegundaPassagemTest, FalhaDesfazOArquivoInteiro) {
    armazenado(kOutro, 1, 2);
    const QString antes = movimento(kOutro, 1);
    // The trigger aborts only the insert of kConjuge, which is the last line, after the other two
    // have been written.
    ctx.Conexao_Banco.execute(
        QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON MOVIMENTO WHEN NEW.MOV_CPF = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'recusado'); END")
            .arg(kConjuge));
    LinhaPadrao alteracao{.mov = "2", .cpf = kOutro, .salario = "0700000"};
    try {
        importa({alteracao.monta(), LinhaPadrao{.cpf = kTitular}.monta(),
                 LinhaPadrao{.cpf = kConjuge}.monta()});
        FAIL() << "the failure was not raised";
    } catch (const platform::Error& e) {
        // The error names the IMPORTACAO step and carries the database text.
        EXPECT_EQ(e.source(), "IMPORTACAO");
        EXPECT_TRUE(e.description().contains("recusado"));
    }
    // The whole file is undone: the alteration is reverted, no rows are added, no transaction is
    // left open, no totals are shown and the intermediate file is removed.
    EXPECT_EQ(movimento(kOutro, 1), antes);
    EXPECT_EQ(contaMovimento(), 1);
    EXPECT_FALSE(ctx.Conexao_Banco.inTransaction());
    EXPECT_TRUE(totais().isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("LAYOUT_VNV_") + kGrupo1 + ".txt")));
}

TEST_F(SegundaPassagemTest, MassaTodaOfereceOsAusentes) {
    armazenado(kTitular, 1, 2);
    armazenado(kConjuge, 2, 2, 1, kTitular);
    armazenado(kOutro, 1, 4);  // absent: offered
    armazenado(kFilho, 1, 2);  // its line is rejected: spared
    const QString cpf5 = cpfValido(555000111);
    armazenado(cpf5, 1, 5);  // transferred out: never offered
    ctx.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_NOME = ? WHERE MOV_CPF = ?"),
                              {QStringLiteral("PEDRO SOUZA"), kOutro.toLongLong()});

    LinhaPadrao titular{.mov = "0", .cpf = kTitular};
    LinhaPadrao conjuge{.mov = "0", .tipo = "2", .cpf = kConjuge, .sexo = "2"};
    conjuge.cpfTitular = kTitular;
    LinhaPadrao rejeitada{.mov = "0", .cpf = kFilho, .sexo = "X"};
    LinhaPadrao nova{.mov = "0", .cpf = cpfValido(666000222), .nome = "NOVA PESSOA"};
    ASSERT_EQ(importa({titular.monta(), conjuge.monta(), rejeitada.monta(), nova.monta()}, true),
              Resultado::Aplicada);
    // Lines of a whole-population file set FLGIMPORT and FLGDUPL (fields 26 and 27) to S for new
    // and for stored people.
    EXPECT_EQ(movimento(cpfValido(666000222), 1).section('|', 26, 27), "S|S");
    EXPECT_EQ(movimento(kTitular, 1).section('|', 26, 27), "S|S");

    const auto ausentes = importacao->segurosAusentes();
    // Only kOutro is absent: kFilho's line was rejected for its sex "X" but still spares it, and a
    // transferred person (movement 5) is never offered.
    ASSERT_EQ(ausentes.size(), 1u);
    EXPECT_EQ(ausentes[0].CPF, kOutro);
    EXPECT_EQ(ausentes[0].Tipo, "1");
    EXPECT_EQ(ausentes[0].Nome.trimmed(), "PEDRO SOUZA");
    EXPECT_EQ(movimento(kFilho, 1).section('|', 26, 26), "S");
    EXPECT_EQ(movimento(cpf5, 1).section('|', 26, 26), "S");

    importacao->excluiAusentes();
    // Only the absent person moves to movement 7; the others keep 2 and 5.
    EXPECT_EQ(movimento(kOutro, 1).section('|', 0, 0), "7");
    EXPECT_EQ(movimento(kFilho, 1).section('|', 0, 0), "2");
    EXPECT_EQ(movimento(cpf5, 1).section('|', 0, 0), "5");
    EXPECT_EQ(movimento(kTitular, 1).section('|', 0, 0), "2");
}

TEST_F(SegundaPassagemTest, ExcluirTitularAusenteLevaAFamilia) {
    armazenado(kTitular, 1, 2);
    armazenado(kConjuge, 2, 2, 1, kTitular);
    armazenado(kFilho, 2, 1, 1, kTitular);
    // Only the spouse is in the file.
    LinhaPadrao conjuge{.mov = "0", .tipo = "2", .cpf = kConjuge, .sexo = "2"};
    conjuge.cpfTitular = kTitular;
    // The titular and the pending child are absent; excluding the titular also takes the spouse,
    // although the spouse is in the file.
    ASSERT_EQ(importa({conjuge.monta()}, true), Resultado::Aplicada);
    const auto ausentes = importacao->segurosAusentes();
    ASSERT_EQ(ausentes.size(), 2u);
    importacao->excluiAusentes();
    EXPECT_EQ(movimento(kTitular, 1).section('|', 0, 0), "7");
    EXPECT_EQ(movimento(kConjuge, 2).section('|', 0, 0), "7");
    // The child was a pending inclusion, so it is deleted and not moved to 7.
    EXPECT_EQ(movimento(kFilho, 2), "(none)");
}

TEST_F(SegundaPassagemTest, EscalaDeCadaLinhaPeloQueOTipoDeEscalaCompara) {
    // A fixed capital per scale row, so that each line shows the row it found.
    struct Tipo {
        int plano;
        const char* escala;
    };
    // CG plans choose the scale row by job title, FE by age and FS by salary; every row has equal
    // minimum and maximum, so each capital shows which row was found.
    for (const Tipo t : {Tipo{3, "CG"}, Tipo{4, "FE"}, Tipo{5, "FS"}}) {
        plano(kGrupo1, {.plano = t.plano,
                        .escala = QString::fromLatin1(t.escala),
                        .cobertura = QStringLiteral("CN"),
                        .idadeMin = 18,
                        .idadeMax = 70});
        cobertura(
            kGrupo1,
            {.plano = t.plano, .tipo = 1, .ramo = 930, .cob = 19, .princ = "S", .obrig = "S"});
    }
    // There is no row for "DIRETOR", so that case has no scale row and is rejected.
    escala(kGrupo1, {.plano = 3, .cargo = "ANALISTA", .capmin = 11000, .capmax = 11000});
    escala(kGrupo1, {.plano = 3, .cargo = "GERENTE", .capmin = 22000, .capmax = 22000});
    escala(kGrupo1, {.plano = 4, .idadeMin = 18, .idadeMax = 40, .capmin = 33000, .capmax = 33000});
    escala(kGrupo1, {.plano = 4, .idadeMin = 41, .idadeMax = 70, .capmin = 44000, .capmax = 44000});
    escala(kGrupo1,
           {.plano = 5, .salarioMin = 0, .salarioMax = 3000, .capmin = 55000, .capmax = 55000});
    // A salary of "9999999" (99999.99) is above the top limit of 99999 and is rejected; "0250000"
    // (2500) falls in the first row and gives 55000.
    escala(
        kGrupo1,
        {.plano = 5, .salarioMin = 3000.01, .salarioMax = 99999, .capmin = 66000, .capmax = 66000});

    struct Caso {
        const char* plano;
        const char* cargo;
        const char* nascimento;
        const char* salario;
        const char* capital;  // nullptr: rejected for its scale
    };
    // The same question twice, and each answer between questions of the others.
    const Caso casos[] = {
        {"0003", "ANALISTA", "15061980", "0500000", "11000"},
        {"0004", "ANALISTA", "15061990", "0500000", "33000"},
        {"0005", "ANALISTA", "15061980", "0200000", "55000"},
        {"0003", "GERENTE", "15061980", "0500000", "22000"},
        {"0004", "ANALISTA", "15061970", "0500000", "44000"},
        {"0005", "ANALISTA", "15061980", "0500000", "66000"},
        {"0003", "ANALISTA", "15061970", "0900000", "11000"},
        {"0004", "GERENTE", "15061992", "0900000", "33000"},
        {"0005", "GERENTE", "15061970", "0250000", "55000"},
        {"0003", "DIRETOR", "15061980", "0500000", nullptr},
        {"0003", "GERENTE", "15061990", "0100000", "22000"},
        {"0005", "ANALISTA", "15061980", "9999999", nullptr},
    };
    QStringList linhas;
    for (size_t i = 0; i < std::size(casos); ++i) {
        // A distinct CPF and a distinct name, "PESSOA A" to "PESSOA L", for each case index.
        LinhaPadrao l{.cpf = cpfValido(700000000 + static_cast<int>(i)),
                      .nome = QStringLiteral("PESSOA ") + QChar(u'A' + static_cast<int>(i)),
                      .nascimento = QString::fromLatin1(casos[i].nascimento),
                      .plano = QString::fromLatin1(casos[i].plano),
                      .cargo = QString::fromLatin1(casos[i].cargo),
                      .salario = QString::fromLatin1(casos[i].salario)};
        linhas << l.monta();
    }
    ASSERT_EQ(importa(linhas), Resultado::Aplicada);
    QStringList rejeitadas;
    for (size_t i = 0; i < std::size(casos); ++i) {
        const QString cpf = cpfValido(700000000 + static_cast<int>(i));
        const QString nome = QStringLiteral("PESSOA ") + QChar(u'A' + static_cast<int>(i));
        if (casos[i].capital == nullptr) {
            // Scale rejections read "Escala / " and are expected in file order.
            rejeitadas << nome + QStringLiteral("|Escala / ");
            EXPECT_EQ(movimento(cpf, 1), "(none)") << i;
        } else {
            EXPECT_EQ(cobs(cpf, 1),
                      QStringList({QStringLiteral("930/19=%1/0").arg(casos[i].capital)}))
                << i;
        }
    }
    EXPECT_EQ(avisos.rejeitados, rejeitadas);
}

TEST_F(SegundaPassagemTest, MesmoCPFEmOutroSubgrupoOuComOutroTipoEIncluido) {
    // Only this sub-group's person of the same type is the same person.
    pessoa(kGrupo2, {.cpf = kTitular.toDouble(), .tpmov = 2});
    pessoa(kGrupo2, {.cpf = kOutro.toDouble(), .tpmov = 2});
    armazenado(kOutro, 2, 2, 1, kConjuge);
    armazenado(kConjuge, 1, 2);
    ASSERT_EQ(importa({LinhaPadrao{.cpf = kTitular}.monta(),
                       LinhaPadrao{.cpf = kOutro, .nome = "PEDRO SOUZA"}.monta()}),
              Resultado::Aplicada);
    EXPECT_TRUE(avisos.rejeitados.isEmpty()) << avisos.rejeitados.join('\n').toStdString();
    // Both lines are new type 1 inclusions (movement 1); kOutro's own type 2 row keeps its
    // movement 2.
    EXPECT_EQ(movimento(kTitular, 1).section('|', 0, 0), "1");
    EXPECT_EQ(movimento(kOutro, 1).section('|', 0, 0), "1");
    EXPECT_EQ(movimento(kOutro, 1).section('|', 2, 2).trimmed(), "PEDRO SOUZA");
    EXPECT_EQ(cobs(kOutro, 1), QStringList({"930/19=50000/0"}));
    EXPECT_EQ(movimento(kOutro, 2).section('|', 0, 0), "2");
    // Six rows: the two seeded in the other sub-group, the two stored here and the two new
    // inclusions.
    EXPECT_EQ(contaMovimento(), 6);
}

}  // namespace
