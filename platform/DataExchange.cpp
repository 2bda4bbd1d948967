#include "DataExchange.h"

#include "Desktop.h"
#include "Dialog.h"
#include "NumberText.h"
#include "Wnd.h"

#include <exception>
#include <stdexcept>

namespace {

// Stops an exchange whose failure the user has already been told about.
struct ExchangeStopped {};

CWnd* Control(CDataExchange* dx, int id)
{
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
    if (!control)
        throw std::runtime_error("Internal application error.");
    return control;
}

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

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND hwnd = Control(this, id)->GetSafeHwnd();
    m_idLastControl = static_cast<UINT>(id);
    m_bEditLastControl = FALSE;
    return hwnd;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND hwnd = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return hwnd;
}

void CDataExchange::Fail()
{
    if (m_idLastControl != 0) {
        CWnd* control = Control(this, static_cast<int>(m_idLastControl));
        control->SetFocus();
        if (m_bEditLastControl)
            control->SendMessage(EM_SETSEL, 0, -1);
    }
    throw ExchangeStopped{};
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    dx->PrepareEditCtrl(id);
    CWnd* box = Control(dx, id);
    if (dx->m_bSaveAndValidate) {
        const std::optional<double> read = afx::ScanNumber(box->GetWindowTextW());
        if (!read) {
            AfxMessageBox("Please enter a number.", MB_ICONEXCLAMATION);
            dx->Fail();
        }
        value = *read;
    } else {
        SetTextIfChanged(box, afx::FormatNumber(value));
    }
}

void DDX_Text(CDataExchange* dx, int id, std::string& value)
{
    dx->PrepareEditCtrl(id);
    CWnd* box = Control(dx, id);
    if (dx->m_bSaveAndValidate)
        value = box->GetWindowText();
    else
        SetTextIfChanged(box, value);
}

void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minVal, double maxVal)
{
    if (!dx->m_bSaveAndValidate || !(value < minVal || value > maxVal))
        return;
    AfxMessageBox("Please enter a number between " + afx::FormatNumber(minVal) + " and " +
                      afx::FormatNumber(maxVal) + ".",
                  MB_ICONEXCLAMATION);
    dx->Fail();
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.GetSafeHwnd())
        return;
    control.Attach(dx->PrepareCtrl(id));
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (const ExchangeStopped&) {
        return FALSE;
    } catch (const std::exception& failure) {
        AfxMessageBox(*failure.what() ? failure.what() : "Internal application error.",
                      MB_ICONEXCLAMATION);
        return FALSE;
    } catch (...) {
        AfxMessageBox("Internal application error.", MB_ICONEXCLAMATION);
        return FALSE;
    }
}
