#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    Archive();
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Opens the file; on failure asks "File Error" with Retry and Cancel through the prompter
    // and tries again on Retry. True when open, false when the user cancelled. For a save the
    // question ends with the cause: the temporary file and the system's reason.
    bool OpenArchive(const std::string& fileName, Mode mode);
    // Finishes the file: in write mode commits the temporary file (raises a RuntimeError naming
    // the file and the cause when that fails or an earlier write failed; the old file stays). An archive
    // opened for writing and closed with nothing written leaves the file as it was (the floppy
    // check). Nothing when no file is open.
    void CloseArchive();
    bool IsOpen() const;

    // An archive without a file, to keep a record in memory: the first form starts an empty
    // record to write, TakeBytes closes it and hands over its bytes, and the second form reads
    // such bytes. Damage is reported as for a session file called `name`.
    void OpenMemory(const std::string& name);
    void OpenMemory(std::vector<uint8_t> bytes, const std::string& name);
    // Starts an empty record to write in `storage`: its bytes are dropped, its memory is kept, so
    // a record made again and again needs no new memory.
    void OpenMemoryIn(std::vector<uint8_t> storage, const std::string& name);
    std::vector<uint8_t> TakeBytes();

    // The number of the last byte read or written (the count of bytes before the next one),
    // or -1 with no file open. SetPosition makes byte `position` (from 1) the next one.
    int32_t Position() const;
    void SetPosition(int32_t position);

    // Tagged values. Each member does nothing when no file is open. The typed forms write the
    // same bytes as a Variant holding the value, without building one.
    void WriteProperty(const Variant& value);
    void WriteProperty(int16_t value);
    void WriteProperty(int32_t value);
    void WriteProperty(float value);
    void WriteProperty(double value);
    void WriteProperty(bool value);
    void WriteProperty(std::string_view value);
    void WriteProperty(const std::string& value) { WriteProperty(std::string_view(value)); }
    void WriteProperty(const char* value) { WriteProperty(std::string_view(value)); }
    void WriteProperty(const SingleArray& value);
    void WriteProperty(const DoubleArray& value);

    // Reads one tagged value. The typed forms convert the stored value to the field's type
    // (raising overflow or type mismatch as Variant's conversions do); the Variant form keeps it as stored.
    void ReadProperty(Variant& value);
    void ReadProperty(int16_t& value);
    void ReadProperty(int32_t& value);
    void ReadProperty(float& value);
    void ReadProperty(double& value);
    void ReadProperty(bool& value);
    void ReadProperty(std::string& value);
    void ReadProperty(SingleArray& value);
    void ReadProperty(DoubleArray& value);

    // For a record whose values read well but break what the record allows (an array with
    // bounds the record never has): raises the damaged-file error naming the file.
    [[noreturn]] void RaiseDamaged(const std::string& problem) const;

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
    void WriteClassInfo(std::string_view className, float version);
    float ReadClassInfo(const std::string& expectedClassName);
    void WriteCollectionHeader(int32_t count);
    int32_t ReadCollectionHeader();
    std::shared_ptr<Persistent> ReadMember();
    [[noreturn]] void RaiseClassNameMismatch() const;

    struct State;
    // Runs `put` on the open record, marking the save failed when it raises; nothing when no
    // file is open.
    template <typename Put>
    void Write(Put put);
    std::unique_ptr<State> state_;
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
