// Ids of the templates of the Win32 backend's own tests.
#ifndef LUMEK_TESTS_WINDOWS_TESTDIALOGIDS_H
#define LUMEK_TESTS_WINDOWS_TESTDIALOGIDS_H

#define IDD_TEST_REAL_FIELD 3901
#define IDC_TEST_VALUE 3902

#endif
