// What the command reports beside the calculator's record, through the real program: the
// effective permittivity and the delay, --refine, --thickness and the validity warnings.
#include "RunProgram.h"

#include <CaseName.h>
#include <LineDetails.h>
#include <Microstrip.h>
#include <RoundTo5.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

nlohmann::json RunJson(std::vector<std::string> arguments)
{
    arguments.push_back("--json");
    const ProgramRun run = RunOstralin(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

double Number(const nlohmann::json& json, const char* member)
{
    return json.at(member).get<double>();
}

TEST(Details, AreThoseOfTheStripAsReportedBitForBit)
{
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"width", "--z", "50", "--er", "4.5", "--height", "1.6"},
             {"width", "--z", "75", "--er", "2.2", "--height", "0.127"},
             {"impedance", "--er", "3.66", "--height", "0.508", "--width-mil", "43.3"},
             {"impedance", "--er", "10.2", "--height", "0.635", "--width-mm", "0.6"}}) {
        const auto json = RunJson(arguments);
        const double eEff =
            HammerstadJensen(Number(json, "Er"), Number(json, "Height"), Number(json, "WidthMM"))
                .eEff;
        EXPECT_EQ(Number(json, "EpsEff"), eEff) << arguments[0];
        const LineDelay delay = PropagationDelay(eEff);
        EXPECT_EQ(Number(json, "DelayPsPerMM"), delay.PsPerMM);
        EXPECT_EQ(Number(json, "DelayPsPerInch"), delay.PsPerInch);
        // A delay of a few ps per mm: sqrt(eEff) / c with c = 299.792458 mm/ns.
        EXPECT_NEAR(Number(json, "DelayPsPerMM"), std::sqrt(eEff) / 0.299792458, 1e-12);
    }
}

TEST(Details, ReachCsvOnlyWhenAsked)
{
    const std::vector<std::string> sweep = {"width", "--z",      "50,60", "--er",
                                            "4.5",   "--height", "1.6",   "--csv"};
    const ProgramRun plain = RunOstralin(sweep);
    EXPECT_EQ(plain.out.substr(0, plain.out.find('\n')),
              "mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Warning");
    std::vector<std::string> detailed = sweep;
    detailed.push_back("--details");
    const ProgramRun details = RunOstralin(detailed);
    EXPECT_EQ(details.out.substr(0, details.out.find('\n')),
              "mode,Z,Er,Height,T,WidthMil,WidthMM,EpsEff,DelayPsPerMM,DelayPsPerInch,Message,"
              "Alert,Warning");
    EXPECT_NE(details.out.find("width,50,4.5,1.6,0,118.58234,3.012,3.3945130444449325,"),
              std::string::npos)
        << details.out;
    // The person form shows them on a line of their own.
    const ProgramRun person = RunOstralin({"width", "--z", "50", "--er", "4.5", "--height", "1.6"});
    EXPECT_NE(
        person.out.find(
            "Calculation completed!\nEpsEff 3.39451304444493, delay 6.14565304030124 ps/mm = "),
        std::string::npos)
        << person.out;
}

struct RefineCase {
    const char* name;
    const char* Z;
    const char* Er;
    const char* Height;
};

const RefineCase RefineCases[] = {
    {"fr4_50ohm", "50", "4.5", "1.6"},
    {"ptfe_50ohm_worst_closed_form", "50", "2.2", "1"},
    {"ptfe_40ohm_in_the_jump", "40", "2.2", "1"},
    {"rogers_75ohm_thin", "75", "3.66", "0.1"},
    {"ceramic_25ohm", "25", "10.2", "0.635"},
};

class RefineTest : public testing::TestWithParam<RefineCase> {};

TEST_P(RefineTest, GivesTheFiveDecimalWidthClosestToTheWantedImpedance)
{
    const RefineCase& c = GetParam();
    const std::vector<std::string> arguments = {"width", "--z",      c.Z,     "--er",
                                                c.Er,    "--height", c.Height};
    const auto closed = RunJson(arguments);
    std::vector<std::string> refineArguments = arguments;
    refineArguments.push_back("--refine");
    const auto refined = RunJson(refineArguments);

    EXPECT_EQ(Number(refined, "ClosedFormWidthMM"), Number(closed, "WidthMM"));
    EXPECT_FALSE(closed.contains("ClosedFormWidthMM"));
    EXPECT_EQ(refined["Warnings"], nlohmann::json::array());

    const double Z = Number(refined, "Z"), Er = Number(refined, "Er");
    const double h = Number(refined, "Height"), W = Number(refined, "WidthMM");
    const auto miss = [&](double width) {
        return std::fabs(HammerstadJensen(Er, h, width).Z0 - Z);
    };
    EXPECT_EQ(W, std::round(W * 100000) / 100000);
    EXPECT_LE(miss(W), miss(W - 0.00001));
    EXPECT_LE(miss(W), miss(W + 0.00001));
    EXPECT_LE(miss(W), miss(Number(closed, "WidthMM")));
    EXPECT_EQ(Number(refined, "WidthMM"), RefineWidth(Z, Er, h, 0).WidthMM);
}

INSTANTIATE_TEST_SUITE_P(Stackups, RefineTest, testing::ValuesIn(RefineCases), CaseName);

TEST(Thickness, FollowsTheHammerstadJensenCorrectionWhenAsked)
{
    const std::vector<std::string> strip = {"impedance",  "--er",  "4.5", "--height", "0.2",
                                            "--width-mm", "0.375", "--t", "35"};
    const auto ignored = RunJson(strip);
    EXPECT_EQ(Number(ignored, "Z"), RoundTo5(HammerstadJensen(4.5, 0.2, 0.375).Z0));

    std::vector<std::string> thick = strip;
    thick.push_back("--thickness");
    const auto corrected = RunJson(thick);
    const StripAnalysis analysis = AnalyzeThickStrip(4.5, 0.2, 0.375, 35);
    EXPECT_EQ(Number(corrected, "Z"), RoundTo5(analysis.Z0));
    EXPECT_EQ(Number(corrected, "EpsEff"), analysis.eEff);
    // 35 um on 0.2 mm, t/h 0.175: about 4.5% below the zero-thickness strip.
    EXPECT_NEAR(Number(corrected, "Z") / Number(ignored, "Z") - 1, -0.045, 0.005);

    const auto width = RunJson({"width", "--z", "50", "--er", "4.5", "--height", "0.2", "--t", "35",
                                "--thickness", "--refine"});
    EXPECT_EQ(Number(width, "WidthMM"), RefineWidth(50, 4.5, 0.2, 35).WidthMM);
    EXPECT_LT(Number(width, "WidthMM"), Number(width, "ClosedFormWidthMM"));
}

struct WarningCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* says; // nullptr: no warning at all
};

const WarningCase WarningCases[] = {
    {"fr4_inside_the_range", {"width", "--z", "50", "--er", "4.5", "--height", "1.6"}, nullptr},
    {"wide_strip_inside",
     {"impedance", "--er", "4.5", "--height", "1", "--width-mm", "99"},
     nullptr},
    {"ratio_above_100",
     {"impedance", "--er", "4.5", "--height", "0.1", "--width-mm", "10.5"},
     "W/h = 105 lies outside 0.01 to 100"},
    {"ratio_below_0_01",
     {"impedance", "--er", "4.5", "--height", "1.6", "--width-mm", "0.01"},
     "W/h = 0.00625 lies outside 0.01 to 100"},
    {"permittivity_above_128",
     {"width", "--z", "5", "--er", "200", "--height", "1"},
     "Er = 200 lies outside 1 to 128"},
    {"permittivity_below_1",
     {"impedance", "--er", "0.95", "--height", "1", "--width-mm", "1"},
     "Er = 0.95 lies outside 1 to 128"},
    {"negative_width",
     {"width", "--z", "1", "--er", "30", "--height", "1"},
     "the width synthesis gives a negative width"},
    {"width_rounds_to_zero",
     {"width", "--z", "50", "--er", "4.5", "--height", "0.000001"},
     "the width rounds to 0 mm at five decimals"},
    {"just_above_the_narrow_strip_threshold",
     {"width", "--z", "39.61", "--er", "2.2", "--height", "1"},
     "--refine gives the width"},
    {"just_below_the_threshold", {"width", "--z", "39.6", "--er", "2.2", "--height", "1"}, nullptr},
    {"refined_in_the_band",
     {"width", "--z", "45", "--er", "2.2", "--height", "1", "--refine"},
     nullptr},
};

class WarningTest : public testing::TestWithParam<WarningCase> {};

TEST_P(WarningTest, SaysWhereTheFormulasAreNotValidatedAndNothingElse)
{
    const WarningCase& c = GetParam();
    const auto json = RunJson(c.arguments);
    const auto& warnings = json.at("Warnings");
    if (!c.says) {
        EXPECT_EQ(warnings, nlohmann::json::array());
        return;
    }
    ASSERT_EQ(warnings.size(), 1u) << warnings;
    EXPECT_NE(warnings[0].get<std::string>().find(c.says), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, WarningTest, testing::ValuesIn(WarningCases), CaseName);

TEST(Batch, RefinesAllowsForThicknessAndAddsDetailsForTheWholeFileWhenAsked)
{
    const std::string input = "net,mode,Z,Er,Height,T,WidthMM\n"
                              "a,width,50,2.2,1,35,\n"
                              "b,impedance,,4.5,0.2,35,0.375\n";
    const ProgramRun plain = RunOstralin({"batch"}, input);
    EXPECT_EQ(plain.out.substr(0, plain.out.find('\n')),
              "net,mode,Z,Er,Height,T,WidthMM,WidthMil,Message,Alert,Error,Warning");

    const ProgramRun asked = RunOstralin({"batch", "--details", "--refine", "--thickness"}, input);
    ASSERT_EQ(asked.status, 0) << asked.err;
    EXPECT_EQ(asked.out.substr(0, asked.out.find('\n')),
              "net,mode,Z,Er,Height,T,WidthMM,WidthMil,EpsEff,DelayPsPerMM,DelayPsPerInch,"
              "Message,Alert,Error,Warning");
    const auto width = RunJson({"width", "--z", "50", "--er", "2.2", "--height", "1", "--t", "35",
                                "--refine", "--thickness"});
    const auto impedance = RunJson({"impedance", "--er", "4.5", "--height", "0.2", "--width-mm",
                                    "0.375", "--t", "35", "--thickness"});
    const auto cell = [](const nlohmann::json& json, const char* member) {
        std::ostringstream text;
        text << json.at(member).dump();
        return text.str();
    };
    EXPECT_NE(asked.out.find("a,width,50,2.2,1,35," + cell(width, "WidthMM") + "," +
                             cell(width, "WidthMil") + "," + cell(width, "EpsEff") + ","),
              std::string::npos)
        << asked.out;
    EXPECT_NE(asked.out.find("b,impedance," + cell(impedance, "Z") + ",4.5,0.2,35,0.375,"),
              std::string::npos)
        << asked.out;

    // The output is a batch file: read back with the same options it comes out the same,
    // its detail and result columns replaced rather than doubled.
    EXPECT_EQ(RunOstralin({"batch", "--details", "--refine", "--thickness"}, asked.out).out,
              asked.out);
}

} // namespace
