#include "runtime/AppSettings.h"

#include "runtime/Archive.h"
#include "runtime/Platform.h"
#include "runtime/Registry.h"
#include "runtime/RuntimeError.h"

namespace qm {

namespace {

// A clear-text password from an older installation or session file, as its digest.
std::string Digested(const std::string& stored) {
    const auto& digest = Platform().digestPassword;
    return digest ? digest(stored) : stored;
}

}  // namespace

// The stored form of the administrator password (see the shell's password check); empty stands
// for the built-in default. A clear text found in the store is replaced there by its digest the
// first time it is read, so it never reaches a session file. A digest of another kind than the
// program makes counts as no password set, as a missing value does: it could not be checked,
// and a session holding it could not be opened again.
AppSettings::AppSettings() {
    const std::string stored = GetAppRegKeyValue("PW", "");
    try {
        password_ = Digested(stored);
    } catch (const RuntimeError&) {
        return;
    }
    if (password_ != stored) SaveAppRegKeyValue("PW", password_);
}

bool AppSettings::ConditionEnabled(int32_t conditionId) const {
    switch (conditionMode_) {
    case 1: return true;
    case 3:
        for (const auto& holder : *conditionRange_)
            if (static_cast<int32_t>(holder->Value()) == conditionId) return true;
        return false;
    default: return false;
    }
}

void AppSettings::SetConditionRange(std::shared_ptr<ConditionIds> range) {
    if (!range) Raise(ErrorNumber::ObjectNotSet, "AppSettings");
    conditionRange_ = std::move(range);
}

void AppSettings::WriteProperties(Archive& archive) const {
    archive.WriteProperty(difficulty_);
    archive.WriteProperty(autosave_);
    archive.WriteProperty(backupToFloppy_);
    archive.WriteProperty(autopilot_);
    archive.WriteProperty(randomize_);
    archive.WriteProperty(diagnostics_);
    archive.WriteProperty(password_);
    archive.WriteProperty(conditionMode_);
    archive.WriteObject(*conditionRange_);
    archive.WriteProperty(conditionRangeText_);
    archive.WriteProperty(enableStaffing_);
}

void AppSettings::ReadProperties(Archive& archive, float version) {
    archive.ReadProperty(difficulty_);
    archive.ReadProperty(autosave_);
    archive.ReadProperty(backupToFloppy_);
    archive.ReadProperty(autopilot_);
    archive.ReadProperty(randomize_);
    archive.ReadProperty(diagnostics_);
    archive.ReadProperty(password_);
    try {
        password_ = Digested(password_);
    } catch (const RuntimeError& error) {
        archive.RaiseDamaged(error.Description());
    }
    archive.ReadProperty(conditionMode_);
    conditionRange_ = std::make_shared<ConditionIds>();
    archive.ReadObject(*conditionRange_);
    archive.ReadProperty(conditionRangeText_);
    if (version == 2.0f) archive.ReadProperty(enableStaffing_);
}

}  // namespace qm
