/*
 * Runs small Windows resource scripts through the parser and checks the dialogs, controls and
 * problems it returns. Included headers come from a callback that returns a header's text or
 * nothing, so no file is read. One test compares a full sample with a table of expected controls,
 * one checks that reading goes on after a problem, and the last feeds in damaged and random text.
 */
#include <gtest/gtest.h>

#include <random>

#include "dialog/rc/ResourceScript.h"

namespace {

using namespace lumek::rc;

// These four are the Windows values of WS_GROUP, WS_TABSTOP, WS_VISIBLE and WS_DISABLED, so the
// test needs no Windows header.
constexpr std::uint32_t Group = 0x00020000u;
constexpr std::uint32_t TabStop = 0x00010000u;
constexpr std::uint32_t Visible = 0x10000000u;
constexpr std::uint32_t Disabled = 0x08000000u;

// IDC_SECOND is an expression, so the parser has to calculate 1001 + 1 = 1002 to give the second
// radio button its id.
const char* const Ids = "#ifndef IDS_H\n#define IDS_H\n#define IDD_SAMPLE 321\n#define IDC_FIRST 1001\n"
                        "#define IDC_SECOND (IDC_FIRST + 1)\n#endif\n";

// The sample holds traps on purpose: a BEGIN inside a comment that must not open a block, doubled
// quotes in the caption, a CONTROL statement spread over two lines, and a string table to be
// passed over between two dialogs.
const char* const Sample = R"rc(// a sample
#include <windows.h>
#include "ids.h"
LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US

/* a block comment with "quotes" and BEGIN */
IDD_SAMPLE DIALOGEX 0, 0, 200, 100
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Say ""hello"""
FONT 8, "MS Sans Serif"
BEGIN
    AUTORADIOBUTTON "&First", IDC_FIRST, 7, 7, 50, 10, WS_GROUP | WS_TABSTOP
    AUTORADIOBUTTON "Second", IDC_SECOND, 7, 20, 50, 10, BS_TOP
    EDITTEXT        1010, 7, 40, 80, 12, ES_AUTOHSCROLL | NOT WS_TABSTOP
    COMBOBOX        1011, 7, 60, 80, 60, CBS_DROPDOWN | WS_VSCROLL
    CONTROL         "List1", 1012, "SysListView32", LVS_REPORT |
                    WS_BORDER | WS_TABSTOP, 100, 7, 90, 80
    LTEXT           "Label", IDC_STATIC, 7, 80, 40, 8, WS_DISABLED
    DEFPUSHBUTTON   "OK", IDOK, 140, 85, 50, 14
END

STRINGTABLE
BEGIN
    1 "ignored"
END

2 DIALOG 10, 10, 20, 20
BEGIN
    CHECKBOX "Box", 5, 1, 1, 10, 10
END
)rc";

ResourceScript ParseSample() {
    return ParseResourceScript(Sample, [](const std::string& name) -> std::optional<std::string> {
        if (name == "ids.h")
            return std::string(Ids);
        // Nothing is supplied for windows.h, and the sample must still parse without a problem;
        // its style names and IDOK therefore have to be known to the parser itself.
        return std::nullopt;
    });
}

TEST(ResourceScript, ReadsDialogsWithTheirControlsStylesAndIds) {
    const ResourceScript script = ParseSample();
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(script.problems.empty()) << script.problems.front();
    ASSERT_EQ(script.dialogs.size(), 2u);
    const DialogTemplate& d = script.dialogs[0];
    EXPECT_EQ(d.id, 321);
    EXPECT_EQ(d.name, "IDD_SAMPLE");
    EXPECT_EQ(d.caption, "Say \"hello\"");
    EXPECT_EQ(d.width, 200);
    EXPECT_EQ(d.height, 100);
    EXPECT_EQ(d.fontSize, 8);
    EXPECT_EQ(d.fontFace, "MS Sans Serif");
    // The loop below indexes the controls by the rows of its table, so a wrong count must stop the
    // test here.
    ASSERT_EQ(d.controls.size(), 7u);

    // All bits of mustHave have to be set and all bits of mustLack clear; a style bit named in
    // neither is left unchecked.
    struct Expected {
        const char* statement;
        int id;
        const char* className;
        const char* text;
        std::uint32_t mustHave;
        std::uint32_t mustLack;
    };
    // Rows stand in the order of the statements in the sample. The edit field loses its tab stop
    // through NOT WS_TABSTOP. The combo box must lack 0x1, because together with 0x2 it would make
    // the style CBS_DROPDOWNLIST instead of CBS_DROPDOWN.
    const Expected expected[] = {
        {"AUTORADIOBUTTON", 1001, "Button", "&First", Visible | Group | TabStop | 0x9, 0},
        // A named style replaces the statement's default tab stop, as the resource compiler does.
        {"AUTORADIOBUTTON", 1002, "Button", "Second", Visible | 0x400 | 0x9, Group | TabStop},
        {"EDITTEXT", 1010, "Edit", "", Visible | 0x80, TabStop},
        {"COMBOBOX", 1011, "ComboBox", "", Visible | 0x2, 0x1 | TabStop},
        {"CONTROL", 1012, "SysListView32", "List1", Visible | 0x00800000u | 0x1, 0},
        {"LTEXT", -1, "Static", "Label", Visible | Disabled, Group},
        {"DEFPUSHBUTTON", 1, "Button", "OK", Visible | TabStop | 0x1, 0},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ControlTemplate& c = d.controls[i];
        EXPECT_EQ(c.statement, expected[i].statement) << i;
        EXPECT_EQ(c.id, expected[i].id) << i;
        EXPECT_EQ(c.className, expected[i].className) << i;
        EXPECT_EQ(c.text, expected[i].text) << i;
        EXPECT_EQ(c.style & expected[i].mustHave, expected[i].mustHave) << i;
        EXPECT_EQ(c.style & expected[i].mustLack, 0u) << i;
    }
    // In a CONTROL statement the style comes before the position, so these two values show that
    // the style expression ended at the right comma.
    EXPECT_EQ(d.controls[4].x, 100);
    EXPECT_EQ(d.controls[4].height, 80);
    EXPECT_EQ(script.dialogs[1].id, 2);
    ASSERT_EQ(script.dialogs[1].controls.size(), 1u);
    // The check box names no style, so it keeps the default tab stop. The mask 0xF cuts out the
    // button kind, which has to be exactly 2.
    EXPECT_EQ(script.dialogs[1].controls[0].style & (0xF | TabStop), 0x2u | TabStop);
}

// A control with an unknown statement is dropped, but one whose id uses an unknown name is kept.
// Each of the three faults gives one problem, in the order of the script.
TEST(ResourceScript, ReportsWhatItCannotRead) {
    const ResourceScript script = ParseResourceScript("#include \"missing.h\"\n"
                                                      "7 DIALOGEX 0, 0, 10, 10\nBEGIN\n"
                                                      "    FANCYBUTTON \"x\", 1, 0, 0, 1, 1\n"
                                                      "    PUSHBUTTON \"y\", IDC_UNKNOWN_NAME + 1, 0, 0, 1, 1\n"
                                                      "END\n");
    ASSERT_EQ(script.dialogs.size(), 1u);
    ASSERT_EQ(script.dialogs[0].controls.size(), 1u);
    EXPECT_EQ(script.dialogs[0].controls[0].text, "y");
    ASSERT_EQ(script.problems.size(), 3u);
    EXPECT_NE(script.problems[0].find("missing.h"), std::string::npos);
    EXPECT_NE(script.problems[1].find("FANCYBUTTON"), std::string::npos);
    EXPECT_NE(script.problems[2].find("IDC_UNKNOWN_NAME"), std::string::npos);
}

TEST(ResourceScript, SafeOnAnyBytes) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    const std::string sample = Sample;
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        if (round % 2 == 0) {
            // Cut and damaged versions of a real script.
            text = sample.substr(0, random() % sample.size());
            // The cut may leave nothing, and a remainder by a size of zero is undefined, hence the
            // test for empty text.
            for (int k = 0; k < 5 && !text.empty(); ++k)
                text[random() % text.size()] = static_cast<char>(random() % 256);
        } else {
            const std::size_t length = random() % 300;
            // 41 is the number of characters in the literal below; the two must change together,
            // or the index runs past its end or misses characters.
            for (std::size_t k = 0; k < length; ++k)
                text += "\"\\BEGIN END{}#,|()NOT 0x1 DIALOGEX\n\r\t/*aZ"[random() % 41];
        }
        const ResourceScript script = ParseResourceScript(text, [&](const std::string&) {
            return std::optional<std::string>(text); // self-inclusion stops at the depth limit
        });
        // The main demand is that each round comes to an end without a crash. The bound also
        // catches dialogs multiplied without limit by the text including itself.
        EXPECT_LE(script.dialogs.size(), text.size());
    }
}

} // namespace
