// The parameter table, the project text's order, the values text's keys and the export's macros
// agree: every parameter where it must be, once, in the specified order, of its kind.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/NumberFormat.h"
#include "project/Parameters.h"
#include "project/ProjectData.h"
#include "run/ModelInputExport.h"
#include "templates/DefaultValues.h"

namespace {

enum Kind { I, R, S };
struct Specified {
    const char* name;
    Kind kind;
};

// The record's field order, which the project text, the values text and the export follow.
const Specified Order[] = {
    {"NTOBS", I},  {"SIMULA", S}, {"TITLE1", S}, {"TITLE2", S}, {"GNUP", R},   {"GNUU", R},   {"IREAD", I},
    {"ISSFLO", I}, {"ISSTRA", I}, {"ISTORE", I}, {"IUNSAT", I}, {"UP", R},     {"DELT", R},   {"DTMAX", R},
    {"ITCYC", I},  {"ITMAX", I},  {"NPCYC", I},  {"NUCYC", I},  {"DTMULT", R}, {"TMAX", R},   {"KBUDG", I},
    {"KELMNT", I}, {"KINCID", I}, {"KNODAL", I}, {"KPLOTP", I}, {"KPLOTU", I}, {"KVEL", I},   {"NPRINT", I},
    {"ITRMAX", I}, {"RPMAX", R},  {"RUMAX", R},  {"COMPFL", R}, {"CW", R},     {"DRWDU", R},  {"RHOW0", R},
    {"SIGMAW", R}, {"URHOW0", R}, {"VISCO", R},  {"ADSMOD", S}, {"CHI1", R},   {"CHI2", R},   {"COMPMA", R},
    {"CS", R},     {"RHOS", R},   {"SIGMAS", R}, {"GRAVX", R},  {"GRAVY", R},  {"PRODF0", R}, {"PRODF1", R},
    {"PRODS0", R}, {"PRODS1", R}, {"IDIREC", I}, {"NCHAPI", I}, {"NCHAPL", I}, {"NLINPI", I}, {"PBASE", R},
    {"UBASE", R},  {"NOBCYC", I}, {"TSTART", R},
};

// The keys of the values text and the macros of the export share this form: NTOBS becomes
// "@NTOBS@" in both.
std::string Macro(const char* name) { return std::string("@") + name + "@"; }

// A record in which the i-th parameter of the specified order holds a value that tells its place.
struct Marked {
    CProjectData record;
    // texts[i] belongs to Order[i], not to row i of the table, so it still serves as the
    // expectation when the table's own order is wrong.
    std::vector<std::string> texts; // each value as the project text writes it
};

// The row of the table named so; the test fails when there is none.
const lumek::Parameter& Row(const char* name) {
    // The names are compared as std::string, since == on two const char* would compare addresses.
    for (const lumek::Parameter& p : lumek::Parameters)
        if (std::string(p.name) == name)
            return p;
    // ADD_FAILURE records the failure and goes on, so the first row is returned to give the caller
    // a valid reference.
    ADD_FAILURE() << name << " is not in the table";
    return lumek::Parameters[0];
}

Marked MarkedRecord() {
    Marked m;
    // No two parameters get the same value, so one that lands in another's place shows: NTOBS (i =
    // 0) holds 1000, SIMULA (i = 1) "v1", GNUP (i = 4) 4.25.
    for (std::size_t i = 0; i < std::size(Order); ++i) {
        const lumek::Parameter& p = Row(Order[i].name);
        if (p.integer) {
            m.record.*p.integer = static_cast<std::int32_t>(1000 + i);
            m.texts.push_back(lumek::FormatInteger(1000 + static_cast<std::int64_t>(i)));
        } else if (p.real) {
            // A quarter is exact in binary, so the text of 15 digits reads back as the very same
            // double.
            m.record.*p.real = 0.25 + static_cast<double>(i);
            m.texts.push_back(lumek::FormatGeneral(0.25 + static_cast<double>(i), 15, 3));
        } else {
            m.record.*p.text = "v" + lumek::FormatInteger(static_cast<std::int64_t>(i));
            m.texts.push_back(m.record.*p.text);
        }
    }
    return m;
}

TEST(ParameterTable, HoldsEveryParameterInTheSpecifiedOrderWithItsKind) {
    // The loop ends with the shorter list, which keeps both indexes in range; a difference in
    // length is reported by name below.
    for (std::size_t i = 0; i < lumek::ParameterCount && i < std::size(Order); ++i) {
        const lumek::Parameter& p = lumek::Parameters[i];
        // This check is fatal because one missing row shifts all rows after it, and each of those
        // would fail as well.
        ASSERT_EQ(std::string(p.name), Order[i].name)
            << "row " << i << ", where the project text has " << Order[i].name;
        // The three checks together demand that exactly one of the pointers is set, and that it is
        // the one of the specified kind.
        EXPECT_EQ(p.integer != nullptr, Order[i].kind == I) << p.name;
        EXPECT_EQ(p.real != nullptr, Order[i].kind == R) << p.name;
        EXPECT_EQ(p.text != nullptr, Order[i].kind == S) << p.name;
    }
    if (lumek::ParameterCount > std::size(Order))
        ADD_FAILURE() << "the row " << lumek::Parameters[std::size(Order)].name
                      << " has no place in the project text";
    if (lumek::ParameterCount < std::size(Order))
        ADD_FAILURE() << Order[lumek::ParameterCount].name << " has no row";
}

TEST(ParameterTable, TheProjectTextWritesTheParametersInTheSpecifiedOrder) {
    const Marked m = MarkedRecord();
    std::string text;
    m.record.WriteProjectText(text);
    // The 3 is the version; the six zeros are the project type and the five configuration numbers,
    // which MarkedRecord leaves initial.
    const std::string head = "KESP-LUMEK 3 0 0 0 0 0 0 "; // a Specific project's configuration
    ASSERT_EQ(text.substr(0, head.size()), head);
    std::size_t at = head.size();
    for (std::size_t i = 0; i < std::size(Order); ++i) {
        SCOPED_TRACE(Order[i].name);
        std::string expected = m.texts[i];
        // A string is written as its length, a blank and its characters with no blank after them,
        // "v1" as "2 v1"; a number is followed by a blank, as in "1000 ".
        if (Order[i].kind == S)
            expected = lumek::FormatInteger(static_cast<std::int64_t>(expected.size())) + " " + expected;
        else
            expected += " ";
        // The position moves only over text that has matched, so it never passes the end, where
        // substr would throw.
        ASSERT_EQ(text.substr(at, expected.size()), expected) << text.substr(at);
        at += expected.size();
    }
    EXPECT_EQ(at, text.size());
}

TEST(ParameterTable, TheValuesTextHasAKeyForEveryParameterInTheSpecifiedOrder) {
    // Fatal, because the loop below indexes ValueKeys by the positions of Order.
    ASSERT_EQ(lumek::ValueKeyCount, std::size(Order));
    const Marked m = MarkedRecord();
    std::string values;
    for (std::size_t i = 0; i < std::size(Order); ++i) {
        EXPECT_EQ(std::string(lumek::ValueKeys[i].key), Macro(Order[i].name));
        values += Macro(Order[i].name) + " " + m.texts[i] + "\n";
    }
    CProjectData read;
    // The values go into a fresh record whose configuration is initial, as in the marked one, so
    // the two whole project texts can be compared.
    lumek::ReadDefaultValues(read, values);
    std::string written, expected;
    read.WriteProjectText(written);
    m.record.WriteProjectText(expected);
    EXPECT_EQ(written, expected) << "every key fills its own parameter";
}

TEST(ParameterTable, TheExportFillsAMacroForEveryParameterInTheSpecifiedOrder) {
    ASSERT_EQ(lumek::ParameterMacros.size(), std::size(Order));
    const Marked m = MarkedRecord();
    std::string text = std::string(lumek::RunMacro) + "|";
    std::string expected = "1|";
    for (std::size_t i = 0; i < std::size(Order); ++i) {
        EXPECT_EQ(std::string(lumek::ParameterMacros[i].name), Macro(Order[i].name));
        text += Macro(Order[i].name) + "|";
        expected += lumek::ParameterMacroValue(m.record, lumek::ParameterMacros[i]) + "|";
        // Reals are expected here without the third argument that the project text's format takes,
        // so m.texts serves only the integers and strings.
        EXPECT_EQ(lumek::ParameterMacroValue(m.record, lumek::ParameterMacros[i]),
                  Order[i].kind == R ? lumek::FormatGeneral(0.25 + static_cast<double>(i), 15) : m.texts[i]);
    }
    lumek::FillExportTemplate(text, m.record, 0);
    EXPECT_EQ(text, expected);
}

} // namespace
