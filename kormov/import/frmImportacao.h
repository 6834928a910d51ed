#pragma once

#include "korconn/KorConn.h"
#include "kormov/import/AvisosImportacao.h"
#include "kormov/import/ImportacaoArquivo.h"
#include "platform/com/Ptr.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace platform {
class Error;
}

namespace kormov {

struct Contexto;

// A folder list as the import window shows it: the folders from the root
// down to the current one, then its sub-folders. Activating an entry (double
// click or Enter) makes it the current folder.
class ListaPastas : public QListWidget {
    Q_OBJECT

public:
    explicit ListaPastas(QWidget* parent = nullptr);
    const QString& path() const { return pasta_; }
    void setPath(const QString& pasta);

signals:
    void mudou();

private:
    QString pasta_;
};

// The files of one folder whose names match a pattern, whatever their case.
class ListaArquivos : public QListWidget {
    Q_OBJECT

public:
    explicit ListaArquivos(QWidget* parent = nullptr);
    const QString& path() const { return pasta_; }
    void setPath(const QString& pasta);
    void setPattern(const QString& padrao);
    // The chosen file's name, empty when none.
    QString fileName() const;

private:
    void preenche();

    QString pasta_;
    QString padrao_ = QStringLiteral("*.TXT");
};

// The window "Importação de Arquivo": the user picks a text file and the
// movements it holds are imported into the current sub-group. The work is
// done by ImportacaoArquivo; this window asks the questions, shows the
// progress and presents the rejected lines and the people a
// whole-population file left out.
class frmImportacao : public QWidget, private AvisosImportacao {
    Q_OBJECT

public:
    explicit frmImportacao(Contexto& contexto, QWidget* parent = nullptr);
    ~frmImportacao() override;

    const EstadoImportacao& estado() const { return importacao_.estado(); }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Load();
    void Command1_Click();
    void cmdContinua_Click();
    void cmdcontdespr_Click();
    void Cmd_Excluir_Click();
    void DrvImportacao_Change();
    void DirImportacao_Change();
    void FileImportacao_Click();
    void FileImportacao_DblClick();

    void MONTA_RESUMO_ERROS();
    void EXIBE_ITENS_ERRO();
    void EXIBE_SEGURADOS_EXCLUIR();
    void EXIBE_LAYOUT_PROPRIO();
    void avisoDesprezados();
    // A run in progress: nothing may start another action or close the window.
    void ocupado(bool sim);
    // Hands a failure to the connection library's error report.
    void reportaErro(const platform::Error& erro);

    // What the passes show.
    void iniciaProgresso(qint64 maximo) override;
    void progresso(qint64 valor) override;
    void terminaProgresso() override;
    void contador(qint32 linhas) override;
    void mensagemEspera(const QString& texto) override;
    void rejeitado(const QString& nome, const QString& erro) override;
    void processaEventos() override;
    void exibeItensErro() override;

    Contexto& contexto_;
    ImportacaoArquivo importacao_;
    platform::com::Ptr<korconn::_Erro> Objeto_Erro;
    bool ocupado_ = false;
    QElapsedTimer relogio_;
    // Progress values are bytes; the bar counts in units that fit an int.
    qint64 escala_ = 1;

    QLabel* Label1 = nullptr;
    QGroupBox* FrImportacao = nullptr;
    QComboBox* DrvImportacao = nullptr;
    ListaPastas* DirImportacao = nullptr;
    ListaArquivos* FileImportacao = nullptr;
    QLabel* lblArquivo = nullptr;
    QProgressBar* PrgImport = nullptr;
    QLabel* Lbl_Qtd = nullptr;
    QLabel* lblMsgImport = nullptr;
    QLabel* lbllayout = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QTabWidget* STab = nullptr;
    QTreeWidget* Lsw_Rejeitados = nullptr;
    QTreeWidget* Lsw_Excluir = nullptr;
    QTreeWidget* Lsw_Proprio = nullptr;
    QPushButton* Cmd_Excluir = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* cmdContinua = nullptr;
    QPushButton* cmdcontdespr = nullptr;
};

}  // namespace kormov
