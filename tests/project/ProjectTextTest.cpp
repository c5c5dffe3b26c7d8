/*
 * Checks how CProjectData is written as project text and read back, and the save and load
 * callbacks around that. Exact texts pin down the writer; round trips and hand-written texts of
 * each version's layout pin down the reader, along with the position where it stops and the
 * message it shows for an outdated version. Damaged texts show that an unreadable item costs its
 * own field while later ones stay in place. Most comparisons go through FirstDifference, which
 * compares reals by their 15-digit text. Tests that look at messages install a simulated host
 * before they read.
 */
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "project/ProjectData.h"
#include "project/ProjectText.h"
#include "project/ProjectTextRoundTrip.h"
#include "project/ProjectTextSamples.h"
#include "simhost/SimulatedHost.h"

namespace {

using lumek::testing::FirstDifference;
using lumek::testing::IntegerFields;
using lumek::testing::RealFields;

// The writer appends to the string it is given, so the text starts out empty here.
std::string Write(const CProjectData& record) {
    std::string text;
    record.WriteProjectText(text);
    return text;
}

// The values sit at the edges of the format: 32-bit limits, reals that need rounding or an
// exponent, and strings with outer blanks, a line feed or nothing in them. The test of the exact
// text, the one of the runtime spellings and the save and load test build on this record, so a
// change here must be followed in the expected text.
CProjectData KnownRecord() {
    CProjectData r;
    // Type 0 makes the writer include the configuration. The numbers 21 to 25 follow the order of
    // the text (flow, mesh, thickness, orientation, transport), which is not the order of the
    // members.
    r.ProjectType = 0;
    r.FlowConditions = 21;
    r.MeshDesign = 22;
    r.ModelThickness = 23;
    r.Orientation = 24;
    r.TransportConditions = 25;
    r.NTOBS = -7;
    r.SIMULA = "LUMEK SOLUTE TRANSPORT";
    // Two blanks, "Title", a line feed, "line" and two blanks make the 14 characters that the
    // expected text states as the length.
    r.TITLE1 = "  Title\nline  ";
    r.TITLE2 = "";
    r.GNUP = 0.1;
    // An exponent below -4 brings the exponent form, here with three exponent digits: 1e-005.
    r.GNUU = 1e-5;
    r.IREAD = -1;
    r.ISSFLO = 0;
    r.ISSTRA = 1;
    r.ISTORE = 9999;
    r.IUNSAT = std::numeric_limits<std::int32_t>::min();
    r.UP = 0.5;
    // Rounded to 15 significant digits, this is written as 0.333333333333333.
    r.DELT = 1.0 / 3;
    r.DTMAX = 1e20;
    r.ITCYC = std::numeric_limits<std::int32_t>::max();
    r.ITMAX = 1;
    r.NPCYC = 2;
    r.NUCYC = 3;
    r.DTMULT = 123456789012345678.0;
    r.TMAX = -2.5e-300;
    r.KBUDG = 11;
    r.KELMNT = 12;
    r.KINCID = 13;
    r.KNODAL = 14;
    r.KPLOTP = 15;
    r.KPLOTU = 16;
    r.KVEL = 17;
    r.NPRINT = 18;
    r.ITRMAX = 19;
    r.RPMAX = 1e-3;
    r.RUMAX = 1e-4;
    r.COMPFL = 4.47e-10;
    r.CW = 4182;
    r.DRWDU = 700;
    r.RHOW0 = 1000;
    r.SIGMAW = 0.6;
    r.URHOW0 = 0;
    r.VISCO = 0.001;
    r.ADSMOD = "NONE      ";
    // The sign of a negative zero is kept in the text, as "-0".
    r.CHI1 = -0.0;
    // With 15 significant digits the exponent form starts at 1e15, so this is written as 1e+015,
    // while the 1e14 of COMPMA is written out as 100000000000000.
    r.CHI2 = 1e15;
    r.COMPMA = 1e14;
    r.CS = 123456.789;
    r.RHOS = 2650;
    r.SIGMAS = 0;
    r.GRAVX = 0;
    r.GRAVY = -9.81;
    r.PRODF0 = 1.5;
    r.PRODF1 = -1.5;
    r.PRODS0 = 2.25;
    r.PRODS1 = 1e100;
    r.IDIREC = 31;
    r.NCHAPI = 32;
    r.NCHAPL = 33;
    r.NLINPI = 34;
    r.PBASE = 100;
    r.UBASE = 200;
    r.NOBCYC = 5;
    r.TSTART = 86400;
    // This list is not saved; it is filled here so that the exact text would show it if it were
    // ever written.
    r.SubstitutionList = "@NOT@ saved\n";
    return r;
}

TEST(ProjectTextWriter, WritesAKnownRecordExactly) {
    // Strings carry their length in front and no blank behind, so the next item follows at once:
    // the 14 after TRANSPORT is the length of TITLE1, and an empty TITLE2 is just "0 ".
    const std::string expected =
        "KESP-LUMEK 3 0 21 22 23 24 25 -7 22 LUMEK SOLUTE TRANSPORT14   Title\nline  0 "
        "0.1 1e-005 -1 0 1 9999 -2147483648 0.5 0.333333333333333 1e+020 2147483647 1 2 3 "
        "1.23456789012346e+017 -2.5e-300 11 12 13 14 15 16 17 18 19 "
        "0.001 0.0001 4.47e-010 4182 700 1000 0.6 0 0.001 10 NONE      "
        "-0 1e+015 100000000000000 123456.789 2650 0 0 -9.81 1.5 -1.5 2.25 1e+100 "
        "31 32 33 34 100 200 5 86400 ";
    EXPECT_EQ(Write(KnownRecord()), expected);
}

TEST(ProjectTextWriter, AppendsAndWritesNoConfigurationForAGeneralProject) {
    // The text in front must survive, which shows that the writer appends and does not replace.
    std::string text = "before|";
    CProjectData general;
    general.ProjectType = 1;
    // This value differs from zero, so it would show in the text if a General project's
    // configuration were written.
    general.Orientation = 1;
    general.WriteProjectText(text);
    std::string expected = "before|KESP-LUMEK 3 1 ";
    // An empty string is written as its length 0 and a blank, the same two characters as a number
    // that is zero, so one piece serves all 59 parameters.
    for (int i = 0; i < 59; ++i) // NTOBS, three strings, the values of items 6 to 18 with ADSMOD
        expected += "0 ";
    EXPECT_EQ(text, expected);
}

// A record with every field set: integers negative and distinct, reals that need 15 digits and
// more, strings with outer blanks, a line feed and an empty one.
struct RealCase {
    double written;
    double readBack; // what 15 significant digits give
};
const RealCase RealCases[] = {
    {0.1, 0.1},
    {1.0 / 3, 0.333333333333333},
    {-2.0 / 3 * 1e-7, -6.66666666666667e-08},
    {-123456789.123456789, -123456789.123457},
    {1e-300, 1e-300},
    {6.02214076e23, 6.02214076e23},
    {98765.4321098765432, 98765.4321098766},
    {-1e-5, -1e-5},
};

// The integers count down from -1001, so each field holds its own number and a swap of two shows.
// The reals go through RealCases again and again, as there are more real fields than cases.
CProjectData DistinctiveRecord(std::int32_t projectType) {
    CProjectData r;
    std::int32_t next = -1001;
    for (const auto& f : IntegerFields)
        r.*f.member = next--;
    // This must come after the loop, because ProjectType is one of IntegerFields and has just been
    // given a number from the countdown.
    r.ProjectType = projectType;
    std::size_t i = 0;
    for (const auto& f : RealFields)
        r.*f.member = RealCases[i++ % std::size(RealCases)].written;
    r.SIMULA = "  leading blanks";
    r.TITLE1 = "trailing blanks  ";
    r.TITLE2 = "first line\nsecond line";
    r.ADSMOD = "";
    return r;
}

class ProjectTextRoundTrip : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(ProjectTextRoundTrip, GivesBackEveryFieldWithRealsAt15Digits) {
    const CProjectData original = DistinctiveRecord(GetParam());
    const std::string text = Write(original);
    CProjectData read;
    std::size_t end = 0;
    read.ReadProjectText(nullptr, text.c_str(), end);
    // Reading stops just behind the last value, so the blank that the writer puts after it is the
    // one character left.
    EXPECT_EQ(end, text.size() - 1);

    CProjectData expected = original;
    // For a General project the text has no configuration, so the record read keeps its initial
    // zeros in those five members, whatever the original held.
    if (GetParam() != 0) // only a Specific project carries its configuration
        for (auto member : {&CProjectData::Orientation, &CProjectData::FlowConditions,
                            &CProjectData::TransportConditions, &CProjectData::ModelThickness,
                            &CProjectData::MeshDesign})
            expected.*member = 0;
    // The index starts anew and runs over RealFields in the same order as in DistinctiveRecord, so
    // each field meets its own case again. The comparison is with readBack, since 1.0 / 3, for
    // example, comes back as 0.333333333333333.
    std::size_t i = 0;
    for (const auto& f : RealFields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(read.*f.member, RealCases[i++ % std::size(RealCases)].readBack);
    }
    for (const auto& f : IntegerFields)
        EXPECT_EQ(read.*f.member, expected.*f.member) << f.name;
    EXPECT_EQ(read.SIMULA, expected.SIMULA);
    EXPECT_EQ(read.TITLE1, expected.TITLE1);
    EXPECT_EQ(read.TITLE2, expected.TITLE2);
    EXPECT_EQ(read.ADSMOD, "");
    EXPECT_EQ(read.SubstitutionList, "") << "the substitution list is not saved";
}

INSTANTIATE_TEST_SUITE_P(GeneralAndSpecific, ProjectTextRoundTrip, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param == 1 ? "General" : "Specific"; });

// The two infinities come first among the reals and the NaN is the last value of the text, so the
// end position also shows that its spelling was read whole.
TEST(ProjectTextRoundTripOfKnownRecord, NonFiniteRealsSurvive) {
    CProjectData r = KnownRecord();
    r.GNUP = std::numeric_limits<double>::infinity();
    r.GNUU = -std::numeric_limits<double>::infinity();
    r.TSTART = std::numeric_limits<double>::quiet_NaN();
    const std::string text = Write(r);
    CProjectData read;
    std::size_t end = 0;
    read.ReadProjectText(nullptr, text.c_str(), end);
    EXPECT_EQ(end, text.size() - 1);
    EXPECT_EQ(read.GNUP, r.GNUP);
    EXPECT_EQ(read.GNUU, r.GNUU);
    // NaN is unequal to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(read.TSTART));
}

// Project texts saved by a build on the Windows C runtime spell infinities and NaN as that
// runtime's printf does: "%.15g" gives 1.#INF, -1.#INF, 1.#QNAN, -1.#IND; with a fixed or
// exponent conversion the same with zeros (and an exponent) after them.
struct RuntimeSpellingCase {
    const char* spelling;
    double value;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the spelling in its
// messages; without it the bytes of the struct would be shown.
void PrintTo(const RuntimeSpellingCase& c, std::ostream* os) { *os << c.spelling; }

class ProjectTextRuntimeSpellings : public ::testing::TestWithParam<RuntimeSpellingCase> {};

// The text is written with ordinary numbers as placeholders, which are then replaced by the
// spelling under test. If the reader took too few or too many characters of a spelling, the fields
// after it would shift and FirstDifference would name the first one that is wrong.
TEST_P(ProjectTextRuntimeSpellings, ReadAsNonFiniteAndEveryLaterFieldStaysInPlace) {
    const RuntimeSpellingCase& c = GetParam();
    // Placeholders that the writer spells as one token each, put where a shifted field would show:
    // before integers, before a string, before a real, and last.
    const std::pair<double CProjectData::*, const char*> places[] = {
        {&CProjectData::GNUU, " 777001 "},  {&CProjectData::DTMAX, " 777002 "}, {&CProjectData::VISCO, " 777003 "},
        {&CProjectData::CHI2, " 777004 "},  {&CProjectData::UBASE, " 777005 "}, {&CProjectData::TSTART, " 777006 "},
    };
    CProjectData written = KnownRecord();
    // The list is not saved, so left filled it would count as a difference after reading.
    written.SubstitutionList.clear();
    CProjectData expected = written;
    for (const auto& [member, token] : places) {
        // atof skips the blank in front and stops at the one behind, so " 777001 " gives 777001,
        // which the writer spells with the same digits.
        written.*member = std::atof(token);
        expected.*member = c.value;
    }
    std::string text = Write(written);
    for (const auto& [member, token] : places) {
        // The blanks belong to the token, so only a whole item can match. Each token is looked up
        // afresh, because the replacements before it have changed the positions.
        const std::size_t at = text.find(token);
        ASSERT_NE(at, std::string::npos) << token;
        text.replace(at, std::strlen(token), std::string(" ") + c.spelling + " ");
    }
    CProjectData read;
    std::size_t end = 0;
    read.ReadProjectText(nullptr, text.c_str(), end);
    // This comparison goes by the formatted text of the reals, so a NaN that was read can agree
    // with the expected one, which == would never allow.
    EXPECT_EQ(FirstDifference(read, expected), "") << text;
    EXPECT_EQ(end, text.size() - 1);
    // The same text must also pass through a further cycle of writing and reading without change.
    EXPECT_EQ(lumek::testing::RoundTripFault(text.c_str()), "");
}

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Spellings, ProjectTextRuntimeSpellings,
    ::testing::Values(RuntimeSpellingCase{"1.#INF", Infinity}, RuntimeSpellingCase{"-1.#INF", -Infinity},
                      RuntimeSpellingCase{"1.#QNAN", NaN}, RuntimeSpellingCase{"-1.#QNAN", -NaN},
                      RuntimeSpellingCase{"-1.#IND", -NaN}, RuntimeSpellingCase{"1.#IND", NaN},
                      RuntimeSpellingCase{"1.#SNAN", NaN}, RuntimeSpellingCase{"1.#INF00", Infinity},
                      RuntimeSpellingCase{"-1.#IND00", -NaN}, RuntimeSpellingCase{"1.#QNAN0", NaN},
                      RuntimeSpellingCase{"-1.#INF00e+000", -Infinity}, RuntimeSpellingCase{"1.#QNAN0e+000", NaN}),
    [](const auto& info) {
        // Test names may not hold signs or dots, so a minus becomes M and other such characters an
        // underscore: "-1.#INF" gives M1__INF.
        std::string name;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have.
        for (const char* p = info.param.spelling; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : *p == '-' ? 'M' : '_';
        return name;
    });

const std::string& Rest = lumek::testing::ItemsAfterTheTitles;

// The record that ItemsAfterTheTitles holds: the integers after NTOBS are 1, 2, 3, ... and the
// reals 1.5, 2.5, 3.5, ... in the order of the text, ADSMOD is "NONE".
CProjectData RecordOfItemsAfterTheTitles() {
    // Only the fields that the sample text covers are filled; the configuration, NTOBS and the
    // titles stay initial for ExpectedOf to set. This relies on IntegerFields and RealFields
    // listing the fields after NTOBS in the order of the text.
    CProjectData r;
    bool afterNtobs = false;
    std::int32_t integer = 1;
    for (const auto& f : IntegerFields) {
        if (afterNtobs)
            r.*f.member = integer++;
        // The flag is set after the assignment, so NTOBS itself is left out and the next field,
        // IREAD, gets 1; the last one, NOBCYC, gets 23.
        afterNtobs = afterNtobs || f.member == &CProjectData::NTOBS;
    }
    double real = 1.5;
    for (const auto& f : RealFields) {
        r.*f.member = real;
        real += 1;
    }
    r.ADSMOD = "NONE";
    return r;
}

// Every version number is read with one of three layouts: 1 or less (from NTOBS on, without the
// configuration and the second title), 2 (without the second title), 3 or more (the whole text).
enum class Layout { UpToVersion1 = 1, Version2 = 2, FromVersion3 = 3 };

// The items after the version number in a layout, written out by hand: a Specific project with
// the configuration 21 22 23 24 25 (flow, mesh, thickness, orientation, transport), NTOBS -4, the
// titles "ab", "cde" and, where the layout has it, "fg".
std::string ItemsOf(Layout layout) {
    switch (layout) {
    case Layout::UpToVersion1:
        // Each layout starts with the blank that ends the version number. The last title runs
        // straight into the first real, "cde1.5", since a string ends by its length and not by a
        // blank.
        return " -4 2 ab3 cde" + Rest;
    case Layout::Version2:
        return " 0 21 22 23 24 25 -4 2 ab3 cde" + Rest;
    // This layout leaves the switch, so that the function ends in a return statement.
    case Layout::FromVersion3:
        break;
    }
    return " 0 21 22 23 24 25 -4 2 ab3 cde2 fg" + Rest;
}

struct VersionCase {
    const char* name;
    std::string text;
    Layout layout;
};

// A failure shows the name of the case in place of its long text.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

// The items bring their own blank in front, so version "2" gives "KESP-LUMEK 2 0 21 22" and so on.
VersionCase Tagged(const char* name, const std::string& version, Layout layout) {
    return {name, "KESP-LUMEK " + version + ItemsOf(layout), layout};
}

CProjectData ExpectedOf(const VersionCase& c, std::int32_t projectType) {
    CProjectData r = RecordOfItemsAfterTheTitles();
    r.NTOBS = -4;
    r.SIMULA = "ab";
    r.TITLE1 = "cde";
    // The oldest layout holds no project type, so the argument has no effect there and the type
    // stays at its initial 0.
    if (c.layout != Layout::UpToVersion1) {
        r.ProjectType = projectType;
        // A General project's text goes from the type straight to NTOBS, so its configuration
        // stays zero.
        if (projectType == 0) {
            r.FlowConditions = 21;
            r.MeshDesign = 22;
            r.ModelThickness = 23;
            r.Orientation = 24;
            r.TransportConditions = 25;
        }
    }
    if (c.layout == Layout::FromVersion3)
        r.TITLE2 = "fg";
    return r;
}

class ProjectTextVersions : public ::testing::TestWithParam<VersionCase> {
protected:
    // The host must be in place before the first read, since an outdated version brings a message
    // while the text is being read.
    void SetUp() override { host.Install(); }

    // Reads the text and checks every field against the layout's record, where reading ended and
    // the message, which every layout but the last brings.
    void ExpectRead(const std::string& text, const CProjectData& expected, Layout layout) {
        // One test calls this twice, for a Specific and a General project; without clearing, the
        // second call would find two messages and fail.
        host.messages.clear();
        host.calls.clear();
        CProjectData r;
        std::size_t end = 0;
        r.ReadProjectText(host.Handle(), text.c_str(), end);
        EXPECT_EQ(FirstDifference(r, expected), "") << text;
        EXPECT_EQ(end, text.size() - 1) << "just after the last value, before its blank";
        if (layout != Layout::FromVersion3) {
            // Fatal, because the next line takes the first message.
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0], lumek::testing::OutdatedVersionMessage);
            const auto calls = host.CallsOf(60);
            ASSERT_EQ(calls.size(), 1u);
            // The message must go to the host whose handle was given to ReadProjectText.
            EXPECT_EQ(calls[0]->handle, reinterpret_cast<std::uintptr_t>(host.Handle()));
        } else {
            EXPECT_TRUE(host.messages.empty());
        }
    }

    standin::SimulatedHost host;
};

TEST_P(ProjectTextVersions, ReadWhatTheVersionCarriesAndKeepTheRestInitial) {
    const VersionCase& c = GetParam();
    {
        SCOPED_TRACE("Specific");
        ExpectRead(c.text, ExpectedOf(c, 0), c.layout);
    }
    // Where the layout has a project type, a General project's type is followed by NTOBS.
    const std::string configuration = " 0 21 22 23 24 25 ";
    const std::size_t at = c.text.find(configuration);
    // Only the oldest layout may lack the configuration. Without this check, a change to the
    // sample text could make the search fail and silently skip the General half of the test.
    ASSERT_EQ(at == std::string::npos, c.layout == Layout::UpToVersion1);
    if (at != std::string::npos) {
        SCOPED_TRACE("General");
        // The parameter is const, so the replacement works on a copy. The text of version 2 then
        // begins "KESP-LUMEK 2 1 -4 2 ab".
        ExpectRead(std::string(c.text).replace(at, configuration.size(), " 1 "), ExpectedOf(c, 1), c.layout);
    }
}

// 32-bit versions saturate: a number beyond them, of any size, is read as the nearest 32-bit one,
// never wrapped into another layout (-4294967294 and 4294967298 would wrap to 2).
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    AllVersions, ProjectTextVersions,
    ::testing::Values(
        Tagged("BelowEvery32BitNumber", "-99999999999", Layout::UpToVersion1),
        Tagged("MinusTwoTo32PlusTwo", "-4294967294", Layout::UpToVersion1),
        Tagged("Smallest32Bit", "-2147483648", Layout::UpToVersion1),
        Tagged("Negative", "-3", Layout::UpToVersion1),
        Tagged("MinusOne", "-1", Layout::UpToVersion1),
        Tagged("MinusZero", "-0", Layout::UpToVersion1),
        Tagged("Version0", "0", Layout::UpToVersion1),
        Tagged("Version1", "1", Layout::UpToVersion1),
        Tagged("Version1WithLeadingZeros", "0001", Layout::UpToVersion1),
        Tagged("Version2", "2", Layout::Version2),
        Tagged("Version2WithPlus", "+2", Layout::Version2),
        Tagged("Version3", "3", Layout::FromVersion3),
        Tagged("Version4", "4", Layout::FromVersion3),
        Tagged("Version9", "9", Layout::FromVersion3),
        Tagged("Largest32Bit", "2147483647", Layout::FromVersion3),
        Tagged("TwoTo32PlusTwo", "4294967298", Layout::FromVersion3),
        Tagged("BeyondEvery64BitNumber", "123456789012345678901234567890", Layout::FromVersion3),
        VersionCase{"TenthCharacterNotCompared", "KESP-LUMEX 3" + ItemsOf(Layout::FromVersion3), Layout::FromVersion3},
        VersionCase{"Untagged", ItemsOf(Layout::UpToVersion1).substr(1), Layout::UpToVersion1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Texts that are cut short or damaged: what is read, what stays initial, where reading ends.
struct MalformedCase {
    const char* name;
    std::string text;
    // The position where reading must end, counted in characters from the start of the text.
    std::size_t end;
    // Looks at the fields that matter for the case, after the end position has been compared.
    std::function<void(const CProjectData&)> check;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class ProjectTextMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ProjectTextMalformed, KeepsUnreadableFieldsInitialAndStaysInsideTheText) {
    const MalformedCase& c = GetParam();
    // The text lives in a buffer of exactly its size, so the address sanitizer sees any read past it.
    auto buffer = std::make_unique<char[]>(c.text.size() + 1);
    // The added one copies the terminating zero, by which the reader finds the end of the text.
    std::memcpy(buffer.get(), c.text.c_str(), c.text.size() + 1);
    CProjectData r;
    // A value that no case expects, so the reader has to set the position itself, even to 0 for
    // the empty text.
    std::size_t end = 12345;
    r.ReadProjectText(nullptr, buffer.get(), end);
    EXPECT_EQ(end, c.end);
    c.check(r);
}

// An empty FirstDifference from a fresh record means that no field in its lists was changed.
void ExpectAllInitial(const CProjectData& r) { EXPECT_EQ(FirstDifference(r, CProjectData{}), ""); }

// These 18 characters hold the version, the General type and NTOBS, so whatever a case appends
// starts at the length of SIMULA.
const std::string V3General = "KESP-LUMEK 3 1 -4 ";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectTextMalformed,
    ::testing::Values(
        MalformedCase{"Empty", "", 0, ExpectAllInitial},
        MalformedCase{"OnlyTheComparedPartOfTheTag", "KESP-LUME", 9, ExpectAllInitial},
        MalformedCase{"NinthCharacterDiffersSoReadFromTheFirst", "KESP-LUMzK -4 2 ab", 18,
                      [](const CProjectData& r) {
                          // Without the tag the text is read from its first character in the
                          // oldest layout: "KESP-LUMzK" is no integer and leaves NTOBS at 0, -4
                          // becomes the length of SIMULA and takes no characters, and "2 ab" fills
                          // TITLE1.
                          EXPECT_EQ(r.NTOBS, 0);
                          EXPECT_EQ(r.SIMULA, "");
                          EXPECT_EQ(r.TITLE1, "ab");
                      }},
        MalformedCase{"TagWithoutVersion", "KESP-LUMEK", 10, ExpectAllInitial},
        MalformedCase{"UnreadableVersionCountsAsVersion0", "KESP-LUMEKx3 -4 2 ab", 20,
                      [](const CProjectData& r) {
                          // "x3" is no number, so the oldest layout applies and the -4 behind it
                          // is NTOBS, not a project type.
                          EXPECT_EQ(r.ProjectType, 0);
                          EXPECT_EQ(r.NTOBS, -4);
                          EXPECT_EQ(r.SIMULA, "ab");
                      }},
        MalformedCase{"EndsInsideANumber", "KESP-LUMEK 3 1 12", 17,
                      [](const CProjectData& r) {
                          // A number at the very end counts as complete with the digits it has;
                          // the strings after it find nothing to read.
                          EXPECT_EQ(r.ProjectType, 1);
                          EXPECT_EQ(r.NTOBS, 12);
                          EXPECT_EQ(r.SIMULA, "");
                      }},
        MalformedCase{"StringLongerThanTheRest", V3General + "10 abc", 24,
                      [](const CProjectData& r) {
                          // Ten characters are announced and three are left. The string stays
                          // empty, and reading goes on to the end at 18 + 6 = 24, so "abc" is not
                          // taken for the title that follows.
                          EXPECT_EQ(r.NTOBS, -4);
                          EXPECT_EQ(r.SIMULA, "");
                          EXPECT_EQ(r.TITLE1, "");
                      }},
        MalformedCase{"StringExactlyAsLongAsTheRest", V3General + "3 abc", 23,
                      [](const CProjectData& r) { EXPECT_EQ(r.SIMULA, "abc"); }},
        MalformedCase{"StringLengthWithoutTheBlank", V3General + "3", 19,
                      [](const CProjectData& r) { EXPECT_EQ(r.SIMULA, ""); }},
        MalformedCase{"HugeStringLength", V3General + "99999999999 abc", 33,
                      [](const CProjectData& r) { EXPECT_EQ(r.SIMULA, ""); }},
        MalformedCase{"NegativeStringLengthTakesNoCharacters", V3General + "-3 3 cde2 fg" + Rest,
                      V3General.size() + 12 + Rest.size() - 1,
                      [](const CProjectData& r) {
                          // After the length -3 reading goes on with the next item, "3 cde", so
                          // the titles and all numbers stay in place. The 12 in the end position
                          // is the length of "-3 3 cde2 fg".
                          EXPECT_EQ(r.SIMULA, "");
                          EXPECT_EQ(r.TITLE1, "cde");
                          EXPECT_EQ(r.TITLE2, "fg");
                          EXPECT_EQ(r.GNUP, 1.5);
                          EXPECT_EQ(r.TSTART, 31.5);
                      }},
        MalformedCase{"UnreadableIntegerCostsOnlyItsField",
                      V3General + "2 ab3 cde2 fg" + "1.5 2.5 x# 2 3 4 5" + Rest.substr(17),
                      V3General.size() + 13 + 18 + Rest.size() - 17 - 1,
                      [](const CProjectData& r) {
                          // The 18 characters with "x#" stand in for the first 17 of the sample,
                          // where IREAD was 1. The bad item is skipped up to its blank, so ISSFLO
                          // still gets its 2 and IUNSAT its 5.
                          EXPECT_EQ(r.IREAD, 0);
                          EXPECT_EQ(r.ISSFLO, 2);
                          EXPECT_EQ(r.IUNSAT, 5);
                          EXPECT_EQ(r.TSTART, 31.5);
                      }},
        MalformedCase{"UnreadableRealCostsOnlyItsField", V3General + "2 ab3 cde2 fg" + "-.e5" + Rest.substr(3),
                      V3General.size() + 13 + 4 + Rest.size() - 3 - 1,
                      [](const CProjectData& r) {
                          // "-.e5" has a sign, a point and an exponent but no digit in front of
                          // the exponent, so it is no number. It replaces the three characters
                          // "1.5", and reading goes on at 2.5.
                          EXPECT_EQ(r.GNUP, 0);
                          EXPECT_EQ(r.GNUU, 2.5);
                          EXPECT_EQ(r.TSTART, 31.5);
                      }},
        MalformedCase{"UnreadableStringLengthKeepsTheString", V3General + "z 3 cde2 fg" + Rest,
                      V3General.size() + 11 + Rest.size() - 1,
                      [](const CProjectData& r) {
                          // Without a readable length no characters are taken for SIMULA, and "3
                          // cde" is read as the next string.
                          EXPECT_EQ(r.SIMULA, "");
                          EXPECT_EQ(r.TITLE1, "cde");
                          EXPECT_EQ(r.TSTART, 31.5);
                      }},
        MalformedCase{"NonFiniteSpellings", V3General + "0 0 0 -inf nan 7", V3General.size() + 16,
                      [](const CProjectData& r) {
                          // The three zeros are the lengths of empty strings, so -inf and nan fall
                          // on the first two reals; the 7 shows that the integer after them is
                          // still in place.
                          EXPECT_EQ(r.GNUP, -std::numeric_limits<double>::infinity());
                          EXPECT_TRUE(std::isnan(r.GNUU));
                          EXPECT_EQ(r.IREAD, 7);
                      }},
        MalformedCase{"TruncatedNonFinite", V3General + "0 0 0 -in", V3General.size() + 9,
                      [](const CProjectData& r) { EXPECT_EQ(r.GNUP, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Inputs that once failed the round trip or were read otherwise than the least version of their
// version's class; one file per input in the fixtures folder.
TEST(ProjectTextRegressions, FormerFindingsRoundTripAndReadAsTheirVersionClass) {
    const std::filesystem::path folder = std::filesystem::path(LUMEK_FIXTURES_DIR) / "project" / "fuzz-regressions";
    // Fatal, because the directory iterator below throws when the folder does not exist.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary mode keeps the bytes as they are; in text mode Windows would turn line ends into
        // single line feeds.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        const std::string text = content.str();
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(lumek::testing::RoundTripFault(text.c_str()), "");
        EXPECT_EQ(lumek::testing::VersionClassFault(text.c_str()), "");
        ++count;
    }
    // With an empty folder the loop checks nothing, and the test would pass without this line.
    EXPECT_GT(count, 0u);
}

TEST(ProjectCallbacks, SaveHandsOverTheWrittenTextAndLoadReadsIt) {
    const CProjectData original = KnownRecord();
    char* text = nullptr;
    // The callback takes a record that is not const, hence the cast; the comparison below writes
    // the original again and expects the same text.
    lumek::SaveProjectCommand(nullptr, const_cast<CProjectData*>(&original), &text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), Write(original));

    standin::SimulatedHost host;
    host.Install();
    CProjectData* loaded = nullptr;
    lumek::LoadProjectCommand(host.Handle(), &loaded, text);
    // The text handed over by the save callback belongs to the caller and is released as an array.
    // This happens before the record is compared, so the record must hold its own copies of the
    // strings.
    delete[] text;
    ASSERT_NE(loaded, nullptr);
    CProjectData expected = original;
    // The saved text leaves this list out, so the loaded record has it empty.
    expected.SubstitutionList.clear();
    EXPECT_EQ(FirstDifference(*loaded, expected), "");
    // The text was written as version 3, the current layout, which brings no message.
    EXPECT_TRUE(host.messages.empty());
    // The loaded record belongs to the caller too, as a single object.
    delete loaded;
}

TEST(ProjectCallbacks, LoadOfANullTextGivesAnInitialRecordAndTheMessage) {
    standin::SimulatedHost host;
    host.Install();
    CProjectData* loaded = nullptr;
    lumek::LoadProjectCommand(host.Handle(), &loaded, nullptr);
    // Fatal, as the next lines dereference the record; even without a text the callback has to
    // supply one.
    ASSERT_NE(loaded, nullptr);
    ExpectAllInitial(*loaded);
    EXPECT_EQ(host.messages.size(), 1u);
    delete loaded;
}

#if !defined(_WIN32)
// A host whose message throws: the exception stops at the load callback, which still hands over
// the record as far as it was read. (Windows builds link their runtime statically into each
// module, so an exception cannot cross from the host's module into the plug-in's there.)
class ThrowingHost : public standin::SimulatedHost {
public:
    // Overrides the simulated host's message, so that showing one fails in the middle of the
    // reading.
    void ShowMessage(HostHandle, const char*) override { throw std::runtime_error("host failure"); }
};

TEST(ProjectCallbacks, LoadCatchesAnExceptionAndHandsOverThePartialRecord) {
    ThrowingHost host;
    host.Install();
    CProjectData* loaded = nullptr;
    // Version 1 is outdated and so brings the message, which throws before the 5 for NTOBS and the
    // "ab" for SIMULA are read.
    EXPECT_NO_THROW(lumek::LoadProjectCommand(host.Handle(), &loaded, "KESP-LUMEK 1 5 2 ab"));
    ASSERT_NE(loaded, nullptr);
    ExpectAllInitial(*loaded); // the message comes before the values
    delete loaded;
}
#endif

} // namespace
