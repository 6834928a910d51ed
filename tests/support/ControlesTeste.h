#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace testsupport {

// What a window test reads of a control and does as the user would, for any
// window driven by its control names.

// The text a control shows: a label's or button's caption, a box's contents,
// a list's current item.
inline QString textoDoControle(const QWidget* c) {
    if (auto* l = qobject_cast<const QLabel*>(c)) {
        return l->text();
    }
    if (auto* e = qobject_cast<const QLineEdit*>(c)) {
        return e->text();
    }
    if (auto* b = qobject_cast<const QComboBox*>(c)) {
        return b->currentText();
    }
    if (auto* p = qobject_cast<const QAbstractButton*>(c)) {
        return p->text();
    }
    return {};
}

// The name of the control holding the focus, empty when none has it.
inline QString nomeDoFocado() {
    const QWidget* f = QApplication::focusWidget();
    return f != nullptr ? f->objectName() : QString();
}

// Leaves the focused control with Tab.
inline void saiComTab() {
    if (QWidget* f = QApplication::focusWidget()) {
        QTest::keyClick(f, Qt::Key_Tab);
    }
    QCoreApplication::processEvents();
}

// Enters a box as Tab does, replaces its text by typing and leaves it with Tab.
inline void digitaNaCaixa(QLineEdit* e, const QString& t) {
    e->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, t);
    saiComTab();
}

}  // namespace testsupport
