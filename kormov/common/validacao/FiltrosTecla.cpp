/*
 * Filters what is typed into line edits and other fields. The free functions change or zero a
 * Windows-1252 key code, where 0 means the key is dropped. FiltroTecla runs a field's list of
 * these functions in order on each key press or input-method commit. It then re-sends a changed
 * character or swallows a dropped one. On key release it runs the Enter-to-Tab and date-mask
 * steps. reenviando_ lets the filter's own re-sent events through unfiltered, and instalaFiltro
 * creates a filter owned by the field.
 */
#include "kormov/common/validacao/FiltrosTecla.h"

#include "platform/text/Windows1252.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace kormov {
namespace {

// Key codes in the ANSI set that the filters compare against.
constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kVirgula = 44;
constexpr int kPonto = 46;
constexpr int kApostrofo = 39;

bool digito(int t) {
    return t >= '0' && t <= '9';
}

// Widgets other than line edits and combo boxes give their "text" property, which is empty when
// they have none.
QString textoDoCampo(QObject* objeto) {
    if (auto* linha = qobject_cast<QLineEdit*>(objeto)) {
        return linha->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(objeto)) {
        return combo->currentText();
    }
    return objeto->property("text").toString();
}

// The key code of a typed text of one character, as the ANSI conversion gives it.
int codigoDe(const QString& texto) {
    // A character with no Windows-1252 code becomes '?', which the filters then judge like a typed
    // '?'.
    const int codigo = platform::text::windows1252Code(texto.at(0));
    return codigo < 0 ? '?' : codigo;
}

int maiuscula(int tecla) {
    // Codes outside 1 to 255 pass unchanged, and a letter whose upper case has no code keeps its
    // own code; 'a' (97) becomes 'A' (65).
    if (tecla <= 0 || tecla >= 256) {
        return tecla;
    }
    const QChar letra =
        platform::text::fromWindows1252(static_cast<unsigned char>(tecla)).toUpper();
    const int codigo = platform::text::windows1252Code(letra);
    return codigo > 0 ? codigo : tecla;
}

}  // namespace

void Somente_Numeros(int& Tecla) {
    // Control codes below 32, Backspace and Enter among them, still pass.
    if (!digito(Tecla) && Tecla >= 32) {
        Tecla = 0;
    }
}

void Somente_Valor(int& Tecla, const QString& Texto) {
    if (digito(Tecla) || Tecla < 32) {
        return;
    }
    // A comma passes only while the field has none, so "12" takes one and "12,5" refuses a second;
    // the point is always refused.
    if (Tecla == kVirgula && !Texto.contains(u',')) {
        return;
    }
    Tecla = 0;
}

void Somente_Letras(int& Tecla, const QString&) {
    // Enter passes as it is. Other keys are upper-cased first, so 'b' passes as 'B', while
    // accented letters and spaces fail the A to Z test.
    if (Tecla == kEnter) {
        return;
    }
    if (Tecla > 0 && Tecla < 256) {
        const QChar maiuscula =
            platform::text::fromWindows1252(static_cast<unsigned char>(Tecla)).toUpper();
        const int codigo = platform::text::windows1252Code(maiuscula);
        if (codigo >= 0) {
            Tecla = codigo;
        }
    }
    if ((Tecla >= 'A' && Tecla <= 'Z') || Tecla == kBackspace) {
        return;
    }
    Tecla = 0;
}

void Bloqueia_Apostrofo(int& Tecla, const QString&) {
    if (Tecla == kApostrofo) {
        Tecla = 0;
    }
}

void Somente_Alfanumerico(int& Tecla, const QString&) {
    // Only ASCII letters and digits, space, Backspace, 127 and 255 pass. Enter's press is dropped
    // here, but Enter_Tab acts on the release.
    const bool aceita = Tecla == ' ' || Tecla == kBackspace || Tecla == 127 || Tecla == 255 ||
                        digito(Tecla) || (Tecla >= 'A' && Tecla <= 'Z') ||
                        (Tecla >= 'a' && Tecla <= 'z');
    if (!aceita) {
        Tecla = 0;
    }
}

int Valida_Tecla_Valor(int Tecla, const QString& textoCaixa) {
    // Backspace and digits always pass. Once the field holds a comma every other key is refused;
    // before that only the point is refused, so a comma or a letter passes.
    if (Tecla == kBackspace || digito(Tecla)) {
        return Tecla;
    }
    if (textoCaixa.contains(u',')) {
        return 0;
    }
    return Tecla == kPonto ? 0 : Tecla;
}

bool Mascara_Data(QString& Texto) {
    // The text is always trimmed. A text of 2 or 5 characters, day or day and month, gets a slash,
    // and the answer tells whether one was added.
    Texto = Texto.trimmed();
    if (Texto.size() == 2 || Texto.size() == 5) {
        Texto += QLatin1Char('/');
        return true;
    }
    return false;
}

void Enter_Tab(int Tecla) {
    if (Tecla != kEnter) {
        return;
    }
    // The Tab goes to whichever widget has focus, which handles it like a typed Tab.
    QWidget* foco = QApplication::focusWidget();
    if (foco == nullptr) {
        return;
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(foco, &tab);
}

FiltroTecla::FiltroTecla(std::vector<Filtro> filtros, QObject* parent)
    : QObject(parent), filtros_(std::move(filtros)) {}

int FiltroTecla::aplica(int tecla, const QString& texto) const {
    // Filters run in the listed order, each on the previous one's result, and stop at the first 0.
    // With Maiusculas then Somente_Letras, 'b' becomes 'B' and passes, while a digit is dropped.
    for (Filtro f : filtros_) {
        switch (f) {
            case Filtro::Somente_Numeros:
                Somente_Numeros(tecla);
                break;
            case Filtro::Somente_Valor:
                Somente_Valor(tecla, texto);
                break;
            case Filtro::Somente_Letras:
                Somente_Letras(tecla, texto);
                break;
            case Filtro::Bloqueia_Apostrofo:
                Bloqueia_Apostrofo(tecla, texto);
                break;
            case Filtro::Somente_Alfanumerico:
                Somente_Alfanumerico(tecla, texto);
                break;
            case Filtro::Valida_Tecla_Valor:
                tecla = Valida_Tecla_Valor(tecla, texto);
                break;
            case Filtro::Maiusculas:
                tecla = maiuscula(tecla);
                break;
            case Filtro::Enter_Tab:
            case Filtro::Mascara_Data:
                break;  // act on key release
        }
        if (tecla == 0) {
            break;
        }
    }
    return tecla;
}

bool FiltroTecla::eventFilter(QObject* objeto, QEvent* evento) {
    // Releases are never swallowed; the date mask runs after every release, once the key's
    // character is already in the text.
    if (evento->type() == QEvent::KeyRelease) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && !tecla->isAutoRepeat() &&
            std::find(filtros_.begin(), filtros_.end(), Filtro::Enter_Tab) != filtros_.end()) {
            Enter_Tab(kEnter);
        }
        if (std::find(filtros_.begin(), filtros_.end(), Filtro::Mascara_Data) != filtros_.end()) {
            aplicaMascaraData(objeto);
        }
        return false;
    }
    // An event this filter re-sends passes straight through, so it is neither filtered twice nor
    // re-sent again.
    if (reenviando_) {
        return false;
    }
    if (evento->type() == QEvent::InputMethod) {
        return filtraComposicao(objeto, static_cast<QInputMethodEvent*>(evento));
    }
    if (evento->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Only keys that type a character reach the program's key filters; Tab,
    // arrows and the like move or edit as usual. Delete edits too, although
    // the keyboard layer gives it the character 127.
    const QString texto = tecla->text();
    if (texto.size() != 1 || tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab ||
        tecla->key() == Qt::Key_Delete) {
        return false;
    }
    const int codigo = codigoDe(texto);
    const int resultado = aplica(codigo, textoDoCampo(objeto));
    // An unchanged key goes on as it came and a dropped key is swallowed. A changed key is re-sent
    // with the new text and the same key and modifiers, and the original is swallowed.
    if (resultado == codigo) {
        return false;
    }
    if (resultado != 0) {
        const QString novo(platform::text::fromWindows1252(static_cast<unsigned char>(resultado)));
        QKeyEvent trocada(QEvent::KeyPress, tecla->key(), tecla->modifiers(), novo,
                          tecla->isAutoRepeat(), static_cast<quint16>(tecla->count()));
        reenviando_ = true;
        QApplication::sendEvent(objeto, &trocada);
        reenviando_ = false;
    }
    return true;
}

// Letters composed with a dead key (the accents of a Brazilian keyboard)
// arrive as an input-method commit instead of a key press; each of their
// characters passes the same filters as a typed key.
bool FiltroTecla::filtraComposicao(QObject* objeto, QInputMethodEvent* evento) {
    const QString digitado = evento->commitString();
    if (digitado.isEmpty()) {
        return false;
    }
    const QString texto = textoDoCampo(objeto);
    QString aceito;
    for (const QChar c : digitado) {
        const int codigo = codigoDe(QString(c));
        // Each character is judged against the field's text plus the characters already accepted,
        // so under Somente_Valor two commas in one commit keep only the first.
        const int resultado = aplica(codigo, texto + aceito);
        if (resultado != 0) {
            aceito += resultado == codigo
                          ? c
                          : platform::text::fromWindows1252(static_cast<unsigned char>(resultado));
        }
    }
    // An untouched commit passes. Otherwise a copy with the filtered commit and the same preedit,
    // attributes and replacement range goes in its place, even when nothing was accepted.
    if (aceito == digitado) {
        return false;
    }
    QInputMethodEvent trocado(evento->preeditString(), evento->attributes());
    trocado.setCommitString(aceito, evento->replacementStart(), evento->replacementLength());
    reenviando_ = true;
    QApplication::sendEvent(objeto, &trocado);
    reenviando_ = false;
    return true;
}

void FiltroTecla::aplicaMascaraData(QObject* objeto) {
    // Only line edits get the date mask.
    auto* linha = qobject_cast<QLineEdit*>(objeto);
    if (linha == nullptr) {
        return;
    }
    QString texto = linha->text();
    const bool barra = Mascara_Data(texto);
    if (texto != linha->text()) {
        // Setting the text would drop the caret where it stood; the caret goes
        // to the end only after a slash, as the typing goes on there.
        const int posicao = linha->cursorPosition();
        linha->setText(texto);
        linha->setCursorPosition(barra ? static_cast<int>(texto.size())
                                       : std::min(posicao, static_cast<int>(texto.size())));
    }
}

void instalaFiltro(QWidget* campo, std::initializer_list<Filtro> filtros) {
    instalaFiltro(campo, std::vector<Filtro>(filtros));
}

void instalaFiltro(QWidget* campo, std::vector<Filtro> filtros) {
    // The filter is parented to the field, so the field owns it and deletes it with itself.
    campo->installEventFilter(new FiltroTecla(std::move(filtros), campo));
}

}  // namespace kormov
