#include "Microstrip.h"
#include "Calculate.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WidthCase {
    const char* name;
    double Z, Er, Height;
    double WidthMM, WidthMil;
    const char* Message;
};

const WidthCase WidthCases[] = {
    {"narrow_50ohm_h1", 50, 4.5, 1.0, 1.8825, 74.11396, "Calculation completed!"},
    {"narrow_50ohm_h1_6", 50, 4.5, 1.6, 3.012, 118.58234, "Calculation completed!"},
    {"narrow_100ohm", 100, 4.5, 1.0, 0.43196, 17.00631, "Calculation completed!"},
    {"narrow_air", 50, 1.0, 1.0, 5.58745, 219.97801, "Calculation completed!"},
    {"narrow_threshold_zero", 50, 22, 1.0, 0.38549, 15.17666, "Calculation completed!"},
    {"wide_20ohm_h1", 20, 4.5, 1.0, 6.83145, 268.9543, "Calculation completed!"},
    {"wide_20ohm_h1_6", 20, 4.5, 1.6, 10.93032, 430.32688, "Calculation completed!"},
    {"wide_10ohm", 10, 4.5, 1.0, 15.44542, 608.08611, "Calculation completed!"},
    {"wide_on_the_tie", 35, 4.5, 1.6, 5.1906, 204.35385, "Calculation completed!"},
    {"narrow_just_past_tie", 35.000001, 4.5, 1.6, 5.24027, 206.30939, "Calculation completed!"},
    {"narrow_negative_ratio", 1, 30, 1.0, -42.9571, -1691.2214, "Calculation completed!"},
    {"height_zero", 50, 4.5, 0, 0, 0, "Cannot Calculate!"},
    {"exp_2a_overflows", 13000, 4.5, 1.0, 0, 0, "Cannot Calculate!"},
    // Widths that are not numbers at all fail like a width of zero.
    {"wide_z_zero", 0, 4.5, 1.0, 0, 0, "Cannot Calculate!"},
    {"wide_z_negative", -10, 4.5, 1.0, 0, 0, "Cannot Calculate!"},
    {"negative_er", 50, -1, 1.0, 0, 0, "Cannot Calculate!"},
    {"exp_a_overflows", 30000, 4.5, 1.0, 0, 0, "Cannot Calculate!"},
    {"width_overflows_in_mils", 50, 4.5, 1e307, 0, 0, "Cannot Calculate!"},
};

class SynthesizeWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(SynthesizeWidthTest, GivesTheWidthToTheLastBit)
{
    const WidthCase& c = GetParam();
    ImpedanceFields f;
    f.Z = c.Z;
    f.Er = c.Er;
    f.Height = c.Height;
    f.T = 35;
    f.WidthMM = 123; // earlier widths have no influence
    f.WidthMil = -7;
    const CalcStatus status = SynthesizeWidth(f);
    EXPECT_EQ(status == CalcStatus::Completed, std::string(c.Message) == "Calculation completed!");
    EXPECT_EQ(f.WidthMM, c.WidthMM);
    EXPECT_EQ(f.WidthMil, c.WidthMil);
    EXPECT_EQ(f.Message, c.Message);
    EXPECT_EQ(f.Z, c.Z);
    EXPECT_EQ(f.Er, c.Er);
    EXPECT_EQ(f.Height, c.Height);
    EXPECT_EQ(f.T, 35);
}

INSTANTIATE_TEST_SUITE_P(Cases, SynthesizeWidthTest, testing::ValuesIn(WidthCases), CaseName);

struct ImpedanceCase {
    const char* name;
    double Er, Height, WidthMM;
    double Z;
};

const ImpedanceCase ImpedanceCases[] = {
    {"fr4_3mm", 4.5, 1.6, 3.0, 50.14157},
    {"fr4_synthesized_50ohm", 4.5, 1.6, 3.012, 50.02209},
    {"same_ratio_same_z", 4.5, 1.0, 1.8825, 50.02209},
    {"fr4_synthesized_100ohm", 4.5, 1.0, 0.43196, 99.80927},
    {"fr4_synthesized_10ohm", 4.5, 1.0, 15.44542, 9.98955},
    {"fr4_synthesized_20ohm", 4.5, 1.6, 10.93032, 20.04441},
    {"ten_mil", 4.5, 1.0, 0.25400050800101603, 118.8875},
    {"very_wide", 4.5, 1.0, 100, 1.72206},
    {"very_narrow", 4.5, 1.0, 0.001, 319.43659},
    {"ptfe", 2.2, 0.787, 2.4, 50.39514},
    {"ceramic", 10.2, 0.635, 0.6, 49.75271},
    {"air", 1.0, 1.0, 1.0, 126.50822},
    {"b_is_zero", 0.9, 1.0, 1.0, 133.35137},
};

class AnalyzeImpedanceTest : public testing::TestWithParam<ImpedanceCase> {};

TEST_P(AnalyzeImpedanceTest, GivesTheImpedanceToTheLastBit)
{
    const ImpedanceCase& c = GetParam();
    ImpedanceFields f;
    f.Er = c.Er;
    f.Height = c.Height;
    f.WidthMM = c.WidthMM;
    f.WidthMil = 9;
    f.T = 35;
    f.Message = "earlier";
    const ImpedanceFields before = f;
    AnalyzeImpedance(f);
    EXPECT_EQ(f.Z, c.Z);
    ImpedanceFields rest = f;
    rest.Z = before.Z;
    EXPECT_EQ(rest, before) << "only Z may change";
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyzeImpedanceTest, testing::ValuesIn(ImpedanceCases), CaseName);

TEST(HammerstadJensen, IntermediateQuantitiesOfTheFirstExample)
{
    const ImpedanceTerms t = HammerstadJensen(4.5, 1.6, 3.0);
    EXPECT_EQ(t.u, 1.875);
    EXPECT_NEAR(t.a, 0.99936043, 5e-9);
    EXPECT_NEAR(t.b, 0.54248145, 5e-9);
    EXPECT_NEAR(t.eEff, 3.39334733, 5e-9);
    EXPECT_NEAR(t.Z0, 50.14157413, 5e-9);
}

TEST(HammerstadJensen, EffectivePermittivityOfAirAndZeroExponentAtTheLowerBound)
{
    EXPECT_EQ(HammerstadJensen(1.0, 1.0, 1.0).eEff, 1.0);
    EXPECT_EQ(HammerstadJensen(0.9, 1.0, 1.0).b, 0.0);
}

} // namespace
