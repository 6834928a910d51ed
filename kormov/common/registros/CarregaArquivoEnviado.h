#pragma once

#include <QString>
#include <QStringList>

namespace kormov {

struct Contexto;

// The column headings of the history of a sent file, chosen by the length of
// its unscrambled header line: the generation 3 layout (more than 270
// characters) lists one column per coverage of Coberturas_Plano.
QStringList Cabecalhos_Arquivo_Enviado(const Contexto& ctx, int tamanhoCabecalho);

// Lists the movements of a copy of a sent file (program folder "BKP") in
// ListView_Atual, one row per detail line, each line read with the parser of
// its generation (by its length, and for the older ones by the date in the
// file name). Moves Barra_Progresso. Any failure is raised again with the
// source "Módulo  Kor Mov -"; the rows added so far stay.
void Carrega_Arquivo_Enviado(Contexto& ctx, const QString& caminho);

}  // namespace kormov
