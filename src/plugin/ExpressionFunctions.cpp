#include "plugin/ExpressionFunctions.h"

#include <cstdlib>
#include <cstring>

#include "platform/ModulePath.h"
#include "platform/StartProcess.h"

namespace lumek {
namespace {

double ScratchValue = 0;
CScratchArray ScratchArray;

double RealArgument(const void* const* arguments, int i) { return *static_cast<const double*>(arguments[i]); }
std::int32_t IntegerArgument(const void* const* arguments, int i) {
    return *static_cast<const std::int32_t*>(arguments[i]);
}
void SetRealResult(void* result, double value) { *static_cast<double*>(result) = value; }

// A copy of the text in memory from the host; null when the host gives none.
char* HostCopy(HostHandle host, const char* text, std::size_t length) {
    char* copy = static_cast<char*>(HostAllocate(host, static_cast<std::int32_t>(length + 1)));
    if (copy != nullptr)
        std::memcpy(copy, text, length + 1);
    return copy;
}

} // namespace

void* CScratchArray::ZeroedBlock(std::size_t count, std::size_t size) {
    // calloc checks count * size for overflow, and leaves large fresh blocks untouched until used.
    return std::calloc(count, size);
}

CScratchArray::~CScratchArray() { Release(); }

void CScratchArray::Release() {
    std::free(block_);
    block_ = nullptr;
    length_ = 0;
}

bool CScratchArray::Init(std::int32_t length) {
    Release();
    if (length <= 0)
        return length == 0;
    void* block = allocate_(static_cast<std::size_t>(length), sizeof(double));
    if (block == nullptr)
        return false;
    block_ = static_cast<double*>(block);
    length_ = length;
    return true;
}

double CScratchArray::Get(std::int32_t index) const {
    return index >= 0 && index < length_ ? block_[index] : 0.0;
}

bool CScratchArray::Set(std::int32_t index, double value) {
    if (index < 0 || index >= length_)
        return false;
    block_[index] = value;
    return true;
}

std::string PluginDirectory() {
    const std::string path = ModuleFilePath();
    const std::string shortPath = ShortPathName(path);
    return DirectoryWithSeparator(shortPath.empty() ? path : shortPath);
}

void LUMEK_CALL LUMEK_Run(void*, void*, void*, const void* const*, HostHandle, void* result) {
    // Whether the batch file could be started is not reported: the result is 0 in any case.
    SetRealResult(result, 0);
    try {
        StartBatchFile("runlumek.bat");
    } catch (...) {
    }
}

void LUMEK_CALL LUMEK_SetTemp(void*, void*, void*, const void* const* arguments, HostHandle, void* result) {
    ScratchValue = RealArgument(arguments, 0);
    SetRealResult(result, 0);
}

void LUMEK_CALL LUMEK_GetTemp(void*, void*, void*, const void* const*, HostHandle, void* result) {
    SetRealResult(result, ScratchValue);
}

void LUMEK_CALL LUMEK_InitArray(void*, void*, void*, const void* const* arguments, HostHandle, void* result) {
    ScratchArray.Init(IntegerArgument(arguments, 0));
    SetRealResult(result, 0);
}

void LUMEK_CALL LUMEK_ArrayGet(void*, void*, void*, const void* const* arguments, HostHandle, void* result) {
    SetRealResult(result, ScratchArray.Get(IntegerArgument(arguments, 0)));
}

void LUMEK_CALL LUMEK_ArraySet(void*, void*, void*, const void* const* arguments, HostHandle, void* result) {
    ScratchArray.Set(IntegerArgument(arguments, 0), RealArgument(arguments, 1));
    SetRealResult(result, 0);
}

void LUMEK_CALL LUMEK_GetDirectory(void*, void*, void*, const void* const*, HostHandle host, void* result) {
    // The host owns this memory; the plug-in never frees it. When the directory cannot be had
    // (no memory for it, or none from the host for its copy), the host gets an empty text; only
    // a host without a single byte to give gets no text at all.
    char* text = nullptr;
    try {
        const std::string directory = PluginDirectory();
        text = HostCopy(host, directory.c_str(), directory.size());
    } catch (...) {
    }
    if (text == nullptr) {
        try {
            text = HostCopy(host, "", 0);
        } catch (...) {
        }
    }
    *static_cast<char**>(result) = text;
}

} // namespace lumek
