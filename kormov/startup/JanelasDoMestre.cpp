#include "kormov/startup/JanelasDoMestre.h"

#include "kormov/import/frmImportacao.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kormov {

std::unique_ptr<QWidget> janelaProvisoria(const QString& nome) {
    auto janela = std::make_unique<QWidget>();
    janela->setObjectName(nome);
    janela->setWindowTitle(nome);
    janela->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(janela.get());
    auto* titulo = new QLabel(nome, janela.get());
    titulo->setAlignment(Qt::AlignCenter);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    layout->addWidget(titulo, 1);
    auto* voltar = new QPushButton(QStringLiteral("Voltar"), janela.get());
    voltar->setObjectName(QStringLiteral("cmdVoltar"));
    QObject::connect(voltar, &QPushButton::clicked, janela.get(), &QWidget::close);
    layout->addWidget(voltar, 0, Qt::AlignRight);
    return janela;
}

std::unique_ptr<QWidget> criaFrmConexao(Contexto&) {
    return janelaProvisoria(QStringLiteral("FrmConexao"));
}
std::unique_ptr<QWidget> criaFrmLOG(Contexto&) {
    return janelaProvisoria(QStringLiteral("frmLOG"));
}
std::unique_ptr<QWidget> criaFrmFatura(Contexto&) {
    return janelaProvisoria(QStringLiteral("frmFatura"));
}
std::unique_ptr<QWidget> criaFrmPrincipal(Contexto&) {
    return janelaProvisoria(QStringLiteral("frmPrincipal"));
}
std::unique_ptr<QWidget> criaFrmImportacao(Contexto& contexto) {
    return std::make_unique<frmImportacao>(contexto);
}
std::unique_ptr<QWidget> criaFrmTransfInd(Contexto&) {
    return janelaProvisoria(QStringLiteral("frmTransfInd"));
}
std::unique_ptr<QWidget> criaFrmTransfMassa(Contexto&) {
    return janelaProvisoria(QStringLiteral("frmTransfMassa"));
}
std::unique_ptr<QWidget> criaFrmAltCap(Contexto&) {
    return janelaProvisoria(QStringLiteral("frmAltCap"));
}

}  // namespace kormov
