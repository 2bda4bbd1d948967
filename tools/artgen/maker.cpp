// The maker's pictures for the About box: logo, name and contact lines.
#include "art.h"
#include "dib.h"
#include "text.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>

namespace artgen {

namespace {

const QColor navy(26, 46, 104);
const QColor gold(236, 176, 40);

} // namespace

void drawBadge(QPainter& p, const QRectF& rect)
{
    const double size = std::min(rect.width(), rect.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawRoundedRect(rect, size * 0.2, size * 0.2);
    const QPointF c = rect.center();
    if (size >= 24) {
        // The halo: a ring round the letters, open at the lower right.
        const double r = size * 0.4;
        p.setPen(QPen(gold, std::max(1.5, size * 0.055), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), -35 * 16, -290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        const double a = -35.0 * 3.14159265358979 / 180.0;
        p.drawEllipse(QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a)), size * 0.06,
                      size * 0.06);
    }
    if (size < 20) {
        // Too small for outlines to stay sharp: the letters are set by hand, one
        // pixel at a time, in a 14 x 7 box.
        static const char* const letters[7] = {
            "#####. ##...##", "##..## ###.###", "##..## ##.#.##", "##..## ##.#.##",
            "##..## ##...##", "##..## ##...##", "#####. ##...##",
        };
        const int x0 = int(std::round(c.x())) - 7;
        const int y0 = int(std::round(c.y())) - 4;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 14; ++x)
                if (letters[y][x] == '#')
                    p.fillRect(QRect(x0 + x, y0 + y, 1, 1), Qt::white);
        p.restore();
        return;
    }
    const double letterWidth = size >= 24 ? size * 0.62 : size * 0.84;
    const double letterHeight = size >= 24 ? size * 0.38 : size * 0.56;
    // Hinted text at a whole-pixel position keeps the letters sharp.
    const QString letters = QString::fromLatin1(makerLetters);
    int px = int(size);
    QFont font = makeFont(Face::SansBold, px);
    while (px > 6) {
        font = makeFont(Face::SansBold, px);
        const QRectF r = QFontMetricsF(font).tightBoundingRect(letters);
        if (r.width() <= letterWidth && r.height() <= letterHeight)
            break;
        --px;
    }
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(letters);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QPointF(std::round(c.x() - ink.center().x()), std::round(c.y() - ink.center().y())),
               letters);
    p.restore();
}

void makeMakerPictures(const QString& outDir)
{
    const QDir dir(outDir);

    // logo.bmp: badge and the short name.
    {
        QImage image(91, 27, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        drawBadge(p, QRectF(1, 1, 25, 25));
        const QString name = QStringLiteral("DALMURI");
        int size = 13;
        while (size > 6 &&
               QFontMetricsF(makeFont(Face::SansBold, size)).tightBoundingRect(name).width() > 58)
            --size;
        p.setFont(makeFont(Face::SansBold, size));
        p.setPen(navy);
        p.drawText(QPointF(30, 16), name);
        // A short trace with a pad, for the circuit in the name.
        p.setPen(QPen(gold, 1.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(30, 21.25), QPointF(84, 21.25));
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        p.drawEllipse(QPointF(86.5, 21.25), 2.25, 2.25);
        p.end();
        writeRgbBmpOrDie(dir.filePath(QStringLiteral("logo.bmp")), image);
    }

    // maker_name.bmp: the name in Korean.
    {
        const Dib dib = textPicture(179, 31, {{Face::GothicBold, QString::fromUtf8(makerHangul)}},
                                    qRgb(255, 255, 255), navy.rgb(), 0, true);
        writeFileOrDie(dir.filePath(QStringLiteral("maker_name.bmp")), encodeBmp(dib));
    }

    // contact.bmp: telephone, fax and e-mail. The numbers are made up.
    {
        QImage image(269, 55, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor::fromRgb(windowBackground));
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        const QFont key = makeFont(Face::SansBold, 12);
        const QFont value = makeFont(Face::Sans, 12);
        const char* lines[3][2] = {
            {"Tel.", "(000) 555-0100"},
            {"Fax", "(000) 555-0199"},
            {"E-mail", "support@example.com"},
        };
        p.setPen(QColor(20, 24, 36));
        for (int i = 0; i < 3; ++i) {
            const double baseline = 14 + 18 * i;
            p.setFont(key);
            p.drawText(QPointF(4, baseline), QString::fromLatin1(lines[i][0]));
            p.setFont(value);
            p.drawText(QPointF(62, baseline), QString::fromLatin1(lines[i][1]));
        }
        p.end();
        writeRgbBmpOrDie(dir.filePath(QStringLiteral("contact.bmp")), image);
    }
}

} // namespace artgen
