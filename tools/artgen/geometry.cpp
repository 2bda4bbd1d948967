// geometry.bmp: a drawing of a microstrip line in oblique projection, with
// the dimensions the calculator asks for.
#include "art.h"
#include "dib.h"
#include "text.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace artgen {

namespace {

// Oblique projection: x runs to the right, y up, and the depth z (0 at the
// front, 1 at the back) recedes up and to the right.
struct Projection {
    double originX;
    double originY;
    double depthX;
    double depthY;
    QPointF operator()(double x, double y, double z) const
    {
        return {originX + x + z * depthX, originY - y - z * depthY};
    }
};

struct Shades {
    QColor top;
    QColor front;
    QColor side;
};

const QColor outline(28, 40, 62);
const QColor annotation(16, 20, 36);

void fillFace(QPainter& p, const QPolygonF& face, const QBrush& brush)
{
    p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(brush);
    p.drawPolygon(face);
}

QBrush shaded(const QColor& c, QPointF from, QPointF to, int lighter)
{
    QLinearGradient g(from, to);
    g.setColorAt(0.0, c.lighter(lighter));
    g.setColorAt(1.0, c);
    return QBrush(g);
}

// A box from (x0, y0) to (x1, y1) across the full depth; draws the faces that
// can be seen: front, right side and top.
void drawBox(QPainter& p, const Projection& P, double x0, double x1, double y0, double y1,
             const Shades& s)
{
    const QPolygonF side{P(x1, y0, 0), P(x1, y0, 1), P(x1, y1, 1), P(x1, y1, 0)};
    const QPolygonF front{P(x0, y0, 0), P(x1, y0, 0), P(x1, y1, 0), P(x0, y1, 0)};
    const QPolygonF top{P(x0, y1, 0), P(x1, y1, 0), P(x1, y1, 1), P(x0, y1, 1)};
    fillFace(p, side, shaded(s.side, P(x1, y1, 0), P(x1, y0, 1), 115));
    fillFace(p, front, shaded(s.front, P(x0, y1, 0), P(x1, y0, 0), 112));
    fillFace(p, top, shaded(s.top, P(x0, y1, 0), P(x1, y1, 1), 108));
}

void arrowHead(QPainter& p, QPointF tip, QPointF towards)
{
    const QPointF d = towards - tip;
    const double len = std::sqrt(d.x() * d.x() + d.y() * d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    const double length = 7.0;
    const double half = 3.0;
    p.setPen(Qt::NoPen);
    p.setBrush(annotation);
    p.drawPolygon(QPolygonF{tip, tip + u * length + n * half, tip + u * length - n * half});
}

void doubleArrow(QPainter& p, QPointF a, QPointF b)
{
    p.setPen(QPen(annotation, 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    arrowHead(p, a, b);
    arrowHead(p, b, a);
}

void thinLine(QPainter& p, QPointF a, QPointF b)
{
    p.setPen(QPen(annotation, 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
}

// Text centred on a point.
void centredText(QPainter& p, const QFont& font, QPointF centre, const QString& text)
{
    p.setFont(font);
    p.setPen(annotation);
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(text);
    const QPointF base(std::round(centre.x() - w / 2),
                       std::round(centre.y() + (fm.ascent() - fm.descent()) / 2));
    p.drawText(base, text);
}

// "εr": italic epsilon with the r below the line.
void epsilonR(QPainter& p, QPointF centre, int size)
{
    const std::vector<Run> runs = {{Face::SerifItalic, QString::fromUtf8("ε"), 1.0, 0.0},
                                   {Face::Sans, QStringLiteral("r"), 0.6, 0.28}};
    QImage probe(1, 1, QImage::Format_ARGB32);
    QPainter measure(&probe);
    const double width = drawRuns(measure, runs, size, QPointF(0, 0)).x();
    measure.end();
    p.setPen(annotation);
    drawRuns(p, runs, size, QPointF(std::round(centre.x() - width / 2), std::round(centre.y())));
}

// A label with a leader line ending in a dot on the thing it names.
void leader(QPainter& p, const QFont& font, QPointF textBase, QPointF from, QPointF to,
            const QString& text)
{
    p.setFont(font);
    p.setPen(annotation);
    p.drawText(textBase, text);
    thinLine(p, from, to);
    p.setPen(Qt::NoPen);
    p.setBrush(annotation);
    p.drawEllipse(to, 2.0, 2.0);
}

} // namespace

void makeGeometry(const QString& outDir)
{
    const int width = 560;
    const int height = 241;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgb(windowBackground));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // Title.
    {
        const QFont font = makeFont(Face::SansBold, 16);
        p.setFont(font);
        p.setPen(annotation);
        const QString title = QStringLiteral("Microstrip Geometry");
        const double w = QFontMetricsF(font).horizontalAdvance(title);
        p.drawText(QPointF(std::round((width - w) / 2), 22), title);
        p.setPen(QPen(QColor(120, 150, 175), 1.0));
        p.drawLine(QPointF(std::round((width - w) / 2), 28.5),
                   QPointF(std::round((width + w) / 2), 28.5));
    }

    // Layer sizes in pixels.
    const double slabWidth = 286;
    const double ground = 16;     // ground plane thickness
    const double dielectric = 60; // h
    const double strip = 7;       // strip thickness
    const double stripWidth = 80; // W
    const double stripLeft = (slabWidth - stripWidth) / 2;
    const double stripRight = stripLeft + stripWidth;
    const double slabTop = ground + dielectric;
    const Projection P{56.5, 226.5, 104, 62};

    const Shades groundShades{QColor(120, 200, 112), QColor(62, 150, 66), QColor(40, 112, 48)};
    const Shades slabShades{QColor(170, 205, 240), QColor(112, 160, 224), QColor(72, 118, 188)};
    const Shades stripShades{QColor(128, 214, 104), QColor(70, 168, 62), QColor(46, 126, 46)};

    drawBox(p, P, 0, slabWidth, 0, ground, groundShades);
    drawBox(p, P, 0, slabWidth, ground, slabTop, slabShades);
    drawBox(p, P, stripLeft, stripRight, slabTop, slabTop + strip, stripShades);

    const QFont labelFont = makeFont(Face::Sans, 13);
    const QFont symbolFont = makeFont(Face::SerifItalic, 16);

    // W: across the strip's front edge, just under it on the slab's face.
    {
        const QPointF a = P(stripLeft, slabTop, 0);
        const QPointF b = P(stripRight, slabTop, 0);
        const double y = a.y() + 9;
        thinLine(p, a + QPointF(0, 1), QPointF(a.x(), y + 4));
        thinLine(p, b + QPointF(0, 1), QPointF(b.x(), y + 4));
        doubleArrow(p, QPointF(a.x(), y), QPointF(b.x(), y));
        centredText(p, symbolFont, QPointF((a.x() + b.x()) / 2, y + 13), QStringLiteral("W"));
    }

    // h: across the slab's front face near its left edge.
    {
        const double x = P(22, 0, 0).x();
        const QPointF top(x, P(0, slabTop, 0).y() + 1);
        const QPointF bottom(x, P(0, ground, 0).y() - 1);
        doubleArrow(p, top, bottom);
        centredText(p, symbolFont, QPointF(x + 12, (top.y() + bottom.y()) / 2),
                    QStringLiteral("h"));
    }

    // εr and the name of the layer on the slab's face.
    {
        const double cx = P(slabWidth - 58, 0, 0).x();
        epsilonR(p, QPointF(cx, P(0, ground + 36, 0).y()), 22);
        centredText(p, labelFont, QPointF(cx, P(0, ground + 13, 0).y()),
                    QStringLiteral("Dielectric"));
    }

    // t: the ground plane's thickness at its front edge, drawn just outside.
    {
        const double x = P(0, 0, 0).x() - 12;
        const QPointF top(x, P(0, ground, 0).y());
        const QPointF bottom(x, P(0, 0, 0).y());
        thinLine(p, QPointF(P(0, 0, 0).x() - 2, top.y()), QPointF(x - 5, top.y()));
        thinLine(p, QPointF(P(0, 0, 0).x() - 2, bottom.y()), QPointF(x - 5, bottom.y()));
        // The layer is too thin for heads inside, so they point in from outside.
        thinLine(p, top - QPointF(0, 10), bottom + QPointF(0, 10));
        arrowHead(p, top, top - QPointF(0, 1));
        arrowHead(p, bottom, bottom + QPointF(0, 1));
        centredText(p, symbolFont, QPointF(x - 11, (top.y() + bottom.y()) / 2),
                    QStringLiteral("t"));
    }

    // Ground plane: a leader to the layer's side.
    {
        const QPointF on = P(slabWidth, ground / 2, 0.45);
        leader(p, labelFont, QPointF(438, 224), QPointF(434, 218.5), on,
               QStringLiteral("Ground plane"));
    }

    // Line: a leader to the strip's top face.
    {
        const QPointF on = P((stripLeft + stripRight) / 2, slabTop + strip, 0.62);
        leader(p, labelFont, QPointF(338, 60), QPointF(334, 56.5), on, QStringLiteral("Line"));
    }

    p.end();
    writeRgbBmpOrDie(QDir(outDir).filePath(QStringLiteral("geometry.bmp")), image);
}

} // namespace artgen
