/*
 * Walks a window's widget tree and returns one text per layout defect found. Defects are a control
 * whose ink leaves its container or lies on a group box's caption or border, two siblings whose
 * ink overlaps or sits closer than a blank, and labels, buttons, group-box titles or list columns
 * too small for their text. defeitosDeLeiaute starts verificaContainer at the window.
 * verificaContainer checks each shown child against its parent and the later siblings, runs the
 * check for that kind of control, and recurses into every child that is not a toolkit leaf. Each
 * defect names the control by its path of names below the window.
 */
#include "tests/support/VerificaLeiaute.h"

#include "tests/support/ControlesTeste.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace testsupport {
namespace {

// A list is read row by row up to here: enough for any window's sample data.
constexpr int kLinhasLidas = 2000;

// Falls back to the class name for controls without an object name, so no path segment is empty.
QString nomeDe(const QWidget* c) {
    return c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                     : c->objectName();
}

// The window itself is left out of the path, e.g. a label "nome" inside frame "dados" of the
// window gives "dados/nome".
QString caminhoDe(const QWidget* c, const QWidget& janela) {
    QString caminho = nomeDe(c);
    for (const QWidget* p = c->parentWidget(); p != nullptr && p != &janela;
         p = p->parentWidget()) {
        caminho = nomeDe(p) + QLatin1Char('/') + caminho;
    }
    return caminho;
}

// Controls whose parts are the toolkit's own and not laid out by the window.
bool ehFolha(const QWidget* c) {
    // verificaContainer does not descend into these, because their inner widgets belong to the
    // toolkit.
    return qobject_cast<const QAbstractScrollArea*>(c) != nullptr ||
           qobject_cast<const QComboBox*>(c) != nullptr ||
           qobject_cast<const QLineEdit*>(c) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(c) != nullptr ||
           qobject_cast<const QAbstractButton*>(c) != nullptr ||
           qobject_cast<const QLabel*>(c) != nullptr ||
           qobject_cast<const QToolBar*>(c) != nullptr ||
           qobject_cast<const QTabBar*>(c) != nullptr ||
           qobject_cast<const QProgressBar*>(c) != nullptr;
}

// A label without text, picture, border or background of its own shows
// nothing: where it lies does not matter.
bool semTinta(const QWidget* c) {
    const auto* l = qobject_cast<const QLabel*>(c);
    return l != nullptr && l->text().isEmpty() && l->pixmap().isNull() &&
           l->frameShape() == QFrame::NoFrame && !l->autoFillBackground();
}

// The shown controls lying directly on a container, the toolkit's own
// helpers left out.
QList<QWidget*> filhosVisiveis(const QWidget* pai) {
    QList<QWidget*> filhos;
    for (QObject* o : pai->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        // isHidden, unlike !isVisible, drops only widgets hidden explicitly, so the check works on
        // a window that has not been shown yet. Child names starting with "qt_" mark the toolkit's
        // helpers.
        if (c == nullptr || c->isWindow() || c->isHidden() ||
            c->objectName().startsWith(QLatin1String("qt_")) || semTinta(c)) {
            continue;
        }
        filhos << c;
    }
    return filhos;
}

QString semMnemonico(QString texto) {
    // A doubled ampersand is kept as one literal ampersand and single ones are dropped, e.g.
    // "Salvar && &Sair" passes through "Salvar \x01 Sair" to "Salvar & Sair".
    texto.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QStringLiteral("\x01"), QLatin1String("&"));
    return texto;
}

// The width and height the lines of a text take in a font.
QSize tamanhoDoTexto(const QFontMetrics& fm, const QString& texto) {
    // The width is the widest line and the height is the font height times the line count, e.g.
    // "ab\ncde" is as wide as "cde" and two font heights tall.
    int largura = 0;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (const QString& linha : linhas) {
        largura = std::max(largura, fm.horizontalAdvance(linha));
    }
    return {largura, fm.height() * static_cast<int>(linhas.size())};
}

// A text cut at the bottom by a pixel or two loses no ink of a letter: the
// font's height leaves room for accents and descenders that few glyphs use.
constexpr int kFolgaVertical = 2;

void verificaRotulo(const QLabel* l, const QString& nome, QStringList& defeitos) {
    // Labels without text or showing a picture have nothing to measure.
    if (l->text().isEmpty() || !l->pixmap().isNull()) {
        return;
    }
    // Auto text counts as rich when Qt::mightBeRichText takes it for markup, which is the label's
    // own test.
    const bool rico = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int recuo = l->indent();
    // A negative indent becomes half the width of 'x' on a framed label and nothing otherwise,
    // following QLabel's rule.
    if (recuo < 0) {
        recuo = l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    }
    // A centred text has no indent taken off its width.
    if ((l->alignment() & Qt::AlignHCenter) == 0) {
        area.setWidth(area.width() - recuo);
    }
    QSize precisa;
    if (rico) {
        QTextDocument documento;
        documento.setDefaultFont(l->font());
        documento.setDocumentMargin(0);
        documento.setHtml(l->text());
        if (l->wordWrap()) {
            // Wrapped rich text is laid out at the label's width, so only what still overflows
            // after wrapping counts.
            documento.setTextWidth(area.width());
        }
        precisa = QSize(static_cast<int>(std::ceil(documento.idealWidth())),
                        static_cast<int>(std::ceil(documento.size().height())));
    } else if (l->wordWrap()) {
        precisa =
            l->fontMetrics()
                .boundingRect(area, static_cast<int>(Qt::TextWordWrap | l->alignment()), l->text())
                .size();
    } else {
        precisa = tamanhoDoTexto(l->fontMetrics(), l->text());
    }
    // The width must fit exactly, but the height may overflow by kFolgaVertical, e.g. a 15-pixel
    // text fits a 13-pixel area and fails a 12-pixel one.
    if (precisa.width() > area.width() || precisa.height() > area.height() + kFolgaVertical) {
        defeitos << QStringLiteral("%1: \"%2\" precisa de %3x%4, tem %5x%6")
                        .arg(nome, l->text())
                        .arg(precisa.width())
                        .arg(precisa.height())
                        .arg(area.width())
                        .arg(area.height());
    }
}

void verificaBotao(const QAbstractButton* b, const QString& nome, QStringList& defeitos) {
    // Buttons without a caption, such as picture-only ones, are skipped.
    if (b->text().isEmpty()) {
        return;
    }
    QStyleOptionButton opcao;
    opcao.initFrom(b);
    opcao.text = b->text();
    opcao.icon = b->icon();
    opcao.iconSize = b->iconSize();
    // Each kind of button has its own contents sub-element. A push button's flat, default and
    // auto-default features are set so the style's contents rectangle reflects those frames.
    QStyle::SubElement conteudo = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(b) != nullptr) {
        conteudo = QStyle::SE_RadioButtonContents;
    } else if (qobject_cast<const QCheckBox*>(b) != nullptr) {
        conteudo = QStyle::SE_CheckBoxContents;
    } else if (auto* p = qobject_cast<const QPushButton*>(b)) {
        if (p->isFlat()) {
            opcao.features |= QStyleOptionButton::Flat;
        }
        if (p->isDefault()) {
            opcao.features |= QStyleOptionButton::DefaultButton;
        }
        if (p->autoDefault()) {
            opcao.features |= QStyleOptionButton::AutoDefaultButton;
        }
    } else {
        // A tool button's own measure of its picture and caption.
        if (b->sizeHint().width() > b->width()) {
            defeitos << QStringLiteral("%1: \"%2\" precisa de %3, tem %4")
                            .arg(nome, b->text())
                            .arg(b->sizeHint().width())
                            .arg(b->width());
        }
        return;
    }
    const QRect area = b->style()->subElementRect(conteudo, &opcao, b);
    // Mnemonic ampersands are removed first, since they are not drawn.
    QSize precisa = tamanhoDoTexto(b->fontMetrics(), semMnemonico(b->text()));
    if (!b->icon().isNull()) {
        // A picture adds its width plus 4 pixels, e.g. a 16-pixel icon beside a 60-pixel caption
        // needs 80.
        precisa.rwidth() += b->iconSize().width() + 4;
    }
    if (precisa.width() > area.width() || precisa.height() > area.height() + kFolgaVertical) {
        defeitos << QStringLiteral("%1: \"%2\" precisa de %3x%4, tem %5x%6")
                        .arg(nome, b->text())
                        .arg(precisa.width())
                        .arg(precisa.height())
                        .arg(area.width())
                        .arg(area.height());
    }
}

QStyleOptionGroupBox opcaoDoFrame(const QGroupBox* g) {
    // Builds a group-box style option from the frame's title, alignment, checkability and
    // flatness, so the style can be asked where it places the caption. The label and check-box
    // sub-controls are included only when present.
    QStyleOptionGroupBox opcao;
    opcao.initFrom(g);
    opcao.text = g->title();
    opcao.lineWidth = 1;
    opcao.midLineWidth = 0;
    opcao.textAlignment = g->alignment();
    opcao.subControls = QStyle::SC_GroupBoxFrame;
    if (!g->title().isEmpty()) {
        opcao.subControls |= QStyle::SC_GroupBoxLabel;
    }
    if (g->isCheckable()) {
        opcao.subControls |= QStyle::SC_GroupBoxCheckBox;
    }
    opcao.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return opcao;
}

void verificaFrame(const QGroupBox* g, const QString& nome, QStringList& defeitos) {
    if (g->title().isEmpty()) {
        return;
    }
    const QStyleOptionGroupBox opcao = opcaoDoFrame(g);
    const QRect titulo =
        g->style()->subControlRect(QStyle::CC_GroupBox, &opcao, QStyle::SC_GroupBoxLabel, g);
    const int precisa = g->fontMetrics().horizontalAdvance(semMnemonico(g->title()));
    // The caption must lie wholly inside the frame and be as wide as its text; the message reports
    // the frame's width.
    if (!g->rect().contains(titulo) || titulo.width() < precisa) {
        defeitos << QStringLiteral("%1: título \"%2\" precisa de %3, tem %4")
                        .arg(nome, g->title())
                        .arg(precisa)
                        .arg(g->width());
    }
}

// Where a frame's controls may lie: inside its border lines and below its
// caption. The lines are found where the style draws them: the frame alone is
// painted on white and its rows and columns of ink are looked for.
bool linhaDeTinta(const QImage& figura, int fixo, int de, int ate, bool horizontal) {
    // Runs shorter than 4 pixels never count as a line. A pixel is ink when its gray is below 235,
    // and a run is a line when at least 80% of it is ink, e.g. 32 of 40 pixels.
    if (ate - de < 4) {
        return false;
    }
    int tinta = 0;
    for (int i = de; i < ate; ++i) {
        const QRgb cor = horizontal ? figura.pixel(i, fixo) : figura.pixel(fixo, i);
        if (qGray(cor) < 235) {
            ++tinta;
        }
    }
    return tinta * 10 >= (ate - de) * 8;
}

QRect areaDoFrame(const QGroupBox* g) {
    QImage figura(g->size(), QImage::Format_RGB32);
    figura.fill(Qt::white);
    // Without render flags neither the children nor the background are drawn, so only the frame's
    // own lines reach the picture.
    const_cast<QGroupBox*>(g)->render(&figura, QPoint(), QRegion(), QWidget::RenderFlags());
    const int w = figura.width();
    const int h = figura.height();
    // A left edge past the right edge marks "no caption"; the test before the return relies on it.
    int esquerdaTitulo = w;
    int direitaTitulo = 0;
    if (!g->title().isEmpty()) {
        const QStyleOptionGroupBox opcao = opcaoDoFrame(g);
        const QRect titulo =
            g->style()->subControlRect(QStyle::CC_GroupBox, &opcao, QStyle::SC_GroupBoxLabel, g);
        esquerdaTitulo = titulo.left();
        direitaTitulo = titulo.right();
    }
    // Rows are read beside the caption, columns away from the corners.
    const int de = std::max(direitaTitulo + 8, w / 2);
    const int ate = w - 8;
    QRect area = g->rect();
    int primeira = -1;
    // The first run of ink rows from the top is the top line, and the area starts below its last
    // row, e.g. ink on rows 7 and 8 gives top 9.
    for (int y = 0; y < h; ++y) {
        if (linhaDeTinta(figura, y, de, ate, true)) {
            primeira = primeira < 0 ? y : primeira;
            area.setTop(y + 1);
        } else if (primeira >= 0) {
            break;
        }
    }
    // From the bottom, rows are read across the width less 8 pixels on each side. The first clear
    // row after a line ends the scan, while clear rows before any line are passed over.
    for (int y = h - 1; y > area.top(); --y) {
        if (linhaDeTinta(figura, y, 8, w - 8, true)) {
            area.setBottom(y - 1);
        } else if (area.bottom() < h - 1) {
            break;
        }
    }
    // Columns are read over five rows around the middle of the area found, e.g. top 9 and bottom
    // 190 give rows 97 to 101, so four of them must be ink.
    const int meio = (area.top() + area.bottom()) / 2;
    for (int x = 0; x < w / 2; ++x) {
        if (linhaDeTinta(figura, x, meio - 2, meio + 3, false)) {
            area.setLeft(x + 1);
        } else if (area.left() > 0) {
            break;
        }
    }
    for (int x = w - 1; x > w / 2; --x) {
        if (linhaDeTinta(figura, x, meio - 2, meio + 3, false)) {
            area.setRight(x - 1);
        } else if (area.right() < w - 1) {
            break;
        }
    }
    // With a caption, controls must also start below it even where the top line runs beside it.
    if (esquerdaTitulo < direitaTitulo) {
        const QStyleOptionGroupBox opcao = opcaoDoFrame(g);
        const QRect titulo =
            g->style()->subControlRect(QStyle::CC_GroupBox, &opcao, QStyle::SC_GroupBoxLabel, g);
        area.setTop(std::max(area.top(), titulo.bottom() + 1));
    }
    return area;
}

void verificaColunas(const QAbstractItemView* lista, const QString& nome, QStringList& defeitos) {
    // Only tree and table views are checked, and only when they have a model.
    const QAbstractItemModel* modelo = lista->model();
    if (modelo == nullptr) {
        return;
    }
    const QHeaderView* cabecalho = nullptr;
    const auto* arvore = qobject_cast<const QTreeView*>(lista);
    if (arvore != nullptr) {
        cabecalho = arvore->header();
    } else if (auto* tabela = qobject_cast<const QTableView*>(lista)) {
        cabecalho = tabela->horizontalHeader();
    } else {
        return;
    }
    const QModelIndex raiz = lista->rootIndex();
    const int linhas = std::min(modelo->rowCount(raiz), kLinhasLidas);
    for (int coluna = 0; coluna < modelo->columnCount(raiz); ++coluna) {
        const int largura = cabecalho->sectionSize(coluna);
        // Hidden and zero-width columns are skipped.
        if (cabecalho->isSectionHidden(coluna) || largura == 0) {
            continue;
        }
        if (cabecalho->isVisible()) {
            QStyleOptionHeader opcao;
            opcao.initFrom(cabecalho);
            opcao.section = coluna;
            opcao.text = modelo->headerData(coluna, Qt::Horizontal).toString();
            const QVariant fonte = modelo->headerData(coluna, Qt::Horizontal, Qt::FontRole);
            opcao.fontMetrics =
                QFontMetrics(fonte.isValid() ? fonte.value<QFont>() : cabecalho->font());
            // The sort arrow's room counts only on the column that shows it.
            if (cabecalho->isSortIndicatorShown() && cabecalho->sortIndicatorSection() == coluna) {
                opcao.sortIndicator = QStyleOptionHeader::SortDown;
            }
            const int precisa =
                cabecalho->style()
                    ->sizeFromContents(QStyle::CT_HeaderSection, &opcao, QSize(), cabecalho)
                    .width();
            // Blank headers are not reported, however narrow.
            if (!opcao.text.trimmed().isEmpty() && precisa > largura) {
                defeitos << QStringLiteral("%1: coluna \"%2\" precisa de %3, tem %4")
                                .arg(nome, opcao.text)
                                .arg(precisa)
                                .arg(largura);
            }
        }
        // Up to kLinhasLidas rows are measured with the cell's own delegate; empty cells are
        // skipped and the widest cell's text is reported.
        int maior = 0;
        QString maisLargo;
        for (int linha = 0; linha < linhas; ++linha) {
            const QModelIndex item = modelo->index(linha, coluna, raiz);
            if (modelo->data(item).toString().isEmpty()) {
                continue;
            }
            QStyleOptionViewItem opcao;
            opcao.initFrom(lista);
            opcao.font = lista->font();
            opcao.fontMetrics = lista->fontMetrics();
            // The decoration size defaults to 16x16 when the view has no valid icon size.
            opcao.decorationSize = lista->iconSize().isValid() ? lista->iconSize() : QSize(16, 16);
            int precisa = lista->itemDelegateForIndex(item)->sizeHint(opcao, item).width();
            // The grid line takes the cell's last pixel column.
            if (auto* tabela = qobject_cast<const QTableView*>(lista);
                tabela && tabela->showGrid()) {
                ++precisa;
            }
            // In a tree with root decoration, the column shown first also carries the branch
            // indentation.
            if (arvore != nullptr && coluna == cabecalho->logicalIndex(0) &&
                arvore->rootIsDecorated()) {
                precisa += arvore->indentation();
            }
            if (precisa > maior) {
                maior = precisa;
                maisLargo = modelo->data(item).toString();
            }
        }
        if (maior > largura) {
            defeitos << QStringLiteral("%1: coluna \"%2\" com \"%3\" precisa de %4, tem %5")
                            .arg(nome, modelo->headerData(coluna, Qt::Horizontal).toString(),
                                 maisLargo)
                            .arg(maior)
                            .arg(largura);
        }
    }
}

// The part of a control that shows ink, in its parent's coordinates: a
// caption's text and an option's mark, centred in their box as the styles
// draw them; the whole box of any other control.
QRect tintaDe(const QWidget* c) {
    int alturaTexto = 0;
    int larguraTexto = 0;
    int recuo = 0;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    if (auto* l = qobject_cast<const QLabel*>(c)) {
        // Wrapped, rich, empty or picture labels are taken as their whole box.
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull() ||
            Qt::mightBeRichText(l->text())) {
            return c->geometry();
        }
        const QSize texto = tamanhoDoTexto(l->fontMetrics(), l->text());
        alturaTexto = texto.height();
        larguraTexto = texto.width();
        // A negative indent counts as none here.
        recuo = l->margin() + std::max(l->indent(), 0);
        alinhamento = l->alignment();
    } else if (qobject_cast<const QRadioButton*>(c) != nullptr ||
               qobject_cast<const QCheckBox*>(c) != nullptr) {
        const auto* b = static_cast<const QAbstractButton*>(c);
        const bool opcao = qobject_cast<const QRadioButton*>(c) != nullptr;
        // An option's ink is as tall as its mark or its text, whichever is taller, and runs from
        // the control's left edge to the text's end, so the mark is included.
        const int marca = b->style()->pixelMetric(
            opcao ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, b);
        alturaTexto = std::max(marca, b->text().isEmpty() ? 0 : b->fontMetrics().height());
        QStyleOptionButton estilo;
        estilo.initFrom(b);
        estilo.text = b->text();
        const QRect conteudo = b->style()->subElementRect(
            opcao ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &estilo, b);
        larguraTexto =
            conteudo.left() + tamanhoDoTexto(b->fontMetrics(), semMnemonico(b->text())).width();
    } else {
        return c->geometry();
    }
    // The ink is clipped to the control's size, then placed by its alignment: right-aligned text
    // ends recuo pixels before the right edge, and vertically it sits at the bottom, at the top,
    // or centred.
    QRect tinta(0, 0, std::min(larguraTexto, c->width()), std::min(alturaTexto, c->height()));
    if (alinhamento & Qt::AlignRight) {
        tinta.moveRight(c->width() - 1 - recuo);
    } else if (alinhamento & Qt::AlignHCenter) {
        tinta.moveLeft((c->width() - tinta.width()) / 2);
    } else {
        tinta.moveLeft(recuo);
    }
    if (alinhamento & Qt::AlignBottom) {
        tinta.moveBottom(c->height() - 1);
    } else if ((alinhamento & Qt::AlignTop) == 0) {
        tinta.moveTop((c->height() - tinta.height()) / 2);
    }
    // The font's height keeps room above the capitals and below the
    // baseline that few letters fill.
    if (tinta.height() > 2 * kFolgaVertical + 2) {
        tinta.adjust(0, kFolgaVertical, 0, -kFolgaVertical);
    }
    // The ink is moved into the parent's coordinates and clipped to the control's box.
    return tinta.translated(c->pos()).intersected(c->geometry());
}

bool mostraTexto(const QWidget* c) {
    // These are the kinds whose text tintaDe measures instead of taking the whole box.
    return qobject_cast<const QLabel*>(c) != nullptr ||
           qobject_cast<const QRadioButton*>(c) != nullptr ||
           qobject_cast<const QCheckBox*>(c) != nullptr;
}

// Two texts on one line less than a blank apart read as one word.
bool legiveisComoUm(const QWidget* a, const QRect& tintaA, const QWidget* b, const QRect& tintaB) {
    // Only two non-blank texts whose inks share at least one row can read as one word.
    if (!mostraTexto(a) || !mostraTexto(b) || textoDoControle(a).trimmed().isEmpty() ||
        textoDoControle(b).trimmed().isEmpty() || tintaA.bottom() < tintaB.top() ||
        tintaB.bottom() < tintaA.top()) {
        return false;
    }
    const bool aPrimeiro = tintaA.left() < tintaB.left();
    const QWidget* esquerdo = aPrimeiro ? a : b;
    // The gap counts the clear pixels between the inks, e.g. right edge 49 and left edge 52 give
    // 2, compared with a blank in the left control's font.
    const int intervalo =
        aPrimeiro ? tintaB.left() - tintaA.right() - 1 : tintaA.left() - tintaB.right() - 1;
    return intervalo < esquerdo->fontMetrics().horizontalAdvance(QLatin1Char(' '));
}

bool sobrepostoDeProposito(const QWidget* a, const QWidget* b,
                           const std::vector<SobrepostosDeProposito>& sobrepostos) {
    // Pairs are matched by object name in either order.
    return std::any_of(sobrepostos.begin(), sobrepostos.end(), [&](const auto& s) {
        return (s.um == a->objectName() && s.outro == b->objectName()) ||
               (s.um == b->objectName() && s.outro == a->objectName());
    });
}

void verificaContainer(const QWidget& janela, const QWidget* pai,
                       const std::vector<SobrepostosDeProposito>& sobrepostos,
                       QStringList& defeitos) {
    const QList<QWidget*> filhos = filhosVisiveis(pai);
    const auto* frame = qobject_cast<const QGroupBox*>(pai);
    // A group box's controls must lie inside its lines and below its caption; any other container
    // allows its whole box.
    const QRect dentro = frame != nullptr ? areaDoFrame(frame) : pai->rect();
    for (qsizetype i = 0; i < filhos.size(); ++i) {
        const QWidget* c = filhos[i];
        const QString nome = caminhoDe(c, janela);
        const QRect tinta = tintaDe(c);
        // Each control gets at most one of the two placement defects: outside the parent, or on
        // the frame's caption or border.
        if (!pai->rect().contains(tinta)) {
            defeitos << QStringLiteral("%1: fora de %2 (%3,%4 %5x%6 em %7x%8)")
                            .arg(nome, nomeDe(pai))
                            .arg(c->x())
                            .arg(c->y())
                            .arg(c->width())
                            .arg(c->height())
                            .arg(pai->width())
                            .arg(pai->height());
        } else if (!dentro.contains(tinta)) {
            defeitos << QStringLiteral(
                            "%1: sobre o título ou a borda de %2 (tinta %3..%4, "
                            "dentro %5..%6)")
                            .arg(nome, nomeDe(pai))
                            .arg(tinta.top())
                            .arg(tinta.bottom())
                            .arg(dentro.top())
                            .arg(dentro.bottom());
        }
        // Each pair of siblings is checked once. Pairs listed in sobrepostos skip both sibling
        // checks, and the overlap check comes before the closeness check.
        for (qsizetype j = i + 1; j < filhos.size(); ++j) {
            const QWidget* outro = filhos[j];
            if (sobrepostoDeProposito(c, outro, sobrepostos)) {
                continue;
            }
            const QRect tintaOutro = tintaDe(outro);
            if (tinta.intersects(tintaOutro)) {
                defeitos << QStringLiteral("%1: sobre %2").arg(nome, nomeDe(outro));
            } else if (legiveisComoUm(c, tinta, outro, tintaOutro)) {
                defeitos << QStringLiteral("%1: encostado em %2").arg(nome, nomeDe(outro));
            }
        }
        if (auto* l = qobject_cast<const QLabel*>(c)) {
            verificaRotulo(l, nome, defeitos);
        } else if (auto* b = qobject_cast<const QAbstractButton*>(c)) {
            verificaBotao(b, nome, defeitos);
        } else if (auto* lista = qobject_cast<const QAbstractItemView*>(c)) {
            verificaColunas(lista, nome, defeitos);
        }
        // A group box gets its title check here and its children checked by the recursion below.
        if (auto* g = qobject_cast<const QGroupBox*>(c)) {
            verificaFrame(g, nome, defeitos);
        }
        if (!ehFolha(c)) {
            verificaContainer(janela, c, sobrepostos, defeitos);
        }
    }
}

}  // namespace

QStringList defeitosDeLeiaute(const QWidget& janela,
                              const std::vector<SobrepostosDeProposito>& sobrepostos) {
    QStringList defeitos;
    // The window is the first container; the defects come depth-first in child order, and an empty
    // list means none was found.
    verificaContainer(janela, &janela, sobrepostos, defeitos);
    return defeitos;
}

}  // namespace testsupport
