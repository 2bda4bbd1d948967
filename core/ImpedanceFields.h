// The record of the calculator's seven values, the two calculation modes and what a
// calculation asks of the window afterwards. Plain data: the window reads its edit boxes
// into the record, the core computes on it, and the window shows it again.
#pragma once

#include <string>

// Mils per millimetre, exactly this decimal (not 1000 / 25.4).
inline constexpr double MilPerMM = 39.37;

// The dielectric heights a user may enter, in millimetres.
inline constexpr double MinHeight = 0.0;
inline constexpr double MaxHeight = 99999999.0;
inline constexpr bool HeightAllowed(double height)
{
    return height >= MinHeight && height <= MaxHeight;
}

// The status texts of a calculation and the texts of its alerts, exactly as the user sees
// them.
inline constexpr const char* CalculationCompletedText = "Calculation completed!";
inline constexpr const char* CannotCalculateText = "Cannot Calculate!";
inline constexpr const char* ErZeroAlert = "Er Value cannot be zerro!";
inline constexpr const char* NoWidthAlert = "WidthMM or WidthMil must larger than 0.0!";

struct ImpedanceFields {
    double Z = 0.0;      // characteristic impedance, ohm
    double Er = 0.0;     // relative permittivity of the dielectric
    double Height = 0.0; // dielectric height, mm
    double T = 0.0;      // strip thickness, um; carried and shown, read by no formula
    std::string Message; // status text
    double WidthMil = 0.0;
    double WidthMM = 0.0;

    bool operator==(const ImpedanceFields&) const = default;
};

enum class CalcMode {
    GetWidth,      // the strip width for a wanted impedance
    GetImpedanceZ, // the impedance of a given strip
};

// Whether a calculation gave its results, for those who act on it rather than show it.
enum class CalcStatus {
    Completed,
    Failed, // an alert, or the status "Cannot Calculate!"
};

struct CalcOutcome {
    bool WriteBack = false; // show the whole record again
    std::string Alert;      // text for a message box shown first; empty for none
    CalcStatus Status = CalcStatus::Completed;

    bool operator==(const CalcOutcome&) const = default;
};
