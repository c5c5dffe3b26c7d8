/*
 * Answers the plug-in's host operations inside the process, from scripted settings instead of a
 * user. Once Install has made the object the ANECB backend, each operation first appends a
 * HostCall through Record, then works on the layers or the queued answers, and fills in the call's
 * result where it has one. Layers live behind unique_ptr, and their addresses serve as the layer
 * handles, which LayerOf checks against the list before an operation uses one. Arrays and texts
 * from the plug-in are copied during the call or passed to a callback while they still exist.
 * Transcript later turns the recorded calls and the notes into text. Two free functions at the end
 * deal with the plug-in's own callbacks and the texts it returns.
 */
#include "simhost/SimulatedHost.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/NumberFormat.h"

namespace standin {
namespace {

// Keeps a null text distinguishable from an empty one in calls and transcript, and lets callers
// pass null without building a std::string from it, which would be undefined.
std::string Text(const char* text) { return text ? std::string(text) : std::string("(null)"); }
std::string Number(std::int64_t value) { return lumek::FormatInteger(value); }
std::string Pointer(const void* p) { return Number(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(p))); }

// A null array or a count of zero or less gives an empty vector, so the pointer arithmetic below
// sees only a real array with a positive count.
std::vector<double> Copy(const double* values, std::int32_t count) {
    if (values == nullptr || count <= 0)
        return {};
    return std::vector<double>(values, values + count);
}

std::vector<std::int32_t> Copy(const std::int32_t* values, std::int32_t count) {
    if (values == nullptr || count <= 0)
        return {};
    return std::vector<std::int32_t>(values, values + count);
}

// Copies the plug-in's array of arrays into one DataSet per entry. The digest (count, sum,
// minimum, maximum) is computed from the plug-in's array itself, so it is the same whether or not
// the values are kept. A missing name becomes "(null)", and a missing array leaves a data set with
// count 0.
std::vector<DataSet> CopyDataSets(std::int32_t dataSetCount, std::int32_t valueCount, const double* const* values,
                                  const char* const* names, bool keepValues) {
    std::vector<DataSet> sets;
    for (std::int32_t i = 0; i < dataSetCount; ++i) {
        const double* set = values ? values[i] : nullptr;
        DataSet copy;
        copy.name = Text(names ? names[i] : nullptr);
        if (keepValues)
            copy.values = Copy(set, valueCount);
        // The first value seeds both extremes; starting from the field's default 0 would give a
        // wrong minimum for all-positive data. The values 5, 3, 8 give minimum 3, maximum 8, sum
        // 16 and count 3.
        for (std::int32_t k = 0; set != nullptr && k < valueCount; ++k) {
            copy.minimum = k == 0 ? set[k] : std::min(copy.minimum, set[k]);
            copy.maximum = k == 0 ? set[k] : std::max(copy.maximum, set[k]);
            copy.sum += set[k];
            ++copy.count;
        }
        sets.push_back(std::move(copy));
    }
    return sets;
}

// Counted before escaping, so a shortened text can print longer than this when it holds line
// breaks or tabs. SetMesh uses the same limit to decide how much of a mesh text to keep; the two
// must agree for its transcript line to stay the same.
constexpr std::size_t ShownCharacters = 160;

// length: of the whole text, of which text may be the beginning.
std::string Abbreviated(const std::string& text, std::size_t length) {
    std::string shown;
    const std::size_t limit = ShownCharacters;
    for (char c : text.substr(0, limit)) {
        if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else
            shown += c;
    }
    // Judged by the full length, not by what text holds: a mesh of 5000 bytes of which 161 are
    // kept still ends in "...(5000 bytes)".
    if (length > limit)
        shown += "...(" + Number(static_cast<std::int64_t>(length)) + " bytes)";
    return shown;
}

} // namespace

// The handle is a bare number, not the address of an object. The operations here record whatever
// handle they are given and do not compare it with this one, so a wrong handle shows up only in
// the calls, where this one reads 4096.
SimulatedHost::SimulatedHost() : handle_(reinterpret_cast<HostHandle>(std::uintptr_t{0x1000})) {}

// Uninstalls only while this host is still the backend; if another was installed since, that one
// stays in place.
SimulatedHost::~SimulatedHost() {
    if (AnecbBackend() == this)
        AnecbInstallBackend(nullptr);
}

void SimulatedHost::Install() { AnecbInstallBackend(this); }

// The reference stays valid as more layers are added, because the vector moves only the
// unique_ptrs and not the layers. Names are not checked for duplicates; a lookup by name then
// finds the earliest.
Layer& SimulatedHost::AddLayer(const std::string& name, const std::string& contours) {
    layers_.push_back(std::make_unique<Layer>());
    layers_.back()->name = name;
    layers_.back()->contours = contours;
    return *layers_.back();
}

Layer* SimulatedHost::FindLayerByName(const std::string& name) {
    for (auto& layer : layers_)
        if (layer->name == name)
            return layer.get();
    return nullptr;
}

// Turns a handle from the plug-in back into a layer by comparing addresses, without dereferencing
// it. An unknown or null handle gives null, and the operations then record the call but change no
// layer.
Layer* SimulatedHost::LayerOf(HostLayer layer) const {
    for (auto& l : layers_)
        if (l.get() == layer)
            return l.get();
    return nullptr;
}

// Reads the template line by line. Outside a block, only a line ending in ':' counts; it starts a
// block that runs to the "}" matching its first "{". Braces count only when alone on their line,
// apart from blanks. For "Layer:", "{", "Parameter:", "{", "}", "}" the depth goes 1, 2, 1, 0, and
// one layer results, with the inner block as part of its description. A block that is never closed
// makes no layer.
std::vector<Layer*> SimulatedHost::MakeLayersFromTemplate(const std::string& layerTemplate) {
    std::vector<Layer*> made;
    auto trimmed = [](const std::string& line) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        const std::size_t last = line.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    };
    std::size_t pos = 0;
    std::string keyword; // of the block being read, empty between blocks
    std::string block;
    int depth = 0;
    while (pos < layerTemplate.size()) {
        std::size_t end = layerTemplate.find('\n', pos);
        if (end == std::string::npos)
            end = layerTemplate.size();
        const std::string line = layerTemplate.substr(pos, end - pos);
        pos = end + 1;
        const std::string t = trimmed(line);
        // Both conditions are needed: after the keyword line the depth is still 0 until "{"
        // arrives, and those lines already belong to the block.
        if (depth == 0 && keyword.empty()) {
            if (t.size() > 1 && t.back() == ':') {
                keyword = t.substr(0, t.size() - 1);
                block = line + '\n';
            }
            continue;
        }
        block += line + '\n';
        if (t == "{") {
            // The depth is lowered only for a "}" that has an open brace, so a stray one cannot
            // make it negative. The block ends when the outermost brace closes.
            ++depth;
        } else if (t == "}" && depth > 0 && --depth == 0) {
            if (keyword == "Layer") {
                Layer& layer = AddLayer(LayerNameOf(block));
                layer.description = block;
                made.push_back(&layer);
            }
            keyword.clear();
        }
    }
    return made;
}

// Takes the text between the quotes after the first "Name:", so Name: "Mesh" gives Mesh. The
// opening quote must stand on the same line; otherwise a quoted value of a later property would be
// taken for the name. Without a quoted name the result is empty.
std::string SimulatedHost::LayerNameOf(const std::string& description) {
    const std::size_t name = description.find("Name:");
    if (name == std::string::npos)
        return {};
    const std::size_t open = description.find('"', name);
    const std::size_t lineEnd = description.find('\n', name);
    if (open == std::string::npos || (lineEnd != std::string::npos && open > lineEnd))
        return {};
    const std::size_t close = description.find('"', open + 1);
    if (close == std::string::npos)
        return {};
    return description.substr(open + 1, close - open - 1);
}

// Appends the call and returns it so that the operation can add its answer. The reference points
// into the calls vector, so it holds only until the next call is recorded. onCall runs before the
// operation goes on, and therefore sees the result still empty.
HostCall& SimulatedHost::Record(int ordinal, const char* operation, HostHandle host,
                                std::vector<std::string> arguments) {
    HostCall call;
    call.ordinal = ordinal;
    call.operation = operation;
    call.handle = reinterpret_cast<std::uintptr_t>(host);
    call.arguments = std::move(arguments);
    calls.push_back(std::move(call));
    if (onCall)
        onCall(calls.back());
    return calls.back();
}

// bad_alloc is caught first because it is itself a std::exception, and gets a fixed wording
// instead of its library-specific what(). Only the first failure is kept, since later ones may
// just follow from it. What was recorded before the exception stays recorded.
template <class Receive> void SimulatedHost::Receiving(const char* operation, Receive receive) {
    try {
        receive();
        return;
    } catch (const std::bad_alloc&) {
        if (failure.empty())
            failure = std::string("out of memory while the host received ") + operation;
    } catch (const std::exception& error) {
        if (failure.empty())
            failure = std::string(error.what()) + " while the host received " + operation;
    }
}

// The pointers refer to elements of calls, so use them before another call is recorded.
std::vector<const HostCall*> SimulatedHost::CallsOf(int ordinal) const {
    std::vector<const HostCall*> found;
    for (const auto& call : calls)
        if (call.ordinal == ordinal)
            found.push_back(&call);
    return found;
}

std::string SimulatedHost::Transcript() const {
    std::string text;
    std::size_t note = 0;
    std::size_t index = 0;
    for (const auto& call : calls) {
        // A note carries the number of calls made before it, so a note with 2 is printed after the
        // second call and before the third. One pass is enough because Note appends with a count
        // that does not fall as calls grow.
        for (; note < notes.size() && notes[note].first <= index; ++note)
            text += notes[note].second + '\n';
        ++index;
        text += "host " + Number(call.ordinal) + " " + call.operation + " handle=" +
                Number(static_cast<std::int64_t>(call.handle));
        for (const auto& argument : call.arguments)
            text += " \"" + Abbreviated(argument, call.textLength ? call.textLength : argument.size()) + "\"";
        if (!call.result.empty())
            text += " -> " + call.result;
        text += '\n';
    }
    // Notes made after the last call have no call to precede them and are printed here.
    for (; note < notes.size(); ++note)
        text += notes[note].second + '\n';
    return text;
}

void SimulatedHost::GetProjectData(HostHandle host, void** data) {
    HostCall& call = Record(2, "HostGetProjectData", host, {});
    if (data)
        *data = projectData;
    call.result = Pointer(projectData);
}

// The turn is counted before onYield runs, so the callback already sees its own number. The
// project is released after it: with releaseProjectAtTurn 3, the third turn's onYield still finds
// the project, and the plug-in finds it gone when HostYield returns.
void SimulatedHost::Yield(HostHandle host) {
    Record(3, "HostYield", host, {});
    ++yieldCount;
    if (onYield)
        onYield(host);
    if (releaseProjectAtTurn != 0 && yieldCount == releaseProjectAtTurn)
        ReleaseProject();
}

void SimulatedHost::ReleaseProject() {
    void* project = projectData;
    // Forgotten before the callback runs, so that a HostGetProjectData made during the release
    // already gets null, and a second ReleaseProject does nothing.
    projectData = nullptr;
    if (project != nullptr && projectType != nullptr && projectType->releaseProject != nullptr)
        projectType->releaseProject(nullptr, static_cast<CProjectData*>(project));
}

void SimulatedHost::SetMesh(HostHandle host, const char* meshText) {
    // A null text comes here even when onMesh is set, as it has no length to measure; it is kept
    // as "(null)".
    if (!onMesh || meshText == nullptr) {
        Record(5, "HostSetMesh", host, {Text(meshText)});
        meshes.push_back(Text(meshText));
        return;
    }
    const std::size_t length = std::strlen(meshText);
    // Only a beginning just longer than the transcript shows is copied, so a large mesh is not
    // duplicated in memory. textLength carries the real length to Transcript.
    Record(5, "HostSetMesh", host, {std::string(meshText, std::min(length, ShownCharacters + 1))}).textLength = length;
    onMesh(meshText, length);
}

void SimulatedHost::GetContours(HostHandle host, HostLayer layer, char** contourText) {
    HostCall& call = Record(6, "HostGetContours", host, {Pointer(layer)});
    Layer* l = LayerOf(layer);
    // Hands out the layer's own buffer, not a copy: the pointer holds while the layer exists and
    // its contours are not changed.
    if (contourText)
        *contourText = l ? l->contours.data() : nullptr;
    call.result = l ? Number(static_cast<std::int64_t>(l->contours.size())) + " bytes" : "(no layer)";
}

void* SimulatedHost::Allocate(HostHandle host, std::int32_t size) {
    HostCall& call = Record(7, "HostAllocate", host, {Number(size)});
    if (size < 0)
        return nullptr;
    // The extra byte makes a request for 0 bytes return usable memory too. The block starts zeroed
    // and belongs to the host, which frees it only when it is destroyed.
    allocations_.push_back(std::make_unique<char[]>(static_cast<std::size_t>(size) + 1));
    call.result = "memory";
    return allocations_.back().get();
}

std::int32_t SimulatedHost::ChooseFile(HostHandle host, const char* prompt, std::int32_t zero1,
                                       const char* startText, std::int32_t zero2, char* buffer,
                                       std::int32_t bufferSize, const char* filterPattern,
                                       const char* filterDescription, std::uint32_t fileType) {
    HostCall& call = Record(31, "HostChooseFile", host,
                            {Text(prompt), Number(zero1), Text(startText), Number(zero2), Number(bufferSize),
                             Text(filterPattern), Text(filterDescription), Number(fileType)});
    // A missing or empty buffer is answered like a cancelled dialog, and the queued choice is then
    // not used up but waits for the next call.
    if (fileChoices.empty() || buffer == nullptr || bufferSize <= 0) {
        call.result = "0";
        return 0;
    }
    const std::string choice = fileChoices.front();
    fileChoices.pop_front();
    // One byte is reserved for the terminator: with a buffer of 10, a path of 12 characters is cut
    // to 9. The recorded result shows the cut text, that is, what the plug-in really received.
    const std::size_t length = std::min(choice.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, choice.data(), length);
    buffer[length] = '\0';
    call.result = "1 \"" + choice.substr(0, length) + "\"";
    return 1;
}

HostLayer SimulatedHost::FindLayer(HostHandle host, const char* layerName) {
    HostCall& call = Record(40, "HostFindLayer", host, {Text(layerName)});
    Layer* layer = layerName ? FindLayerByName(layerName) : nullptr;
    call.result = layer ? "layer" : "0";
    return layer;
}

HostLayer SimulatedHost::CreateLayer(HostHandle host, const char* description, std::int32_t zero) {
    HostCall& call = Record(41, "HostCreateLayer", host, {Text(description), Number(zero)});
    if (failLayerCreation || description == nullptr) {
        call.result = "0";
        return nullptr;
    }
    // An existing layer of the same name is neither reused nor refused. The new one is appended,
    // so FindLayer goes on answering with the earlier one.
    Layer& layer = AddLayer(LayerNameOf(description));
    layer.description = description;
    call.result = "layer \"" + layer.name + "\"";
    return &layer;
}

void SimulatedHost::ClearLayer(HostHandle host, HostLayer layer, std::int32_t zero) {
    Record(42, "HostClearLayer", host, {Pointer(layer), Number(zero)});
    // Empties what imports and map objects added, while the name, description and contours stay.
    // clearCount is what still tells of the clearing afterwards.
    if (Layer* l = LayerOf(layer)) {
        ++l->clearCount;
        l->charts.clear();
        l->meshImports.clear();
        l->pointImports.clear();
    }
}

void SimulatedHost::AddMapObjects(HostHandle host, HostLayer mapsLayer, const char* chartText) {
    Record(43, "HostAddMapObjects", host, {Pointer(mapsLayer), Text(chartText)});
    if (Layer* l = LayerOf(mapsLayer))
        l->charts.push_back(Text(chartText));
}

void SimulatedHost::ImportMeshValues(HostHandle host, HostLayer layer, std::int32_t nodeCount, const double* x,
                                     const double* y, std::int32_t triangleCount, const std::int32_t* corner0,
                                     const std::int32_t* corner1, const std::int32_t* corner2,
                                     std::int32_t dataSetCount, const double* const* values,
                                     const char* const* names) {
    // Everything, the recording included, runs inside Receiving, so that running out of memory
    // over a large import ends as the host's failure and not as an exception in the plug-in.
    Receiving("HostImportMeshValues", [&] {
        std::vector<std::string> arguments = {Pointer(layer), Number(nodeCount), Number(triangleCount),
                                              Number(dataSetCount)};
        for (std::int32_t i = 0; i < dataSetCount && names; ++i)
            arguments.push_back(Text(names[i]));
        Record(53, "HostImportMeshValues", host, std::move(arguments));
        MeshValuesImport import;
        import.x = Copy(x, nodeCount);
        import.y = Copy(y, nodeCount);
        import.corner0 = Copy(corner0, triangleCount);
        import.corner1 = Copy(corner1, triangleCount);
        import.corner2 = Copy(corner2, triangleCount);
        import.dataSets = CopyDataSets(dataSetCount, nodeCount, values, names, keepValues);
        if (Layer* l = LayerOf(layer)) {
            // Moved into the layer first, so that onMeshValues gets the stored import and its
            // changes last. The values argument is still the plug-in's array here, which is why a
            // receiver can write it out even when keepValues is false.
            l->meshImports.push_back(std::move(import));
            if (onMeshValues)
                onMeshValues(*l, l->meshImports.back(), values);
        }
    });
}

void SimulatedHost::ImportPointValues(HostHandle host, HostLayer layer, std::int32_t pointCount, const double* x,
                                      const double* y, std::int32_t dataSetCount, const double* const* values,
                                      const char* const* names) {
    Receiving("HostImportPointValues", [&] {
        std::vector<std::string> arguments = {Pointer(layer), Number(pointCount), Number(dataSetCount)};
        for (std::int32_t i = 0; i < dataSetCount && names; ++i)
            arguments.push_back(Text(names[i]));
        Record(54, "HostImportPointValues", host, std::move(arguments));
        PointValuesImport import;
        import.x = Copy(x, pointCount);
        import.y = Copy(y, pointCount);
        import.dataSets = CopyDataSets(dataSetCount, pointCount, values, names, keepValues);
        // As with meshes, an unknown layer drops the import, and onPointValues is not called.
        if (Layer* l = LayerOf(layer)) {
            l->pointImports.push_back(std::move(import));
            if (onPointValues)
                onPointValues(*l, l->pointImports.back(), values);
        }
    });
}

void SimulatedHost::ShowMessage(HostHandle host, const char* message) {
    Record(60, "HostShowMessage", host, {Text(message)});
    messages.push_back(Text(message));
}

std::int32_t SimulatedHost::AskOkCancel(HostHandle host, const char* question) {
    HostCall& call = Record(61, "HostAskOkCancel", host, {Text(question)});
    questions.push_back(Text(question));
    std::int32_t answer = 1;
    int scripted = 1;
    // A scripted answer goes before onQuestion, which is not asked while the queue holds one. If
    // onQuestion returns false, whatever it put into scripted is ignored and the answer stays 1.
    if (!okCancelAnswers.empty()) {
        answer = okCancelAnswers.front();
        okCancelAnswers.pop_front();
    } else if (onQuestion && onQuestion(Text(question), scripted)) {
        answer = scripted;
    }
    call.result = Number(answer);
    return answer;
}

void KeepHandedOver(char* text) {
    // The vector is allocated and never deleted, because a plain static one would be destroyed at
    // exit and take the pointers with it.
    static auto* texts = new std::vector<char*>;
    if (text != nullptr)
        texts->push_back(text);
}

ExpressionResult CallExpressionFunction(const FunctionPIEDescriptor& function, HostHandle host,
                                        const std::vector<double>& arguments) {
    const std::size_t count = arguments.size();
    // Both arrays get their full size at once, since pointers to their elements are handed out
    // below and growing them would invalidate those. The pointer list has one entry more, left
    // null, so it is not empty even for a function without arguments.
    std::vector<double> reals(count);
    std::vector<std::int32_t> integers(count);
    std::vector<const void*> pointers(count + 1, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        if (function.argumentTypes[i] == PIETypeInteger) {
            // Converting a double outside the 32-bit range is undefined, hence the clamp:
            // 3000000000 becomes 2147483647. NaN, the only value unequal to itself, becomes 0, and
            // fractions are cut, so 2.9 becomes 2.
            const double clamped = std::clamp(arguments[i], -2147483648.0, 2147483647.0);
            integers[i] = arguments[i] != arguments[i] ? 0 : static_cast<std::int32_t>(clamped);
            pointers[i] = &integers[i];
        } else {
            reals[i] = arguments[i];
            pointers[i] = &reals[i];
        }
    }
    ExpressionResult result;
    // The result type decides what the last argument points at: a char pointer for a text, a
    // double otherwise. The function writes through it untyped, so the two must not be mixed up.
    if (function.resultType == PIETypeText) {
        result.isText = true;
        char* text = nullptr;
        function.callback(nullptr, nullptr, nullptr, pointers.data(), host, &text);
        result.textIsNull = text == nullptr;
        if (text)
            result.text = text;
    } else {
        function.callback(nullptr, nullptr, nullptr, pointers.data(), host, &result.real);
    }
    return result;
}

} // namespace standin
