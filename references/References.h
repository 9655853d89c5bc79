#pragma once

#include <memory>
#include <string>

#include "references/ReferenceItem.h"
#include "runtime/Event.h"
#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"

namespace qm {

class ScenarioDatabase;

// The project's reference library: its entries in insertion order, without keys.
class References : public Persistent, public ObjectList<ReferenceItem> {
public:
    // Raised with the key as the caller gave it, once the released entry is in the library.
    Event<const std::string&> ItemAdded;

    // Appends the rows of References whose DeferLoad is False, ascending by Caption.
    void LoadFromDatabase(ScenarioDatabase& database);
    // Appends the first row with that key, whatever its DeferLoad, and raises ItemAdded;
    // nothing when no row has the key. An entry already present is appended again.
    void LoadDeferredReference(ScenarioDatabase& database, const std::string& key);
    // The first entry whose key matches without regard to case; nullptr when none does.
    std::shared_ptr<ReferenceItem> ItemByKey(const std::string& key) const;
    // Whether any entry reads as unread.
    bool AreUnreadInboxItems() const;

    std::string ClassName() const override { return "References"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }
};

}  // namespace qm
