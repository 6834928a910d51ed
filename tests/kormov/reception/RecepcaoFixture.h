#pragma once

#include "kormov/common/Contexto.h"
#include "kormov/reception/Recepcao.h"
#include "platform/errors/Error.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/ArquivoRecebidoTeste.h"
#include "tests/support/BancoTeste.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QStringList>

#include <functional>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}

namespace testsupport {

// Every row of every table of a database as text, table by table in a fixed
// order: two dumps are equal exactly when the tables hold the same values.
QStringList despejoTabelas(platform::db::Connection& conexao);

// The first line of an error's description: the message itself, without
// the lines that tell where and why.
inline QString mensagemDoErro(const QString& descricao) {
    return descricao.section(u'\n', 0, 0);
}

// A program folder with a fresh database, the shared state working on it,
// the communication window's progress bar and wait label bound, and the
// received files written into its "REC" folder.
class RecepcaoTest : public BancoTeste {
protected:
    static inline const QString kGrupo = QStringLiteral("1234567890001");
    static inline const QString kOutroGrupo = QStringLiteral("1234567890002");

    void SetUp() override;
    void TearDown() override;

    // A file of the current group, invoice 1234/0 unless told otherwise.
    ArquivoRecebidoTeste arquivo(bool layoutNovo, qint64 fatura = 1234, int refatura = 0) const {
        return ArquivoRecebidoTeste(kGrupo, fatura, refatura, layoutNovo);
    }
    // Writes the file as the invoice return "REC/M<code>.TXT" and returns its path.
    QString gravaRecebido(const ArquivoRecebidoTeste& a,
                          const QString& prefixo = QStringLiteral("M"));
    // Receives the file; the errors raised reach the caller.
    bool recebe(const ArquivoRecebidoTeste& a, bool novoSubgrupo = false);
    // Receives the file, expecting it refused with the message `descricao`
    // and the database exactly as before.
    void expectRecusado(const ArquivoRecebidoTeste& a, const QString& descricao,
                        bool novoSubgrupo = false);

    // Values of a query as text, row by row, columns joined by "|".
    QStringList linhas(const QString& sql, const QVariantList& parametros = {});

    kormov::Contexto ctx;
    // The communication window's controls, never shown: isHidden() tells
    // what the reception left them as.
    QWidget janela;
    QProgressBar barra{&janela};
    QLabel rotulo{&janela};
};

}  // namespace testsupport
