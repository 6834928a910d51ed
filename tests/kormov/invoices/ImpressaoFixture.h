#pragma once

#include "kormov/common/Contexto.h"
#include "tests/support/JanelaMestreFixture.h"
#include "tests/support/LeituraPdf.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace testsupport {

// The sub-group of the print tests: policy 45678, group 0012.
inline const QString kGrupoImp = QStringLiteral("0000456780012");
// Another sub-group whose movements must never show.
inline const QString kOutroImp = QStringLiteral("0000456780013");

// CPFs of the stored movements.
inline constexpr double kAna = 1234567890;         // titular, inclusion, proposal to print
inline constexpr double kBruno = 11144477735;      // Ana's spouse
inline constexpr double kCarlos = 52998224725;     // titular, alteration, proposal printed
inline constexpr double kDaniela = 39053344705;    // titular without movement, flag "N"
inline constexpr double kEduardo = 12345678909;    // titular, exclusion with an error ("X")
inline constexpr double kFabio = 98765432100;      // titular "FABIO D'AVILA", printed
inline constexpr double kGustavo = 24681357928;    // titular, transfer in, proposal to print
inline constexpr double kJose50 = 12341234526;     // "JOSE 50% ANTUNES", printed
inline constexpr double kJoseLongo = 31415926590;  // a name of more than 31 characters, printed

// A movement written as saving writes it.
struct MovimentoTeste {
    double cpf = 0;
    int tipo = 1;
    double titular = 0;
    QString nome{};
    int tpmov = 1;
    QString flag = QStringLiteral("S");
    int plano = 1;
    double certificado = 0;
    int sexo = 1;
    int estadoCivil = 2;
    QString salarioCentavos = QStringLiteral("300000");
    QString matricula = QStringLiteral("M001");
    QString cargo = QStringLiteral("ANALISTA");
    // (ramo, coverage, capital)
    std::vector<std::tuple<int, int, double>> capitais{};
    QString codsbg = kGrupoImp;
};

// The main window with the print sub-group chosen, movements stored through
// the program's writers, the built-in PDF printer current, and the
// print-options window open as movement entry opens it.
// The point where a twips position lies.
inline double pt(int twips) {
    return twips / 20.0;
}

class ImpressaoTest : public JanelaMestreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void grava(const MovimentoTeste& m);
    QString flag(double cpf, int tipo = 1);

    template <class T = QWidget>
    T* w(QWidget* janela, const char* nome) const {
        auto* c = janela ? janela->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // Chooses an option of the print-options window and clicks OK; the
    // print dialog, when it comes, is confirmed or cancelled.
    void imprime(const char* opcao, bool confirma = true);
    // Answers the next print dialog.
    static void respondeDialogo(bool confirma);
    // The spool file of the last job as a PDF; empty when no job went out.
    QString pdf();
    static QStringList mensagens();

    QPointer<QWidget> imprimir;
    bool dialogoMostrado = false;
};

// Whether a PDF's layout text holds `esperado`, runs of blanks counting as one
// (the layout text spaces words by their places, not by their blanks).
bool contem(const QString& texto, const QString& esperado);

// The words of a page of a PDF.
std::vector<PalavraPdf> palavrasDaPagina(const std::vector<PalavraPdf>& todas, int pagina);
// The first word of that text at or after `de` (in the list's order).
const PalavraPdf* acha(const std::vector<PalavraPdf>& palavras, const QString& texto,
                       int pagina = 0);
// The words at about this top in points (within 2), left to right.
QStringList linhaEm(const std::vector<PalavraPdf>& palavras, int pagina, double topo);

}  // namespace testsupport
