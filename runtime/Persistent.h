#pragma once

#include <string>

namespace qm {

class Archive;

// A class whose objects are written to session files. Each writes its own fields through the
// archive in one fixed order and reads them back in the same order.
class Persistent {
public:
    virtual ~Persistent() = default;

    // The class's own name exactly as it is stored ("AppSettings", "WBS_DataEntry", ...).
    // Name and version are the same for every object of a class: an archive asks for them once
    // per class and record.
    virtual std::string ClassName() const = 0;
    // The record version: 1.0 for every class but the few that say otherwise.
    virtual float Version() const { return 1.0f; }
    virtual void WriteProperties(Archive& archive) const = 0;
    virtual void ReadProperties(Archive& archive, float version) = 0;
};

}  // namespace qm
