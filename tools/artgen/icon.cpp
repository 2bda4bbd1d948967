// Quorvel.ico and the PNG icons for the desktop's icon theme.
#include "art.h"
#include "dib.h"
#include "text.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace artgen {

namespace {

struct BlockColours {
    QColor letter;
    QColor top;
    QColor side;
};

// Three toy blocks, two on the floor and one on top, lettered M, F and C: the
// picture of a plain application. With smooth set the picture is
// anti-aliased; without, it keeps to the VGA colours, pixel for pixel.
QImage toyBlocks(int size, bool smooth)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setRenderHint(QPainter::TextAntialiasing, smooth);

    const int s = size >= 48 ? 20 : 13; // front face, outline included
    const int d = size >= 48 ? 6 : 4;   // depth offset
    struct Block {
        int x, y;
        QString letter;
        BlockColours colours;
    };
    const BlockColours red =
        smooth ? BlockColours{QColor(214, 30, 36), QColor(238, 92, 80), QColor(150, 20, 28)}
               : BlockColours{QColor(255, 0, 0), QColor(255, 0, 0), QColor(128, 0, 0)};
    const BlockColours blue =
        smooth ? BlockColours{QColor(30, 70, 200), QColor(90, 130, 235), QColor(20, 40, 140)}
               : BlockColours{QColor(0, 0, 255), QColor(0, 0, 255), QColor(0, 0, 128)};
    const BlockColours green =
        smooth ? BlockColours{QColor(20, 140, 40), QColor(90, 200, 80), QColor(20, 100, 30)}
               : BlockColours{QColor(0, 128, 0), QColor(0, 255, 0), QColor(0, 128, 0)};
    const int floor = size - 2 - (s - 1); // top row of the lower blocks' fronts
    const Block blocks[] = {
        {1, floor, QStringLiteral("M"), red},
        {1 + s, floor, QStringLiteral("F"), blue},
        {1 + s / 2, floor - s, QStringLiteral("C"), green},
    };
    const QColor edge = smooth ? QColor(40, 30, 24) : QColor(0, 0, 0);
    const QColor face = smooth ? QColor(250, 244, 226) : QColor(255, 255, 255);
    const QFont font = [&] {
        QFont f = makeFont(Face::SansBold, size >= 48 ? 17 : 12);
        if (!smooth)
            f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
        return f;
    }();

    for (const Block& b : blocks) {
        const int x0 = b.x, y0 = b.y, x1 = b.x + s - 1, y1 = b.y + s - 1;
        const double o = smooth ? 0.5 : 0.0; // pixel centres for smooth lines
        const QPolygonF top{QPointF(x0 + o, y0 + o), QPointF(x1 + o, y0 + o),
                            QPointF(x1 + d + o, y0 - d + o), QPointF(x0 + d + o, y0 - d + o)};
        const QPolygonF side{QPointF(x1 + o, y0 + o), QPointF(x1 + d + o, y0 - d + o),
                             QPointF(x1 + d + o, y1 - d + o), QPointF(x1 + o, y1 + o)};
        p.setPen(QPen(edge, 1.0));
        p.setBrush(b.colours.top);
        p.drawPolygon(top);
        p.setBrush(b.colours.side);
        p.drawPolygon(side);
        p.setBrush(face);
        p.drawRect(QRectF(x0 + o, y0 + o, s - 1, s - 1));
        // The letter, centred on the face by its ink.
        p.setFont(font);
        p.setPen(b.colours.letter);
        const QFontMetricsF fm(font);
        const QRectF ink = fm.tightBoundingRect(b.letter);
        const double cx = x0 + s / 2.0, cy = y0 + s / 2.0;
        p.drawText(QPointF(std::round(cx - ink.center().x()), std::round(cy - ink.center().y())),
                   b.letter);
    }
    p.end();
    return image;
}

// A small opaque picture in red and greys: a strip on a board, end on.
QImage redGrey16()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.fillRect(QRect(0, 0, 16, 1), QColor(255, 255, 255));
    p.fillRect(QRect(0, 0, 1, 16), QColor(255, 255, 255));
    p.fillRect(QRect(0, 15, 16, 1), QColor(128, 128, 128));
    p.fillRect(QRect(15, 0, 1, 16), QColor(128, 128, 128));
    p.fillRect(QRect(4, 3, 8, 4), QColor(255, 0, 0));      // strip
    p.fillRect(QRect(4, 6, 8, 1), QColor(128, 0, 0));      // its shadowed edge
    p.fillRect(QRect(2, 7, 12, 5), QColor(128, 128, 128)); // board
    p.fillRect(QRect(2, 12, 12, 2), QColor(0, 0, 0));      // ground
    p.end();
    return image;
}

QImage badge(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawBadge(p, QRectF(0, 0, size, size));
    p.end();
    return image;
}

Dib transparent(int size, int bpp)
{
    const std::vector<QRgb> palette = bpp == 4 ? vgaPalette() : palette256();
    QImage empty(size, size, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    Dib dib = dibQuantized(empty, palette, bpp);
    setMaskFromAlpha(dib, empty);
    return dib;
}

Dib indexed(const QImage& image, int bpp)
{
    Dib dib = dibQuantized(image, bpp == 4 ? vgaPalette() : palette256(), bpp);
    setMaskFromAlpha(dib, image);
    return dib;
}

Dib trueColour(const QImage& image)
{
    Dib dib = dibFromRgb(image.convertToFormat(QImage::Format_ARGB32));
    setMaskFromAlpha(dib, image);
    return dib;
}

} // namespace

void makeIcons(const QString& outDir)
{
    const QDir dir(outDir);
    const QImage badge48 = badge(48);
    const QImage badge32 = badge(32);
    const QImage badge16 = badge(16);

    const std::vector<Dib> images = {
        indexed(toyBlocks(48, false), 4),
        indexed(toyBlocks(32, false), 4),
        indexed(redGrey16(), 4),
        indexed(toyBlocks(48, true), 8),
        transparent(32, 4),
        transparent(16, 8),
        trueColour(badge48),
        trueColour(badge32),
        trueColour(badge16),
    };
    writeFileOrDie(dir.filePath(QStringLiteral("Quorvel.ico")), encodeIco(images));

    const std::pair<int, const QImage*> pngs[] = {{16, &badge16}, {32, &badge32}, {48, &badge48}};
    for (const auto& [size, image] : pngs) {
        const QString path = dir.filePath(QStringLiteral("icon-%1.png").arg(size));
        if (!image->convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
            std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
    }
}

} // namespace artgen
