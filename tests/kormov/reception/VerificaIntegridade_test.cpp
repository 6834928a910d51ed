/*
 * Tests the integrity pass that decides whether a received file has the record types its
 * generation requires, opens with 00 then 01, and keeps to one subgroup, invoice and re-invoice.
 * Files are built from typed lines whose other fields are filler. aceito reports only whether this
 * pass let a file through, so files that fail for another reason still count as accepted. Further
 * tests check that a refused file leaves the tables unchanged, that a file cut during transfer is
 * refused, what a missing file raises, and how the header version picks the generation.
 */
#include "tests/kormov/reception/RecepcaoFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::ArquivoRecebidoTeste;

// Compared with the message taken from an error's description, to tell an integrity refusal from
// any other error.
const QString kIntegridade = QStringLiteral("Erro de Integridade no Arquivo Recebido");

// Lines of the types the integrity rules count, with filler fields: the
// rules read only the type columns.
void tipos(ArquivoRecebidoTeste& a, const std::vector<const char*>& lista) {
    // Each line holds the type code plus 40 X's, so only the type column carries meaning.
    for (const char* t : lista) {
        a.linha(QString::fromLatin1(t), QStringLiteral("X").repeated(40));
    }
}

class VerificaIntegridadeTest : public testsupport::RecepcaoTest {
protected:
    // The definition records 02 to 04 of the file's generation.
    void definicao(ArquivoRecebidoTeste& a) {
        // The new layout needs one coverage record; the old one needs a percentage record with
        // slot 0 at 10000 on each of three rows.
        if (a.layoutNovo()) {
            a.registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{}});
        } else {
            ArquivoRecebidoTeste::PercentuaisAntigos p{};
            p[0] = 10000;
            a.registro02Antigo(1, {p, p, p});
        }
        a.registro03(ArquivoRecebidoTeste::Plano{}).registro04(ArquivoRecebidoTeste::Escala{});
    }

    // True when the integrity pass accepted the file: it was then loaded, or
    // refused for something else than its integrity. Received as an initial
    // load, which adds no rule of its own to the pass.
    bool aceito(const ArquivoRecebidoTeste& a) {
        try {
            // The second argument makes this an initial load.
            recebe(a, true);
            return true;
        } catch (const platform::Error& e) {
            // An error other than the integrity one counts as accepted.
            return testsupport::mensagemDoErro(e.description()) != kIntegridade;
        }
    }
};

TEST_F(VerificaIntegridadeTest, RegrasDeTiposNaOrdemDaTabela) {
    struct Caso {
        const char* nome;
        bool novo;
        std::function<void(ArquivoRecebidoTeste&)> monta;
        bool esperado;
    };
    // Builds a case that writes the minimal valid file, 00 to 04, and then the listed types.
    const auto comDefinicao = [this](std::vector<const char*> extra) {
        return [this, extra](ArquivoRecebidoTeste& a) {
            a.registro00().registro01();
            definicao(a);
            tipos(a, extra);
        };
    };
    // Read together, the cases show these rules: 10 and 11 come together; 12 to 16 are all present
    // or all absent; a new invoice needs 19 and an old invoice needs 05; an old load with 05 and
    // 06 alone is refused. Neither 20 nor the type " 5" changes the outcome.
    const Caso casos[] = {
        {"arquivo vazio", true, [](ArquivoRecebidoTeste&) {}, false},
        {"só parâmetros 00 a 04", true, comDefinicao({}), true},
        {"só parâmetros 00 a 04, antigo", false, comDefinicao({}), true},
        {"sem o registro 04", true,
         [](ArquivoRecebidoTeste& a) {
             a.registro00().registro01().registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{}});
             a.registro03(ArquivoRecebidoTeste::Plano{});
         },
         false},
        {"10 sem 11", true, comDefinicao({"10"}), false},
        {"11 sem 10", false, comDefinicao({"11"}), false},
        {"12 e 13 sem 14", true, comDefinicao({"12", "13"}), false},
        // A bank slip is whole or absent: its five records 12 to 16, in order.
        {"15 sem 12, 13 e 14", true, comDefinicao({"15"}), false},
        {"12 a 14 sem 15 e 16", true, comDefinicao({"12", "13", "14"}), false},
        {"fatura nova completa", true,
         comDefinicao({"06", "07", "08", "09", "18", "19", "12", "13", "14", "15", "16", "17"}),
         true},
        {"fatura nova sem 19", true, comDefinicao({"06", "07", "08", "09", "18"}), false},
        {"fatura antiga sem 19, com 05", false, comDefinicao({"05", "06", "07", "08", "09", "18"}),
         true},
        {"fatura antiga sem 05", false, comDefinicao({"06", "07", "08", "09", "18"}), false},
        {"carga nova só com vidas", true, comDefinicao({"06"}), true},
        {"carga nova com vidas e leiaute", true, comDefinicao({"06", "10", "11"}), true},
        {"carga antiga com vidas e leiaute", false, comDefinicao({"06", "10", "11"}), true},
        {"carga antiga com 05 e vidas", false, comDefinicao({"05", "06"}), false},
        {"registro 20 não muda a decisão (aceito)", true, comDefinicao({"20"}), true},
        {"registro 20 não muda a decisão (recusado)", true, comDefinicao({"20", "10"}), false},
        {"tipo \" 5\" não é contado", true, comDefinicao({" 5"}), true},
        {"dois cabeçalhos: vale a versão do segundo", true,
         [this](ArquivoRecebidoTeste& a) {
             a.registro00().registro01();
             definicao(a);
             // A second 00 carrying V.6.0 is written after the definition. The old rules then
             // apply, so 05 without 19 passes.
             ArquivoRecebidoTeste::Cabecalho antigo;
             antigo.versao = QStringLiteral("V.6.0");
             a.registro00(antigo);
             tipos(a, {"05", "06", "07", "08", "09", "18"});
         },
         true},
        // The file must open with 00 then 01 and belong to one invoice.
        {"primeira linha não é 00", true,
         [this](ArquivoRecebidoTeste& a) {
             // 00 and 01 are swapped.
             a.registro01().registro00();
             definicao(a);
         },
         false},
        {"segunda linha não é 01", true,
         [this](ArquivoRecebidoTeste& a) {
             a.registro00();
             definicao(a);
             // 01 comes after the definition instead of second.
             a.registro01();
         },
         false},
        {"linha de outro subgrupo", true,
         [this](ArquivoRecebidoTeste& a) {
             a.registro00().registro01();
             definicao(a);
             // A one-line file for another subgroup; its record 04 is copied raw into this file.
             ArquivoRecebidoTeste outro(kOutroGrupo, 1234, 0, true);
             outro.registro04(ArquivoRecebidoTeste::Escala{});
             a.linhaCrua(outro.linhas().first());
         },
         false},
        {"linha de outra fatura", true,
         [this](ArquivoRecebidoTeste& a) {
             a.registro00().registro01();
             definicao(a);
             // Same subgroup as the file, but invoice 1235.
             ArquivoRecebidoTeste outra(kGrupo, 1235, 0, true);
             outra.registro04(ArquivoRecebidoTeste::Escala{});
             a.linhaCrua(outra.linhas().first());
         },
         false},
        {"linha de outra refatura", true,
         [this](ArquivoRecebidoTeste& a) {
             a.registro00().registro01();
             definicao(a);
             // Re-invoice 1, so only the re-invoice number differs.
             ArquivoRecebidoTeste outra(kGrupo, 1234, 1, true);
             outra.registro04(ArquivoRecebidoTeste::Escala{});
             a.linhaCrua(outra.linhas().first());
         },
         false},
        {"linha vazia", true,
         [this](ArquivoRecebidoTeste& a) {
             a.registro00().registro01();
             definicao(a);
             // An empty line after the definition.
             a.linhaCrua(QString());
         },
         false},
    };
    for (const auto& c : casos) {
        ArquivoRecebidoTeste a = arquivo(c.novo);
        c.monta(a);
        EXPECT_EQ(aceito(a), c.esperado) << c.nome;
        // Each case starts from an empty sub-group.
        for (const auto& tabela :
             {"PARAMETRO", "PLANO", "PLANO_COBERTURA", "ESCALA", "PLANO_LIMITE_COB", "CONTROLES"}) {
            // Accepted cases store rows, so clearing these tables keeps each case independent of
            // earlier ones.
            ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        }
    }
}

TEST_F(VerificaIntegridadeTest, ArquivoRecusadoNaoGravaNada) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.registro00().registro01();
    definicao(a);
    // 12 and 13 without 14 breaks the slip rule.
    tipos(a, {"12", "13"});
    expectRecusado(a, kIntegridade);
}

TEST_F(VerificaIntegridadeTest, ArquivoCortadoNaTransferenciaERecusado) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.definicaoMinima();
    // The last line lost its end and part of its fields.
    QByteArray bytes = a.bytes();
    bytes.chop(30);
    const QStringList antes = testsupport::despejoTabelas(ctx.Conexao_Banco);
    // The raw bytes are written to the reception path and Recebe is called directly, because the
    // recebe helper takes a built file, not bytes.
    const QString caminho = path(QStringLiteral("REC/M%1.TXT").arg(kGrupo));
    write(QStringLiteral("REC/M%1.TXT").arg(kGrupo), bytes);
    try {
        kormov::Instancia_Recepcao(ctx).Recebe(caminho);
        ADD_FAILURE() << "arquivo cortado aceito";
    } catch (const platform::Error& e) {
        EXPECT_EQ(testsupport::mensagemDoErro(e.description()), kIntegridade);
    }
    // The cut file changed no table.
    EXPECT_EQ(testsupport::despejoTabelas(ctx.Conexao_Banco), antes);

    // Cut at a line end, the file lacks the records that follow.
    ArquivoRecebidoTeste b = arquivo(true);
    // The file ends after record 02, so 03 and 04 are missing.
    b.registro00().registro01().registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{}});
    expectRecusado(b, kIntegridade);
}

TEST_F(VerificaIntegridadeTest, ArquivoInexistente) {
    try {
        kormov::Instancia_Recepcao(ctx).Recebe(path(QStringLiteral("REC/MNADA.TXT")));
        ADD_FAILURE() << "sem erro";
    } catch (const platform::Error& e) {
        // A missing file is a program error with an empty source, not an integrity refusal.
        EXPECT_EQ(e.number(), platform::erroPrograma);
        EXPECT_EQ(e.source(), QString());
        EXPECT_EQ(e.description(), QStringLiteral("Arquivo recebido não encontrado"));
    }
}

TEST_F(VerificaIntegridadeTest, VersaoDoCabecalhoEscolheAGeracao) {
    const struct {
        const char* versao;
        bool novo;
    } casos[] = {
        {"V.6.0", false}, {" V.6.0", false}, {"     ", false}, {"V.7.0", true}, {"X", true}};
    for (const auto& c : casos) {
        EXPECT_EQ(kormov::Recepcao::versaoNova(QString::fromLatin1(c.versao)), c.novo) << c.versao;
    }
}

}  // namespace
