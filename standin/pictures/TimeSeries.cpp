#include "pictures/TimeSeries.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>

#include <zlib.h>

#include "pictures/BlockWorkers.h"
#include "pictures/Pictures.h"
#include "pictures/TextEncoding.h"
#include "pictures/WriteBehind.h"
#include "platform/NumberFormat.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

// "Period <step> <variable>", as the import names its data sets.
bool ParsePeriodName(const std::string& name, std::int64_t& step, std::string& variable) {
    static constexpr char prefix[] = "Period ";
    constexpr std::size_t prefixLength = sizeof prefix - 1;
    if (name.compare(0, prefixLength, prefix) != 0)
        return false;
    const char* end = name.data() + name.size();
    const auto [next, ec] = std::from_chars(name.data() + prefixLength, end, step);
    if (ec != std::errc() || next == end || *next != ' ' || next + 1 == end)
        return false;
    variable.assign(next + 1, end);
    return true;
}

class PeriodTable {
public:
    explicit PeriodTable(std::vector<SeriesPeriod>& periods) : periods_(periods) {}

    // The first period of this time step number for which has(period) is false; a new one when
    // every period of the number has it.
    template <class Has> SeriesPeriod& Lacking(std::int64_t step, Has has) {
        auto& indices = byStep_[step];
        for (std::size_t index : indices)
            if (!has(periods_[index]))
                return periods_[index];
        SeriesPeriod period;
        period.timeStep = step;
        period.repeat = static_cast<int>(indices.size());
        indices.push_back(periods_.size());
        periods_.push_back(std::move(period));
        return periods_.back();
    }

private:
    std::vector<SeriesPeriod>& periods_;
    std::map<std::int64_t, std::vector<std::size_t>> byStep_;
};

std::string Count(std::size_t n) { return lumek::FormatInteger(static_cast<std::int64_t>(n)); }

} // namespace

bool SeriesFromImports(const MeshValuesImport& nodal, const PointValuesImport* velocities, TimeSeries& series,
                       std::string& error) {
    series = TimeSeries();
    series.x = &nodal.x;
    series.y = &nodal.y;
    const std::size_t nodes = nodal.x.size();
    if (nodal.y.size() != nodes) {
        error = "the mesh has " + Count(nodes) + " x but " + Count(nodal.y.size()) + " y coordinates";
        return false;
    }
    // The import splits element e into the triangles (c1, c2, c3) and (c3, c4, c1).
    const std::size_t triangles = std::min({nodal.corner0.size(), nodal.corner1.size(), nodal.corner2.size()});
    if (triangles % 2 != 0 || triangles / 2 > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 4)) {
        error = "the mesh's " + Count(triangles) + " triangles do not pair into quadrilaterals";
        return false;
    }
    series.quads.reserve(triangles * 2);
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
        series.quads.insert(series.quads.end(), {c1, c2, c3, c4});
    }
    const std::size_t cells = triangles / 2;

    PeriodTable table(series.periods);
    std::int64_t step = 0;
    std::string variable;
    for (const DataSet& set : nodal.dataSets) {
        if (!ParsePeriodName(set.name, step, variable)) {
            series.leftOut.push_back("\"" + set.name + "\": not named after a period");
            continue;
        }
        if (set.values.size() != nodes) {
            series.leftOut.push_back("\"" + set.name + "\": " + Count(set.values.size()) + " values for " +
                                     Count(nodes) + " nodes");
            continue;
        }
        SeriesPeriod& period = table.Lacking(step, [&](const SeriesPeriod& p) {
            return std::any_of(p.nodal.begin(), p.nodal.end(), [&](const auto& array) { return array.first == variable; });
        });
        period.nodal.emplace_back(variable, &set.values);
    }
    if (velocities != nullptr) {
        const bool onElements = velocities->x.size() == cells;
        for (const DataSet& set : velocities->dataSets) {
            const bool parsed = ParsePeriodName(set.name, step, variable);
            const bool isX = parsed && variable == "XVelocity", isY = parsed && variable == "YVelocity";
            if (!isX && !isY) {
                series.leftOut.push_back("\"" + set.name + "\": not a period's velocity component");
                continue;
            }
            if (!onElements || set.values.size() != cells) {
                series.leftOut.push_back("\"" + set.name + "\": " + Count(set.values.size()) + " values at " +
                                         Count(velocities->x.size()) + " points for " + Count(cells) + " elements");
                continue;
            }
            SeriesPeriod& period = table.Lacking(
                step, [&](const SeriesPeriod& p) { return (isX ? p.velocityX : p.velocityY) != nullptr; });
            (isX ? period.velocityX : period.velocityY) = &set.values;
        }
    }
    for (SeriesPeriod& period : series.periods) {
        if ((period.velocityX == nullptr) != (period.velocityY == nullptr)) {
            series.leftOut.push_back("\"Period " + lumek::FormatInteger(period.timeStep) + " " +
                                     (period.velocityX ? "XVelocity" : "YVelocity") +
                                     "\": its other velocity component is missing");
            period.velocityX = period.velocityY = nullptr;
        }
    }
    std::erase_if(series.periods,
                  [](const SeriesPeriod& p) { return p.nodal.empty() && p.velocityX == nullptr; });
    std::stable_sort(series.periods.begin(), series.periods.end(), [](const SeriesPeriod& a, const SeriesPeriod& b) {
        return a.timeStep != b.timeStep ? a.timeStep < b.timeStep : a.repeat < b.repeat;
    });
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
constexpr int CompressionLevel = 1;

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

// A file written at once, or through a WriteBehind; Close reports what failed.
class File final : public WriteBehind::Sink {
public:
    explicit File(const fs::path& path, WriteBehind* behind = nullptr)
        : path_(path), file_(OpenForWriting(path)), behind_(behind && behind->Running() ? behind : nullptr) {
        if (file_ == nullptr)
            Fail();
    }
    ~File() override {
        if (behind_ != nullptr)
            behind_->Drain();
        if (file_ != nullptr)
            std::fclose(file_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    void Write(const std::string& text) {
        if (behind_ != nullptr)
            behind_->Write(*this, text);
        else
            WriteNow(text);
    }
    // Write, where text may be taken and left as an empty buffer.
    void Hand(std::string& text) {
        if (behind_ != nullptr)
            behind_->Hand(*this, text);
        else
            WriteNow(text);
    }
    void WriteNow(const std::string& text) override {
        if (file_ != nullptr && error_.empty() && !text.empty() &&
            std::fwrite(text.data(), 1, text.size(), file_) != text.size())
            Fail();
    }
    // False with error set when anything failed, including the final flush.
    bool Close(std::string& error) {
        if (behind_ != nullptr)
            behind_->Drain();
        if (file_ != nullptr) {
            if (std::fclose(file_) != 0 && error_.empty())
                Fail();
            file_ = nullptr;
        }
        error = error_;
        return error_.empty();
    }

private:
    void Fail() { error_ = "cannot write " + NativeFromPath(path_) + ": " + std::strerror(errno); }

    fs::path path_;
    std::FILE* file_;
    WriteBehind* behind_;
    std::string error_;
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

// The grid of one period, in the binary inline form that every VTK reader takes. The geometry
// is the same in every period and encoded once.
class GridWriter {
public:
    GridWriter(const TimeSeries& series, bool compress) : series_(series), encoder_(compress) {
        const std::size_t nodes = series.x->size(), cells = series.quads.size() / 4;
        std::vector<double> points(nodes * 3);
        for (std::size_t n = 0; n < nodes; ++n) {
            points[3 * n] = (*series.x)[n];
            points[3 * n + 1] = (*series.y)[n];
        }
        std::vector<std::int32_t> offsets(cells);
        for (std::size_t c = 0; c < cells; ++c)
            offsets[c] = static_cast<std::int32_t>(4 * (c + 1));
        const std::vector<std::uint8_t> types(cells, 9); // VTK_QUAD
        std::string points64, connectivity64, offsets64, types64;
        encoded_ = encoder_.Encode(points.data(), points.size() * sizeof(double), points64) &&
                   encoder_.Encode(series.quads.data(), series.quads.size() * sizeof(std::int32_t), connectivity64) &&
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
                Count(cells) + "\">\n";
    }

    bool Write(const SeriesPeriod& period, const fs::path& path, std::string& error) {
        File file(path, &behind_);
        file.Write(head_);
        file.Write("      <PointData>\n");
        bool encoded = encoded_;
        for (std::size_t a = 0; a < period.nodal.size() && encoded; ++a) {
            const std::vector<double>& values = *period.nodal[a].second;
            encoded = encoder_.Encode(values.data(), values.size() * sizeof(double), text_);
            file.Write(ArrayStart("Float64", period.nodal[a].first, 1));
            file.Hand(text_);
            file.Write(ArrayEnd);
        }
        file.Write("      </PointData>\n      <CellData>\n");
        if (period.velocityX != nullptr && period.velocityY != nullptr && encoded) {
            const std::size_t cells = series_.quads.size() / 4;
            velocity_.resize(cells * 3);
            for (std::size_t c = 0; c < cells; ++c) {
                velocity_[3 * c] = (*period.velocityX)[c];
                velocity_[3 * c + 1] = (*period.velocityY)[c];
                velocity_[3 * c + 2] = 0;
            }
            encoded = encoder_.Encode(velocity_.data(), velocity_.size() * sizeof(double), text_);
            file.Write(ArrayStart("Float64", "Velocity", 3));
            file.Hand(text_);
            file.Write(ArrayEnd);
        }
        file.Write("      </CellData>\n");
        file.Write(geometry_);
        const bool closed = file.Close(error);
        if (!encoded) {
            error = "cannot compress the data of " + NativeFromPath(path) + ": zlib failed";
            return false;
        }
        return closed;
    }

private:
    const TimeSeries& series_;
    ArrayEncoder encoder_;
    WriteBehind behind_; // the file is written while the next array is compressed
    bool encoded_ = false;
    std::string head_, geometry_, text_;
    std::vector<double> velocity_;
};

std::string GridName(const std::string& run, const SeriesPeriod& period) {
    std::string name = run + "_" + lumek::FormatInteger(period.timeStep);
    if (period.repeat != 0)
        name += "-" + lumek::FormatInteger(period.repeat + 1);
    return name + ".vtu";
}

std::string FolderError(const char* what, const fs::path& path, const std::error_code& ec) {
    return std::string("cannot ") + what + " " + NativeFromPath(path) + ": " + ec.message();
}

} // namespace

bool WriteTimeSeries(const TimeSeries& series, const std::string& folder, const std::string& run, bool compress,
                     SeriesFiles& files, std::string& error) {
    files = SeriesFiles();
    // The files bear the name that the collection's text gives them: the run's in UTF-8 that XML
    // holds, so that a reader finds them on every system.
    const fs::path root = PathFromNative(folder);
    const fs::path collection = root / XmlNamedPath(run + ".pvd"), grids = root / XmlNamedPath(run);
    const fs::path partialCollection = root / XmlNamedPath(run + ".pvd.partial");
    const fs::path partialGrids = root / XmlNamedPath(run + ".partial");
    const fs::path previousGrids = root / XmlNamedPath(run + ".previous");
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) {
        error = FolderError("create the folder", root, ec);
        return false;
    }
    if (fs::exists(grids, ec) && !fs::is_directory(grids, ec)) {
        error = "cannot write the time series: " + NativeFromPath(grids) + " is in the way of its folder";
        return false;
    }
    const auto discard = [&] {
        std::error_code ignored;
        fs::remove_all(partialGrids, ignored);
        fs::remove(partialCollection, ignored);
    };
    discard();
    if (!fs::create_directory(partialGrids, ec) || ec) {
        error = FolderError("create the folder", partialGrids, ec ? ec : std::make_error_code(std::errc::file_exists));
        return false;
    }

    std::string pvd = std::string("<?xml version=\"1.0\"?>\n<VTKFile type=\"Collection\" version=\"0.1\" byte_order=\"") +
                      ByteOrder() + "\">\n  <Collection>\n";
    GridWriter writer(series, compress);
    std::vector<std::string> names;
    for (const SeriesPeriod& period : series.periods) {
        names.push_back(GridName(run, period));
        if (!writer.Write(period, partialGrids / XmlNamedPath(names.back()), error)) {
            discard();
            return false;
        }
        pvd += "    <DataSet timestep=\"" + lumek::FormatInteger(period.timeStep) + "\" part=\"0\" file=\"" +
               XmlEscaped(run + "/" + names.back()) + "\"/>\n";
    }
    pvd += "  </Collection>\n</VTKFile>\n";
    File file(partialCollection);
    file.Write(pvd);
    if (!file.Close(error)) {
        discard();
        return false;
    }

    // The earlier grids are set aside until the new collection stands.
    fs::remove_all(previousGrids, ec);
    const bool hadGrids = !ec && fs::exists(grids, ec);
    if (!ec && hadGrids)
        fs::rename(grids, previousGrids, ec);
    if (!ec)
        fs::rename(partialGrids, grids, ec);
    if (ec) {
        error = FolderError("replace the folder", grids, ec);
        std::error_code ignored;
        if (hadGrids && !fs::exists(grids, ignored))
            fs::rename(previousGrids, grids, ignored);
        discard();
        return false;
    }
    fs::rename(partialCollection, collection, ec);
    if (ec) {
        error = FolderError("write", collection, ec);
        std::error_code ignored;
        fs::remove_all(grids, ignored);
        if (hadGrids)
            fs::rename(previousGrids, grids, ignored);
        discard();
        return false;
    }
    fs::remove_all(previousGrids, ec);
    files.collection = NativeFromPath(collection);
    for (const std::string& name : names)
        files.grids.push_back(NativeFromPath(grids / XmlNamedPath(name)));
    return true;
}

} // namespace standin
