// The main of window tests: the toolkit offscreen, an application object named like the
// program, and GoogleTest.
#include <WinApp.h>

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    CWinApp app;
    AfxDeriveAppSettings(&app, "/usr/bin/Quorvel");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
