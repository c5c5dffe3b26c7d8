// The tests' user player (tests/support/User.h): the names of ids in its scripts, and the steps
// that must answer every wait.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "dialog/Control.h"
#include "dialog/Dialog.h"
#include "dialog/MessageBox.h"
#include "run/RunDialogIds.h"
#include "support/User.h"
#include "ui/DialogIds.h"

namespace {

using lumek::testing::User;
namespace dialog = lumek::dialog;

// Only an unquoted word that is a known id name is replaced. An unknown name stays as it is and
// fails when the script is played, and the source keeps the name so that messages show what was
// written.
TEST(User, NamesOfIdsInAScriptBecomeTheirNumbersAndTheLinesStayAsWritten) {
    const standin::UiScript script = lumek::testing::ParseTestScript(
        "click IDC_CREATE_ONLY\nset \"IDC_GENERAL\" \"x\"\nexpect checked IDC_NO_SUCH_NAME\nchoose IDC_GENERAL 2\n");
    ASSERT_TRUE(script.errors.empty());
    ASSERT_EQ(script.lines.size(), 4u);
    EXPECT_EQ(script.lines[0].arguments[0].text, std::to_string(IDC_CREATE_ONLY));
    EXPECT_EQ(script.lines[0].source, "click IDC_CREATE_ONLY");
    EXPECT_EQ(script.lines[1].arguments[0].text, "IDC_GENERAL"); // a control's text, quoted
    EXPECT_EQ(script.lines[2].arguments[1].text, "IDC_NO_SUCH_NAME");
    EXPECT_EQ(script.lines[3].arguments[0].text, std::to_string(IDC_GENERAL));
    EXPECT_EQ(script.lines[3].arguments[1].text, "2");
}

// The unknown name on the first line fails without stopping the script: the later lines still run,
// and the last one closes the dialog with OK.
TEST(User, ANamedControlIsFoundAndANameThatIsNoIdFails) {
    User user("click IDC_NO_SUCH_NAME\nclick IDC_CREATE_ONLY\nexpect checked IDC_CREATE_ONLY\n"
              "expect unchecked IDC_CREATE_AND_RUN\nok\n");
    dialog::Dialog run(IDD_RUN_DIALOG); // the plug-in's template, without the command behind it
    EXPECT_EQ(run.DoModal(), dialog::IdOk);
    const std::vector<std::string> failures = user.Failures();
    ASSERT_EQ(failures.size(), 1u) << user.Transcript();
    EXPECT_EQ(failures[0], "line 1 (click IDC_NO_SUCH_NAME): \"IDC_NO_SUCH_NAME\" is neither a control id nor a "
                           "quoted control text");
}

TEST(User, ADialogThatWaitsWhenTheStepsAreDoneFailsTheTestAndIsCancelled) {
    int answer = 0;
    // The user lives inside the statement, so a failure reported as late as its destruction is
    // still caught. The macro demands exactly one failure that contains the given text.
    EXPECT_NONFATAL_FAILURE(
        {
            User user;
            answer = dialog::ShowMessageBox("Go on?", "Question", dialog::MessageBoxOkCancel);
        },
        "the dialog \"Question\" waits for more than the test gave");
    EXPECT_EQ(answer, dialog::IdCancel);
}

// Here a step is present but leaves the message box open. The box is then answered with its
// default button, OK, whereas the test above, with no step at all, ends in Cancel.
TEST(User, AStepThatDoesNothingFailsTheTest) {
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            User user({[](dialog::DialogView&) {}});
            answer = dialog::ShowMessageBox("Go on?", "Question", dialog::MessageBoxOkCancel);
        },
        "the test gave no step for it: message box \"Go on?\": answered with the default button");
    EXPECT_EQ(answer, dialog::IdOk);
}

// The two ways of playing the user may differ only by the line a script adds for its own action.
TEST(User, StepsAndScriptWriteTheSameTranscript) {
    const std::vector<std::string> expected = {"ui message box opened \"Question\": \"Go on?\"",
                                               "ui message box closed with Cancel"};
    {
        // The inner block ends this user before the scripted one below is made, so the two never
        // overlap.
        User user({[](dialog::DialogView& view) { EXPECT_TRUE(view.Answer(dialog::IdCancel)); }});
        dialog::ShowMessageBox("Go on?", "Question", dialog::MessageBoxOkCancel);
        EXPECT_EQ(user.TranscriptLines(), expected);
    }
    User user("answer cancel\n");
    dialog::ShowMessageBox("Go on?", "Question", dialog::MessageBoxOkCancel);
    EXPECT_TRUE(user.Failures().empty()) << user.Transcript();
    std::vector<std::string> scripted = expected;
    // The script's line belongs between the opening and the closing of the box, which is index 1
    // of the two expected lines.
    scripted.insert(scripted.begin() + 1, "ui line 1: answer cancel");
    EXPECT_EQ(user.TranscriptLines(), scripted);
}

} // namespace
