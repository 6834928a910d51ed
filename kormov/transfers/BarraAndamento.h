#pragma once

#include <QPointer>

class QProgressBar;

namespace kormov {

// A run's progress on the calling window's bar, hidden again on every way
// out. Redrawn about a hundred times a pass, not once a row.
class BarraAndamento {
public:
    explicit BarraAndamento(QProgressBar* barra);
    ~BarraAndamento();
    BarraAndamento(const BarraAndamento&) = delete;
    BarraAndamento& operator=(const BarraAndamento&) = delete;

    // A new pass of that many rows, from an empty bar.
    void inicia(int total);
    void avanca();

private:
    QPointer<QProgressBar> barra_;
    int total_ = 0;
    int feitos_ = 0;
    int passo_ = 1;
};

}  // namespace kormov
