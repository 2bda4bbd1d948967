// The identifiers of the program's resources: dialog templates, controls, pictures, the
// icon, the one string and the window-menu command.
#pragma once

inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDD_MAIN_DIALOG = 102;
inline constexpr unsigned IDR_MAINFRAME = 128;

inline constexpr unsigned IDB_GEOMETRY = 129;
inline constexpr unsigned IDB_LOGO = 131;
inline constexpr unsigned IDB_MAKER_NAME = 132;
inline constexpr unsigned IDB_CONTACT = 136;
inline constexpr unsigned IDB_LABEL_ER = 137;
inline constexpr unsigned IDB_UNIT_UM = 138;
inline constexpr unsigned IDB_UNIT_OHM = 139;
inline constexpr unsigned IDB_LABEL_HEIGHT = 140;
inline constexpr unsigned IDB_LABEL_Z = 141;
inline constexpr unsigned IDB_LABEL_T = 142;
inline constexpr unsigned IDB_UNIT_MM = 143;
inline constexpr unsigned IDB_UNIT_MIL = 144;
inline constexpr unsigned IDB_LABEL_WIDTH = 145;
inline constexpr unsigned IDB_LABEL_GET_Z = 146;
inline constexpr unsigned IDB_LABEL_GET_WIDTH = 147;
inline constexpr unsigned IDB_LABEL_MESSAGE = 148;
inline constexpr unsigned IDB_TITLE_INPUT = 149;
inline constexpr unsigned IDB_TITLE_OUTPUT = 150;

// The About entry of the window menu: a window-menu command below 0xF000.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

inline constexpr int IDC_HEIGHT = 1000;
inline constexpr int IDC_Z = 1001;
inline constexpr int IDC_ER = 1002;
inline constexpr int IDC_WIDTH_MM = 1006;
inline constexpr int IDC_WIDTH_MIL = 1007;
inline constexpr int IDC_T = 1009;
inline constexpr int IDC_MESSAGE = 1010;
inline constexpr int IDC_RADIO_GET_Z = 1012;
inline constexpr int IDC_RADIO_GET_WIDTH = 1013;
inline constexpr int IDC_LBL_WIDTH_MIL = 1014;
inline constexpr int IDC_LBL_WIDTH_MM = 1015;
inline constexpr int IDC_LBL_Z = 1016;
inline constexpr int IDC_LBL_MIL = 1017;
inline constexpr int IDC_LBL_MM = 1018;
inline constexpr int IDC_LBL_OHM = 1019;
inline constexpr int IDC_LBL_GET_Z = 1020;
inline constexpr int IDC_LOGO = 1021;
inline constexpr int IDC_MAKER_NAME = 1022;
inline constexpr int IDC_CONTACT = 1023;
