#include "LineDetails.h"

#include "CaseName.h"
#include "Microstrip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PropagationDelay, IsTheSquareRootOfTheEffectivePermittivityOverTheSpeedOfLight)
{
    // In vacuum light takes 3.33564095198 ps for a millimetre, 84.7252801803 ps for an inch.
    const LineDelay vacuum = PropagationDelay(1);
    EXPECT_NEAR(vacuum.PsPerMM, 3.33564095198152, 1e-13);
    EXPECT_NEAR(vacuum.PsPerInch, 84.7252801803306, 1e-12);
    const LineDelay fr4 = PropagationDelay(4);
    EXPECT_NEAR(fr4.PsPerMM, 2 * 3.33564095198152, 1e-13);
}

TEST(AnalyzeThickStrip, WithoutThicknessIsTheZeroThicknessAnalysisToTheLastBit)
{
    for (const double W : {0.01, 0.3, 1.8825, 25.0}) {
        const ImpedanceTerms thin = HammerstadJensen(4.5, 1.6, W);
        const StripAnalysis strip = AnalyzeThickStrip(4.5, 1.6, W, 0);
        EXPECT_EQ(strip.Z0, thin.Z0) << W;
        EXPECT_EQ(strip.eEff, thin.eEff) << W;
    }
}

// Z(t) / Z(0) - 1 in percent for Er 4.5 and W/h 1.875, from Hammerstad and Jensen's
// published effective widths applied to the zero-thickness analysis.
struct ThicknessCase {
    const char* name;
    double tOverH;
    double percent;
};

const ThicknessCase ThicknessCases[] = {
    {"t_0_0125", 0.0125, -0.55}, {"t_0_025", 0.025, -0.99}, {"t_0_05", 0.05, -1.74},
    {"t_0_1", 0.1, -3.00},       {"t_0_2", 0.2, -5.01},     {"t_0_35", 0.35, -7.37},
    {"t_0_7", 0.7, -11.36},
};

class ThicknessTest : public testing::TestWithParam<ThicknessCase> {};

TEST_P(ThicknessTest, LowersTheImpedanceAsPublished)
{
    const ThicknessCase& c = GetParam();
    const double h = 0.2;
    const double W = 1.875 * h;
    const double T = c.tOverH * h * 1000;
    const double thin = AnalyzeThickStrip(4.5, h, W, 0).Z0;
    const StripAnalysis thick = AnalyzeThickStrip(4.5, h, W, T);
    EXPECT_NEAR((thick.Z0 / thin - 1) * 100, c.percent, 0.005);
    // A thicker strip keeps more of its field in air.
    EXPECT_LT(thick.eEff, AnalyzeThickStrip(4.5, h, W, 0).eEff);
}

INSTANTIATE_TEST_SUITE_P(Published, ThicknessTest, testing::ValuesIn(ThicknessCases), CaseName);

struct RefineCase {
    const char* name;
    double Z, Er, Height, T;
};

const RefineCase RefineCases[] = {
    {"fr4_50ohm", 50, 4.5, 1.6, 0},
    {"ptfe_50ohm_worst_closed_form", 50, 2.2, 1.0, 0},
    {"ptfe_40ohm_in_the_jump_band", 40, 2.2, 1.0, 0},
    {"air_45ohm", 45, 1, 1.0, 0},
    {"thin_100ohm", 100, 4.5, 0.1, 0},
    {"ceramic_20ohm", 20, 10.2, 0.635, 0},
    {"wide_10ohm", 10, 4.5, 1.0, 0},
    {"fr4_50ohm_35um_copper", 50, 4.5, 0.2, 35},
    {"ptfe_75ohm_18um_copper", 75, 2.2, 0.5, 18},
};

class RefineWidthTest : public testing::TestWithParam<RefineCase> {};

TEST_P(RefineWidthTest, GivesTheFiveDecimalWidthWhoseAnalysisComesClosest)
{
    const RefineCase& c = GetParam();
    const RefinedWidth refined = RefineWidth(c.Z, c.Er, c.Height, c.T);
    ASSERT_TRUE(refined.Found);
    const auto miss = [&](double W) {
        return std::fabs(AnalyzeThickStrip(c.Er, c.Height, W, c.T).Z0 - c.Z);
    };
    EXPECT_LE(miss(refined.RootMM), 1e-9 * c.Z);

    const double steps = std::round(refined.WidthMM * 100000);
    EXPECT_EQ(refined.WidthMM, steps / 100000) << "not a five-decimal width";
    EXPECT_LE(miss(refined.WidthMM), miss((steps - 1) / 100000));
    EXPECT_LE(miss(refined.WidthMM), miss((steps + 1) / 100000));
}

INSTANTIATE_TEST_SUITE_P(Stackups, RefineWidthTest, testing::ValuesIn(RefineCases), CaseName);

TEST(RefineWidth, FindsNoWidthWhereNoneExists)
{
    EXPECT_FALSE(RefineWidth(0, 4.5, 1, 0).Found);
    EXPECT_FALSE(RefineWidth(-50, 4.5, 1, 0).Found);
    EXPECT_FALSE(RefineWidth(50, 4.5, 0, 0).Found);
    EXPECT_FALSE(RefineWidth(50, NAN, 1, 0).Found);
    EXPECT_FALSE(RefineWidth(50, 0.5, 1, 0).Found);
}

TEST(ClosedFormDeviation, IsWorstJustAboveTheNarrowStripThreshold)
{
    // Er 2.2: the narrow-strip expression takes over above 39.6 ohm and the width jumps.
    EXPECT_NEAR(ClosedFormDeviation(50, 2.2) * 100, -0.84, 0.005);
    EXPECT_FALSE(InNarrowStripJumpBand(39.6, 2.2));
    EXPECT_TRUE(InNarrowStripJumpBand(39.61, 2.2));
    EXPECT_TRUE(InNarrowStripJumpBand(50, 2.2));
    EXPECT_FALSE(InNarrowStripJumpBand(60, 2.2));
    // FR-4 and ceramics stay within half a percent; so does the wide-strip side.
    EXPECT_FALSE(InNarrowStripJumpBand(50, 4.5));
    EXPECT_FALSE(InNarrowStripJumpBand(20, 10.2));
    EXPECT_TRUE(std::isnan(ClosedFormDeviation(1, 30)));
}

} // namespace
