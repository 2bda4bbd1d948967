// artgen: draws the pictures of Ostralin into a folder (normally ui/res).
//
//   artgen OUTPUT_DIR
//
// Running it again gives byte-identical files.
#include "art.h"
#include "text.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: artgen OUTPUT_DIR\n");
        return 2;
    }
    const QString& outDir = args.at(1);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "artgen: cannot create %s\n", qPrintable(outDir));
        return 1;
    }

    artgen::loadFonts();
    artgen::makeLabels(outDir);
    artgen::makeGeometry(outDir);
    artgen::makeMakerPictures(outDir);
    artgen::makeIcons(outDir);
    return 0;
}
