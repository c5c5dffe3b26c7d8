// Every entry of the registration table is called as the host calls it while one allocation
// after the other fails: whichever allocation it is, no exception may leave the entry, and what
// the host receives stays sound (a result or nothing, never half of one).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <iterator>
#include <string>
#include <vector>

#include "plugin/Registration.h"
#include "project/ProjectData.h"
#include "run/TestUser.h"
#include "simhost/SimulatedHost.h"
#include "support/AllocationFailure.h"
#include "support/HostWithoutFailures.h"

namespace lumek {
namespace {

namespace fs = std::filesystem;
using testing::AllocationFailure;
using Host = testing::HostWithoutFailures;
using testing::User;

// The macro is wrapped in fs::path first, so that the slashes after it join path parts.
const fs::path Samples = fs::path(LUMEK_SOURCE_DIR) / "standin" / "samples";

// Steps that assert nothing themselves: an allocation may fail inside them, too.
User::Step Press(bool (dialog::DialogView::*press)()) {
    // The member pointer is captured by value, so the step can be kept and run long after Press
    // has returned.
    return [press](dialog::DialogView& view) { (view.*press)(); };
}
User::Step Header(int list, int column) {
    return [list, column](dialog::DialogView& view) { view.ClickListHeader(list, column); };
}

// One call of an entry, with the allocation-failure hook armed around the callback alone.
struct Call {
    // Counted from 1 by the test's loop, which sets it before it hands the Call to a case.
    long failAt = 0;
    bool escaped = false; // an exception left the callback
    bool fired = false;   // the failing allocation was reached

    // The hook lives only as long as this function. A case therefore builds its host, user and
    // arguments before Run and checks results after it, so that none of those allocations is
    // counted or made to fail.
    template <class Callback> void Run(Callback callback) {
        AllocationFailure failure(failAt);
        try {
            callback();
        } catch (...) {
            // The exception is swallowed here, so that the test's loop can report it together with
            // the number of the allocation that failed.
            escaped = true;
        }
        // Read after the try block, so that it is set whether the callback returned or threw, and
        // while the hook still exists.
        fired = failure.Fired();
    }
};

// The helpers are public because the cases are lambdas that reach them through a reference to this
// class, where protected members would be out of reach.
class EntriesUnderAllocationFailure : public ::testing::Test {
public:
    void SetUp() override {
        std::int32_t count = 0;
        PIEDescriptor** table = nullptr;
        FillRegistrationTable(&count, &table);
        // The table's pointers are kept, not copies of the descriptors, so the cases call through
        // the very descriptors that the plug-in registered.
        for (std::int32_t i = 0; i < count; ++i)
            entries.push_back(table[i]);
    }

    // Compares the names by content and gives null for an unknown one. Project() and Function()
    // dereference the result at once, so their names must be in the table; the test's loop asserts
    // this for each case before running it.
    const PIEDescriptor* Entry(const std::string& name) const {
        for (const PIEDescriptor* entry : entries)
            if (name == entry->name)
                return entry;
        return nullptr;
    }
    const ProjectPIEDescriptor& Project() const {
        return *static_cast<const ProjectPIEDescriptor*>(Entry("New LUMEK Project...")->descriptor);
    }
    // The cast is not checked at run time: the name alone decides that the descriptor is a
    // function's.
    const FunctionPIEDescriptor& Function(const std::string& name) const {
        return *static_cast<const FunctionPIEDescriptor*>(Entry(name)->descriptor);
    }

    // A project as the host keeps it, opened outside the armed window; the host releases it.
    std::unique_ptr<CProjectData, std::function<void(CProjectData*)>> OpenProject(Host& host) {
        // A default project is written as text and loaded back through the table's own callback,
        // so the record comes from the plug-in just as one from a saved file would.
        std::string text;
        CProjectData().WriteProjectText(text);
        CProjectData* record = nullptr;
        Project().loadProject(host.Handle(), &record, text.c_str());
        EXPECT_NE(record, nullptr);
        const ProjectPIEDescriptor& type = Project();
        // The deleter calls the table's releaseProject instead of delete. It captures a reference
        // to the descriptor itself, not to the local name, and so stays valid after this function
        // returns.
        return {record, [&type](CProjectData* r) { type.releaseProject(nullptr, r); }};
    }

    // Calls an expression function with the host's six arguments; text results are checked to be
    // a text (the host's memory, never null) and copied into text.
    void CallFunction(Call& call, const std::string& name, std::vector<double> reals, std::vector<std::int32_t> integers,
                      std::string* text = nullptr) {
        // The values are handed over by type: reals and integers must each hold at least as many
        // as the function has arguments of that type. They are parameters by value, so the
        // addresses collected below stay good during the call.
        const FunctionPIEDescriptor& function = Function(name);
        Host host;
        std::vector<const void*> arguments;
        // i walks over all arguments, while r and n advance only at an argument of their own type.
        // With {7} and {2}, an integer followed by a real receives 2 and then 7.
        for (std::size_t i = 0, r = 0, n = 0; i < static_cast<std::size_t>(function.argumentCount); ++i)
            arguments.push_back(function.argumentTypes[i] == PIETypeInteger ? static_cast<const void*>(&integers[n++])
                                                                             : static_cast<const void*>(&reals[r++]));
        // NaN and null mark a result that was never stored; the checks after the call look for
        // them.
        double real = std::numeric_limits<double>::quiet_NaN();
        char* result = nullptr;
        // A text function stores a pointer to characters here; every other result type is received
        // as a double.
        void* resultAddress = function.resultType == PIETypeText ? static_cast<void*>(&result) : &real;
        call.Run([&] { function.callback(nullptr, nullptr, nullptr, arguments.data(), host.Handle(), resultAddress); });
        if (function.resultType == PIETypeText) {
            EXPECT_NE(result, nullptr) << "the host needs a text";
            if (text != nullptr && result != nullptr)
                *text = result;
        } else {
            EXPECT_FALSE(std::isnan(real)) << "no real result stored";
        }
    }

    std::vector<const PIEDescriptor*> entries;
};

struct EntryCase {
    // The table's name of the entry, with a colon and the callback's part after it where one entry
    // has several cases: "New LUMEK Project...: save" belongs to "New LUMEK Project...".
    const char* entry;
    // The call fails some allocation on every platform; false where it may need none.
    bool allocates;
    // Makes one call and checks what the host received; true when the call had its full effect.
    std::function<bool(EntriesUnderAllocationFailure&, Call&)> call;
};

TEST_F(EntriesUnderAllocationFailure, NoExceptionLeavesAnyEntryWhicheverAllocationFails) {
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened throws
    // nothing and leaves the text empty, which the assertion below catches.
    std::ifstream layoutFile(Samples / "fishnet" / "layout.txt", std::ios::binary);
    const std::string layout((std::istreambuf_iterator<char>(layoutFile)), std::istreambuf_iterator<char>());
    const std::string results = (Samples / "demo-run" / "demo.D5").string();
    ASSERT_FALSE(layout.empty());

    // LUMEK_Run starts the batch file of the current directory: one that does nothing.
    const fs::path previous = fs::current_path();
    // The folder may be left from an earlier run; create_directories accepts that, and the batch
    // file is written anew.
    const fs::path folder = fs::temp_directory_path() / "lumek-entries-allocation";
    fs::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // case runs.
    std::ofstream(folder / "runlumek.bat") << "\n";
    fs::current_path(folder);

    using Fixture = EntriesUnderAllocationFailure;
    const EntryCase cases[] = {
        {"New LUMEK Project...", true,
         [](Fixture& f, Call& call) {
             Host host;
             User user({Press(&dialog::DialogView::PressDefault), Press(&dialog::DialogView::PressOk),
                        Press(&dialog::DialogView::PressOk)});
             CProjectData* record = nullptr;
             char* layers = nullptr;
             // Neither outcome returns -1, so a callback that is left by an exception fails the
             // check of the value as well.
             std::int32_t created = -1;
             const ProjectPIEDescriptor& type = f.Project();
             call.Run([&] { created = type.newProject(host.Handle(), &record, &layers); });
             EXPECT_TRUE(created == 0 || created == 1) << created;
             // Record and layers come together or not at all: 1 with both, 0 with neither.
             EXPECT_EQ(record != nullptr, created == 1);
             EXPECT_EQ(layers != nullptr, created == 1);
             if (record != nullptr)
                 f.Project().releaseProject(nullptr, record);
             delete[] layers; // the plug-in's code is linked into this program: one runtime
             return created == 1;
         }},
        {"New LUMEK Project...: edit", true,
         [](Fixture& f, Call& call) {
             Host host;
             // Declared after the host and therefore destroyed before it, so the record is
             // released while its host still exists.
             auto record = f.OpenProject(host);
             User user({Press(&dialog::DialogView::PressOk)});
             std::int32_t accepted = -1;
             const ProjectPIEDescriptor& type = f.Project();
             call.Run([&] { accepted = type.editProject(nullptr, record.get()); });
             EXPECT_TRUE(accepted == 0 || accepted == 1) << accepted;
             return accepted == 1;
         }},
        {"New LUMEK Project...: release", false,
         [](Fixture& f, Call& call) {
             Host host;
             // Ownership is taken from the smart pointer, since the callback under test releases
             // the record itself; otherwise it would be released twice.
             CProjectData* record = f.OpenProject(host).release();
             const ProjectPIEDescriptor& type = f.Project();
             call.Run([&] { type.releaseProject(nullptr, record); });
             return true;
         }},
        {"New LUMEK Project...: save", true,
         [](Fixture& f, Call& call) {
             Host host;
             auto record = f.OpenProject(host);
             char* text = nullptr;
             const ProjectPIEDescriptor& type = f.Project();
             call.Run([&] { type.saveProject(nullptr, record.get(), &text); });
             // rfind with position 0 tests only whether the text begins with this header. A null
             // text is allowed when an allocation failed, but a text with another beginning is
             // not.
             const bool saved = text != nullptr && std::string(text).rfind("KESP-LUMEK 3 ", 0) == 0;
             EXPECT_TRUE(text == nullptr || saved);
             delete[] text;
             return saved;
         }},
        {"New LUMEK Project...: load", true,
         [](Fixture& f, Call& call) {
             Host host;
             std::string text;
             CProjectData().WriteProjectText(text);
             CProjectData* record = nullptr;
             const ProjectPIEDescriptor& type = f.Project();
             call.Run([&] { type.loadProject(host.Handle(), &record, text.c_str()); });
             // Stays empty when no record was loaded, so the comparison at the end holds only if
             // the loaded project writes the same text again.
             std::string again;
             if (record != nullptr) {
                 record->WriteProjectText(again);
                 f.Project().releaseProject(nullptr, record);
             }
             return again == text;
         }},
        {"Run &LUMEK", true,
         [](Fixture& f, Call& call) {
             Host host;
             auto record = f.OpenProject(host);
             host.simulated.projectData = record.get();
             User user({Press(&dialog::DialogView::PressOk)});
             char* text = nullptr;
             const auto* command = static_cast<const ExportPIEDescriptor*>(f.Entry("Run &LUMEK")->descriptor);
             call.Run([&] { command->callback(host.Handle(), &text); });
             // Null and the empty text both count as not exported, and null must be ruled out
             // before the first character is read.
             const bool exported = text != nullptr && text[0] != '\0';
             if (exported)
                 delete[] text; // the empty text of a cancelled run stays the plug-in's
             return exported;
         }},
        {"FishNet", true,
         [&layout](Fixture& f, Call& call) {
             Host host;
             host.simulated.AddLayer("FishNet Mesh Layout", layout);
             const auto* command = static_cast<const ImportPIEDescriptor*>(f.Entry("FishNet")->descriptor);
             // The table holds the callback under a general type; it must be cast to the signature
             // it is called with.
             call.Run([&] { reinterpret_cast<FishNetCommandCallback>(command->callback)(host.Handle()); });
             // One mesh, one message or neither passes; a mesh with a message beside it makes 2
             // and fails.
             EXPECT_LE(host.simulated.meshes.size() + host.simulated.messages.size(), 1u) << "a mesh or a message, not both";
             return host.simulated.meshes.size() == 1;
         }},
        {"Lumek Post Proc...", true,
         [&results](Fixture& f, Call& call) {
             Host host;
             host.simulated.fileChoices.push_back(results);
             User user({Header(1001, 1), Header(1001, 2), Header(1001, 3), Header(1001, 4),
                        Press(&dialog::DialogView::PressOk)});
             const auto* command =
                 static_cast<const ImportPIEDescriptor*>(f.Entry("Lumek Post Proc...")->descriptor);
             call.Run([&] {
                 reinterpret_cast<PostProcessingCommandCallback>(command->callback)(host.Handle(), "");
             });
             const standin::Layer* charts = host.simulated.FindLayerByName("LUMEK Post Processing Charts");
             // Full effect means no message, the charts' layer found, and exactly one chart on it.
             return host.simulated.messages.empty() && charts != nullptr && charts->charts.size() == 1;
         }},
        {"LUMEK_Run", false,
         [](Fixture& f, Call& call) {
             // The result is already checked inside CallFunction, so this case and the others
             // without a text to examine simply return true.
             f.CallFunction(call, "LUMEK_Run", {}, {});
             return true;
         }},
        {"LUMEK_SetTemp", false,
         [](Fixture& f, Call& call) {
             f.CallFunction(call, "LUMEK_SetTemp", {2.5}, {});
             return true;
         }},
        {"LUMEK_GetTemp", false,
         [](Fixture& f, Call& call) {
             f.CallFunction(call, "LUMEK_GetTemp", {}, {});
             return true;
         }},
        {"LUMEK_InitArray", false,
         [](Fixture& f, Call& call) {
             f.CallFunction(call, "LUMEK_InitArray", {}, {3});
             return true;
         }},
        {"LUMEK_ArrayGet", false,
         [](Fixture& f, Call& call) {
             f.CallFunction(call, "LUMEK_ArrayGet", {}, {2});
             return true;
         }},
        {"LUMEK_ArraySet", false,
         [](Fixture& f, Call& call) {
             f.CallFunction(call, "LUMEK_ArraySet", {7}, {2});
             return true;
         }},
        {"LUMEK_GetDirectory", true,
         [](Fixture& f, Call& call) {
             std::string text;
             f.CallFunction(call, "LUMEK_GetDirectory", {}, {}, &text);
             return !text.empty() && (text.back() == '/' || text.back() == '\\');
         }},
    };

    // Every entry of the table has its case (the project type's five callbacks under its name).
    std::set<std::string> covered;
    // Without a colon, find gives npos and substr keeps the whole name.
    for (const EntryCase& c : cases)
        covered.insert(std::string(c.entry).substr(0, std::string(c.entry).find(':')));
    for (const PIEDescriptor* entry : entries)
        EXPECT_EQ(covered.count(entry->name), 1u) << entry->name << " has no case";

    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_NE(Entry(std::string(c.entry).substr(0, std::string(c.entry).find(':'))), nullptr);
        long failures = 0;
        // Overwritten by every call, so after the loop it tells of the last one, the only call in
        // which no allocation failed.
        bool completed = false;
        // Allocation 1, 2, ... fails, until a call runs through without reaching the failing one.
        for (long failAt = 1;; ++failAt) {
            // A new Call each time, so that no flag is carried over from the call before.
            Call call;
            call.failAt = failAt;
            completed = c.call(*this, call);
            EXPECT_FALSE(call.escaped) << "an exception left the entry when allocation " << failAt << " failed";
            // The callback ended before reaching allocation failAt. One that makes two
            // allocations, and still ends when either fails, is called three times: failAt 1 and 2
            // fire, 3 does not, and failures is 2.
            if (!call.fired)
                break;
            ++failures;
            ASSERT_LT(failAt, 1000000) << "the call never ends";
        }
        EXPECT_TRUE(completed) << "the call without a failing allocation";
        // Guards against a hook that never takes effect, with which the loop would end at its
        // first call and prove nothing.
        if (c.allocates) {
            EXPECT_GT(failures, 0) << "no allocation was made to fail";
        }
    }
    // The folder stays: the batch file may start after the test has ended.
    fs::current_path(previous);
}

} // namespace
} // namespace lumek
