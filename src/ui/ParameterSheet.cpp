#include "ui/ParameterSheet.h"

#include "ui/Panes.h"

int CProjectData::EditParameters() {
    BuildSubstitutionList();
    CPane1 headings;
    CPane2 modes;
    CPane3 temporal;
    CPane4 output;
    CPane5 iteration;
    CPane6 fluid;
    CPane7 solid;
    CPane8 production;
    return ShowParameterSheet(*this, headings, modes, temporal, output, iteration, fluid, solid, production);
}
