#include <DataExchange.h>
#include <Dialog.h>
#include <RecordingDesktop.h>
#include <ResourceTables.h>
#include <WinApp.h>
#include <WindowDriver.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr UINT IDD_PROBE = 300;
constexpr int IDC_VALUE = 301;
constexpr UINT ID_PROBE_COMMAND = 302;

const DialogItem ProbeItems[] = {
    {IDOK, ControlClass::Button, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 40, 50,
     14, "OK", 0},
    {IDC_VALUE, ControlClass::Edit, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 10, 60, 14,
     nullptr, 0},
};

const DialogTemplate ProbeDialogs[] = {
    {IDD_PROBE, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 0, 100, 60, "Probe", 9, 400,
     false, 0, "바탕", ProbeItems},
};

const ResourceModule ProbeModule{ProbeDialogs, {}, {}, {}};
const bool ProbeModuleRegistered = AfxSetResourceModule(ProbeModule);

// Records which handler answered which message.
class Probe : public CDialog {
public:
    Probe() : CDialog(IDD_PROBE) {}

    std::vector<std::string> answered;
    std::function<void()> duringExchange;
    double value = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        if (duringExchange)
            duringExchange();
        DDX_Text(dx, IDC_VALUE, value);
    }
    void OnOK() override { answered.push_back("OnOK override"); }
    void OnProbeClicked() { answered.push_back("OnProbeClicked"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Probe, CDialog)
ON_BN_CLICKED(ID_PROBE_COMMAND, &Probe::OnProbeClicked)
END_MESSAGE_MAP()

class ProbeApp : public CWinApp {
public:
    int commands = 0;
    void OnProbe() { ++commands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeApp, CWinApp)
ON_COMMAND(ID_HELP, &ProbeApp::OnProbe)
END_MESSAGE_MAP()

TEST(MessageMap, ClassTableFirstThenBaseThenApplication)
{
    Probe probe;
    RunModal(probe, [&](WindowDriver& w) {
        // The class's own entry.
        w.Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(ID_PROBE_COMMAND, BN_CLICKED), 0);
        // The base's entry for IDOK calls the virtual OnOK, which the class overrides.
        w.Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // Same identifier, another notification: nobody answers.
        w.Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(ID_PROBE_COMMAND, 5), 0);
        w.Press(Key::Escape);
    });
    EXPECT_EQ(probe.answered, (std::vector<std::string>{"OnProbeClicked", "OnOK override"}));
}

TEST(MessageMap, CommandsNoWindowAnswersGoToTheApplication)
{
    CWinApp* harness = AfxGetApp();
    {
        ProbeApp app;
        Probe probe;
        RunModal(probe, [](WindowDriver& w) {
            w.Press(Key::F1);
            w.Press(Key::Escape);
        });
        EXPECT_EQ(app.commands, 1);
    }
    EXPECT_EQ(AfxGetApp(), harness);
}

struct FailureCase {
    const char* name;
    std::function<void()> fail;
    const char* message;
};

TEST(DataExchange, OtherFailuresAreShownWithTheirOwnTextAndStopTheExchange)
{
    const FailureCase cases[] = {
        {"own_text", [] { throw std::runtime_error("The disk is full."); }, "The disk is full."},
        {"no_text", [] { throw std::runtime_error(""); }, "Internal application error."},
        {"not_an_exception", [] { throw 42; }, "Internal application error."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDesktop desktop;
        Probe probe;
        probe.value = 7;
        BOOL result = TRUE;
        RunModal(probe, [&](WindowDriver& w) {
            w.Type(IDC_VALUE, "12");
            w.Press(Key::Tab);
            const int focus = w.FocusId();
            probe.duringExchange = c.fail;
            result = probe.UpdateData(TRUE);
            EXPECT_EQ(w.FocusId(), focus);
            w.Press(Key::Escape);
        });
        EXPECT_FALSE(result);
        EXPECT_EQ(probe.value, 7);
        EXPECT_EQ(desktop.Messages(), std::vector<std::string>{c.message});
    }
}

TEST(DataExchange, BindsControlObjectsOnTheFirstExchangeOnly)
{
    Probe probe;
    RunModal(probe, [](WindowDriver& w) {
        CDialog& dialog = w.Dialog();
        CEdit bound;
        CDataExchange first(&dialog, FALSE);
        DDX_Control(&first, IDC_VALUE, bound);
        EXPECT_EQ(dialog.GetDlgItem(IDC_VALUE), &bound);
        const HWND hwnd = bound.GetSafeHwnd();
        CDataExchange later(&dialog, FALSE);
        DDX_Control(&later, IDC_VALUE, bound);
        EXPECT_EQ(bound.GetSafeHwnd(), hwnd);
        bound.Detach();
        w.Press(Key::Escape);
    });
}

} // namespace
