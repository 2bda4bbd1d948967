// Modal dialogs built from the program's templates. DoModal has the backend build the
// window and its controls from the template, runs OnInitDialog, shows the window and runs
// a nested loop until EndDialog; the owner takes no input meanwhile. What happens in the
// window reaches the dialog's message map. UpdateData moves values between the dialog's
// members and its controls through DoDataExchange.
#pragma once

#include <Afx.h>
#include <Backend.h>
#include <MessageMap.h>
#include <Wnd.h>

class CDataExchange;

class CDialog : public CWnd, private WindowEvents {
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
    // A dialog closes the way its Cancel command does.
    void OnClose() override;

    DECLARE_MESSAGE_MAP()

private:
    void OnCommandEvent(UINT id, UINT code) override;
    void OnSysCommandEvent(UINT command) override;
    void OnHelpEvent() override;
    bool OnEraseBackgroundEvent(HDC dc) override;
    void OnPaintEvent() override;

    UINT m_templateId;
    CWnd* m_parent;
};
