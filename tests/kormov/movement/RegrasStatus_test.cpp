/*
 * Checks the pure decision functions of the movement entry. It covers which action a typed CPF
 * leads to for each entry mode and stored movement type, and the refusal texts. It also covers
 * when a confirmation question comes first, which provisional CPFs a certificate accepts and which
 * person type an inclusion may keep. Each table-driven test calls the function once per row and
 * prints the inputs on failure, so the failing row can be told apart.
 */
#include "kormov/movement/RegrasStatus.h"
#include "kormov/movement/EstadoDigitacao.h"
#include "kormov/movement/TelaDigitacao.h"

#include <gtest/gtest.h>

namespace kormov {
namespace {

TEST(RegrasStatus, EachModeAndStoredMovementTypeDecideTheLoad) {
    struct Caso {
        QString modo;
        bool encontrada;
        int tpmov;
        bool nomeNaTela;
        AcaoStatus acao;
    };
    // Inclusion depends only on whether the CPF was found. In every other mode a missing CPF is
    // refused, and stored type 5 wins even over a name already on screen. With no name on screen,
    // exclusion of type 4 is refused and type 7 outside exclusion reports the pending exclusion. A
    // name on screen with type 0 or 7 stops the load with PessoaNaTela.
    const Caso casos[] = {
        {modo::kIncluir, false, 0, false, AcaoStatus::NovaInclusao},
        {modo::kIncluir, true, 0, false, AcaoStatus::CpfJaRegistrado},
        {modo::kIncluir, true, 5, true, AcaoStatus::CpfJaRegistrado},
        {modo::kAlterar, false, 0, false, AcaoStatus::CpfNaoEncontrado},
        {modo::kExcluir, false, 0, false, AcaoStatus::CpfNaoEncontrado},
        {modo::kAlterar, true, 5, false, AcaoStatus::TransferidoSaida},
        {modo::kExcluir, true, 5, true, AcaoStatus::TransferidoSaida},
        {modo::kExcluir, true, 4, false, AcaoStatus::ExclusaoTransferido},
        {modo::kAlterar, true, 4, false, AcaoStatus::Carrega},
        {modo::kAlterar, true, 0, true, AcaoStatus::PessoaNaTela},
        {modo::kExcluir, true, 7, true, AcaoStatus::PessoaNaTela},
        {modo::kAlterar, true, 7, false, AcaoStatus::ExclusaoSolicitada},
        {modo::kExcluir, true, 7, false, AcaoStatus::Carrega},
        // Any mode but inclusion and exclusion takes the alteration's road.
        {modo::kDesfazer, true, 7, false, AcaoStatus::ExclusaoSolicitada},
        {modo::kConsultar, true, 4, false, AcaoStatus::Carrega},
        {modo::kAlterar, true, 1, false, AcaoStatus::Carrega},
        {modo::kExcluir, true, 2, false, AcaoStatus::Carrega},
        {modo::kExcluir, true, 3, false, AcaoStatus::Carrega},
    };
    for (const Caso& c : casos) {
        // The record is built as found, stored type and a third value held at 1 for every row.
        EXPECT_EQ(decideStatus(c.modo, {c.encontrada, c.tpmov, 1}, c.nomeNaTela), c.acao)
            << c.modo.toStdString() << " " << c.encontrada << " " << c.tpmov;
    }
}

TEST(RegrasStatus, MessagesOfTheRefusals) {
    // Only the already-registered refusal takes the name, appended after a dash; the load action
    // has no message at all.
    EXPECT_EQ(mensagemStatus(AcaoStatus::CpfJaRegistrado, QStringLiteral("ANA")),
              QStringLiteral("CPF já registrado - ANA"));
    EXPECT_EQ(mensagemStatus(AcaoStatus::CpfNaoEncontrado), QStringLiteral("CPF não encontrado"));
    EXPECT_EQ(mensagemStatus(AcaoStatus::TransferidoSaida),
              QStringLiteral("Segurado transferido para outro grupo"));
    EXPECT_EQ(mensagemStatus(AcaoStatus::ExclusaoTransferido),
              QStringLiteral("Exclusão não permitida, segurado transferido de outro grupo"));
    EXPECT_EQ(mensagemStatus(AcaoStatus::ExclusaoSolicitada),
              QStringLiteral("Foi solicitada a exclusão desse Segurado, porém a movimentação "
                             "ainda não foi enviada."));
    EXPECT_TRUE(mensagemStatus(AcaoStatus::Carrega).isEmpty());
}

TEST(RegrasStatus, OnlyAnExclusionOfAnUnregisteredPersonIsAskedFirst) {
    // The question comes up only when exclusion finds the CPF with type 1 and a third value of 0.
    // A third value of 5, a CPF not found or the alteration mode each skip it.
    EXPECT_TRUE(perguntaSemCertificado(modo::kExcluir, {true, 1, 0}));
    EXPECT_FALSE(perguntaSemCertificado(modo::kExcluir, {true, 1, 5}));
    EXPECT_FALSE(perguntaSemCertificado(modo::kExcluir, {false, 0, 0}));
    EXPECT_FALSE(perguntaSemCertificado(modo::kAlterar, {true, 1, 0}));
    EXPECT_EQ(textoPerguntaSemCertificado(),
              QStringLiteral("Proponente incluído nesta vigência no programa KORMOV e não "
                             "transmitido à Vantora.\r\n\r\nCaso queira efetuar a exclusão do "
                             "mesmo, digitar uma data de demissão que antecede ao início de "
                             "vigência da fatura de competência, onde será apagado do "
                             "programa.\r\n\r\nDeseja realmente excluir o segurado?"));
    // Undo is offered only to an exclusion of a person whose stored type is 7.
    EXPECT_TRUE(perguntaDesfazer(modo::kExcluir, 7));
    EXPECT_FALSE(perguntaDesfazer(modo::kAlterar, 7));
    EXPECT_FALSE(perguntaDesfazer(modo::kExcluir, 3));
}

TEST(RegrasStatus, ProvisionalCpfIsThePolicyFollowedByTheCertificate) {
    struct Caso {
        const char* codigo;
        double certificado;
        double cpf;
        bool aceito;
    };
    // In the first row the CPF 12345678900 begins with 1234, taken from the code, and goes on with
    // the certificate 56789. Changing the certificate to 56788 breaks the match. The last row
    // shows a certificate of 0 still accepting a CPF that begins with the policy.
    const Caso casos[] = {
        {"0000012340001", 56789, 12345678900, true},
        {"0000123450001", 6789, 12345678900, true},
        {"0000012340001", 56788, 12345678900, false},
        {"0000012340001", 5, 1234000050, false},   // 11 digits: 01234000050
        {"0000001230001", 5, 1230000512, true},    // policy 123 written with 4 digits
        {"0001234560001", 1, 12345600019, false},  // 6-digit policy: never
        {"0000012340001", 0, 12340000012, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Cpf_Aceito(QString::fromLatin1(c.codigo), c.certificado, c.cpf), c.aceito)
            << c.codigo << " " << c.certificado;
    }
}

TEST(RegrasStatus, AnInclusionTakesOnlyThePersonTypesThePlanCovers) {
    struct Caso {
        int escolha;
        qint16 tpconj;
        qint16 tpdepend;
        int resultado;
    };
    // With tpconj 1 or 3 every choice falls back to titular. With tpconj 2 a spouse stays, and a
    // dependant stays only when tpdepend is 3; otherwise it becomes a spouse, as {kDependente, 2,
    // 2} gives kConjuge.
    const Caso casos[] = {
        {kConjuge, 1, 2, kTitular},       {kDependente, 1, 3, kTitular},
        {kConjuge, 3, 2, kTitular},       {kDependente, 3, 3, kTitular},
        {kTitular, 1, 2, kTitular},       {kDependente, 2, 2, kConjuge},
        {kConjuge, 2, 2, kConjuge},       {kConjuge, 2, 3, kDependente},
        {kDependente, 2, 3, kDependente}, {kTitular, 2, 3, kTitular},
        {kConjuge, 2, 1, kConjuge},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(restringeTipo(c.escolha, c.tpconj, c.tpdepend), c.resultado)
            << c.escolha << " " << c.tpconj << " " << c.tpdepend;
    }
}

}  // namespace
}  // namespace kormov
