// Dialog data exchange: one run of a dialog's exchange table in one direction. Reading
// parses each box and checks ranges, and stops at the first failure after telling the user
// and putting the focus on the failing box: the steps after it do nothing. Writing shows
// each member in its box. Binding steps attach control objects to their children on the
// first run.
#pragma once

#include <Afx.h>

#include <string>

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate; // true: from the boxes into the members
    CWnd* m_pDlgWnd;
    UINT m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;

    // The control a step works on, which becomes the last prepared one; nullptr when the
    // exchange has stopped, or when the dialog has no such control, which stops it.
    CWnd* PrepareEditCtrl(int id);
    CWnd* PrepareCtrl(int id);
    // Tells the user nothing more; moves the focus to the last prepared control and stops
    // the exchange.
    void Fail();
    // Whether a step failed, so the exchange stopped.
    bool Failed() const { return m_failed; }

private:
    bool m_failed = false;
};

void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minVal, double maxVal);
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
