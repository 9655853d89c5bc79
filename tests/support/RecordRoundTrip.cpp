/*
 * Turns a persistent object into its archive bytes and back through one file in the test temp
 * directory; each call overwrites that file, so a read sees only the bytes just written.
 */
#include "tests/support/RecordRoundTrip.h"

#include <fstream>
#include <iterator>
#include <string>

#include "runtime/Archive.h"
#include "tests/support/FixtureDatabase.h"

namespace qm::test {

namespace {

std::string RecordPath() { return TestTempDir() + "/record.qlf"; }

}  // namespace

std::vector<uint8_t> RecordBytes(const Persistent& object) {
    Archive archive;
    EXPECT_TRUE(archive.OpenArchive(RecordPath(), Archive::Mode::Write));
    archive.WriteObject(object);
    archive.CloseArchive();
    std::ifstream in(RecordPath(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ReadRecord(const std::vector<uint8_t>& bytes, Persistent& object) {
    {
        std::ofstream out(RecordPath(), std::ios::binary | std::ios::trunc);
        // The stream closes at the end of this block, so the bytes are on disk before the archive
        // opens the file.
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Archive archive;
    ASSERT_TRUE(archive.OpenArchive(RecordPath(), Archive::Mode::Read));
    archive.ReadObject(object);
    archive.CloseArchive();
}

}  // namespace qm::test
