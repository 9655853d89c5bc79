#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/RuntimeError.h"
#include "runtime/TextCompare.h"

namespace qm {

// Stamps for collection memberships: every change of members takes a new one, never 0 and never
// one another collection has had, so a position worked out from a stamp is valid while it holds.
uint64_t NewMembershipStamp();

// The ordered collection every model collection wraps: positions count from 1,
// members may carry a text key, keys are compared without regard to case, and a
// text index is always a key. A missing position raises "subscript out of range"
// (9), a missing key "invalid argument" (5), a repeated key "duplicate key" (457).
// A key argument is read before the members change, so it may be a member's own field (a
// worker's name) even when that member goes: the collection never reads it afterwards.
template <typename T>
class Collection {
    // Declared first: the iterators below name it.
    struct Entry {
        T value;
        std::string key;
    };

public:
    Collection() = default;
    Collection(const Collection&) = default;
    Collection& operator=(const Collection&) = default;
    // The collection moved from is left empty, under a stamp of its own.
    Collection(Collection&& other) noexcept
        : entries_(std::move(other.entries_)), index_(std::move(other.index_)), stamp_(other.stamp_) {
        other.Clear();
    }
    Collection& operator=(Collection&& other) noexcept {
        entries_ = std::move(other.entries_);
        index_ = std::move(other.index_);
        stamp_ = other.stamp_;
        other.Clear();
        return *this;
    }

    void Add(T item, const std::string& key = {}) { Insert(Count() + 1, std::move(item), key); }

    // Inserts before the member at `position` (Count() + 1 appends).
    void Insert(int32_t position, T item, const std::string& key = {}) {
        if (position < 1 || position > Count() + 1) Raise(ErrorNumber::SubscriptOutOfRange, "Collection");
        if (!key.empty() && index_.find(std::string_view(key)) != index_.end())
            Raise(ErrorNumber::DuplicateKey, "Collection");
        entries_.insert(entries_.begin() + (position - 1), Entry{std::move(item), key});
        stamp_ = NewMembershipStamp();
        if (position == Count()) {
            const std::string& stored = entries_.back().key;
            if (!stored.empty()) index_.emplace(stored, static_cast<size_t>(position - 1));
        } else {
            Reindex();
        }
    }

    T& Item(int32_t position) { return entries_[CheckedIndex(position)].value; }
    const T& Item(int32_t position) const { return entries_[CheckedIndex(position)].value; }
    T& Item(const std::string& key) { return entries_[KeyIndex(key)].value; }
    const T& Item(const std::string& key) const { return entries_[KeyIndex(key)].value; }
    T& Item(const char* key) { return Item(std::string(key)); }
    const T& Item(const char* key) const { return Item(std::string(key)); }

    // A collection without keys answers without hashing the key (compatibility tables are
    // mostly empty, and they are asked for every pair of a team).
    bool Contains(std::string_view key) const { return !key.empty() && !index_.empty() && index_.find(key) != index_.end(); }
    // Position of the member with this key, 0 when there is none.
    int32_t PositionOf(std::string_view key) const {
        if (index_.empty()) return 0;
        auto found = index_.find(key);
        return found == index_.end() ? 0 : static_cast<int32_t>(found->second + 1);
    }
    const std::string& KeyAt(int32_t position) const { return entries_[CheckedIndex(position)].key; }

    void Remove(int32_t position) {
        entries_.erase(entries_.begin() + CheckedIndex(position));
        stamp_ = NewMembershipStamp();
        Reindex();
    }
    // The key is looked up once, before the member goes.
    void Remove(const std::string& key) { Remove(static_cast<int32_t>(KeyIndex(key) + 1)); }
    void Remove(const char* key) { Remove(std::string(key)); }

    void Clear() {
        entries_.clear();
        index_.clear();
        stamp_ = NewMembershipStamp();
    }

    // Changes whenever members are added, inserted or removed: keys keep their positions while
    // it stays the same.
    uint64_t MembershipStamp() const { return stamp_; }

    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }

    // Iteration yields the members in collection order.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;
        using Inner = typename std::vector<typename Collection::Entry>::iterator;
        explicit Iterator(Inner inner) : inner_(inner) {}
        T& operator*() const { return inner_->value; }
        T* operator->() const { return &inner_->value; }
        Iterator& operator++() { ++inner_; return *this; }
        bool operator==(const Iterator& other) const { return inner_ == other.inner_; }
        bool operator!=(const Iterator& other) const { return inner_ != other.inner_; }
    private:
        Inner inner_;
    };
    class ConstIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        using Inner = typename std::vector<typename Collection::Entry>::const_iterator;
        explicit ConstIterator(Inner inner) : inner_(inner) {}
        const T& operator*() const { return inner_->value; }
        const T* operator->() const { return &inner_->value; }
        ConstIterator& operator++() { ++inner_; return *this; }
        bool operator==(const ConstIterator& other) const { return inner_ == other.inner_; }
        bool operator!=(const ConstIterator& other) const { return inner_ != other.inner_; }
    private:
        Inner inner_;
    };
    Iterator begin() { return Iterator(entries_.begin()); }
    Iterator end() { return Iterator(entries_.end()); }
    ConstIterator begin() const { return ConstIterator(entries_.begin()); }
    ConstIterator end() const { return ConstIterator(entries_.end()); }

private:
    size_t CheckedIndex(int32_t position) const {
        if (position < 1 || position > Count()) Raise(ErrorNumber::SubscriptOutOfRange, "Collection");
        return static_cast<size_t>(position - 1);
    }
    size_t KeyIndex(std::string_view key) const {
        auto found = index_.find(key);
        if (key.empty() || found == index_.end()) Raise(ErrorNumber::InvalidArgument, "Collection");
        return found->second;
    }
    void Reindex() {
        index_.clear();
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].key.empty()) index_.emplace(entries_[i].key, i);
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, NoCaseHash, NoCaseEqual> index_;
    uint64_t stamp_ = NewMembershipStamp();
};

}  // namespace qm
