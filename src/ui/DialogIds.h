// Template and control ids of the about box and the Interface Configuration dialog.
#ifndef LUMEK_UI_DIALOGIDS_H
#define LUMEK_UI_DIALOGIDS_H

#define IDD_CONFIGURATION 146
#define IDD_ABOUT 147

#define IDC_GENERAL 1108
#define IDC_SPECIFIC 1109
#define IDC_AREAL 1093
#define IDC_CROSS_SECTIONAL 1094
#define IDC_SATURATED 1096
#define IDC_SAT_UNSAT 1095
#define IDC_SOLUTE_VAR 1098
#define IDC_SOLUTE_CONST 1099
#define IDC_ENERGY 1100
#define IDC_USER_SPECIFIED 1101
#define IDC_CYLINDRICAL 1102
#define IDC_FISHNET 1103
#define IDC_IRREGULAR 1104

#endif
