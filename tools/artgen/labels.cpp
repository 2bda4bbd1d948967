// Captions and unit signs shown next to the input and output fields.
#include "art.h"
#include "dib.h"
#include "text.h"

#include <QDir>

namespace artgen {

namespace {

struct Label {
    const char* file;
    int width;
    int height;
    std::vector<Run> runs;
    int maxPixelSize = 11; // keeps the captions of one window alike
};

Run sans(const char* text)
{
    return {Face::Sans, QString::fromUtf8(text)};
}
Run bold(const char* text)
{
    return {Face::SansBold, QString::fromUtf8(text)};
}

} // namespace

void makeLabels(const QString& outDir)
{
    const std::vector<Label> labels = {
        {"label_er.bmp",
         75,
         18,
         {{Face::SerifItalic, QString::fromUtf8("ε"), 1.15, 0.0},
          {Face::Sans, QStringLiteral("r"), 0.7, 0.25},
          sans(" (ex: 4.5)")},
         12},
        {"unit_um.bmp", 16, 10, {sans("μm")}},
        {"unit_ohm.bmp", 10, 10, {sans("Ω")}},
        {"label_height.bmp", 92, 14, {sans("Height (ex: 1.0)")}},
        {"label_z.bmp", 55, 12, {sans("Z (ex: 50)")}},
        {"label_t.bmp", 66, 11, {sans("T (ex: 35.0)")}},
        {"unit_mm.bmp", 21, 9, {sans("mm")}},
        {"unit_mil.bmp", 19, 10, {sans("mil")}},
        {"label_width.bmp", 38, 11, {sans("Width")}},
        {"label_get_z.bmp", 102, 12, {sans("Get Impedence Z")}},
        {"label_get_width.bmp", 62, 12, {sans("Get Width")}},
        {"label_message.bmp", 51, 13, {sans("Message")}},
        {"title_input.bmp", 124, 13, {bold("Input Information")}},
        {"title_output.bmp", 97, 12, {bold("Output Result")}},
    };
    const QDir dir(outDir);
    for (const Label& label : labels) {
        const Dib dib = textPicture(label.width, label.height, label.runs, windowBackground,
                                    qRgb(0, 0, 0), label.maxPixelSize);
        writeFileOrDie(dir.filePath(QString::fromLatin1(label.file)), encodeBmp(dib));
    }
}

} // namespace artgen
