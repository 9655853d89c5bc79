#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "runtime/Archive.h"
#include "runtime/Persistent.h"

namespace qm {

// A value with a text key, kept as a member of collections (weekly series, histories, lists of
// ids); the collection that holds it gives the key its meaning. The record is the value, then
// the key.
template <typename V>
class KeyValueHolder : public Persistent {
public:
    KeyValueHolder() = default;
    explicit KeyValueHolder(V value, std::string key = {}) : value_(std::move(value)), key_(std::move(key)) {}

    const std::string& Key() const { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }
    const V& Value() const { return value_; }
    void SetValue(V value) { value_ = std::move(value); }

    void WriteProperties(Archive& archive) const override {
        archive.WriteProperty(value_);
        archive.WriteProperty(key_);
    }
    void ReadProperties(Archive& archive, float) override {
        archive.ReadProperty(value_, "Value");
        archive.ReadProperty(key_, "Key");
    }

private:
    V value_{};
    std::string key_;
};

class IntObject final : public KeyValueHolder<int16_t> {
public:
    using KeyValueHolder::KeyValueHolder;
    std::string ClassName() const override { return "IntObject"; }
};

class DblObject final : public KeyValueHolder<double> {
public:
    using KeyValueHolder::KeyValueHolder;
    std::string ClassName() const override { return "DblObject"; }
};

class StrObject final : public KeyValueHolder<std::string> {
public:
    using KeyValueHolder::KeyValueHolder;
    std::string ClassName() const override { return "StrObject"; }
};

}  // namespace qm
