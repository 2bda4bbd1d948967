// The main of the application's tests: the toolkit for tests and GoogleTest. The
// application object is the program's own.
#include <WindowDriver.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TestToolkit toolkit(argv[0]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
