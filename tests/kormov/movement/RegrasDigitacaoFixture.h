#pragma once

#include "kormov/common/Contexto.h"
#include "kormov/movement/EstadoDigitacao.h"
#include "platform/ui/MessageBox.h"
#include "tests/kormov/movement/BancoDigitacao.h"
#include "tests/support/BancoTeste.h"

#include <QDate>
#include <QStringList>

namespace testsupport {

// The entry rules on their own: the entry tests' database, the shared
// context on it with kGrupo current (period April 2008), the entry's state
// and the window's data as plain records; no window.
class RegrasDigitacaoTest : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        povoaDigitacao(conexao);
        ctx.Conexao_Banco = std::move(conexao);
        ctx.Subgrupo_Atual.Codigo = kGrupo;
        ctx.Subgrupo_Atual.SBG_INICVIG = QDate(2008, 4, 1);
        ctx.Subgrupo_Atual.derivaDatas();
        platform::ui::MessageBoxSeam::clear();
    }
    void TearDown() override {
        ctx.Conexao_Banco.close();
        BancoTeste::TearDown();
    }

    // Texts of the boxes shown since the last clear.
    static QStringList avisos() {
        QStringList t;
        for (const auto& s : platform::ui::MessageBoxSeam::shown()) {
            t << s.text;
        }
        return t;
    }

    kormov::Contexto ctx;
    kormov::EstadoDigitacao estado;
    kormov::DadosJanelaDigitacao janela;
};

}  // namespace testsupport
