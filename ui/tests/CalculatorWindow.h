// The calculator window with the stand-in for the desktop, which answers its message boxes
// and records what the window asked of it: the set-up the window tests share. Each test
// gets a new window and a new desktop; the window is the main window, as in the program.
#pragma once

#include <AppState.h>
#include <CQuorvelDlg.h>
#include <RecordingDesktop.h>
#include <WindowDriver.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Whether the templates come out at the design scale, 7 by 12 pixels for every 4 by 8 dialog
// units, as the Qt backend lays them out. Windows scales them by the font it finds for the
// template's face, which under Wine is a substitute with taller lines.
#if defined(_WIN32)
inline constexpr bool AtTheDesignScale = false;
#else
inline constexpr bool AtTheDesignScale = true;
#endif

class CalculatorWindow : public testing::Test {
protected:
    CalculatorWindow() { AfxGetThread()->m_pMainWnd = &dlg; }
    ~CalculatorWindow() override { AfxGetThread()->m_pMainWnd = nullptr; }

    // Runs the steps inside the window's modal run, which they end; returns the run's result.
    INT_PTR Run(const std::function<void(WindowDriver&)>& steps) { return RunModal(dlg, steps); }

    RecordingDesktop desktop;
    CQuorvelDlg dlg;
};

// The same for tests that run once for each row of a table.
template <typename Case>
class CalculatorWindowWith : public CalculatorWindow, public testing::WithParamInterface<Case> {
};

// The test of a table's row is named after the row.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}
