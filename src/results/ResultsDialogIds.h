// Control ids of the results selection dialog (template 129).
#pragma once

#define IDD_RESULTS 129
#define IDC_RESULTS_LIST 1001
#define IDC_OVERLAY_CHARTS 1003
