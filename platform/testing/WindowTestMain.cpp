// The main of window tests: the toolkit for tests, an application object named like the
// program, and GoogleTest.
#include "WindowDriver.h"

#include <WinApp.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TestToolkit toolkit(argv[0]);
    CWinApp app;
    AfxDeriveAppSettings(&app, "/usr/bin/Quorvel");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
