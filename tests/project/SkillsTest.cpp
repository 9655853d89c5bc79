/*
 * Tests the Skills catalogue and the per-worker Skill copies built from it. The catalogue's
 * default compatibility matrix is loaded from the fixture or from SQL rows written for each case.
 * A worker skill takes the catalogue's matrix through SetDefaults and then keeps its own changes.
 * Bad rows and damaged session records must raise specific error numbers. ForgedSkill writes Skill
 * records by hand so that malformed matrices can be fed to the reader.
 */
#include <gtest/gtest.h>

#include <memory>

#include "project/Skills.h"
#include "runtime/Archive.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/LoadedFrom.h"
#include "tests/support/RaisedError.h"
#include "tests/support/RecordRoundTrip.h"

namespace qm {
namespace {

using test::ErrorOf;
using test::LoadedFrom;


// Builds a scenario database called name from the SQL rows and loads a Skills catalogue from it.
Skills FromRows(const std::string& name, const std::string& rows) {
    return LoadedFrom<Skills>(test::ScenarioFromSql(name, rows));
}

// Creates a worker skill with the given primary skill id and seeds its matrix from the catalogue's
// defaults.
std::shared_ptr<Skill> WorkerSkill(const Skills& catalogue, int16_t primary) {
    auto skill = std::make_shared<Skill>();
    skill->SetSkillId(primary);
    skill->SetDefaults(catalogue);
    return skill;
}

TEST(Skills, LoadsTheCatalogueAndItsDefaultMatrixFromTheFixture) {
    Skills skills = LoadedFrom<Skills>(test::FixtureDatabasePath());
    ASSERT_EQ(skills.Count(), 3);
    EXPECT_EQ(skills.Item(2)->Name(), "Programming");
    EXPECT_EQ(skills.Item(2)->DefaultCost(), 1600);
    EXPECT_EQ(skills.Item(1)->Description(), "Requirements and design work.");
    EXPECT_EQ(skills.Item(3)->Description(), "");
    EXPECT_EQ(skills.DefaultSkillCompatibility(1, 2), 0.5f);
    EXPECT_EQ(skills.DefaultSkillCompatibility(3, 2), 0.6f);
    // Nine pairs make a nine-by-nine matrix; its cells beyond the skills are never used.
    EXPECT_EQ(skills.DefaultSkillCompatibility(9, 9), 1.0f);
    // Index 10 falls outside the nine-by-nine matrix, so the lookup raises rather than returning a
    // value.
    EXPECT_EQ(ErrorOf([&] { skills.DefaultSkillCompatibility(10, 1); }), ErrorNumber::SubscriptOutOfRange);
}

TEST(Skills, EverySkillHasARowAndColumnWhateverTheNumberOfPairs) {
    // Three skills, two pairs: the matrix still covers all three skills.
    Skills few = FromRows("few_pairs", R"(
        INSERT INTO Skills (SkillId, Name, DefaultCost) VALUES (1, 'A', 100), (2, 'B', 200), (3, 'C', 300);
        INSERT INTO SkillCompatibilities VALUES (1, 2, 0.5), (2, 2, 0.75);)");
    // An unlisted diagonal cell reads 1.0, the listed pair (2,2) replaces it with 0.75, and an
    // unlisted cell off the diagonal reads 0.0.
    EXPECT_EQ(few.DefaultSkillCompatibility(1, 1), 1.0f);
    EXPECT_EQ(few.DefaultSkillCompatibility(2, 2), 0.75f);
    EXPECT_EQ(few.DefaultSkillCompatibility(3, 3), 1.0f);
    EXPECT_EQ(few.DefaultSkillCompatibility(3, 1), 0.0f);
    auto worker = WorkerSkill(few, 3);
    // The worker's copy of the matrix has two dimensions.
    EXPECT_EQ(worker->Compatibilities().Array().bounds.size(), 2u);
    EXPECT_EQ(worker->Compatibilities().At(1, 2), 0.5f);

    // More pairs than skills keeps the table's larger side; the extra diagonal is 1.0.
    Skills many = FromRows("many_pairs", R"(
        INSERT INTO Skills (SkillId, Name, DefaultCost) VALUES (1, 'A', 100), (2, 'B', 200);
        INSERT INTO SkillCompatibilities VALUES (1, 2, 0.5), (2, 1, 0.4), (1, 1, 0.9);)");
    EXPECT_EQ(many.DefaultSkillCompatibility(1, 1), 0.9f);
    EXPECT_EQ(many.DefaultSkillCompatibility(3, 3), 1.0f);
    // The worker's copy has two rows, one per skill, even though the catalogue still answers for
    // (3,3).
    EXPECT_EQ(WorkerSkill(many, 1)->Compatibilities().Array().bounds[0].count, 2);
}

TEST(Skills, BadRowsRaiseClearErrors) {
    struct Case {
        const char* name;
        const char* rows;
        int32_t error;
    };
    // A pair naming skill 5, which has no row, raises InvalidArgument. A NULL in the last column
    // raises InvalidUseOfNull. An empty Skills table raises SubscriptOutOfRange.
    for (const Case& c : {
             Case{"pair_outside", "INSERT INTO Skills VALUES (1, 'A', NULL, 1); INSERT INTO SkillCompatibilities VALUES (1, 5, 0.5);",
                  ErrorNumber::InvalidArgument},
             Case{"null_cost", "INSERT INTO Skills VALUES (1, 'A', NULL, NULL);", ErrorNumber::InvalidUseOfNull},
             Case{"no_skills", "", ErrorNumber::SubscriptOutOfRange},
         }) {
        std::string path = test::ScenarioFromSql(c.name, c.rows);
        EXPECT_EQ(ErrorOf([&] { LoadedFrom<Skills>(path); }), c.error) << c.name;
    }
    std::string nullName = test::ScenarioFromSql("null_name", "INSERT INTO Skills VALUES (1, NULL, NULL, 1);");
    std::string description;
    // The error description names the field, the table and the one-based row.
    EXPECT_EQ(ErrorOf([&] { LoadedFrom<Skills>(nullName); }, &description), ErrorNumber::InvalidUseOfNull);
    EXPECT_EQ(description, "Field Name of table Skills, row 1: Invalid use of Null");
}

TEST(Skill, WorkersStartFromTheDefaultsAndKeepTheirOwnAdjustments) {
    Skills catalogue = LoadedFrom<Skills>(test::FixtureDatabasePath());
    auto tester = WorkerSkill(catalogue, 3);
    auto otherTester = WorkerSkill(catalogue, 3);
    // The change lands only in tester's own matrix, so otherTester still reads the catalogue's
    // 0.5.
    tester->SkillCompatibility(2, 3, 0.9f);
    EXPECT_EQ(tester->Compatibilities().At(2, 3), 0.9f);
    EXPECT_EQ(otherTester->Compatibilities().At(2, 3), 0.5f);
    // For primary skill 3, skill 3 itself rates 1.0. Skill 2 rates the (2,3) cell just set, 0.9f
    // widened to double.
    EXPECT_DOUBLE_EQ(tester->BaseEffectiveness(3), 1.0);
    EXPECT_DOUBLE_EQ(tester->BaseEffectiveness(2), static_cast<double>(0.9f));
    tester->SkillCompatibility(1, 3, 0.0f);
    // A zero compatibility still yields 0.1, not zero.
    EXPECT_DOUBLE_EQ(tester->BaseEffectiveness(1), 0.1);
    EXPECT_EQ(ErrorOf([&] { tester->BaseEffectiveness(4); }), ErrorNumber::SubscriptOutOfRange);
    // A catalogue entry carries no matrix, so any effectiveness lookup on it raises
    // SubscriptOutOfRange.
    EXPECT_EQ(ErrorOf([&] { catalogue.Item(1)->BaseEffectiveness(1); }), ErrorNumber::SubscriptOutOfRange);
}

TEST(Skill, RecordsSurviveWriteReadWrite) {
    Skills catalogue = LoadedFrom<Skills>(test::FixtureDatabasePath());
    Skills catalogueCopy = test::RoundTrip(catalogue);
    ASSERT_EQ(catalogueCopy.Count(), 3);
    EXPECT_EQ(catalogueCopy.Item(1)->Name(), "Analysis");
    // Catalogue entries round-trip without a matrix, while the catalogue's default matrix comes
    // back intact.
    EXPECT_FALSE(catalogueCopy.Item(1)->Compatibilities().IsAllocated());
    EXPECT_EQ(catalogueCopy.DefaultSkillCompatibility(2, 3), 0.5f);

    auto worker = WorkerSkill(catalogue, 2);
    worker->SkillCompatibility(3, 2, 0.6f);
    Skill workerCopy = test::RoundTrip(*worker);
    EXPECT_EQ(workerCopy.SkillId(), 2);
    EXPECT_EQ(workerCopy.Compatibilities().At(3, 2), 0.6f);
}

// A skill record as a damaged file may hold it: any array in the matrix's place.
class ForgedSkill final : public Persistent {
public:
    explicit ForgedSkill(SingleArray matrix) : matrix_(std::move(matrix)) {}
    std::string ClassName() const override { return "Skill"; }
    // Writes the properties in Skill's record order, with fixed values for the id, name,
    // description and a 16-bit field, then the matrix as a Variant. Only the matrix differs from
    // case to case.
    void WriteProperties(Archive& archive) const override {
        archive.WriteProperty(int16_t{1});
        archive.WriteProperty("Analysis");
        archive.WriteProperty("");
        archive.WriteProperty(int16_t{40});
        archive.WriteProperty(Variant(matrix_));
    }
    // Nothing reads this object back; only the bytes it writes are used.
    void ReadProperties(Archive&, float) override {}

private:
    SingleArray matrix_;
};

TEST(Skill, AMatrixWithOtherBoundsThanOneToRInBothDimensionsIsADamagedFile) {
    // Builds a two-dimensional array from the given lower bounds and counts, with every cell 0.5.
    // The counts are multiplied as size_t so the cell total cannot overflow int32.
    auto square = [](int32_t lower1, int32_t count1, int32_t lower2, int32_t count2) {
        return SingleArray{{{lower1, count1}, {lower2, count2}},
                           std::vector<float>(static_cast<size_t>(count1) * static_cast<size_t>(count2), 0.5f)};
    };
    // Each matrix breaks one rule. Its lower bound is not 1, its sides differ, it does not have
    // exactly two dimensions, or it is empty.
    const SingleArray damaged[] = {
        square(0x7FFFFFF0, 2, 0x7FFFFFF0, 2),  // reaches past the largest index
        square(0, 2, 0, 2),
        square(1, 2, 1, 3),
        square(1, 2, 2, 2),
        square(-1, 2, 1, 2),
        {{{1, 4}}, std::vector<float>(4, 0.5f)},
        {{{1, 1}, {1, 1}, {1, 1}}, {0.5f}},
        square(1, 0, 1, 0),
    };
    for (const SingleArray& matrix : damaged) {
        Skill read;
        std::string description;
        // Reading each one must fail with DamagedSessionFile. The streamed text identifies which
        // case failed.
        EXPECT_EQ(ErrorOf([&] { test::ReadRecord(test::RecordBytes(ForgedSkill(matrix)), read); }, &description),
                  ErrorNumber::DamagedSessionFile)
            << matrix.bounds.size() << " dimensions, first lower bound "
            << (matrix.bounds.empty() ? 0 : matrix.bounds[0].lower);
        // The description must mention record.qlf.
        EXPECT_NE(description.find("record.qlf"), std::string::npos) << description;
    }

    // An unallocated matrix (a catalogue entry) and a 1..R square one read as they are.
    for (const SingleArray& matrix : {SingleArray{}, square(1, 2, 1, 2)}) {
        Skill read;
        test::ReadRecord(test::RecordBytes(ForgedSkill(matrix)), read);
        // Both accepted forms read back equal to the array that was written.
        EXPECT_EQ(read.Compatibilities().Array(), matrix);
    }
}

}  // namespace
}  // namespace qm
