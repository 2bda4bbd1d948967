// Device-independent bitmaps written byte by byte, so that the colour depth of
// every file is exactly the one asked for.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace artgen {

struct Dib {
    int width = 0;
    int height = 0;
    int bpp = 24;                    // 4, 8 or 24
    std::vector<QRgb> palette;       // 4 and 8 bpp only
    std::vector<std::uint8_t> index; // 4 and 8 bpp, rows top to bottom
    std::vector<QRgb> rgb;           // 24 bpp, rows top to bottom
    std::vector<std::uint8_t> mask;  // icons only: 1 = transparent pixel
};

// 24-bit picture of an image; alpha is ignored.
Dib dibFromRgb(const QImage& image);

// Indexed picture: every pixel takes the nearest palette entry.
Dib dibQuantized(const QImage& image, const std::vector<QRgb>& palette, int bpp);

// Icon mask from alpha: pixels with alpha below 128 become transparent and
// their colour is cleared to black, as icon compositing expects.
void setMaskFromAlpha(Dib& dib, const QImage& image);

// The sixteen colours of the standard VGA palette.
std::vector<QRgb> vgaPalette();

// 256 colours: the VGA sixteen, a 6x6x6 colour cube and a grey ramp.
std::vector<QRgb> palette256();

QByteArray encodeBmp(const Dib& dib);
QByteArray encodeIco(const std::vector<Dib>& images);

// Writes bytes to a file, exits the program on failure.
void writeFileOrDie(const QString& path, const QByteArray& bytes);

// Writes a 24-bit BMP file of an image through Qt's own BMP writer, at the 72 dots an inch
// the other pictures carry; alpha is ignored. Exits the program on failure.
void writeRgbBmpOrDie(const QString& path, const QImage& image);

} // namespace artgen
