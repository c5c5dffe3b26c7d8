// The D5 file of a run: the model's input data file, from which the import takes the mesh (node
// coordinates, the four corners of each quadrilateral) and two facts about the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "results/LineReader.h"

namespace lumek::results {

class D5Reader : public LineReader {
public:
    // True when the whole layout was read and every check held.
    bool Parse(const std::string& path);

    std::int32_t NodeCount() const { return nodeCount_; }
    std::int32_t ElementCount() const { return elementCount_; }
    // 1 <= n <= NN and 1 <= e <= NE; out of range: 0 and the good state cleared.
    double NodeX(std::int32_t n);
    double NodeY(std::int32_t n);
    std::int32_t Corner1(std::int32_t e) { return CornerOf(0, e); }
    std::int32_t Corner2(std::int32_t e) { return CornerOf(1, e); }
    std::int32_t Corner3(std::int32_t e) { return CornerOf(2, e); }
    std::int32_t Corner4(std::int32_t e) { return CornerOf(3, e); }
    bool IsEnergyRun() const { return simulationType_ == "LUMEK ENERGY"; }
    bool IsHeadBased() const { return gravX_ == 0.0 && gravY_ == 0.0; }

    const std::string& SimulationType() const { return simulationType_; }
    const std::string& Title1() const { return title1_; }
    const std::string& Title2() const { return title2_; }

private:
    std::int32_t CornerOf(int corner, std::int32_t e);
    void ReadInts(int count, int width, std::int32_t* into = nullptr);
    void ReadReals(int count, int width);
    void SkipLines(std::int64_t count);

    std::string simulationType_, title1_, title2_, text12_;
    std::int32_t counts_[10] = {};
    std::int32_t nodeCount_ = 0, elementCount_ = 0;
    std::int32_t p5_ = 0, p6_ = 0;
    double gravX_ = 0, gravY_ = 0;
    std::vector<double> x_, y_;
    std::vector<std::int32_t> corners_[4];
};

} // namespace lumek::results
