#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace qm {

// A synchronous callback list: handlers run on the raising thread, inside Raise,
// in the order they were connected. Handlers may connect or disconnect while the
// event is being raised; the change takes effect from the next Raise.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Connect(Handler handler) {
        Token token = ++lastToken_;
        handlers_.emplace_back(token, std::move(handler));
        return token;
    }

    void Disconnect(Token token) {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }

    void Raise(Args... args) const {
        auto snapshot = handlers_;
        for (auto& entry : snapshot) entry.second(args...);
    }

    bool HasHandlers() const { return !handlers_.empty(); }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace qm
