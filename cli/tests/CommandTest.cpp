// The width and impedance commands through the real program.
#include "RunProgram.h"

#include <Calculate.h>
#include <CaseName.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::uint64_t Bits(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

struct JsonCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* mode;
    double Z, WidthMil, WidthMM;
    const char* message;
    const char* alert;
    bool writeBack;
    int status;
    std::size_t warnings = 0;
};

class JsonOutputTest : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonOutputTest, ReportsTheCoreResultsBitForBit)
{
    const JsonCase& c = GetParam();
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--json");
    const ProgramRun run = RunOstralin(arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    const auto json = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> members;
    for (const auto& [key, value] : json.items())
        members.push_back(key);
    EXPECT_EQ(members,
              (std::vector<std::string>{"mode", "Z", "Er", "Height", "T", "Message", "WidthMil",
                                        "WidthMM", "Alert", "WriteBack", "EpsEff", "DelayPsPerMM",
                                        "DelayPsPerInch", "Warnings"}));
    EXPECT_EQ(json["mode"], c.mode);
    EXPECT_EQ(Bits(json["Z"].get<double>()), Bits(c.Z)) << json["Z"];
    EXPECT_EQ(Bits(json["WidthMil"].get<double>()), Bits(c.WidthMil)) << json["WidthMil"];
    EXPECT_EQ(Bits(json["WidthMM"].get<double>()), Bits(c.WidthMM)) << json["WidthMM"];
    EXPECT_EQ(json["Message"], c.message);
    EXPECT_EQ(json["Alert"], c.alert);
    EXPECT_EQ(json["WriteBack"], c.writeBack);
    ASSERT_TRUE(json["Warnings"].is_array());
    EXPECT_EQ(json["Warnings"].size(), c.warnings) << json["Warnings"];
}

const JsonCase JsonCases[] = {
    {"WidthNarrow",
     {"width", "--z", "50", "--er", "4.5", "--height", "1.6"},
     "GetWidth",
     50,
     118.58234,
     3.012,
     "Calculation completed!",
     "",
     true,
     0},
    {"WidthWide",
     {"width", "--z", "20", "--er", "4.5", "--height", "1.0"},
     "GetWidth",
     20,
     268.9543,
     6.83145,
     "Calculation completed!",
     "",
     true,
     0},
    {"WidthNegativeRatio",
     {"width", "--z", "1", "--er", "30", "--height", "1"},
     "GetWidth",
     1,
     -1691.2214,
     -42.9571,
     "Calculation completed!",
     "",
     true,
     0,
     1}, // no strip has that impedance: a warning says so
    {"WidthOfZero",
     {"width", "--z", "50", "--er", "4.5", "--height", "0"},
     "GetWidth",
     50,
     0,
     0,
     "Cannot Calculate!",
     "",
     true,
     1},
    {"WidthNotFinite",
     {"width", "--z", "-5", "--er", "4.5", "--height", "1"},
     "GetWidth",
     -5,
     0,
     0,
     "Cannot Calculate!",
     "",
     true,
     1},
    {"WidthErZero",
     {"width", "--z", "50", "--er", "0", "--height", "1"},
     "GetWidth",
     50,
     0,
     0,
     "",
     "Er Value cannot be zerro!",
     false,
     1},
    {"ImpedanceFromMil",
     {"impedance", "--er", "4.5", "--height", "1.0", "--width-mil", "10"},
     "GetImpedanceZ",
     118.8875,
     10,
     0.25400050800101603,
     "Calculation completed!",
     "",
     true,
     0},
    {"ImpedanceFromMM",
     {"impedance", "--er", "4.5", "--height", "1.6", "--width-mm", "3"},
     "GetImpedanceZ",
     50.14157,
     118.10999999999999,
     3,
     "Calculation completed!",
     "",
     true,
     0},
    {"ImpedanceBothWidthsUsesMM",
     {"impedance", "--er", "4.5", "--height", "1.6", "--width-mm", "3", "--width-mil", "1"},
     "GetImpedanceZ",
     50.14157,
     1,
     3,
     "Calculation completed!",
     "",
     true,
     0,
     1},
    {"ImpedanceNoWidth",
     {"impedance", "--er", "4.5", "--height", "1.0"},
     "GetImpedanceZ",
     0,
     0,
     0,
     "Cannot Calculate!",
     "WidthMM or WidthMil must larger than 0.0!",
     true,
     1},
    {"ImpedanceHeightZero",
     {"impedance", "--er", "4.5", "--height", "0", "--width-mm", "1"},
     "GetImpedanceZ",
     0,
     39.37,
     1,
     "Cannot Calculate!",
     "",
     true,
     1},
    {"ImpedanceLowEr",
     {"impedance", "--er", "0.5", "--height", "1", "--width-mm", "1"},
     "GetImpedanceZ",
     0,
     39.37,
     1,
     "Cannot Calculate!",
     "",
     true,
     1},
};

INSTANTIATE_TEST_SUITE_P(Cases, JsonOutputTest, testing::ValuesIn(JsonCases), CaseName);

TEST(JsonOutput, WritesShortestRoundTripNumbers)
{
    const ProgramRun run = RunOstralin(
        {"impedance", "--er", "4.5", "--height", "1", "--width-mil", "10", "--t", "35", "--json"});
    EXPECT_NE(run.out.find("\"WidthMM\":0.25400050800101603"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"T\":35"), std::string::npos) << run.out;
    const ProgramRun width =
        RunOstralin({"width", "--z", "50", "--er", "4.5", "--height", "1.6", "--json"});
    EXPECT_NE(width.out.find("\"WidthMM\":3.012,"), std::string::npos) << width.out;
    EXPECT_NE(width.out.find("\"Z\":50,"), std::string::npos) << width.out;
    const ProgramRun zero =
        RunOstralin({"width", "--z", "50", "--er", "-0", "--height", "1", "--json"});
    EXPECT_NE(zero.out.find("\"Er\":-0,"), std::string::npos) << zero.out;
}

TEST(PersonOutput, ShowsResultsWithUnitsThenStatusAndTheAlertOnStandardError)
{
    EXPECT_EQ(RunOstralin({"width", "--z", "50", "--er", "4.5", "--height", "1.6"}).out,
              "Width  3.012 mm = 118.58234 mil\nCalculation completed!\n"
              "EpsEff 3.39451304444493, delay 6.14565304030124 ps/mm = 156.099587223652 ps/in\n");
    EXPECT_EQ(RunOstralin({"impedance", "--er", "4.5", "--height", "1", "--width-mil", "10"}).out,
              "Z      118.8875 ohm\nWidth  0.254000508001016 mm = 10 mil\n"
              "Calculation completed!\n"
              "EpsEff 3.03470437628075, delay 5.81082093544014 ps/mm = 147.59485176018 ps/in\n");
    const ProgramRun noWidth = RunOstralin({"impedance", "--er", "4.5", "--height", "1"});
    EXPECT_EQ(noWidth.out, "Z      0 ohm\nWidth  0 mm = 0 mil\nCannot Calculate!\n");
    EXPECT_EQ(noWidth.err, "Alert: WidthMM or WidthMil must larger than 0.0!\n");
    EXPECT_EQ(noWidth.status, 1);
    // Nothing was calculated, so only the alert shows.
    const ProgramRun erZero = RunOstralin({"width", "--z", "50", "--er", "-0", "--height", "1"});
    EXPECT_EQ(erZero.out, "");
    EXPECT_EQ(erZero.err, "Alert: Er Value cannot be zerro!\n");
    EXPECT_EQ(erZero.status, 1);
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message; // the start of what standard error says
};

class UsageErrorTest : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, RefusesWithExitTwoAndNothingOnStandardOutput)
{
    const UsageCase& c = GetParam();
    const ProgramRun run = RunOstralin(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
}

const UsageCase UsageCases[] = {
    {"NoCommand", {}, "ostralin: A subcommand is required"},
    {"UnknownCommand", {"area"}, "ostralin: "},
    {"MissingRequired", {"width", "--z", "50", "--er", "4.5"}, "ostralin: --height is required"},
    {"UnknownOption",
     {"width", "--z", "50", "--er", "4", "--height", "1", "--w", "3"},
     "ostralin: "},
    {"WidthOptionInWidthMode",
     {"width", "--z", "50", "--er", "4", "--height", "1", "--width-mm", "3"},
     "ostralin: "},
    {"GivenTwice", {"width", "--z", "50", "--z", "60", "--er", "4", "--height", "1"}, "ostralin: "},
    {"NotANumber",
     {"width", "--z", "50", "--er", "abc", "--height", "1"},
     "ostralin: --er: not a number: \"abc\"\n"},
    {"Hexadecimal",
     {"width", "--z", "0x32", "--er", "4", "--height", "1"},
     "ostralin: --z: not a number: \"0x32\"\n"},
    {"Infinity",
     {"impedance", "--er", "4", "--height", "1", "--width-mm", "inf"},
     "ostralin: --width-mm: not a number: \"inf\"\n"},
    {"Overflow",
     {"impedance", "--er", "4", "--height", "1", "--width-mil", "1e400"},
     "ostralin: --width-mil: too large for a number: \"1e400\"\n"},
    {"TrailingUnit",
     {"width", "--z", "50", "--er", "4", "--height", "1.6mm"},
     "ostralin: --height: not a number: \"1.6mm\"\n"},
    {"HeightNegative",
     {"width", "--z", "50", "--er", "4", "--height=-1"},
     "ostralin: --height: Please enter a number between 0 and 99999999.\n"},
    {"HeightTooHigh",
     {"impedance", "--er", "4", "--height", "100000000", "--width-mm", "1"},
     "ostralin: --height: Please enter a number between 0 and 99999999.\n"},
    {"HeightRangeEndsTooHigh",
     {"width", "--z", "50", "--er", "4", "--height", "99999998:1e8:1"},
     "ostralin: --height: Please enter a number between 0 and 99999999.\n"},
    {"CsvAndJson",
     {"width", "--z", "50", "--er", "4", "--height", "1", "--csv", "--json"},
     "ostralin: "},
    {"StepOfZero",
     {"width", "--z", "40:60:0", "--er", "4", "--height", "1"},
     "ostralin: --z: a step of 0 never reaches STOP: \"40:60:0\"\n"},
    {"StepOfWrongSign",
     {"width", "--z", "60:40:5", "--er", "4", "--height", "1"},
     "ostralin: --z: the step leads away from STOP: \"60:40:5\"\n"},
    {"TooManyCombinations",
     {"width", "--z", "1:4000:1", "--er", "1:4000:1", "--height", "1"},
     "ostralin: more than 10000000 combinations"},
    {"EmptyBatchFileName", {"batch", ""}, "ostralin: batch: the file name is empty"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, UsageErrorTest, testing::ValuesIn(UsageCases), CaseName);

struct MistakeCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message; // all of what standard error says
};

class MistakeTest : public testing::TestWithParam<MistakeCase> {};

// A typo is named before anything that is missing, with the nearest right word and the
// command's own help.
TEST_P(MistakeTest, NamesTheRealMistakeFirst)
{
    const MistakeCase& c = GetParam();
    const ProgramRun run = RunOstralin(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
}

const MistakeCase MistakeCases[] = {
    {"DoubledLetter",
     {"width", "--zz", "50"},
     "ostralin: unknown option \"--zz\" for width; did you mean --z?\n"
     "Run 'ostralin width --help' for its options.\n"},
    {"SingleDash",
     {"width", "-z", "50"},
     "ostralin: unknown option \"-z\" for width; did you mean --z?\n"
     "Run 'ostralin width --help' for its options.\n"},
    {"CapitalLetter",
     {"width", "--Z", "50", "--er", "4.5", "--height", "1"},
     "ostralin: unknown option \"--Z\" for width; did you mean --z?\n"
     "Run 'ostralin width --help' for its options.\n"},
    {"OptionOfTheOtherCommand",
     {"width", "--z", "50", "--er", "4", "--height", "1", "--width-mm", "3"},
     "ostralin: unknown option \"--width-mm\" for width\n"
     "--width-mm is an option of 'ostralin impedance'\n"
     "Run 'ostralin width --help' for its options.\n"},
    {"TwoNearMisses",
     {"impedance", "--width", "3"},
     "ostralin: unknown option \"--width\" for impedance; did you mean --width-mm or "
     "--width-mil?\nRun 'ostralin impedance --help' for its options.\n"},
    {"ShortCommand",
     {"wid"},
     "ostralin: unknown command \"wid\"; did you mean width?\n"
     "Run 'ostralin --help' for the commands.\n"},
    {"NothingNear",
     {"area"},
     "ostralin: unknown command \"area\"\nRun 'ostralin --help' for the commands.\n"},
    {"GivenTwice",
     {"width", "--z", "50", "--er", "4", "--z=60", "--height", "1"},
     "ostralin: --z is given twice; several values are a list (45,50,55) or a range\n"
     "Run 'ostralin width --help' for its options.\n"},
    {"ValueMissingBeforeTheNextOption",
     {"width", "--z", "--er", "4.5"},
     "ostralin: --z needs a value: a number, a list or a range\n"
     "Run 'ostralin width --help' for its options.\n"},
    {"LongArgumentCutShort",
     {"width", "--" + std::string(500, 'q')},
     "ostralin: unknown option \"--" + std::string(58, 'q') +
         "...\" for width\nRun 'ostralin width --help' for its options.\n"},
    // 59 bytes of text, then a character of two bytes across the cut.
    {"CutBetweenCharacters",
     {"impedance", "--" + std::string(57, 'e') + "\xC3\xA9\xC3\xA9"},
     "ostralin: unknown option \"--" + std::string(57, 'e') +
         "...\" for impedance\nRun 'ostralin impedance --help' for its options.\n"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, MistakeTest, testing::ValuesIn(MistakeCases), CaseName);

TEST(Command, HelpAndVersionIntoAFullDiskFailWithTheReason)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no device that is always full";
#endif
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"--help"}, {"width", "--help"}, {"--version"}}) {
        const ProgramRun run = RunOstralin(arguments, "", "/dev/full");
        EXPECT_NE(run.status, 0) << arguments.front();
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    }
    const ProgramRun cases =
        RunOstralin({"width", "--z", "50", "--er", "4.5", "--height", "1.6"}, "", "/dev/full");
    EXPECT_EQ(cases.status, 2);
    EXPECT_NE(cases.err.find("No space left on device"), std::string::npos) << cases.err;
}

TEST(Command, HelpShowsExamplesTheUnitFactorAndTheUnusedThickness)
{
    for (const char* command : {"width", "impedance", "batch"}) {
        const std::string help = RunOstralin({command, "--help"}).out;
        EXPECT_NE(help.find("Examples:\n  ostralin " + std::string(command)), std::string::npos)
            << help;
    }
    const std::string top = RunOstralin({"--help"}).out;
    EXPECT_NE(top.find("39.37 mil per mm"), std::string::npos) << top;
    const std::string width = RunOstralin({"width", "--help"}).out;
    EXPECT_NE(width.find("no formula uses it unless --thickness"), std::string::npos) << width;
    EXPECT_NE(width.find("39.37 mil per mm"), std::string::npos) << width;
}

struct WarningCase {
    const char* name;
    std::vector<std::string> widths;
    const char* personOut;
    const char* personErr;
};

class BothWidthsTest : public testing::TestWithParam<WarningCase> {};

// The millimetres are used; when the mils disagree, every output says so, and the exit
// status stays that of the calculation.
TEST_P(BothWidthsTest, SaysWhichWidthWasUsed)
{
    const WarningCase& c = GetParam();
    std::vector<std::string> arguments = {"impedance", "--er", "4.5", "--height", "1.6"};
    arguments.insert(arguments.end(), c.widths.begin(), c.widths.end());
    const ProgramRun person = RunOstralin(arguments);
    EXPECT_EQ(person.status, 0);
    EXPECT_EQ(person.out, c.personOut);
    EXPECT_EQ(person.err, c.personErr);

    arguments.push_back("--json");
    const auto json = nlohmann::json::parse(RunOstralin(arguments).out);
    arguments.back() = "--csv";
    const ProgramRun csv = RunOstralin(arguments);
    const std::string warning = *c.personErr ? std::string(c.personErr).substr(9) : "";
    if (warning.empty()) {
        EXPECT_EQ(json["Warnings"], nlohmann::json::array());
    } else {
        EXPECT_EQ(json["Warnings"], nlohmann::json::array({warning.substr(0, warning.size() - 1)}));
    }
    EXPECT_EQ(csv.out.substr(csv.out.rfind(',') + 1), warning.empty() ? "\n" : warning);
    EXPECT_EQ(csv.status, 0);
}

const WarningCase WarningCases[] = {
    {"Disagreeing",
     {"--width-mm", "3", "--width-mil", "5"},
     "Z      50.14157 ohm\nWidth  3 mm\nCalculation completed!\n"
     "EpsEff 3.39334733405423, delay 6.14459770973238 ps/mm = 156.072781827202 ps/in\n",
     "Warning: both widths were given and they differ: 3 mm was used and 5 mil was not\n"},
    {"Agreeing",
     {"--width-mm", "3", "--width-mil", "118.11"},
     "Z      50.14157 ohm\nWidth  3 mm = 118.11 mil\nCalculation completed!\n"
     "EpsEff 3.39334733405423, delay 6.14459770973238 ps/mm = 156.072781827202 ps/in\n",
     ""},
    {"OnlyMillimetres",
     {"--width-mm", "3"},
     "Z      50.14157 ohm\nWidth  3 mm = 118.11 mil\nCalculation completed!\n"
     "EpsEff 3.39334733405423, delay 6.14459770973238 ps/mm = 156.072781827202 ps/in\n",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Widths, BothWidthsTest, testing::ValuesIn(WarningCases), CaseName);

TEST(PersonOutput, ShowsAtMostFifteenDigitsInPlainDecimals)
{
    EXPECT_EQ(
        RunOstralin({"impedance", "--er", "4.5", "--height", "1", "--width-mm", "0.00009"}).out,
        "Z      405.88726 ohm\nWidth  0.00009 mm = 0.0035433 mil\nCalculation completed!\n"
        "EpsEff 2.83732753264216, delay 5.61867656858515 ps/mm = 142.714384842063 ps/in\n");
    const ProgramRun table =
        RunOstralin({"impedance", "--er", "4.5", "--height", "1.6", "--width-mm", "3,0.00009"});
    EXPECT_NE(table.out.find(" 118.11 "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find(" 0.00009 "), std::string::npos) << table.out;
}

// The text of one member of a JSON line, as written.
std::string JsonText(const std::string& line, const std::string& key)
{
    const std::size_t start = line.find("\"" + key + "\":") + key.size() + 3;
    return line.substr(start, line.find_first_of(",}", start) - start);
}

TEST(Numbers, CsvAndJsonWriteTheSameTextForEveryValue)
{
    const std::vector<std::string> sweep = {"impedance",
                                            "--er",
                                            "4.5,-0",
                                            "--height",
                                            "1.6",
                                            "--width-mm",
                                            "83.28857,0.0007,16.998169999999998,3"};
    std::vector<std::string> csvArguments = sweep, jsonArguments = sweep;
    csvArguments.push_back("--csv");
    jsonArguments.push_back("--json");
    std::istringstream csv(RunOstralin(csvArguments).out), json(RunOstralin(jsonArguments).out);
    std::string csvLine, jsonLine;
    std::getline(csv, csvLine);
    int rows = 0;
    while (std::getline(csv, csvLine) && std::getline(json, jsonLine)) {
        std::vector<std::string> cells;
        std::istringstream fields(csvLine);
        for (std::string cell; std::getline(fields, cell, ',');)
            cells.push_back(cell);
        const char* keys[] = {"Z", "Er", "Height", "T", "WidthMil", "WidthMM"};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(JsonText(jsonLine, keys[k]), cells[static_cast<std::size_t>(k) + 1])
                << keys[k] << " in " << jsonLine;
        ++rows;
    }
    EXPECT_EQ(rows, 8);
}

TEST(Numbers, AWidthThatIsNotFiniteReadsBackInABatch)
{
    const ProgramRun csv =
        RunOstralin({"impedance", "--er", "4.5", "--height", "1", "--width-mm", "1e308", "--csv"});
    EXPECT_NE(csv.out.find(",inf,1e+308,"), std::string::npos) << csv.out;
    const ProgramRun batch = RunOstralin({"batch"}, csv.out);
    EXPECT_EQ(batch.status, 0) << batch.out;
    // Read back, with the warning that such a strip is far outside the validated range.
    EXPECT_NE(batch.out.find(",inf,1e+308,Calculation completed!,,,\"W/h = 1e+308 lies outside"),
              std::string::npos)
        << batch.out;
    const ProgramRun json =
        RunOstralin({"impedance", "--er", "4.5", "--height", "1", "--width-mm", "1e308", "--json"});
    EXPECT_NE(json.out.find("\"WidthMil\":\"inf\","), std::string::npos) << json.out;
}

struct RangeCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> values; // the first number of each CSV row
};

class RangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, GivesTheDecimalsAPersonCounts)
{
    const RangeCase& c = GetParam();
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--csv");
    const ProgramRun run = RunOstralin(arguments);
    EXPECT_EQ(run.err, "");
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> values;
    while (std::getline(lines, line)) {
        const std::size_t first = line.find(',') + 1;
        values.push_back(line.substr(first, line.find(',', first) - first));
    }
    EXPECT_EQ(values, c.values);
}

const RangeCase RangeCases[] = {
    {"TenthsOfAMillimetre",
     {"width", "--height", "0.1:1.6:0.1", "--z", "50", "--er", "4.5"},
     {"50", "50", "50", "50", "50", "50", "50", "50", "50", "50", "50", "50", "50", "50", "50",
      "50"}},
    {"NothingBeyondStop",
     {"width", "--z", "40:42.9999999995:1", "--er", "4.5", "--height", "1"},
     {"40", "41", "42"}},
    {"ThreeHugeValues",
     {"width", "--z", "1e308:-1e308:-1e308", "--er", "4.5", "--height", "1"},
     {"1e+308", "0", "-1e+308"}},
};

INSTANTIATE_TEST_SUITE_P(Sweeps, RangeTest, testing::ValuesIn(RangeCases), CaseName);

TEST(Sweep, HeightsOfARangeAreExactlyTheirDecimals)
{
    const ProgramRun run =
        RunOstralin({"width", "--z", "50", "--er", "4.5", "--height", "0.1:1.6:0.1", "--json"});
    std::istringstream lines(run.out);
    std::string line;
    std::vector<std::string> heights;
    while (std::getline(lines, line))
        heights.push_back(JsonText(line, "Height"));
    EXPECT_EQ(heights,
              (std::vector<std::string>{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8",
                                        "0.9", "1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6"}));
}

TEST(Command, AcceptsNegativeNumbersAfterTheirOption)
{
    const ProgramRun run =
        RunOstralin({"width", "--z", "50", "--er", "-4", "--height", "1", "--json"});
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\"Er\":-4,"), std::string::npos) << run.out;
}

TEST(Command, HelpAndVersionExitZero)
{
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--help"}, {"width", "--help"}, {"impedance", "--help"}, {"batch", "--help"}}) {
        const ProgramRun run = RunOstralin(arguments);
        EXPECT_EQ(run.status, 0) << arguments.front();
        EXPECT_NE(run.out.find("Usage: ostralin"), std::string::npos) << run.out;
    }
    EXPECT_NE(RunOstralin({"impedance", "--help"}).out.find("--width-mil"), std::string::npos);
    const ProgramRun version = RunOstralin({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "ostralin 1.0.0.1\n");
}

// Each row of a sweep against the core called directly with the same record.
TEST(Sweep, RunsEveryCombinationLastOptionFastest)
{
    const ProgramRun run = RunOstralin(
        {"width", "--er", "4.5,3.9", "--z", "45:55:5", "--height", "1.6", "--t", "35", "--json"});
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::string line;
    std::vector<std::pair<double, double>> seen;
    while (std::getline(lines, line)) {
        const auto json = nlohmann::json::parse(line);
        ImpedanceFields fields;
        fields.Z = json["Z"];
        fields.Er = json["Er"];
        fields.Height = 1.6;
        fields.T = 35;
        Calculate(fields, CalcMode::GetWidth);
        EXPECT_EQ(Bits(json["WidthMM"].get<double>()), Bits(fields.WidthMM));
        EXPECT_EQ(Bits(json["WidthMil"].get<double>()), Bits(fields.WidthMil));
        EXPECT_EQ(json["T"], 35.0);
        seen.emplace_back(fields.Er, fields.Z);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{
                        {4.5, 45}, {4.5, 50}, {4.5, 55}, {3.9, 45}, {3.9, 50}, {3.9, 55}}));
}

TEST(Sweep, WritesCsvThatABatchReadsBack)
{
    const ProgramRun sweep = RunOstralin(
        {"impedance", "--er", "4.5", "--height", "1:2:0.5", "--width-mil", "10,0", "--csv"});
    EXPECT_EQ(sweep.status, 1); // the rows without a width fail
    EXPECT_EQ(
        sweep.out,
        "mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Warning\n"
        "impedance,118.8875,4.5,1,0,10,0.25400050800101603,Calculation completed!,,\n"
        "impedance,0,4.5,1,0,0,0,Cannot Calculate!,WidthMM or WidthMil must larger than 0.0!,\n"
        "impedance,133.53633,4.5,1.5,0,10,0.25400050800101603,Calculation completed!,,\n"
        "impedance,0,4.5,1.5,0,0,0,Cannot Calculate!,WidthMM or WidthMil must larger than 0.0!,\n"
        "impedance,143.94409,4.5,2,0,10,0.25400050800101603,Calculation completed!,,\n"
        "impedance,0,4.5,2,0,0,0,Cannot Calculate!,WidthMM or WidthMil must larger than 0.0!,\n");
    const ProgramRun batch = RunOstralin({"batch"}, sweep.out);
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.out.substr(0, batch.out.find('\n')),
              "mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Error,Warning");
}

TEST(Sweep, AlignsATableForAPerson)
{
    const ProgramRun run =
        RunOstralin({"width", "--z", "50", "--er", "4.5", "--height", "1,1.6,0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Z/ohm   Er  Height/mm  T/um  Width/mm  Width/mil  Message\n"
                       "   50  4.5          1     0    1.8825   74.11396  Calculation completed!\n"
                       "   50  4.5        1.6     0     3.012  118.58234  Calculation completed!\n"
                       "   50  4.5          0     0         0          0  Cannot Calculate!\n");
}

} // namespace
