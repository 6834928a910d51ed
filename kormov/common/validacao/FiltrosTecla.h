#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>
#include <vector>

class QInputMethodEvent;
class QWidget;

namespace kormov {

// Key filters of the entry fields. A key code is the Windows-1252 code of
// the character typed (Enter 13, backspace 8); each filter leaves in Tecla
// the code to keep, 0 to refuse the key.
void Somente_Numeros(int& Tecla);
void Somente_Valor(int& Tecla, const QString& Texto);        // one comma at most
void Somente_Letras(int& Tecla, const QString& Texto = {});  // upper-cased A to Z
void Bloqueia_Apostrofo(int& Tecla, const QString& Texto = {});
void Somente_Alfanumerico(int& Tecla, const QString& Texto = {});
// Returns the code to keep: digits and backspace always, any other key but
// the point while the box holds no comma.
int Valida_Tecla_Valor(int Tecla, const QString& textoCaixa);

// The date boxes' mask, run after every key release whatever the key: the
// text loses its surrounding blanks and a text of 2 or 5 characters gets a
// "/" appended ("15" -> "15/", "15/03" -> "15/03/"). True when the slash was
// appended, after which the caret belongs at the end. No value is checked.
bool Mascara_Data(QString& Texto);

enum class Filtro {
    Somente_Numeros,
    Somente_Valor,
    Somente_Letras,
    Bloqueia_Apostrofo,
    Somente_Alfanumerico,
    Valida_Tecla_Valor,
    Maiusculas,    // the key turned into its upper-case letter
    Enter_Tab,     // on key release: Enter moves the focus to the next control
    Mascara_Data,  // on key release: the date mask of the field's text
};

// An event filter that applies key filters, in the order given, to the
// characters typed into one field (a line edit, an editable combo box or any
// widget with a "text" property). A refused key never reaches the field; a
// key a filter changes (a letter upper-cased) reaches it changed.
class FiltroTecla : public QObject {
    Q_OBJECT
public:
    FiltroTecla(std::vector<Filtro> filtros, QObject* parent);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int aplica(int tecla, const QString& texto) const;
    bool filtraComposicao(QObject* objeto, QInputMethodEvent* evento);
    static void aplicaMascaraData(QObject* objeto);

    std::vector<Filtro> filtros_;
    bool reenviando_ = false;
};

// Installs the filters on the field; the filter lives as long as the field.
void instalaFiltro(QWidget* campo, std::initializer_list<Filtro> filtros);
void instalaFiltro(QWidget* campo, std::vector<Filtro> filtros);

// Moves the focus on from the focused control when Tecla is Enter (13), as a
// Tab keystroke would.
void Enter_Tab(int Tecla);

}  // namespace kormov
