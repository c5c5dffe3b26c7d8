/*
 * Checks how the host's mesh and point imports become a series of VTK grid files with a collection
 * that lists them. Small imports are grouped into periods by SeriesFromImports, written by
 * WriteTimeSeries, and the files are decoded again by plain, slow helpers that share no code with
 * the writer. The second route, TimeSeriesStream, writes while the imports arrive and must produce
 * the same files. Other tests cover names that need converting for XML, and failures, after which
 * the folder must look as it did before. The fixture gives each test a folder, an import pair and
 * the series built from it.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "pictures/TimeSeries.h"

#ifdef _WIN32
#include <windows.h> // after the host's headers, whose Yield it would take for its macro
#endif

namespace {

namespace fs = std::filesystem;

// A grid of columns x rows nodes, its elements split into triangle pairs as the import does.
standin::MeshValuesImport Grid(int columns, int rows) {
    standin::MeshValuesImport mesh;
    // Nodes are numbered row by row from 0, so node c of row r is r * columns + c. The loops below
    // rely on that order. The c / 3.0 tilts the rows and gives coordinates that are not round
    // numbers.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            mesh.x.push_back(c * 10.0);
            mesh.y.push_back(r * 10.0 + c / 3.0);
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            // Corners go around the element: with 3 columns the first one is 0, 1, 4, 3. It is
            // split into (0, 1, 4) and (4, 3, 0), so the second triangle starts where the first
            // ended and ends where the first started. SeriesFromImports has to recognise this
            // pattern to put the quadrilateral together again.
            const int c1 = r * columns + c, c2 = c1 + 1, c3 = c2 + columns, c4 = c1 + columns;
            mesh.corner0.insert(mesh.corner0.end(), {c1, c3});
            mesh.corner1.insert(mesh.corner1.end(), {c2, c4});
            mesh.corner2.insert(mesh.corner2.end(), {c3, c1});
        }
    return mesh;
}

std::vector<double> Values(std::size_t count, double seed) {
    // Steps of a seventh make neighbouring values differ and fill their mantissas, so a swapped or
    // rounded value shows. Different seeds tell the data sets apart.
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = seed + static_cast<double>(i) / 7.0;
    return values;
}

// "10: Pressure Saturation +v | 40#2: Concentration" for the periods of a series.
std::string Summary(const standin::TimeSeries& series) {
    std::string text;
    for (const auto& period : series.periods) {
        text += (text.empty() ? "" : " | ") + std::to_string(period.timeStep);
        // The repeat counts from 0 and is printed from 2 on: the first period of step 10 reads
        // "10", the next one with the same step "10#2".
        if (period.repeat != 0)
            text += "#" + std::to_string(period.repeat + 1);
        text += ":";
        for (const auto& [name, values] : period.nodal)
            text += " " + name;
        // A null velocityX marks a period without velocities.
        if (period.velocityX != nullptr)
            text += " +v";
    }
    return text;
}

// One pair of imports with the periods expected from it, written as Summary prints them. The last
// field counts the data sets of both imports that belong to no period.
struct GroupingCase {
    const char* what;
    std::vector<std::string> nodal;      // data set names of the mesh import
    std::vector<std::string> velocities; // data set names of the point import
    std::size_t points;                  // of the point import (6 = one per element)
    std::string periods;
    std::size_t leftOut;
};

TEST(TimeSeries, GroupsTheHostsDataSetsIntoPeriods) {
    // The grid has 6 elements, so velocities are taken at 6 points and left out at 5. A name that
    // occurs again for the same step opens a second period, and a second pair of velocities joins
    // that one. Among the names that are no period's, three are in the mesh import ("Elevation",
    // the one with x for a number, the one with nothing behind the number) and one in the point
    // import ("Speed"), which makes 4.
    const GroupingCase cases[] = {
        {"a second period without concentration",
         {"Period 5 Head", "Period 5 Concentration", "Period 5 Saturation", "Period 15 Head", "Period 15 Saturation"},
         {"Period 5 XVelocity", "Period 5 YVelocity", "Period 15 XVelocity", "Period 15 YVelocity"},
         6,
         "5: Head Concentration Saturation +v | 15: Head Saturation +v",
         0},
        {"a period with velocity only", {"Period 10 Pressure"}, {"Period 20 XVelocity", "Period 20 YVelocity"}, 6,
         "10: Pressure | 20: +v", 0},
        {"periods received out of order", {"Period 40 Saturation", "Period 10 Saturation"}, {}, 6,
         "10: Saturation | 40: Saturation", 0},
        {"two periods with one time step number",
         {"Period 10 Pressure", "Period 10 Saturation", "Period 10 Pressure"},
         {"Period 10 XVelocity", "Period 10 YVelocity", "Period 10 XVelocity", "Period 10 YVelocity"},
         6,
         "10: Pressure Saturation +v | 10#2: Pressure +v",
         0},
        {"names that are not a period's", {"Elevation", "Period x Head", "Period 3 ", "Period 3 Head"},
         {"Period 3 Speed"}, 6, "3: Head", 4},
        {"velocities not at the elements", {"Period 3 Head"}, {"Period 3 XVelocity", "Period 3 YVelocity"}, 5,
         "3: Head", 2},
        {"a velocity without its other component", {"Period 3 Head"}, {"Period 3 XVelocity"}, 6, "3: Head", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standin::MeshValuesImport mesh = Grid(4, 3); // 12 nodes, 6 elements
        for (const auto& name : c.nodal)
            mesh.dataSets.push_back({name, Values(mesh.x.size(), 1)});
        standin::PointValuesImport points;
        // The coordinates are not the middles of the elements: only the number of points decides
        // whether the velocities belong to the elements.
        points.x = points.y = Values(c.points, 0);
        for (const auto& name : c.velocities)
            points.dataSets.push_back({name, Values(c.points, 2)});
        standin::TimeSeries series;
        std::string error;
        ASSERT_TRUE(standin::SeriesFromImports(mesh, &points, series, error)) << error;
        EXPECT_EQ(Summary(series), c.periods);
        EXPECT_EQ(series.leftOut.size(), c.leftOut);
        // Four corners for each of the 6 elements.
        EXPECT_EQ(series.quads.size(), 24u);
    }
}

TEST(TimeSeries, QuadrilateralsAreTheElementsTheTrianglesCameFrom) {
    const auto mesh = Grid(3, 2);
    standin::TimeSeries series;
    std::string error;
    ASSERT_TRUE(standin::SeriesFromImports(mesh, nullptr, series, error)) << error;
    // Two elements, each listed around its edge: triangles (0, 1, 4) and (4, 3, 0) give 0, 1, 4,
    // 3. They share the edge from node 1 to node 4.
    EXPECT_EQ(series.quads, (std::vector<std::int32_t>{0, 1, 4, 3, 1, 2, 5, 4}));

    struct Broken {
        const char* what;
        std::size_t triangle;
        std::int32_t corner0;
    };
    // The grid's first corners are 0, 4, 1, 5. Setting triangle 1 to 0 breaks its tie to triangle
    // 0; the six nodes are numbered 0 to 5, so 6 is just past the end and -1 just before the
    // start.
    for (const Broken& b : {Broken{"a second triangle from another element", 1, 0},
                            Broken{"a corner outside the nodes", 2, 6}, Broken{"a negative corner", 3, -1}}) {
        SCOPED_TRACE(b.what);
        // A fresh copy for each case, so that the faults do not add up.
        auto broken = mesh;
        broken.corner0[b.triangle] = b.corner0;
        EXPECT_FALSE(standin::SeriesFromImports(broken, nullptr, series, error));
        EXPECT_NE(error.find("triangles"), std::string::npos) << error;
    }
    auto odd = mesh;
    // Leaves three first corners against four second and third ones, so the arrays no longer
    // describe whole triangles.
    odd.corner0.pop_back();
    EXPECT_FALSE(standin::SeriesFromImports(odd, nullptr, series, error));
}

// Base64 as the definition reads: the bits in order, six at a time, "=" for each missing byte.
std::string PlainBase64(const std::string& bytes) {
    // Works on a string of '0' and '1' characters. The byte 0x41 becomes 01000001, is filled up to
    // 010000 010000, gives "QQ" and is padded to "QQ==".
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bits, out;
    for (unsigned char c : bytes)
        for (int b = 7; b >= 0; --b)
            bits += (c >> b & 1) ? '1' : '0';
    // Base64 takes six bits per digit, so a last group that is short gets zero bits at its end.
    while (bits.size() % 6 != 0)
        bits += '0';
    for (std::size_t i = 0; i < bits.size(); i += 6)
        out += digits[std::stoi(bits.substr(i, 6), nullptr, 2)];
    // Digits come in groups of four; the padding fills the last group.
    while (out.size() % 4 != 0)
        out += '=';
    return out;
}

std::string PlainDecode(const std::string& text) {
    // The text may hold only Base64 digits and padding. Padding is skipped without starting afresh
    // on a new byte, so two pieces that were encoded separately have to be decoded separately, as
    // ArrayBytes does with header and blocks.
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bits, out;
    for (char c : text)
        if (c != '=')
            for (int b = 5; b >= 0; --b)
                bits += (digits.find(c) >> b & 1) ? '1' : '0';
    // Stops when fewer than eight bits are left: "QQ==" holds twelve, of which eight are the byte
    // and four the filling.
    for (std::size_t i = 0; i + 8 <= bits.size(); i += 8)
        out += static_cast<char>(std::stoi(bits.substr(i, 8), nullptr, 2));
    return out;
}

TEST(TimeSeries, Base64MatchesTheDefinition) {
    // A fixed seed gives the same bytes in each run.
    std::mt19937 random(17);
    std::string bytes;
    // Each round tests the bytes so far and then adds one, beginning with none. The lengths 0 to
    // 80 thus pass through each remainder by three, and so through each form of padding, many
    // times.
    for (std::size_t length = 0; length <= 80; ++length) {
        SCOPED_TRACE(length);
        // Text that is already there must survive, as the encoder appends to its output.
        std::string out = "prefix";
        standin::AppendBase64(out, bytes.data(), bytes.size());
        EXPECT_EQ(out, "prefix" + PlainBase64(bytes));
        bytes += static_cast<char>(random());
    }
}

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps Windows from changing line ends, which would alter the sizes and bytes
    // compared later. A file that cannot be opened reads as empty, which the run-name test uses to
    // notice a missing collection.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::uint64_t Word(const std::string& bytes, std::size_t index) {
    // Reads the 64-bit word at the given index, counted in words and not in bytes, in the
    // machine's own byte order. Copying avoids any demand on the alignment of the string's data.
    // The word must lie wholly inside the bytes.
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + index * 8, 8);
    return word;
}

// The bytes of a named array of a grid file, decoded as a reader would: the byte count and the
// bytes, or the block header and the zlib blocks.
std::string ArrayBytes(const std::string& vtu, const std::string& name, bool compressed) {
    // Faults come back as words such as "bad block", so a comparison with the expected bytes fails
    // and shows the reason. "missing" is also an expected answer, for variables a period does not
    // have.
    const std::size_t at = vtu.find("Name=\"" + name + "\"");
    if (at == std::string::npos)
        return "missing";
    // The array's text is a single line behind the opening tag, with blanks or line ends possibly
    // before it.
    const std::size_t start = vtu.find_first_not_of(" \n", vtu.find('>', at) + 1);
    const std::string text = vtu.substr(start, vtu.find('\n', start) - start);
    if (!compressed) {
        const std::string bytes = PlainDecode(text);
        // Raw arrays start with one 64-bit count of the bytes that follow, encoded together with
        // them.
        return Word(bytes, 0) == bytes.size() - 8 ? bytes.substr(8) : "wrong count";
    }
    // The header's length depends on the number of blocks, so that has to be read first. It is the
    // first word, and 32 digits hold 24 bytes, the three fixed words.
    const std::size_t blocks = Word(PlainDecode(text.substr(0, 32)), 0);
    // The header has three words and one more per block, and is padded on its own to whole groups
    // of four digits. For one block that is 32 bytes: (32 + 2) / 3 = 11 groups, 44 digits. The
    // compressed blocks begin right after.
    const std::size_t headerText = ((3 + blocks) * 8 + 2) / 3 * 4;
    const std::string header = PlainDecode(text.substr(0, headerText));
    const std::string packed = PlainDecode(text.substr(headerText));
    std::string bytes;
    std::size_t from = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        // Word 1 is the size of a full block before compression, word 2 that of a partial last
        // block, or 0 if the last one is full too. The words from 3 on give each block's
        // compressed size.
        const std::size_t full = Word(header, 1), last = Word(header, 2);
        std::string block(b + 1 == blocks && last != 0 ? last : full, '\0');
        uLongf length = block.size();
        // On entry length is the room available and on return the size produced, so it is checked
        // too: a block that unpacks to less than the header says is an error.
        if (uncompress(reinterpret_cast<Bytef*>(block.data()), &length,
                       reinterpret_cast<const Bytef*>(packed.data() + from), Word(header, 3 + b)) != Z_OK ||
            length != block.size())
            return "bad block";
        from += Word(header, 3 + b);
        bytes += block;
    }
    // The blocks must use up the compressed bytes exactly.
    return from == packed.size() ? bytes : "trailing bytes";
}

template <class T> std::string BytesOf(const std::vector<T>& values) {
    // Comparing the bytes in memory is stricter than comparing numbers: it tells -0.0 from 0.0. It
    // also means that the files hold values in the machine's byte order.
    return std::string(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

class TimeSeriesFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name so that tests running side by side do not meet, and
        // is emptied first in case an earlier run left something.
        folder_ = fs::path(::testing::TempDir()) /
                  ("lumek-series-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The elements are 39 x 29 = 1,131, and the point import below has as many points so that
        // its velocities are accepted.
        mesh_ = Grid(40, 30); // 1,200 nodes, 1,131 elements: grids well above a few kilobytes
        mesh_.dataSets = {{"Period 10 Pressure", Values(1200, -5)}, {"Period 10 Saturation", Values(1200, 0.25)},
                          {"Period 30 Pressure", Values(1200, 7)}};
        // Negative zero and the smallest denormal double are easily lost on a detour through text
        // or arithmetic; the comparison of bytes would show it.
        mesh_.dataSets[0].values[3] = -0.0;
        mesh_.dataSets[0].values[4] = 4.9406564584124654e-324;
        points_.x = points_.y = Values(1131, 0);
        points_.dataSets = {{"Period 30 XVelocity", Values(1131, 1e-6)}, {"Period 30 YVelocity", Values(1131, -3)}};
        std::string error;
        ASSERT_TRUE(standin::SeriesFromImports(mesh_, &points_, series_, error)) << error;
    }
    // Errors are ignored here, so that cleaning up cannot fail a test whose checks have passed.
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(folder_, ignored);
    }

    // Every file under the folder with its size and a digest of its content.
    std::map<std::string, std::string> Contents() const {
        // The map sorts by path, so two snapshots compare equal whatever order the folder is
        // listed in. The digests come from std::hash and are good only for comparison within one
        // run of the program.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            const std::string content = entry.is_regular_file() ? ReadAll(entry.path()) : "";
            files[fs::relative(entry.path(), folder_).generic_string()] =
                entry.is_regular_file() ? std::to_string(content.size()) + " bytes, digest " +
                                              std::to_string(std::hash<std::string>{}(content))
                                        : "folder";
        }
        return files;
    }

    fs::path folder_;
    standin::MeshValuesImport mesh_;
    standin::PointValuesImport points_;
    // Kept beside the imports it is built from, so that those exist as long as the series does.
    standin::TimeSeries series_;
    std::string error_;
};

TEST_F(TimeSeriesFiles, ArraysDecodeToTheHostsNumbersWithAndWithoutCompression) {
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "raw");
        standin::SeriesFiles files;
        std::string error;
        ASSERT_TRUE(standin::WriteTimeSeries(series_, folder_.string(), "run", compress, files, error)) << error;
        // One grid per time step, in rising order: step 10 first, then 30.
        ASSERT_EQ(files.grids.size(), 2u);
        EXPECT_EQ(fs::path(files.grids[1]).filename(), "run_30.vtu");
        const std::string first = ReadAll(files.grids[0]), second = ReadAll(files.grids[1]);
        EXPECT_EQ(ArrayBytes(first, "Pressure", compress), BytesOf(mesh_.dataSets[0].values));
        EXPECT_EQ(ArrayBytes(first, "Saturation", compress), BytesOf(mesh_.dataSets[1].values));
        // The only velocities belong to step 30, and an array that a period lacks is left out
        // instead of being filled with zeros.
        EXPECT_EQ(ArrayBytes(first, "Velocity", compress), "missing");
        EXPECT_EQ(ArrayBytes(second, "Pressure", compress), BytesOf(mesh_.dataSets[2].values));
        EXPECT_EQ(ArrayBytes(second, "Saturation", compress), "missing");
        std::vector<double> velocity;
        // VTK vectors have three components, so x and y are interleaved with a zero z: x0, y0, 0,
        // x1, y1, 0 and so on.
        for (std::size_t e = 0; e < 1131; ++e)
            velocity.insert(velocity.end(), {points_.dataSets[0].values[e], points_.dataSets[1].values[e], 0.0});
        EXPECT_EQ(ArrayBytes(second, "Velocity", compress), BytesOf(velocity));
        EXPECT_EQ(ArrayBytes(second, "connectivity", compress), BytesOf(series_.quads));
        // One byte per cell, holding 9, VTK's quadrilateral.
        EXPECT_EQ(ArrayBytes(second, "types", compress), std::string(1131, '\x09'));
        std::vector<std::int32_t> offsets;
        // An offset is the end of a cell's corners in the connectivity: 4, 8, up to 4,524 for cell
        // 1,131.
        for (std::int32_t e = 1; e <= 1131; ++e)
            offsets.push_back(4 * e);
        EXPECT_EQ(ArrayBytes(first, "offsets", compress), BytesOf(offsets));
        const std::string collection = ReadAll(files.collection);
        // The paths are relative to the collection and use a folder named after the run, so the
        // whole can be moved together.
        EXPECT_NE(collection.find("timestep=\"10\" part=\"0\" file=\"run/run_10.vtu\""), std::string::npos);
        EXPECT_NE(collection.find("timestep=\"30\" part=\"0\" file=\"run/run_30.vtu\""), std::string::npos);
    }
}

// The text of a compressed array as one thread writes it with zlib's own one-call compression: the
// block header and the blocks, each 32 KiB of the array compressed at level 1 on its own.
std::string PlainCompressedText(const std::string& bytes) {
    constexpr std::size_t block = 32768;
    // Rounds up. 240,000 bytes make 8 blocks: seven full ones of 32,768 and one of 10,624.
    const std::size_t blocks = (bytes.size() + block - 1) / block;
    // The third word is the size of the partial last block and becomes 0 when the blocks divide
    // the array exactly, the case ArrayBytes has to treat separately.
    std::vector<std::uint64_t> header = {blocks, block, bytes.size() % block};
    std::string packed;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t length = std::min(block, bytes.size() - b * block);
        // compressBound gives the largest size compression can need, so the call always has room;
        // size then returns the part actually used.
        std::string out(compressBound(length), '\0');
        uLongf size = out.size();
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data() + b * block),
                  length, 1);
        header.push_back(size);
        packed.append(out, 0, size);
    }
    // Header and blocks are encoded as two pieces, each with its own padding. In this way the
    // header can be read before the blocks are.
    return PlainBase64(BytesOf(header)) + PlainBase64(packed);
}

// The text of a named array of a grid file, as it stands.
std::string ArrayText(const std::string& vtu, const std::string& name) {
    const std::size_t at = vtu.find("Name=\"" + name + "\"");
    if (at == std::string::npos)
        return "missing";
    // Cuts out the same line as ArrayBytes but leaves it encoded, so that the text itself can be
    // compared.
    const std::size_t start = vtu.find_first_not_of(" \n", vtu.find('>', at) + 1);
    return vtu.substr(start, vtu.find('\n', start) - start);
}

// Arrays of many blocks, compressed and encoded on several threads, are the text of one thread
// with zlib's one-call compression, byte for byte, and decode to the host's numbers: arrays of
// whole blocks, of a partial last block, of values that compress well and of values that do not.
TEST_F(TimeSeriesFiles, ArraysOfManyBlocksAreTheTextOfOneThread) {
    // With 64 x 128 nodes a nodal array has 65,536 bytes, exactly two blocks and a remainder of 0.
    // With 200 x 150 it has 240,000 bytes, eight blocks of which the last is partial.
    for (const auto& [columns, rows] : {std::pair{64, 128}, std::pair{200, 150}}) {
        SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows) + " nodes");
        const std::size_t nodes = std::size_t(columns) * rows, cells = std::size_t(columns - 1) * (rows - 1);
        standin::MeshValuesImport mesh = Grid(columns, rows);
        std::mt19937_64 random(nodes);
        std::vector<double> noise(nodes);
        // The mask clears the sign bit and the lowest exponent bit, so the exponent can never be
        // all ones: the values are random but finite, with no infinity or NaN. Random mantissas
        // hardly compress, while the constant 0.75 of the saturation compresses very well.
        for (double& v : noise)
            v = std::bit_cast<double>(random() & 0x7FEFFFFFFFFFFFFFull);
        mesh.dataSets = {{"Period 5 Pressure", noise}, {"Period 5 Saturation", std::vector<double>(nodes, 0.75)}};
        standin::PointValuesImport points;
        points.x = points.y = Values(cells, 0);
        points.dataSets = {{"Period 5 XVelocity", Values(cells, 1e-6)}, {"Period 5 YVelocity", Values(cells, -3)}};
        standin::TimeSeries series;
        ASSERT_TRUE(standin::SeriesFromImports(mesh, &points, series, error_)) << error_;
        standin::SeriesFiles files;
        // Both sizes write to the same folder and run name, so the second series also has to
        // replace the first.
        ASSERT_TRUE(standin::WriteTimeSeries(series, (folder_ / "blocks").string(), "run", true, files, error_)) << error_;
        const std::string grid = ReadAll(files.grids.at(0));
        std::vector<double> velocity, coordinates;
        for (std::size_t e = 0; e < cells; ++e)
            velocity.insert(velocity.end(), {points.dataSets[0].values[e], points.dataSets[1].values[e], 0.0});
        for (std::size_t n = 0; n < nodes; ++n)
            coordinates.insert(coordinates.end(), {mesh.x[n], mesh.y[n], 0.0});
        const std::pair<const char*, std::string> arrays[] = {
            {"Pressure", BytesOf(noise)}, {"Saturation", BytesOf(mesh.dataSets[1].values)},
            {"Velocity", BytesOf(velocity)}, {"connectivity", BytesOf(series.quads)}};
        for (const auto& [name, bytes] : arrays) {
            SCOPED_TRACE(name);
            // The first check pins the text byte for byte; the second makes sure that it also
            // unpacks to the right numbers, which two equal but wrong texts would not show.
            EXPECT_EQ(ArrayText(grid, name), PlainCompressedText(bytes));
            EXPECT_EQ(ArrayBytes(grid, name, true), bytes);
        }
        // The coordinates are found by their place, as the first array after the Points tag, and
        // not by name.
        const std::size_t points64 = grid.find("<Points>");
        ASSERT_NE(points64, std::string::npos);
        const std::size_t start = grid.find_first_not_of(" \n", grid.find('>', grid.find("<DataArray", points64)) + 1);
        EXPECT_EQ(grid.substr(start, grid.find('\n', start) - start), PlainCompressedText(BytesOf(coordinates)));
    }
}

// Whether text is UTF-8 that XML 1.0 holds: well-formed sequences of characters up to U+10FFFF,
// no surrogates, no control characters but tab, line feed and carriage return, no U+FFFE, U+FFFF.
bool IsXmlUtf8(const std::string& text) {
    // Decodes one character per round, and i always stands on a lead byte.
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        // The lead byte gives the length. Continuation bytes, 0xC0 and 0xC1 (which could only
        // begin overlong forms) and bytes from 0xF5 on (beyond U+10FFFF) give 0 and are refused.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                                 : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                return false;
            code = code << 6 | (byte(i + k) & 0x3F);
        }
        // The smallest code that needs each length, indexed by the length. A smaller code is an
        // overlong form: E0 80 AF decodes to 0x2F, which is below 0x800.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000) || code == 0xFFFE ||
            code == 0xFFFF || (code < 0x20 && code != '\t' && code != '\n' && code != '\r'))
            return false;
        i += length;
    }
    return true;
}

// The text of an XML attribute value that reads back as text.
std::string AttributeText(const std::string& text) {
    std::string out;
    for (char c : text) {
        // An XML reader turns a literal tab in an attribute into a space, so it is written as a
        // character reference. The apostrophe can stay, as the attributes are in double quotes.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        default: out += c;
        }
    }
    return out;
}

// The name of a run (the D5 file's, without extension) reaches the collection's text and the
// names of the files. Both are UTF-8 that XML holds: on Windows the name is read in the ANSI code
// page (here 1252, as Wine's default); elsewhere kept when it is UTF-8, else read as Latin-1;
// what XML cannot hold becomes U+FFFD. The collection names the grids by that name, and the files
// are there under it.
TEST_F(TimeSeriesFiles, RunNamesBecomeUtf8ThatXmlHolds) {
    struct Case {
        const char* what;
        std::string run;
        const char* utf8;        // elsewhere than Windows
        const char* utf8In1252;  // on Windows in code page 1252 (null: a name Windows gives no file)
    };
    // Some literals are split because a hex escape takes in as many hex digits as follow: without
    // the gap, the f of "fung" would become part of \xFC.
    const Case cases[] = {
        {"Latin-1 (code page 1252)", "pr\xFC" "fung", "pr\xC3\xBC" "fung", "pr\xC3\xBC" "fung"},
        {"a control character", "ctl\x01" "a", "ctl\xEF\xBF\xBD" "a", "ctl\xEF\xBF\xBD" "a"},
        {"valid UTF-8", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC",
         "caf\xC3\x83\xC2\xA9 \xC3\xA2\xE2\x80\x9A\xC2\xAC"},
        {"a byte that is no UTF-8 and the euro sign in 1252", "\x80uro", "\xC2\x80uro", "\xE2\x82\xACuro"},
        {"U+FFFE, which XML cannot hold", "\xEF\xBF\xBE", "\xEF\xBF\xBD", "\xC3\xAF\xC2\xBF\xC2\xBE"},
        {"a surrogate in UTF-8 form", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF", "\xC3\x80\xC2\xAF"},
        {"a sequence cut short", "x\xE2\x82", "x\xC3\xA2\xC2\x82", "x\xC3\xA2\xE2\x80\x9A"},
        {"ampersands and apostrophes", "a&b 'c'", "a&b 'c'", "a&b 'c'"},
        {"quotes and angle brackets", "q\"uote<x>", "q\"uote<x>", nullptr},
        {"a tab", "tab\tx", "tab\tx", nullptr},
    };
#ifdef _WIN32
    if (GetACP() != 1252)
        GTEST_SKIP() << "the expected names are those of code page 1252, this system's is " << GetACP();
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
#ifdef _WIN32
        if (c.utf8In1252 == nullptr)
            continue;
        const std::string utf8 = c.utf8In1252;
#else
        const std::string utf8 = c.utf8;
#endif
        const fs::path target = folder_ / "names";
        // Emptied for each case, so that a file found afterwards was written under this case's
        // name.
        fs::remove_all(target);
        standin::SeriesFiles files;
        std::string error;
        ASSERT_TRUE(standin::WriteTimeSeries(series_, target.string(), c.run, true, files, error)) << error;
        // A path built from char8_t text is taken as UTF-8 on each platform, whereas one built
        // from plain chars would be read in the ANSI code page on Windows.
        const auto named = [](const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); };
        const std::string collection = ReadAll(target / named(utf8 + ".pvd"));
        ASSERT_FALSE(collection.empty()) << "no collection under the UTF-8 name";
        EXPECT_TRUE(IsXmlUtf8(collection));
        for (const char* step : {"10", "30"}) {
            const std::string grid = utf8 + "/" + utf8 + "_" + step + ".vtu";
            // The collection holds the name escaped for an attribute, while the file on disk has
            // it unescaped; both are derived here from the same string.
            EXPECT_NE(collection.find("timestep=\"" + std::string(step) + "\" part=\"0\" file=\"" + AttributeText(grid) +
                                      "\""),
                      std::string::npos)
                << collection;
            EXPECT_TRUE(fs::is_regular_file(target / named(grid))) << "no grid under the name the collection gives";
        }
    }

    // The names of the variables reach the grids' texts the same way.
    mesh_.dataSets = {{"Period 10 pr\xFC" "fung \x01 & <\"x\">", Values(1200, 1)}};
    // The series is built anew because the import's data sets have been replaced; without point
    // values it has no velocities.
    ASSERT_TRUE(standin::SeriesFromImports(mesh_, nullptr, series_, error_));
    standin::SeriesFiles files;
    ASSERT_TRUE(standin::WriteTimeSeries(series_, (folder_ / "variables").string(), "run", false, files, error_)) << error_;
    const std::string grid = ReadAll(folder_ / "variables" / "run" / "run_10.vtu");
    EXPECT_TRUE(IsXmlUtf8(grid));
    // The conversion comes first and the escaping after it: 0xFC becomes two bytes, the control
    // character U+FFFD, and then the markup characters become references.
    EXPECT_NE(grid.find("Name=\"pr\xC3\xBC" "fung \xEF\xBF\xBD &amp; &lt;&quot;x&quot;&gt;\""), std::string::npos) << grid;
}

// A failed write names the file and the cause, and leaves the folder as it was: an earlier
// collection of the same name stays whole, and no temporary remains.
TEST_F(TimeSeriesFiles, AFailedWriteLeavesTheFolderAsItWas) {
    struct Case {
        const char* what;
        std::string folder; // relative to the test's folder
        const char* cause;  // part of the message
        void (*prepare)(const fs::path& folder);
    };
    // The first two cases cannot make a folder because a plain file has its name, the third may
    // not write into its folder, and the fourth starts normally and runs out of room partway
    // through a file.
    const Case cases[] = {
        {"a file where the folder should be", "blocked/series", "cannot create the folder",
         [](const fs::path& f) { std::ofstream(f / "blocked") << "x"; }},
        {"a file named as the collection's folder", "taken", "in the way",
         [](const fs::path& f) {
             fs::create_directories(f / "taken");
             std::ofstream(f / "taken" / "run") << "x";
         }},
#ifndef _WIN32
        {"a folder that is not writable", "locked", "Permission denied",
         [](const fs::path& f) {
             fs::create_directories(f / "locked");
             fs::permissions(f / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         }},
        {"a disk that fills up", "full", "File too large", [](const fs::path&) {}},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = folder_ / c.folder;
        std::error_code ignored;
        // Gives back the rights that the "locked" case took away, as its contents could not be
        // deleted at the end otherwise. Before that case the folder does not exist and the error
        // is ignored.
        fs::permissions(folder_ / "locked", fs::perms::owner_all, ignored);
        // An earlier collection stands where it can.
        standin::SeriesFiles files;
        std::string error;
        // Only the "locked" and "full" cases get an earlier collection; in the others the obstacle
        // itself has to be made where the series would go.
        if (c.folder.find('/') == std::string::npos && c.folder != "taken") {
            ASSERT_TRUE(standin::WriteTimeSeries(series_, target.string(), "run", true, files, error)) << error;
        }
        c.prepare(folder_);
        // Taken after prepare, so that the obstacle and any earlier collection are part of what
        // must be unchanged.
        const auto before = Contents();

        bool written = false;
#ifndef _WIN32
        // One side has to be a std::string, as comparing two char pointers would compare
        // addresses.
        const bool full = c.cause == std::string("File too large");
        const bool locked = c.cause == std::string("Permission denied");
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit saved = limit;
        // Writing beyond the file size limit raises SIGXFSZ, which by default ends the process.
        // With the signal ignored the write fails with "File too large" instead, as on a disk
        // without room.
        const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (full) {
            // Lowers only the soft limit, which a process may raise again up to the hard one; that
            // is how the saved limit can be put back.
            limit.rlim_cur = 8192; // smaller than one grid
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Permissions do not stop the superuser: the write is then made as nobody.
        const uid_t user = geteuid();
        if (locked && user == 0) {
            // Changes only the effective user. The real one stays root, which is what allows the
            // way back after the write.
            ASSERT_EQ(seteuid(65534), 0);
        }
        written = standin::WriteTimeSeries(series_, target.string(), "run", true, files, error);
        if (locked && user == 0) {
            ASSERT_EQ(seteuid(0), 0);
        }
        // Limit and signal handling are those of the whole process, so they are put back before
        // the checks and the snapshot.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
#else
        written = standin::WriteTimeSeries(series_, target.string(), "run", true, files, error);
#endif
        EXPECT_FALSE(written);
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
        // In the cases with an earlier collection files was already filled by that first call, so
        // a failed write has to clear it.
        EXPECT_EQ(files.collection, "");
        EXPECT_EQ(Contents(), before);
    }
}

// The series written while the host receives the imports, from the plug-in's arrays and
// keeping none of them, is the series written from the host's copies, file for file; also where
// the arrays have many blocks, which the threads compress while the writing thread writes each
// grid's file in the parts that the imports' arrivals make of it.
TEST_F(TimeSeriesFiles, WrittenAsTheImportsArriveItIsTheSeriesOfTheHostsCopies) {
    // One pair of imports in the order in which the plug-in sends them. A point count of 0 means
    // that no point import takes place.
    struct Case {
        const char* what;
        std::vector<std::string> nodal, velocities;
        std::size_t points;
        int columns = 40, rows = 30;
    };
    // In the first case the velocities of step 30 come before those of step 10, so the order of
    // arrival is not the order of the grids. The last case has 199 x 149 elements and nodal arrays
    // of 240,000 bytes, which is 8 blocks each.
    const Case cases[] = {
        {"every variable in two periods",
         {"Period 10 Pressure", "Period 10 Saturation", "Period 30 Pressure"},
         {"Period 30 XVelocity", "Period 30 YVelocity", "Period 10 XVelocity", "Period 10 YVelocity"},
         1131},
        {"a period with velocity only, periods out of order, a repeated time step",
         {"Period 40 Saturation", "Period 10 Saturation", "Period 10 Saturation"},
         {"Period 20 XVelocity", "Period 20 YVelocity", "Period 10 XVelocity", "Period 10 YVelocity",
          "Period 10 XVelocity", "Period 10 YVelocity"},
         1131},
        {"sets that find no place", {"Elevation", "Period 3 Head"}, {"Period 3 XVelocity", "Period 5 YVelocity"}, 1131},
        {"velocities not at the elements", {"Period 3 Head"}, {"Period 3 XVelocity", "Period 3 YVelocity"}, 7},
        {"no point import", {"Period 3 Head", "Period 4 Head"}, {}, 0},
        {"arrays of many blocks",
         {"Period 10 Pressure", "Period 10 Saturation", "Period 30 Pressure"},
         {"Period 30 XVelocity", "Period 30 YVelocity", "Period 10 XVelocity", "Period 10 YVelocity"},
         199 * 149, 200, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin::MeshValuesImport mesh = Grid(c.columns, c.rows);
        // The number of the set is its seed, so a set written in another's place changes the file.
        for (std::size_t s = 0; s < c.nodal.size(); ++s)
            mesh.dataSets.push_back({c.nodal[s], Values(mesh.x.size(), static_cast<double>(s))});
        standin::PointValuesImport points;
        points.x = points.y = Values(c.points, 0);
        for (std::size_t s = 0; s < c.velocities.size(); ++s)
            points.dataSets.push_back({c.velocities[s], Values(c.points, -static_cast<double>(s))});
        standin::TimeSeries series;
        std::string error;
        ASSERT_TRUE(standin::SeriesFromImports(mesh, c.points ? &points : nullptr, series, error)) << error;
        standin::SeriesFiles copies, received;
        ASSERT_TRUE(standin::WriteTimeSeries(series, (folder_ / "copies").string(), "run", true, copies, error))
            << error;

        // As the host keeps them when it keeps no values: names and counts, the arrays apart.
        const auto arrays = [](auto& import) {
            // Collects the address of each set's values and notes their count in the set itself.
            // The addresses point into the import passed in, which must stay as it is while the
            // stream reads from them.
            std::vector<const double*> values;
            for (standin::DataSet& set : import.dataSets) {
                values.push_back(set.values.data());
                set.count = set.values.size();
            }
            return values;
        };
        const std::vector<const double*> nodal = arrays(mesh), velocities = arrays(points);
        // Copied after the counts were noted, so the copies still know how long the arrays are
        // once their values are cleared; the originals keep the values.
        standin::MeshValuesImport keptMesh = mesh;
        standin::PointValuesImport keptPoints = points;
        for (auto& set : keptMesh.dataSets)
            set.values.clear();
        for (auto& set : keptPoints.dataSets)
            set.values.clear();
        {
            // The calls come in the order of the imports: the mesh, then the velocities if there
            // are any, then Finish, which names the files. The block ends the stream's life before
            // the files are compared.
            standin::TimeSeriesStream stream((folder_ / "received").string(), "run", true);
            ASSERT_TRUE(stream.AddMesh(keptMesh, nodal.data(), error)) << error;
            if (c.points) {
                ASSERT_TRUE(stream.AddVelocities(keptPoints, velocities.data(), error)) << error;
            }
            ASSERT_TRUE(stream.Finish(received, error)) << error;
            // Both routes must also leave out the same data sets, in the same order.
            EXPECT_EQ(stream.LeftOut(), series.leftOut);
        }
        ASSERT_EQ(received.grids.size(), copies.grids.size());
        EXPECT_EQ(ReadAll(received.collection), ReadAll(copies.collection));
        for (std::size_t g = 0; g < copies.grids.size(); ++g) {
            // Only the file names can agree, as the two series lie in different folders.
            EXPECT_EQ(fs::path(received.grids[g]).filename(), fs::path(copies.grids[g]).filename());
            // Compared inside EXPECT_TRUE so that a difference does not print two whole grids.
            EXPECT_TRUE(ReadAll(received.grids[g]) == ReadAll(copies.grids[g])) << copies.grids[g];
        }
        fs::remove_all(folder_ / "copies");
        fs::remove_all(folder_ / "received");
    }
}

// A series that cannot be finished leaves nothing behind: not in a folder that cannot be made,
// not after a second mesh import, not when it is given up.
TEST_F(TimeSeriesFiles, WrittenAsTheImportsArriveAFailureLeavesNothing) {
    std::vector<const double*> values;
    standin::MeshValuesImport kept = mesh_;
    for (auto& set : kept.dataSets) {
        values.push_back(set.values.data());
        set.count = set.values.size();
        set.values.clear();
    }
    std::string error;
    // A plain file under this name makes it impossible to create a folder beneath it.
    std::ofstream(folder_ / "blocked") << "x";
    {
        standin::TimeSeriesStream stream((folder_ / "blocked" / "series").string(), "run", true);
        EXPECT_FALSE(stream.AddMesh(kept, values.data(), error));
        EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
        standin::SeriesFiles files;
        // After a failed import the stream stays failed, and Finish reports that instead of
        // writing part of a series.
        EXPECT_FALSE(stream.Finish(files, error));
    }
    {
        standin::TimeSeriesStream stream((folder_ / "twice").string(), "run", true);
        ASSERT_TRUE(stream.AddMesh(kept, values.data(), error)) << error;
        // A stream takes one mesh import. The second is refused, and what the first had written
        // has to go when the stream is destroyed.
        EXPECT_FALSE(stream.AddMesh(kept, values.data(), error));
        EXPECT_NE(error.find("a second mesh import"), std::string::npos) << error;
    }
    {
        // Finish is not called here: destroying the stream is what gives the series up.
        standin::TimeSeriesStream stream((folder_ / "given-up").string(), "run", true);
        ASSERT_TRUE(stream.AddMesh(kept, values.data(), error)) << error;
    }
    // Listed after the three blocks, when the streams are gone and have removed their files. The
    // listing is recursive, so a grid or temporary left inside a folder would raise the count
    // above 3.
    const auto contents = Contents();
    EXPECT_EQ(contents.size(), 3u); // the blocking file and two empty folders
    EXPECT_EQ(contents.at("twice"), "folder");
    EXPECT_EQ(contents.at("given-up"), "folder");
}

} // namespace
