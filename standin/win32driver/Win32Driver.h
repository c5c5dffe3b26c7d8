// The UI script driver on real windows: while the plug-in's modal loop runs on the program's
// main thread, a thread of this driver waits for that loop to be idle with a dialog in front and
// then has the main thread take one step, through a hidden window whose message the loop
// dispatches like any other: the dialog in front becomes the view the installed dialog driver
// (standin::ScriptDriver) reads and acts on, so that the script lines, their checks and the
// transcript lines are those of the headless backend. Opened and closed dialogs are reported as
// the headless backend reports them; a dialog closing is seen by a hook as its window goes. The
// template a dialog was made from and the result it ended with come from the window properties
// "LumekTemplate" and "LumekResult" that the Win32 backend sets.
//
// lumek-host.exe starts it once at start-up; it acts only on real dialog windows, so with the
// headless backend in the plug-in it stays idle.
#pragma once

#include <string>

namespace standin::win32 {

// Starts the driver on the calling thread (the one that runs the plug-in's dialogs). Options from
// the environment: LUMEK_SCREENSHOT_DIR, a folder that receives a picture (BMP) of every dialog
// and of every page of a property sheet as it was when the user last acted on it.
void StartDriver();
// Stops the waiting thread; dialogs open afterwards get no answers.
void StopDriver();

// The file name a picture of this dialog gets: the caption, and for a sheet its page, with
// every character that a file name cannot hold replaced by '_'.
std::string PictureName(const std::string& caption, const std::string& page);

} // namespace standin::win32
