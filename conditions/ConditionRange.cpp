#include "conditions/ConditionRange.h"

namespace qm {

namespace {

// Ids are kept as 16-bit numbers; a list naming 32767 or more is refused as wrong.
constexpr double kHighestId = 32766;
// As many ids as there are from 0 to the highest: a list that repeats ids past this many is
// refused rather than kept (and saved with every session) at any length.
constexpr double kMostIds = kHighestId + 1;

// Digit text as a number; long texts become large numbers, never an error.
double DigitsValue(const std::string& digits) {
    double value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

bool AddConditionIds(const std::string& lowText, std::string highText, AppSettings::ConditionIds& ids) {
    if (lowText.empty()) return true;
    if (highText.empty()) highText = lowText;
    const double low = DigitsValue(lowText), high = DigitsValue(highText);
    if (low > high || high > kHighestId) return false;
    if (ids.Count() + (high - low + 1) > kMostIds) return false;
    for (int id = static_cast<int>(low); id <= static_cast<int>(high); ++id)
        ids.Add(std::make_shared<IntObject>(static_cast<int16_t>(id), " " + std::to_string(id)));
    return true;
}

}  // namespace

std::shared_ptr<AppSettings::ConditionIds> GetConditionRange(const std::string& text) {
    auto ids = std::make_shared<AppSettings::ConditionIds>();
    std::string low, high;
    bool range = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            (range ? high : low) += c;
        } else if (c == ' ' || c == ',') {
            if (!AddConditionIds(low, high, *ids)) return nullptr;
            low.clear();
            high.clear();
            range = false;
        } else if (c == '-') {
            range = true;
        } else {
            return nullptr;
        }
    }
    if (!AddConditionIds(low, high, *ids)) return nullptr;
    return ids;
}

}  // namespace qm
