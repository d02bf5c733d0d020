// Resource and command ids. Menus, buttons and accelerators share one id space.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Template 128: menu, accelerators, icon, toolbar and the document string.
#define IDR_MAINFRAME 128
#define IDR_RCV_CONTEXT 131
#define IDR_XMIT_CONTEXT 132

// Dialogs.
#define IDD_ABOUTBOX 100
#define IDD_TESSEL_FORM 101
#define IDD_HOTKEYS 145
#define IDD_MACRO_SETUP 139
#define IDD_GENERAL_SETUP 140
#define IDD_DEMO_MODE 141

// Strings.
#define IDS_SIGNALINK_NOTICE 4
#define IDP_OLE_INIT_FAILED 100
#define IDS_CLOCK_PANE 104
#define IDS_FREE_SPACE 106
#define IDS_APP_TITLE 57344
#define IDS_AFC_CHECKED 57348

// Status bar panes.
#define ID_INDICATOR_TXSTATE 60000
#define ID_INDICATOR_CPU 60001
#define ID_INDICATOR_SPACER 60002
#define ID_INDICATOR_FIXED 60003
#define ID_INDICATOR_CLOCK 104

// Controls.
#define IDC_DISK_FREE 1056
#define IDC_RCV_EDIT 1002
#define IDC_XMIT_EDIT 1003

// Demo mode dialog (141).
#define IDC_DEMO_SNR 1049
#define IDC_DEMO_SNR_SPIN 1051
#define IDC_DEMO_ON 1053
#define IDC_FAST_DEMO 1059

// Console form controls (dialog 101).
#define IDC_CALL_FRAME 101
#define IDC_RSTR_FRAME 102
#define IDC_RSTS_FRAME 103
#define IDC_FREQ_FRAME 104
#define IDC_NAME_FRAME 1070
#define IDC_QTH_FRAME 1073
#define IDC_STATE_FRAME 1079
#define IDC_GRID_FRAME 1101
#define IDC_IOTA_FRAME 1102
#define IDC_NOTES_FRAME 1103
#define IDC_XMIT 1060
#define IDC_RCVE 1061
#define IDC_ABORT_NOW 1063
#define IDC_LOG_QSO 1064
#define IDC_CLEAR_QSO 1071
#define IDC_HIDE_ENGINE 1083
#define IDC_SHOW_DISPLAY 1090
#define IDC_SHOW_FULL_PANEL 1091
#define IDC_CLEAR_RX 1092
#define IDC_CLEAR_TX 1093
#define IDC_QDOCK 1095
#define IDC_MACRO_1 1017
#define IDC_MACRO_2 1019
#define IDC_MACRO_3 1021
#define IDC_MACRO_4 1022
#define IDC_MACRO_5 1024
#define IDC_MACRO_6 1027
#define IDC_MACRO_7 1023
#define IDC_MACRO_8 1028
#define IDC_MACRO_9 1029
#define IDC_MACRO_10 1030
#define IDC_MACRO_11 1031
#define IDC_MACRO_12 1032
#define IDC_MACRO_SET_DOWN 1097
#define IDC_MACRO_SET_HOME 1098
#define IDC_MACRO_SET_UP 1099
#define IDC_MACRO_SET_LABEL 1100
#define IDC_WORKED_BEFORE 1110
#define IDC_CHECK_PARTIAL 1111
#define IDC_EXCH_FRAME 1115
#define IDC_SERIAL_NUMBER 1113
#define IDC_EXCH_LABEL 1114

// Contest dialog.
#define IDD_CONTEST 150
#define IDC_CONTEST_NAME 1120
#define IDC_CONTEST_FIRST_NUMBER 1121
#define IDC_CONTEST_DIGITS 1122
#define IDC_NEW_CONTEST 1123

// Macro Setup dialog (139).
#define IDC_MACRO_TITLE 1038
#define IDC_MACRO_TEXT 1039

// General Setup dialog (140).
#define IDC_CALL_SIGN 1040
#define IDC_SLASH_ZERO 1041
#define IDC_PTT_NONE 1042
#define IDC_PTT_COM1 1043
#define IDC_PTT_COM2 1044
#define IDC_PTT_COM3 1045
#define IDC_PTT_COM4 1046
#define IDC_LOWER_SIDEBAND 1047
#define IDC_ECHO_TX 1048
#define IDC_LOCAL_TIME 1049
#define IDC_ML_DETECTOR 1052
#define IDC_CLOCK_ADJUST 1057
#define IDC_CLOCK_SPIN 1058
#define IDC_NO_FREQ_DXBASE 1081
#define IDC_DEFAULT_599 1082
#define IDC_CLEAR_AFTER_LOG 1085

// Controls of the signal engine on the console form, created hidden.
#define IDC_TR_BUTTON 1000
#define IDC_BPSK 1001
#define IDC_QPSK 1002
#define IDC_DISPLAY_TAB 1003
#define IDC_DISPLAY_RECT 1004
#define IDC_RX_FREQ 1007
#define IDC_ZOOM_SPIN 1008
#define IDC_RX_SPIN 1009
#define IDC_AFC 1010
#define IDC_TX_SPIN 1011
#define IDC_NET 1013
#define IDC_TX_FREQ 1015
#define IDC_SCALE_MIN 1018
#define IDC_SCALE_MAX 1020
#define IDC_ZOOM_LABEL 1025
#define IDC_SLOW 1026
#define IDC_SQUELCH_POS 1048
#define IDC_SPARE_STATIC 1072
#define IDC_SPARE_LIST 1076
#define IDC_CONTEST_MODE 1078
#define IDC_MOVE_TTY 1096

// Commands.
#define ID_STAY_ON_TOP 1
#define ID_HOTKEYS 145
#define ID_XMIT_FONT 32776
#define ID_RECV_FONT 32775
#define ID_RECV_BKGND 32777
#define ID_XMIT_BKGND 32778
#define ID_XMIT_SENT_FONT 32780
#define ID_CLEAR_XMIT 32773
#define ID_CLEAR_RCV 32783
#define ID_GENERAL_SETUP 32784
#define ID_CONTEST 32850
#define ID_MMTTY_HELP 32787
#define ID_DEMO_MODE 32788
#define ID_TX_LEVEL 32790
#define ID_RX_LEVEL 32791
#define ID_MMTTY_FULL_PANEL 32792
#define ID_MMTTY_DISPLAY_ONLY 32793
#define ID_MMTTY_SETUP 32796
#define ID_WORKED_BEFORE_LOG 32816
#define ID_WORKED_BEFORE_NONE 32817
#define ID_JOURNAL_FOLDER 32818
#define ID_CHECK_PARTIAL_FILE 32832
#define ID_CHECK_PARTIAL_NONE 32833
#define ID_CALL_COLOURS 32834
#define ID_NO_COMMAND 65535

// Capture commands of the receive pane's menu.
#define ID_CAPTURE_NAME 32807
#define ID_CAPTURE_NOTES 32808
#define ID_CAPTURE_QTH 32809
#define ID_CAPTURE_STATE 32810
#define ID_CAPTURE_CALL 32811
#define ID_CAPTURE_GRID 32812
#define ID_CAPTURE_IOTA 32813
#define ID_CAPTURE_RSTR 32814
#define ID_CAPTURE_RSTS 32815
#define ID_CAPTURE_EXCH 32851

// Internal messages.
#define WM_PSK_CHARACTER 2024  // a decoded PSK character in wParam
#define WM_XMIT_REQUEST 2025   // the signal engine asks for the next characters
// wParam 1: no signal engine runs, the transmit pane paces its pump itself; 0: one runs again.
#define WM_XMIT_OWN_PACING 2026

// Framework command ids.
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_FILE_PRINT 57607
#define ID_EDIT_CLEAR 57632
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_UNDO 57643
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_VIEW_TOOLBAR 59392
#define ID_VIEW_STATUS_BAR 59393

// Framework window ids.
#define ID_PANE_FIRST 0xE900
#define ID_TOOLBAR_WINDOW 0xE800
#define ID_STATUS_BAR_WINDOW 0xE801
