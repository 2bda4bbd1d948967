// Fonts and text set in small pictures.
#pragma once

#include "dib.h"

#include <QFont>
#include <QPainter>
#include <QString>
#include <vector>

namespace artgen {

enum class Face { Sans, SansBold, SerifItalic, Gothic, GothicBold, Myeongjo };

// Registers the font files the pictures are drawn with. Fonts are taken from
// their files rather than from whatever the font configuration prefers, so
// the output is the same on every Debian 12 machine. Exits if one is missing.
void loadFonts();

QFont makeFont(Face face, int pixelSize);

// A piece of text in one face. scale multiplies the line's pixel size; drop
// moves the piece below the baseline by that many ems of the line size (for
// subscripts).
struct Run {
    Face face = Face::Sans;
    QString text;
    double scale = 1.0;
    double drop = 0.0;
};

// Draws the runs one after another from origin (on the baseline) and returns
// the pen position after the last one.
QPointF drawRuns(QPainter& painter, const std::vector<Run>& runs, int pixelSize, QPointF origin);

// A 16-colour picture of the runs in ink on bg. The largest whole pixel size
// whose ink fits the box with a pixel to spare on each side is used (but not
// above maxPixelSize when that is given). The ink is vertically centred and
// starts one pixel from the left edge (or is centred across when centred is
// set). The palette runs from bg (index 0) to
// ink (index 15) in even steps, for the anti-aliased glyph edges.
Dib textPicture(int width, int height, const std::vector<Run>& runs, QRgb bg, QRgb ink,
                int maxPixelSize = 0, bool centred = false);

} // namespace artgen
