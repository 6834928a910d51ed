#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace kormov {

// The program's help: our own HTML pages in the folder "KORMOVHLP" of the
// program folder, shown in one in-program window. While an instance lives,
// F1 anywhere in the program opens it (as the help file of every window);
// a modal box in front keeps the key for itself.
class Ajuda : public QObject {
    Q_OBJECT

public:
    Ajuda();
    ~Ajuda() override;

    // Shows the help window on its first page, or tells the user the pages
    // are missing.
    void abre();

    // The help window while it is loaded.
    QWidget* janela() const { return janela_.get(); }

    static QString pastaAjuda();
    static QString paginaInicial();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::unique_ptr<QWidget> janela_;
};

}  // namespace kormov
