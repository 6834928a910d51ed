#pragma once

#include <QString>
#include <QStringList>

class QTreeWidget;

namespace kormov {

struct Contexto;

// Prepares the window's list (the one it set as ListView_Atual) as a report
// grid: geometry in twips, single border, full-row selection, grid lines, the
// selection kept visible, every item and column removed, then one column per
// heading in the order given. A context with no list raises.
void Formata_ListView(Contexto& contexto, int Esquerda, int Topo, int Altura, int Largura,
                      const QStringList& Cabecalhos);

// Sizes every column of ListView_Atual to the wider of its contents and its
// heading; with Preencher_Ultima the last column stretches to the list's right
// edge. A list without columns is left alone; a context with no list raises.
void Ajusta_Colunas_ListView(Contexto& contexto, bool Preencher_Ultima);

// The same two operations on a given list, for code that holds it directly.
void formataLista(QTreeWidget& lista, int esquerda, int topo, int altura, int largura,
                  const QStringList& cabecalhos);
void ajustaColunas(QTreeWidget& lista, bool preencherUltima);

}  // namespace kormov
