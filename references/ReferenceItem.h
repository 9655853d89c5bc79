#pragma once

#include <cstdint>
#include <string>

#include "runtime/Persistent.h"

namespace qm {

// One entry of the reference library: a folder (kind 0), a document (1), the bar chart (2),
// the network diagram (3) or the inbox (5), placed under the entry whose key is its Parent.
class ReferenceItem : public Persistent {
public:
    // Only a document directly under "Inbox" can be unread; every other entry reads as read,
    // whatever its stored flag.
    bool Read() const;
    void SetRead(bool read) { read_ = read; }
    const std::string& Key() const { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    const std::string& Parent() const { return parent_; }
    void SetParent(std::string parent) { parent_ = std::move(parent); }
    int32_t Kind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }
    // The page file under the reference-pages folder, possibly with a query part.
    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

    std::string ClassName() const override { return "ReferenceItem"; }
    // The stored flag is saved as it is, not the value Read() gives.
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    std::string key_;
    std::string caption_;
    std::string parent_;
    int32_t kind_ = 0;
    std::string path_;
    bool read_ = false;
};

}  // namespace qm
