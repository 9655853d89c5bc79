#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm::simrun {

// Builds one JSON text: the caller opens and closes objects and arrays and names each member
// before its value; commas and escapes are the writer's business.
class JsonWriter {
public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // Names the next value; only inside an object.
    void Key(const std::string& name);

    void Null();
    void Boolean(bool value);
    void Integer(int64_t value);
    // A value that is not finite is written as null (JSON has no NaN or infinity).
    void Number(double value);
    void String(const std::string& value);

    // The text so far, ended by a line break.
    std::string Text() const { return text_ + "\n"; }

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);

    std::string text_;
    // Per open container: whether it holds a value yet.
    std::vector<bool> filled_;
    bool afterKey_ = false;
};

}  // namespace qm::simrun
