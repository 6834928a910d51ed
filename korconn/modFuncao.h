#pragma once

// Small helpers of the library: centring a window, cutting a path down to its
// file name, padding a text to a fixed width, and the library's own folder.

#include <QString>
#include <QVariant>

class QWidget;

namespace korconn {

// The path separator of the library's paths.
inline constexpr char16_t SeparadorCaminho = u'/';

// `texto` without its leading and trailing blanks (spaces only).
QString SemBrancos(const QString& texto);

// Centres `janela` on the screen (or, for a window inside an MDI area, in that
// area): "H" in `eixos` horizontally, "V" vertically, in either case; a window
// larger than the area goes to 0 on that axis.
void CentralizarFormulario(QWidget& janela, const QString& eixos);

// The part of `caminho` after its last separator; the whole text when it has
// none.
QString RetirarArquivoDoPath(const QString& caminho);

// `valor` as text without surrounding blanks, padded with the first character
// of `preenchimento` to `largura` (rounded, halves to even) on the side "L" or
// "R"; an empty text stays empty and a text at or over the width stays whole.
// An empty `preenchimento` with padding due is an invalid argument.
QString CompletarString(const QVariant& valor, double largura, const QString& preenchimento,
                        const QString& lado);

// Sets CaminhoAplicacao to the folder of the library's own file.
void SetarAppPath();

}  // namespace korconn
