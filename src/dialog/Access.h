// The backends' way into the framework's windows: their state, their handlers and the modal
// runs' flags, which the framework keeps private from the dialogs written on it.
#pragma once

#include <string>
#include <vector>

#include "dialog/Dialog.h"
#include "dialog/PropertySheet.h"

namespace lumek::dialog::detail {

// Every member forwards straight to the window, dialog, page or sheet and adds no check or
// ordering of its own. The members returning a non-const reference (State, CaptionOf,
// FirstSetActive, Active) let the caller write the field itself.
struct Access {
    // Takes a const window because the backend's queries receive one, yet yields a writable
    // pointer slot.
    static WindowState*& State(const Window& w) { return const_cast<Window&>(w).state_; }
    static std::string& CaptionOf(Window& w) { return w.caption_; }
    static bool InitDialog(Window& w) { return w.OnInitDialog(); }
    static bool Command(Window& w, int id, int code) { return w.OnCommand(id, code); }
    static int Notify(Window& w, int id, const ListNotification& n) { return w.OnNotify(id, n); }
    static void PreTranslate(Window& w) { w.PreTranslateMessage(); }
    static bool ContinueModal(Dialog& d) { return d.ContinueModal(); }
    static bool ContinueModal(PropertySheet& s) { return s.ContinueModal(); }
    static bool SetActive(PropertyPage& p) { return p.OnSetActive(); }
    static bool KillActive(PropertyPage& p) { return p.OnKillActive(); }
    static bool& FirstSetActive(PropertyPage& p) { return p.firstSetActive_; }
    static bool SheetInit(PropertySheet& s) { return s.OnInitDialog(); }
    static int& Active(PropertySheet& s) { return s.active_; }
    static const std::vector<PropertyPage*>& Pages(const PropertySheet& s) { return s.pages_; }
    static bool Ended(const Dialog& d) { return d.ended_; }
    static bool Ended(const PropertySheet& s) { return s.ended_; }
    static int Result(const Dialog& d) { return d.result_; }
    static int Result(const PropertySheet& s) { return s.result_; }
    // A run starts out as cancelled, so one that stops before anything writes result_ reads as
    // IdCancel through Result.
    static void Reset(Dialog& d) {
        d.ended_ = false;
        d.result_ = IdCancel;
    }
    static void Reset(PropertySheet& s) {
        s.ended_ = false;
        s.result_ = IdCancel;
        // No page is active yet; 0 would already name the first page.
        s.active_ = -1;
    }
};

} // namespace lumek::dialog::detail
