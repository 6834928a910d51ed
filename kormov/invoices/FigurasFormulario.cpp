#include "kormov/invoices/FigurasFormulario.h"

#include <QFont>
#include <QPainter>

#include <initializer_list>

namespace kormov {

namespace {

// The grids are drawn at 5 twips a pixel: three times the screen's detail,
// enough for hairlines on paper.
constexpr int kTwipsPorPixel = 5;

// A grid of the proposal: rules and shaded title bands given in page twips.
class Grade {
public:
    Grade(int topo, int altura)
        : topo_(topo),
          imagem_(kGradeLargura / kTwipsPorPixel, altura / kTwipsPorPixel, QImage::Format_RGB32) {
        imagem_.fill(Qt::white);
        pintor_.begin(&imagem_);
        pintor_.setPen(QPen(Qt::black, 1));
    }
    ~Grade() {
        if (pintor_.isActive()) {
            pintor_.end();
        }
    }
    Grade(const Grade&) = delete;
    Grade& operator=(const Grade&) = delete;

    // A band from `de` to `ate` (page tops), shaded as the form's titles are.
    void faixa(int de, int ate) {
        pintor_.fillRect(QRect(0, y(de), imagem_.width(), y(ate) - y(de)), QColor(215, 215, 215));
    }
    // A horizontal rule across the grid, or from `esquerda` to `direita`.
    void regua(int topo, int esquerda = kGradeEsquerda,
               int direita = kGradeEsquerda + kGradeLargura) {
        pintor_.drawLine(x(esquerda), y(topo), x(direita) - 1, y(topo));
    }
    // A vertical rule between two page tops.
    void coluna(int esquerda, int de, int ate) {
        pintor_.drawLine(x(esquerda), y(de), x(esquerda), y(ate));
    }
    // The grid's outline; `abertaEmCima` leaves out its top edge where the
    // grid's place begins inside the grid above it.
    QImage pronta(bool abertaEmCima = false) {
        const int direita = imagem_.width() - 1;
        const int base = imagem_.height() - 1;
        if (!abertaEmCima) {
            pintor_.drawLine(0, 0, direita, 0);
        }
        pintor_.drawLine(0, 0, 0, base);
        pintor_.drawLine(direita, 0, direita, base);
        pintor_.drawLine(0, base, direita, base);
        pintor_.end();
        return imagem_;
    }

private:
    int x(int twips) const { return (twips - kGradeEsquerda) / kTwipsPorPixel; }
    int y(int twips) const { return (twips - topo_) / kTwipsPorPixel; }

    int topo_;
    QImage imagem_;
    QPainter pintor_;
};

}  // namespace

QImage logoSeguradora() {
    QImage imagem(150, 52, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0, 70, 140));
    pintor.drawEllipse(QRect(4, 6, 40, 40));
    pintor.setBrush(Qt::white);
    pintor.drawPolygon(QPolygon({QPoint(12, 16), QPoint(24, 40), QPoint(36, 16), QPoint(30, 16),
                                 QPoint(24, 30), QPoint(18, 16)}));
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(20);
    fonte.setBold(true);
    pintor.setFont(fonte);
    pintor.setPen(QColor(0, 70, 140));
    pintor.drawText(QRect(50, 0, 100, 52), Qt::AlignVCenter | Qt::AlignLeft,
                    QStringLiteral("Vantora"));
    return imagem;
}

QImage gradePropostaSuperior() {
    Grade g(kGradeSuperiorTopo, kGradeSuperiorAltura);
    constexpr int kFimCoberturas = 4850;
    for (const auto& [de, ate] : {std::pair{990, 1170}, {1910, 2110}, {2840, 3040}, {3420, 3640}}) {
        g.faixa(de, ate);
    }
    for (int topo : {990, 1170, 1520, 1910, 2110, 2460, 2840, 3040, 3420, 3640, 3900}) {
        g.regua(topo);
    }
    for (int esquerda : {1650, 3200, 4350, 5750}) {
        g.coluna(esquerda, kGradeSuperiorTopo, 990);
    }
    for (int esquerda : {5750, 7720, 9840}) {
        g.coluna(esquerda, 1170, 1520);
        g.coluna(esquerda, 2110, 2460);
    }
    for (int esquerda : {1650, 4350, 5750, 7720, 8730, 9840}) {
        g.coluna(esquerda, 1520, 1910);
    }
    for (int esquerda : {7720, 8730, 9840}) {
        g.coluna(esquerda, 2460, 2840);
    }
    for (int esquerda : {4350, 7180, 9280, 9840}) {
        g.coluna(esquerda, 3040, 3420);
    }
    // The coverage columns close above the declaration's opening lines, which
    // run the whole width of the grid.
    g.coluna(5720, 3640, kFimCoberturas);
    g.regua(kFimCoberturas);
    return g.pronta();
}

QImage gradePropostaInferior() {
    Grade g(kGradeInferiorTopo, kGradeInferiorAltura);
    const int respostas = 9900;
    const int conjuge = 10720;
    g.faixa(5170, 5390);
    for (int topo : {5170, 5390, 5740, 6090, 6440, 6820, 7170, 7520, 7870, 8230, 8580, 8930, 9190,
                     9535, 9745, 9985, 10335, 10565, 10775}) {
        g.regua(topo);
    }
    g.coluna(800, 5170, 10775);
    g.coluna(respostas, 4935 + 240, 10775);
    g.coluna(conjuge, 5170, 10775);
    g.faixa(10775, 11000);
    g.faixa(11540, 11760);
    for (int topo : {10775, 11000, 11540, 11760, 11970, 12190, 12410, 12630}) {
        g.regua(topo);
    }
    for (int esquerda : {800, 7400, 8660, 10260}) {
        g.coluna(esquerda, 11540, 12630);
    }
    for (int topo : {12840, 14330, 14740, 15560}) {
        g.regua(topo);
    }
    g.coluna(5750, 14330, 14740);
    g.coluna(2050, 14740, 15560);
    g.coluna(8640, 14740, 15560);
    g.coluna(5750, 15560, kGradeInferiorTopo + kGradeInferiorAltura);
    // The two witnesses' signature lines.
    g.regua(15100, 2100, 8500);
    g.regua(15500, 2100, 8500);
    // Its place begins 40 twips inside the upper grid, over the declaration's
    // second line; its first rule is the upper grid's bottom.
    return g.pronta(true);
}

}  // namespace kormov
