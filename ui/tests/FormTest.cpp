#include <CAboutDlg.h>
#include <CQuorvelDlg.h>
#include <RecordingDesktop.h>
#include <WindowDriver.h>

#include <gtest/gtest.h>

namespace {

TEST(Form, CalculatorWindowAtTheDesignScale)
{
    RecordingDesktop desktop;
    CQuorvelDlg dlg;
    RunModal(dlg, [](WindowDriver& w) {
        EXPECT_EQ(w.Caption(), "Ostralin");
        EXPECT_EQ(w.ClientRect(), (CRect{0, 0, 733, 500}));
        w.SaveScreenshot(ScreenshotPath("calculator.png"));
        w.Press(Key::Escape);
    });
}

} // namespace
