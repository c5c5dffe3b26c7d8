// A simulated Argus ONE for lumek-host and the tests: it answers the host operations as
// configured, keeps copies of everything the plug-in hands over (the plug-in releases its
// arguments after each call), and records every call in order.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "anecb/HostBackend.h"
#include "host/Descriptors.h"

namespace standin {

struct HostCall {
    int ordinal = 0;
    std::string operation;             // "HostFindLayer", ...
    std::uintptr_t handle = 0;         // the host handle the plug-in passed
    std::vector<std::string> arguments; // texts copied whole, numbers and handles in decimal
    std::string result;                // what the host answered, empty for none
    // Where only the beginning of the one text argument is kept: the text's length.
    std::size_t textLength = 0;
};

struct DataSet {
    std::string name;
    std::vector<double> values; // empty when the host keeps no values (keepValues false)
    // Of the values handed over, also when they are not kept.
    std::size_t count = 0;
    double sum = 0, minimum = 0, maximum = 0;
};

struct MeshValuesImport {
    std::vector<double> x, y;
    std::vector<std::int32_t> corner0, corner1, corner2;
    std::vector<DataSet> dataSets;
};

struct PointValuesImport {
    std::vector<double> x, y;
    std::vector<DataSet> dataSets;
};

struct Layer {
    std::string name;
    std::string description; // empty for a layer the project had from the start
    std::string contours;    // what HostGetContours hands out
    int clearCount = 0;
    std::vector<std::string> charts; // texts of HostAddMapObjects, in order
    std::vector<MeshValuesImport> meshImports;
    std::vector<PointValuesImport> pointImports;
};

class SimulatedHost : public HostBackend {
public:
    SimulatedHost();
    ~SimulatedHost() override;
    SimulatedHost(const SimulatedHost&) = delete;
    SimulatedHost& operator=(const SimulatedHost&) = delete;

    // Makes this host the receiver of every ANECB operation; the destructor uninstalls it.
    void Install();

    // The handle the host passes with its callbacks.
    HostHandle Handle() const { return handle_; }

    // --- configuration
    void* projectData = nullptr;               // answer of HostGetProjectData
    std::deque<std::string> fileChoices;       // answers of HostChooseFile; empty: cancelled
    std::deque<std::int32_t> okCancelAnswers;  // answers of HostAskOkCancel; empty: onQuestion
    // Asked for the answer (1 OK, 0 Cancel) when okCancelAnswers is empty; without it, or when it
    // returns false, the answer is OK.
    std::function<bool(const std::string& question, int& answer)> onQuestion;
    bool failLayerCreation = false;            // HostCreateLayer returns 0
    std::function<void(HostHandle)> onYield;   // runs inside HostYield
    // The plug-in's project type: ReleaseProject calls its release callback.
    const ProjectPIEDescriptor* projectType = nullptr;
    // The host turn (HostYield calls counted by yieldCount, from 1) in which the user closes the
    // project (ReleaseProject); 0: never.
    int releaseProjectAtTurn = 0;
    bool keepValues = true;                    // false: imported data sets keep only their digest
    // When set, HostSetMesh hands the text to it during the call and the host keeps no copy:
    // meshes stays empty, and the call keeps the text's beginning only (its transcript line is
    // the same).
    std::function<void(const char* text, std::size_t length)> onMesh;
    // Called at the end of HostImportMeshValues and HostImportPointValues with what the host keeps
    // of the import and the plug-in's value arrays (values[i] holds dataSets[i].count values),
    // which live only during the call: a receiver writes the values out as they arrive, and keeps
    // in the import what it needs later, so that the host itself need keep none (keepValues false).
    std::function<void(Layer&, MeshValuesImport&, const double* const* values)> onMeshValues;
    std::function<void(Layer&, PointValuesImport&, const double* const* values)> onPointValues;
    // Called with each call as it is recorded.
    std::function<void(const HostCall&)> onCall;

    // Closes the project as the host does when its user closes it: the plug-in's release
    // callback gets projectData, which the host forgets; from then on HostGetProjectData answers
    // null. Nothing happens when there is no project.
    void ReleaseProject();

    // Adds a layer the project already has (not recorded as a call).
    Layer& AddLayer(const std::string& name, const std::string& contours = {});
    Layer* FindLayerByName(const std::string& name);
    const std::vector<std::unique_ptr<Layer>>& Layers() const { return layers_; }

    // --- what the plug-in did
    std::vector<HostCall> calls;
    std::vector<std::string> messages;  // HostShowMessage texts
    std::vector<std::string> questions; // HostAskOkCancel texts
    std::vector<std::string> meshes;    // HostSetMesh texts
    int yieldCount = 0;
    // The first failure of the host itself while it received an import ("out of memory while the
    // host received HostImportMeshValues"), which the plug-in never sees; empty when there was none.
    std::string failure;
    // Lines of others (the UI script driver) placed among the calls: each note holds the number
    // of calls made before it, and the transcript shows it there.
    std::vector<std::pair<std::size_t, std::string>> notes;
    void Note(const std::string& text) { notes.emplace_back(calls.size(), text); }

    // One line per call: ordinal, operation, handle, arguments (long texts abbreviated).
    std::string Transcript() const;
    // The calls of one operation, in order.
    std::vector<const HostCall*> CallsOf(int ordinal) const;

    // HostBackend
    void GetProjectData(HostHandle host, void** data) override;
    void Yield(HostHandle host) override;
    void SetMesh(HostHandle host, const char* meshText) override;
    void GetContours(HostHandle host, HostLayer layer, char** contourText) override;
    void* Allocate(HostHandle host, std::int32_t size) override;
    std::int32_t ChooseFile(HostHandle host, const char* prompt, std::int32_t zero1, const char* startText,
                            std::int32_t zero2, char* buffer, std::int32_t bufferSize, const char* filterPattern,
                            const char* filterDescription, std::uint32_t fileType) override;
    HostLayer FindLayer(HostHandle host, const char* layerName) override;
    HostLayer CreateLayer(HostHandle host, const char* description, std::int32_t zero) override;
    void ClearLayer(HostHandle host, HostLayer layer, std::int32_t zero) override;
    void AddMapObjects(HostHandle host, HostLayer mapsLayer, const char* chartText) override;
    void ImportMeshValues(HostHandle host, HostLayer layer, std::int32_t nodeCount, const double* x,
                          const double* y, std::int32_t triangleCount, const std::int32_t* corner0,
                          const std::int32_t* corner1, const std::int32_t* corner2, std::int32_t dataSetCount,
                          const double* const* values, const char* const* names) override;
    void ImportPointValues(HostHandle host, HostLayer layer, std::int32_t pointCount, const double* x,
                           const double* y, std::int32_t dataSetCount, const double* const* values,
                           const char* const* names) override;
    void ShowMessage(HostHandle host, const char* message) override;
    std::int32_t AskOkCancel(HostHandle host, const char* question) override;

    // What the host does with a new project's layer template: one layer for each block introduced
    // by a "Layer:" line (named by its Name property, the block as its description); blocks of any
    // other keyword (DontIncludeLayer) make none. Returns the layers made, in template order.
    std::vector<Layer*> MakeLayersFromTemplate(const std::string& layerTemplate);

    // The name a layer description gives in its first Name: "..." line.
    static std::string LayerNameOf(const std::string& description);

private:
    HostCall& Record(int ordinal, const char* operation, HostHandle host, std::vector<std::string> arguments);
    // Runs receive, keeping an exception from reaching the plug-in: it becomes the host's failure.
    template <class Receive> void Receiving(const char* operation, Receive receive);
    Layer* LayerOf(HostLayer layer) const;

    HostHandle handle_;
    std::vector<std::unique_ptr<Layer>> layers_;
    std::vector<std::unique_ptr<char[]>> allocations_;
};

// Keeps a text the plug-in handed over through an output argument (layer template, project
// text, export template) until the process ends. The plug-in allocated it with its own runtime,
// with which the host cannot free it, and the host never learns when the plug-in is done with
// it (the empty text of a cancelled run is even the plug-in's own). The texts stay reachable, so
// a leak check does not count them. Null is ignored.
void KeepHandedOver(char* text);

// What an expression function handed back: a real (result code 48) or a text (4160; null when
// the function stored no text).
struct ExpressionResult {
    double real = 0;
    bool isText = false;
    bool textIsNull = true;
    std::string text;
};

// Calls an expression function as the host does: six arguments, the fourth pointing at one value
// per declared argument, converted to its declared type (32: a 32-bit integer, saturated; 48: a
// double), the fifth the host handle. arguments must have the declared count.
ExpressionResult CallExpressionFunction(const FunctionPIEDescriptor& function, HostHandle host,
                                        const std::vector<double>& arguments);

} // namespace standin
