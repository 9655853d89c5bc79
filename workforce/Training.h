#pragma once

#include <cstdint>
#include <memory>

#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"
#include "workforce/TrainingClass.h"

namespace qm {

class ScenarioDatabase;

// The scenario's training courses. A course's class number is its position from 1 (there are
// no keys); the courses that require the whole team are expected after the others, and
// TeamTrainingStartId is the position of the first of them (-1 while there is none).
class Training : public Persistent, public ObjectList<TrainingClass> {
public:
    int16_t TeamTrainingStartId() const { return teamTrainingStartId_; }
    // The course of a class number; none for a number the catalogue does not hold.
    const TrainingClass* Course(int32_t classNumber) const {
        return classNumber >= 1 && classNumber <= Count() ? Item(classNumber).get() : nullptr;
    }

    // Appends the course; the first team course added sets TeamTrainingStartId.
    void Add(std::shared_ptr<TrainingClass> course);

    // Appends the rows of table Training in table order (a second call appends them again).
    void LoadFromDatabase(ScenarioDatabase& database);

    std::string ClassName() const override { return "Training"; }
    void WriteProperties(Archive& archive) const override;
    // Restores TeamTrainingStartId from the record, not from the courses' flags.
    void ReadProperties(Archive& archive, float version) override;

private:
    int16_t teamTrainingStartId_ = -1;
};

}  // namespace qm
