#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/ArchiveBytes.h"
#include "runtime/Collection.h"
#include "runtime/Persistent.h"
#include "runtime/RuntimeError.h"
#include "runtime/Variant.h"

namespace qm {

// Writes and reads a session file: a sequence of tagged values (a 2-byte type tag, then the
// data, little-endian), whole objects as object records (class name, version, fields) and
// collections as collection records ("Collection", 1.0, the member count, the members' object
// records, no keys). Texts are stored in Windows-1252 with a 2-byte length, or, from 65,535
// bytes on, the length 0xFFFF followed by a 4-byte length.
//
// Writing goes to a temporary file beside the target (see AtomicFileWriter); CloseArchive
// renames it over the target only when everything was written, so a failed save leaves the old
// file as it was and a shorter save leaves no stale tail. An archive closed or destroyed after
// a failure discards the temporary file.
//
// Reading takes the whole file into memory and trusts nothing: every tag, count and length is
// checked against what remains, and only the fixed list of class names is created. Any damage
// raises one RuntimeError naming the problem (ErrorNumber::DamagedSessionFile), or the class-name
// mismatch error (ErrorNumber::ClassNameMismatch).
class Archive {
public:
    enum class Mode { Read, Write };
    // What a file that cannot be opened or written leads to: the "File Error" question, or a
    // plain false (for a copy whose failure the learner has been told of already).
    enum class OnFileError { Ask, GiveUp };

    Archive();
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Opens the file; on failure asks "File Error" with Retry and Cancel through the prompter
    // and tries again on Retry. True when open, false when the user cancelled. For a save the
    // question ends with the cause: the temporary file and the system's reason.
    bool OpenArchive(const std::string& fileName, Mode mode, OnFileError onError = OnFileError::Ask);
    // Finishes the file: in write mode commits the temporary file. A file that cannot be written
    // (a full disk), or a record larger than a session file may be, asks "File Error" as a failed
    // open does: Retry writes it again, Cancel leaves the old file as it was and gives false. A
    // record whose writing failed on the way raises a RuntimeError naming the file; the old
    // file stays. An archive opened for writing and closed with nothing written leaves a file
    // there as it was and creates a missing one empty (the settings window's check of the
    // backup place). True, and nothing done, when no file is open.
    bool CloseArchive();
    bool IsOpen() const;

    // An archive without a file, to keep a record in memory: the first form starts an empty
    // record to write, TakeBytes closes it and hands over its bytes, and the second form reads
    // such bytes. Damage is reported as for a session file called `name`.
    void OpenMemory(const std::string& name);
    void OpenMemory(ArchiveBytes bytes, const std::string& name);
    // Starts an empty record to write in `storage`: its bytes are dropped, its memory is kept, so
    // a record made again and again needs no new memory.
    void OpenMemoryIn(ArchiveBytes storage, const std::string& name);
    ArchiveBytes TakeBytes();

    // The number of the last byte read or written (the count of bytes before the next one),
    // or -1 with no file open. SetPosition makes byte `position` (from 1) the next one.
    int32_t Position() const;
    void SetPosition(int32_t position);

    // Tagged values. Each member does nothing when no file is open. The typed forms write the
    // same bytes as a Variant holding the value, without building one.
    void WriteProperty(const Variant& value);
    void WriteProperty(int16_t value) { PutFixed(VarType::Integer, static_cast<uint16_t>(value)); }
    void WriteProperty(int32_t value) { PutFixed(VarType::Long, static_cast<uint32_t>(value)); }
    void WriteProperty(float value) { PutFixed(VarType::Single, std::bit_cast<uint32_t>(value)); }
    void WriteProperty(double value) { PutFixed(VarType::Double, std::bit_cast<uint64_t>(value)); }
    void WriteProperty(bool value) { PutFixed(VarType::Boolean, static_cast<uint16_t>(value ? 0xFFFF : 0)); }
    void WriteProperty(std::string_view value);
    void WriteProperty(const std::string& value) { WriteProperty(std::string_view(value)); }
    void WriteProperty(const char* value) { WriteProperty(std::string_view(value)); }
    void WriteProperty(const SingleArray& value);
    void WriteProperty(const DoubleArray& value);

    // Reads one tagged value. The typed forms convert the stored value to the field's type; a
    // value the field cannot hold raises the damaged-file error naming the record being read, the
    // field when `field` names it, the value and the byte. The Variant form keeps it as stored.
    void ReadProperty(Variant& value);
    void ReadProperty(int16_t& value, const char* field = nullptr);
    void ReadProperty(int32_t& value, const char* field = nullptr);
    void ReadProperty(float& value, const char* field = nullptr);
    void ReadProperty(double& value, const char* field = nullptr);
    void ReadProperty(bool& value, const char* field = nullptr);
    void ReadProperty(std::string& value, const char* field = nullptr);
    void ReadProperty(SingleArray& value, const char* field = nullptr);
    void ReadProperty(DoubleArray& value, const char* field = nullptr);

    // A value that is checked only once the whole record around it is read (against what no run
    // writes): reading it in this form notes where it is stored, as the field `field` of the
    // record being read, so that the refusal can name its byte. Only these few values are noted.
    template <typename T>
    void ReadCheckedProperty(T& value, const char* field) {
        NoteNextValue(field);
        ReadProperty(value, field);
    }
    // Notes where the next value or record is stored, as the field `field` of the record being read.
    void NoteNextValue(const char* field);

    // For a record whose values read well but break what the record allows (an array with
    // bounds the record never has): raises the damaged-file error naming the file. The second
    // form names the byte where `record`'s field `field` is stored, as noted while reading.
    [[noreturn]] void RaiseDamaged(const std::string& problem) const;
    [[noreturn]] void RaiseDamaged(const std::string& problem, const Persistent& record, const char* field) const;

    // Object records.
    void WriteObject(const Persistent& object);
    void ReadObject(Persistent& object);

    // Collection records. Members are written in collection order without keys; on reading
    // each member is created from its stored class name and appended to what `collection`
    // already holds. A member of a class other than T raises the class-name mismatch error.
    template <typename T>
    void WriteObject(const Collection<std::shared_ptr<T>>& collection) {
        if (!IsOpen()) return;
        WriteCollectionHeader(collection.Count());
        for (const auto& member : collection) WriteObject(*member);
    }
    template <typename T>
    void ReadObject(Collection<std::shared_ptr<T>>& collection) {
        if (!IsOpen()) return;
        int32_t count = ReadCollectionHeader();
        for (int32_t i = 1; i <= count; ++i) {
            std::shared_ptr<Persistent> member = ReadMember();
            auto typed = std::dynamic_pointer_cast<T>(member);
            if (!typed) RaiseClassNameMismatch();
            collection.Add(std::move(typed));
        }
    }

private:
    // Where the next `count` bytes written go, moving past them; null when no file is open.
    // While values are added at the end of the record, the free room after it is kept here, so
    // a value that fits is stored without a call.
    uint8_t* Room(size_t count) {
        if (static_cast<size_t>(roomEnd_ - room_) >= count) return std::exchange(room_, room_ + count);
        return MakeRoom(count);
    }
    uint8_t* MakeRoom(size_t count);

    template <typename U>
    static void StoreLittle(uint8_t* at, U value) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at, &value, sizeof value);
        } else {
            for (size_t i = 0; i < sizeof(U); ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
        }
    }

    // A value of fixed size: its tag and its data.
    template <typename U>
    void PutFixed(VarType tag, U data) {
        if (uint8_t* at = Room(sizeof(uint16_t) + sizeof(U))) {
            StoreLittle(at, static_cast<uint16_t>(tag));
            StoreLittle(at + sizeof(uint16_t), data);
        }
    }
    // Bytes already in the archive's encoding, such as a class's record header.
    void PutEncoded(std::string_view encoded);
    // A text that the room does not take as it is: converted when it is not ASCII.
    void PutText(std::string_view utf8);
    void PutStoredText(std::string_view stored);
    template <typename Element>
    void PutArray(VarType tag, const VarArray<Element>& array);
    // Marks the save failed and raises the error: for a value that cannot be written.
    [[noreturn]] void FailWrite(int32_t number, const std::string& description);
    struct State;
    // Puts a written record in the file's place, asking Retry or Cancel while it cannot; false when cancelled.
    static bool CommitRecord(State& state);

    struct ClassHeader;
    void WriteClassInfo(const Persistent& object);
    void PutNewClassInfo(const Persistent& object, ClassHeader* freeSlot);
    void PutHeader(const ClassHeader& header);
    float ReadClassInfo(const std::string& expectedClassName);
    void WriteCollectionHeader(int32_t count);
    int32_t ReadCollectionHeader();
    std::shared_ptr<Persistent> ReadMember();
    [[noreturn]] void RaiseClassNameMismatch() const;
    // Reads the value at the current position and converts it to the field's type, which
    // `wanted` describes ("a whole number from ..."); a value that does not convert is damage.
    template <typename T, typename Convert>
    void ReadConverted(T& field, const char* fieldName, const char* wanted, Convert convert);

    // The open record with its positions up to date, or null when no file is open. Values
    // stored straight into the room are counted in now, and the room is given up until the
    // next write asks for it again.
    State* Current();
    // Closes the record, handing over its state.
    std::unique_ptr<State> Release();
    std::unique_ptr<State> state_;
    uint8_t* room_ = nullptr;
    uint8_t* roomEnd_ = nullptr;
};

// Creates a new object of one of the persistent classes that can be collection members, by its
// stored class name (compared exactly). Any other name raises "can't create object" (429).
std::shared_ptr<Persistent> CreateObjectByTypeName(const std::string& className);

namespace ErrorNumber {
inline constexpr int32_t CannotCreateObject = 429;
// A session file that is truncated or whose bytes do not form the records expected.
inline constexpr int32_t DamagedSessionFile = 321;
// Setting Position to a byte number below 1.
inline constexpr int32_t BadRecordNumber = 63;
// A session file that could not be written or put in place of the old one.
inline constexpr int32_t FileAccessError = 75;
}

}  // namespace qm
