// Modal dialogs built from the program's templates. DoModal builds the window and its
// controls from the template, runs OnInitDialog, shows the window centred and runs a nested
// loop until EndDialog; the owner takes no input meanwhile. UpdateData moves values between
// the dialog's members and its controls through DoDataExchange.
#pragma once

#include "Afx.h"
#include "MessageMap.h"
#include "Wnd.h"

class CDataExchange;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    UINT TemplateId() const { return m_templateId; }

    virtual void OnOK();
    virtual void OnCancel();

protected:
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    UINT m_templateId;
    CWnd* m_parent;
};
