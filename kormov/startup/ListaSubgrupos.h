#pragma once

#include <QString>
#include <QStringList>

namespace kormov {

struct Contexto;

// The last item of the sub-group list: the way to register a new code.
inline const QString kItemNovasApolices = QStringLiteral("Novas Apólices/Grupos");
// The frame's caption while the installation holds only the test sub-group.
inline const QString kCaptionVersaoTeste = QStringLiteral("KORMOV (versão para testes)");

// The list item of a sub-group: policy, ".", group, two blanks, name.
QString itemSubgrupo(const QString& codigo, const QString& nome);

// The code an item stands for: the 13-character code without its dot, or
// "Novas Apólices/" for the new-code item.
QString codigoDoItem(const QString& item);

// What Carrega_Subgrupos puts into the sub-group list.
struct ItensSubgrupos {
    QStringList itens;
    // Position to select (its selection then loads the context), -1 for none.
    int selecionado = -1;
};

// The stored sub-groups in code order, then the new-code item. With exactly
// one stored, Codigo becomes its code and it is selected; with several, the
// item of the current Codigo is selected again when there is one.
ItensSubgrupos Carrega_Subgrupos(Contexto& contexto);

}  // namespace kormov
