#include "dib.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace artgen {

namespace {

void put16(QByteArray& out, std::uint32_t v)
{
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

void put32(QByteArray& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

int rowBytes(int width, int bpp)
{
    return ((width * bpp + 31) / 32) * 4;
}

int paletteSize(const Dib& dib)
{
    return dib.bpp <= 8 ? (1 << dib.bpp) : 0;
}

void checkDib(const Dib& dib)
{
    const std::size_t n = std::size_t(dib.width) * std::size_t(dib.height);
    bool ok = dib.width > 0 && dib.height > 0;
    if (dib.bpp == 24) {
        ok = ok && dib.rgb.size() == n;
    } else if (dib.bpp == 4 || dib.bpp == 8) {
        ok = ok && dib.index.size() == n && int(dib.palette.size()) <= paletteSize(dib);
        for (std::uint8_t i : dib.index)
            ok = ok && i < dib.palette.size();
    } else {
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "artgen: malformed %dx%d %d-bit picture\n", dib.width, dib.height,
                     dib.bpp);
        std::exit(1);
    }
}

// Pixel rows, bottom row first, each padded to a multiple of four bytes.
QByteArray pixelRows(const Dib& dib)
{
    const int stride = rowBytes(dib.width, dib.bpp);
    QByteArray out;
    out.reserve(qsizetype(stride) * dib.height);
    for (int y = dib.height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < dib.width; ++x) {
            const std::size_t at = std::size_t(y) * dib.width + x;
            if (dib.bpp == 24) {
                const QRgb c = dib.rgb[at];
                const qsizetype pixel = qsizetype(3) * x;
                row[pixel] = char(qBlue(c));
                row[pixel + 1] = char(qGreen(c));
                row[pixel + 2] = char(qRed(c));
            } else if (dib.bpp == 8) {
                row[x] = char(dib.index[at]);
            } else {
                const std::uint8_t v = dib.index[at] & 0x0f;
                if (x % 2 == 0)
                    row[x / 2] = char(v << 4);
                else
                    row[x / 2] = char(row[x / 2] | v);
            }
        }
        out.append(row);
    }
    return out;
}

QByteArray maskRows(const Dib& dib)
{
    const int stride = rowBytes(dib.width, 1);
    QByteArray out;
    for (int y = dib.height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < dib.width; ++x) {
            const std::size_t at = std::size_t(y) * dib.width + x;
            if (!dib.mask.empty() && dib.mask[at])
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

QByteArray paletteBytes(const Dib& dib)
{
    QByteArray out;
    for (int i = 0; i < paletteSize(dib); ++i) {
        const QRgb c = i < int(dib.palette.size()) ? dib.palette[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    return out;
}

// BITMAPINFOHEADER followed by the colour table.
QByteArray infoHeader(const Dib& dib, bool icon, std::uint32_t imageBytes)
{
    QByteArray out;
    put32(out, 40);
    put32(out, std::uint32_t(dib.width));
    put32(out, std::uint32_t(icon ? 2 * dib.height : dib.height));
    put16(out, 1);
    put16(out, std::uint32_t(dib.bpp));
    put32(out, 0); // BI_RGB
    put32(out, imageBytes);
    put32(out, icon ? 0 : 2835); // 72 dpi
    put32(out, icon ? 0 : 2835);
    put32(out, std::uint32_t(paletteSize(dib)));
    put32(out, 0);
    out.append(paletteBytes(dib));
    return out;
}

int colourDistance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    // Weighted roughly by how sensitive the eye is to each primary.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

} // namespace

Dib dibFromRgb(const QImage& image)
{
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    Dib dib;
    dib.width = src.width();
    dib.height = src.height();
    dib.bpp = 24;
    dib.rgb.reserve(std::size_t(dib.width) * dib.height);
    for (int y = 0; y < dib.height; ++y)
        for (int x = 0; x < dib.width; ++x)
            dib.rgb.push_back(src.pixel(x, y) | 0xff000000u);
    return dib;
}

Dib dibQuantized(const QImage& image, const std::vector<QRgb>& palette, int bpp)
{
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    Dib dib;
    dib.width = src.width();
    dib.height = src.height();
    dib.bpp = bpp;
    dib.palette = palette;
    dib.index.reserve(std::size_t(dib.width) * dib.height);
    for (int y = 0; y < dib.height; ++y) {
        for (int x = 0; x < dib.width; ++x) {
            const QRgb c = src.pixel(x, y);
            int best = 0;
            int bestDistance = colourDistance(c, palette[0]);
            for (int i = 1; i < int(palette.size()); ++i) {
                const int d = colourDistance(c, palette[i]);
                if (d < bestDistance) {
                    best = i;
                    bestDistance = d;
                }
            }
            dib.index.push_back(std::uint8_t(best));
        }
    }
    checkDib(dib);
    return dib;
}

void setMaskFromAlpha(Dib& dib, const QImage& image)
{
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    dib.mask.assign(std::size_t(dib.width) * dib.height, 0);
    int black = 0;
    if (dib.bpp <= 8) {
        for (int i = 0; i < int(dib.palette.size()); ++i)
            if ((dib.palette[i] & 0xffffff) == 0)
                black = i;
    }
    for (int y = 0; y < dib.height; ++y) {
        for (int x = 0; x < dib.width; ++x) {
            const std::size_t at = std::size_t(y) * dib.width + x;
            if (qAlpha(src.pixel(x, y)) >= 128)
                continue;
            dib.mask[at] = 1;
            if (dib.bpp == 24)
                dib.rgb[at] = qRgb(0, 0, 0);
            else
                dib.index[at] = std::uint8_t(black);
        }
    }
}

std::vector<QRgb> vgaPalette()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

std::vector<QRgb> palette256()
{
    std::vector<QRgb> p = vgaPalette();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p.push_back(qRgb(51 * r, 51 * g, 51 * b));
    // 24 greys between the cube's own greys.
    for (int i = 0; i < 24; ++i)
        p.push_back(qRgb(8 + 10 * i, 8 + 10 * i, 8 + 10 * i));
    return p;
}

QByteArray encodeBmp(const Dib& dib)
{
    checkDib(dib);
    const QByteArray pixels = pixelRows(dib);
    const QByteArray info = infoHeader(dib, false, std::uint32_t(pixels.size()));
    const std::uint32_t offset = 14 + std::uint32_t(info.size());
    QByteArray out;
    out.append("BM");
    put32(out, offset + std::uint32_t(pixels.size()));
    put32(out, 0);
    put32(out, offset);
    out.append(info);
    out.append(pixels);
    return out;
}

QByteArray encodeIco(const std::vector<Dib>& images)
{
    std::vector<QByteArray> bodies;
    for (const Dib& dib : images) {
        checkDib(dib);
        if (dib.width > 256 || dib.height > 256) {
            std::fprintf(stderr, "artgen: icon picture too large\n");
            std::exit(1);
        }
        const QByteArray pixels = pixelRows(dib);
        const QByteArray mask = maskRows(dib);
        QByteArray body = infoHeader(dib, true, std::uint32_t(pixels.size() + mask.size()));
        body.append(pixels);
        body.append(mask);
        bodies.push_back(body);
    }
    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // icon
    put16(out, std::uint32_t(images.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Dib& dib = images[i];
        out.append(char(dib.width & 0xff));
        out.append(char(dib.height & 0xff));
        out.append(char(dib.bpp < 8 ? (1 << dib.bpp) : 0));
        out.append('\0');
        put16(out, 1);
        put16(out, std::uint32_t(dib.bpp));
        put32(out, std::uint32_t(bodies[i].size()));
        put32(out, offset);
        offset += std::uint32_t(bodies[i].size());
    }
    for (const QByteArray& body : bodies)
        out.append(body);
    return out;
}

void writeFileOrDie(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void writeRgbBmpOrDie(const QString& path, const QImage& image)
{
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    constexpr int dotsPerMeter = 2835; // 72 dpi
    rgb.setDotsPerMeterX(dotsPerMeter);
    rgb.setDotsPerMeterY(dotsPerMeter);
    if (!rgb.save(path, "BMP")) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace artgen
