// Ids of the run dialog's template and controls.
#pragma once

#define IDD_RUN_DIALOG 145
#define IDC_EDIT_PARAMS 1085
#define IDC_CREATE_AND_RUN 1086
#define IDC_CREATE_ONLY 1087
