// lumek-host config reads LUMEK.INI, LUMEK.VAL and LUMEK.LAY from the folder given with --folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TempFolder.h"

namespace lumek {
namespace {

// Runs the host program through the shell, with its output redirected into output.txt in the same
// folder, and returns that text. The configuration goes in unquoted, so its blanks split it into
// one argument per section name. The folder path is used as a prefix and has to end with a
// separator.
std::string RunConfig(const testing::TempFolder& folder, const std::string& configuration) {
    const std::string output = folder.Directory() + "output.txt";
    const std::string command = std::string("\"") + LUMEK_HOST_PROGRAM + "\" --folder \"" + folder.Directory() +
                                "\" config " + configuration + " > \"" + output + "\"";
    // The returned marker contains none of the texts the tests search for, so a failed run fails
    // the expectations and shows up in their messages.
    if (std::system(command.c_str()) != 0)
        return "(lumek-host failed)";
    std::ifstream in(output, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(CommandConfig, ReadsTheFilesOfTheFolder) {
#if defined(_WIN32)
    GTEST_SKIP() << "runs the Linux lumek-host";
#endif
    testing::TempFolder folder;
    folder.Write("LUMEK.INI", "[AREAL]\r\n@Mesh Density@=From the folder\r\n@TITLE1@=Areal title\r\n");
    // TITLE1 stands in both files, so the output shows which one wins; ITMAX stands here alone.
    folder.Write("LUMEK.VAL", "@ITMAX@ 77\n@TITLE1@ Values title\n");
    folder.Write("LUMEK.LAY", "Density: @Mesh Density@\n");
    const std::string out = RunConfig(folder, "AREAL SATURATED SOLUTE-VAR USER_SPEC FISHNET_MESH");
    EXPECT_NE(out.find("== configuration sections (" + folder.Directory() + "LUMEK.INI)\n[AREAL]\n[SATURATED]\n"
                       "[SOLUTE-VAR]\n[USER_SPEC]\n[FISHNET_MESH]\n"),
              std::string::npos)
        << out;
    // The closing "== " directly after TITLE1 shows that the four sections absent from LUMEK.INI
    // add nothing to the list.
    EXPECT_NE(out.find("== substitution list\n\n@Mesh Density@=From the folder\n@TITLE1@=Areal title\n== "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\nITMAX = 77\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nTITLE1 = \"Areal title\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("LUMEK.LAY)\nDensity: From the folder\n"), std::string::npos) << out;
}

TEST(CommandConfig, BuiltInTextsWhenTheFolderHasNone) {
#if defined(_WIN32)
    GTEST_SKIP() << "runs the Linux lumek-host";
#endif
    testing::TempFolder folder;
    const std::string out = RunConfig(folder, "General");
    // The argument is "General", yet the section is listed in capitals.
    EXPECT_NE(out.find("== configuration sections (built-in)\n[GENERAL]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nISTORE = 9999\n"), std::string::npos) << out;
    // The value keeps its trailing blanks: four letters and six blanks.
    EXPECT_NE(out.find("\nADSMOD = \"NONE      \"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("== layer template (built-in)\nLayer:\n{\n\tName: \"LUMEK Mesh\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\tDensity Layer: \"Mesh Density\"\n"), std::string::npos) << out;
}

} // namespace
} // namespace lumek
