#pragma once

#include <QPixmap>
#include <QSize>

namespace kormov {

// The program's own pictures, drawn at run time: nothing is loaded from files.

// The splash's full-size background.
QPixmap figuraSplash(const QSize& tamanho);

// The banner's picture: the insurer's emblem and the program's name.
QPixmap figuraBanner(const QSize& tamanho);

// The banner's help icon: a question mark in a blue disc.
QPixmap figuraAjuda(const QSize& tamanho);

// The emblem alone, for the windows' icon.
QPixmap figuraEmblema(const QSize& tamanho);

}  // namespace kormov
