// The common base of dialogs, property pages and property sheets: a window built from a dialog
// template, with its controls found by id, its data exchange and its handlers. The controls exist
// only while the window is open; members of the derived class hold the values in between.
#pragma once

#include <cstdint>
#include <string>

#include "dialog/Control.h"
#include "dialog/ListView.h"

namespace lumek::dialog {

class DataExchange;

namespace detail {
struct WindowState; // the backend's controls of an open window
struct Access;      // the backend's way in
} // namespace detail

class Window {
public:
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int TemplateId() const { return templateId_; }
    // True between the creation of the controls and their destruction.
    bool IsOpen() const { return state_ != nullptr; }
    // The window's caption: the template's CAPTION once open (a sheet's: the one it was given).
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    Control GetControl(int id) const { return Control(this, id); }
    ListView GetListView(int id) const { return ListView(this, id); }
    bool HasControl(int id) const { return static_cast<bool>(GetControl(id)); }

    // Radio group that begins with the button firstId and runs, in template order, up to the next
    // control with WS_GROUP: index of the checked button (first is 0), -1 when none is checked.
    int RadioIndex(int firstId) const;
    // Checks the button with that index and unchecks the others; none for an index out of range.
    void SetRadioIndex(int firstId, int index);

    // Runs DoDataExchange: save true moves the controls into the members, false the members into
    // the controls. False when a field was refused (the message was shown, the focus is in the
    // offending control, the fields after it were not exchanged).
    bool UpdateData(bool save = true);

    // A message box owned by this window; returns IdOk, IdCancel, IdYes or IdNo.
    int MessageBox(const std::string& text, const std::string& caption = {}, unsigned type = 0);

protected:
    explicit Window(int templateId) : templateId_(templateId) {}

    // The fields of this window, in exchange order. The default exchanges nothing.
    virtual void DoDataExchange(DataExchange& dx);
    // Runs once the controls exist. The default loads the controls from the members
    // (UpdateData(false)) and returns true. A window that fills list items does so before
    // calling the base, so that the first exchange finds them.
    virtual bool OnInitDialog();
    // A control's command (ButtonClicked, SelectionChanged, EditChanged). Return true when
    // handled; the defaults of Dialog and PropertySheet handle IdOk and IdCancel.
    virtual bool OnCommand(int id, int notification);
    // A list view's notification; the result is the notification's result (0 by default).
    virtual int OnNotify(int id, const ListNotification& notification);
    // Runs before each user action is dispatched to the window (the message pre-translation).
    virtual void PreTranslateMessage();

private:
    friend struct detail::Access;
    friend class Control;
    int templateId_ = 0;
    std::string caption_;
    detail::WindowState* state_ = nullptr;
};

// The mouse position of the message being handled, in screen coordinates: x in the low 16 bits,
// y in the high 16 bits.
std::uint32_t MessagePosition();

} // namespace lumek::dialog
