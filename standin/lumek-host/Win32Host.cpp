// lumek-host.exe plays the user on real windows when the plug-in's dialogs are real ones: the
// driver of standin/win32driver/ starts with the program and answers every dialog of the main
// thread through the UI script driver that the running command installed.
#ifdef _WIN32

#include "win32driver/Win32Driver.h"

namespace {

struct DriverForTheProgram {
    DriverForTheProgram() { standin::win32::StartDriver(); }
    ~DriverForTheProgram() { standin::win32::StopDriver(); }
    DriverForTheProgram(const DriverForTheProgram&) = delete;
    DriverForTheProgram& operator=(const DriverForTheProgram&) = delete;
};

const DriverForTheProgram driver;

} // namespace

#endif
