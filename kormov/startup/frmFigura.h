#pragma once

#include <QFrame>

namespace kormov {

// The placeholder of the right column, shown whenever no working window
// covers it: white, the program's name and version in dark blue.
class frmFigura : public QFrame {
    Q_OBJECT

public:
    explicit frmFigura(QWidget* parent = nullptr);
};

}  // namespace kormov
