// A page of the parameter sheet that shows parameters of the table (project/Parameters.h): it
// states which control shows which parameter, and its load, store and data exchange follow from
// that. The page keeps its values in `values` between LoadFromProject and StoreToProject, with
// the project's configuration beside them for its enabling rules.
#pragma once

#include <cstddef>
#include <span>

#include "project/Parameters.h"
#include "project/ProjectData.h"
#include "ui/TabbedDialog.h"

// How a control shows its parameter, which names the data exchange that moves it: an edit of the
// parameter's kind (real, integer, unsigned, text with its limit), the index of a list's selected
// item, the text of a combo box, a check box. The control's own kind is the dialog's
// (lumek::dialog::ControlKind).
enum class ShownAs { Edit, ListIndex, ListText, Check };

struct ParameterControl {
    int id;
    std::size_t parameter; // the row of lumek::Parameters
    ShownAs shownAs = ShownAs::Edit;
    // The page moves the value between the project and `values` itself, by a rule of its own.
    bool converted = false;
};

// A binding of a control to a parameter, checked at compile time.
template <typename T>
consteval ParameterControl Shows(int id, T CProjectData::*member, ShownAs shownAs = ShownAs::Edit,
                                 bool converted = false) {
    return {id, lumek::ParameterIndex(member), shownAs, converted};
}

class CParameterPage : public CBasePropertyPage {
public:
    CParameterPage(int templateId, std::span<const ParameterControl> controls);

    // Copies the configuration and every bound parameter but the converted ones into values.
    virtual void LoadFromProject(const CProjectData& project);
    // Copies every bound parameter but the converted ones back.
    virtual void StoreToProject(CProjectData& project) const;

    CProjectData values;

protected:
    // Exchanges the bound parameters in the order of the binding.
    void DoDataExchange(lumek::dialog::DataExchange& dx) override;

private:
    std::span<const ParameterControl> controls_;
};
