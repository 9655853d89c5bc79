#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace qm {

class Worker;

// The workers on one task, keyed by name, built afresh each time the project is asked.
class TaskTeam {
public:
    void Add(std::shared_ptr<Worker> worker, const std::string& key = {}) { members_.Add(std::move(worker), key); }
    void Remove(int32_t position) { members_.Remove(position); }
    void Remove(const std::string& key) { members_.Remove(key); }
    const std::shared_ptr<Worker>& Item(int32_t position) const { return members_.Item(position); }
    const std::shared_ptr<Worker>& Item(const std::string& key) const { return members_.Item(key); }
    int32_t Count() const { return members_.Count(); }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

    // The sum of the members' Availability; 0 for an empty team.
    double HeadCount() const;

private:
    Collection<std::shared_ptr<Worker>> members_;
};

}  // namespace qm
