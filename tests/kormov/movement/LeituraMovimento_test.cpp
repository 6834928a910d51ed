// The read behind leaving the CPF box, on the entry tests' database.
#include "kormov/movement/LeituraMovimento.h"
#include "kormov/movement/TelaDigitacao.h"
#include "tests/kormov/movement/RegrasDigitacaoFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;
using kormov::AcaoStatus;
using kormov::CpfDigitado;
using kormov::LeituraMovimento;
namespace modo = kormov::modo;

using LeituraMovimentoTest = RegrasDigitacaoTest;

// Exercises kormov::avaliaCpf alone, with no database. Each case pairs the typed text, the CPF on
// screen and whether a name is shown with the step expected. 11144477736 differs from the titular
// only in its last digit.
TEST(LeituraMovimento, WhatLeavingTheCpfBoxAsksFor) {
    const QString titular = QStringLiteral("11144477735");
    struct Caso {
        QString texto;
        QString cpfNaTela;
        bool nomeNaTela;
        CpfDigitado passo;
    };
    // Empty text yields Vazio even with a person and name on screen, so emptiness is tested ahead
    // of validity.
    const Caso casos[] = {
        {QString(), QString(), false, CpfDigitado::Vazio},
        {QString(), titular, true, CpfDigitado::Vazio},
        {QStringLiteral("11144477736"), QString(), false, CpfDigitado::Invalido},
        // Checked before anything else, even over a person on screen.
        {QStringLiteral("11144477736"), titular, true, CpfDigitado::Invalido},
        {titular, QString(), false, CpfDigitado::Novo},
        {titular, titular, true, CpfDigitado::DaPessoaNaTela},
        {QStringLiteral("52998224725"), titular, true, CpfDigitado::OutroSobrePessoa},
        // Without the name the screen holds no person any more.
        {QStringLiteral("52998224725"), titular, false, CpfDigitado::Novo},
    };
    for (const Caso& c : casos) {
        // The streamed text names the failing case, since the loop otherwise reports only the two
        // step values.
        EXPECT_EQ(kormov::avaliaCpf(c.texto, c.cpfNaTela, c.nomeNaTela), c.passo)
            << c.texto.toStdString() << " over " << c.cpfNaTela.toStdString() << " "
            << c.nomeNaTela;
    }
}

// Each case runs decide(false) against the fixture's database and checks both the action and what
// it leaves in estado and ctx. Fields kept untouched show up as the sentinels 7, 9 and 2. For
// example, kAlterar over kVeio with type "1" gives Carrega, certificate 100, type read 4, and
// clears the beneficiary to 0.
TEST_F(LeituraMovimentoTest, TheRowOfTheCpfAndTypeDecidesAndWhatGoesOnIsKept) {
    struct Caso {
        QString modo;
        double cpf;
        const char* tipo;  // the movement's person type
        AcaoStatus acao;
        qint32 certificado;  // kept, or the previous 7 where nothing is
        int lido;            // kept, or the previous 9 where nothing is
        bool semBeneficiario;
    };
    const Caso casos[] = {
        {modo::kIncluir, kNovo, "1", AcaoStatus::NovaInclusao, 7, 9, true},
        {modo::kIncluir, kCpfTitular, "1", AcaoStatus::CpfJaRegistrado, 7, 9, false},
        // The person type is part of the key.
        {modo::kIncluir, kCpfConjuge, "1", AcaoStatus::NovaInclusao, 7, 9, true},
        {modo::kAlterar, kCpfConjuge, "1", AcaoStatus::CpfNaoEncontrado, 7, 9, false},
        {modo::kAlterar, kCpfConjuge, "2", AcaoStatus::Carrega, 101, 0, true},
        {modo::kAlterar, kSaiu, "1", AcaoStatus::TransferidoSaida, 7, 9, false},
        {modo::kExcluir, kVeio, "1", AcaoStatus::ExclusaoTransferido, 7, 9, false},
        {modo::kAlterar, kVeio, "1", AcaoStatus::Carrega, 100, 4, true},
        {modo::kAlterar, kExcluindo, "1", AcaoStatus::ExclusaoSolicitada, 100, 9, true},
        {modo::kExcluir, kExcluindo, "1", AcaoStatus::Carrega, 100, 7, true},
        {modo::kExcluir, kPendente, "1", AcaoStatus::Carrega, 0, 1, true},
    };
    for (const Caso& c : casos) {
        // These four assignments are repeated on every pass because decide writes to estado and
        // ctx. Without them a case would start from the previous case's results and its sentinels
        // would no longer prove anything was kept.
        estado.Modo_Digitacao = c.modo;
        estado.Certificado_Lido = 7;
        estado.Tipo_Movimento_Lido = 9;
        ctx.Beneficiario_Anterior = 2;
        ctx.Registro_Movimento.Tipo = QString::fromLatin1(c.tipo);
        // The CPF is given at construction, and the mode and person type are read from estado and
        // ctx.
        LeituraMovimento leitura(ctx, estado, c.cpf);
        const std::string caso = c.modo.toStdString() + " " + std::to_string(c.cpf);
        EXPECT_EQ(leitura.decide(false), c.acao) << caso;
        EXPECT_EQ(estado.Certificado_Lido, c.certificado) << caso;
        EXPECT_EQ(estado.Tipo_Movimento_Lido, c.lido) << caso;
        // Only cases marked semBeneficiario clear Beneficiario_Anterior to 0; the rest leave the 2
        // set above.
        EXPECT_EQ(ctx.Beneficiario_Anterior, c.semBeneficiario ? 0 : 2) << caso;
    }
}

// decide(true) returns PessoaNaTela for a stored CPF in Alterar mode, leaving Tipo_Movimento_Lido
// and Beneficiario_Anterior as they were.
TEST_F(LeituraMovimentoTest, APersonOnScreenIsNotLoadedAgainNorHisStateTouched) {
    estado.Modo_Digitacao = modo::kAlterar;
    estado.Tipo_Movimento_Lido = 9;
    ctx.Beneficiario_Anterior = 2;
    ctx.Registro_Movimento.Tipo = QStringLiteral("1");
    LeituraMovimento leitura(ctx, estado, kCpfTitular);
    EXPECT_EQ(leitura.decide(true), AcaoStatus::PessoaNaTela);
    EXPECT_EQ(estado.Tipo_Movimento_Lido, 9);
    EXPECT_EQ(ctx.Beneficiario_Anterior, 2);
}

// pergunta is true only for kExcluir over kPendente; another mode, another stored person, or a CPF
// with no row all give false.
TEST_F(LeituraMovimentoTest, OnlyTheExclusionOfAPersonTheInsurerNeverGotIsAsked) {
    // Set once outside the loop, since pergunta here changes neither the person type nor the mode
    // between cases.
    ctx.Registro_Movimento.Tipo = QStringLiteral("1");
    struct Caso {
        QString modo;
        double cpf;
        bool pergunta;
    };
    const Caso casos[] = {
        {modo::kExcluir, kPendente, true},
        {modo::kAlterar, kPendente, false},
        {modo::kExcluir, kCpfTitular, false},
        {modo::kExcluir, kNovo, false},  // no row, nothing to ask about
    };
    for (const Caso& c : casos) {
        estado.Modo_Digitacao = c.modo;
        EXPECT_EQ(LeituraMovimento(ctx, estado, c.cpf).pergunta(), c.pergunta)
            << c.modo.toStdString() << " " << c.cpf;
    }
}

// nome returns the stored name of a CPF already in the database, and an empty string for one with
// no row.
TEST_F(LeituraMovimentoTest, TheStoredNameNamesTheDuplicate) {
    estado.Modo_Digitacao = modo::kIncluir;
    ctx.Registro_Movimento.Tipo = QStringLiteral("1");
    LeituraMovimento leitura(ctx, estado, kCpfTitular);
    EXPECT_EQ(leitura.nome(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_TRUE(LeituraMovimento(ctx, estado, kNovo).nome().isEmpty());
}

}  // namespace
