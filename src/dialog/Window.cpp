// What every backend shares: the data exchange runs, the default handlers, and the property
// sheet's rules for OK and Cancel.
#include "dialog/Backend.h"
#include "dialog/DataExchange.h"
#include "dialog/Dialog.h"
#include "dialog/MessageBox.h"
#include "dialog/PropertySheet.h"

namespace lumek::dialog {

// Carries values between a window's members and its controls, and decides when a dialog or
// property sheet ends. UpdateData needs an open window, since the exchange works on live controls;
// a refused field leaves DoDataExchange as an exception and comes out as false. OnOK and the
// sheet's OK command build on that result: they call EndDialog only once the data was accepted.
// EndDialog merely records the result and a flag, which ContinueModal then reports.
bool Window::UpdateData(bool save) {
    if (!IsOpen())
        return false;
    DataExchange dx(*this, save);
    try {
        DoDataExchange(dx);
    } catch (const DataExchange::Refused&) {
        return false;
    }
    return true;
}

void Window::DoDataExchange(DataExchange&) {}

bool Window::OnInitDialog() {
    UpdateData(false);
    return true;
}

bool Window::OnCommand(int, int) { return false; }
int Window::OnNotify(int, const ListNotification&) { return 0; }
void Window::PreTranslateMessage() {}

int Window::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    return ShowMessageBox(text, caption, type);
}

void Window::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (IsOpen())
        CurrentBackend().SetCaption(*this, caption);
}

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned type) {
    // An empty caption stands for "use the default", so a box cannot be shown without a title
    // through this path.
    return CurrentBackend().MessageBox(text, caption.empty() ? DefaultMessageBoxCaption : caption, type);
}

std::uint32_t MessagePosition() { return CurrentBackend().MessagePosition(); }

Dialog::Dialog(int templateId, Window* parent) : Window(templateId), parent_(parent) {}
Dialog::~Dialog() = default;

void Dialog::EndDialog(int result) {
    ended_ = true;
    result_ = result;
}

bool Dialog::ContinueModal() { return !ended_; }

void Dialog::OnOK() {
    // A refused field leaves ended_ untouched, so the dialog stays open for the user to correct
    // it.
    if (UpdateData(true))
        EndDialog(IdOk);
}

// No exchange runs here, so the members keep the values they had before the user's unsaved edits.
void Dialog::OnCancel() { EndDialog(IdCancel); }

bool Dialog::OnCommand(int id, int notification) {
    // IdOk and IdCancel count only as button clicks; another notification from the same id is
    // reported as unhandled.
    if (notification != ButtonClicked)
        return false;
    if (id == IdOk) {
        OnOK();
        return true;
    }
    if (id == IdCancel) {
        OnCancel();
        return true;
    }
    return false;
}

PropertyPage::PropertyPage(int templateId) : Window(templateId) {}

std::string PropertyPage::Caption() const {
    // A page may be asked for its caption before its controls exist; the template supplies it
    // then.
    return IsOpen() ? Window::Caption() : CurrentBackend().TemplateCaption(TemplateId());
}
PropertyPage::~PropertyPage() = default;

bool PropertyPage::OnSetActive() {
    // The first activation only uses up the flag; later ones reload the controls, picking up
    // members that changed while another page was active.
    if (firstSetActive_)
        firstSetActive_ = false;
    else
        UpdateData(false);
    return true;
}

bool PropertyPage::OnKillActive() { return UpdateData(true); }
void PropertyPage::OnOK() {}
void PropertyPage::OnCancel() {}

PropertySheet::PropertySheet(const std::string& caption, Window*, int firstPage) : Window(0), firstPage_(firstPage) {
    SetCaption(caption);
}

PropertySheet::~PropertySheet() = default;

void PropertySheet::EndDialog(int result) {
    ended_ = true;
    result_ = result;
}

void PropertySheet::AddPage(PropertyPage& page) {
    // The sheet keeps a plain pointer and does not own the page, so the page must outlive its use
    // here.
    page.sheet_ = this;
    pages_.push_back(&page);
}

PropertyPage* PropertySheet::GetPage(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

PropertyPage* PropertySheet::GetActivePage() const { return GetPage(active_); }

bool PropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= PageCount())
        return false;
    if (!IsOpen()) {
        // Before opening there is nothing to activate, so the index is only remembered as the
        // starting page.
        firstPage_ = index;
        return true;
    }
    if (index == active_)
        return true;
    return CurrentBackend().ActivatePage(*this, index);
}

bool PropertySheet::ContinueModal() { return !ended_; }
bool PropertySheet::OnInitDialog() { return true; }

bool PropertySheet::OnCommand(int id, int notification) {
    if (notification != ButtonClicked)
        return false;
    if (id == IdOk) {
        if (PropertyPage* page = GetActivePage())
            if (!page->OnKillActive())
                return true;
        for (PropertyPage* page : pages_)
            if (page->IsOpen())
                page->OnOK();
        EndDialog(IdOk);
        return true;
    }
    if (id == IdCancel) {
        for (PropertyPage* page : pages_)
            if (page->IsOpen())
                page->OnCancel();
        EndDialog(IdCancel);
        return true;
    }
    return false;
}

} // namespace lumek::dialog
