#pragma once

#include "kormov/common/JanelaMestre.h"
#include "kormov/exchange/FrmConexao.h"
#include "tests/kormov/exchange/ConexaoFixture.h"
#include "tests/support/FtpServer.h"

#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace testsupport {
class ArquivoRecebidoTeste;
}

namespace exchangetest {

// The part of the main window the communication window reaches: the text
// of its sub-group list and the refill after an initial load.
class MestreTeste : public kormov::JanelaMestre {
public:
    QString texto;
    int recarregado = 0;
    void EXIBE_SUBGRUPO() override {}
    void Exibe_Dados_Plano(qint16) override {}
    void recarregaSubgrupos() override { ++recarregado; }
    QString textoSubgrupos() const override { return texto; }
    void restauraPainelPlanos() override {}
    void escolhePlano(const QString&) override {}
    void mostraFramesPlano(bool) override {}
    void mostraEtapa(const QString&) override {}
    void escondeEtapa() override {}
};

// The program files installed in the test's program folder (the connection
// library registered there), the FTP settings pointing at a real server on
// 127.0.0.1, and the message boxes answered in advance.
class JanelaConexaoTest : public ConexaoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    testsupport::FtpServer& servidor() { return *servidor_; }
    // The entries of a ".zsg" archive, name and content.
    static std::vector<std::pair<QString, QByteArray>> conteudo(const QByteArray& arquivo);
    QStringList arquivos(const QString& pasta) const;
    // Places a received file on the server as the insurer does: the archive
    // "REC/<prefixo><code>.zsg" holding "<prefixo><code>.TXT", the code the
    // file's own unless another is given.
    void publicaRecebido(const testsupport::ArquivoRecebidoTeste& arquivo, const QString& prefixo,
                         const QString& codigo = QString());

    // The communication window, driven by its control names.
    void abre() { janela = std::make_unique<kormov::FrmConexao>(ctx); }
    // The rows a query gives, one text each: values joined by '|', NULL
    // spelt out, reals with 15 significant digits.
    QStringList linhas(const QString& sql);
    template <class T = QWidget>
    T* controle(QWidget& w, const char* nome) {
        T* c = w.findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // Chooses the option (none when null) and presses OK.
    void ok(const char* opcao) {
        if (opcao) {
            controle<QRadioButton>(*janela, opcao)->setChecked(true);
        }
        controle<QPushButton>(*janela, "Command1")->click();
    }
    // The texts of the message boxes shown so far.
    static QStringList textos();
    int controles();

    MestreTeste mestre;
    std::unique_ptr<kormov::FrmConexao> janela;

private:
    std::unique_ptr<testsupport::FtpServer> servidor_;
    QTemporaryDir autostart_;
    QByteArray xdgAnterior_;
    bool tinhaXdg_ = false;
};

}  // namespace exchangetest
