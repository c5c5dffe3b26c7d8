// The eight page templates as the headless backend reads them: their frames, the controls the pages
// work with, and a layout a person can read: nothing outside the page, no control on top of
// another (apart from the two description labels that share a place on purpose), no control
// straddling a frame, and every text fitting its control in every built-in configuration.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dialog/headless/EmbeddedFiles.h"
#include "dialog/headless/Headless.h"
#include "templates/BuiltInTexts.h"
#include "templates/Substitution.h"
#include "ui/ConfigurationDialog.h"
#include "ui/Panes.h"
#include "ui/SheetPages.h"

namespace lumek::testing {
namespace {

using lumek::rc::ControlTemplate;
using lumek::rc::DialogTemplate;

// Bound by reference to the sheet's own frame table, so a page added there is picked up by each
// loop over Pages below without a second list to maintain.
constexpr const auto& Pages = SheetPageFrames;

// Throws instead of returning null, so callers can use the result directly and a missing template
// ends the running test with its id in the message.
const DialogTemplate& Page(int id) {
    const DialogTemplate* page = lumek::headless::FindDialogTemplate(id);
    if (!page)
        throw std::runtime_error("no template " + std::to_string(id));
    return *page;
}

// Returns the first match in template order, or null. Ids are unique only within a page: 1055 is a
// drop-down list on page 130, a check box on 132 and an edit on 133, so the page must be passed
// along. The pointer refers into page.controls and lives no longer than the page does.
const ControlTemplate* Find(const DialogTemplate& page, int id) {
    for (const ControlTemplate& control : page.controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

// Compares the raw template text exactly, trailing blanks and unreplaced @...@ macros included,
// and returns the first control that carries it. An empty text is no usable key, since edits and
// lists have empty texts too.
const ControlTemplate* FindText(const DialogTemplate& page, const std::string& text) {
    for (const ControlTemplate& control : page.controls)
        if (control.text == text)
            return &control;
    return nullptr;
}

// The low four bits of a button's style hold its type and 7 is the group box; the mask keeps flags
// in the higher bits, such as the group flag, from spoiling the comparison.
bool IsGroupBox(const ControlTemplate& c) { return c.className == "Button" && (c.style & 0xF) == 0x7; }
bool IsComboBox(const ControlTemplate& c) { return c.className == "ComboBox"; }

// rfind with position 0 matches only at the very start of the message, so just the problems
// reported for ui/Pages.rc fail here; those of other scripts pass.
TEST(PageTemplates, ReadWithoutProblems) {
    for (const std::string& problem : lumek::headless::ResourceProblems())
        EXPECT_EQ(problem.rfind("ui/Pages.rc", 0), std::string::npos) << problem;
}

// The templates of ui/Pages.rc as the reader finds them in that file alone.
std::vector<DialogTemplate> PagesScript() {
    // Looks a file up by its full embedded name. The stored size sets the length of the copy, so
    // the data needs no terminating zero. An unknown name gives nullopt, which the caller turns
    // into an exception for the script itself and hands on to the parser for an include.
    auto embedded = [](const std::string& name) -> std::optional<std::string> {
        for (std::size_t i = 0; i < lumek::headless::embedded::FileCount; ++i) {
            const auto& file = lumek::headless::embedded::Files[i];
            if (name == file.name)
                return std::string(reinterpret_cast<const char*>(file.data), file.size);
        }
        return std::nullopt;
    };
    const std::optional<std::string> script = embedded("ui/Pages.rc");
    if (!script)
        throw std::runtime_error("ui/Pages.rc is not embedded");
    // Includes are written relative to the script, while embedded names start at the source root,
    // hence the "ui/" prefix: an include of "x.h" is looked up as "ui/x.h".
    return lumek::rc::ParseResourceScript(*script, [&](const std::string& include) {
               return embedded("ui/" + include);
           })
        .dialogs;
}

// Compares in both directions: a template without a page fails as well as a page without a
// template. Sorting makes the order in the script irrelevant, and vectors instead of sets let a
// duplicate on one side show up as a difference in length.
TEST(PageTemplates, AreThePagesOfTheSheetAndNoOthers) {
    std::vector<std::pair<int, std::string>> templates, pages;
    for (const DialogTemplate& page : PagesScript())
        templates.emplace_back(page.id, page.caption);
    for (const PageFrame& frame : Pages)
        pages.emplace_back(frame.templateId, frame.caption);
    std::sort(templates.begin(), templates.end());
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(templates, pages);
}

// The size matters beyond this test: the layout tests take 320 by 200 dialog units as the page
// area and measure texts for a font of 8 points.
TEST(PageTemplates, HaveTheirCaptionSizeAndFont) {
    for (const PageFrame& frame : Pages) {
        SCOPED_TRACE(frame.caption);
        const DialogTemplate& page = Page(frame.templateId);
        EXPECT_EQ(page.caption, frame.caption);
        EXPECT_EQ(page.width, 320);
        EXPECT_EQ(page.height, 200);
        EXPECT_EQ(page.fontSize, 8);
        EXPECT_EQ(page.fontFace, "MS Sans Serif");
    }
}

enum class Kind { Label, GroupBox, Edit, DropDownList, ComboWithEdit, Radio, Check };

// Sorts a control by window class first and by style bits second, because the same bits mean
// different things for different classes: 3 is a drop-down list for a combo box but a check box
// for a button. Whatever matches no case, including other button types, comes out as Label, so
// Label really means "none of the others".
Kind KindOf(const ControlTemplate& c) {
    if (c.className == "Edit")
        return Kind::Edit;
    // The low two bits hold the combo box type. Only the value 3 has no edit field; the remaining
    // values count as ComboWithEdit.
    if (IsComboBox(c))
        return (c.style & 0x3) == 0x3 ? Kind::DropDownList : Kind::ComboWithEdit;
    if (c.className == "Button") {
        switch (c.style & 0xF) {
        case 0x7: return Kind::GroupBox;
        case 0x9: return Kind::Radio;
        case 0x3: return Kind::Check;
        default: break;
        }
    }
    return Kind::Label;
}

// One expected control. Page and id together form the key, as the same id appears on several pages
// with different kinds.
struct ControlRow {
    int page;
    int id;
    Kind kind;
    const char* text;
};

// The controls with an id, with the texts the pages start from.
const ControlRow IdControls[] = {
    {134, 1040, Kind::DropDownList, ""},
    {134, 1004, Kind::Edit, ""},
    {134, 1005, Kind::Edit, ""},
    {134, 1123, Kind::Label, "Static"},
    {134, 1124, Kind::Label, ""},
    {134, 1128, Kind::Label, ""},
    {130, 1055, Kind::DropDownList, ""},
    {130, 1052, Kind::DropDownList, ""},
    {130, 1053, Kind::DropDownList, ""},
    {130, 1054, Kind::DropDownList, ""},
    {130, 1018, Kind::Edit, ""},
    {130, 1050, Kind::Edit, ""},
    {130, 1051, Kind::Edit, ""},
    {130, 1111, Kind::Label, "@Pressure boundary condition factor@"},
    {130, 1110, Kind::Label, "@Conc or Temp@ boundary-condition factor"},
    {131, 1023, Kind::Edit, ""},
    {131, 1030, Kind::Edit, ""},
    {131, 1013, Kind::Edit, ""},
    {131, 1113, Kind::Label, "Number of time steps in @Pressure@ solution cycle"},
    {131, 1112, Kind::Label, "Number of time steps in @Conc or Temp@ solution cycle"},
    {132, 1051, Kind::Edit, ""},
    {132, 1053, Kind::Check, "Print node coordinates, nodewise thicknesses and porosities"},
    {132, 1054, Kind::Check, "Print element @permeabilities@ and dispersivities"},
    {132, 1055, Kind::Check, "Print node incidences"},
    {132, 1058, Kind::Check, "Print fluid velocities at element centroids"},
    {132, 1059, Kind::Check, "Print fluid mass and @energy or solute@ budgets"},
    {132, 1019, Kind::Edit, ""},
    {132, 1081, Kind::Edit, ""},
    {133, 1083, Kind::Radio, "Non-iterative solution"},
    {133, 1084, Kind::Radio, "Iterative solution for resolving non-linearities"},
    {133, 1054, Kind::Edit, ""},
    {133, 1055, Kind::Edit, ""},
    {133, 1056, Kind::Edit, ""},
    {133, 1114, Kind::Label, "Absolute iteration convergence criterion for @Pressure@ solution"},
    {136, 1057, Kind::Edit, ""},
    {136, 1063, Kind::Edit, ""},
    {136, 1115, Kind::Label, "Density of fluid at base @Conc or Temp@ "},
    {136, 1116, Kind::Label, "Base value of @Conc or Temp@"},
    {136, 1117, Kind::Label, "Fluid coefficient of density change with @Conc or Temp@ "},
    {136, 1118, Kind::Label, "@VISC0 Lable2@"},
    {136, 1119, Kind::Label, "@VISC0 Lable1@"},
    {136, 1122, Kind::Label, "@SIGW Title1@"},
    {136, 1123, Kind::Label, "@SIGW Title2@"},
    {139, 1064, Kind::Edit, ""},
    {139, 1082, Kind::ComboWithEdit, ""},
    {139, 1068, Kind::Edit, ""},
    {139, 1069, Kind::Edit, ""},
    {139, 1092, Kind::Label, "CHI1:"},
    {139, 1090, Kind::Label, "CHI2:"},
    {139, 1089, Kind::Label, "First distribution coefficient"},
    {139, 1091, Kind::Label, "Second distribution coefficient"},
    {140, 1121, Kind::GroupBox, "Production of @Energy or Solute@ -> dataset 12"},
    {140, 1071, Kind::Edit, ""},
    {140, 1076, Kind::Edit, ""},
};

TEST(PageTemplates, ControlsWithIdsHaveTheirKindAndText) {
    for (const ControlRow& row : IdControls) {
        SCOPED_TRACE(std::to_string(row.page) + "/" + std::to_string(row.id));
        const ControlTemplate* control = Find(Page(row.page), row.id);
        // A missing control ends the whole test here, since the checks below dereference the
        // pointer; a wrong kind or text is only recorded and the loop goes on to the next row.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(KindOf(*control), row.kind);
        EXPECT_EQ(control->text, row.text);
    }
}

TEST(PageTemplates, TextsWithSignificantBlanksAndDigits) {
    // The two blanks before UNIT K2 are part of the text. FindText compares exactly, so collapsing
    // them to one makes this fail.
    EXPECT_NE(FindText(Page(131), "Elapsed time at which the initial conditions for simulation specified in  UNIT K2 "
                                  "are given (seconds)"),
              nullptr);
    // The name ends in the digit zero. The next check makes sure the look-alike with the letter O
    // is not on the page as well.
    EXPECT_NE(FindText(Page(136), "VISC0:"), nullptr);
    EXPECT_EQ(FindText(Page(136), "VISCO:"), nullptr);
}

// The labels without an id, each with its exact text, on its page.
TEST(PageTemplates, LabelsWithoutIdsHaveTheirTexts) {
    struct Label {
        int page;
        const char* text;
    };
    const Label labels[] = {
        {134, "SIMULA:"}, {134, "TITLE1:"}, {134, "TITLE2:"},
        {130, "IUNSAT:"}, {130, "ISSFLO:"}, {130, "ISSTRA:"}, {130, "IREAD:"}, {130, "UP:"}, {130, "GNUP:"},
        {130, "GNUU:"}, {130, "Fractional upstream weight"},
        {131, "ITMAX:"}, {131, "DELT:"}, {131, "TMAX:"}, {131, "ITCYC:"}, {131, "DTMULT:"}, {131, "DTMAX:"},
        {131, "NPCYC:"}, {131, "NUCYC:"}, {131, "TSTART:"},
        {131, "Maximum allowed number of time steps in simulation"},
        {131, "Duration of initial time step (seconds)"},
        {131, "Maximum allowed simulation time [seconds]"},
        {131, "Number of time steps in time step change cycle"},
        {131, "Multiplier for time step change cycle"},
        {131, "Maximum allowed time step when using DTMULT"},
        {132, "NPRINT:"}, {132, "KNODAL:"}, {132, "KELMNT:"}, {132, "KINCID:"}, {132, "KVEL:"}, {132, "KBUDG:"},
        {132, "ISTORE:"}, {132, "NOBCYC:"},
        {132, "Produce output each NPRINT time steps"},
        {132, "Store results each ISTORE time steps"},
        {132, "Observations will be made at all observation nodes every NOBCYC time steps (if set to zero, no "
              "observations are made)"},
        {133, "ITRMAX:"}, {133, "RPMAX:"}, {133, "RUMAX:"},
        {133, "Maximum number of iterations allowed per time step"},
        {133, "Absolute iteration convergence criterion for Transport solution"},
        {136, "COMPFL:"}, {136, "Fluid compressibility"}, {136, "CW:"},
        {136, "Fluid specific heat (set to 1 for solute transport)"}, {136, "SIGMAW:"}, {136, "RHOW0:"},
        {136, "URHOW0:"}, {136, "DRWDU:"},
        {139, "COMPMA:"}, {139, "CS:"}, {139, "SIGMAS:"}, {139, "RHOS:"}, {139, "ADSMOD:"},
        {139, "Solid matrix compressibility"}, {139, "Solid grain specific heat"}, {139, "Solid grain diffusivity"},
        {139, "Density of solid grain"},
        {140, "PRODF0:"}, {140, "PRODS0:"}, {140, "PRODF1:"}, {140, "PRODS1:"}, {140, "GRAVX:"}, {140, "GRAVY:"},
        {140, "Zero-order rate of production in the fluid"},
        {140, "Zero-order rate of production in the immobile phase/solid grains"},
        {140, "First-order rate of production in the immobile phase/solid grains"},
        {140, "First-order rate of production in the fluid"},
        {140, "Component of gravity vector in the +X direction"},
        {140, "Component of gravity vector in the +Y direction"},
    };
    for (const Label& label : labels) {
        SCOPED_TRACE(std::to_string(label.page) + " \"" + label.text + "\"");
        const ControlTemplate* control = FindText(Page(label.page), label.text);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(KindOf(*control), Kind::Label);
        // The reader gives -1 to controls that have no id of their own. Many labels on a page
        // share it, which is why they are looked up by text and not with Find.
        EXPECT_EQ(control->id, -1);
    }
}

// The four lists of the Modes page and the ADSMOD list scroll vertically.
TEST(PageTemplates, ListsHaveAVerticalScrollBar) {
    constexpr std::uint32_t VerticalScroll = 0x00200000;
    const std::pair<int, int> lists[] = {{130, 1055}, {130, 1052}, {130, 1053}, {130, 1054}, {139, 1082}};
    for (const auto& [page, id] : lists) {
        const ControlTemplate* control = Find(Page(page), id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_NE(control->style & VerticalScroll, 0u) << page << "/" << id;
    }
}

// The iteration choice is a group of exactly its two buttons.
TEST(PageTemplates, IterationChoiceIsAGroupOfTwo) {
    // A group runs from a control with the group flag up to the next control that has it, in
    // template order. The first radio button opens the group, the second must not open another,
    // and the third control closes it. Moving controls around in the template can therefore break
    // the choice even if nothing changes on screen.
    const DialogTemplate& page = Page(133);
    constexpr std::uint32_t Group = 0x00020000;
    // Guards the fixed indexes 0 to 2 used below.
    ASSERT_GE(page.controls.size(), 3u);
    EXPECT_EQ(page.controls[0].id, 1083);
    EXPECT_NE(page.controls[0].style & Group, 0u);
    EXPECT_EQ(page.controls[1].id, 1084);
    EXPECT_EQ(page.controls[1].style & Group, 0u);
    EXPECT_NE(page.controls[2].style & Group, 0u);
}

// Rectangles in dialog units; a combo box counts with its closed height.
struct Box {
    // Right and bottom are exclusive: a control at x 10 with width 20 has left 10 and right 30,
    // and a neighbour may start at 30.
    int left, top, right, bottom;
};

// The template height of a combo box includes its dropped list. Using it here would make the list
// collide with the fields below, although it covers them only while open.
Box BoxOf(const ControlTemplate& c) {
    const int height = IsComboBox(c) ? 12 : c.height;
    return {c.x, c.y, c.x + c.width, c.y + height};
}

// The strict comparisons let boxes share an edge: one from 0 to 12 and one from 12 to 24 do not
// intersect.
bool Intersect(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Edges may coincide, so a box lies inside itself and a control may reach right to the border of
// the page.
bool Inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

std::string Describe(const ControlTemplate& c) { return std::to_string(c.id) + " \"" + c.text + "\""; }

TEST(PageLayout, ControlsStayOnThePage) {
    for (const PageFrame& frame : Pages)
        for (const ControlTemplate& c : Page(frame.templateId).controls)
            EXPECT_TRUE(Inside(BoxOf(c), {0, 0, 320, 200})) << frame.caption << ": " << Describe(c);
}

// The one-line and the two-line description of SIGMAW and of VISCO share their place.
bool MayOverlap(int page, int a, int b) {
    // The exemption is tied to the page because ids repeat: 1123 is also a label on page 134,
    // where overlapping is not allowed.
    if (page != 136)
        return false;
    // Accepts the two ids in either order, so the result does not depend on which label comes
    // first in the template.
    auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(1122, 1123) || pair(1119, 1118);
}

TEST(PageLayout, NoControlLiesOnAnother) {
    for (const PageFrame& frame : Pages) {
        const auto& controls = Page(frame.templateId).controls;
        // Starting j after i visits each pair once and never compares a control with itself.
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const ControlTemplate& a = controls[i];
                const ControlTemplate& b = controls[j];
                // Group boxes are meant to enclose other controls and would intersect all of them;
                // FramesHoldWholeControlsOrNone judges them instead.
                if (IsGroupBox(a) || IsGroupBox(b) || MayOverlap(frame.templateId, a.id, b.id))
                    continue;
                EXPECT_FALSE(Intersect(BoxOf(a), BoxOf(b))) << frame.caption << ": " << Describe(a) << " and "
                                                            << Describe(b);
            }
    }
}

// A control must either stay clear of a frame or lie completely in its inner area. One that
// touches the title line intersects the frame without being inside that area, and so fails too.
TEST(PageLayout, FramesHoldWholeControlsOrNone) {
    for (const PageFrame& frame : Pages) {
        const auto& controls = Page(frame.templateId).controls;
        for (const ControlTemplate& group : controls) {
            if (!IsGroupBox(group))
                continue;
            // The title line of a frame is no room for controls.
            Box inner = BoxOf(group);
            // A title takes a full line of 8 units, while a bare border needs only 4. In a titled
            // frame at y 10, controls may start at y 18; in an untitled one, at y 14.
            inner.top += group.text.empty() ? 4 : 8;
            for (const ControlTemplate& c : controls) {
                // Compared by address, not by id, since several controls may share the id -1.
                if (&c == &group)
                    continue;
                const Box box = BoxOf(c);
                // Nested frames are fine whichever of the two is the outer one. Frames that
                // overlap only in part go on to the check below and fail there.
                if (IsGroupBox(c) && (Inside(box, BoxOf(group)) || Inside(BoxOf(group), box)))
                    continue;
                EXPECT_TRUE(!Intersect(box, BoxOf(group)) || Inside(box, inner))
                    << frame.caption << ": " << Describe(c) << " straddles the frame " << Describe(group);
            }
        }
    }
}

// A frame, found by its title, with the ids that must lie in it. The list is a minimum: other
// controls inside the frame are not reported.
struct Around {
    int page;
    const char* title;
    std::vector<int> ids;
};

TEST(PageLayout, FramesSurroundTheirFields) {
    const Around frames[] = {
        {134, "Input Data Heading -> dataset 1", {1040}},
        {134, "Output Heading -> dataset 2", {1004, 1005}},
        {134, "Interface Configuration", {1123, 1124, 1125, 1126, 1127, 1128}},
        {130, "Simulation Mode Options -> dataset 4", {1055, 1052, 1053, 1054}},
        {130, "Numerical Control Parameters -> dataset 5", {1018, 1050, 1051, 1110, 1111}},
        {131, "Temporal Control and Solution Cycling Data -> dataset 6",
         {1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030}},
        {131, "Simulation Starting Time -> dataset 1, UNIT K2", {1013}},
        {132, "Output Controls and Options -> dataset 7", {1051, 1053, 1054, 1055, 1058, 1059}},
        {132, "Simulation Mode Option -> dataset 4", {1019}},
        {132, "Observation Node Data -> dataset 21", {1081}},
        {133, "Iteration Controls -> dataset 8", {1054, 1055, 1056, 1114}},
        {136, "Fluid Properties -> dataset 9", {1057, 1058, 1059, 1060, 1061, 1062, 1063, 1118, 1119, 1122, 1123}},
        {139, "Solid Matrix Properties -> dataset 10", {1064, 1065, 1066, 1067}},
        {139, "Adsorption Parameters -> dataset 11", {1082, 1068, 1069, 1089, 1090, 1091, 1092}},
        {140, "Production of @Energy or Solute@ -> dataset 12", {1071, 1072, 1073, 1074}},
        {140, "Gravity Vector -> dataset 13", {1075, 1076}},
    };
    for (const Around& around : frames) {
        SCOPED_TRACE(around.title);
        const DialogTemplate& page = Page(around.page);
        const ControlTemplate* group = FindText(page, around.title);
        ASSERT_NE(group, nullptr);
        // The title alone does not prove a frame, as a label could carry the same text.
        ASSERT_TRUE(IsGroupBox(*group));
        for (int id : around.ids) {
            const ControlTemplate* c = Find(page, id);
            ASSERT_NE(c, nullptr) << id;
            // Tests against the full outline of the frame; keeping the title line free is the
            // business of FramesHoldWholeControlsOrNone.
            EXPECT_TRUE(Inside(BoxOf(*c), BoxOf(*group))) << id;
        }
    }
    // The two untitled frames of the Fluid Properties page hold three edits each.
    const DialogTemplate& fluid = Page(136);
    // Frames without a title cannot be told apart by text, so they are collected by kind and empty
    // text.
    std::vector<Box> untitled;
    for (const ControlTemplate& c : fluid.controls)
        if (IsGroupBox(c) && c.text.empty())
            untitled.push_back(BoxOf(c));
    ASSERT_EQ(untitled.size(), 2u);
    const std::vector<std::vector<int>> held = {{1057, 1058, 1059}, {1060, 1061, 1062}};
    // The loop above has already asserted that these six ids exist on page 136, so the result of
    // Find is dereferenced without another test.
    for (const auto& ids : held)
        for (int id : ids)
            EXPECT_TRUE(std::any_of(untitled.begin(), untitled.end(),
                                    [&](const Box& b) { return Inside(BoxOf(*Find(fluid, id)), b); }))
                << id;
}

// Widths of the characters in thousandths of the font size, of a proportional sans-serif face a
// little wider than the dialog font; at 8 points the font is 11 pixels high. The platform's base
// units: 6 pixels for 4 horizontal dialog units, 13 pixels for a line of 8.
int CharThousandths(char c) {
    static const std::string Narrow = "ijl";
    static const std::string Thin = "ftI[]./,:;!\\ ";
    if (Narrow.find(c) != std::string::npos)
        return 222;
    if (Thin.find(c) != std::string::npos)
        return 278;
    if (c >= 'a' && c <= 'z') {
        switch (c) {
        case 'r': return 333;
        case 'c': case 'k': case 's': case 'v': case 'x': case 'y': case 'z': return 500;
        case 'w': return 722;
        case 'm': return 833;
        default: return 556;
        }
    }
    if (c >= 'A' && c <= 'Z') {
        switch (c) {
        case 'J': return 500;
        case 'L': return 556;
        case 'F': case 'T': case 'Z': return 611;
        case 'C': case 'D': case 'H': case 'N': case 'R': case 'U': return 722;
        case 'G': case 'O': case 'Q': return 778;
        case 'M': return 833;
        case 'W': return 944;
        default: return 667;
        }
    }
    switch (c) {
    case '(': case ')': case '-': return 333;
    case '\'': return 191;
    case '@': return 1015;
    case '+': case '=': case '<': case '>': return 584;
    default: return 556; // digits and the rest
    }
}

// Adds up thousandths first and rounds up once at the end, so small errors do not pile up per
// character. "VISC0:" sums to 3168, times 11 is 34848, which gives 35 pixels; an empty text gives
// 0.
int TextWidth(const std::string& text) {
    int thousandths = 0;
    for (char c : text)
        thousandths += CharThousandths(c);
    return (thousandths * 11 + 999) / 1000;
}

// Comes to 4 pixels: 278 times 11 is 3058, rounded up.
int BlankWidth() { return TextWidth(" "); }

// Lines the text takes when wrapped at blanks into width pixels; a word longer than a line
// counts as too long (returns a large number).
int WrappedLines(const std::string& text, int width) {
    // Starts at one, so an empty text still takes a line. A second blank in a row counts as an
    // empty word and adds one more blank width; a trailing blank adds nothing, because the loop
    // ends after it.
    int lines = 1;
    int used = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos)
            end = text.size();
        const int word = TextWidth(text.substr(i, end - i));
        // 1000 lies far above the number of lines a label on a page 200 units high can offer, so
        // the comparison in TextsFitTheirControls fails.
        if (word > width)
            return 1000;
        // The first word of a line needs no blank before it. For "VISC0: VISC0:" in 50 pixels, the
        // second word needs 35 + 4 + 35 = 74, so it opens line two with 35 pixels used.
        const int needed = used == 0 ? word : used + BlankWidth() + word;
        if (needed > width && used > 0) {
            ++lines;
            used = word;
        } else {
            used = needed;
        }
        i = end + 1;
    }
    return lines;
}

// Multiplies before dividing, as 6 / 4 alone would be cut to 1. The result is rounded down (5
// units give 7 pixels) while text widths are rounded up, so borderline cases count as not fitting.
int PixelsX(int units) { return units * 6 / 4; }

// The control's texts as the pages show them: as in the template, and with the macros replaced by
// each built-in configuration section that names them.
std::vector<std::string> ShownTexts(const std::string& text) {
    // The raw text stays first in the list, so it is measured together with the four replaced
    // ones.
    std::vector<std::string> texts = {text};
    for (const char* section : {"GENERAL", "SOLUTE-VAR", "SOLUTE-CONST", "ENERGY"}) {
        std::string body;
        FindConfigurationSection(BuiltInConfigurationText(), section, body);
        // Each section starts from the original text, because the substitution changes the string
        // in place and would otherwise work on the result of the section before.
        std::string replaced = text;
        ApplySubstitutionList(body, replaced);
        texts.push_back(replaced);
    }
    return texts;
}

// Edits and lists fall through to the default case: their template text says nothing about what
// they show. The entries of the lists are measured in ListItemsFitTheirLists.
TEST(PageLayout, TextsFitTheirControls) {
    for (const PageFrame& frame : Pages)
        for (const ControlTemplate& c : Page(frame.templateId).controls) {
            const Kind kind = KindOf(c);
            for (const std::string& text : ShownTexts(c.text)) {
                const std::string where = std::string(frame.caption) + ": " + Describe(c) + " as \"" + text + "\"";
                switch (kind) {
                case Kind::Label:
                    // Only whole lines of 8 units count: a label 16 units high may wrap onto two
                    // lines, one 12 units high has room for a single line, and one below 8 fails
                    // even with an empty text.
                    EXPECT_LE(WrappedLines(text, PixelsX(c.width)), c.height / 8) << where;
                    break;
                case Kind::GroupBox:
                    // A frame title does not wrap, so the whole text plus 12 pixels for the border
                    // at its ends must fit the width.
                    EXPECT_LE(TextWidth(text) + 12, PixelsX(c.width)) << where;
                    break;
                case Kind::Radio:
                case Kind::Check:
                    // The 16 pixels are for the button mark and the gap beside the text, which has
                    // to fit on one line.
                    EXPECT_LE(TextWidth(text) + 16, PixelsX(c.width)) << where;
                    EXPECT_GE(c.height, 8) << where;
                    break;
                default: break;
                }
            }
        }
}

// The longest summary line must fit the Headings page's labels.
TEST(PageLayout, SummaryLinesFit) {
    // The width of this one label is the measure for all summary lines.
    const ControlTemplate* label = Find(Page(134), 1126);
    ASSERT_NE(label, nullptr);
    // Goes through three transport conditions with the other settings held at 1. Each pass builds
    // a fresh configuration, so nothing carries over from the one before.
    for (std::int32_t transport = 0; transport < 3; ++transport) {
        CProjectData configuration;
        configuration.TransportConditions = transport;
        configuration.Orientation = 1;
        configuration.FlowConditions = 1;
        configuration.ModelThickness = 1;
        for (const std::string& line : ConfigurationSummary(configuration))
            EXPECT_LE(TextWidth(line), PixelsX(label->width)) << line;
    }
}

struct ListItems {
    int page;
    int id;
    std::vector<std::string> items;
};

// Taking the array by reference lets the compiler deduce its length, so items added to a pane's
// list are measured without a count to update here. A plain pointer does not compile.
template <std::size_t N> std::vector<std::string> Items(const char* const (&items)[N]) {
    return std::vector<std::string>(std::begin(items), std::end(items));
}

// Closed lists show their selected item beside the arrow button.
TEST(PageLayout, ListItemsFitTheirLists) {
    const ListItems lists[] = {
        {134, 1040, Items(CPane1::SimulaItems)},  {130, 1055, Items(CPane2::IunsatItems)},
        {130, 1052, Items(CPane2::IssfloItems)},  {130, 1053, Items(CPane2::IsstraItems)},
        {130, 1054, Items(CPane2::IreadItems)},   {139, 1082, Items(CPane7::AdsorptionModelItems)},
    };
    for (const ListItems& list : lists) {
        const ControlTemplate* c = Find(Page(list.page), list.id);
        ASSERT_NE(c, nullptr);
        for (const std::string& item : list.items)
            for (const std::string& text : ShownTexts(item))
                EXPECT_LE(TextWidth(text) + 24, PixelsX(c->width)) << list.id << " \"" << text << "\"";
    }
}

} // namespace
} // namespace lumek::testing
