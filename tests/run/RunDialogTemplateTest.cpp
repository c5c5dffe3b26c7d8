// The run dialog's template as the backends read it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dialog/headless/Headless.h"
#include "run/RunDialogIds.h"

namespace lumek {
namespace {

// These flags can be tested one bit at a time, with a bitwise and against zero, because each is a
// single bit of the control's style word.
constexpr std::uint32_t Group = 0x00020000;     // WS_GROUP
constexpr std::uint32_t TabStop = 0x00010000;   // WS_TABSTOP
constexpr std::uint32_t Multiline = 0x2000;     // BS_MULTILINE
constexpr std::uint32_t Top = 0x400;            // BS_TOP
// The kind is a number in the low four bits, not a set of flags, so it has to be masked out and
// compared for equality. An auto radio button carries 9 there, and testing its bits singly would
// confuse it with kind 1 and kind 8.
constexpr std::uint32_t ButtonType = 0xF;       // the BS_ kind

struct ControlCase {
    int id;
    std::uint32_t kind; // BS_DEFPUSHBUTTON 1, BS_PUSHBUTTON 0, BS_AUTORADIOBUTTON 9
    const char* text;
    int x, y, width, height;
};

// The order of the rows matters: ControlsInTabOrder compares row i with control i of the template,
// and RadioGroup takes controls 3 and 4 to be the two radio buttons. A control added or moved in
// the template needs the same change here and in that test.
const ControlCase Controls[] = {
    {1, 0x1, "OK", 127, 8, 59, 14},
    {2, 0x0, "Cancel", 127, 24, 59, 14},
    {IDC_EDIT_PARAMS, 0x0, "Edit Params >>", 126, 46, 60, 15},
    {IDC_CREATE_AND_RUN, 0x9, "Create LUMEK input files and run LUMEK", 8, 41, 95, 20},
    {IDC_CREATE_ONLY, 0x9, "Create LUMEK input files ", 8, 27, 105, 11},
};

TEST(RunDialogTemplateTest, ReadWithoutProblems) {
    // Only problems that mention "run/" count, so trouble in another dialog's resources does not
    // fail this test.
    for (const std::string& problem : headless::ResourceProblems())
        EXPECT_EQ(problem.find("run/"), std::string::npos) << problem;
}

TEST(RunDialogTemplateTest, DialogFrame) {
    const rc::DialogTemplate* dialog = headless::FindDialogTemplate(IDD_RUN_DIALOG);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, "Run LUMEK");
    EXPECT_EQ(dialog->width, 194);
    EXPECT_EQ(dialog->height, 85);
    EXPECT_EQ(dialog->fontFace, "MS Sans Serif");
    EXPECT_EQ(dialog->fontSize, 8);
    const std::uint32_t frame = 0x80u /* DS_MODALFRAME */ | 0x00C00000u /* WS_CAPTION */ | 0x00080000u /* WS_SYSMENU */;
    // Masking first makes the check ask for all three bits while ignoring whatever other styles
    // the dialog has.
    EXPECT_EQ(dialog->style & frame, frame);
}

TEST(RunDialogTemplateTest, ControlsInTabOrder) {
    const rc::DialogTemplate* dialog = headless::FindDialogTemplate(IDD_RUN_DIALOG);
    ASSERT_NE(dialog, nullptr);
    // This has to stop the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(dialog->controls.size(), std::size(Controls));
    for (std::size_t i = 0; i < std::size(Controls); ++i) {
        const rc::ControlTemplate& control = dialog->controls[i];
        const ControlCase& expected = Controls[i];
        SCOPED_TRACE(expected.text);
        EXPECT_EQ(control.id, expected.id);
        EXPECT_EQ(control.className, "Button");
        EXPECT_EQ(control.style & ButtonType, expected.kind);
        EXPECT_EQ(control.text, expected.text);
        EXPECT_EQ(control.x, expected.x);
        EXPECT_EQ(control.y, expected.y);
        EXPECT_EQ(control.width, expected.width);
        EXPECT_EQ(control.height, expected.height);
        EXPECT_NE(control.style & TabStop, 0u);
    }
}

// The group is exactly the two radio buttons, the create-and-run button first; the other button
// is multi-line with its text at the top.
TEST(RunDialogTemplateTest, RadioGroup) {
    const rc::DialogTemplate* dialog = headless::FindDialogTemplate(IDD_RUN_DIALOG);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->controls.size(), 5u);
    const rc::ControlTemplate& createAndRun = dialog->controls[3];
    const rc::ControlTemplate& createOnly = dialog->controls[4];
    // WS_GROUP opens a group that runs until the next control with the flag. The first radio
    // button must therefore have it and the second must not, or the two would no longer exclude
    // each other.
    EXPECT_NE(createAndRun.style & Group, 0u);
    EXPECT_NE(createAndRun.style & Multiline, 0u);
    EXPECT_EQ(createOnly.style & Group, 0u);
    EXPECT_NE(createOnly.style & Multiline, 0u);
    EXPECT_NE(createOnly.style & Top, 0u);
}

} // namespace
} // namespace lumek
