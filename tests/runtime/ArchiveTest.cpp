/*
 * Tests the session-file archive of the qm namespace: its byte format, its typed reads and writes,
 * its class checks, damaged input, and its saving and opening behaviour on a real file system.
 * Most tests write through an archive opened on a temporary file or in memory, then compare bytes
 * or read them back through a second archive. `Written` and `ReadBack` always use the same two
 * file names, so each call replaces the previous file. The file tests swap in a `ListPrompter`
 * inside a `PlatformScope`, so the Retry/Cancel questions are recorded and answered from a list,
 * not shown.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "runtime/AppSettings.h"
#include "runtime/Archive.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Prompter.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/PlatformScope.h"
#include "tests/support/RaisedError.h"
#include "tests/support/SwappedName.h"
#include "tests/support/TimeBound.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::ErrorOf;
using Bytes = ArchiveBytes;
using IntObjects = Collection<std::shared_ptr<IntObject>>;

// Every helper file goes under the test temporary folder, so a name such as "read.qlf" is always
// the same path. The damage messages checked below depend on this.
std::string TempPath(const std::string& name) { return test::TestTempDir() + "/" + name; }

// The temporary files of saves of `path` beside it: "<name>.<random part>.tmp".
int TemporaryFilesBeside(const std::string& path) {
    // The trailing dot keeps the session file itself from being counted: "replace.qlf" does not
    // start with "replace.qlf.", but "replace.qlf.ab12.tmp" does.
    const std::string name = fs::path(path).filename().string() + ".";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        const std::string other = entry.path().filename().string();
        // The bool adds 1 or 0, so each matching entry is counted once. Subfolders are not
        // visited.
        count += other.starts_with(name) && other.ends_with(".tmp");
    }
    return count;
}

Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes. A missing file gives an empty result, not an error.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    // Truncates, so a shorter write leaves no tail of an earlier, longer file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The bytes an archive writes to a file through `write`.
Bytes Written(const std::function<void(Archive&)>& write) {
    // Each call reuses "written.qlf". Opening it for writing and closing it replaces its content,
    // so the result holds only what `write` produced.
    std::string path = TempPath("written.qlf");
    Archive archive;
    // EXPECT, not ASSERT, because ASSERT cannot return from a function that returns a value. On
    // failure the later calls run on an archive that is not open.
    EXPECT_TRUE(archive.OpenArchive(path, Archive::Mode::Write));
    write(archive);
    // The bytes reach the file only at close, so they must be read after CloseArchive, not before.
    archive.CloseArchive();
    return FileBytes(path);
}

// Reads `bytes` back through `read` on an archive opened on a file holding them.
void ReadBack(const Bytes& bytes, const std::function<void(Archive&)>& read) {
    std::string path = TempPath("read.qlf");
    WriteFile(path, bytes);
    Archive archive;
    // ASSERT returns from this helper, so `read` never runs on an archive that failed to open.
    ASSERT_TRUE(archive.OpenArchive(path, Archive::Mode::Read));
    read(archive);
    archive.CloseArchive();
}

// Expected bytes: hexadecimal pairs and plain characters, e.g. Hex("08 00 03 00") + Chars("abc").
Bytes Hex(const std::string& pairs) {
    Bytes bytes;
    // Takes two characters every three, expecting exactly one separator between pairs. "08 00 0A"
    // gives 0x08, 0x00, 0x0A. A final single character is ignored because i + 2 would pass the
    // end.
    for (size_t i = 0; i + 2 <= pairs.size(); i += 3) bytes.push_back(static_cast<uint8_t>(std::stoi(pairs.substr(i, 2), nullptr, 16)));
    return bytes;
}
Bytes Chars(const std::string& text) { return Bytes(text.begin(), text.end()); }
// `a` is taken by value, so the caller's left operand is not changed.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A record that holds plain values, a nested object and collections.
class Sample final : public Persistent {
public:
    std::string ClassName() const override { return "Sample"; }
    // The read order below must match this write order exactly. The stream holds no field names,
    // so a swap would read one field's bytes as another's.
    void WriteProperties(Archive& archive) const override {
        archive.WriteProperty(name);
        archive.WriteObject(settings);
        archive.WriteObject(counts);
        archive.WriteObject(amounts);
        archive.WriteProperty(matrix);
        archive.WriteObject(label);
    }
    // The float is the record's version as stored in the file. Sample ignores it.
    void ReadProperties(Archive& archive, float) override {
        archive.ReadProperty(name);
        archive.ReadObject(settings);
        archive.ReadObject(counts);
        archive.ReadObject(amounts);
        archive.ReadProperty(matrix);
        archive.ReadObject(label);
    }
    std::string name;
    AppSettings settings;
    IntObjects counts;
    Collection<std::shared_ptr<DblObject>> amounts;
    DoubleArray matrix;
    StrObject label;
};

// Covers each kind of field. "Café €5" and the curly quotes have Windows-1252 bytes, so these
// texts survive a round trip unchanged. The settings get a difficulty and one keyed condition,
// `counts` holds one keyed member and one unkeyed member at the int16 maximum, and the matrix is 2
// by 2 with a bound of 1 and a 1e300 element.
Sample FilledSample() {
    Sample sample;
    sample.name = "Café €5";
    sample.settings.SetDifficulty(7);
    sample.settings.ConditionRange()->Add(std::make_shared<IntObject>(int16_t{12}, "twelve"));
    sample.counts.Add(std::make_shared<IntObject>(int16_t{-3}, "w1"), "key");
    sample.counts.Add(std::make_shared<IntObject>(int16_t{32767}));
    sample.amounts.Add(std::make_shared<DblObject>(1234.5678, "T1"));
    sample.matrix = {{{1, 2}, {1, 2}}, {1.5, -2.5, 3.25, 1e300}};
    sample.label = StrObject("Week 3: “late”", "3");
    return sample;
}

TEST(Archive, WritesTheOneMemberCollectionExample) {
    IntObjects collection;
    collection.Add(std::make_shared<IntObject>(int16_t{7}));
    // Layout traced: the class name as text (tag 08 00, length 10), the version 1.0f as a float
    // (tag 04 00, IEEE bytes 00 00 80 3F), and the member count as a 32-bit value (tag 03 00, 1).
    // Then comes the member's own record: its class name "IntObject" (length 9), its version, the
    // int16 7, and an empty key text (08 00 00 00).
    Bytes expected = Hex("08 00 0A 00") + Chars("Collection") + Hex("04 00 00 00 80 3F") + Hex("03 00 01 00 00 00") +
                     Hex("08 00 09 00") + Chars("IntObject") + Hex("04 00 00 00 80 3F") + Hex("02 00 07 00") +
                     Hex("08 00 00 00");
    EXPECT_EQ(Written([&](Archive& a) { a.WriteObject(collection); }), expected);
}

TEST(Archive, EncodesEachValueAsItsTagAndLittleEndianData) {
    // The expected bytes are the tag followed by the value, least significant byte first. For
    // example, int32 0x01020304 gives 04 03 02 01, and an empty text gives tag 08 00 with length
    // 00 00.
    struct Case { Variant value; Bytes bytes; };
    const Case cases[] = {
        {true, Hex("0B 00 FF FF")},
        {false, Hex("0B 00 00 00")},
        {2.0f, Hex("04 00 00 00 00 40")},
        {std::string(), Hex("08 00 00 00")},
        {int16_t{-2}, Hex("02 00 FE FF")},
        {int32_t{0x01020304}, Hex("03 00 04 03 02 01")},
        {1.0, Hex("05 00 00 00 00 00 00 00 F0 3F")},
        {std::string("é"), Hex("08 00 01 00 E9")},
        {SingleArray{{{0, 2}}, {1.0f, 2.0f}}, Hex("04 20 01 00 02 00 00 00 00 00 00 00 00 00 80 3F 00 00 00 40")},
    };
    // The streamed tag number says which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(Written([&](Archive& a) { a.WriteProperty(c.value); }), c.bytes) << static_cast<int>(c.value.Type());
}

TEST(Archive, EveryTagReadsBackUnchanged) {
    // Includes texts on both sides of the 65535-byte change of length form, and a 100000-byte
    // text. The empty SingleArray has no dimensions.
    const std::vector<Variant> values = {
        Variant(), Variant::Null(), int16_t{-32768}, int32_t{-2147483647 - 1}, 3.5f, -1.25e-300, true, false,
        std::string(), std::string("Ünïcödé ‰ “quoted”"), std::string(100000, 'x'), std::string(65534, 'a'),
        std::string(65535, 'b'), SingleArray{{{-1, 3}}, {0.5f, 1.5f, 2.5f}},
        DoubleArray{{{1, 3}, {1, 3}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, SingleArray{},
    };
    // All values go into one file back to back, so each read must stop exactly where the next
    // value starts.
    Bytes bytes = Written([&](Archive& a) { for (const Variant& v : values) a.WriteProperty(v); });
    ReadBack(bytes, [&](Archive& a) {
        for (const Variant& expected : values) {
            Variant read;
            a.ReadProperty(read);
            EXPECT_EQ(read, expected) << static_cast<int>(expected.Type());
        }
        // Position equals the file size only if the reads consumed every written byte, with none
        // skipped or left over.
        EXPECT_EQ(a.Position(), static_cast<int32_t>(bytes.size()));
    });
}

// The low `count` bytes of `bits`, least significant first.
Bytes Little(uint64_t bits, size_t count) {
    // Little(0x01020304, 4) gives 04 03 02 01, and Little(5, 2) gives 05 00. Bytes above `count`
    // are dropped.
    Bytes bytes;
    for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return bytes;
}

// A stored text value: its tag, the short or long length form, then its Windows-1252 bytes.
Bytes StoredText(const std::string& cp1252) {
    // A size below 0xFFFF takes two bytes. Exactly 0xFFFF or more writes the marker FF FF and then
    // a four-byte length. So 65534 is short, and 65535 is long: FF FF, then FF FF 00 00.
    Bytes length = cp1252.size() < 0xFFFF ? Little(cp1252.size(), 2) : Hex("FF FF") + Little(cp1252.size(), 4);
    return Hex("08 00") + length + Chars(cp1252);
}

// Writes the value through the typed member for what it holds (Empty and Null have none).
void WriteTyped(Archive& archive, const Variant& value) {
    // Each non-empty alternative is passed as its own type, so the typed WriteProperty overload is
    // tested rather than the Variant one. EmptyValue and NullValue have no typed overload and go
    // through the Variant.
    std::visit(
        [&](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, EmptyValue> || std::is_same_v<T, NullValue>)
                archive.WriteProperty(value);
            else
                archive.WriteProperty(held);
        },
        value.Raw());
}

// Reads one value into a field of the type `expected` holds and compares it, numbers bit for bit.
void ExpectTypedRead(Archive& archive, const Variant& expected) {
    // Mirrors WriteTyped: each value is read into a field of its own type, so the typed
    // ReadProperty overloads are what get checked.
    std::visit(
        [&](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, EmptyValue> || std::is_same_v<T, NullValue>) {
                Variant read;
                archive.ReadProperty(read);
                EXPECT_EQ(read, expected);
            } else {
                // Value-initialized, so a read that left the field untouched would show up as a
                // mismatch unless the expected value is itself zero or empty.
                T read{};
                archive.ReadProperty(read);
                // Bits, not ==, because -0.0f == 0.0f and NaN never equals itself. Only a bit
                // comparison catches a lost sign or a changed NaN.
                if constexpr (std::is_same_v<T, float>)
                    EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(held));
                else if constexpr (std::is_same_v<T, double>)
                    EXPECT_EQ(std::bit_cast<uint64_t>(read), std::bit_cast<uint64_t>(held));
                else
                    EXPECT_TRUE(read == held);
            }
        },
        expected.Raw());
}

TEST(Archive, EveryKindOfValueAtItsLimitsWritesItsBytesAndReadsBack) {
    using F = std::numeric_limits<float>;
    using D = std::numeric_limits<double>;
    // One value, the exact bytes it must produce, and, when they differ from the value, what a
    // reader gets back.
    struct Case {
        Variant value;
        Bytes bytes;
        std::optional<Variant> readBack = std::nullopt;  // when the text cannot be held in Windows-1252
    };
    // Each case is checked four ways below: the typed write to a file, the Variant write to a
    // file, the typed write to memory, and the typed read back.
    std::vector<Case> cases = {
        {Variant(), Hex("00 00")},
        {Variant::Null(), Hex("01 00")},
        {int16_t{-32768}, Hex("02 00 00 80")},
        {int16_t{32767}, Hex("02 00 FF 7F")},
        {int32_t{-2147483647 - 1}, Hex("03 00 00 00 00 80")},
        {int32_t{2147483647}, Hex("03 00 FF FF FF 7F")},
        {-0.0f, Hex("04 00 00 00 00 80")},
        {F::denorm_min(), Hex("04 00 01 00 00 00")},
        {-F::infinity(), Hex("04 00 00 00 80 FF")},
        {D::max(), Hex("05 00 FF FF FF FF FF FF EF 7F")},
        {D::lowest(), Hex("05 00 FF FF FF FF FF FF EF FF")},
        {D::denorm_min(), Hex("05 00 01 00 00 00 00 00 00 00")},
        {D::quiet_NaN(), Hex("05 00 00 00 00 00 00 00 F8 7F")},
        {true, Hex("0B 00 FF FF")},
        {false, Hex("0B 00 00 00")},
        {std::string(), Hex("08 00 00 00")},
        {std::string("a\0\x01\x7F", 4), StoredText(std::string("a\0\x01\x7F", 4))},
        {std::string("€ “quoted” ‰"), StoredText("\x80 \x93quoted\x94 \x89")},
        {std::string("∞ ok"), StoredText("? ok"), std::string("? ok")},
        {std::string(65534, 'a'), StoredText(std::string(65534, 'a'))},
        {std::string(65535, 'b'), StoredText(std::string(65535, 'b'))},
        // The length form follows the stored bytes, not the UTF-8 ones.
        {std::string(65533, 'c') + "é", StoredText(std::string(65533, 'c') + "\xE9")},
        {std::string(65534, 'd') + "é", StoredText(std::string(65534, 'd') + "\xE9")},
        {SingleArray{{{-5, 2}}, {F::max(), F::lowest()}},
         Hex("04 20 01 00 02 00 00 00 FB FF FF FF FF FF 7F 7F FF FF 7F FF")},
        {DoubleArray{{{0, 1}, {1, 1}}, {-0.0}}, Hex("05 20 02 00 01 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00") +
                                                   Hex("00 00 00 00 00 00 00 80")},
        {SingleArray{}, Hex("04 20 00 00")},
    };
    // A character outside ASCII at the start, middle and end of texts around the eight-byte
    // steps the ASCII check takes.
    for (size_t length : {1, 7, 8, 9, 16, 17}) {
        // For length 1 all three positions are 0, so that text is added three times. The
        // duplicates do no harm.
        for (size_t at : {size_t{0}, length / 2, length - 1}) {
            std::string text(length, 'x'), stored(length, 'x');
            // "é" is two UTF-8 bytes but one stored byte, E9, so `text` is one byte longer than
            // `stored`.
            text.replace(at, 1, "é");
            stored[at] = '\xE9';
            cases.push_back({text, StoredText(stored)});
        }
    }
    for (const Case& c : cases) {
        // gtest prints the trace with any failure, since the loop gives no other way to tell cases
        // apart.
        SCOPED_TRACE(testing::Message() << "tag " << static_cast<int>(c.value.Type()) << ", " << c.bytes.size() << " bytes");
        EXPECT_EQ(Written([&](Archive& a) { WriteTyped(a, c.value); }), c.bytes);
        EXPECT_EQ(Written([&](Archive& a) { a.WriteProperty(c.value); }), c.bytes);
        Archive memory;
        // The name given to OpenMemory is not part of the bytes. TakeBytes must equal what a file
        // write produces.
        memory.OpenMemory("record");
        WriteTyped(memory, c.value);
        EXPECT_EQ(memory.TakeBytes(), c.bytes);
        ReadBack(c.bytes, [&](Archive& a) {
            // A text with characters outside Windows-1252 reads back with '?' in their place, so
            // its expected value is the stored one.
            ExpectTypedRead(a, c.readBack.value_or(c.value));
            // After one value, Position is that value's size in bytes, for example 6 for an int32.
            EXPECT_EQ(a.Position(), static_cast<int32_t>(c.bytes.size()));
        });
    }
}

TEST(Archive, WritingPastTheEndLeavesZerosInTheGap) {
    // The same steps run against memory, a file and reused memory. All three must produce
    // identical bytes.
    auto write = [](Archive& a) {
        a.WriteProperty(int16_t{1});
        // SetPosition takes the 1-based number of the next byte. 11 puts `true` at offset 10,
        // leaving offsets 4 to 9 unwritten and zero.
        a.SetPosition(11);
        a.WriteProperty(true);
        // Position 1 is offset 0, so the second int16 overwrites the first value's bytes. The file
        // keeps its size of 14.
        a.SetPosition(1);
        a.WriteProperty(int16_t{2});  // in place of the first value
    };
    const Bytes expected = Hex("02 00 02 00") + Bytes(6, 0) + Hex("0B 00 FF FF");
    Archive memory;
    memory.OpenMemory("record");
    write(memory);
    EXPECT_EQ(memory.TakeBytes(), expected);
    EXPECT_EQ(Written(write), expected);
    // A record written again in the memory of an earlier one keeps none of its bytes.
    Archive reused;
    // The 64 bytes of 0xAA start as the buffer's content. The result must be only the 14 written
    // bytes, with no 0xAA left in the gap or past the end.
    reused.OpenMemoryIn(Bytes(64, 0xAA), "record");
    write(reused);
    EXPECT_EQ(reused.TakeBytes(), expected);
}

// Values written one after another into a record that keeps outgrowing its memory: texts of every
// length the copy steps treat apart, ASCII or with one other character at the start, middle or
// end, between numbers. Each must give the bytes it gives written alone.
TEST(Archive, ValuesWrittenInARowGiveTheBytesEachGivesAlone) {
    // The lengths fall on either side of 4, 8, 16 and 32, where a copy that steps in words would
    // change its path.
    std::vector<Variant> values;
    for (size_t length : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33}) {
        values.push_back(std::string(length, 'a'));
        for (size_t at : {size_t{0}, length / 2, length - 1}) {
            // A zero-length text has no position to replace, and length - 1 would wrap around as a
            // size_t.
            if (length == 0) break;
            std::string text(length, 'b');
            text.replace(at, 1, "“");  // three UTF-8 bytes, one stored byte
            values.push_back(text);
        }
        values.push_back(int16_t{-7});
        values.push_back(1.0 / 3);
    }
    Bytes expected;
    for (const Variant& value : values) {
        Archive alone;
        alone.OpenMemory("value");
        alone.WriteProperty(value);
        // Each value is encoded alone through the Variant overload. This is the reference the row
        // of typed writes must equal byte for byte.
        expected = expected + alone.TakeBytes();
    }
    constexpr int kRounds = 400;  // some 100 KB: the record's memory grows several times
    Bytes rounds;
    // Appends 400 copies of `expected` to `rounds`.
    for (int round = 0; round < kRounds; ++round) rounds = rounds + expected;

    auto write = [&](Archive& a) {
        for (int round = 0; round < kRounds; ++round)
            for (const Variant& value : values) WriteTyped(a, value);
    };
    Archive memory;
    memory.OpenMemory("record");
    write(memory);
    // Position is the count of bytes written, so after all rounds it must equal the total size.
    EXPECT_EQ(memory.Position(), static_cast<int32_t>(rounds.size()));
    EXPECT_EQ(memory.TakeBytes(), rounds);
    EXPECT_EQ(Written(write), rounds);
}

TEST(Archive, TextsOf65535BytesOrMoreTakeTheLongLengthForm) {
    // 65534 bytes take the short form: a 2-byte tag, a 2-byte length and the text.
    EXPECT_EQ(Bytes(Written([](Archive& a) { a.WriteProperty(std::string(65534, 'a')); })).size(), 2u + 2 + 65534);
    Bytes longText = Written([](Archive& a) { a.WriteProperty(std::string(65535, 'a')); });
    ASSERT_EQ(longText.size(), 2u + 2 + 4 + 65535);
    // The tag, the marker FF FF, then 65535 as four little-endian bytes: FF FF 00 00.
    EXPECT_EQ(Bytes(longText.begin(), longText.begin() + 8), Hex("08 00 FF FF FF FF 00 00"));
}

TEST(Archive, TypedReadsConvertTheStoredValue) {
    // Written as an int16 and a double, then read as text and as an int32, so each read converts
    // from the stored type.
    Bytes bytes = Written([](Archive& a) {
        a.WriteProperty(int16_t{12});
        a.WriteProperty(2.5);
    });
    ReadBack(bytes, [](Archive& a) {
        std::string text;
        int32_t whole = 0;
        a.ReadProperty(text);
        EXPECT_EQ(text, "12");
        a.ReadProperty(whole);
        // 2.5 lies halfway between 2 and 3. Rounding to even gives 2, where rounding half up would
        // give 3.
        EXPECT_EQ(whole, 2);  // half to even
    });
}

// A value its field cannot hold is damage: the message names the field when the reader names it,
// the record it belongs to, the value, what the field holds, and the value's first byte.
TEST(Archive, AValueThatDoesNotFitItsFieldIsDamageNamingTheFieldAndTheRecord) {
    // Each case writes raw values, reads them through a typed field that cannot hold them, and
    // gives the exact text that must appear in the damage message.
    const struct {
        const char* name;
        std::function<void(Archive&)> write;
        std::function<void(Archive&)> read;
        std::string said;
    } cases[] = {
        // A holder's record as a hand-made file has it, its 16-bit Value stored in 32 bits.
        {"a week past 16 bits in a holder's Value",
         [](Archive& a) {
             // Written value by value as a holder's record: class name, version, value, key. The
             // value uses the 32-bit tag, so the record's shape is valid and only the number is
             // out of range.
             a.WriteProperty(std::string("IntObject"));
             a.WriteProperty(1.0f);
             a.WriteProperty(int32_t{40000});
             a.WriteProperty(std::string("week"));
         },
         [](Archive& a) {
             IntObject holder;
             a.ReadObject(holder);
         },
         "the Value of its IntObject record is 40000, which is not a whole number from -32768 to 32767 (byte 20)"},
        {"a text where a 32-bit number is read, outside any record", [](Archive& a) { a.WriteProperty(std::string("abc")); },
         [](Archive& a) {
             int32_t whole = 0;
             a.ReadProperty(whole);
         },
         "a value is the text \"abc\", which is not a whole number from -2147483648 to 2147483647 (byte 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = Written(c.write);
        std::string description;
        // `description` is filled by ErrorOf and compared after the archive is closed.
        ReadBack(bytes, [&](Archive& a) {
            EXPECT_EQ(ErrorOf([&] { c.read(a); }, &description), ErrorNumber::DamagedSessionFile);
        });
        // The path is the one ReadBack always writes.
        EXPECT_EQ(description, "The session file '" + TempPath("read.qlf") + "' is damaged: " + c.said + ".");
    }
}

TEST(Archive, NestedObjectsAndCollectionsSurviveWriteReadWrite) {
    Sample original = FilledSample();
    // `first` is the reference for the write-read-write check at the end.
    Bytes first = Written([&](Archive& a) { a.WriteObject(original); });
    Sample copy;
    ReadBack(first, [&](Archive& a) { a.ReadObject(copy); });
    EXPECT_EQ(copy.name, original.name);
    EXPECT_EQ(copy.settings.Difficulty(), 7);
    ASSERT_EQ(copy.settings.ConditionRange()->Count(), 1);
    EXPECT_EQ(copy.settings.ConditionRange()->Item(1)->Key(), "twelve");
    ASSERT_EQ(copy.counts.Count(), 2);
    EXPECT_EQ(copy.counts.Item(1)->Value(), -3);
    EXPECT_EQ(copy.counts.Item(1)->Key(), "w1");
    // The member was added under "key", but the collection key is not written, so after reading it
    // is empty. The IntObject's own Key, "w1", is stored and survives.
    EXPECT_EQ(copy.counts.KeyAt(1), "");  // collection keys are not stored
    EXPECT_EQ(copy.counts.Item(2)->Value(), 32767);
    EXPECT_EQ(copy.amounts.Item(1)->Value(), 1234.5678);
    EXPECT_EQ(copy.matrix, original.matrix);
    EXPECT_EQ(copy.label.Value(), "Week 3: “late”");
    EXPECT_EQ(copy.label.Key(), "3");
    // Identical bytes on the second write show that nothing stored was lost or changed by the
    // read.
    EXPECT_EQ(Written([&](Archive& a) { a.WriteObject(copy); }), first);
}

TEST(Archive, ReadingACollectionAppendsToWhatItHolds) {
    IntObjects stored;
    stored.Add(std::make_shared<IntObject>(int16_t{2}));
    stored.Add(std::make_shared<IntObject>(int16_t{3}));
    IntObjects empty;
    // Two records in one file: a collection of two and an empty one.
    Bytes bytes = Written([&](Archive& a) {
        a.WriteObject(stored);
        a.WriteObject(empty);
    });
    // Starts with one member, so a read that cleared the collection first would leave 2 members,
    // not 3.
    IntObjects target;
    target.Add(std::make_shared<IntObject>(int16_t{1}), "first");
    ReadBack(bytes, [&](Archive& a) {
        a.ReadObject(target);
        // The second read consumes the empty record and must add nothing.
        a.ReadObject(target);
    });
    ASSERT_EQ(target.Count(), 3);
    // Item is 1-based. Values 1, 2 and 3 show the order: existing members first, then the read
    // ones.
    for (int16_t i = 1; i <= 3; ++i) EXPECT_EQ(target.Item(i)->Value(), i);
    // An empty collection's record ends at its count of 0. No member records follow.
    Bytes emptyRecord = Hex("08 00 0A 00") + Chars("Collection") + Hex("04 00 00 00 80 3F") + Hex("03 00 00 00 00 00");
    EXPECT_EQ(Bytes(bytes.end() - static_cast<std::ptrdiff_t>(emptyRecord.size()), bytes.end()), emptyRecord);
}

TEST(Archive, ClassNamesAreCheckedExactly) {
    IntObject holder(int16_t{4});
    Bytes bytes = Written([&](Archive& a) { a.WriteObject(holder); });
    // Offset 4 is the class name's first character, after the 2-byte tag and 2-byte length. Only
    // the case changes, so the check must compare case.
    bytes[4] = 'i';  // "intObject"
    std::string description;
    ReadBack(bytes, [&](Archive& a) {
        IntObject read;
        EXPECT_EQ(ErrorOf([&] { a.ReadObject(read); }, &description), ErrorNumber::ClassNameMismatch);
    });
    EXPECT_EQ(description, "Class name mismatch found in saved session file.");

    // The stored class is a valid IntObject, but the reading object is a DblObject, so the name
    // does not match what it expects.
    DblObject wrongClass;
    ReadBack(Written([&](Archive& a) { a.WriteObject(holder); }), [&](Archive& a) {
        EXPECT_EQ(ErrorOf([&] { a.ReadObject(wrongClass); }), ErrorNumber::ClassNameMismatch);
    });
}

TEST(Archive, OnlyTheFixedClassListIsCreatedFromAFile) {
    // Each name here is a real class, a different case, or the test's own class. None is a member
    // class this IntObject collection may create from a file.
    for (std::string foreign : {"Collection", "StrObject", "intobject", "Sample"}) {
        // A collection record that declares one member, whose record begins with the foreign class
        // name and a version. The length byte holds the name's size, which is below 256 for every
        // name here.
        Bytes bytes = Hex("08 00 0A 00") + Chars("Collection") + Hex("04 00 00 00 80 3F") + Hex("03 00 01 00 00 00") +
                      Hex("08 00") + Bytes{static_cast<uint8_t>(foreign.size()), 0} + Chars(foreign) + Hex("04 00 00 00 80 3F");
        IntObjects target;
        ReadBack(bytes, [&](Archive& a) { EXPECT_EQ(ErrorOf([&] { a.ReadObject(target); }), ErrorNumber::CannotCreateObject) << foreign; });
        // The refused member must not have been added before the error.
        EXPECT_EQ(target.Count(), 0);
    }
    // A known class of the wrong kind for the collection.
    Collection<std::shared_ptr<DblObject>> amounts;
    IntObjects counts;
    counts.Add(std::make_shared<IntObject>());
    // A collection of IntObjects read into a DblObject collection: the member class exists but is
    // the wrong one.
    ReadBack(Written([&](Archive& a) { a.WriteObject(counts); }), [&](Archive& a) {
        EXPECT_EQ(ErrorOf([&] { a.ReadObject(amounts); }), ErrorNumber::ClassNameMismatch);
    });
}

TEST(Archive, EveryTruncationRaisesTheDamagedFileError) {
    Sample sample = FilledSample();
    Bytes whole = Written([&](Archive& a) { a.WriteObject(sample); });
    // Every proper prefix, from an empty file up to one byte short, must fail as damage. None may
    // return partial success or read past the end.
    for (size_t length = 0; length < whole.size(); ++length) {
        std::string description;
        ReadBack(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)), [&](Archive& a) {
            Sample read;
            EXPECT_EQ(ErrorOf([&] { a.ReadObject(read); }, &description), ErrorNumber::DamagedSessionFile) << length;
        });
        // Checks the damage message names the file, whatever the byte at which the cut falls.
        EXPECT_NE(description.find("read.qlf"), std::string::npos);
    }
}

TEST(Archive, DamagedCountsAndLengthsNeverAllocateBeyondTheFile) {
    struct Case { Bytes bytes; bool collection; };
    // Each case declares more than the file holds. The read must fail as damage before allocating
    // for the declared size.
    const Case cases[] = {
        {Hex("08 00 FF FF FF FF FF 7F") + Chars("abc"), false},                        // text longer than the file
        {Hex("05 20 02 00 FF FF FF 7F 00 00 00 00 FF FF FF 7F 00 00 00 00"), false},  // 2-D array beyond the file
        {Hex("04 20 01 00 FF FF FF FF 00 00 00 00"), false},                           // negative element count
        // Four dimensions of 65,536: their product wraps to zero in 64 bits.
        {Hex("05 20 04 00 00 00 01 00 01 00 00 00 00 00 01 00 01 00 00 00 00 00 01 00 01 00 00 00 00 00 01 00 01 00 00 00"),
         false},
        {Hex("05 20 FF FF"), false},                                                    // descriptor cut short
        {Hex("07 00 00 00"), false},                                                    // unknown tag
        {Hex("08 00 0A 00") + Chars("Collection") + Hex("04 00 00 00 80 3F 03 00 FF FF FF 7F"), true},  // member count
    };
    // `collection` decides whether the bytes are read as a collection record or as a single value.
    for (const Case& c : cases) {
        ReadBack(c.bytes, [&](Archive& a) {
            IntObjects target;
            Variant value;
            // Only one of the two reads applies to each case. The other target stays unused.
            auto read = [&] {
                if (c.collection) a.ReadObject(target);
                else a.ReadProperty(value);
            };
            EXPECT_EQ(ErrorOf(read), ErrorNumber::DamagedSessionFile);
        });
    }
}

TEST(Archive, CorruptedBytesGiveAnErrorOrAValueButNeverACrash) {
    Sample sample = FilledSample();
    Bytes whole = Written([&](Archive& a) { a.WriteObject(sample); });
    for (size_t i = 0; i < whole.size(); ++i) {
        // Zero, all bits set, and the largest positive signed byte, at every offset. This reaches
        // tags, lengths, counts and text bytes alike.
        for (uint8_t replacement : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x7F}}) {
            Bytes corrupted = whole;
            corrupted[i] = replacement;
            ReadBack(corrupted, [&](Archive& a) {
                Sample read;
                // The error, if any, is ignored. The test passes as long as each read returns or
                // throws without crashing.
                ErrorOf([&] { a.ReadObject(read); });
            });
        }
    }
}

// Answers every question from a list and records the questions.
class ListPrompter final : public Prompter {
public:
    // Answers are used in order. Once they run out, each further question gets Cancel.
    explicit ListPrompter(std::vector<MsgResult> answers) : answers_(std::move(answers)) {}
    // Every question must be a Retry/Cancel "File Error" box with no icon. Each text is recorded
    // before it is answered.
    MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override {
        EXPECT_EQ(buttons, MsgButtons::RetryCancel);
        EXPECT_EQ(icon, MsgIcon::None);
        EXPECT_EQ(title, "File Error");
        texts.push_back(text);
        return next_ < answers_.size() ? answers_[next_++] : MsgResult::Cancel;
    }
    std::vector<std::string> texts;

private:
    std::vector<MsgResult> answers_;
    size_t next_ = 0;
};

TEST(Archive, AFailedOpenAsksToRetryUntilCancelled) {
    // PlatformScope restores the platform settings changed below when the test ends.
    test::PlatformScope scope;
    // Retry then Cancel: the failed open is tried twice, so exactly two questions are recorded.
    ListPrompter prompter({MsgResult::Retry, MsgResult::Cancel});
    Platform().prompter = &prompter;
    // The folder does not exist, so creating a file beside the session file fails with ENOENT.
    std::string missing = TempPath("no-such-folder/session.qlf");
    Archive archive;
    EXPECT_FALSE(archive.OpenArchive(missing, Archive::Mode::Write));
    ASSERT_EQ(prompter.texts.size(), 2u);
    // A save's question opens with its cause.
    const std::string question = "The session file '" + missing + "' could not be saved: '" + missing + ".";
    EXPECT_TRUE(prompter.texts[0].starts_with(question)) << prompter.texts[0];
    EXPECT_TRUE(prompter.texts[0].ends_with(".tmp' could not be created: " + std::string(std::strerror(ENOENT)) + "."))
        << prompter.texts[0];
    // The cause here is a missing folder, not disk space, so no hint at a full disk is given.
    EXPECT_EQ(prompter.texts[0].find("disk"), std::string::npos) << prompter.texts[0];

    // A folder in the session file's place is named as the cause and left alone.
    std::string blocked = TempPath("blocked.qlf");
    // A folder at the session path must be refused and left in place rather than removed and
    // replaced.
    fs::create_directories(blocked);
    prompter.texts.clear();
    EXPECT_FALSE(archive.OpenArchive(blocked, Archive::Mode::Write));
    // One question only, since the list has no answers left and the default is Cancel.
    ASSERT_EQ(prompter.texts.size(), 1u);
    EXPECT_EQ(prompter.texts[0], "'" + blocked + "' is not a regular file, so the save does not replace it.");
    EXPECT_TRUE(fs::is_directory(blocked));

    std::string floppy = TempPath("no-such-folder/A:\\backup.qlf");
    prompter.texts.clear();
    EXPECT_FALSE(archive.OpenArchive(floppy, Archive::Mode::Read));
    ASSERT_EQ(prompter.texts.size(), 1u);
    // A read of a missing file asks with the older wording and its floppy-disk hint, not a cause.
    EXPECT_EQ(prompter.texts[0], "An error occurred attempting to open the file '" + floppy +
                                     "'.\r\n\r\nPlease verify that there is a floppy disk in the drive and that the disk is not full.");

    // With no prompter the failed open still returns false, with nothing to ask.
    Platform().prompter = nullptr;
    EXPECT_FALSE(archive.OpenArchive(missing, Archive::Mode::Read));
}

// Where the name or the file is what is wrong, the "File Error" question says so, in place of the
// hint at a full disk, and nothing is read or written: the file is left as it was.
TEST(Archive, AFileErrorNamesWhatIsWrongWithTheNameOrTheFile) {
    // The longest name the temporary folder takes. It is used to build names one byte too long.
    const long nameLimit = ::pathconf(test::TestTempDir().c_str(), _PC_NAME_MAX);
    ASSERT_GE(nameLimit, 64);
    struct Case {
        const char* name;
        Archive::Mode mode;
        // Each case builds its own file, or only a name, and returns the path.
        std::function<std::string()> make;  // the file's name
        std::function<std::string(const std::string&)> question;
    };
    // The question shared by every read refused because the path is not a regular file.
    const auto notRead = [](const std::string& file) { return "'" + file + "' is not a regular file, so it is not read as a session."; };
    const Case cases[] = {
        {"open a folder", Archive::Mode::Read,
         [] {
             // A folder under a session file's name.
             fs::create_directories(TempPath("causes/a folder.qlf"));
             return TempPath("causes/a folder.qlf");
         },
         notRead},
        {"open a FIFO", Archive::Mode::Read,
         [] {
             const std::string fifo = TempPath("causes/a fifo.qlf");
             // mkfifo returns 0 on success. A FIFO opened for reading could block until a writer
             // appears.
             EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
             return fifo;
         },
         notRead},
        {"open a link that leads to itself", Archive::Mode::Read,
         [] {
             // A link whose target is its own name, so opening it fails with ELOOP.
             fs::create_symlink("a loop.qlf", TempPath("causes/a loop.qlf"));
             return TempPath("causes/a loop.qlf");
         },
         [](const std::string& file) { return "'" + file + "' could not be opened: " + std::strerror(ELOOP) + "."; }},
        {"open under a name too long", Archive::Mode::Read,
         [&] { return TempPath("causes/" + std::string(static_cast<size_t>(nameLimit) + 1, 'n')); },
         [](const std::string& file) { return "'" + file + "' could not be opened: " + std::strerror(ENAMETOOLONG) + "."; }},
        // Refused by its size alone: the sparse file takes no room, and reading it would take seconds.
        {"open a file larger than a session can be", Archive::Mode::Read,
         [] {
             const std::string huge = TempPath("causes/huge.qlf");
             std::ofstream(huge) << "x";
             // 256 << 20 is 268,435,456 bytes, 256 MB. One byte more is just past the limit, and
             // resize_file extends the file without writing its content.
             fs::resize_file(huge, (std::uintmax_t{256} << 20) + 1);
             return huge;
         },
         [](const std::string& file) {
             return "'" + file + "' is larger than a session file can be (256 MB at most), so it is not read as a session.";
         }},
        {"save over a read-only file", Archive::Mode::Write,
         [] {
             const std::string kept = TempPath("causes/kept.qlf");
             std::ofstream(kept) << "old";
             // Read permission only, so the save must refuse rather than replace the file.
             fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return kept;
         },
         [](const std::string& file) { return "'" + file + "' is read-only, so the save does not replace it."; }},
        {"save under a name too long", Archive::Mode::Write,
         [&] { return TempPath("causes/" + std::string(static_cast<size_t>(nameLimit) - 3, 'n') + ".qlf"); },
         [&](const std::string& file) {
             return "The session file '" + file + "' could not be saved: its name has " + std::to_string(nameLimit + 1) +
                    " bytes, and the folder takes names of at most " + std::to_string(nameLimit) + ".";
         }},
    };
    // Starts from an empty folder, so the count of entries at the end reflects these cases only.
    fs::remove_all(TempPath("causes"));
    fs::create_directories(TempPath("causes"));
    test::PlatformScope scope;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.make();
        std::error_code noFile;
        // The error_code form does not throw when the name does not exist. The status is then
        // not-found, which allows the cases that only build a name.
        const auto before = fs::status(file, noFile);
        // Only a regular file has a size to compare afterwards.
        const auto size = fs::is_regular_file(before) ? fs::file_size(file) : 0;
        // Retry then Cancel, so each cause must be found again on the second try and asked with
        // the same text.
        ListPrompter prompter({MsgResult::Retry, MsgResult::Cancel});
        Platform().prompter = &prompter;
        Archive archive;
        EXPECT_FALSE(archive.OpenArchive(file, c.mode));
        ASSERT_EQ(prompter.texts.size(), 2u);
        EXPECT_EQ(prompter.texts[0], c.question(file));
        EXPECT_EQ(prompter.texts[1], prompter.texts[0]);
        const auto after = fs::status(file, noFile);
        // Type and permissions must be unchanged, so no case replaced, emptied or re-permissioned
        // what was at the path.
        EXPECT_EQ(after.type(), before.type());
        EXPECT_EQ(after.permissions(), before.permissions());
        if (fs::is_regular_file(after)) {
            EXPECT_EQ(fs::file_size(file), size);
        }
    }
    // Nothing was written beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(TempPath("causes")), fs::directory_iterator()), 5);
}

// A session file is checked as opened, not by its name first: a name that turns from a session
// file into a FIFO at any moment is read as the one or refused as the other, never waited on.
TEST(Archive, OpeningANameSwappedBetweenASessionAndAFifoNeverBlocks) {
    test::PlatformScope scope;
    // No answers: each refusal is answered Cancel at once and recorded.
    ListPrompter prompter({});
    Platform().prompter = &prompter;
    const fs::path folder = TempPath("session-swap");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path session = folder / "session.qlf", fifo = folder / "fifo", name = folder / "swapped.qlf";
    // The session holds one text, "Week 1", which each successful read must find.
    WriteFile(session.string(), Written([](Archive& archive) { archive.WriteProperty(std::string("Week 1")); }));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // SwappedName is given the shared name, the session file and the FIFO. TimeBound is given a
    // description and a 20-second bound.
    const test::SwappedName swapped(name, session, fifo);
    const test::TimeBound bound("Opening a session name swapped for a FIFO", std::chrono::seconds(20));
    // Until the name has been found many times as either.
    int read = 0, refused = 0;
    // The loop ends only after 500 reads and 500 refusals. An open that blocked on the FIFO would
    // stop it from ever finishing.
    while (read < 500 || refused < 500) {
        Archive archive;
        if (archive.OpenArchive(name.string(), Archive::Mode::Read)) {
            ++read;
            std::string text;
            archive.ReadProperty(text);
            EXPECT_EQ(text, "Week 1");
            archive.CloseArchive();
        } else {
            ++refused;
            // One question per refused open, cleared each time, so every refusal must give exactly
            // the not-a-regular-file text.
            ASSERT_EQ(prompter.texts.size(), 1u);
            EXPECT_EQ(prompter.texts[0], "'" + name.string() + "' is not a regular file, so it is not read as a session.");
            prompter.texts.clear();
        }
    }
}

// A save onto a full disk keeps the hint at a full disk, its cause following. The disk is a small
// file system of its own, mounted where only this process sees it.
TEST(Archive, ASaveOntoAFullDiskKeepsTheHintAtAFullDisk) {
    const std::string disk = TempPath("full-disk");
    fs::create_directories(disk);
    // A new mount namespace, with every mount made private, keeps the tmpfs visible only to this
    // process. A tmpfs of 64 KB with 2 inodes leaves room for the folder and one file.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", disk.c_str(), "tmpfs", 0, "size=64k,nr_inodes=2") != 0)
        GTEST_SKIP() << "this process may not mount a file system of its own";
    // The disk's one free file is the session file.
    const std::string session = disk + "/session.qlf";
    // This file takes the last inode, so the save's temporary file cannot be created, failing with
    // ENOSPC.
    std::ofstream(session) << "old";
    test::PlatformScope scope;
    ListPrompter prompter({MsgResult::Cancel});
    Platform().prompter = &prompter;
    Archive archive;
    // The only answer is Cancel, so the open fails after one question.
    EXPECT_FALSE(archive.OpenArchive(session, Archive::Mode::Write));
    ::umount(disk.c_str());
    // Unmounted before this assertion, so a failed assertion cannot return with the tmpfs still
    // mounted.
    ASSERT_EQ(prompter.texts.size(), 1u);
    // With a full disk, the full-disk hint stays, followed by the cause: the temporary name and
    // its ENOSPC error.
    const std::string question = "An error occurred attempting to open the file '" + session +
                                 "'. Please verify that the disk is not full.\r\n\r\n'" + session + ".";
    EXPECT_TRUE(prompter.texts[0].starts_with(question)) << prompter.texts[0];
    EXPECT_TRUE(prompter.texts[0].ends_with(".tmp' could not be created: " + std::string(std::strerror(ENOSPC)) + "."))
        << prompter.texts[0];

    // Room for the file, not for what is written into it: the same question, and the old file stays whole.
    ASSERT_EQ(::mount("none", disk.c_str(), "tmpfs", 0, "size=64k"), 0);
    // The previous tmpfs is gone, so the session file is written again, on the new one with no
    // inode limit.
    std::ofstream(session) << "old";
    ListPrompter cancelled({MsgResult::Cancel});
    Platform().prompter = &cancelled;
    // The temporary file can be created now, so the open succeeds. The 100000-byte text does not
    // fit in 64 KB, so the failure comes at close.
    ASSERT_TRUE(archive.OpenArchive(session, Archive::Mode::Write));
    archive.WriteProperty(std::string(100000, 'h'));
    EXPECT_FALSE(archive.CloseArchive());
    const Bytes kept = FileBytes(session);
    // Both are measured before unmounting, since the files vanish with the tmpfs.
    const int left = TemporaryFilesBeside(session);
    ::umount(disk.c_str());
    ASSERT_EQ(cancelled.texts.size(), 1u);
    EXPECT_TRUE(cancelled.texts[0].starts_with(question)) << cancelled.texts[0];
    EXPECT_TRUE(cancelled.texts[0].ends_with(".tmp' could not be written: " + std::string(std::strerror(ENOSPC)) + "."))
        << cancelled.texts[0];
    // The old content is whole and no temporary file is left, so a failed write never touched the
    // session file.
    EXPECT_EQ(kept, Chars("old"));
    EXPECT_EQ(left, 0);
}

TEST(Archive, AnArchiveWithoutAFileDoesNothing) {
    test::PlatformScope scope;
    Platform().prompter = nullptr;
    // Runs once on a fresh archive and once on one whose open was cancelled. Both must behave as
    // having no file.
    for (bool cancelled : {false, true}) {
        Archive archive;
        if (cancelled) {
            ASSERT_FALSE(archive.OpenArchive(TempPath("missing.qlf"), Archive::Mode::Read));
        }
        EXPECT_FALSE(archive.IsOpen());
        // -1 marks an archive with no file, as opposed to 0 at the start of one.
        EXPECT_EQ(archive.Position(), -1);
        archive.SetPosition(5);
        archive.WriteProperty(true);
        IntObjects collection;
        archive.WriteObject(collection);
        int16_t value = 42;
        // Reads change nothing: the preset 42 and 9 stay as they were.
        archive.ReadProperty(value);
        EXPECT_EQ(value, 42);
        IntObject holder(int16_t{9});
        archive.ReadObject(holder);
        EXPECT_EQ(holder.Value(), 9);
        archive.CloseArchive();
        EXPECT_EQ(archive.Position(), -1);
    }
}

TEST(Archive, PositionCountsTheBytesBeforeTheNextOne) {
    ReadBack(Written([](Archive& a) {
                 // Position counts bytes already written: 0 at first, 4 after the 4-byte true.
                 EXPECT_EQ(a.Position(), 0);
                 a.WriteProperty(true);
                 EXPECT_EQ(a.Position(), 4);
                 a.WriteProperty(int16_t{5});
             }),
             [](Archive& a) {
                 // 1-based: byte 5 is offset 4, where the int16 starts.
                 a.SetPosition(5);
                 int16_t value = 0;
                 a.ReadProperty(value);
                 EXPECT_EQ(value, 5);
                 // 0 is below the first byte number, so it is an error, not the start of the file.
                 EXPECT_EQ(ErrorOf([&] { a.SetPosition(0); }), ErrorNumber::BadRecordNumber);
             });
}

// An object whose record cannot be written.
class Failing final : public Persistent {
public:
    std::string ClassName() const override { return "Failing"; }
    void WriteProperties(Archive& archive) const override {
        // The int16 is written first, so the failure comes in the middle of a record, after bytes
        // have gone to the temporary file.
        archive.WriteProperty(int16_t{1});
        // The bounds declare 3 elements but only one is given, so writing throws.
        archive.WriteProperty(SingleArray{{{0, 3}}, {1.0f}});  // bounds without their elements
    }
    void ReadProperties(Archive&, float) override {}
};

TEST(Archive, SavingReplacesTheWholeFileOrLeavesItAsItWas) {
    std::string path = TempPath("replace.qlf");
    // 5000 bytes of old content, longer than anything saved below.
    WriteFile(path, Bytes(5000, 0xAB));
    auto tempLeft = [&] { return TemporaryFilesBeside(path) != 0; };

    // A shorter save leaves no tail of the old content.
    Archive archive;
    ASSERT_TRUE(archive.OpenArchive(path, Archive::Mode::Write));
    archive.WriteProperty(true);
    // Writes go to a temporary file, and the session file changes only when the save is closed.
    EXPECT_EQ(FileBytes(path).size(), 5000u);  // untouched until closed
    archive.CloseArchive();
    // Exactly the 4 new bytes: the old 5000 are replaced, not overwritten in place.
    EXPECT_EQ(FileBytes(path), Hex("0B 00 FF FF"));
    EXPECT_FALSE(tempLeft());

    // Only opened (the floppy check): the file stays as it was, and a missing one is created empty.
    ASSERT_TRUE(archive.OpenArchive(path, Archive::Mode::Write));
    // Opened and closed with nothing written: the existing file is kept as it was, not emptied.
    EXPECT_TRUE(archive.CloseArchive());
    EXPECT_EQ(FileBytes(path), Hex("0B 00 FF FF"));
    const std::string missing = TempPath("checked.qlf");
    fs::remove(missing);
    ASSERT_TRUE(archive.OpenArchive(missing, Archive::Mode::Write));
    EXPECT_TRUE(archive.CloseArchive());
    // A missing file is created, empty, by an open and close with nothing written.
    EXPECT_TRUE(fs::is_regular_file(missing));
    EXPECT_EQ(fs::file_size(missing), 0u);
    EXPECT_EQ(TemporaryFilesBeside(missing), 0);

    // A save that failed on the way discards its temporary file, whether the archive is
    // closed (which says the save failed) or just destroyed.
    for (bool close : {true, false}) {
        Archive failing;
        ASSERT_TRUE(failing.OpenArchive(path, Archive::Mode::Write));
        failing.WriteProperty(std::string("half a session"));
        // The Failing record throws partway through its properties, after the earlier text reached
        // the temporary file.
        EXPECT_THROW(failing.WriteObject(Failing()), RuntimeError);
        if (close) {
            // Closing after the failure reports FileAccessError. When not closed, the archive is
            // destroyed at the end of the loop body.
            EXPECT_EQ(ErrorOf([&] { failing.CloseArchive(); }), ErrorNumber::FileAccessError);
        }
    }
    // Still the bytes of the first save. Neither failed save replaced the file.
    EXPECT_EQ(FileBytes(path), Hex("0B 00 FF FF"));
    EXPECT_FALSE(tempLeft());
}

TEST(Archive, ASaveThatCannotReplaceTheFileAsksAndKeepsIt) {
    std::string path = TempPath("occupied.qlf");
    // remove_all also clears a folder left at this path by an earlier run.
    fs::remove_all(path);
    test::PlatformScope scope;
    ListPrompter prompter({MsgResult::Retry, MsgResult::Cancel});
    Platform().prompter = &prompter;
    Archive archive;
    // The path is free at open. The folder appears only after the write has begun.
    ASSERT_TRUE(archive.OpenArchive(path, Archive::Mode::Write));
    archive.WriteProperty(int32_t{1});
    // Something else takes the file's place while the session is written.
    fs::create_directories(path);
    // The file inside makes the folder non-empty, so a rename cannot replace it.
    WriteFile(path + "/inside", Bytes{1, 2, 3});
    // The first try fails at the rename, and Retry restarts the save, which finds the folder and
    // is refused. That is Cancel and false.
    EXPECT_FALSE(archive.CloseArchive());
    ASSERT_EQ(prompter.texts.size(), 2u);
    EXPECT_NE(prompter.texts[0].find("could not be renamed over the file it replaces"), std::string::npos) << prompter.texts[0];
    // Tried again from the start, the save finds what stands there now.
    EXPECT_EQ(prompter.texts[1], "'" + path + "' is not a regular file, so the save does not replace it.");
    // After the cancelled save, the archive is closed.
    EXPECT_FALSE(archive.IsOpen());
    EXPECT_EQ(FileBytes(path + "/inside"), (Bytes{1, 2, 3}));
    // Neither try left its temporary file behind.
    EXPECT_EQ(TemporaryFilesBeside(path), 0);
}

// A file that cannot be written, or a record larger than the reader takes, asks Retry or Cancel:
// Cancel leaves the old file whole and nothing beside it, Retry writes the record again once the
// cause is gone. The disk refuses through the writer's seam; the bound is lowered to a small one.
TEST(Archive, ASaveThatCannotBeWrittenAsksRetryOrCancelAndKeepsTheOldFile) {
    // true (4 bytes) and the int16 7 (4 bytes), exactly what the loop writes.
    const Bytes record = Hex("0B 00 FF FF 02 00 07 00");  // two values: 8 bytes
    struct Case {
        const char* name;
        // The largest session file allowed during the case, in bytes.
        std::uintmax_t bound;
        bool diskFull;
        std::vector<MsgResult> answers;
        bool written;
        // A piece of text that every recorded question must contain. An empty text matches any
        // question, and the case that asks nothing has no question to match.
        const char* cause;  // what each question holds
    };
    // With a bound of 8 the record fits exactly. With 7 it is one byte over, however often it is
    // retried.
    const Case cases[] = {
        {"a full disk, Cancel", 1000, true, {MsgResult::Cancel}, false, "Please verify that the disk is not full."},
        {"a full disk, Retry once there is room", 1000, true, {MsgResult::Retry}, true, "Please verify that the disk is not full."},
        {"a record as large as the bound", 8, false, {}, true, ""},
        {"a record one byte over the bound, Cancel", 7, false, {MsgResult::Cancel}, false,
         "could not be saved: it would take 8 bytes, more than a session file can be (7 bytes at most), so it could not be opened again."},
        {"a record over the bound, Retry, Cancel", 7, false, {MsgResult::Retry, MsgResult::Cancel}, false,
         "more than a session file can be (7 bytes at most)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath("refused.qlf");
        WriteFile(path, Chars("old session"));
        // A fresh scope each pass restores the prompter, bound and disk hook set below.
        test::PlatformScope scope;
        ListPrompter prompter(c.answers);
        Platform().prompter = &prompter;
        // Overrides the default 256 MB limit so the 8-byte record can exceed it.
        Platform().largestSessionFile = c.bound;
        // The disk is full at the first try; the learner makes room before answering.
        int refusals = c.diskFull ? 1 : 0;
        // Returns ENOSPC while `refusals` is still positive, then 0. With `diskFull`, only the
        // first write is refused, and a Retry finds the disk writable.
        Platform().refusingDisk = [&](const std::string& file) {
            EXPECT_EQ(file, path);
            return refusals-- > 0 ? ENOSPC : 0;
        };
        // Each answer is used by one question, so the number of questions equals the number of
        // answers.
        const size_t asked = c.answers.size();
        Archive archive;
        ASSERT_TRUE(archive.OpenArchive(path, Archive::Mode::Write));
        archive.WriteProperty(true);
        archive.WriteProperty(int16_t{7});
        // True only when a try succeeds: at once under the bound, or on Retry after the disk
        // accepts the write.
        EXPECT_EQ(archive.CloseArchive(), c.written);
        ASSERT_EQ(prompter.texts.size(), asked);
        // An empty cause is found in any text, and the bound-8 case asks nothing, so the loop has
        // no question to check there.
        for (const std::string& text : prompter.texts) EXPECT_NE(text.find(c.cause), std::string::npos) << text;
        if (c.diskFull) {
            EXPECT_NE(prompter.texts[0].find(".tmp' could not be written: " + std::string(std::strerror(ENOSPC))), std::string::npos)
                << prompter.texts[0];
        }
        // Either the 8-byte record in full or the old content untouched. Nothing in between is
        // accepted.
        EXPECT_EQ(FileBytes(path), c.written ? record : Chars("old session"));
        // Every outcome, written or cancelled, leaves no temporary file beside the session file.
        EXPECT_EQ(TemporaryFilesBeside(path), 0);
    }
}

// A session file of exactly the largest size is read (this one, all zeros, is then found damaged);
// one byte more is refused by its size before a byte is read. The files are sparse: they take no room.
TEST(Archive, ASessionFileOfTheLargestSizeIsReadAndOneByteMoreIsNot) {
    test::PlatformScope scope;
    // No answers, so each refusal is one question answered with Cancel.
    ListPrompter prompter({});
    Platform().prompter = &prompter;
    const std::uintmax_t largest = std::uintmax_t{256} << 20;
    const std::string path = TempPath("largest.qlf");
    // 268,435,456 bytes, then 268,435,457.
    for (const std::uintmax_t size : {largest, largest + 1}) {
        fs::remove(path);
        // One byte is written before the resize, then resize_file extends the file to `size`.
        std::ofstream(path).put('\0');
        fs::resize_file(path, size);
        Archive archive;
        const bool opened = archive.OpenArchive(path, Archive::Mode::Read);
        EXPECT_EQ(opened, size == largest) << size;
        if (opened) {
            IntObject holder;
            // The first stored value is all zeros where a class name text is expected, so reading
            // the holder ends in ClassNameMismatch.
            EXPECT_EQ(ErrorOf([&] { archive.ReadObject(holder); }), ErrorNumber::ClassNameMismatch);
        }
    }
    // One question in all, for the larger file: the file at the limit opened without asking.
    ASSERT_EQ(prompter.texts.size(), 1u);
    EXPECT_EQ(prompter.texts[0], "'" + path + "' is larger than a session file can be (256 MB at most), so it is not read as a session.");
    // Removes the sparse file so it does not stay in the temporary folder.
    fs::remove(path);
}

}  // namespace
}  // namespace qm
