/*
 * Drives a guarded QProgressBar through passes of known length, redrawing only every passo_ rows
 * and on the last row.
 */
#include "kormov/transfers/BarraAndamento.h"

#include <QProgressBar>

#include <algorithm>

namespace kormov {

BarraAndamento::BarraAndamento(QProgressBar* barra) : barra_(barra) {}

BarraAndamento::~BarraAndamento() {
    if (barra_) {
        barra_->hide();
    }
}

void BarraAndamento::inicia(int total) {
    total_ = total;
    feitos_ = 0;
    // For example, 250 rows give a step of 2, while 50 rows give a step of 1.
    passo_ = std::max(1, total / 100);
    if (barra_) {
        // A range of at least 1 keeps an empty pass from showing Qt's busy bar.
        barra_->setRange(0, std::max(total, 1));
        barra_->setValue(0);
        barra_->show();
        barra_->repaint();
    }
}

void BarraAndamento::avanca() {
    ++feitos_;
    if (barra_ && (feitos_ % passo_ == 0 || feitos_ == total_)) {
        barra_->setValue(feitos_);
        barra_->repaint();
    }
}

}  // namespace kormov
