// The Qt backend's own rules: dialog units become pixels through the base units of the
// template's font, the Korean faces of the templates are replaced by faces of this desktop,
// and text lines of a replacing face keep their descenders.
#include "DialogWidget.h"

#include <Dialog.h>
#include <RecordingDesktop.h>
#include <ResourceTables.h>
#include <WindowDriver.h>

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

constexpr UINT IDD_NOTICE_BOX = 300;
constexpr int IDC_NOTICE = 303;

const DialogItem NoticeItems[] = {
    {IDOK, ControlClass::Button, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 40, 50,
     14, "OK", 0},
    {IDC_NOTICE, ControlClass::Static, WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 28, 80, 8,
     "Copyright gjpqy 달무리회로공방", 0},
};

const DialogTemplate NoticeDialogs[] = {
    {IDD_NOTICE_BOX, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 0, 100, 60, "Notice", 9,
     400, false, 0, "바탕", NoticeItems},
};

const ResourceModule NoticeModule{NoticeDialogs, {}, {}, {}};
const bool NoticeModuleRegistered = AfxSetResourceModule(NoticeModule);

struct UnitsCase {
    const char* name;
    short x, y, cx, cy;
    BaseUnits units;
    QRect pixels;
};

const UnitsCase UnitsCases[] = {
    {"calculator_client", 0, 0, 419, 333, {7, 12}, QRect(0, 0, 733, 500)},
    {"halves_round_up", 142, 265, 52, 14, {7, 12}, QRect(249, 398, 91, 21)},
    {"edges_are_rounded_not_sizes", 215, 36, 35, 14, {7, 12}, QRect(376, 54, 62, 21)},
    {"other_font", 10, 10, 40, 8, {6, 13}, QRect(15, 16, 60, 13)},
};

TEST(DialogUnits, BecomePixelsThroughTheBaseUnits)
{
    for (const UnitsCase& c : UnitsCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DialogUnitsToPixels(c.x, c.y, c.cx, c.cy, c.units), c.pixels);
    }
    EXPECT_EQ(MulDiv(-5, 7, 4), -9);
}

TEST(DialogFont, MissingKoreanFacesAreReplacedAndTheDesignScaleUsed)
{
    DialogTemplate serif = NoticeDialogs[0];
    const DialogFont font = ResolveDialogFont(serif);
    EXPECT_FALSE(font.faceFound);
    EXPECT_EQ(font.font.family(), "NanumMyeongjo");
    EXPECT_EQ(font.font.pixelSize(), 12);
    const BaseUnits units = MeasureBaseUnits(font);
    EXPECT_EQ(units.x, 7);
    EXPECT_EQ(units.y, 12);

    DialogTemplate shell = serif;
    shell.face = "MS 셸 대화 상자";
    EXPECT_EQ(ResolveDialogFont(shell).font.family(), "NanumGothic");
}

// A line of the substituted face is taller than the 8 dialog units the templates give a
// line of text; the text keeps its place and width and gets the room below it.
TEST(DialogFont, TextLinesKeepTheirDescenders)
{
    RecordingDesktop desktop;
    CDialog notice(IDD_NOTICE_BOX);
    RunModal(notice, [](WindowDriver& w) {
        const BaseUnits units = MeasureBaseUnits(ResolveDialogFont(NoticeDialogs[0]));
        const QRect templateRect = DialogUnitsToPixels(10, 28, 80, 8, units);
        const CRect rect = w.Rect(IDC_NOTICE);
        EXPECT_EQ(rect.left, templateRect.left());
        EXPECT_EQ(rect.top, templateRect.top());
        EXPECT_EQ(rect.Width(), templateRect.width());
        EXPECT_GE(rect.Height(), QFontMetrics(ResolveDialogFont(NoticeDialogs[0]).font).height());
        w.Press(Key::Escape);
    });
}

} // namespace
