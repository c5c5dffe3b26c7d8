/*
 * Loads the built plug-in against a simulated host, reads the table it registers and compares the
 * records with expected values. The fixture reads the table once per test; the tests then pick
 * entries by position and cast each untyped descriptor to the struct that belongs to that
 * position. Several checks compare addresses instead of text, because the table is expected to
 * share certain strings and lists. On 32-bit builds a last test reads the same records again as
 * raw words at fixed offsets.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "simhost/PluginLibrary.h"
#include "simhost/SimulatedHost.h"

namespace {

class RegistrationTable : public ::testing::Test {
protected:
    // The host is installed before the table is read. A failed assertion here makes the test
    // framework skip the test body, so the tests can use entries without checking that the plug-in
    // loaded.
    void SetUp() override {
        host.Install();
        ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
        entries = plugin.ReadTable(&count);
    }

    // The cast is unchecked, so T has to match the kind at that index: functions at 0 and 3 to 8,
    // export at 1, project at 2, imports at 9 and 10. With at(), a table that is too short throws
    // instead of being read past its end.
    template <typename T> const T* Descriptor(std::size_t index) const {
        return static_cast<const T*>(entries.at(index)->descriptor);
    }

    standin::SimulatedHost host;
    standin::PluginLibrary plugin{LUMEK_PLUGIN_PATH};
    // Starts at -1, so a ReadTable that leaves the count unwritten cannot pass for a table of 11
    // entries.
    std::int32_t count = -1;
    std::vector<const PIEDescriptor*> entries;
};

// What one function entry must hold. Both vectors need the same length, since the argument loop
// runs over the names and uses the same index for the types.
struct ExpectedFunction {
    std::size_t index;
    const char* name;
    std::int32_t resultType;
    std::vector<std::string> argumentNames;
    std::vector<std::int32_t> argumentTypes;
};

const ExpectedFunction ExpectedFunctions[] = {
    {0, "LUMEK_Run", 48, {}, {}},
    {3, "LUMEK_SetTemp", 48, {"Value"}, {48}},
    {4, "LUMEK_GetTemp", 48, {}, {}},
    {5, "LUMEK_InitArray", 48, {"Length"}, {32}},
    {6, "LUMEK_ArrayGet", 48, {"Index"}, {32}},
    {7, "LUMEK_ArraySet", 48, {"Index", "Value"}, {32, 48}},
    {8, "LUMEK_GetDirectory", 4160, {}, {}},
};

TEST_F(RegistrationTable, HasElevenEntriesInTableOrderWithTheirKinds) {
    // Fatal on purpose: the loop below indexes entries without a bounds check up to 10.
    ASSERT_EQ(count, 11);
    const char* names[] = {"LUMEK_Run",      "Run &LUMEK",      "New LUMEK Project...", "LUMEK_SetTemp",
                           "LUMEK_GetTemp",  "LUMEK_InitArray", "LUMEK_ArrayGet",       "LUMEK_ArraySet",
                           "LUMEK_GetDirectory", "FishNet",     "Lumek Post Proc..."};
    // Parallel to names: 1 goes with the function descriptors, 8 with the export, 16 with the
    // project and 2 with the two imports.
    const std::int32_t kinds[] = {1, 8, 16, 1, 1, 1, 1, 1, 1, 2, 2};
    for (std::size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(names[i]);
        const PIEDescriptor* e = entries[i];
        EXPECT_EQ(e->reserved0, 0);
        EXPECT_EQ(e->reserved1, 0);
        EXPECT_EQ(e->reserved2, 0);
        EXPECT_STREQ(e->name, names[i]);
        EXPECT_EQ(e->kind, kinds[i]);
        EXPECT_NE(e->descriptor, nullptr);
    }
}

TEST_F(RegistrationTable, SecondCallGivesTheSameTableAndCount) {
    std::int32_t secondCount = -1;
    const auto second = plugin.ReadTable(&secondCount);
    EXPECT_EQ(secondCount, 11);
    ASSERT_EQ(second.size(), entries.size());
    for (std::size_t i = 0; i < second.size(); ++i) {
        // Pointers are compared, so a second table with equal contents at other addresses would
        // fail.
        EXPECT_EQ(second[i], entries[i]);
        EXPECT_EQ(second[i]->descriptor, entries[i]->descriptor);
    }
}

TEST_F(RegistrationTable, FunctionDescriptorsCarryNamesArgumentsAndResultCodes) {
    for (const auto& expected : ExpectedFunctions) {
        SCOPED_TRACE(expected.name);
        const auto* f = Descriptor<FunctionPIEDescriptor>(expected.index);
        EXPECT_EQ(f->leadingWords[0], 2);
        EXPECT_EQ(f->leadingWords[1], 9);
        // Compares the two pointers, not the characters: descriptor and entry must refer to one
        // string.
        EXPECT_EQ(f->name, entries[expected.index]->name) << "the same text as the entry name";
        EXPECT_NE(f->callback, nullptr);
        EXPECT_EQ(f->resultType, expected.resultType);
        EXPECT_EQ(f->argumentCount, static_cast<std::int16_t>(expected.argumentNames.size()));
        EXPECT_EQ(f->reserved22, 0);
        // Both lists must exist even for a function without arguments, because their terminators
        // are read below.
        ASSERT_NE(f->argumentNames, nullptr);
        ASSERT_NE(f->argumentTypes, nullptr);
        for (std::size_t a = 0; a < expected.argumentNames.size(); ++a) {
            EXPECT_STREQ(f->argumentNames[a], expected.argumentNames[a].c_str());
            EXPECT_EQ(f->argumentTypes[a], expected.argumentTypes[a]);
        }
        // The lists end with a null name and a zero type, one past the counted arguments. For
        // LUMEK_ArraySet, with two arguments, that is index 2; for LUMEK_Run it is index 0.
        EXPECT_EQ(f->argumentNames[expected.argumentNames.size()], nullptr);
        EXPECT_EQ(f->argumentTypes[expected.argumentTypes.size()], 0);
        EXPECT_EQ(f->reserved32, 0);
        EXPECT_EQ(f->reserved36, 0);
        EXPECT_STREQ(f->category, "LUMEK");
        EXPECT_EQ(f->reserved44, 0);
    }
}

TEST_F(RegistrationTable, ArgumentListsAreSharedOnlyByInitArrayAndArrayGet) {
    const auto* init = Descriptor<FunctionPIEDescriptor>(5);
    const auto* get = Descriptor<FunctionPIEDescriptor>(6);
    // Index 5 and index 6 each take one argument of type 32 and share one type list, while their
    // names, "Length" and "Index", need separate lists.
    EXPECT_EQ(init->argumentTypes, get->argumentTypes);
    EXPECT_NE(init->argumentNames, get->argumentNames);

    std::vector<const void*> lists;
    for (const auto& expected : ExpectedFunctions) {
        const auto* f = Descriptor<FunctionPIEDescriptor>(expected.index);
        // The type list of entry 6 is left out because it is the one already added for entry 5 and
        // would fail the pairwise check. Seven functions with two lists each, less this one, give
        // 13 addresses that must all differ.
        if (expected.index != 6)
            lists.push_back(f->argumentTypes);
        lists.push_back(f->argumentNames);
    }
    for (std::size_t i = 0; i < lists.size(); ++i)
        for (std::size_t j = i + 1; j < lists.size(); ++j)
            EXPECT_NE(lists[i], lists[j]) << "lists " << i << " and " << j;
}

TEST_F(RegistrationTable, OneLumekTextForCategoryProjectTypeAndExport) {
    const auto* project = Descriptor<ProjectPIEDescriptor>(2);
    const auto* exportCommand = Descriptor<ExportPIEDescriptor>(1);
    EXPECT_STREQ(project->projectTypeName, "LUMEK");
    // Address comparison again: the project type name, the export's project type and the category
    // of each function are one string in the plug-in.
    EXPECT_EQ(project->projectTypeName, exportCommand->projectTypeName);
    for (const auto& expected : ExpectedFunctions)
        EXPECT_EQ(Descriptor<FunctionPIEDescriptor>(expected.index)->category, project->projectTypeName);
}

TEST_F(RegistrationTable, ProjectDescriptorHasItsWordsAndFiveCallbacks) {
    const auto* p = Descriptor<ProjectPIEDescriptor>(2);
    EXPECT_EQ(p->leadingWord, 3);
    EXPECT_EQ(p->projectTypeWord, 15);
    EXPECT_NE(p->newProject, nullptr);
    EXPECT_NE(p->editProject, nullptr);
    EXPECT_NE(p->releaseProject, nullptr);
    EXPECT_NE(p->saveProject, nullptr);
    EXPECT_NE(p->loadProject, nullptr);
}

TEST_F(RegistrationTable, ExportDescriptorHasItsMenuTextAndWords) {
    const auto* x = Descriptor<ExportPIEDescriptor>(1);
    EXPECT_EQ(x->leadingWord, 0);
    EXPECT_STREQ(x->menuText, "Run &LUMEK");
    EXPECT_EQ(x->commandWords[0], 2);
    EXPECT_EQ(x->commandWords[1], 33);
    EXPECT_NE(x->callback, nullptr);
    EXPECT_EQ(x->reserved20, 0);
    EXPECT_EQ(x->reserved24, 0);
}

TEST_F(RegistrationTable, ImportDescriptorsHaveTheirMenuTextsAndWords) {
    struct Expected {
        std::size_t index;
        const char* menu;
        std::int32_t commandWords[2];
    };
    // Entry 9 has the menu text "FishNet Mesh..." although its entry name is "FishNet"; for entry
    // 10 the two texts agree.
    for (const Expected& e : {Expected{9, "FishNet Mesh...", {0, 2}}, Expected{10, "Lumek Post Proc...", {8, 65535}}}) {
        SCOPED_TRACE(e.menu);
        const auto* m = Descriptor<ImportPIEDescriptor>(e.index);
        EXPECT_EQ(m->leadingWord, 2);
        EXPECT_STREQ(m->menuText, e.menu);
        EXPECT_EQ(m->commandWords[0], e.commandWords[0]);
        EXPECT_EQ(m->commandWords[1], e.commandWords[1]);
        EXPECT_EQ(m->reserved16, 0);
        EXPECT_NE(m->callback, nullptr);
        EXPECT_EQ(m->reserved24, 0);
        EXPECT_EQ(m->reserved28, 0);
    }
}

#if UINTPTR_MAX == 0xFFFFFFFFu
// The 32-bit layout, read as the host reads it: little-endian words at fixed offsets.
std::uint32_t WordAt(const void* record, std::size_t offset) {
    std::uint32_t word;
    // Copying the bytes reads the word without treating the record as an array of integers, which
    // the aliasing rules would not allow.
    std::memcpy(&word, static_cast<const unsigned char*>(record) + offset, 4);
    return word;
}
std::uint16_t HalfWordAt(const void* record, std::size_t offset) {
    std::uint16_t half;
    std::memcpy(&half, static_cast<const unsigned char*>(record) + offset, 2);
    return half;
}
// The narrowing loses nothing, since this block is compiled only where pointers have 32 bits.
std::uint32_t AddressOf(const void* p) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)); }

TEST_F(RegistrationTable, RecordsHaveThe32BitLayoutByteForByte) {
    // An entry is six words: three zeros, then name, kind and descriptor at 12, 16 and 20.
    // Comparing them with the struct's own fields ties the declared layout to the offsets.
    for (const PIEDescriptor* e : entries) {
        EXPECT_EQ(WordAt(e, 0), 0u);
        EXPECT_EQ(WordAt(e, 4), 0u);
        EXPECT_EQ(WordAt(e, 8), 0u);
        EXPECT_EQ(WordAt(e, 12), AddressOf(e->name));
        EXPECT_EQ(WordAt(e, 16), static_cast<std::uint32_t>(e->kind));
        EXPECT_EQ(WordAt(e, 20), AddressOf(e->descriptor));
    }
    const void* set = entries[7]->descriptor; // LUMEK_ArraySet
    EXPECT_EQ(WordAt(set, 0), 2u);
    EXPECT_EQ(WordAt(set, 4), 9u);
    EXPECT_EQ(WordAt(set, 8), AddressOf(entries[7]->name));
    EXPECT_EQ(WordAt(set, 16), 48u);
    // The word at 20 is split into two halves: the argument count, 2 here, and a zero at 22.
    EXPECT_EQ(HalfWordAt(set, 20), 2u);
    EXPECT_EQ(HalfWordAt(set, 22), 0u);
    // The stored word is turned back into a pointer, so the list is reached through the raw record
    // and not through the struct field.
    const auto* names = reinterpret_cast<const char* const*>(static_cast<std::uintptr_t>(WordAt(set, 24)));
    EXPECT_STREQ(names[1], "Value");
    const auto* types = reinterpret_cast<const std::int32_t*>(static_cast<std::uintptr_t>(WordAt(set, 28)));
    EXPECT_EQ(types[0], 32);
    EXPECT_EQ(types[1], 48);
    EXPECT_EQ(WordAt(set, 32), 0u);
    EXPECT_EQ(WordAt(set, 36), 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(WordAt(set, 40))), "LUMEK");
    EXPECT_EQ(WordAt(set, 44), 0u);

    const void* project = entries[2]->descriptor;
    EXPECT_EQ(WordAt(project, 0), 3u);
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(WordAt(project, 4))), "LUMEK");
    EXPECT_EQ(WordAt(project, 8), 15u);
    // Five words, at 12, 16, 20, 24 and 28, one for each project callback.
    for (std::size_t offset = 12; offset <= 28; offset += 4)
        EXPECT_NE(WordAt(project, offset), 0u) << "callback at " << offset;

    const void* exportCommand = entries[1]->descriptor;
    EXPECT_EQ(WordAt(exportCommand, 0), 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(WordAt(exportCommand, 4))),
                 "Run &LUMEK");
    EXPECT_EQ(WordAt(exportCommand, 8), 2u);
    EXPECT_EQ(WordAt(exportCommand, 12), 33u);
    EXPECT_NE(WordAt(exportCommand, 16), 0u);
    EXPECT_EQ(WordAt(exportCommand, 20), 0u);
    EXPECT_EQ(WordAt(exportCommand, 24), 0u);
    // The last word of the export record holds the same address as the project's type name at
    // offset 4.
    EXPECT_EQ(WordAt(exportCommand, 28), WordAt(project, 4));

    const void* post = entries[10]->descriptor;
    EXPECT_EQ(WordAt(post, 0), 2u);
    EXPECT_EQ(WordAt(post, 8), 8u);
    EXPECT_EQ(WordAt(post, 12), 65535u);
    // In an import record the zero word comes before the callback, at 16 and 20; in the export
    // record above the callback is at 16 and the zero follows.
    EXPECT_EQ(WordAt(post, 16), 0u);
    EXPECT_NE(WordAt(post, 20), 0u);
    EXPECT_EQ(WordAt(post, 24), 0u);
    EXPECT_EQ(WordAt(post, 28), 0u);
}
#endif

} // namespace
