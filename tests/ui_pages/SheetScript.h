// Runs the parameter sheet (EditParameters) on a project, playing the user from a UI script.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "dialog/headless/Headless.h"
#include "driver/ScriptDriver.h"
#include "project/ProjectData.h"
#include "templates/ConfiguredProject.h"
#include "templates/DefaultValues.h"
#include "templates/TempFolder.h"
#include "ui/ParameterSheet.h"
#include <gtest/gtest.h>

namespace lumek::testing {

struct SheetRun {
    int result = -1;
    std::vector<std::string> failures; // expectations of the script that did not hold
    std::vector<std::string> log;      // what the driver saw and did
};

inline SheetRun RunSheet(CProjectData& project, const std::string& script) {
    SheetRun run;
    standin::ScriptDriver driver(standin::ParseUiScript(script),
                                 [&run](const std::string& line) { run.log.push_back(line); });
    lumek::headless::SetDriver(&driver);
    run.result = lumek::EditParameters(project);
    driver.Finish();
    lumek::headless::SetDriver(nullptr);
    run.failures = driver.Failures();
    return run;
}

// The configuration choices of a project, in the order of CProjectData's fields.
struct Configuration {
    std::int32_t projectType = 0; // 1 General, 0 Specific
    std::int32_t orientation = 0;
    std::int32_t flow = 0;
    std::int32_t transport = 1;
    std::int32_t thickness = 0;
    std::int32_t mesh = 1;
};

inline constexpr Configuration General{1, 0, 0, 1, 0, 1};
inline constexpr Configuration SpecificArealSoluteConst{0, 0, 0, 1, 0, 1};
inline constexpr Configuration SpecificCrossSoluteVar{0, 1, 1, 0, 0, 1};
inline constexpr Configuration SpecificCrossEnergy{0, 1, 0, 2, 1, 0};

// A new project: the configuration, then the default values, with folder playing the plug-in's
// directory (so an empty folder gives the built-in configuration and values texts).
inline CProjectData NewProject(const Configuration& c, const TempFolder& folder) {
    CProjectData project = ConfiguredProject(c.projectType, c.orientation, c.flow, c.transport, c.thickness, c.mesh);
    LoadDefaultValues(project, folder.Directory());
    return project;
}

// Expects every parameter of actual to equal the one of expected, apart from those named in
// skipped ("@IREAD@", ...).
inline void ExpectParametersEqual(const CProjectData& actual, const CProjectData& expected,
                                  const std::set<std::string>& skipped = {}) {
    for (std::size_t i = 0; i < ValueKeyCount; ++i) {
        const ValueKey& key = ValueKeys[i];
        if (skipped.count(key.key))
            continue;
        if (key.integer)
            EXPECT_EQ(actual.*key.integer, expected.*key.integer) << key.key;
        else if (key.real)
            EXPECT_EQ(actual.*key.real, expected.*key.real) << key.key;
        else
            EXPECT_EQ(actual.*key.text, expected.*key.text) << key.key;
    }
}

// Test output: the script's failures and, when there are any, what the driver saw.
inline std::string Report(const SheetRun& run) {
    std::string text;
    for (const std::string& line : run.failures)
        text += line + "\n";
    if (!run.failures.empty())
        for (const std::string& line : run.log)
            text += "  | " + line + "\n";
    return text;
}

} // namespace lumek::testing
