// The pictures of the program, one function per group of files.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QRgb>
#include <QString>

namespace artgen {

// Background colour of the program's window.
inline constexpr QRgb windowBackground = 0xffedf8fa; // (237, 248, 250)

// The (invented) maker of the program.
inline const char* const makerHangul = "달무리회로공방";
inline const char* const makerLatin = "Dalmuri Circuit Works";
inline const char* const makerLetters = "DM";

// The maker's badge: the letters on a dark rounded square with a halo.
void drawBadge(QPainter& painter, const QRectF& rect);

void makeLabels(const QString& outDir);
void makeGeometry(const QString& outDir);
void makeMakerPictures(const QString& outDir);
void makeIcons(const QString& outDir);

} // namespace artgen
