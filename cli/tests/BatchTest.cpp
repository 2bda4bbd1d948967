// Batch files through the real program.
#include "RunProgram.h"

#include <CaseName.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

constexpr const char* OutputHeader =
    "mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Error,Warning\n";
constexpr const char* InputHeader = "mode,Z,Er,Height,T,WidthMil,WidthMM\n";

TEST(Batch, CalculatesEveryRowInOrder)
{
    const ProgramRun run =
        RunOstralin({"batch"}, std::string(InputHeader) + "width,50,4.5,1.6,35,,\n"
                                                          "impedance,,4.5,1.0,,10,\n"
                                                          "impedance,,4.5,1.6,,,3\n"
                                                          "width,20,4.5,1,,999,999\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, std::string(OutputHeader) +
                           "width,50,4.5,1.6,35,118.58234,3.012,Calculation completed!,,,\n"
                           "impedance,118.8875,4.5,1,0,10,0.25400050800101603,"
                           "Calculation completed!,,,\n"
                           "impedance,50.14157,4.5,1.6,0,118.10999999999999,3,"
                           "Calculation completed!,,,\n"
                           "width,20,4.5,1,0,268.9543,6.83145,Calculation completed!,,,\n");
}

TEST(Batch, ReadsColumnsInAnyOrderAndCaseAndAddsMissingOnesAfterThem)
{
    const ProgramRun run = RunOstralin(
        {"batch", "-"},
        "\xEF\xBB\xBFheight,ER,Mode,\"net, name\",z\r\n1.6,4.5,WIDTH,\"clk \"\"a\"\"\",50\r\n"
        "\r\n1,4.5,impedance,b,\r\n1.6,4.5,GetWidth,c,50\r\n");
    EXPECT_EQ(run.out,
              "Height,Er,mode,\"net, name\",Z,T,WidthMil,WidthMM,Message,Alert,Error,Warning\n"
              "1.6,4.5,width,\"clk \"\"a\"\"\",50,0,118.58234,3.012,"
              "Calculation completed!,,,\n"
              // no width column: both widths count as 0
              "1,4.5,impedance,b,0,0,0,0,Cannot Calculate!,"
              "WidthMM or WidthMil must larger than 0.0!,,\n"
              "1.6,4.5,width,c,50,0,118.58234,3.012,Calculation completed!,,,\n");
    EXPECT_EQ(run.status, 1);
}

TEST(Batch, ReportsUnreadableRowsAndGoesOn)
{
    const ProgramRun run =
        RunOstralin({"batch"}, std::string(InputHeader) + "width,50,abc,1.6,,,\n"
                                                          "width,50,4.5,1e9,,,\n"
                                                          "depth,50,4.5,1.6,,,\n"
                                                          "width,50,4.5\n"
                                                          "impedance,,4.5,1,,10,,extra\n"
                                                          "width,1e999,4.5,-1,,,\n"
                                                          "width,\"50\"x,4.5,1.6,,,\n"
                                                          "width,50,4.5,1.6,,,\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              std::string(OutputHeader) +
                  // Cells empty in the input stay empty.
                  "width,50,,1.6,,,,,,\"line 2: Er: not a number: \"\"abc\"\"\",\n"
                  "width,50,4.5,,,,,,,\"line 3: Height: not between 0 and 99999999: "
                  "\"\"1e9\"\"\",\n"
                  ",50,4.5,1.6,,,,,,\"line 4: mode: not width or impedance: \"\"depth\"\"\",\n"
                  "width,50,4.5,,,,,,,line 5: 3 fields where the header has 7,\n"
                  "impedance,,4.5,1,,10,,,,line 6: 8 fields where the header has 7,\n"
                  "width,,4.5,,,,,,,\"line 7: Z: too large for a number: \"\"1e999\"\"; "
                  "Height: not between 0 and 99999999: \"\"-1\"\"\",\n"
                  "width,,4.5,1.6,,,,,,\"line 8: text after the closing quote of a field; "
                  "Z: not a number: \"\"50x\"\"\",\n"
                  "width,50,4.5,1.6,0,118.58234,3.012,Calculation completed!,,,\n");
}

TEST(Batch, CountsLinesOfQuotedLineEndsAndBlankLines)
{
    const ProgramRun run =
        RunOstralin({"batch"}, "note,mode,Er,Height,WidthMM\n\n\"two\nlines\",impedance,4.5,1,1\n"
                               "x,impedance,4.5,1,wide\n");
    EXPECT_EQ(run.out,
              "note,mode,Er,Height,WidthMM,Z,T,WidthMil,Message,Alert,Error,Warning\n"
              "\"two\nlines\",impedance,4.5,1,1,70.37911,0,39.37,"
              "Calculation completed!,,,\n"
              "x,impedance,4.5,1,,,,,,,\"line 5: WidthMM: not a number: \"\"wide\"\"\",\n");
}

TEST(Batch, ReplacesResultColumnsOfAnEarlierRun)
{
    const ProgramRun run = RunOstralin(
        {"batch"}, "mode,Z,Er,Height,Message,Alert,Error\nwidth,50,4.5,1.6,old,older,oldest\n");
    EXPECT_EQ(run.out, "mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Error,Warning\n"
                       "width,50,4.5,1.6,0,118.58234,3.012,Calculation completed!,,,\n");
}

TEST(Batch, AnAlertFailsTheRow)
{
    const ProgramRun run = RunOstralin({"batch"}, "mode,Z,Er,Height\nwidth,50,0,1.6\n");
    EXPECT_EQ(run.out, "mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Error,Warning\n"
                       "width,50,0,1.6,0,0,0,,Er Value cannot be zerro!,,\n");
    EXPECT_EQ(run.status, 1);
}

struct UnusableCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    const char* message; // the start of what standard error says
};

class UnusableBatchTest : public testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableBatchTest, RefusesWithExitTwoAndAReason)
{
    const UnusableCase& c = GetParam();
    const ProgramRun run = RunOstralin(c.arguments, c.input);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
}

const UnusableCase UnusableCases[] = {
    {"MissingFile",
     {"batch", "/nonexistent/cases.csv"},
     "",
     "ostralin: cannot open /nonexistent/cases.csv: No such file or directory\n"},
    {"Folder", {"batch", "/"}, "", "ostralin: cannot read /: Is a directory\n"},
    {"Empty",
     {"batch"},
     "",
     "ostralin: the input is empty: it needs a header row naming its columns\n"},
    {"NoModeColumn",
     {"batch"},
     "Z,Er,Height\n50,4.5,1.6\n",
     "ostralin: the header has no mode column (each row's mode is width or impedance)\n"},
    {"ColumnTwice", {"batch"}, "mode,Er,er\n", "ostralin: the header names the column Er twice\n"},
    {"BrokenHeader",
     {"batch"},
     "mode,\"Er\n",
     "ostralin: line 1: a quoted field is never closed\n"},
    {"TwoFiles", {"batch", "a.csv", "b.csv"}, "", "ostralin: "},
    {"Utf16",
     {"batch"},
     std::string("\xFF\xFEm\0o\0d\0e\0,\0Z\0\n\0", 16),
     "ostralin: the input is UTF-16 text, and ostralin reads UTF-8: save it as UTF-8"},
    {"SemicolonsWithoutTheOption",
     {"batch"},
     "mode;Z;Er;Height\nwidth;50;4.5;1.6\n",
     "ostralin: the header has no mode column (each row's mode is width or impedance); its "
     "columns seem to be separated by ';': give --delimiter ';'\n"},
    {"DelimiterOfTwoCharacters",
     {"batch", "--delimiter", ";;"},
     "mode\n",
     "ostralin: batch: --delimiter takes one character"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, UnusableBatchTest, testing::ValuesIn(UnusableCases), CaseName);

struct ColumnCase {
    const char* name;
    std::string input;
    std::string output;
};

class UserColumnTest : public testing::TestWithParam<ColumnCase> {};

// A user's column named like a result column is carried through as it was; only the
// result columns an earlier run wrote at the end of its header are written afresh.
TEST_P(UserColumnTest, KeepsTheUsersDataAndChains)
{
    const ColumnCase& c = GetParam();
    const ProgramRun run = RunOstralin({"batch"}, c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.output);
    const ProgramRun again = RunOstralin({"batch"}, run.out);
    EXPECT_EQ(again.out, run.out) << "a batch's output read back gives the same results";
}

const ColumnCase ColumnCases[] = {
    {"LowerCaseMessage", "net,mode,Z,Er,Height,message\nclk,width,50,4.5,1.6,check me\n",
     "net,mode,Z,Er,Height,message,T,WidthMil,WidthMM,Message,Alert,Error,Warning\n"
     "clk,width,50,4.5,1.6,check me,0,118.58234,3.012,Calculation completed!,,,\n"},
    {"ExactAlertAlone", "mode,Z,Er,Height,Alert\nwidth,50,4.5,1.6,red\n",
     "mode,Z,Er,Height,Alert,T,WidthMil,WidthMM,Message,Alert,Error,Warning\n"
     "width,50,4.5,1.6,red,0,118.58234,3.012,Calculation completed!,,,\n"},
    {"CapitalError", "ERROR,mode,Z,Er,Height\nnone,width,50,4.5,1.6\n",
     "ERROR,mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Error,Warning\n"
     "none,width,50,4.5,1.6,0,118.58234,3.012,Calculation completed!,,,\n"},
    {"ResultsOfAnEarlierRun",
     "mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Error,Warning\n"
     "width,50,4.5,1.6,0,1,2,old,older,oldest,stale\n",
     "mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Error,Warning\n"
     "width,50,4.5,1.6,0,118.58234,3.012,Calculation completed!,,,\n"},
    {"NoResultColumnsAtAll", "net,mode,Z,Er,Height\nclk,width,50,4.5,1.6\nrf,width,75,3.66,0.508\n",
     "net,mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Error,Warning\n"
     "clk,width,50,4.5,1.6,0,118.58234,3.012,Calculation completed!,,,\n"
     "rf,width,75,3.66,0.508,0,21.17295,0.53779,Calculation completed!,,,\n"},
};

INSTANTIATE_TEST_SUITE_P(Headers, UserColumnTest, testing::ValuesIn(ColumnCases), CaseName);

TEST(Batch, ReportsAnOverlongRecordAsTooLongAndGoesOn)
{
    const std::string input = std::string(InputHeader) + "width,50,4.5,1.6,," +
                              std::string(2 << 20, '9') + ",\n" + "width,50,4.5,1.6," +
                              std::string(20 << 20, ',') + "\n" + "width,50,4.5,1.6,,,\n";
    const ProgramRun run = RunOstralin({"batch"}, input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, std::string(OutputHeader) +
                           ",,,,,,,,,line 2: a record longer than 1048576 bytes,\n"
                           ",,,,,,,,,line 3: a record of more than 65536 fields,\n"
                           "width,50,4.5,1.6,0,118.58234,3.012,Calculation completed!,,,\n");
}

TEST(Batch, ReadsSemicolonsWithTheDelimiterOptionAndWritesThemBack)
{
    const ProgramRun run = RunOstralin({"batch", "--delimiter", ";"},
                                       "net;mode;Z;Er;Height\n\"a;b\";width;50;4.5;1.6\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "net;mode;Z;Er;Height;T;WidthMil;WidthMM;Message;Alert;Error;Warning\n"
                       "\"a;b\";width;50;4.5;1.6;0;118.58234;3.012;Calculation completed!;;;\n");
}

TEST(Batch, WarnsOfDisagreeingWidthsInItsOwnColumn)
{
    const ProgramRun run =
        RunOstralin({"batch"}, std::string(InputHeader) + "impedance,,4.5,1.6,,5,3\n"
                                                          "impedance,,4.5,1.6,,118.11,3\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(OutputHeader) +
                           "impedance,50.14157,4.5,1.6,0,5,3,Calculation completed!,,,"
                           "both widths were given and they differ: 3 mm was used and 5 mil was "
                           "not\n"
                           "impedance,50.14157,4.5,1.6,0,118.11,3,Calculation completed!,,,\n");
}

TEST(Batch, ReadsAFileAndStaysQuietWhenStandardErrorIsNoTerminal)
{
    char path[] = "/tmp/ostralin-batch-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        std::ofstream file(path);
        file << InputHeader;
        for (int i = 0; i < 100000; ++i)
            file << "width," << 20 + i % 80 << ",4.5,1.6,35,,\n";
    }
    const ProgramRun run = RunOstralin({"batch", path});
    std::remove(path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 100001);
    EXPECT_EQ(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1),
              "width,99,4.5,1.6,35,27.98185,0.71074,Calculation completed!,,,\n");
}

} // namespace
