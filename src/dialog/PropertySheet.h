// A modal property sheet with one tab per page. Only the first page shown is created when the
// sheet opens; a page is created on its first activation (OnInitDialog, which loads the controls
// from the members, then OnSetActive). Leaving a page (another tab, or OK) runs its OnKillActive,
// whose refusal keeps the user on the page. OK saves the current page, calls OnOK of every created
// page and ends with IdOk; Cancel, Escape and the close box end with IdCancel without saving.
#pragma once

#include <string>
#include <vector>

#include "dialog/Window.h"

namespace lumek::dialog {

class PropertySheet;

// The sheet's Apply button.
inline constexpr int ApplyButtonId = 0x3021;

class PropertyPage : public Window {
public:
    explicit PropertyPage(int templateId);
    ~PropertyPage() override;

    // The sheet the page was added to, null before.
    PropertySheet* GetSheet() const { return sheet_; }
    // The tab text: the caption of the page's template.
    std::string Caption() const;

protected:
    // Runs on every activation. The default does nothing on the first activation (OnInitDialog
    // has just loaded the controls) and reloads the controls from the members (UpdateData(false))
    // on every later one; an override does its own work first and calls the base at its end.
    virtual bool OnSetActive();
    // Runs when the page is left; false keeps the user on it. The default is UpdateData(true).
    virtual bool OnKillActive();
    // Run for every created page when the sheet ends with OK, after the current page was saved.
    virtual void OnOK();
    // Run for every created page when the sheet ends with Cancel.
    virtual void OnCancel();

private:
    friend struct detail::Access;
    friend class PropertySheet;
    PropertySheet* sheet_ = nullptr;
    bool firstSetActive_ = true;
};

class PropertySheet : public Window {
public:
    // The parent is accepted for the platform's sake; the sheets here have none.
    PropertySheet(const std::string& caption, Window* parent = nullptr, int firstPage = 0);
    ~PropertySheet() override;

    // Adds a page as the last tab; the sheet does not own it.
    void AddPage(PropertyPage& page);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    PropertyPage* GetPage(int index) const;
    PropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return active_; }
    // As a click on the tab: leaves the current page (false when it refuses) and activates this one.
    bool SetActivePage(int index);

    // The Apply button is shown unless removed; the tabs stack in rows unless made a single row.
    void SetApplyButtonShown(bool shown) { applyButton_ = shown; }
    bool ApplyButtonShown() const { return applyButton_; }
    void SetMultiRowTabs(bool multiRow) { multiRowTabs_ = multiRow; }
    bool MultiRowTabs() const { return multiRowTabs_; }

    // IdOk or IdCancel; -1 when the sheet has no pages or a page template does not exist.
    int DoModal();
    void EndDialog(int result);

protected:
    // The continue-modal step, asked after every dispatched action; see Dialog::ContinueModal.
    virtual bool ContinueModal();
    // The sheet initialisation, after the first page was created; the default returns true.
    bool OnInitDialog() override;
    bool OnCommand(int id, int notification) override;

private:
    friend struct detail::Access;
    std::vector<PropertyPage*> pages_;
    int firstPage_ = 0;
    int active_ = -1;
    bool applyButton_ = true;
    bool multiRowTabs_ = true;
    bool ended_ = false;
    int result_ = 0;
};

} // namespace lumek::dialog
