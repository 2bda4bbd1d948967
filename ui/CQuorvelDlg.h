// The calculator window: it keeps the record of the seven values in step with its edit
// boxes, runs the calculation when Calculate or Enter is pressed, rearranges the width and
// impedance controls when the mode changes, and paints its own background. The arithmetic
// is the core's; the widgets are the dialog layer's.
#pragma once

#include "ResourceIds.h"

#include <Dialog.h>
#include <ImpedanceFields.h>
#include <Wnd.h>

// The maker's home page, opened by a click on any of the three maker pictures.
inline constexpr char MakerHomePage[] = "https://ostralin.example.org/";

// Where an icon of the given size goes to sit in the middle of a client area.
CPoint CenteredIconOrigin(const CRect& client, int iconWidth, int iconHeight);

class CQuorvelDlg : public CDialog {
public:
    explicit CQuorvelDlg(CWnd* parent = nullptr);
    ~CQuorvelDlg() override;

    const ImpedanceFields& Fields() const { return m_fields; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    HCURSOR OnQueryDragIcon();
    void OnCalculate();
    void OnGetImpedanceZ();
    void OnGetWidth();
    void OnLogoClicked();

private:
    void ArrangeFor(CalcMode mode);

    HICON m_hIcon;
    ImpedanceFields m_fields;

    CButton m_radioGetZ;
    CButton m_radioGetWidth;
    CStatic m_lblWidthMil;
    CStatic m_lblZ;
    CEdit m_editZ;
    CEdit m_editWidthMil;
    CStatic m_lblMil;
    CStatic m_lblWidthMM;
    CStatic m_lblMM;
    CEdit m_editWidthMM;
    CStatic m_lblOhm;
    CStatic m_lblGetZ;
    CStatic m_logo;

    DECLARE_MESSAGE_MAP()
};
