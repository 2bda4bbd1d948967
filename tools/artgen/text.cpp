#include "text.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace artgen {

namespace {

struct FontFile {
    Face face;
    const char* path;
    QString family;
};

FontFile fontFiles[] = {
    {Face::Sans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", {}},
    {Face::SansBold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", {}},
    {Face::SerifItalic, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf", {}},
    {Face::Gothic, "/usr/share/fonts/truetype/nanum/NanumGothic.ttf", {}},
    {Face::GothicBold, "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf", {}},
    {Face::Myeongjo, "/usr/share/fonts/truetype/nanum/NanumMyeongjo.ttf", {}},
};

const FontFile& fontFile(Face face)
{
    for (const FontFile& f : fontFiles)
        if (f.face == face)
            return f;
    std::abort();
}

struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive; empty when right < left
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Ink level 0..15 of a pixel of black-on-white text.
int inkLevel(QRgb c)
{
    const int coverage = 255 - qGray(c);
    return (coverage * 15 + 127) / 255;
}

InkBox inkBox(const QImage& image)
{
    InkBox box{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inkLevel(image.pixel(x, y)) == 0)
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

QImage renderScratch(const std::vector<Run>& runs, int pixelSize, int width, int height,
                     QPointF origin)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    drawRuns(painter, runs, pixelSize, origin);
    painter.end();
    return image;
}

} // namespace

void loadFonts()
{
    for (FontFile& f : fontFiles) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(f.path));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty()) {
            std::fprintf(stderr, "artgen: cannot load font %s\n", f.path);
            std::exit(1);
        }
        f.family = families.first();
    }
}

QFont makeFont(Face face, int pixelSize)
{
    QFont font(fontFile(face).family);
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(face == Face::SansBold || face == Face::GothicBold);
    font.setItalic(face == Face::SerifItalic);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias |
                                               QFont::NoFontMerging));
    return font;
}

QPointF drawRuns(QPainter& painter, const std::vector<Run>& runs, int pixelSize, QPointF origin)
{
    QPointF pen = origin;
    for (const Run& run : runs) {
        const int size = std::max(1, int(std::lround(pixelSize * run.scale)));
        const QFont font = makeFont(run.face, size);
        painter.setFont(font);
        const double drop = double(std::lround(pixelSize * run.drop));
        painter.drawText(QPointF(pen.x(), pen.y() + drop), run.text);
        pen.setX(pen.x() + QFontMetricsF(font).horizontalAdvance(run.text));
    }
    return pen;
}

Dib textPicture(int width, int height, const std::vector<Run>& runs, QRgb bg, QRgb ink,
                int maxPixelSize, bool centred)
{
    const int scratchWidth = 3 * width + 64;
    const int scratchHeight = 4 * height + 64;
    const QPointF origin(32, 3 * height + 32);
    int size = maxPixelSize > 0 ? maxPixelSize : 4 * height;
    QImage scratch;
    InkBox box;
    for (; size >= 4; --size) {
        scratch = renderScratch(runs, size, scratchWidth, scratchHeight, origin);
        box = inkBox(scratch);
        if (box.right >= box.left && box.width() <= width - 2 && box.height() <= height - 2)
            break;
    }
    if (size < 4) {
        std::fprintf(stderr, "artgen: text does not fit %dx%d\n", width, height);
        std::exit(1);
    }
    const int dx = (centred ? (width - box.width()) / 2 : 1) - box.left;
    const int dy = (height - box.height()) / 2 - box.top;

    std::vector<QRgb> palette;
    for (int i = 0; i < 16; ++i) {
        auto mix = [i](int a, int b) { return (a * (15 - i) + b * i + 7) / 15; };
        palette.push_back(qRgb(mix(qRed(bg), qRed(ink)), mix(qGreen(bg), qGreen(ink)),
                               mix(qBlue(bg), qBlue(ink))));
    }
    Dib dib;
    dib.width = width;
    dib.height = height;
    dib.bpp = 4;
    dib.palette = palette;
    dib.index.assign(std::size_t(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QPoint from(x - dx, y - dy);
            if (scratch.rect().contains(from))
                dib.index[std::size_t(y) * width + x] = std::uint8_t(inkLevel(scratch.pixel(from)));
        }
    }
    return dib;
}

} // namespace artgen
