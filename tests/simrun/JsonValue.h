#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qm::simrun {

// A JSON value as the driver's fixtures need it: members of an object keep their order.
class JsonValue {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    using Members = std::vector<std::pair<std::string, JsonValue>>;

    Kind GetKind() const { return kind_; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsNumber() const { return kind_ == Kind::Number; }

    bool Boolean() const { return boolean_; }
    double Number() const { return number_; }
    const std::string& String() const { return string_; }
    const std::vector<JsonValue>& Elements() const { return elements_; }
    const Members& ObjectMembers() const { return members_; }
    // The member with this name; nullptr when there is none (or this is no object).
    const JsonValue* Find(const std::string& name) const;

    static JsonValue MakeNull() { return JsonValue(Kind::Null); }
    static JsonValue MakeBoolean(bool value);
    static JsonValue MakeNumber(double value);
    static JsonValue MakeString(std::string value);
    static JsonValue MakeArray(std::vector<JsonValue> elements);
    static JsonValue MakeObject(Members members);

private:
    explicit JsonValue(Kind kind) : kind_(kind) {}

    Kind kind_;
    bool boolean_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<JsonValue> elements_;
    Members members_;
};

// A text that is not JSON, with the offset where reading stopped.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one JSON value filling the whole text (blanks aside). Nesting deeper than 64 levels, a
// repeated member name or a malformed text raises JsonError saying where.
JsonValue ParseJson(const std::string& text);

}  // namespace qm::simrun
