/*
 * Exercises registraNovoSubgrupo, which takes the code typed for a new policy/group and, by these
 * expectations, either pads it to thirteen digits and writes it as the only line of LIBERADO.TXT,
 * or refuses it with exactly one message box and leaves the file absent. Each test starts from a
 * context whose current code is kNovoCodigo and hands the fixture's connection to that context
 * through abre() before calling. MessageBoxSeam records each box instead of showing it, so the
 * tests count the boxes and read their text, title and icon.
 */
#include "kormov/startup/NovoSubgrupo.h"
#include "kormov/common/Contexto.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/BancoMestre.h"

#include <QFile>

namespace {

using namespace testsupport;
using kormov::ResultadoNovoSubgrupo;
using kormov::SubgrupoAtual;
using platform::ui::MessageBoxSeam;

class NovoSubgrupoTest : public BancoTeste {
protected:
    // Receives the database connection through abre(), so registraNovoSubgrupo reads the PARAMETRO
    // rows the fixture wrote.
    kormov::Contexto contexto;

    void SetUp() override {
        BancoTeste::SetUp();
        // The function is only meant to run from the "new code" state; a successful call moves the
        // code to kNovosGrupos, which is why the loop below resets it before each case.
        contexto.Subgrupo_Atual.Codigo = SubgrupoAtual::kNovoCodigo;
    }
    // After this move the fixture's conexao is no longer usable, so any rows a test needs
    // (povoaDoisSubgrupos) must be written before abre().
    void abre() { contexto.Conexao_Banco = std::move(conexao); }

    // A missing or unreadable file yields an empty array, which fails any comparison with an
    // expected line rather than crashing.
    QByteArray liberado() const {
        QFile arquivo(path(QStringLiteral("LIBERADO.TXT")));
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }
};

TEST_F(NovoSubgrupoTest, NormalizaEGravaLiberado) {
    abre();
    // Worked cases: "7" gains twelve leading zeros and "9999999999" (ten nines) gains three, while
    // nine nines are expected to become thirteen nines, not a zero-padded value.
    const struct {
        const char* digitado;
        const char* codigo;
    } casos[] = {
        {"7", "0000000000007"},          {"123456789012", "0123456789012"},
        {"999999999", "9999999999999"},  {"9999999999999", "9999999999999"},
        {"9999999999", "0009999999999"},
    };
    for (const auto& caso : casos) {
        contexto.Subgrupo_Atual.Codigo = SubgrupoAtual::kNovoCodigo;
        EXPECT_EQ(kormov::registraNovoSubgrupo(contexto, QString::fromLatin1(caso.digitado)),
                  ResultadoNovoSubgrupo::AbrirConexao)
            << caso.digitado;
        // Thirteen digits plus CR LF make the 15 bytes checked on the next line.
        EXPECT_EQ(liberado(), QByteArray(caso.codigo) + "\r\n") << caso.digitado;
        EXPECT_EQ(liberado().size(), 15);
        EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, SubgrupoAtual::kNovosGrupos);
    }
    // No valid code in the list raises any box.
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
}

TEST_F(NovoSubgrupoTest, CodigoMalFormadoNaoChegaAoArquivo) {
    abre();
    // Refused inputs: empty, fourteen characters (one over the limit), a quote, a relative path
    // and an inner space.
    for (const char* digitado : {"", "12345678901234", "0123'5678000", "../../x", "12 34"}) {
        MessageBoxSeam::clear();
        EXPECT_EQ(kormov::registraNovoSubgrupo(contexto, QString::fromLatin1(digitado)),
                  ResultadoNovoSubgrupo::Recusado)
            << digitado;
        ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
        EXPECT_TRUE(
            MessageBoxSeam::shown()[0].text.startsWith(QStringLiteral("Apólice/Grupo inválido!")));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("LIBERADO.TXT"))));
        // A refusal leaves the state untouched, so the user can type again.
        EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, SubgrupoAtual::kNovoCodigo);
    }
}

TEST_F(NovoSubgrupoTest, CodigoJaExistenteERecusado) {
    // Written before abre(), since abre() takes the fixture's connection away.
    povoaDoisSubgrupos(conexao);
    abre();
    // kAlfa is already one of the stored sub-groups, so it counts as a duplicate.
    EXPECT_EQ(kormov::registraNovoSubgrupo(contexto, kAlfa), ResultadoNovoSubgrupo::Recusado);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text,
              QStringLiteral("Apólice/Grupo informado já existe no banco de dados!"));
    EXPECT_EQ(MessageBoxSeam::shown()[0].title, QStringLiteral("KORMOV"));
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::None);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("LIBERADO.TXT"))));
}

// The stored PARAMETRO code and the typed one must agree on being test or official; a mismatch in
// either direction ends the program (Encerrar) rather than merely refusing the code.
TEST_F(NovoSubgrupoTest, TesteEOficialNaoSeMisturam) {
    const struct {
        QString guardado;
        const char* digitado;
        const char* mensagem;
    } casos[] = {
        {SubgrupoAtual::kCodigoTeste, "123",
         "A versão instalada é apenas para teste. Favor desinstalá-la."},
        {kAlfa, "999999999", "A versão instalada é oficial, não pode ser usada para teste."},
    };
    for (const auto& caso : casos) {
        // PARAMETRO is cut down to a single row holding the code for this case.
        conexao.execute(QStringLiteral("DELETE FROM PARAMETRO"));
        insereParametro(conexao, caso.guardado, QStringLiteral("X"));
        MessageBoxSeam::clear();
        // A fresh context with its own connection on the same file, because the fixture's
        // connection stays in use for rewriting PARAMETRO on the next round.
        kormov::Contexto local;
        local.Subgrupo_Atual.Codigo = SubgrupoAtual::kNovoCodigo;
        local.Conexao_Banco.open(path(QStringLiteral("KORMOV.mdb")),
                                 platform::Settings().databasePassword());
        EXPECT_EQ(kormov::registraNovoSubgrupo(local, QString::fromLatin1(caso.digitado)),
                  ResultadoNovoSubgrupo::Encerrar);
        ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
        EXPECT_EQ(MessageBoxSeam::shown()[0].text, QString::fromUtf8(caso.mensagem));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("LIBERADO.TXT"))));
    }
}

TEST_F(NovoSubgrupoTest, SegundoRegistroSubstituiALinha) {
    abre();
    kormov::registraNovoSubgrupo(contexto, QStringLiteral("1"));
    contexto.Subgrupo_Atual.Codigo = SubgrupoAtual::kNovoCodigo;
    kormov::registraNovoSubgrupo(contexto, QStringLiteral("2"));
    // The second call replaces the first line instead of appending, so only the last code remains.
    EXPECT_EQ(liberado(), QByteArray("0000000000002\r\n"));
}

}  // namespace
