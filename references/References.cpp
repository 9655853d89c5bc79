#include "references/References.h"

#include <string>
#include <vector>

#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"

namespace qm {

namespace {

std::shared_ptr<ReferenceItem> ItemFromRow(const ScenarioRow& row) {
    ScenarioFields fields(row, "References");
    auto item = std::make_shared<ReferenceItem>();
    item->SetKey(fields.Text("Key"));
    item->SetCaption(fields.Text("Caption"));
    item->SetKind(fields.Int32("Kind"));
    item->SetParent(fields.Text("Parent"));
    item->SetPath(fields.TextOrEmpty("Path"));
    return item;
}

}  // namespace

void References::LoadFromDatabase(ScenarioDatabase& database) {
    const std::vector<ScenarioRow> rows = database.ReadTable("References", "Caption");
    // Rules and pages find a reference by its key: of two rows with one key, one could never be found.
    CheckKeysDiffer(rows, "References", {"Key"}, "each reference needs a key of its own.");
    for (const ScenarioRow& row : rows) {
        std::shared_ptr<ReferenceItem> item = ItemFromRow(row);
        // A held-back row is read all the same, so that a bad value fails the load rather than
        // the week that adds the reference.
        if (ScenarioFields(row, "References").IsFalse("DeferLoad")) Add(std::move(item));
    }
}

void References::LoadDeferredReference(ScenarioDatabase& database, const std::string& key) {
    std::vector<ScenarioRow> rows = database.ReadWhere("References", "Key", Variant(key));
    if (rows.empty()) return;
    Add(ItemFromRow(rows.front()));
    ItemAdded.Raise(key);
}

std::shared_ptr<ReferenceItem> References::ItemByKey(const std::string& key) const {
    for (const auto& item : *this)
        if (EqualsNoCase(item->Key(), key)) return item;
    return nullptr;
}

bool References::AreUnreadInboxItems() const {
    for (const auto& item : *this)
        if (!item->Read()) return true;
    return false;
}

}  // namespace qm
