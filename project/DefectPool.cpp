/*
 * Keeps one defect pool's count and a week-by-week record of it, and writes and reads the name,
 * count, release criterion and weekly record in one order that both directions share.
 */
#include "project/DefectPool.h"

#include "runtime/Archive.h"

namespace qm {

void DefectPool::RecordDefects() {
    // Each week gets an object of its own, so later changes to the count leave earlier entries as
    // they were.
    auto value = std::make_shared<DblObject>();
    value->SetValue(defects_);
    weeklyDefects_.Add(std::move(value));
}

void DefectPool::WriteProperties(Archive& archive) const {
    archive.WriteProperty(name_);
    archive.WriteProperty(defects_);
    archive.WriteProperty(releaseCriteria_);
    archive.WriteObject(weeklyDefects_);
}

void DefectPool::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(name_);
    archive.ReadProperty(defects_);
    archive.ReadProperty(releaseCriteria_);
    // Read into a local first, so the pool's record is replaced only once the whole collection has
    // been read.
    WeeklyValues weekly;
    archive.ReadObject(weekly);
    weeklyDefects_ = std::move(weekly);
}

}  // namespace qm
