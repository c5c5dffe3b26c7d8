#include "pictures/TimeSeries.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>

#include <zlib.h>

#include "pictures/BlockWorkers.h"
#include "pictures/OutputFile.h"
#include "pictures/Pictures.h"
#include "pictures/TextEncoding.h"
#include "pictures/WriteBehind.h"
#include "platform/NumberFormat.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

// "Period <step> <variable>", as the import names its data sets.
bool ParsePeriodName(const std::string& name, std::int64_t& step, std::string& variable) {
    // The array's size includes the terminating zero, hence the minus 1 for the prefix length.
    static constexpr char prefix[] = "Period ";
    constexpr std::size_t prefixLength = sizeof prefix - 1;
    if (name.compare(0, prefixLength, prefix) != 0)
        return false;
    const char* end = name.data() + name.size();
    const auto [next, ec] = std::from_chars(name.data() + prefixLength, end, step);
    // A space and at least one more character must follow the number. "Period 12 Head" gives 12
    // and "Head", while "Period 12" and "Period 12 " are refused. The step may already be
    // overwritten on refusal, so it counts only after true.
    if (ec != std::errc() || next == end || *next != ' ' || next + 1 == end)
        return false;
    variable.assign(next + 1, end);
    return true;
}

std::string Count(std::size_t n) { return lumek::FormatInteger(static_cast<std::int64_t>(n)); }

// Where the data sets of a period are: indices into the data sets of the mesh import and of the
// point import.
struct PeriodPlan {
    std::int64_t timeStep = 0;
    int repeat = 0;
    std::vector<std::pair<std::string, std::size_t>> nodal; // variable, data set
    std::ptrdiff_t velocityX = -1, velocityY = -1;
    bool HasVelocity() const { return velocityX >= 0; }
};

// Assigns the data sets of the imports to periods by their names, and says of each set that has
// no place why.
class PeriodPlanner {
public:
    // The data sets of a mesh import of nodes nodes; sizeOf(set) is the number of its values.
    template <class SizeOf> void AddNodal(const std::vector<DataSet>& sets, std::size_t nodes, SizeOf sizeOf) {
        std::int64_t step = 0;
        std::string variable;
        for (std::size_t s = 0; s < sets.size(); ++s) {
            const DataSet& set = sets[s];
            if (!ParsePeriodName(set.name, step, variable)) {
                leftOut.push_back("\"" + set.name + "\": not named after a period");
                continue;
            }
            if (sizeOf(set) != nodes) {
                leftOut.push_back("\"" + set.name + "\": " + Count(sizeOf(set)) + " values for " + Count(nodes) +
                                  " nodes");
                continue;
            }
            PeriodPlan& period = Lacking(step, [&](const PeriodPlan& p) {
                return std::any_of(p.nodal.begin(), p.nodal.end(),
                                   [&](const auto& array) { return array.first == variable; });
            });
            period.nodal.emplace_back(variable, s);
        }
    }

    // The data sets of a point import of points points, for a mesh of cells elements; a velocity
    // whose other component is missing is left out.
    template <class SizeOf>
    void AddVelocities(const std::vector<DataSet>& sets, std::size_t points, std::size_t cells, SizeOf sizeOf) {
        std::int64_t step = 0;
        std::string variable;
        const bool onElements = points == cells;
        for (std::size_t s = 0; s < sets.size(); ++s) {
            const DataSet& set = sets[s];
            const bool parsed = ParsePeriodName(set.name, step, variable);
            const bool isX = parsed && variable == "XVelocity", isY = parsed && variable == "YVelocity";
            if (!isX && !isY) {
                leftOut.push_back("\"" + set.name + "\": not a period's velocity component");
                continue;
            }
            if (!onElements || sizeOf(set) != cells) {
                leftOut.push_back("\"" + set.name + "\": " + Count(sizeOf(set)) + " values at " + Count(points) +
                                  " points for " + Count(cells) + " elements");
                continue;
            }
            PeriodPlan& period =
                Lacking(step, [&](const PeriodPlan& p) { return (isX ? p.velocityX : p.velocityY) >= 0; });
            (isX ? period.velocityX : period.velocityY) = static_cast<std::ptrdiff_t>(s);
        }
        for (PeriodPlan& period : plans) {
            if ((period.velocityX < 0) != (period.velocityY < 0)) {
                leftOut.push_back("\"Period " + lumek::FormatInteger(period.timeStep) + " " +
                                  (period.velocityX >= 0 ? "XVelocity" : "YVelocity") +
                                  "\": its other velocity component is missing");
                period.velocityX = period.velocityY = -1;
            }
        }
    }

    // The periods that received anything, by time step number, then in the order received.
    std::vector<PeriodPlan> Periods() const {
        std::vector<PeriodPlan> periods = plans;
        std::erase_if(periods, [](const PeriodPlan& p) { return p.nodal.empty() && !p.HasVelocity(); });
        std::stable_sort(periods.begin(), periods.end(), [](const PeriodPlan& a, const PeriodPlan& b) {
            return a.timeStep != b.timeStep ? a.timeStep < b.timeStep : a.repeat < b.repeat;
        });
        return periods;
    }

    std::vector<PeriodPlan> plans; // in the order made
    std::vector<std::string> leftOut;

private:
    // The first period of this time step number for which has(period) is false; a new one when
    // every period of the number has it.
    template <class Has> PeriodPlan& Lacking(std::int64_t step, Has has) {
        auto& indices = byStep_[step];
        for (std::size_t index : indices)
            if (!has(plans[index]))
                return plans[index];
        PeriodPlan period;
        period.timeStep = step;
        period.repeat = static_cast<int>(indices.size());
        indices.push_back(plans.size());
        plans.push_back(std::move(period));
        return plans.back();
    }

    // Positions and not pointers, since growth of the vector would leave pointers dangling. They
    // stand in order of creation, so a period's place in its list equals its repeat.
    std::map<std::int64_t, std::vector<std::size_t>> byStep_;
};

std::size_t KeptSize(const DataSet& set) { return set.values.size(); }
std::size_t ReceivedSize(const DataSet& set) { return set.count; }
std::size_t NoneReceived(const DataSet&) { return 0; }

// The elements' quadrilaterals of the triangles of a mesh import, which splits element e into
// the triangles (c1, c2, c3) and (c3, c4, c1); false with error when the triangles do not pair.
bool QuadsOf(const MeshValuesImport& nodal, std::vector<std::int32_t>& quads, std::string& error) {
    const std::size_t nodes = nodal.x.size();
    if (nodal.y.size() != nodes) {
        error = "the mesh has " + Count(nodes) + " x but " + Count(nodal.y.size()) + " y coordinates";
        return false;
    }
    const std::size_t triangles = std::min({nodal.corner0.size(), nodal.corner1.size(), nodal.corner2.size()});
    if (triangles % 2 != 0 || triangles / 2 > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 4)) {
        error = "the mesh's " + Count(triangles) + " triangles do not pair into quadrilaterals";
        return false;
    }
    quads.clear();
    quads.reserve(triangles * 2);
    for (std::size_t t = 0; t < triangles; t += 2) {
        const std::int32_t c1 = nodal.corner0[t], c2 = nodal.corner1[t], c3 = nodal.corner2[t];
        const std::int32_t c4 = nodal.corner1[t + 1];
        const bool paired = nodal.corner0[t + 1] == c3 && nodal.corner2[t + 1] == c1;
        const std::int32_t corners[] = {c1, c2, c3, c4};
        const bool inside = std::all_of(std::begin(corners), std::end(corners), [&](std::int32_t c) {
            return c >= 0 && static_cast<std::size_t>(c) < nodes;
        });
        if (!paired || !inside) {
            error = "triangles " + Count(t) + " and " + Count(t + 1) + " do not form a quadrilateral of the mesh";
            return false;
        }
        quads.insert(quads.end(), {c1, c2, c3, c4});
    }
    return true;
}

} // namespace

bool SeriesFromImports(const MeshValuesImport& nodal, const PointValuesImport* velocities, TimeSeries& series,
                       std::string& error) {
    series = TimeSeries();
    series.x = &nodal.x;
    series.y = &nodal.y;
    if (!QuadsOf(nodal, series.quads, error))
        return false;
    PeriodPlanner planner;
    planner.AddNodal(nodal.dataSets, nodal.x.size(), KeptSize);
    if (velocities != nullptr)
        planner.AddVelocities(velocities->dataSets, velocities->x.size(), series.quads.size() / 4, KeptSize);
    for (const PeriodPlan& plan : planner.Periods()) {
        SeriesPeriod period;
        period.timeStep = plan.timeStep;
        period.repeat = plan.repeat;
        for (const auto& [variable, set] : plan.nodal)
            period.nodal.emplace_back(variable, &nodal.dataSets[set].values);
        if (plan.HasVelocity()) {
            period.velocityX = &velocities->dataSets[static_cast<std::size_t>(plan.velocityX)].values;
            period.velocityY = &velocities->dataSets[static_cast<std::size_t>(plan.velocityY)].values;
        }
        series.periods.push_back(std::move(period));
    }
    series.leftOut = std::move(planner.leftOut);
    return true;
}

namespace {

// Writes the base64 text of size bytes, "=" padded, at out.
void EncodeBase64(const unsigned char* in, std::size_t size, char* o) {
    // Two digits for every 12-bit value, so that three bytes take two look-ups.
    static const std::array<std::uint16_t, 4096> pairs = [] {
        static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::array<std::uint16_t, 4096> table{};
        for (std::size_t v = 0; v < table.size(); ++v) {
            const char two[2] = {digits[v >> 6], digits[v & 63]};
            std::memcpy(&table[v], two, 2);
        }
        return table;
    }();
    const std::size_t whole = size / 3;
    for (std::size_t g = 0; g < whole; ++g, in += 3, o += 4) {
        const std::uint32_t v = std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
        std::memcpy(o, &pairs[v >> 12], 2);
        std::memcpy(o + 2, &pairs[v & 0xfff], 2);
    }
    if (const std::size_t rest = size % 3; rest != 0) {
        const std::uint32_t v = std::uint32_t(in[0]) << 16 | (rest == 2 ? std::uint32_t(in[1]) << 8 : 0);
        std::memcpy(o, &pairs[v >> 12], 2);
        std::memcpy(o + 2, &pairs[v & 0xfff], 2);
        o[3] = '=';
        if (rest == 1)
            o[2] = '=';
    }
}

constexpr std::size_t Base64Chunk = 3 * 32768; // bytes a thread encodes at a time: whole groups of three

// AppendBase64 with the work spread over the threads, a chunk each.
void AppendBase64InParallel(BlockWorkers& workers, std::string& out, const void* data, std::size_t size) {
    const std::size_t at = out.size();
    out.resize(at + (size + 2) / 3 * 4);
    const auto* in = static_cast<const unsigned char*>(data);
    char* o = out.data() + at;
    workers.ForEach((size + Base64Chunk - 1) / Base64Chunk, [&](std::size_t c, unsigned) {
        EncodeBase64(in + c * Base64Chunk, std::min(Base64Chunk, size - c * Base64Chunk), o + c * Base64Chunk / 3 * 4);
    });
}

} // namespace

void AppendBase64(std::string& out, const void* data, std::size_t size) {
    const std::size_t at = out.size();
    out.resize(at + (size + 2) / 3 * 4);
    EncodeBase64(static_cast<const unsigned char*>(data), size, out.data() + at);
}

namespace {

constexpr std::size_t BlockSize = 32768; // the VTK readers' usual block, uncompressed
// The fastest level of zlib, at the price of larger files.
constexpr int CompressionLevel = 1;

// Uses the machine's own byte order, which the file's byte_order attribute declares, and eight
// bytes to agree with header_type UInt64.
void AppendWord(std::string& out, std::uint64_t word) {
    char bytes[sizeof word];
    std::memcpy(bytes, &word, sizeof word);
    out.append(bytes, sizeof word);
}

// A zlib stream for one block after the other, as compress2 makes them (the same defaults, so the
// same bytes) without setting up a new stream, with its allocations, for each block.
class BlockDeflater {
public:
    BlockDeflater() = default;
    BlockDeflater(const BlockDeflater&) = delete;
    BlockDeflater& operator=(const BlockDeflater&) = delete;
    ~BlockDeflater() {
        if (ready_)
            deflateEnd(&stream_);
    }

    // The compressed size, or 0 when zlib fails.
    std::size_t Compress(const void* data, std::size_t size, void* out, std::size_t room) {
        if (!ready_)
            ready_ = deflateInit(&stream_, CompressionLevel) == Z_OK;
        else
            ready_ = deflateReset(&stream_) == Z_OK;
        if (!ready_)
            return 0;
        stream_.next_in = static_cast<Bytef*>(const_cast<void*>(data));
        stream_.avail_in = static_cast<uInt>(size);
        stream_.next_out = static_cast<Bytef*>(out);
        stream_.avail_out = static_cast<uInt>(room);
        return deflate(&stream_, Z_FINISH) == Z_STREAM_END ? room - stream_.avail_out : 0;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

// A data array's text inside its element: the byte count and the bytes as one base64 text; or,
// compressed, the block header (block count, block size, size of the last block when it is
// partial, else 0, then each block's compressed size) and the zlib blocks, as two base64 texts.
// The blocks are compressed and the texts encoded on several threads at once; each block is
// compressed on its own, so the text is the same as one thread's.
class ArrayEncoder {
public:
    explicit ArrayEncoder(bool compress) : compress_(compress), deflaters_(workers_.Count()) {}

    // False when zlib fails.
    bool Encode(const void* data, std::size_t size, std::string& text) {
        text.clear();
        if (!compress_) {
            // With the first data byte the count makes three whole groups of three bytes, so the
            // data continues the same base64 text.
            bytes_.clear();
            AppendWord(bytes_, size);
            const std::size_t lead = std::min<std::size_t>(size, 1);
            if (lead != 0)
                bytes_.append(static_cast<const char*>(data), lead);
            AppendBase64(text, bytes_.data(), bytes_.size());
            AppendBase64InParallel(workers_, text, static_cast<const char*>(data) + lead, size - lead);
            return true;
        }
        const std::size_t blocks = (size + BlockSize - 1) / BlockSize;
        const std::size_t slot = compressBound(BlockSize);
        bytes_.resize(blocks * slot);
        packed_.assign(blocks, 0);
        const auto* source = static_cast<const Bytef*>(data);
        std::atomic<bool> failed{false};
        workers_.ForEach(blocks, [&](std::size_t b, unsigned worker) {
            packed_[b] = deflaters_[worker].Compress(source + b * BlockSize, std::min(BlockSize, size - b * BlockSize),
                                                     bytes_.data() + b * slot, slot);
            if (packed_[b] == 0)
                failed = true;
        });
        if (failed)
            return false;
        header_.clear();
        AppendWord(header_, blocks);
        AppendWord(header_, BlockSize);
        AppendWord(header_, size % BlockSize);
        std::size_t at = 0;
        for (std::size_t b = 0; b < blocks; ++b) {
            AppendWord(header_, packed_[b]);
            std::memmove(bytes_.data() + at, bytes_.data() + b * slot, packed_[b]);
            at += packed_[b];
        }
        AppendBase64(text, header_.data(), header_.size());
        AppendBase64InParallel(workers_, text, bytes_.data(), at);
        return true;
    }

private:
    bool compress_;
    BlockWorkers workers_;
    std::vector<BlockDeflater> deflaters_; // one for each thread
    std::string header_, bytes_;
    std::vector<std::uint64_t> packed_;
};


const char* ByteOrder() { return std::endian::native == std::endian::little ? "LittleEndian" : "BigEndian"; }

std::string ArrayStart(const char* type, const std::string& name, int components) {
    std::string line = std::string("        <DataArray type=\"") + type + "\"";
    if (!name.empty())
        line += " Name=\"" + XmlEscaped(name) + "\"";
    if (components != 1)
        line += " NumberOfComponents=\"" + lumek::FormatInteger(components) + "\"";
    return line + " format=\"binary\">\n          ";
}

constexpr char ArrayEnd[] = "\n        </DataArray>\n";

// The values of a data set, wherever they are kept.
struct Values {
    const double* data = nullptr;
    std::size_t size = 0;
};

Values ValuesOf(const std::vector<double>& values) { return {values.data(), values.size()}; }

using NodalArrays = std::vector<std::pair<std::string, Values>>;

// The grid of one period, in the binary inline form that every VTK reader takes, written in
// three parts: the nodal arrays, the velocity, and the end with the geometry, which is the same
// in every period and encoded once. Each part returns false when zlib fails.
class GridWriter {
public:
    GridWriter(const std::vector<double>& x, const std::vector<double>& y, const std::vector<std::int32_t>& quads,
               bool compress)
        : cells_(quads.size() / 4), encoder_(compress) {
        const std::size_t nodes = x.size();
        std::vector<double> points(nodes * 3);
        for (std::size_t n = 0; n < nodes; ++n) {
            points[3 * n] = x[n];
            points[3 * n + 1] = y[n];
        }
        std::vector<std::int32_t> offsets(cells_);
        for (std::size_t c = 0; c < cells_; ++c)
            offsets[c] = static_cast<std::int32_t>(4 * (c + 1));
        const std::vector<std::uint8_t> types(cells_, 9); // VTK_QUAD
        std::string points64, connectivity64, offsets64, types64;
        encoded_ = encoder_.Encode(points.data(), points.size() * sizeof(double), points64) &&
                   encoder_.Encode(quads.data(), quads.size() * sizeof(std::int32_t), connectivity64) &&
                   encoder_.Encode(offsets.data(), offsets.size() * sizeof(std::int32_t), offsets64) &&
                   encoder_.Encode(types.data(), types.size(), types64);
        geometry_ = "      <Points>\n" + ArrayStart("Float64", "", 3) + points64 + ArrayEnd +
                    "      </Points>\n      <Cells>\n" + ArrayStart("Int32", "connectivity", 1) + connectivity64 +
                    ArrayEnd + ArrayStart("Int32", "offsets", 1) + offsets64 + ArrayEnd +
                    ArrayStart("UInt8", "types", 1) + types64 + ArrayEnd +
                    "      </Cells>\n    </Piece>\n  </UnstructuredGrid>\n</VTKFile>\n";
        head_ = std::string("<VTKFile type=\"UnstructuredGrid\" version=\"1.0\" byte_order=\"") + ByteOrder() +
                "\" header_type=\"UInt64\"" + (compress ? " compressor=\"vtkZLibDataCompressor\"" : "") +
                ">\n  <UnstructuredGrid>\n    <Piece NumberOfPoints=\"" + Count(nodes) + "\" NumberOfCells=\"" +
                Count(cells_) + "\">\n";
    }

    bool WriteNodal(OutputFile& file, const NodalArrays& nodal) {
        file.Write(head_);
        file.Write("      <PointData>\n");
        bool encoded = encoded_;
        for (std::size_t a = 0; a < nodal.size() && encoded; ++a) {
            const Values& values = nodal[a].second;
            encoded = encoder_.Encode(values.data, values.size * sizeof(double), text_);
            file.Write(ArrayStart("Float64", nodal[a].first, 1));
            file.Hand(text_);
            file.Write(ArrayEnd);
        }
        file.Write("      </PointData>\n      <CellData>\n");
        return encoded;
    }

    // Both components have a value for each element.
    bool WriteVelocity(OutputFile& file, Values x, Values y) {
        velocity_.resize(cells_ * 3);
        for (std::size_t c = 0; c < cells_; ++c) {
            velocity_[3 * c] = x.data[c];
            velocity_[3 * c + 1] = y.data[c];
            velocity_[3 * c + 2] = 0;
        }
        const bool encoded = encoder_.Encode(velocity_.data(), velocity_.size() * sizeof(double), text_);
        file.Write(ArrayStart("Float64", "Velocity", 3));
        file.Hand(text_);
        file.Write(ArrayEnd);
        return encoded;
    }

    // Where a grid's file hands its texts, so that it is written while the next array is compressed.
    WriteBehind* Behind() { return &behind_; }

    void WriteEnd(OutputFile& file) {
        file.Write("      </CellData>\n");
        file.Write(geometry_);
    }

    // False with error set when the file or zlib failed.
    static bool Close(OutputFile& file, bool encoded, const fs::path& path, std::string& error) {
        const bool closed = file.Close(error);
        if (!encoded) {
            error = "cannot compress the data of " + NativeFromPath(path) + ": zlib failed";
            return false;
        }
        return closed;
    }

private:
    std::size_t cells_;
    ArrayEncoder encoder_;
    WriteBehind behind_;
    bool encoded_ = false;
    std::string head_, geometry_, text_;
    std::vector<double> velocity_;
};

std::string GridName(const std::string& run, std::int64_t timeStep, int repeat) {
    std::string name = run + "_" + lumek::FormatInteger(timeStep);
    if (repeat != 0)
        name += "-" + lumek::FormatInteger(repeat + 1);
    return name + ".vtu";
}

std::string FolderError(const char* what, const fs::path& path, const std::error_code& ec) {
    return std::string("cannot ") + what + " " + NativeFromPath(path) + ": " + ec.message();
}

// The folder of a series being written: the grids go under <run>.partial/, and Commit puts them
// and the collection in place, replacing an earlier collection of the same name; until then, and
// after any failure, the folder keeps what it held.
class SeriesFolder {
public:
    // The files bear the name that the collection's text gives them: the run's in UTF-8 that XML
    // holds, so that a reader finds them on every system.
    SeriesFolder(const std::string& folder, const std::string& run)
        : run_(run), root_(PathFromNative(folder).make_preferred()), collection_(root_ / XmlNamedPath(run + ".pvd")),
          grids_(root_ / XmlNamedPath(run)), partialCollection_(root_ / XmlNamedPath(run + ".pvd.partial")),
          partialGrids_(root_ / XmlNamedPath(run + ".partial")),
          previousGrids_(root_ / XmlNamedPath(run + ".previous")) {}

    bool Begin(std::string& error) {
        std::error_code ec;
        fs::create_directories(root_, ec);
        if (ec) {
            error = FolderError("create the folder", root_, ec);
            return false;
        }
        if (fs::exists(grids_, ec) && !fs::is_directory(grids_, ec)) {
            error = "cannot write the time series: " + NativeFromPath(grids_) + " is in the way of its folder";
            return false;
        }
        Discard();
        if (!fs::create_directory(partialGrids_, ec) || ec) {
            error = FolderError("create the folder", partialGrids_,
                                ec ? ec : std::make_error_code(std::errc::file_exists));
            return false;
        }
        return true;
    }

    fs::path GridPath(const std::string& name) const { return partialGrids_ / XmlNamedPath(name); }

    // Writes the collection of the grids named (in collection order, with their time steps) and
    // puts everything in place.
    bool Commit(const std::vector<std::pair<std::int64_t, std::string>>& grids, SeriesFiles& files,
                std::string& error) {
        std::string pvd =
            std::string("<?xml version=\"1.0\"?>\n<VTKFile type=\"Collection\" version=\"0.1\" byte_order=\"") +
            ByteOrder() + "\">\n  <Collection>\n";
        for (const auto& [timeStep, name] : grids)
            pvd += "    <DataSet timestep=\"" + lumek::FormatInteger(timeStep) + "\" part=\"0\" file=\"" +
                   XmlEscaped(run_ + "/" + name) + "\"/>\n";
        pvd += "  </Collection>\n</VTKFile>\n";
        OutputFile file(partialCollection_);
        file.Write(pvd);
        if (!file.Close(error)) {
            Discard();
            return false;
        }

        // The earlier grids are set aside until the new collection stands.
        std::error_code ec;
        fs::remove_all(previousGrids_, ec);
        const bool hadGrids = !ec && fs::exists(grids_, ec);
        if (!ec && hadGrids)
            fs::rename(grids_, previousGrids_, ec);
        if (!ec)
            fs::rename(partialGrids_, grids_, ec);
        if (ec) {
            error = FolderError("replace the folder", grids_, ec);
            std::error_code ignored;
            if (hadGrids && !fs::exists(grids_, ignored))
                fs::rename(previousGrids_, grids_, ignored);
            Discard();
            return false;
        }
        fs::rename(partialCollection_, collection_, ec);
        if (ec) {
            error = FolderError("write", collection_, ec);
            std::error_code ignored;
            fs::remove_all(grids_, ignored);
            if (hadGrids)
                fs::rename(previousGrids_, grids_, ignored);
            Discard();
            return false;
        }
        fs::remove_all(previousGrids_, ec);
        files.collection = NativeFromPath(collection_);
        for (const auto& grid : grids)
            files.grids.push_back(NativeFromPath(grids_ / XmlNamedPath(grid.second)));
        return true;
    }

    void Discard() {
        std::error_code ignored;
        fs::remove_all(partialGrids_, ignored);
        fs::remove(partialCollection_, ignored);
    }

private:
    std::string run_;
    fs::path root_, collection_, grids_, partialCollection_, partialGrids_, previousGrids_;
};

} // namespace

bool WriteTimeSeries(const TimeSeries& series, const std::string& folder, const std::string& run, bool compress,
                     SeriesFiles& files, std::string& error) {
    files = SeriesFiles();
    SeriesFolder target(folder, run);
    if (!target.Begin(error))
        return false;
    GridWriter writer(*series.x, *series.y, series.quads, compress);
    std::vector<std::pair<std::int64_t, std::string>> grids;
    for (const SeriesPeriod& period : series.periods) {
        grids.emplace_back(period.timeStep, GridName(run, period.timeStep, period.repeat));
        const fs::path path = target.GridPath(grids.back().second);
        OutputFile file(path, OutputFile::Mode::Replace, writer.Behind());
        NodalArrays nodal;
        for (const auto& [variable, values] : period.nodal)
            nodal.emplace_back(variable, ValuesOf(*values));
        bool encoded = writer.WriteNodal(file, nodal);
        if (period.velocityX != nullptr && period.velocityY != nullptr && encoded)
            encoded = writer.WriteVelocity(file, ValuesOf(*period.velocityX), ValuesOf(*period.velocityY));
        writer.WriteEnd(file);
        if (!GridWriter::Close(file, encoded, path, error)) {
            target.Discard();
            return false;
        }
    }
    return target.Commit(grids, files, error);
}

struct TimeSeriesStream::State {
    State(const std::string& folder, const std::string& run, bool compress)
        : target(folder, run), run(run), compress(compress) {}

    SeriesFolder target;
    std::string run;
    bool compress;
    bool failed = false, committed = false, velocities = false;
    std::unique_ptr<GridWriter> writer; // from the mesh import on
    std::size_t cells = 0;
    PeriodPlanner planner;
    std::vector<bool> begun; // by plan: the grid's file has its nodal part

    // Opens the grid of a plan to go on with it; a plan without nodal arrays is begun without any.
    bool Continue(std::size_t plan, OutputFile*& file, std::unique_ptr<OutputFile>& holder, bool& encoded) {
        const PeriodPlan& period = planner.plans[plan];
        const bool resume = plan < begun.size() && begun[plan];
        holder = std::make_unique<OutputFile>(target.GridPath(GridName(run, period.timeStep, period.repeat)),
                                              resume ? OutputFile::Mode::Append : OutputFile::Mode::Replace,
                                              writer->Behind());
        file = holder.get();
        encoded = resume || writer->WriteNodal(*file, {});
        if (begun.size() <= plan)
            begun.resize(plan + 1);
        begun[plan] = true;
        return encoded;
    }

    bool Close(OutputFile& file, bool encoded, std::size_t plan, std::string& error) {
        const PeriodPlan& period = planner.plans[plan];
        if (GridWriter::Close(file, encoded, target.GridPath(GridName(run, period.timeStep, period.repeat)), error))
            return true;
        return Fail();
    }

    bool Fail() {
        failed = true;
        target.Discard();
        return false;
    }
};

TimeSeriesStream::TimeSeriesStream(const std::string& folder, const std::string& run, bool compress)
    : state_(std::make_unique<State>(folder, run, compress)) {}

TimeSeriesStream::~TimeSeriesStream() {
    if (!state_->committed)
        state_->target.Discard();
}

bool TimeSeriesStream::HasMesh() const { return state_->writer != nullptr; }

const std::vector<std::string>& TimeSeriesStream::LeftOut() const { return state_->planner.leftOut; }

bool TimeSeriesStream::AddMesh(const MeshValuesImport& mesh, const double* const* values, std::string& error) {
    State& s = *state_;
    if (s.failed)
        return false;
    if (s.writer != nullptr) {
        error = "cannot write the time series: the host received a second mesh import";
        return s.Fail();
    }
    std::vector<std::int32_t> quads;
    if (!QuadsOf(mesh, quads, error) || !s.target.Begin(error))
        return s.Fail();
    s.cells = quads.size() / 4;
    s.writer = std::make_unique<GridWriter>(mesh.x, mesh.y, quads, s.compress);
    s.planner.AddNodal(mesh.dataSets, mesh.x.size(), values ? ReceivedSize : NoneReceived);
    s.begun.assign(s.planner.plans.size(), false);
    for (std::size_t p = 0; p < s.planner.plans.size(); ++p) {
        const PeriodPlan& period = s.planner.plans[p];
        const fs::path path = s.target.GridPath(GridName(s.run, period.timeStep, period.repeat));
        OutputFile file(path, OutputFile::Mode::Replace, s.writer->Behind());
        NodalArrays nodal;
        for (const auto& [variable, set] : period.nodal)
            nodal.emplace_back(variable, Values{values ? values[set] : nullptr, mesh.dataSets[set].count});
        const bool encoded = s.writer->WriteNodal(file, nodal);
        s.begun[p] = true;
        if (!s.Close(file, encoded, p, error))
            return false;
        if (progress)
            progress("periods begun", p + 1, s.planner.plans.size());
    }
    return true;
}

bool TimeSeriesStream::AddVelocities(const PointValuesImport& points, const double* const* values,
                                     std::string& error) {
    State& s = *state_;
    if (s.failed || s.writer == nullptr)
        return !s.failed;
    if (s.velocities) {
        error = "cannot write the time series: the host received a second point import";
        return s.Fail();
    }
    s.velocities = true;
    s.planner.AddVelocities(points.dataSets, points.x.size(), s.cells, values ? ReceivedSize : NoneReceived);
    std::size_t done = 0, total = 0;
    for (const PeriodPlan& period : s.planner.plans)
        total += period.HasVelocity() ? 1 : 0;
    for (std::size_t p = 0; p < s.planner.plans.size(); ++p) {
        const PeriodPlan& period = s.planner.plans[p];
        if (!period.HasVelocity())
            continue;
        OutputFile* file = nullptr;
        std::unique_ptr<OutputFile> holder;
        bool encoded = false;
        if (s.Continue(p, file, holder, encoded)) {
            const auto x = static_cast<std::size_t>(period.velocityX), y = static_cast<std::size_t>(period.velocityY);
            encoded = s.writer->WriteVelocity(*file, Values{values[x], points.dataSets[x].count},
                                              Values{values[y], points.dataSets[y].count});
        }
        if (!s.Close(*file, encoded, p, error))
            return false;
        if (progress)
            progress("periods' velocities written", ++done, total);
    }
    return true;
}

bool TimeSeriesStream::Finish(SeriesFiles& files, std::string& error) {
    State& s = *state_;
    files = SeriesFiles();
    if (s.failed)
        return false;
    if (s.writer == nullptr) {
        error = "cannot write the time series: the host received no mesh";
        return false;
    }
    // The plans in collection order, by their index.
    std::vector<std::size_t> order;
    for (std::size_t p = 0; p < s.planner.plans.size(); ++p)
        if (p < s.begun.size() && s.begun[p])
            order.push_back(p);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const PeriodPlan &pa = s.planner.plans[a], &pb = s.planner.plans[b];
        return pa.timeStep != pb.timeStep ? pa.timeStep < pb.timeStep : pa.repeat < pb.repeat;
    });
    std::vector<std::pair<std::int64_t, std::string>> grids;
    for (std::size_t p : order) {
        const PeriodPlan& period = s.planner.plans[p];
        grids.emplace_back(period.timeStep, GridName(s.run, period.timeStep, period.repeat));
        OutputFile file(s.target.GridPath(grids.back().second), OutputFile::Mode::Append, s.writer->Behind());
        s.writer->WriteEnd(file);
        if (!s.Close(file, true, p, error))
            return false;
        if (progress)
            progress("grids written", grids.size(), order.size());
    }
    if (!s.target.Commit(grids, files, error))
        return s.Fail();
    s.committed = true;
    return true;
}

} // namespace standin
