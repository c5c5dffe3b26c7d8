// Template and control ids of the eight pages of the parameter sheet. Shared by Pages.rc and the
// page classes; ids repeat from page to page, so each name carries the field it belongs to.
#ifndef LUMEK_UI_PAGEIDS_H
#define LUMEK_UI_PAGEIDS_H

#define IDD_HEADINGS 134
#define IDD_MODES 130
#define IDD_TEMPORAL 131
#define IDD_OUTPUT 132
#define IDD_ITERATION 133
#define IDD_FLUID 136
#define IDD_SOLID 139
#define IDD_PRODUCTION 140

/* Headings */
#define IDC_SIMULA 1040
#define IDC_TITLE1 1004
#define IDC_TITLE2 1005
#define IDC_SUMMARY1 1123
#define IDC_SUMMARY2 1124
#define IDC_SUMMARY3 1125
#define IDC_SUMMARY4 1126
#define IDC_SUMMARY5 1127
#define IDC_SUMMARY6 1128

/* Modes, Numerical Controls */
#define IDC_IUNSAT 1055
#define IDC_ISSFLO 1052
#define IDC_ISSTRA 1053
#define IDC_IREAD 1054
#define IDC_UP 1018
#define IDC_GNUP 1050
#define IDC_GNUU 1051
#define IDC_GNUP_TEXT 1111
#define IDC_GNUU_TEXT 1110

/* Temporal Controls */
#define IDC_ITMAX 1023
#define IDC_DELT 1024
#define IDC_TMAX 1025
#define IDC_ITCYC 1026
#define IDC_DTMULT 1027
#define IDC_DTMAX 1028
#define IDC_NPCYC 1029
#define IDC_NUCYC 1030
#define IDC_TSTART 1013
#define IDC_NPCYC_TEXT 1113
#define IDC_NUCYC_TEXT 1112

/* Output */
#define IDC_NPRINT 1051
#define IDC_KNODAL 1053
#define IDC_KELMNT 1054
#define IDC_KINCID 1055
#define IDC_KVEL 1058
#define IDC_KBUDG 1059
#define IDC_ISTORE 1019
#define IDC_NOBCYC 1081

/* Iteration */
#define IDC_NONITERATIVE 1083
#define IDC_ITERATIVE 1084
#define IDC_ITRMAX 1054
#define IDC_RPMAX 1055
#define IDC_RUMAX 1056
#define IDC_RPMAX_TEXT 1114

/* Fluid Properties */
#define IDC_COMPFL 1057
#define IDC_CW 1058
#define IDC_SIGMAW 1059
#define IDC_RHOW0 1060
#define IDC_URHOW0 1061
#define IDC_DRWDU 1062
#define IDC_VISCO 1063
#define IDC_RHOW0_TEXT 1115
#define IDC_URHOW0_TEXT 1116
#define IDC_DRWDU_TEXT 1117
#define IDC_VISCO_TEXT2 1118
#define IDC_VISCO_TEXT1 1119
#define IDC_SIGMAW_TEXT1 1122
#define IDC_SIGMAW_TEXT2 1123

/* Solid Matrix, Adsorption */
#define IDC_COMPMA 1064
#define IDC_CS 1065
#define IDC_SIGMAS 1066
#define IDC_RHOS 1067
#define IDC_ADSMOD 1082
#define IDC_CHI1 1068
#define IDC_CHI2 1069
#define IDC_CHI1_NAME 1092
#define IDC_CHI2_NAME 1090
#define IDC_CHI1_TEXT 1089
#define IDC_CHI2_TEXT 1091

/* Production, Gravity */
#define IDC_PRODUCTION_GROUP 1121
#define IDC_PRODF0 1071
#define IDC_PRODS0 1072
#define IDC_PRODF1 1073
#define IDC_PRODS1 1074
#define IDC_GRAVX 1075
#define IDC_GRAVY 1076

#endif
