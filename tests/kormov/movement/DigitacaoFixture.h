#pragma once

#include "kormov/movement/EstadoDigitacao.h"
#include "kormov/movement/frmPrincipal.h"
#include "platform/ui/MessageBox.h"
#include "tests/kormov/movement/BancoDigitacao.h"
#include "tests/support/JanelaMestreFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

namespace testsupport {

// The main window with the entry test sub-group chosen, and the entry window
// opened over it as the maintenance menu opens it; every box is answered
// in advance through the seam.
class DigitacaoTest : public JanelaMestreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Chooses another sub-group in the main window and opens the entry window
    // again, as the maintenance menu opens it.
    void abreCom(const QString& codigo);

    template <class T = QWidget>
    T* w(const char* nome) const {
        auto* c = principal ? principal->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    QLineEdit* caixa(const char* nome) const { return w<QLineEdit>(nome); }
    QComboBox* lista(const char* nome) const { return w<QComboBox>(nome); }
    QLineEdit* capital(int i) const;
    QString texto(const char* nome) const;
    bool visivel(const char* nome) const;
    bool habilitado(const char* nome) const;
    QString focado() const;

    // A toolbar button by its key.
    void botao(const QString& chave);
    bool botaoHabilitado(int posicao) const;
    // Focus into a box, type as the user does, and leave it (Tab).
    void digita(const char* nome, const QString& texto);
    void foca(const char* nome);
    void sai();
    // A list entry chosen as the user chooses it.
    void escolhe(const char* nome, int indice);
    void escolhePlano(int plano);
    void clica(const char* nome);
    // Types a CPF in the chosen mode and leaves the box.
    void carregaCpf(double cpf);
    // A new spouse or dependant of a stored titular, typed in up to the
    // confirmation.
    struct NovoDependente {
        int plano;
        int tipo;  // its place in CmbTipo
        double cpf;
        double titular;
        QString nome;
        QString nascimento;
        int sexo;
        int estadoCivil;
    };
    void digitaDependente(const NovoDependente& d);

    static QString cpfTexto(double cpf);
    // Texts of the boxes shown since the last clear.
    static QStringList mensagens();
    static void limpaMensagens();
    static void responde(platform::ui::Answer resposta);

    // What movement entry keeps between openings of its window.
    kormov::EstadoDigitacao& estado() const { return principal->estado(); }

    QPointer<kormov::frmPrincipal> principal;
};

}  // namespace testsupport
