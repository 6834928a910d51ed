#pragma once

#include <QImage>

namespace kormov {

// The pictures of the chooser's picture list that the bank slip draws,
// made by our own drawing: 1 the insurer's logo, 2 the slip's frame (the
// lines of its boxes, no text: the captions are printed over it). Any other
// number gives a null picture.
QImage Figura_Boleto(int Indice);

// Where the slip draws its frame, in twips of the page: the frame picture
// covers this box exactly, its lines lying at the page positions its captions
// are printed at.
inline constexpr int kMolduraEsquerda = 400;
inline constexpr int kMolduraTopo = 100;
inline constexpr int kMolduraLargura = 11800;
inline constexpr int kMolduraAltura = 8500;

}  // namespace kormov
