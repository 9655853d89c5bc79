/*
 * Summarises and edits one day's conferences: Duration adds their hours, Entries builds one
 * schedule text per conference and AsText joins them, while RemoveForWorker drops a worker's
 * conferences in place.
 */
#include "workforce/Conferences.h"

#include "runtime/Numeric.h"

namespace qm {

double Conferences::Duration() const {
    double hours = 0.0;
    for (const auto& conference : *this) hours += conference->DurationDbl();
    return hours;
}

std::vector<std::string> Conferences::Entries() const {
    std::vector<std::string> entries;
    for (const auto& conference : *this) {
        std::string text = "  " + conference->ResourceName() + "\r\n";
        text += "  " + conference->TopicStr() + ", " + conference->FeedbackStr() + "\r\n";
        // A three-hour conference runs steps 2 and 3, adding two pairs of line breaks; one hour or
        // less adds none.
        for (double step = 2; step <= RoundHalfEven(conference->DurationDbl()); ++step) text += "\r\n\r\n";
        entries.push_back(std::move(text));
    }
    return entries;
}

std::string Conferences::AsText() const {
    std::string text;
    for (const std::string& entry : Entries()) text += entry;
    return text;
}

void Conferences::RemoveForWorker(std::string name) {
    int32_t position = 1;
    // Position advances only past a kept conference; after a removal the same position is read
    // again against the shrunk count.
    while (position <= Count()) {
        if (Item(position)->ResourceName() == name)
            Remove(position);
        else
            ++position;
    }
}


}  // namespace qm
