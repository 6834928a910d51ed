#pragma once

// The import window driven through its controls, as the user drives it.

#include "kormov/import/frmImportacao.h"
#include "platform/ui/MessageBox.h"
#include "tests/kormov/import/ImportacaoFixture.h"

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace importtest {

// The pointer on a file of the list: a click, or a double click as a person
// makes it (press, release, the second press, release).
inline void clicaArquivo(kormov::ListaArquivos& arquivos, const QString& nome, bool duplo) {
    const auto itens = arquivos.findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(itens.size(), 1) << nome.toStdString();
    arquivos.scrollToItem(itens[0]);
    const QPoint ponto = arquivos.visualItemRect(itens[0]).center();
    QTest::mouseClick(arquivos.viewport(), Qt::LeftButton, {}, ponto);
    if (duplo) {
        QTest::mouseDClick(arquivos.viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseRelease(arquivos.viewport(), Qt::LeftButton, {}, ponto);
    }
}

// The file chosen as the user chooses it: its folder, then a double click.
inline void escolheArquivo(const QWidget& janela, const QString& pasta, const QString& nome) {
    auto* pastas = janela.findChild<kormov::ListaPastas*>(QStringLiteral("DirImportacao"));
    pastas->setPath(pasta);
    emit pastas->mudou();
    auto* arquivos = janela.findChild<kormov::ListaArquivos*>(QStringLiteral("FileImportacao"));
    clicaArquivo(*arquivos, nome, true);
}

// Each row of a list as its columns joined by '|', trimmed when asked.
inline QStringList linhasDaLista(const QWidget& janela, const char* lista, bool apara = true) {
    QStringList l;
    const auto* arvore = janela.findChild<QTreeWidget*>(QString::fromLatin1(lista));
    for (int i = 0; i < arvore->topLevelItemCount(); ++i) {
        QStringList colunas;
        for (int c = 0; c < arvore->columnCount(); ++c) {
            const QString texto = arvore->topLevelItem(i)->text(c);
            colunas << (apara ? texto.trimmed() : texto);
        }
        l << colunas.join(u'|');
    }
    return l;
}

// The texts of the message boxes shown so far, in order.
inline QStringList textosMostrados() {
    QStringList t;
    for (const auto& m : platform::ui::MessageBoxSeam::shown()) {
        t << m.text;
    }
    return t;
}

// The import window open on the import tests' sub-group, kept (not deleted)
// when it closes so that a test can read it afterwards.
class JanelaImportacaoTest : public ImportacaoTest {
protected:
    void SetUp() override {
        ImportacaoTest::SetUp();
        janela = std::make_unique<kormov::frmImportacao>(ctx);
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->show();
    }
    void TearDown() override {
        janela.reset();
        ImportacaoTest::TearDown();
    }

    template <class T = QWidget>
    T* controle(const char* nome) const {
        return janela->findChild<T*>(QString::fromLatin1(nome));
    }

    std::unique_ptr<kormov::frmImportacao> janela;
};

}  // namespace importtest
