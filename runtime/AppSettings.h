#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Persistent.h"

namespace qm {

// The settings of one session, written at the head of every session file: difficulty, the
// learner's saving choices, the administrator's testing switches and password, which scripted
// conditions may fire, and whether staffing is enabled. Properties store what they are given,
// unchecked.
class AppSettings final : public Persistent {
public:
    // The enabled condition ids, one holder per id (its Value).
    using ConditionIds = Collection<std::shared_ptr<IntObject>>;

    // The password is the "PW" setting when set and not empty, else empty: the built-in default.
    // It holds the password's stored (digest) form: a clear text found in the setting or in a
    // session record is turned into its digest (Platform().digestPassword), and kept as found
    // only where no digest can be made.
    AppSettings();

    // Whether the condition with this id may fire: mode 1 all, 2 none, 3 the ids in the range,
    // any other mode none.
    bool ConditionEnabled(int32_t conditionId) const;

    int32_t ConditionMode() const { return conditionMode_; }
    void SetConditionMode(int32_t mode) { conditionMode_ = mode; }
    // Stores the given collection itself, not a copy.
    void SetConditionRange(std::shared_ptr<ConditionIds> range);
    const std::shared_ptr<ConditionIds>& ConditionRange() const { return conditionRange_; }
    const std::string& ConditionRangeText() const { return conditionRangeText_; }
    void SetConditionRangeText(std::string text) { conditionRangeText_ = std::move(text); }
    const std::string& Password() const { return password_; }
    void SetPassword(std::string password) { password_ = std::move(password); }
    int16_t Difficulty() const { return difficulty_; }
    void SetDifficulty(int16_t difficulty) { difficulty_ = difficulty; }
    bool Autosave() const { return autosave_; }
    void SetAutosave(bool on) { autosave_ = on; }
    bool BackupToFloppy() const { return backupToFloppy_; }
    void SetBackupToFloppy(bool on) { backupToFloppy_ = on; }
    bool Autopilot() const { return autopilot_; }
    void SetAutopilot(bool on) { autopilot_ = on; }
    bool Randomize() const { return randomize_; }
    void SetRandomize(bool on) { randomize_ = on; }
    bool Diagnostics() const { return diagnostics_; }
    void SetDiagnostics(bool on) { diagnostics_ = on; }
    bool EnableStaffing() const { return enableStaffing_; }
    void SetEnableStaffing(bool on) { enableStaffing_ = on; }

    std::string ClassName() const override { return "AppSettings"; }
    float Version() const override { return 2.0f; }
    void WriteProperties(Archive& archive) const override;
    // A record of version 1.0 ends before EnableStaffing, which then keeps its value.
    void ReadProperties(Archive& archive, float version) override;

private:
    int16_t difficulty_ = 5;
    bool autosave_ = true;
    bool backupToFloppy_ = false;
    bool autopilot_ = false;
    bool randomize_ = true;
    bool diagnostics_ = false;
    std::string password_;
    int32_t conditionMode_ = 1;
    std::shared_ptr<ConditionIds> conditionRange_ = std::make_shared<ConditionIds>();
    std::string conditionRangeText_;
    bool enableStaffing_ = true;
};

}  // namespace qm
