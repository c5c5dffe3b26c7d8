// Result files for the tests: the hand-written fixtures, copied into a fresh folder under another
// name or with some of their lines changed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace results_test {

std::string FixturePath(const std::string& name);
std::string ReadText(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path); // without line ends

// A folder of its own for each test, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string Path(const std::string& name) const;
    // Writes text as it is (binary) and returns the path.
    std::string Write(const std::string& name, const std::string& text) const;
    // Writes the lines joined by "\n" with a final "\n".
    std::string WriteLines(const std::string& name, const std::vector<std::string>& lines) const;
    // Copies the fixtures stem.D5, .D3, .D4 to to.D5, to.D3, to.D4; returns the D5 path.
    std::string CopyRun(const std::string& stem, const std::string& to = "run") const;

    // Writes a head-based solute run on a grid of columns x rows nodes (numbered row by row,
    // x from 0 to width, y from 0 to height) with the given number of periods, all variables
    // present; returns the D5 path. Node n has head n + p, concentration n / 10 and saturation 1
    // in period p; element e has velocity (e + p, -e).
    std::string WriteGridRun(int columns, int rows, int periods, double width, double height,
                             const std::string& to = "grid") const;

private:
    std::filesystem::path folder_;
};

} // namespace results_test
