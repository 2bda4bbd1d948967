// Compares the window's record with the one a test expects, numbers bit for bit, so that
// a last-digit difference or a zero of the wrong sign shows.
#pragma once

#include <ImpedanceFields.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

inline void ExpectSameRecord(const ImpedanceFields& actual, const ImpedanceFields& expected)
{
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    EXPECT_EQ(bits(actual.Z), bits(expected.Z)) << actual.Z << " vs " << expected.Z;
    EXPECT_EQ(bits(actual.Er), bits(expected.Er)) << actual.Er << " vs " << expected.Er;
    EXPECT_EQ(bits(actual.Height), bits(expected.Height))
        << actual.Height << " vs " << expected.Height;
    EXPECT_EQ(bits(actual.T), bits(expected.T)) << actual.T << " vs " << expected.T;
    EXPECT_EQ(actual.Message, expected.Message);
    EXPECT_EQ(bits(actual.WidthMil), bits(expected.WidthMil))
        << actual.WidthMil << " vs " << expected.WidthMil;
    EXPECT_EQ(bits(actual.WidthMM), bits(expected.WidthMM))
        << actual.WidthMM << " vs " << expected.WidthMM;
}
