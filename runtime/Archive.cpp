#include "runtime/Archive.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/AtomicFileWriter.h"
#include "runtime/Cp1252.h"
#include "runtime/Numeric.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/RegularFileReader.h"

namespace qm {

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

// Copies `text` to `to` and tells whether every byte is below 0x80: eight bytes at a time, the
// last eight overlapping what was already copied; a shorter text in two overlapping halves.
bool CopyIfAscii(uint8_t* to, std::string_view text) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const char* from = text.data();
    const size_t size = text.size();
    uint64_t seen = 0;
    auto copy = [&](size_t at, auto word) {
        std::memcpy(&word, from + at, sizeof word);
        std::memcpy(to + at, &word, sizeof word);
        seen |= word;
    };
    if (size >= sizeof(uint64_t)) {
        for (size_t at = 0; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) copy(at, uint64_t{});
        copy(size - sizeof(uint64_t), uint64_t{});
    } else if (size >= sizeof(uint32_t)) {
        copy(0, uint32_t{});
        copy(size - sizeof(uint32_t), uint32_t{});
    } else if (size >= sizeof(uint16_t)) {
        copy(0, uint16_t{});
        copy(size - sizeof(uint16_t), uint16_t{});
    } else if (size == 1) {
        copy(0, uint8_t{});
    }
    return (seen & kHighBits) == 0;
}

// A stored value as a damage message shows it.
std::string StoredValueText(const Variant& stored) {
    switch (stored.Type()) {
    case VarType::Empty:
    case VarType::Null: return "no value";
    case VarType::String: return "the text \"" + stored.ToString() + "\"";
    case VarType::SingleArray:
    case VarType::DoubleArray: return "an array";
    default: return stored.ToString();
    }
}

constexpr const char* kWholeNumber16 = "a whole number from -32768 to 32767";
constexpr const char* kWholeNumber32 = "a whole number from -2147483648 to 2147483647";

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

// A record header: a class's name and version, encoded, kept whole so that it is stored with
// one copy of fixed size. `type` is null while the slot is free. Only the first `size` bytes
// are the header; the rest, never set, go to the free room with them and are written over.
struct Archive::ClassHeader {
    static constexpr size_t kMaxSize = 54;
    const std::type_info* type = nullptr;
    uint8_t size = 0;
    std::array<uint8_t, kMaxSize> bytes;

    // Keeps the header of `owner` when it fits; false when it does not.
    bool Keep(const std::type_info* owner, const ArchiveBytes& encoded) {
        if (encoded.size() > kMaxSize) return false;
        std::copy(encoded.begin(), encoded.end(), bytes.begin());
        size = static_cast<uint8_t>(encoded.size());
        type = owner;
        return true;
    }
};

// The open file: its bytes in memory. Reading takes the whole file at open; writing creates the
// temporary file at open, collects the bytes, and CloseArchive commits them over the target.
struct Archive::State {
    Mode mode = Mode::Read;
    OnFileError onError = OnFileError::Ask;
    std::string fileName;
    // The record is bytes[0, end); while writing, what follows is free room, not yet written.
    ArchiveBytes bytes;
    size_t end = 0;
    size_t next = 0;  // index of the next byte to read or write
    // Writing only. The writer discards its temporary file unless committed.
    std::unique_ptr<AtomicFileWriter> file;
    bool failed = false;  // a write raised: the save is incomplete
    // The record headers of the classes written so far, found by the address of the class's type
    // information: in the slot that address picks or the first free one after it. Made with the
    // first object written. There are far more slots than classes a record holds, so most
    // classes are found in the slot they pick; a class beyond them has its header encoded each time.
    static constexpr size_t kClassSlots = 256;
    std::unique_ptr<std::array<ClassHeader, kClassSlots>> classHeaders;
    // Reading only: the objects whose records are being read, the innermost last, so that a
    // value that does not fit its field can name the record it belongs to.
    std::vector<const Persistent*> records;
    // Reading only: where the values read by ReadCheckedProperty are stored.
    struct NotedValue {
        const Persistent* record;
        const char* field;  // compared only when a refusal looks it up
        size_t at;
    };
    std::vector<NotedValue> noted;

    // Out of line, as it happens once per record.
    [[gnu::noinline]] void MakeClassHeaders() {
        classHeaders = std::make_unique_for_overwrite<std::array<ClassHeader, kClassSlots>>();
    }

    // The slot that keeps the header of `type`, or the free slot to keep it in; null when the
    // slots are all taken by other classes.
    ClassHeader* HeaderSlot(const std::type_info* type) {
        if (!classHeaders) MakeClassHeaders();
        constexpr uint64_t kSpread = 0x9E3779B97F4A7C15ull;  // carries every address bit into the top ones
        const size_t first = (reinterpret_cast<uintptr_t>(type) * kSpread) >> (64 - std::bit_width(kClassSlots - 1));
        for (size_t probe = 0; probe < kClassSlots; ++probe) {
            ClassHeader& slot = (*classHeaders)[(first + probe) % kClassSlots];
            if (slot.type == type || !slot.type) return &slot;
        }
        return nullptr;
    }

    // Names byte `at` (from 0) as the place of the damage: by default the next one to be read.
    [[noreturn]] void Damaged(const std::string& problem) const { Damaged(problem, next); }
    [[noreturn]] void Damaged(const std::string& problem, size_t at) const {
        Raise(ErrorNumber::DamagedSessionFile, kSource,
              "The session file '" + fileName + "' is damaged: " + problem + " (byte " + std::to_string(at + 1) + ").");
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

    // Every value read checks its bytes: the check is kept small enough to be inlined in each
    // read, and the message is made out of line.
    void Need(size_t count, const char* what) const {
        if (Remaining() < count) [[unlikely]] EndsInside(what);
    }
    [[noreturn, gnu::noinline, gnu::cold]] void EndsInside(const char* what) const {
        Damaged(std::string("it ends inside ") + what);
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
        const size_t at = next;
        const size_t after = at + count;
        if (after > bytes.size()) AddRoom(after);
        if (at > end) std::memset(bytes.data() + end, 0, at - end);
        next = after;
        end = std::max(end, after);
        return bytes.data() + at;
    }

    // The room grows fourfold, so a record grows in few steps and its bytes move little; only
    // the record itself moves to the new memory, and all of that memory is room at once, as
    // growing it writes nothing. Pages of room never written are never touched.
    void AddRoom(size_t needed) {
        constexpr size_t kFirstRoom = 4096;
        constexpr size_t kGrowth = 4;
        if (needed > bytes.capacity()) {
            bytes.resize(end);
            bytes.reserve(std::max({needed, kGrowth * bytes.capacity(), kFirstRoom}));
        }
        bytes.resize(bytes.capacity());
    }

    // The record alone, without the free room.
    ArchiveBytes TakeRecord() {
        bytes.resize(end);
        return std::move(bytes);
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

// The largest session file read, and so written: 256 MB in the program. A session's history
// grows every week, yet the largest session the benchmarks make, a thousand tasks and two hundred
// workers, is under a megabyte, and a history of a thousand weeks with a line a week for each of
// two hundred workers some ten megabytes; a larger file is no session, and reading it whole would
// take seconds and its size in memory.
std::uintmax_t LargestSessionFile() { return Platform().largestSessionFile; }

// The bound as the messages give it: in megabytes when it is whole ones.
std::string LargestSessionFileText() {
    const std::uintmax_t bound = LargestSessionFile();
    constexpr std::uintmax_t kMegabyte = std::uintmax_t{1} << 20;
    return bound % kMegabyte == 0 ? std::to_string(bound / kMegabyte) + " MB" : std::to_string(bound) + " bytes";
}

// A session file is read only as a regular file of at most the size above, checked once opened (a
// FIFO would block, a device never end). Nothing, with why unless the file is missing, when it is
// not read.
std::optional<ArchiveBytes> ReadWholeFile(const std::string& fileName, std::string& cause) {
    ArchiveBytes bytes;
    const FileReadOutcome outcome = ReadRegularFile(fileName, LargestSessionFile(), bytes);
    const int error = errno;
    switch (outcome) {
    case FileReadOutcome::Read:
        return bytes;
    case FileReadOutcome::NotRegularFile:
        cause = "'" + fileName + "' is not a regular file, so it is not read as a session";
        break;
    case FileReadOutcome::TooLarge:
        cause = "'" + fileName + "' is larger than a session file can be (" + LargestSessionFileText() +
                " at most), so it is not read as a session";
        break;
    case FileReadOutcome::CannotOpen:
    case FileReadOutcome::CannotRead:
        // A missing file (or folder, or floppy disk) is what the hint at the disk is for; any
        // other cause is the name's or the file's (a link that leads round in a loop, a name too
        // long, a file the process may not read) and is named.
        if (error != ENOENT)
            cause = "'" + fileName + "' could not be " + (outcome == FileReadOutcome::CannotOpen ? "opened" : "read") +
                    ": " + std::strerror(error);
        break;
    }
    return std::nullopt;
}

// Why a session file could not be saved, naming it.
std::string SaveFailure(const std::string& fileName, const std::string& reason) {
    return "The session file '" + fileName + "' could not be saved: " + reason + ".";
}

// A failed open asks whether to try again. A known cause comes first; the hint at a full disk
// stays for a full disk and for a failure whose cause is not known.
bool AskRetry(const std::string& fileName, const std::string& cause, int causeNumber) {
    Prompter* prompter = Platform().prompter;
    if (!prompter) return false;
    std::string text;
    if (cause.empty() || causeNumber == ENOSPC || causeNumber == EDQUOT) {
        text = "An error occurred attempting to open the file '" + fileName + "'.";
        if (fileName.find("a:") != std::string::npos || fileName.find("A:") != std::string::npos)
            text += "\r\n\r\nPlease verify that there is a floppy disk in the drive and that the disk is not full.";
        else
            text += " Please verify that the disk is not full.";
        if (!cause.empty()) text += "\r\n\r\n" + cause + ".";
    } else {
        // A cause that opens with the file's name says it all.
        text = cause.starts_with("'" + fileName + "'") ? cause + "." : SaveFailure(fileName, cause);
    }
    return prompter->MessageBox(text, MsgButtons::RetryCancel, MsgIcon::None, "File Error") == MsgResult::Retry;
}

// A record header (class name and version) in the archive's encoding, written as any values are.
ArchiveBytes EncodedClassInfo(std::string_view className, float version) {
    Archive scratch;
    scratch.OpenMemory("a record header");
    scratch.WriteProperty(className);
    scratch.WriteProperty(version);
    return scratch.TakeBytes();
}

}  // namespace

Archive::State* Archive::Current() {
    if (room_) {
        state_->next = state_->end = static_cast<size_t>(room_ - state_->bytes.data());
        room_ = roomEnd_ = nullptr;
    }
    return state_.get();
}

std::unique_ptr<Archive::State> Archive::Release() {
    Current();
    return std::move(state_);
}

uint8_t* Archive::MakeRoom(size_t count) {
    State* state = Current();
    if (!state) return nullptr;
    uint8_t* at = nullptr;
    MarkFailedOnThrow(state->failed, [&] { at = state->Grow(count); });
    if (state->next == state->end) {
        room_ = state->bytes.data() + state->end;
        roomEnd_ = state->bytes.data() + state->bytes.size();
    }
    return at;
}

void Archive::FailWrite(int32_t number, const std::string& description) {
    state_->failed = true;
    Raise(number, kSource, description);
}

bool Archive::OpenArchive(const std::string& fileName, Mode mode, OnFileError onError) {
    Release();
    for (;;) {
        auto state = std::make_unique<State>();
        state->mode = mode;
        state->onError = onError;
        state->fileName = fileName;
        bool opened = false;
        std::string cause;
        int causeNumber = 0;
        if (mode == Mode::Read) {
            if (auto bytes = ReadWholeFile(fileName, cause)) {
                state->bytes = std::move(*bytes);
                state->end = state->bytes.size();
                opened = true;
            }
        } else {
            state->file = std::make_unique<AtomicFileWriter>(fileName);
            opened = state->file->Open();
            cause = state->file->Failure();
            causeNumber = state->file->FailureCause();
        }
        if (opened) {
            state_ = std::move(state);
            return true;
        }
        if (onError == OnFileError::GiveUp || !AskRetry(fileName, cause, causeNumber)) return false;
    }
}

bool Archive::CloseArchive() {
    std::unique_ptr<State> state = Release();
    // Left without committing, the state discards the temporary file when it goes.
    if (!state || state->mode != Mode::Write) return true;
    if (state->failed)
        Raise(ErrorNumber::FileAccessError, kSource, SaveFailure(state->fileName, "writing its content failed"));
    // An archive that was only opened (to see that the place can be written) leaves a file there
    // as it was; a missing one is created, empty. Every value written takes at least its tag.
    if (state->end == 0 && state->file->ReplacesAFile()) return true;
    return CommitRecord(*state);
}

// A record the reader would refuse by its size is not written: the old file stays the last one
// that can be opened. Each Retry starts again from a new temporary file, the failed one gone.
bool Archive::CommitRecord(State& state) {
    AtomicFileWriter& file = *state.file;
    for (bool open = true;;) {
        std::string cause;
        int causeNumber = 0;
        if (open && state.end > LargestSessionFile()) {
            cause = "it would take " + std::to_string(state.end) + " bytes, more than a session file can be (" +
                    LargestSessionFileText() + " at most), so it could not be opened again";
        } else if (open && file.Commit(state.bytes.data(), state.end)) {
            return true;
        } else {
            cause = file.Failure();
            causeNumber = file.FailureCause();
        }
        if (state.onError == OnFileError::GiveUp || !AskRetry(state.fileName, cause, causeNumber)) return false;
        open = file.Open();
    }
}

// A record in memory has no file to commit or discard, so its state is kept in read mode
// whichever way its bytes go.
void Archive::OpenMemory(const std::string& name) { OpenMemory({}, name); }

void Archive::OpenMemory(ArchiveBytes bytes, const std::string& name) {
    Release();
    state_ = std::make_unique<State>();
    state_->fileName = name;
    state_->bytes = std::move(bytes);
    state_->end = state_->bytes.size();
}

void Archive::OpenMemoryIn(ArchiveBytes storage, const std::string& name) {
    storage.clear();
    OpenMemory(std::move(storage), name);
}

ArchiveBytes Archive::TakeBytes() {
    std::unique_ptr<State> state = Release();
    return state ? state->TakeRecord() : ArchiveBytes{};
}

int32_t Archive::Position() const {
    if (!state_) return -1;
    const size_t next = room_ ? static_cast<size_t>(room_ - state_->bytes.data()) : state_->next;
    return CheckedInt32(static_cast<int64_t>(next));
}

void Archive::SetPosition(int32_t position) {
    State* state = Current();
    if (!state) return;
    if (position < 1) Raise(ErrorNumber::BadRecordNumber, kSource, "Bad record number");
    state->next = static_cast<size_t>(position) - 1;
}

void Archive::PutEncoded(std::string_view encoded) {
    if (uint8_t* at = Room(encoded.size())) std::memcpy(at, encoded.data(), encoded.size());
}

// A text value: tag, length and Windows-1252 bytes. ASCII texts are stored as they are. A text
// that fits the room is copied there and checked in the same pass, and its tag and length go in
// front once it proves ASCII; one that does not leaves its copy in the free room, to be written over.
void Archive::WriteProperty(std::string_view value) {
    const size_t size = value.size();
    if (size < kLongTextMarker && static_cast<size_t>(roomEnd_ - room_) >= 4 + size &&
        CopyIfAscii(room_ + 4, value)) {
        StoreLittle(room_, static_cast<uint16_t>(VarType::String));
        StoreLittle(room_ + 2, static_cast<uint16_t>(size));
        room_ += 4 + size;
        return;
    }
    PutText(value);
}

// Kept out of line, as the rare case, so that the common one sets up no stack frame.
[[gnu::noinline]] void Archive::PutText(std::string_view utf8) {
    if (!state_) return;
    if (IsAscii(utf8))
        PutStoredText(utf8);
    else
        MarkFailedOnThrow(state_->failed, [&] { PutStoredText(Utf8ToCp1252(utf8)); });
}

void Archive::PutStoredText(std::string_view stored) {
    const size_t size = stored.size();
    uint8_t* at;
    if (size < kLongTextMarker) {
        at = Room(2 + 2 + size);
        if (!at) return;
        StoreLittle(at, static_cast<uint16_t>(VarType::String));
        StoreLittle(at + 2, static_cast<uint16_t>(size));
        at += 4;
    } else {
        if (size > std::numeric_limits<uint32_t>::max()) FailWrite(ErrorNumber::Overflow, "A text is too long for a session file.");
        at = Room(2 + 2 + 4 + size);
        if (!at) return;
        StoreLittle(at, static_cast<uint16_t>(VarType::String));
        StoreLittle(at + 2, kLongTextMarker);
        StoreLittle(at + 4, static_cast<uint32_t>(size));
        at += 8;
    }
    if (size != 0) std::memcpy(at, stored.data(), size);
}

// The tag, then the array descriptor: the number of dimensions (2 bytes), then per dimension,
// first to last, its element count and lower bound (4 bytes each); then the elements, first
// index fastest.
template <typename Element>
void Archive::PutArray(VarType tag, const VarArray<Element>& array) {
    if (!state_) return;
    size_t total = array.bounds.empty() ? 0 : 1;
    bool valid = array.bounds.size() <= std::numeric_limits<uint16_t>::max();
    for (const ArrayBound& bound : array.bounds) {
        valid = valid && bound.count >= 0;
        total *= static_cast<size_t>(std::max(bound.count, 0));
    }
    if (!valid || total != array.elements.size())
        FailWrite(ErrorNumber::InvalidArgument, "An array's bounds do not match its elements.");
    using Bits = std::conditional_t<sizeof(Element) == 4, uint32_t, uint64_t>;
    uint8_t* at = Room(2 + 2 + 8 * array.bounds.size() + sizeof(Element) * total);
    if (!at) return;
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

void Archive::WriteProperty(const SingleArray& value) { PutArray(VarType::SingleArray, value); }
void Archive::WriteProperty(const DoubleArray& value) { PutArray(VarType::DoubleArray, value); }

void Archive::WriteProperty(const Variant& value) {
    const Variant::Storage& raw = value.Raw();
    switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
        if (uint8_t* at = Room(sizeof(uint16_t))) StoreLittle(at, static_cast<uint16_t>(value.Type()));
        break;
    case VarType::Integer: WriteProperty(std::get<int16_t>(raw)); break;
    case VarType::Long: WriteProperty(std::get<int32_t>(raw)); break;
    case VarType::Single: WriteProperty(std::get<float>(raw)); break;
    case VarType::Double: WriteProperty(std::get<double>(raw)); break;
    case VarType::String: WriteProperty(std::string_view(std::get<std::string>(raw))); break;
    case VarType::Boolean: WriteProperty(std::get<bool>(raw)); break;
    case VarType::SingleArray: WriteProperty(std::get<SingleArray>(raw)); break;
    case VarType::DoubleArray: WriteProperty(std::get<DoubleArray>(raw)); break;
    }
}

void Archive::ReadProperty(Variant& value) {
    State* state = Current();
    if (!state) return;
    State& in = *state;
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

// A closed archive leaves the field untouched. The damage names the value's first byte.
template <typename T, typename Convert>
void Archive::ReadConverted(T& field, const char* fieldName, const char* wanted, Convert convert) {
    State* in = Current();
    if (!in) return;
    const size_t start = in->next;
    Variant stored;
    ReadProperty(stored);
    try {
        field = convert(stored);
    } catch (const RuntimeError&) {
        std::string where = fieldName ? std::string("the ") + fieldName : std::string("a value");
        if (!in->records.empty()) where += " of its " + in->records.back()->ClassName() + " record";
        in->next = start;
        in->Damaged(where + " is " + StoredValueText(stored) + ", which is not " + wanted);
    }
}

// A value stored with exactly the field's type, the usual case, is read without a Variant; any
// other is converted as Variant converts it.
void Archive::ReadProperty(int16_t& value, const char* field) {
    State* in = Current();
    if (in && in->TakeTag(VarType::Integer))
        value = static_cast<int16_t>(in->GetUnsigned<uint16_t>("a number"));
    else
        ReadConverted(value, field, kWholeNumber16, [](const Variant& v) { return v.ToInt16(); });
}
void Archive::ReadProperty(int32_t& value, const char* field) {
    State* in = Current();
    if (in && in->TakeTag(VarType::Long))
        value = static_cast<int32_t>(in->GetUnsigned<uint32_t>("a number"));
    else
        ReadConverted(value, field, kWholeNumber32, [](const Variant& v) { return v.ToInt32(); });
}
void Archive::ReadProperty(float& value, const char* field) {
    ReadConverted(value, field, "a single-precision number (from -3.4E+38 to 3.4E+38)",
                  [](const Variant& v) { return v.ToSingle(); });
}
void Archive::ReadProperty(double& value, const char* field) {
    State* in = Current();
    if (in && in->TakeTag(VarType::Double))
        value = std::bit_cast<double>(in->GetUnsigned<uint64_t>("a number"));
    else
        ReadConverted(value, field, "a number", [](const Variant& v) { return v.ToDouble(); });
}
void Archive::ReadProperty(bool& value, const char* field) {
    State* in = Current();
    if (in && in->TakeTag(VarType::Boolean))
        value = in->GetUnsigned<uint16_t>("a boolean") != 0;
    else
        ReadConverted(value, field, "true or false", [](const Variant& v) { return v.ToBool(); });
}
void Archive::ReadProperty(std::string& value, const char* field) {
    State* in = Current();
    if (in && in->TakeTag(VarType::String))
        in->GetText(value);
    else
        ReadConverted(value, field, "a text", [](const Variant& v) { return v.ToString(); });
}
void Archive::ReadProperty(SingleArray& value, const char* field) {
    ReadConverted(value, field, "an array of single-precision numbers", [](const Variant& v) { return v.AsSingleArray(); });
}
void Archive::ReadProperty(DoubleArray& value, const char* field) {
    ReadConverted(value, field, "an array of numbers", [](const Variant& v) { return v.AsDoubleArray(); });
}

void Archive::RaiseDamaged(const std::string& problem) const {
    if (state_) state_->Damaged(problem);
    Raise(ErrorNumber::DamagedSessionFile, kSource, "A session record is damaged: " + problem + ".");
}

void Archive::NoteNextValue(const char* field) {
    State* in = Current();
    if (!in) return;
    in->noted.push_back({in->records.empty() ? nullptr : in->records.back(), field, in->next});
}

void Archive::RaiseDamaged(const std::string& problem, const Persistent& record, const char* field) const {
    if (state_)
        for (const State::NotedValue& value : state_->noted)
            if (value.record == &record && std::string_view(value.field) == field) state_->Damaged(problem, value.at);
    RaiseDamaged(problem);
}

void Archive::WriteObject(const Persistent& object) {
    if (!state_) return;
    MarkFailedOnThrow(state_->failed, [&] {
        WriteClassInfo(object);
        object.WriteProperties(*this);
    });
}

void Archive::ReadObject(Persistent& object) {
    if (!state_) return;
    float version = ReadClassInfo(object.ClassName());
    state_->records.push_back(&object);
    object.ReadProperties(*this, version);
    // A record that raised leaves the error naming it; the archive is not read on after that.
    Current()->records.pop_back();
}

// A class's name and version are the same for all its objects: they are encoded once per record.
void Archive::WriteClassInfo(const Persistent& object) {
    const std::type_info* type = &typeid(object);
    ClassHeader* slot = state_->HeaderSlot(type);
    if (slot && slot->type == type)
        PutHeader(*slot);
    else
        PutNewClassInfo(object, slot);
}

// Once per class and record: kept out of line, as PutText is.
[[gnu::noinline]] void Archive::PutNewClassInfo(const Persistent& object, ClassHeader* freeSlot) {
    const ArchiveBytes encoded = EncodedClassInfo(object.ClassName(), object.Version());
    if (freeSlot && freeSlot->Keep(&typeid(object), encoded))
        PutHeader(*freeSlot);
    else
        PutEncoded({reinterpret_cast<const char*>(encoded.data()), encoded.size()});
}

// The whole slot is copied when the room takes it: what follows the header is free room.
void Archive::PutHeader(const ClassHeader& header) {
    if (static_cast<size_t>(roomEnd_ - room_) >= header.bytes.size()) {
        std::memcpy(room_, header.bytes.data(), header.bytes.size());
        room_ += header.size;
    } else {
        PutEncoded({reinterpret_cast<const char*>(header.bytes.data()), header.size});
    }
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
    static const ClassHeader header = [] {
        ClassHeader made{};
        made.Keep(&typeid(Collection<std::shared_ptr<Persistent>>), EncodedClassInfo("Collection", 1.0f));
        return made;
    }();
    PutHeader(header);
    WriteProperty(count);
}

int32_t Archive::ReadCollectionHeader() {
    ReadClassInfo("Collection");
    int32_t count = 0;
    ReadProperty(count);
    if (count < 1) return 0;
    State& in = *Current();
    if (static_cast<size_t>(count) > in.Remaining() / kSmallestRecord)
        in.Damaged("a collection counts more members than the file holds");
    return count;
}

std::shared_ptr<Persistent> Archive::ReadMember() {
    // Look ahead at the member's class name, create the member, and read its whole record.
    size_t start = Current()->next;
    std::string className;
    ReadProperty(className);
    std::shared_ptr<Persistent> member = CreateObjectByTypeName(className);
    Current()->next = start;
    ReadObject(*member);
    return member;
}

void Archive::RaiseClassNameMismatch() const {
    Raise(ErrorNumber::ClassNameMismatch, kSource, "Class name mismatch found in saved session file.");
}

}  // namespace qm
