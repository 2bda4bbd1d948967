// The About box: the program's name, version and notice over the calculator window.
#pragma once

#include "ResourceIds.h"

#include <Dialog.h>

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

    DECLARE_MESSAGE_MAP()
};
