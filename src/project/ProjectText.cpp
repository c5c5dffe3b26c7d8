#include "project/ProjectText.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/NumberFormat.h"
#include "platform/NumberScan.h"
#include "project/Parameters.h"
#include "project/ProjectData.h"
#include "platform/HostText.h"

namespace lumek {
namespace {

// The tag; a text is recognised by its first nine characters, the tenth is never compared.
constexpr char Tag[] = "KESP-LUMEK";
constexpr std::size_t TagLength = sizeof Tag - 1;
constexpr std::size_t ComparedTagLength = TagLength - 1;
constexpr std::int32_t CurrentVersion = 3;

// The layout in which a text of the version was written. A version number beyond 32 bits has
// already been read as the nearest 32-bit one, so it stays on its own side: never wrapped into 2.
constexpr TextLayout LayoutOfVersion(std::int32_t version) {
    if (version <= 1)
        return TextLayout::UpToVersion1;
    if (version == 2)
        return TextLayout::Version2;
    return TextLayout::FromVersion3;
}
static_assert(LayoutOfVersion(CurrentVersion) == TextLayout::FromVersion3);

const char OutdatedVersionMessage[] =
    "This KESP LUMEK PIE Project was created with an outdated version. It's will probably won't work properly "
    "with the current version (version 2).";

class ProjectTextWriter {
public:
    explicit ProjectTextWriter(std::string& out) : out_(out) {}

    void Integer(std::int32_t value) {
        AppendInteger(out_, value);
        out_ += ' ';
    }
    void Real(double value) {
        AppendGeneral(out_, value, 15, 3);
        out_ += ' ';
    }
    void String(const std::string& value) {
        AppendInteger(out_, static_cast<std::int64_t>(value.size()));
        out_ += ' ';
        out_ += value;
    }

private:
    std::string& out_;
};

// Reads values from [text, text + length) and never looks outside it. A value that cannot be
// read leaves its field as it is; the reader then skips the white space before it and the run of
// other characters that it stands on, so that one damaged value costs only its own field.
class ProjectTextReader {
public:
    ProjectTextReader(const char* text, std::size_t length) : text_(text), length_(length) {}

    std::size_t Position() const { return position_; }
    void MoveTo(std::size_t position) { position_ = position < length_ ? position : length_; }

    void Integer(std::int32_t& field) {
        const auto scanned = ScanInteger(Here(), End());
        if (!scanned.ok) {
            SkipUnreadable();
            return;
        }
        field = scanned.value;
        position_ += scanned.consumed;
    }

    void Real(double& field) {
        // A non-finite spelling first: the runtime's "1.#INF" begins like the real 1.
        auto scanned = ScanNonFiniteReal(Here(), End());
        if (!scanned.ok)
            scanned = ScanReal(Here(), End());
        if (!scanned.ok) {
            SkipUnreadable();
            return;
        }
        field = scanned.value;
        position_ += scanned.consumed;
    }

    // The length, exactly one character (the blank after the length), then that many characters.
    // A negative length, or one larger than what remains, leaves the field as it is; the latter
    // claims the rest of the text.
    void String(std::string& field) {
        const auto length = ScanInteger(Here(), End());
        if (!length.ok) {
            SkipUnreadable();
            return;
        }
        position_ += length.consumed;
        if (position_ < length_)
            ++position_;
        if (length.value < 0)
            return;
        const auto wanted = static_cast<std::size_t>(length.value);
        if (wanted > length_ - position_) {
            position_ = length_;
            return;
        }
        field.assign(Here(), wanted);
        position_ += wanted;
    }

private:
    const char* Here() const { return text_ + position_; }
    const char* End() const { return text_ + length_; }

    void SkipUnreadable() {
        while (position_ < length_ && IsSpace(text_[position_]))
            ++position_;
        while (position_ < length_ && !IsSpace(text_[position_]))
            ++position_;
    }

    const char* text_;
    std::size_t length_;
    std::size_t position_ = 0;
};

// Items 2 to 18 of the project text, in their order, for the writer and the reader alike: the
// configuration (from the second layout on, and only for a Specific project), then the parameters
// that the layout stores.
template <typename Record, typename Visitor>
void VisitItems(Record& r, Visitor& v, TextLayout layout) {
    if (layout >= TextLayout::Version2) {
        v.Integer(r.ProjectType);
        if (r.ProjectType == 0) {
            v.Integer(r.FlowConditions);
            v.Integer(r.MeshDesign);
            v.Integer(r.ModelThickness);
            v.Integer(r.Orientation);
            v.Integer(r.TransportConditions);
        }
    }
    for (const Parameter& p : Parameters) {
        if (layout < p.storedFrom)
            continue;
        if (p.integer)
            v.Integer(r.*p.integer);
        else if (p.real)
            v.Real(r.*p.real);
        else
            v.String(r.*p.text);
    }
}

} // namespace

void LUMEK_CALL SaveProjectCommand(void*, CProjectData* project, char** projectText) {
    if (project == nullptr || projectText == nullptr)
        return;
    try {
        std::string text;
        project->WriteProjectText(text);
        *projectText = TextForHost(text).release();
    } catch (...) {
    }
}

void LUMEK_CALL LoadProjectCommand(HostHandle host, CProjectData** project, const char* projectText) {
    if (project == nullptr)
        return;
    CProjectData* record = new (std::nothrow) CProjectData;
    if (record != nullptr) {
        try {
            std::size_t endPosition = 0;
            record->ReadProjectText(host, projectText != nullptr ? projectText : "", endPosition);
        } catch (...) {
        }
    }
    *project = record;
}

} // namespace lumek

void CProjectData::WriteProjectText(std::string& text) const {
    text += lumek::Tag;
    text += ' ';
    lumek::ProjectTextWriter writer(text);
    writer.Integer(lumek::CurrentVersion);
    lumek::VisitItems(*this, writer, lumek::LayoutOfVersion(lumek::CurrentVersion));
}

void CProjectData::ReadProjectText(HostHandle host, const char* text, std::size_t& endPosition) {
    const std::size_t length = std::strlen(text);
    lumek::ProjectTextReader reader(text, length);
    std::int32_t version = 0;
    if (length >= lumek::ComparedTagLength && std::memcmp(text, lumek::Tag, lumek::ComparedTagLength) == 0) {
        reader.MoveTo(lumek::TagLength);
        reader.Integer(version);
    }
    const lumek::TextLayout layout = lumek::LayoutOfVersion(version);
    // A version-2 text lacks the second title as well, so it is outdated too.
    if (layout != lumek::LayoutOfVersion(lumek::CurrentVersion))
        HostShowMessage(host, lumek::OutdatedVersionMessage);
    lumek::VisitItems(*this, reader, layout);
    endPosition = reader.Position();
}
