/*
 * Reads fixtures whole and writes copies of them into a folder that lasts as long as its
 * TempFolder. Files are read and written in binary, so a copy keeps its line ends; ReadLines is
 * the one place that strips carriage returns.
 */
#include "results/TestFiles.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace results_test {

std::string FixturePath(const std::string& name) { return std::string(LUMEK_FIXTURES_DIR) + "/results/" + name; }

std::string ReadText(const std::string& path) {
    // A file that can't be opened gives the empty text, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadText(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The clock keeps separate processes apart, the counter objects made within one tick.
    std::string name = "lumek-results-" +
                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                       std::to_string(counter++);
    if (test)
        name += std::string("-") + test->name();
    // Parameterized test names contain '/', which would nest the folder and leave its parent
    // behind after removal.
    for (char& c : name)
        if (c == '/')
            c = '_';
    folder_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder_);
}

TempFolder::~TempFolder() {
    // With the error code, a file that can't be deleted doesn't throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

std::string TempFolder::Path(const std::string& name) const { return (folder_ / name).string(); }

std::string TempFolder::Write(const std::string& name, const std::string& text) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string TempFolder::WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return Write(name, text);
}

std::string TempFolder::CopyRun(const std::string& stem, const std::string& to) const {
    for (const char* extension : {".D5", ".D3", ".D4"})
        Write(to + extension, ReadText(FixturePath(stem + extension)));
    return Path(to + ".D5");
}

} // namespace results_test
