// Ids of the dialog of the Win32 driver's own tests.
#pragma once

#define IDD_DRIVER_TEST 300
#define IDC_DRIVER_NAME 1001
#define IDC_DRIVER_OVERLAY 1002
#define IDC_DRIVER_KIND 1003
#define IDC_DRIVER_LIST 1004
