/*
 * Moves parameter values between a project, the page's own copy in `values`, and the controls,
 * driven by the page's table of bindings. LoadFromProject fills `values`, DoDataExchange passes
 * them through the controls, and StoreToProject writes them back, so an edit reaches the project
 * only with that last step. Bindings marked converted are skipped by load and store but still
 * exchanged with their controls, so the derived page must convert them itself.
 */
#include "ui/ParameterPage.h"

#include <cstdint>

#include "dialog/DataExchange.h"

CParameterPage::CParameterPage(int templateId, std::span<const ParameterControl> controls)
    : CBasePropertyPage(templateId), controls_(controls) {}

void CParameterPage::LoadFromProject(const CProjectData& project) {
    // The configuration fields are copied in one direction only: pages read them for their
    // enabling rules, and StoreToProject leaves them alone.
    values.ProjectType = project.ProjectType;
    values.Orientation = project.Orientation;
    values.FlowConditions = project.FlowConditions;
    values.TransportConditions = project.TransportConditions;
    values.ModelThickness = project.ModelThickness;
    values.MeshDesign = project.MeshDesign;
    for (const ParameterControl& control : controls_)
        if (!control.converted)
            lumek::CopyParameter(lumek::Parameters[control.parameter], project, values);
}

void CParameterPage::StoreToProject(CProjectData& project) const {
    for (const ParameterControl& control : controls_)
        if (!control.converted)
            lumek::CopyParameter(lumek::Parameters[control.parameter], values, project);
}

void CParameterPage::DoDataExchange(lumek::dialog::DataExchange& dx) {
    using lumek::ParameterKind;
    for (const ParameterControl& control : controls_) {
        const lumek::Parameter& p = lumek::Parameters[control.parameter];
        // The binding picks the union of field and exchange: ListIndex and Check go through
        // p.integer and ListText through p.text, so a binding must name a parameter that has that
        // kind of member.
        switch (control.shownAs) {
        case ShownAs::ListIndex:
            dx.ListIndex(control.id, values.*p.integer);
            break;
        case ShownAs::ListText:
            dx.ListText(control.id, values.*p.text);
            break;
        case ShownAs::Check:
            dx.Check(control.id, values.*p.integer);
            break;
        case ShownAs::Edit:
            if (p.kind == ParameterKind::Real) {
                dx.Real(control.id, values.*p.real);
            } else if (p.kind == ParameterKind::Integer) {
                dx.Integer(control.id, values.*p.integer);
            } else if (p.kind == ParameterKind::Unsigned) {
                // The record keeps the same 32 bits as a signed number.
                auto value = static_cast<std::uint32_t>(values.*p.integer);
                // A stored -1 is therefore exchanged as 4294967295, and that number comes back as
                // -1.
                dx.Unsigned(control.id, value);
                values.*p.integer = static_cast<std::int32_t>(value);
            } else {
                dx.Text(control.id, values.*p.text, p.textLimit);
            }
            break;
        }
    }
}
