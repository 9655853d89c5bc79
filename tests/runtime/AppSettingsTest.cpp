/*
 * Exercises AppSettings: its defaults, how the condition mode selects enabled ids, archive round
 * trips checked at the byte level, reading a version 1.0 record, replacing clear-text passwords
 * with digests, and the lazily created current settings. The fixture points the platform's
 * settings store at an in-memory store, so reads and writes of the "PW" key stay inside the test.
 * Save and Load pass settings through a temporary file with Archive, which lets tests inspect and
 * edit the serialized bytes between writing and reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "runtime/AppSettings.h"
#include "runtime/Archive.h"
#include "runtime/Registry.h"
#include "simulation/CurrentSession.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"

namespace qm {
namespace {

using Bytes = std::vector<uint8_t>;

class AppSettingsTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so store_ already exists when its address is
    // handed to the platform.
    AppSettingsTest() { Platform().settingsStore = &store_; }

    // Returns EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros only work in
    // functions returning void. The archive is closed before the file is reopened, so the bytes
    // read back are complete.
    Bytes Save(const AppSettings& settings) {
        Archive archive;
        EXPECT_TRUE(archive.OpenArchive(path_, Archive::Mode::Write));
        archive.WriteObject(settings);
        archive.CloseArchive();
        std::ifstream in(path_, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void Load(const Bytes& bytes, AppSettings& settings) {
        {
            std::ofstream out(path_, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        Archive archive;
        ASSERT_TRUE(archive.OpenArchive(path_, Archive::Mode::Read));
        archive.ReadObject(settings);
        archive.CloseArchive();
    }

    test::PlatformScope scope_;
    test::MemorySettingsStore store_;
    std::string path_ = test::TestTempDir() + "/settings.qlf";
};

TEST_F(AppSettingsTest, NewSettingsHaveTheDefaultsAndThePasswordSetting) {
    AppSettings defaults;
    EXPECT_EQ(defaults.Difficulty(), 5);
    EXPECT_TRUE(defaults.Autosave());
    EXPECT_FALSE(defaults.BackupToFloppy());
    EXPECT_FALSE(defaults.Autopilot());
    EXPECT_TRUE(defaults.Randomize());
    EXPECT_FALSE(defaults.Diagnostics());
    EXPECT_EQ(defaults.Password(), "");
    EXPECT_EQ(defaults.ConditionMode(), 1);
    EXPECT_EQ(defaults.ConditionRange()->Count(), 0);
    EXPECT_EQ(defaults.ConditionRangeText(), "");
    EXPECT_TRUE(defaults.EnableStaffing());

    // The constructor takes its password from the "PW" store key, so each fresh AppSettings
    // reflects the value just saved.
    SaveAppRegKeyValue("PW", "");
    EXPECT_EQ(AppSettings().Password(), "");
    SaveAppRegKeyValue("PW", "orchid");
    EXPECT_EQ(AppSettings().Password(), "orchid");
}

TEST_F(AppSettingsTest, ConditionEnabledFollowsTheMode) {
    AppSettings settings;
    auto range = std::make_shared<AppSettings::ConditionIds>();
    range->Add(std::make_shared<IntObject>(int16_t{4}));
    range->Add(std::make_shared<IntObject>(int16_t{-7}));
    AppSettings empty;
    empty.SetConditionMode(3);
    settings.SetConditionRange(range);
    EXPECT_EQ(settings.ConditionRange(), range);  // the collection itself, not a copy

    // Mode 1 enables every id (even 99, which is not in the range). Mode 2 enables none. Mode 3
    // enables only ids in the range. Modes 0, 4 and -1 enable nothing.
    struct Case { int32_t mode; int32_t id; bool enabled; };
    for (Case c : {Case{1, 4, true}, {1, 99, true}, {2, 4, false}, {3, 4, true}, {3, -7, true}, {3, 5, false},
                   {0, 4, false}, {4, 4, false}, {-1, 4, false}}) {
        settings.SetConditionMode(c.mode);
        EXPECT_EQ(settings.ConditionEnabled(c.id), c.enabled) << c.mode << " " << c.id;
    }
    // Adding to the shared collection after SetConditionRange changes what settings reports,
    // because settings holds that same collection.
    range->Add(std::make_shared<IntObject>(int16_t{5}));
    settings.SetConditionMode(3);
    EXPECT_TRUE(settings.ConditionEnabled(5));
    // Mode 3 with an empty range enables nothing.
    EXPECT_FALSE(empty.ConditionEnabled(0));
}

TEST_F(AppSettingsTest, TheRecordRoundTripsEveryField) {
    AppSettings original;
    original.SetDifficulty(-3);
    original.SetAutosave(false);
    original.SetBackupToFloppy(true);
    original.SetAutopilot(true);
    original.SetRandomize(false);
    original.SetDiagnostics(true);
    original.SetPassword("sésame");
    original.SetConditionMode(3);
    for (int16_t id : {2, 5, 20, 21, 22, 23, 24, 25})
        original.ConditionRange()->Add(std::make_shared<IntObject>(id, "id" + std::to_string(id)));
    original.SetConditionRangeText("2, 5, 20-25");
    original.SetEnableStaffing(false);

    Bytes bytes = Save(original);
    // Class name and version 2.0 head the record.
    Bytes head = {0x08, 0x00, 0x0B, 0x00, 'A', 'p', 'p', 'S', 'e', 't', 't', 'i', 'n', 'g', 's', 0x04, 0x00, 0x00, 0x00, 0x00, 0x40};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size())), head);

    AppSettings copy;
    Load(bytes, copy);
    EXPECT_EQ(copy.Difficulty(), -3);
    EXPECT_FALSE(copy.Autosave());
    EXPECT_TRUE(copy.BackupToFloppy());
    EXPECT_TRUE(copy.Autopilot());
    EXPECT_FALSE(copy.Randomize());
    EXPECT_TRUE(copy.Diagnostics());
    EXPECT_EQ(copy.Password(), "sésame");
    EXPECT_EQ(copy.ConditionMode(), 3);
    ASSERT_EQ(copy.ConditionRange()->Count(), 8);
    for (int32_t i = 1; i <= 8; ++i) {
        EXPECT_EQ(copy.ConditionRange()->Item(i)->Value(), original.ConditionRange()->Item(i)->Value());
        EXPECT_EQ(copy.ConditionRange()->Item(i)->Key(), original.ConditionRange()->Item(i)->Key());
    }
    EXPECT_EQ(copy.ConditionRangeText(), "2, 5, 20-25");
    EXPECT_FALSE(copy.EnableStaffing());
    // Saving the loaded copy must reproduce the original bytes exactly, so no field is dropped or
    // reordered on read.
    EXPECT_EQ(Save(copy), bytes);
}

TEST_F(AppSettingsTest, AVersionOneRecordEndsBeforeEnableStaffing) {
    AppSettings original;
    original.SetEnableStaffing(false);
    original.SetDifficulty(8);
    Bytes bytes = Save(original);
    bytes[19] = 0x80;  // version 2.0 (00 00 00 40) becomes 1.0 (00 00 80 3F)
    bytes[20] = 0x3F;
    // The Difficulty check shows the earlier fields still line up. EnableStaffing keeps its
    // default of true when a 1.0 record stops before it.
    bytes.resize(bytes.size() - 4);  // without the EnableStaffing value

    AppSettings copy;
    Load(bytes, copy);
    EXPECT_EQ(copy.Difficulty(), 8);
    EXPECT_TRUE(copy.EnableStaffing());
}

TEST_F(AppSettingsTest, AClearTextPasswordIsReplacedByItsDigestWhereverItIsFound) {
    int digests = 0;
    // The stub is idempotent: empty or already "digest#"-prefixed input comes back unchanged. Only
    // real digests are counted.
    Platform().digestPassword = [&](const std::string& stored) {
        if (stored.empty() || stored.rfind("digest#", 0) == 0) return stored;
        ++digests;
        return "digest#" + std::to_string(std::hash<std::string>{}(stored));
    };
    const std::string digest = Platform().digestPassword("orchid");
    // The expected digest is computed once here, and the counter is reset so that computation is
    // not counted.
    digests = 0;

    // In the settings store: replaced there on first read, then read as it is.
    SaveAppRegKeyValue("PW", "orchid");
    EXPECT_EQ(AppSettings().Password(), digest);
    EXPECT_EQ(GetAppRegKeyValue("PW", ""), digest);
    EXPECT_EQ(AppSettings().Password(), digest);
    // One digest across two constructions proves the second read found the stored digest and did
    // not hash it again.
    EXPECT_EQ(digests, 1);

    // In a session record written by an older installation: read as its digest, so the clear
    // text is never written again.
    AppSettings older;
    older.SetPassword("orchid");
    Bytes bytes = Save(older);
    AppSettings opened;
    Load(bytes, opened);
    EXPECT_EQ(opened.Password(), digest);
    const Bytes saved = Save(opened);
    // The clear text must not appear anywhere in the re-saved bytes.
    EXPECT_EQ(std::search(saved.begin(), saved.end(), older.Password().begin(), older.Password().end()), saved.end());

    // The built-in default stays empty.
    SaveAppRegKeyValue("PW", "");
    // An empty stored password is returned unchanged by the stub, so it stays empty.
    EXPECT_EQ(AppSettings().Password(), "");
}

TEST_F(AppSettingsTest, TheCurrentSettingsAreCreatedOnFirstUse) {
    // Clearing first forces CurrentSettings to build new settings, which read "lily" from the
    // store. Later calls return the same object.
    SetCurrentSettings(nullptr);
    SaveAppRegKeyValue("PW", "lily");
    std::shared_ptr<AppSettings> first = CurrentSettings();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Password(), "lily");
    EXPECT_EQ(CurrentSettings(), first);

    auto opened = std::make_shared<AppSettings>();
    SetCurrentSettings(opened);
    EXPECT_EQ(CurrentSettings(), opened);
    // Resetting to null keeps the current settings from carrying into other tests.
    SetCurrentSettings(nullptr);

    // Creating and replacing the current settings leaves CurrentProject null.
    EXPECT_EQ(CurrentProject(), nullptr);
}

}  // namespace
}  // namespace qm
