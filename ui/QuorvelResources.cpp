// The program's resources: the two dialog templates control by control, the pictures, the
// icon and the string table, registered with the dialog layer before the program's entry
// runs, as resources built into a program file are there from its start.
#include "ResourceIds.h"

#include "QuorvelArt.h"

#include <ResourceTables.h>

namespace {

constexpr auto Button = ControlClass::Button;
constexpr auto Edit = ControlClass::Edit;
constexpr auto Static = ControlClass::Static;

// Every control of the calculator window is a visible child; none starts a group.
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
constexpr DWORD NumberBox = Child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_RIGHT;
constexpr DWORD Bitmap = Child | SS_BITMAP;
constexpr DWORD ClickableBitmap = Child | SS_BITMAP | SS_NOTIFY;

const DialogItem MainDialogItems[] = {
    {IDOK, Button, Child | WS_TABSTOP | BS_DEFPUSHBUTTON, 142, 265, 52, 14, "Calculate", 0},
    {IDCANCEL, Button, Child | WS_TABSTOP | BS_PUSHBUTTON, 213, 265, 52, 14, "Exit", 0},
    {-1, Button, Child | BS_GROUPBOX | BS_BITMAP | BS_FLAT, 7, 9, 162, 79, nullptr, 0},
    {-1, Button, Child | BS_GROUPBOX, 7, 87, 403, 171, nullptr, 0},
    {IDC_HEIGHT, Edit, NumberBox, 70, 19, 66, 14, nullptr, 0},
    {IDC_Z, Edit, NumberBox, 70, 35, 66, 14, nullptr, 0},
    {IDC_ER, Edit, NumberBox, 70, 51, 66, 14, nullptr, 0},
    {-1, Button, Child | BS_GROUPBOX, 172, 9, 238, 79, nullptr, 0},
    {IDC_WIDTH_MM, Edit, NumberBox, 215, 36, 35, 14, nullptr, 0},
    {IDC_WIDTH_MIL, Edit, NumberBox, 215, 20, 35, 14, nullptr, 0},
    {IDC_T, Edit, NumberBox, 70, 68, 66, 14, nullptr, 0},
    {IDC_MESSAGE, Edit, Child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 215, 70, 186, 14, nullptr,
     0},
    {-1, Static, Bitmap, 58, 94, 320, 161, nullptr, IDB_GEOMETRY},
    {IDC_LOGO, Static, ClickableBitmap, 70, 309, 52, 18, nullptr, IDB_LOGO},
    {IDC_MAKER_NAME, Static, ClickableBitmap, 125, 308, 102, 21, nullptr, IDB_MAKER_NAME},
    {IDC_CONTACT, Static, ClickableBitmap, 236, 292, 154, 37, nullptr, IDB_CONTACT},
    {-1, Static, Bitmap, 16, 53, 43, 12, nullptr, IDB_LABEL_ER},
    {IDC_RADIO_GET_Z, Button, Child | BS_AUTORADIOBUTTON, 320, 20, 8, 10, nullptr, 0},
    {IDC_RADIO_GET_WIDTH, Button, Child | BS_AUTORADIOBUTTON, 320, 36, 8, 10, nullptr, 0},
    {-1, Static, Bitmap, 138, 71, 9, 7, nullptr, IDB_UNIT_UM},
    {IDC_LBL_OHM, Static, Bitmap, 138, 40, 6, 7, nullptr, IDB_UNIT_OHM},
    {-1, Static, Bitmap, 16, 22, 53, 9, nullptr, IDB_LABEL_HEIGHT},
    {IDC_LBL_Z, Static, Bitmap, 16, 38, 31, 8, nullptr, IDB_LABEL_Z},
    {-1, Static, Bitmap, 16, 71, 38, 7, nullptr, IDB_LABEL_T},
    {-1, Static, Bitmap, 138, 22, 12, 6, nullptr, IDB_UNIT_MM},
    {IDC_LBL_MM, Static, Bitmap, 251, 40, 12, 6, nullptr, IDB_UNIT_MM},
    {IDC_LBL_MIL, Static, Bitmap, 252, 23, 11, 7, nullptr, IDB_UNIT_MIL},
    {IDC_LBL_WIDTH_MIL, Static, Bitmap, 179, 22, 22, 7, nullptr, IDB_LABEL_WIDTH},
    {IDC_LBL_WIDTH_MM, Static, Bitmap, 179, 38, 22, 7, nullptr, IDB_LABEL_WIDTH},
    {IDC_LBL_GET_Z, Static, Bitmap, 331, 21, 58, 8, nullptr, IDB_LABEL_GET_Z},
    {-1, Static, Bitmap, 331, 37, 35, 8, nullptr, IDB_LABEL_GET_WIDTH},
    {-1, Static, Bitmap, 179, 72, 29, 9, nullptr, IDB_LABEL_MESSAGE},
    {-1, Static, Bitmap, 7, 4, 71, 9, nullptr, IDB_TITLE_INPUT},
    {-1, Static, Bitmap, 173, 5, 55, 8, nullptr, IDB_TITLE_OUTPUT},
};

const DialogItem AboutBoxItems[] = {
    {-1, Static, Child | SS_ICON, 11, 17, 20, 20, nullptr, IDR_MAINFRAME},
    {-1, Static, Child | WS_GROUP | SS_NOPREFIX, 40, 10, 119, 8, "Quorvel 버전 1.0", 0},
    {-1, Static, Child | WS_GROUP, 40, 25, 119, 8, "Copyright (C) 2026 달무리회로공방", 0},
    {IDOK, Button, Child | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 178, 7, 50, 16, "확인", 0},
};

const DialogTemplate Dialogs[] = {
    {IDD_MAIN_DIALOG,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
     WS_EX_APPWINDOW, 0, 0, 419, 333, "Ostralin", 9, 400, false, 0, "바탕", MainDialogItems},
    {IDD_ABOUTBOX, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS, 0,
     0, 0, 235, 55, "Quorvel 정보", 9, 0, false, 1, "MS 셸 대화 상자", AboutBoxItems},
};

const BinaryResource Bitmaps[] = {
    {IDB_GEOMETRY, QuorvelArt::geometry_bmp},
    {IDB_LOGO, QuorvelArt::logo_bmp},
    {IDB_MAKER_NAME, QuorvelArt::maker_name_bmp},
    {IDB_CONTACT, QuorvelArt::contact_bmp},
    {IDB_LABEL_ER, QuorvelArt::label_er_bmp},
    {IDB_UNIT_UM, QuorvelArt::unit_um_bmp},
    {IDB_UNIT_OHM, QuorvelArt::unit_ohm_bmp},
    {IDB_LABEL_HEIGHT, QuorvelArt::label_height_bmp},
    {IDB_LABEL_Z, QuorvelArt::label_z_bmp},
    {IDB_LABEL_T, QuorvelArt::label_t_bmp},
    {IDB_UNIT_MM, QuorvelArt::unit_mm_bmp},
    {IDB_UNIT_MIL, QuorvelArt::unit_mil_bmp},
    {IDB_LABEL_WIDTH, QuorvelArt::label_width_bmp},
    {IDB_LABEL_GET_Z, QuorvelArt::label_get_z_bmp},
    {IDB_LABEL_GET_WIDTH, QuorvelArt::label_get_width_bmp},
    {IDB_LABEL_MESSAGE, QuorvelArt::label_message_bmp},
    {IDB_TITLE_INPUT, QuorvelArt::title_input_bmp},
    {IDB_TITLE_OUTPUT, QuorvelArt::title_output_bmp},
};

const BinaryResource Icons[] = {
    {IDR_MAINFRAME, QuorvelArt::Quorvel_ico},
};

const StringResource Strings[] = {
    {IDS_ABOUTBOX, "Quorvel 정보(&A)..."},
};

const ResourceModule Module{Dialogs, Bitmaps, Icons, Strings};
const bool Registered = AfxSetResourceModule(Module);

} // namespace
