#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Persistent.h"
#include "runtime/Variant.h"
#include "workforce/CodeTable.h"
#include "workforce/MeetingRecordEdits.h"

namespace qm {

// One entry of a meeting plan, an agenda item or an individual conference: a topic, a duration
// and the feedback given, each held as a code of the entry's own tables. The setters take the
// texts of the planning grids or plain numbers.
class MeetingEntry : public Persistent {
public:
    int32_t Topic() const { return topic_; }
    void SetTopic(const Variant& value) {
        topic_ = tables_->topics.CodeOf(value);
        MeetingRecordEdits::Note();
    }
    int32_t Duration() const { return duration_; }
    void SetDuration(const Variant& value) {
        duration_ = tables_->durations.CodeOf(value);
        MeetingRecordEdits::Note();
    }
    int32_t Feedback() const { return feedback_; }
    void SetFeedback(const Variant& value) {
        feedback_ = tables_->feedback.CodeOf(value);
        MeetingRecordEdits::Note();
    }

    // Hours of the duration code; 0.0 for a code outside the table.
    double DurationDbl() const;

    // Text of the entry's own code, or of the code given.
    const std::string& TopicStr() const { return TopicStr(topic_); }
    const std::string& TopicStr(int32_t code) const { return tables_->topics.TextOf(code); }
    const std::string& DurationStr() const { return DurationStr(duration_); }
    const std::string& DurationStr(int32_t code) const { return tables_->durations.TextOf(code); }
    const std::string& FeedbackStr() const { return FeedbackStr(feedback_); }
    const std::string& FeedbackStr(int32_t code) const { return tables_->feedback.TextOf(code); }

    // The texts of each table in code order: the choices of the planning lists.
    const std::vector<std::string>& TopicTexts() const { return tables_->topics.Texts(); }
    const std::vector<std::string>& DurationTexts() const { return tables_->durations.Texts(); }
    const std::vector<std::string>& FeedbackTexts() const { return tables_->feedback.Texts(); }

protected:
    struct Tables {
        CodeTable topics;
        CodeTable durations;
        std::vector<double> hours;  // per duration code, from code 0
        CodeTable feedback;
    };

    explicit MeetingEntry(const Tables& tables) : tables_(&tables) {}

    // Takes the three codes as they stand; no text matching.
    void CopyCodes(const MeetingEntry& source);
    // Topic, duration and feedback, each a 32-bit integer.
    void WriteCodes(Archive& archive) const;
    void ReadCodes(Archive& archive);

private:
    const Tables* tables_;
    int32_t topic_ = 0;
    int32_t duration_ = 0;
    int32_t feedback_ = 0;
};

}  // namespace qm
