#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace testsupport {

// Two sibling controls a window lays one over the other on purpose, by their
// object names, with the reason.
struct SobrepostosDeProposito {
    QString um;
    QString outro;
    const char* motivo = "";
};

// What of a window's shown controls a user would not read whole: a caption,
// option, check box, button or frame title wider (or taller) than the
// control's contents, a list column narrower than its header or its widest
// cell, a control reaching out of its parent or onto its frame's caption and
// border line, two shown siblings lying on each other. One line per fault,
// naming the control; empty when the window is sound.
QStringList defeitosDeLeiaute(const QWidget& janela,
                              const std::vector<SobrepostosDeProposito>& sobrepostos = {});

}  // namespace testsupport
