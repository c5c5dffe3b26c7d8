#include "ui/ParameterSheet.h"

#include <cstddef>

#include "templates/Substitution.h"
#include "ui/Panes.h"
#include "ui/SheetPages.h"

namespace {

// Makes the pages in tab order (they go in reverse when the sheet has ended) and shows them.
template <std::size_t I = 0, typename... Made> int ShowSheetPages(CProjectData& project, Made&... made) {
    if constexpr (I == SheetPageCount) {
        return ShowParameterSheet(project, made...);
    } else {
        SheetPageClass<I> page;
        return ShowSheetPages<I + 1>(project, made..., page);
    }
}

} // namespace

int lumek::EditParameters(CProjectData& project) {
    BuildSubstitutionList(project);
    return ShowSheetPages(project);
}
