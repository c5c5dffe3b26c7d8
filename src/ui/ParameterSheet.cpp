/*
 * Readies the project's substitutions before any page is built, then hands the eight pages in tab
 * order to ShowParameterSheet and returns its result.
 */
#include "ui/ParameterSheet.h"

#include "templates/Substitution.h"
#include "ui/Panes.h"

int lumek::EditParameters(CProjectData& project) {
    BuildSubstitutionList(project);
    CPane1 headings;
    CPane2 modes;
    CPane3 temporal;
    CPane4 output;
    CPane5 iteration;
    CPane6 fluid;
    CPane7 solid;
    CPane8 production;
    return ShowParameterSheet(project, headings, modes, temporal, output, iteration, fluid, solid, production);
}
