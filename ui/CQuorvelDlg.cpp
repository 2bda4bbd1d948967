#include "CQuorvelDlg.h"

#include "CAboutDlg.h"

#include <Calculate.h>
#include <DataExchange.h>
#include <Desktop.h>
#include <WinApp.h>

namespace {

// The window's background, which the label pictures are drawn on.
constexpr COLORREF Background = RGB(237, 248, 250);

} // namespace

CPoint CenteredIconOrigin(const CRect& client, int iconWidth, int iconHeight)
{
    return {(client.Width() - iconWidth + 1) / 2, (client.Height() - iconHeight + 1) / 2};
}

BEGIN_MESSAGE_MAP(CQuorvelDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDOK, &CQuorvelDlg::OnCalculate)
ON_BN_CLICKED(IDC_RADIO_GET_Z, &CQuorvelDlg::OnGetImpedanceZ)
ON_BN_CLICKED(IDC_RADIO_GET_WIDTH, &CQuorvelDlg::OnGetWidth)
ON_STN_CLICKED(IDC_LOGO, &CQuorvelDlg::OnLogoClicked)
ON_STN_CLICKED(IDC_MAKER_NAME, &CQuorvelDlg::OnLogoClicked)
ON_STN_CLICKED(IDC_CONTACT, &CQuorvelDlg::OnLogoClicked)
END_MESSAGE_MAP()

CQuorvelDlg::CQuorvelDlg(CWnd* parent)
    : CDialog(IDD_MAIN_DIALOG, parent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME))
{
}

// The icon is a shared resource and stays.
CQuorvelDlg::~CQuorvelDlg() = default;

void CQuorvelDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_Z, m_fields.Z);
    DDX_Text(dx, IDC_ER, m_fields.Er);
    DDX_Text(dx, IDC_HEIGHT, m_fields.Height);
    DDV_MinMaxDouble(dx, m_fields.Height, MinHeight, MaxHeight);
    DDX_Text(dx, IDC_T, m_fields.T);
    DDX_Text(dx, IDC_MESSAGE, m_fields.Message);
    DDX_Text(dx, IDC_WIDTH_MIL, m_fields.WidthMil);
    DDX_Text(dx, IDC_WIDTH_MM, m_fields.WidthMM);
    DDX_Control(dx, IDC_RADIO_GET_Z, m_radioGetZ);
    DDX_Control(dx, IDC_RADIO_GET_WIDTH, m_radioGetWidth);
    DDX_Control(dx, IDC_LBL_WIDTH_MIL, m_lblWidthMil);
    DDX_Control(dx, IDC_LBL_Z, m_lblZ);
    DDX_Control(dx, IDC_Z, m_editZ);
    DDX_Control(dx, IDC_WIDTH_MIL, m_editWidthMil);
    DDX_Control(dx, IDC_LBL_MIL, m_lblMil);
    DDX_Control(dx, IDC_LBL_WIDTH_MM, m_lblWidthMM);
    DDX_Control(dx, IDC_LBL_MM, m_lblMM);
    DDX_Control(dx, IDC_WIDTH_MM, m_editWidthMM);
    DDX_Control(dx, IDC_LBL_OHM, m_lblOhm);
    DDX_Control(dx, IDC_LBL_GET_Z, m_lblGetZ);
    DDX_Control(dx, IDC_LOGO, m_logo);
}

BOOL CQuorvelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (CMenu* windowMenu = GetSystemMenu(FALSE)) {
        CString aboutMenu;
        aboutMenu.LoadString(IDS_ABOUTBOX);
        if (!aboutMenu.IsEmpty()) {
            windowMenu->AppendMenu(MF_SEPARATOR);
            windowMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutMenu.c_str());
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The window starts in the template's own arrangement, which is the width mode's.
    m_radioGetWidth.SetCheck(BST_CHECKED);
    return TRUE;
}

void CQuorvelDlg::OnSysCommand(UINT id, LPARAM lParam)
{
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(id, lParam);
    }
}

void CQuorvelDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect client;
    GetClientRect(&client);
    const CPoint at =
        CenteredIconOrigin(client, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    dc.DrawIcon(at.x, at.y, m_hIcon);
}

BOOL CQuorvelDlg::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    HBRUSH brush = CreateSolidBrush(Background);
    dc->FillRect(&client, brush);
    DeleteObject(brush);
    return TRUE;
}

HCURSOR CQuorvelDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

void CQuorvelDlg::OnCalculate()
{
    // A box that holds no number has been reported and holds the focus; nothing is
    // calculated on values the user did not give.
    if (!UpdateData(TRUE))
        return;
    const CalcMode mode = m_radioGetWidth.GetCheck() ? CalcMode::GetWidth : CalcMode::GetImpedanceZ;
    const CalcOutcome outcome = Calculate(m_fields, mode);
    if (!outcome.Alert.empty())
        AfxMessageBox(outcome.Alert);
    if (outcome.WriteBack)
        UpdateData(FALSE);
}

void CQuorvelDlg::OnGetImpedanceZ()
{
    ArrangeFor(CalcMode::GetImpedanceZ);
}

void CQuorvelDlg::OnGetWidth()
{
    ArrangeFor(CalcMode::GetWidth);
}

void CQuorvelDlg::ArrangeFor(CalcMode mode)
{
    struct Placement {
        CRect impedance; // left, top, right, bottom in client pixels
        CRect width;
    };
    // In the impedance mode the widths join the input group and Z the output group; the
    // width mode is the template's own arrangement, in pixels.
    static const Placement Placements[] = {
        {{28, 56, 68, 67}, {312, 33, 352, 44}},   // "Width" of the mil box
        {{123, 54, 165, 74}, {375, 30, 435, 50}}, // mil box
        {{166, 58, 188, 68}, {436, 35, 458, 45}}, // "mil"
        {{}, {}},                                 // "Width" of the millimetre box: shown or hidden
        {{198, 54, 240, 74}, {375, 56, 435, 76}}, // millimetre box
        {{242, 58, 264, 68}, {436, 58, 458, 68}}, // "mm"
        {{310, 33, 369, 45}, {28, 56, 87, 68}},   // "Z (ex: 50)"
        {{375, 30, 475, 50}, {123, 54, 239, 74}}, // Z box
        {{476, 33, 486, 43}, {242, 56, 252, 66}}, // "Ω"
    };
    CWnd* const controls[] = {&m_lblWidthMil, &m_editWidthMil, &m_lblMil,
                              &m_lblWidthMM,  &m_editWidthMM,  &m_lblMM,
                              &m_lblZ,        &m_editZ,        &m_lblOhm};

    for (std::size_t i = 0; i < std::size(controls); ++i) {
        if (controls[i] == &m_lblWidthMM) {
            m_lblWidthMM.ShowWindow(mode == CalcMode::GetWidth ? SW_SHOWNORMAL : SW_HIDE);
            continue;
        }
        const CRect& r = mode == CalcMode::GetWidth ? Placements[i].width : Placements[i].impedance;
        controls[i]->MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
    }

    // The three values that change role start afresh; every other box keeps what the
    // user typed.
    m_fields.Z = 0.0;
    m_fields.WidthMil = 0.0;
    m_fields.WidthMM = 0.0;
    InvalidateRect(nullptr, TRUE);
    CDataExchange cleared(this, FALSE);
    DDX_Text(&cleared, IDC_Z, m_fields.Z);
    DDX_Text(&cleared, IDC_WIDTH_MIL, m_fields.WidthMil);
    DDX_Text(&cleared, IDC_WIDTH_MM, m_fields.WidthMM);
}

void CQuorvelDlg::OnLogoClicked()
{
    ShellExecuteW(nullptr, "open", MakerHomePage, nullptr, nullptr, SW_SHOW);
}
