/*
 * Small helpers: trimming spaces, centring a window in its screen or MDI area, cutting a path down
 * to its file name, padding text to a width, and recording the library's folder. Every public
 * routine except SemBrancos runs its body inside ComFonte, with RotuloFuncoes and the routine's
 * own title.
 */
#include "korconn/modFuncao.h"

#include "korconn/Falhas.h"
#include "korconn/modGeral.h"
#include "platform/com/Registration.h"
#include "platform/ui/Twips.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace korconn {
namespace {

// Positions are worked out in twips, as the window's layout is given.
constexpr int TwipsPorPixel = platform::ui::kTwipsPorPixel;

// An object of this file, to find the file of the library that holds it.
const char MarcadorDoModulo = 0;

}  // namespace

QString SemBrancos(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    // Only the space character is trimmed, so tabs stay. An all-space text ends with inicio equal
    // to fim and gives an empty string.
    while (inicio < fim && texto[inicio] == u' ') {
        ++inicio;
    }
    while (fim > inicio && texto[fim - 1] == u' ') {
        --fim;
    }
    return texto.mid(inicio, fim - inicio);
}

namespace {

// The area a window is centred in, in pixels: the MDI area holding it, else
// its screen.
QSize AreaDeReferencia(const QWidget& janela) {
    // A window in an MDI sub-window is centred in the area's viewport. A hidden area, or any other
    // window, falls back to its own screen, then the primary screen, then an empty size.
    if (const auto* sub = qobject_cast<const QMdiSubWindow*>(janela.parentWidget())) {
        if (const QMdiArea* area = sub->mdiArea(); area && area->isVisible()) {
            return area->viewport()->size();
        }
    }
    const QScreen* tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    return tela ? tela->geometry().size() : QSize();
}

// Where the window starts on one axis, in pixels.
int Posicao(int referencia, int tamanho) {
    // Half the free space, in twips, is rounded and then divided back to pixels. For example, a
    // 1000-pixel area and a 400-pixel frame give 300. A frame as large as the area or larger gives
    // under 1, which becomes 0.
    const double x =
        std::nearbyint(referencia * TwipsPorPixel / 2.0 - tamanho * TwipsPorPixel / 2.0);
    return x < 1 ? 0 : static_cast<int>(x) / TwipsPorPixel;
}

}  // namespace

void CentralizarFormulario(QWidget& janela, const QString& eixos) {
    ComFonte(RotuloFuncoes, QStringLiteral("Centralizar Formulario"), [&] {
        const QSize area = AreaDeReferencia(janela);
        // A window inside an MDI area moves with its frame, whose size is the
        // one to centre.
        QWidget* alvo = janela.parentWidget() && qobject_cast<QMdiSubWindow*>(janela.parentWidget())
                            ? janela.parentWidget()
                            : &janela;
        const QRect moldura = alvo->frameGeometry();
        QPoint posicao = alvo->pos();
        const QString letras = eixos.toUpper();
        // Only the axes named in eixos move. The other coordinate keeps its current value, and
        // "hv" works the same as "HV".
        if (letras.contains(u'H')) {
            posicao.setX(Posicao(area.width(), moldura.width()));
        }
        if (letras.contains(u'V')) {
            posicao.setY(Posicao(area.height(), moldura.height()));
        }
        alvo->move(posicao);
    });
}

QString RetirarArquivoDoPath(const QString& caminho) {
    return ComFonte(RotuloFuncoes, QStringLiteral("Retirar Arquivo Do Path"), [&] {
        const qsizetype ultimo = caminho.lastIndexOf(SeparadorCaminho);
        // Only '/' separates, so "a/b/c.txt" gives "c.txt", a trailing '/' gives empty text, and a
        // backslash path comes back whole.
        return ultimo < 0 ? caminho : caminho.mid(ultimo + 1);
    });
}

QString CompletarString(const QVariant& valor, double largura, const QString& preenchimento,
                        const QString& lado) {
    return ComFonte(RotuloFuncoes, QStringLiteral("Completar String"), [&] {
        const QString texto = SemBrancos(valor.toString());
        // With round-to-nearest-even, a width of 4.5 pads to 4 and a width of 5.5 pads to 6.
        const double arredondada = std::nearbyint(largura);
        if (texto.isEmpty() || texto.size() >= arredondada) {
            return texto;
        }
        const qsizetype n = static_cast<qsizetype>(arredondada);
        const QString ladoMaiusculo = lado.toUpper();
        // An unknown side returns the text before the fill is checked, so an empty fill raises
        // only when padding is really due.
        if (ladoMaiusculo != QLatin1String("L") && ladoMaiusculo != QLatin1String("R")) {
            return texto;
        }
        if (preenchimento.isEmpty()) {
            LevantarErroExecucao(erroArgumentoInvalido);
        }
        const QString enchimento(n, preenchimento.front());
        // The padding alone is n long, and the cut trims the join back to n: "ab", width 5, fill
        // "0", side L gives "000ab".
        return ladoMaiusculo == QLatin1String("L") ? (enchimento + texto).right(n)
                                                   : (texto + enchimento).left(n);
    });
}

void SetarAppPath() {
    ComFonte(RotuloFuncoes, QStringLiteral("Setar AppPath"), [] {
        // The address of an object of this file identifies the module file that holds this code;
        // an empty result means no file was found.
        const QString arquivo = platform::com::modulePath(&MarcadorDoModulo);
        if (arquivo.isEmpty()) {
            LevantarErroExecucao(erroArquivoNaoEncontrado);
        }
        QString pasta = QFileInfo(arquivo).absolutePath();
        // The stored folder ends in '/', so callers append names such as "LOG/kormovlog.log"
        // directly.
        if (!pasta.endsWith(SeparadorCaminho)) {
            pasta += SeparadorCaminho;
        }
        Estado().CaminhoAplicacao = pasta;
    });
}

}  // namespace korconn
