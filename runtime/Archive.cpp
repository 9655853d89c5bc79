#include "runtime/Archive.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <type_traits>

#include "runtime/AtomicFileWriter.h"
#include "runtime/Cp1252.h"
#include "runtime/Numeric.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

const char* const kSource = "Quillmarsh.Archive";

// Texts shorter than 65,535 bytes carry a plain 2-byte length. A 2-byte length of 0xFFFF
// announces the long form instead: an unsigned 4-byte length follows, then the bytes. The
// history text grows every week, so it must survive any length.
constexpr uint16_t kLongTextMarker = 0xFFFF;
// The least a collection member's record can take: a class-name text (tag and length) and
// the version (tag and single). Bounds a stored member count by what remains of the file.
constexpr size_t kSmallestRecord = 2 + 2 + 2 + 4;

std::string HexTag(uint16_t tag) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(tag));
    return text;
}

// Reads one value into a typed field; a closed archive leaves the field untouched.
template <typename T, typename Convert>
void ReadConverted(Archive& archive, T& field, Convert convert) {
    if (!archive.IsOpen()) return;
    Variant stored;
    archive.ReadProperty(stored);
    field = convert(stored);
}

// Runs one write, marking the save failed when it raises; costs nothing while nothing is raised.
template <typename Write>
void MarkFailedOnThrow(bool& failed, Write write) {
    try {
        write();
    } catch (...) {
        failed = true;
        throw;
    }
}

}  // namespace

// The open file: its bytes in memory. Reading takes the whole file at open; writing creates the
// temporary file at open, collects the bytes, and CloseArchive commits them over the target.
struct Archive::State {
    Mode mode = Mode::Read;
    std::string fileName;
    // The record is bytes[0, end); while writing, what follows is spare room, all zeros.
    std::vector<uint8_t> bytes;
    size_t end = 0;
    size_t next = 0;  // index of the next byte to read or write
    // Writing only. The writer discards its temporary file unless committed.
    std::unique_ptr<AtomicFileWriter> file;
    bool written = false;
    bool failed = false;  // a write raised: the save is incomplete

    [[noreturn]] void Damaged(const std::string& problem) const {
        Raise(ErrorNumber::DamagedSessionFile, kSource,
              "The session file '" + fileName + "' is damaged: " + problem + " (byte " + std::to_string(next + 1) + ").");
    }

    size_t Remaining() const { return next < end ? end - next : 0; }

    // Moves past the next value's tag when it is `tag`; otherwise reads nothing.
    bool TakeTag(VarType tag) {
        if (Remaining() < sizeof(uint16_t) || bytes[next] != (static_cast<uint16_t>(tag) & 0xFF) ||
            bytes[next + 1] != (static_cast<uint16_t>(tag) >> 8))
            return false;
        next += sizeof(uint16_t);
        return true;
    }

    void Need(size_t count, const char* what) const {
        if (Remaining() < count) Damaged(std::string("it ends inside ") + what);
    }

    template <typename U>
    U GetUnsigned(const char* what) {
        Need(sizeof(U), what);
        U value = 0;
        for (size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<U>(bytes[next + i]) << (8 * i));
        next += sizeof(U);
        return value;
    }

    // Makes room for `count` bytes at the write position, moves past them and returns where
    // they go. Bytes skipped by SetPosition beyond the end are zeros.
    uint8_t* Grow(size_t count) {
        const size_t after = next + count;
        if (after > bytes.size()) AddRoom(after);
        uint8_t* at = bytes.data() + next;
        next = after;
        end = std::max(end, after);
        written = true;
        return at;
    }

    // Records grow value by value, so room is added a page at a time: most values then fit
    // without a call, and no more memory is touched than the record will use (the vector's
    // own capacity still grows by doubling).
    void AddRoom(size_t needed) {
        constexpr size_t kRoomStep = 4096;
        bytes.resize(std::max(needed, bytes.size() + kRoomStep));
    }

    // The record alone, without the spare room.
    std::vector<uint8_t> TakeRecord() {
        bytes.resize(end);
        return std::move(bytes);
    }

    template <typename U>
    static void StoreLittle(uint8_t* at, U value) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at, &value, sizeof value);
        } else {
            for (size_t i = 0; i < sizeof(U); ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
        }
    }

    // A value of fixed size: its tag and its data in one step.
    template <typename U>
    void PutTagged(VarType tag, U data) {
        uint8_t* at = Grow(sizeof(uint16_t) + sizeof(U));
        StoreLittle(at, static_cast<uint16_t>(tag));
        StoreLittle(at + sizeof(uint16_t), data);
    }

    // A value that is its tag alone (Empty, Null).
    void PutTag(VarType tag) { StoreLittle(Grow(sizeof(uint16_t)), static_cast<uint16_t>(tag)); }

    void PutInteger(int16_t value) { PutTagged(VarType::Integer, static_cast<uint16_t>(value)); }
    void PutLong(int32_t value) { PutTagged(VarType::Long, static_cast<uint32_t>(value)); }
    void PutSingle(float value) { PutTagged(VarType::Single, std::bit_cast<uint32_t>(value)); }
    void PutDouble(double value) { PutTagged(VarType::Double, std::bit_cast<uint64_t>(value)); }
    void PutBoolean(bool value) { PutTagged(VarType::Boolean, static_cast<uint16_t>(value ? 0xFFFF : 0)); }

    // A text value: tag, length and Windows-1252 bytes. ASCII texts are stored as they are.
    void PutString(std::string_view utf8) {
        if (IsAscii(utf8)) {
            PutStoredText(utf8);
        } else {
            const std::string stored = Utf8ToCp1252(utf8);
            PutStoredText(stored);
        }
    }

    void PutStoredText(std::string_view stored) {
        const size_t size = stored.size();
        uint8_t* at;
        if (size < kLongTextMarker) {
            at = Grow(2 + 2 + size);
            StoreLittle(at, static_cast<uint16_t>(VarType::String));
            StoreLittle(at + 2, static_cast<uint16_t>(size));
            at += 4;
        } else {
            if (size > std::numeric_limits<uint32_t>::max())
                Raise(ErrorNumber::Overflow, kSource, "A text is too long for a session file.");
            at = Grow(2 + 2 + 4 + size);
            StoreLittle(at, static_cast<uint16_t>(VarType::String));
            StoreLittle(at + 2, kLongTextMarker);
            StoreLittle(at + 4, static_cast<uint32_t>(size));
            at += 8;
        }
        if (size != 0) std::memcpy(at, stored.data(), size);
    }

    // Reads a text's length and bytes into `utf8`, reusing its storage.
    void GetText(std::string& utf8) {
        size_t length = GetUnsigned<uint16_t>("a text length");
        if (length == kLongTextMarker) length = GetUnsigned<uint32_t>("a text length");
        Need(length, "a text");
        std::string_view stored(reinterpret_cast<const char*>(bytes.data() + next), length);
        next += length;
        if (IsAscii(stored))
            utf8.assign(stored);
        else
            utf8 = Cp1252ToUtf8(stored);
    }

    std::string GetText() {
        std::string utf8;
        GetText(utf8);
        return utf8;
    }

    void GetElement(float& value) { value = std::bit_cast<float>(GetUnsigned<uint32_t>("an array")); }
    void GetElement(double& value) { value = std::bit_cast<double>(GetUnsigned<uint64_t>("an array")); }

    // The tag, then the array descriptor: the number of dimensions (2 bytes), then per
    // dimension, first to last, its element count and lower bound (4 bytes each); then the
    // elements, first index fastest.
    template <typename Element>
    void PutArray(VarType tag, const VarArray<Element>& array) {
        size_t total = array.bounds.empty() ? 0 : 1;
        bool valid = array.bounds.size() <= std::numeric_limits<uint16_t>::max();
        for (const ArrayBound& bound : array.bounds) {
            valid = valid && bound.count >= 0;
            total *= static_cast<size_t>(std::max(bound.count, 0));
        }
        if (!valid || total != array.elements.size())
            Raise(ErrorNumber::InvalidArgument, kSource, "An array's bounds do not match its elements.");
        using Bits = std::conditional_t<sizeof(Element) == 4, uint32_t, uint64_t>;
        uint8_t* at = Grow(2 + 2 + 8 * array.bounds.size() + sizeof(Element) * total);
        StoreLittle(at, static_cast<uint16_t>(tag));
        StoreLittle(at + 2, static_cast<uint16_t>(array.bounds.size()));
        at += 4;
        for (const ArrayBound& bound : array.bounds) {
            StoreLittle(at, static_cast<uint32_t>(bound.count));
            StoreLittle(at + 4, static_cast<uint32_t>(bound.lower));
            at += 8;
        }
        for (Element element : array.elements) {
            StoreLittle(at, std::bit_cast<Bits>(element));
            at += sizeof(Element);
        }
    }

    template <typename Element>
    VarArray<Element> GetArray() {
        VarArray<Element> array;
        size_t dimensions = GetUnsigned<uint16_t>("an array descriptor");
        Need(dimensions * 8, "an array descriptor");
        size_t total = dimensions == 0 ? 0 : 1;
        for (size_t d = 0; d < dimensions; ++d) {
            auto count = static_cast<int32_t>(GetUnsigned<uint32_t>("an array descriptor"));
            auto lower = static_cast<int32_t>(GetUnsigned<uint32_t>("an array descriptor"));
            if (count < 0) Damaged("an array has a negative element count");
            array.bounds.push_back({lower, count});
            // Bounded by the bytes left, so a damaged count cannot ask for a huge allocation.
            if (count != 0 && total > Remaining() / sizeof(Element) / static_cast<size_t>(count))
                Damaged("an array holds more elements than the file");
            total *= static_cast<size_t>(count);
        }
        Need(total * sizeof(Element), "an array");
        array.elements.resize(total);
        for (Element& element : array.elements) GetElement(element);
        return array;
    }
};

Archive::Archive() = default;
Archive::~Archive() = default;

bool Archive::IsOpen() const { return state_ != nullptr; }

namespace {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& fileName) {
    std::error_code error;
    if (!fs::is_regular_file(fileName, error)) return std::nullopt;
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // In one read of the size the file has at open.
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

// `cause`, when known, follows the question as its own paragraph.
bool AskRetry(const std::string& fileName, const std::string& cause) {
    Prompter* prompter = Platform().prompter;
    if (!prompter) return false;
    std::string text = "An error occurred attempting to open the file '" + fileName + "'.";
    if (fileName.find("a:") != std::string::npos || fileName.find("A:") != std::string::npos)
        text += "\r\n\r\nPlease verify that there is a floppy disk in the drive and that the disk is not full.";
    else
        text += " Please verify that the disk is not full.";
    if (!cause.empty()) text += "\r\n\r\n" + cause + ".";
    return prompter->MessageBox(text, MsgButtons::RetryCancel, MsgIcon::None, "File Error") == MsgResult::Retry;
}

}  // namespace

bool Archive::OpenArchive(const std::string& fileName, Mode mode) {
    state_.reset();
    for (;;) {
        auto state = std::make_unique<State>();
        state->mode = mode;
        state->fileName = fileName;
        bool opened = false;
        std::string cause;
        if (mode == Mode::Read) {
            if (auto bytes = ReadWholeFile(fileName)) {
                state->bytes = std::move(*bytes);
                state->end = state->bytes.size();
                opened = true;
            }
        } else {
            state->file = std::make_unique<AtomicFileWriter>(fileName);
            opened = state->file->Open();
            cause = state->file->Failure();
        }
        if (opened) {
            state_ = std::move(state);
            return true;
        }
        if (!AskRetry(fileName, cause)) return false;
    }
}

void Archive::CloseArchive() {
    std::unique_ptr<State> state = std::move(state_);
    // Left without committing, the state discards the temporary file when it goes.
    if (!state || state->mode != Mode::Write) return;
    auto fail = [&](const std::string& reason) {
        Raise(ErrorNumber::FileAccessError, kSource,
              "The session file '" + state->fileName + "' could not be saved: " + reason + ".");
    };
    if (state->failed) fail("writing its content failed");
    // An archive that was only opened (to see that the place can be written) leaves the file as it was.
    if (!state->written) return;
    if (!state->file->Commit(state->bytes.data(), state->end)) fail(state->file->Failure());
}

// A record in memory has no file to commit or discard, so its state is kept in read mode
// whichever way its bytes go.
void Archive::OpenMemory(const std::string& name) { OpenMemory({}, name); }

void Archive::OpenMemory(std::vector<uint8_t> bytes, const std::string& name) {
    state_ = std::make_unique<State>();
    state_->fileName = name;
    state_->bytes = std::move(bytes);
    state_->end = state_->bytes.size();
}

void Archive::OpenMemoryIn(std::vector<uint8_t> storage, const std::string& name) {
    storage.clear();
    OpenMemory(std::move(storage), name);
}

std::vector<uint8_t> Archive::TakeBytes() {
    std::unique_ptr<State> state = std::move(state_);
    return state ? state->TakeRecord() : std::vector<uint8_t>{};
}

int32_t Archive::Position() const {
    if (!state_) return -1;
    return CheckedInt32(static_cast<int64_t>(state_->next));
}

void Archive::SetPosition(int32_t position) {
    if (!state_) return;
    if (position < 1) Raise(ErrorNumber::BadRecordNumber, kSource, "Bad record number");
    state_->next = static_cast<size_t>(position) - 1;
}

template <typename Put>
void Archive::Write(Put put) {
    if (!state_) return;
    MarkFailedOnThrow(state_->failed, [&] { put(*state_); });
}

void Archive::WriteProperty(int16_t value) { Write([&](State& out) { out.PutInteger(value); }); }
void Archive::WriteProperty(int32_t value) { Write([&](State& out) { out.PutLong(value); }); }
void Archive::WriteProperty(float value) { Write([&](State& out) { out.PutSingle(value); }); }
void Archive::WriteProperty(double value) { Write([&](State& out) { out.PutDouble(value); }); }
void Archive::WriteProperty(bool value) { Write([&](State& out) { out.PutBoolean(value); }); }
void Archive::WriteProperty(std::string_view value) { Write([&](State& out) { out.PutString(value); }); }
void Archive::WriteProperty(const SingleArray& value) {
    Write([&](State& out) { out.PutArray(VarType::SingleArray, value); });
}
void Archive::WriteProperty(const DoubleArray& value) {
    Write([&](State& out) { out.PutArray(VarType::DoubleArray, value); });
}

void Archive::WriteProperty(const Variant& value) {
    Write([&](State& out) {
        const Variant::Storage& raw = value.Raw();
        switch (value.Type()) {
        case VarType::Empty: out.PutTag(VarType::Empty); break;
        case VarType::Null: out.PutTag(VarType::Null); break;
        case VarType::Integer: out.PutInteger(std::get<int16_t>(raw)); break;
        case VarType::Long: out.PutLong(std::get<int32_t>(raw)); break;
        case VarType::Single: out.PutSingle(std::get<float>(raw)); break;
        case VarType::Double: out.PutDouble(std::get<double>(raw)); break;
        case VarType::String: out.PutString(std::get<std::string>(raw)); break;
        case VarType::Boolean: out.PutBoolean(std::get<bool>(raw)); break;
        case VarType::SingleArray: out.PutArray(VarType::SingleArray, std::get<SingleArray>(raw)); break;
        case VarType::DoubleArray: out.PutArray(VarType::DoubleArray, std::get<DoubleArray>(raw)); break;
        }
    });
}

void Archive::ReadProperty(Variant& value) {
    if (!state_) return;
    State& in = *state_;
    uint16_t tag = in.GetUnsigned<uint16_t>("a value type");
    switch (static_cast<VarType>(tag)) {
    case VarType::Empty: value = Variant(); break;
    case VarType::Null: value = Variant::Null(); break;
    case VarType::Integer: value = static_cast<int16_t>(in.GetUnsigned<uint16_t>("a number")); break;
    case VarType::Long: value = static_cast<int32_t>(in.GetUnsigned<uint32_t>("a number")); break;
    case VarType::Single: value = std::bit_cast<float>(in.GetUnsigned<uint32_t>("a number")); break;
    case VarType::Double: value = std::bit_cast<double>(in.GetUnsigned<uint64_t>("a number")); break;
    case VarType::String: value = in.GetText(); break;
    case VarType::Boolean: value = in.GetUnsigned<uint16_t>("a boolean") != 0; break;
    case VarType::SingleArray: value = in.GetArray<float>(); break;
    case VarType::DoubleArray: value = in.GetArray<double>(); break;
    default: in.Damaged("unknown value type " + HexTag(tag));
    }
}

// A value stored with exactly the field's type, the usual case, is read without a Variant; any
// other is converted as Variant converts it.
void Archive::ReadProperty(int16_t& value) {
    if (state_ && state_->TakeTag(VarType::Integer))
        value = static_cast<int16_t>(state_->GetUnsigned<uint16_t>("a number"));
    else
        ReadConverted(*this, value, [](const Variant& v) { return v.ToInt16(); });
}
void Archive::ReadProperty(int32_t& value) {
    if (state_ && state_->TakeTag(VarType::Long))
        value = static_cast<int32_t>(state_->GetUnsigned<uint32_t>("a number"));
    else
        ReadConverted(*this, value, [](const Variant& v) { return v.ToInt32(); });
}
void Archive::ReadProperty(float& value) { ReadConverted(*this, value, [](const Variant& v) { return v.ToSingle(); }); }
void Archive::ReadProperty(double& value) {
    if (state_ && state_->TakeTag(VarType::Double))
        value = std::bit_cast<double>(state_->GetUnsigned<uint64_t>("a number"));
    else
        ReadConverted(*this, value, [](const Variant& v) { return v.ToDouble(); });
}
void Archive::ReadProperty(bool& value) {
    if (state_ && state_->TakeTag(VarType::Boolean))
        value = state_->GetUnsigned<uint16_t>("a boolean") != 0;
    else
        ReadConverted(*this, value, [](const Variant& v) { return v.ToBool(); });
}
void Archive::ReadProperty(std::string& value) {
    if (state_ && state_->TakeTag(VarType::String))
        state_->GetText(value);
    else
        ReadConverted(*this, value, [](const Variant& v) { return v.ToString(); });
}
void Archive::ReadProperty(SingleArray& value) {
    ReadConverted(*this, value, [](const Variant& v) { return v.AsSingleArray(); });
}
void Archive::ReadProperty(DoubleArray& value) {
    ReadConverted(*this, value, [](const Variant& v) { return v.AsDoubleArray(); });
}

void Archive::RaiseDamaged(const std::string& problem) const {
    if (state_) state_->Damaged(problem);
    Raise(ErrorNumber::DamagedSessionFile, kSource, "A session record is damaged: " + problem + ".");
}

void Archive::WriteObject(const Persistent& object) {
    if (!state_) return;
    MarkFailedOnThrow(state_->failed, [&] {
        WriteClassInfo(object.ClassName(), object.Version());
        object.WriteProperties(*this);
    });
}

void Archive::ReadObject(Persistent& object) {
    if (!state_) return;
    float version = ReadClassInfo(object.ClassName());
    object.ReadProperties(*this, version);
}

void Archive::WriteClassInfo(std::string_view className, float version) {
    WriteProperty(className);
    WriteProperty(version);
}

float Archive::ReadClassInfo(const std::string& expectedClassName) {
    std::string stored;
    ReadProperty(stored);
    if (stored != expectedClassName) RaiseClassNameMismatch();
    float version = 0;
    ReadProperty(version);
    return version;
}

void Archive::WriteCollectionHeader(int32_t count) {
    WriteClassInfo("Collection", 1.0f);
    WriteProperty(count);
}

int32_t Archive::ReadCollectionHeader() {
    ReadClassInfo("Collection");
    int32_t count = 0;
    ReadProperty(count);
    if (count < 1) return 0;
    if (static_cast<size_t>(count) > state_->Remaining() / kSmallestRecord)
        state_->Damaged("a collection counts more members than the file holds");
    return count;
}

std::shared_ptr<Persistent> Archive::ReadMember() {
    // Look ahead at the member's class name, create the member, and read its whole record.
    size_t start = state_->next;
    std::string className;
    ReadProperty(className);
    std::shared_ptr<Persistent> member = CreateObjectByTypeName(className);
    state_->next = start;
    ReadObject(*member);
    return member;
}

void Archive::RaiseClassNameMismatch() const {
    Raise(ErrorNumber::ClassNameMismatch, kSource, "Class name mismatch found in saved session file.");
}

}  // namespace qm
