/*
 * Tests how BarraMestre answers a key click: which action comes back and which message boxes
 * appear, given the current sub-group code, today's date and the send deadline. SetUp seeds two
 * sub-groups, adds one FATURA row for kBeta and moves the connection into contexto. escolhe picks
 * a sub-group and loads its deadline. clica clears the recorded boxes and clicks a freshly built
 * bar, and mostradas reads back what was shown.
 */
#include "kormov/startup/BarraMestre.h"
#include "kormov/common/Contexto.h"
#include "kormov/startup/ParametrosSubgrupo.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/BancoMestre.h"

namespace {

using namespace testsupport;
using kormov::AcaoBarra;
using kormov::BarraMestre;
using kormov::SubgrupoAtual;
using platform::ui::MessageBoxSeam;

const QString kSelecione = QStringLiteral("Selecione a apólice/grupo desejado!");
const QString kDataMenor = QStringLiteral("Atencao! Data do sistema menor que a data da fatura.");
const QString kBloqueado = QStringLiteral("Apólice/grupo Bloqueado");
const QString kLimite =
    QStringLiteral("Data limite para envio excedida! Enviar movimentação ainda hoje!");
const QString kSemFatura = QStringLiteral("Nenhuma fatura foi recebida para esta Apólice/Grupo.");

// Texts come back in the order the boxes were shown, so comparing with a list also checks their
// order. Because clica clears the record first, only the boxes from the latest click are there.
QStringList mostradas() {
    QStringList textos;
    for (const auto& m : MessageBoxSeam::shown()) {
        textos << m.text;
    }
    return textos;
}

class BarraMestreTest : public BancoTeste {
protected:
    kormov::Contexto contexto;
    QDate hoje;
    QDate limite;

    void SetUp() override {
        BancoTeste::SetUp();
        povoaDoisSubgrupos(conexao);
        conexao.execute(QStringLiteral("INSERT INTO FATURA (FAT_CODSBG, FAT_FATURA, FAT_REFATURA, "
                                       "FAT_DTINICVIG, FAT_VALOR_SIAPE, FAT_CONTRIBUICAO) "
                                       "VALUES (?, 1, 0, '2026/11/01', 0, 0)"),
                        {kBeta});
        // From here on the connection lives in contexto; the fixture's own conexao is moved-from
        // and must not be used again.
        contexto.Conexao_Banco = std::move(conexao);
    }

    void escolhe(const QString& codigo) {
        contexto.Subgrupo_Atual.Codigo = codigo;
        // clica passes limite exactly as stored, so a test that skips escolhe has to set limite
        // itself, as MarcadoresDoCodigo does.
        limite = kormov::carregaParametrosSubgrupo(contexto).Data_Limite_Envio;
    }

    AcaoBarra clica(const QString& chave) {
        MessageBoxSeam::clear();
        // A new bar is built for each click, and its clock reads hoje when called, so setting hoje
        // before clica is enough to change the date.
        BarraMestre barra(contexto, [this] { return hoje; });
        return barra.clique(chave, limite);
    }
};

// Before the invoice date, every key except Sair is refused with two warnings. From the invoice
// date up to the deadline, keys open silently. The day after the deadline, the reminder shows and
// the action still happens, even Sair, while Fatura shows only the no-invoice notice.
TEST_F(BarraMestreTest, RegrasDeDataPorDia) {
    // ALFA: last invoice 01/12/2026, send deadline 20/12/2026, not locked.
    escolhe(kAlfa);
    const struct {
        QDate hoje;
        QString chave;
        AcaoBarra acao;
        QStringList mensagens;
    } casos[] = {
        {QDate(2026, 11, 30), kormov::kBotaoManutencao, AcaoBarra::Nada, {kDataMenor, kBloqueado}},
        {QDate(2026, 11, 30), kormov::kBotaoConexao, AcaoBarra::Nada, {kDataMenor, kBloqueado}},
        {QDate(2026, 11, 30), kormov::kBotaoLog, AcaoBarra::Nada, {kDataMenor, kBloqueado}},
        {QDate(2026, 11, 30), kormov::kBotaoFatura, AcaoBarra::Nada, {kDataMenor, kBloqueado}},
        {QDate(2026, 11, 30), kormov::kBotaoSair, AcaoBarra::Encerrar, {}},
        {QDate(2026, 12, 1), kormov::kBotaoManutencao, AcaoBarra::AbrirManutencao, {}},
        {QDate(2026, 12, 20), kormov::kBotaoConexao, AcaoBarra::AbrirConexao, {}},
        {QDate(2026, 12, 20), kormov::kBotaoSair, AcaoBarra::Encerrar, {}},
        {QDate(2026, 12, 21), kormov::kBotaoManutencao, AcaoBarra::AbrirManutencao, {kLimite}},
        {QDate(2026, 12, 21), kormov::kBotaoConexao, AcaoBarra::AbrirConexao, {kLimite}},
        {QDate(2026, 12, 21), kormov::kBotaoLog, AcaoBarra::AbrirLog, {kLimite}},
        {QDate(2026, 12, 21), kormov::kBotaoSair, AcaoBarra::Encerrar, {kLimite}},
        {QDate(2026, 12, 21), kormov::kBotaoFatura, AcaoBarra::Nada, {kSemFatura}},
    };
    for (const auto& caso : casos) {
        hoje = caso.hoje;
        EXPECT_EQ(clica(caso.chave), caso.acao)
            << caso.hoje.toString().toStdString() << " " << caso.chave.toStdString();
        EXPECT_EQ(mostradas(), caso.mensagens)
            << caso.hoje.toString().toStdString() << " " << caso.chave.toStdString();
    }
}

// Uses the date that is past the deadline for kAlfa, yet kBeta is expected to show no box, and its
// Fatura key opens.
TEST_F(BarraMestreTest, SubgrupoAguardandoFaturaNaoLembraOPrazo) {
    escolhe(kBeta);  // SBG_BLOQ 1, one invoice received
    hoje = QDate(2026, 12, 21);
    EXPECT_EQ(clica(kormov::kBotaoManutencao), AcaoBarra::AbrirManutencao);
    EXPECT_TRUE(mostradas().isEmpty());
    EXPECT_EQ(clica(kormov::kBotaoFatura), AcaoBarra::AbrirFatura);
    EXPECT_TRUE(mostradas().isEmpty());
}

// hoje is far past limite, yet Sair quits silently for every marker. Every other key does nothing;
// all markers except kNovoCodigo show the selection prompt, and kNovoCodigo shows no box.
TEST_F(BarraMestreTest, MarcadoresDoCodigo) {
    hoje = QDate(2027, 6, 1);
    limite = QDate(2026, 12, 20);  // kept from the last sub-group shown
    const struct {
        QString codigo;
        AcaoBarra sair;
        AcaoBarra outro;
        QStringList mensagensOutro;
    } casos[] = {
        {SubgrupoAtual::kNenhum, AcaoBarra::Encerrar, AcaoBarra::Nada, {kSelecione}},
        {SubgrupoAtual::kNovoCodigo, AcaoBarra::Encerrar, AcaoBarra::Nada, {}},
        {SubgrupoAtual::kNovosGrupos, AcaoBarra::Encerrar, AcaoBarra::Nada, {kSelecione}},
        {SubgrupoAtual::kTravado, AcaoBarra::Encerrar, AcaoBarra::Nada, {kSelecione}},
    };
    for (const auto& caso : casos) {
        contexto.Subgrupo_Atual.Codigo = caso.codigo;
        EXPECT_EQ(clica(kormov::kBotaoSair), caso.sair) << caso.codigo.toStdString();
        EXPECT_TRUE(mostradas().isEmpty()) << caso.codigo.toStdString();  // no reminder
        for (const QString& chave : {kormov::kBotaoManutencao, kormov::kBotaoConexao,
                                     kormov::kBotaoLog, kormov::kBotaoFatura}) {
            EXPECT_EQ(clica(chave), caso.outro) << caso.codigo.toStdString();
            EXPECT_EQ(mostradas(), caso.mensagensOutro) << caso.codigo.toStdString();
        }
    }
}

// clica clears the record, so after the second click both boxes come from that click. In the order
// checked above, index 1 is the lock notice.
TEST_F(BarraMestreTest, MensagensComTituloEIcones) {
    escolhe(kAlfa);
    hoje = QDate(2026, 12, 21);
    clica(kormov::kBotaoLog);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Information);
    EXPECT_EQ(MessageBoxSeam::shown()[0].title,
              QStringLiteral("Vantora - Movimentação Eletrônica de Segurados"));
    hoje = QDate(2026, 1, 1);
    clica(kormov::kBotaoLog);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 2u);
    EXPECT_EQ(MessageBoxSeam::shown()[1].icon, platform::ui::Icon::Exclamation);
}

}  // namespace
