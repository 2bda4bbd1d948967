#include "DataExchange.h"

#include "NumberText.h"

#include <Backend.h>
#include <Desktop.h>
#include <Wnd.h>

namespace {

// Boxes already showing the text are left alone, so their caret and selection stay.
void SetTextIfChanged(CWnd* box, const std::string& text)
{
    constexpr std::size_t comparedLength = 255;
    const std::u16string current = box->GetWindowTextW();
    if (current.size() <= comparedLength && box->GetWindowText() == text)
        return;
    box->SetWindowText(text);
}

} // namespace

CDataExchange::CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd)
{
}

CWnd* CDataExchange::PrepareCtrl(int id)
{
    if (m_failed)
        return nullptr;
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (!control) {
        // A table that names a control its dialog lacks: a fault of the program.
        AfxMessageBox("Internal application error.", MB_ICONEXCLAMATION);
        m_failed = true;
        return nullptr;
    }
    m_idLastControl = static_cast<UINT>(id);
    m_bEditLastControl = FALSE;
    return control;
}

CWnd* CDataExchange::PrepareEditCtrl(int id)
{
    CWnd* control = PrepareCtrl(id);
    if (control)
        m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    if (m_idLastControl != 0 && m_pDlgWnd) {
        if (CWnd* control = m_pDlgWnd->GetDlgItem(static_cast<int>(m_idLastControl))) {
            control->SetFocus();
            if (m_bEditLastControl)
                AfxBackend().SelectAllText(control->GetSafeHwnd());
        }
    }
    m_failed = true;
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    CWnd* box = dx->PrepareEditCtrl(id);
    if (!box)
        return;
    if (dx->m_bSaveAndValidate) {
        const std::optional<double> read = afx::ScanNumber(box->GetWindowTextW());
        if (!read) {
            AfxMessageBox("Please enter a number.", MB_ICONEXCLAMATION);
            dx->Fail();
            return;
        }
        value = *read;
    } else {
        SetTextIfChanged(box, afx::FormatNumber(value));
    }
}

void DDX_Text(CDataExchange* dx, int id, std::string& value)
{
    CWnd* box = dx->PrepareEditCtrl(id);
    if (!box)
        return;
    if (dx->m_bSaveAndValidate)
        value = box->GetWindowText();
    else
        SetTextIfChanged(box, value);
}

void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minVal, double maxVal)
{
    if (dx->Failed() || !dx->m_bSaveAndValidate || !(value < minVal || value > maxVal))
        return;
    AfxMessageBox("Please enter a number between " + afx::FormatNumber(minVal) + " and " +
                      afx::FormatNumber(maxVal) + ".",
                  MB_ICONEXCLAMATION);
    dx->Fail();
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (dx->Failed() || control.GetSafeHwnd())
        return;
    if (CWnd* child = dx->PrepareCtrl(id))
        control.Attach(child->GetSafeHwnd());
}
