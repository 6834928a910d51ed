#pragma once

#include <QImage>

namespace kormov {

// The pictures of the printed movement documents, drawn at run time: nothing
// is loaded from files.

// The insurer's logo: the listing header's top left and the proposal's top right.
QImage logoSeguradora();

// The ruled grids of the proposal form, upper part (group, proponent,
// spouse, address, coverages) and lower part (questions, beneficiaries,
// declaration, signatures), each drawn for the box it is printed into.
QImage gradePropostaSuperior();
QImage gradePropostaInferior();

// Where the grids lie on the portrait page, in twips.
inline constexpr int kGradeEsquerda = 255;
inline constexpr int kGradeLargura = 11010;
inline constexpr int kGradeSuperiorTopo = 580;
inline constexpr int kGradeSuperiorAltura = 4590;
inline constexpr int kGradeInferiorTopo = 5130;
inline constexpr int kGradeInferiorAltura = 10875;

}  // namespace kormov
