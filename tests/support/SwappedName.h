#pragma once

#include <atomic>
#include <filesystem>
#include <thread>

namespace qm::test {

// While it lives, a thread keeps putting `first`, then `second`, under `name`, each in one step (a
// new link renamed over the name), so that whoever opens the name meets either at any moment.
// The name is `first` from the start.
class SwappedName {
public:
    SwappedName(const std::filesystem::path& name, const std::filesystem::path& first, const std::filesystem::path& second) {
        std::filesystem::create_hard_link(first, name);
        swapper_ = std::thread([this, name, first, second] {
            const std::filesystem::path next = name.string() + ".next";
            for (bool toSecond = true; !stop_; toSecond = !toSecond) {
                std::filesystem::create_hard_link(toSecond ? second : first, next);
                std::filesystem::rename(next, name);
            }
        });
    }
    ~SwappedName() {
        stop_ = true;
        swapper_.join();
    }
    SwappedName(const SwappedName&) = delete;
    SwappedName& operator=(const SwappedName&) = delete;

private:
    std::atomic<bool> stop_ = false;
    std::thread swapper_;
};

}  // namespace qm::test
