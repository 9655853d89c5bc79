#include "references/AgentScript.h"

#include <optional>

#include "references/ScriptFile.h"

namespace qm {

bool AgentScript::AtEndOfScript() const {
    return !loaded_ || line_ > static_cast<int32_t>(commands_.size());
}

// Empty lines and lines holding "!" are dropped; every other line is parsed as it is read, so a
// syntax error shows its box now and the line stays. A failed load keeps nothing, so the next
// script is not held up behind a half-read one.
bool AgentScript::LoadScript(const std::string& file) {
    commands_.clear();
    line_ = 1;
    loaded_ = ReadLines(file);
    if (loaded_) {
        if (auto place = host_.CharacterHome()) {
            home_ = *place;
            return true;
        }
        loaded_ = false;
        commands_.clear();
    }
    ShowScriptMessage("Unable to load agent script '" + file + "'.", "Agent Script");
    return false;
}

bool AgentScript::ReadLines(const std::string& file) {
    auto lines = ReadScriptLines(file);
    if (!lines) return false;
    for (auto& line : *lines) {
        if (line.empty() || line.find('!') != std::string::npos) continue;
        if (commands_.size() == MaxLines) {
            commands_.clear();
            return false;
        }
        commands_.emplace_back().SetSource(std::move(line));
    }
    return true;
}

// Runs one line; true when playing is to go on at once. A failing line stays current.
bool AgentScript::NextLine() {
    if (!loaded_) return false;
    const auto count = static_cast<int32_t>(commands_.size());
    while (line_ <= count && (commands_[line_ - 1].IsBookmark(AgentCommand::ScriptConclusion) ||
                                 commands_[line_ - 1].IsBookmark(AgentCommand::SectionStart)))
        ++line_;
    if (line_ > count) return false;
    AgentCommand& line = commands_[line_ - 1];
    if (!line.Evaluate(host_, this)) {
        // Stalled until the learner acts: a request the line queued before it failed does not
        // play it again when it completes.
        host_.SetPendingRequest(NoRequest);
        return false;
    }
    ++line_;
    return !line.IsAgentRequest();
}

// A line's box runs the event loop, in which the main window may be asked to play on (the
// request the line queued completes): the script is still inside that line, so it does not.
void AgentScript::DoScript() {
    if (playing_) return;
    playing_ = true;
    struct PlayingEnds {
        bool& playing;
        ~PlayingEnds() { playing = false; }
    } playingEnds{playing_};
    restarted_ = false;
    while (NextLine()) {
    }
    if (loaded_ && AtEndOfScript()) host_.MoveCharacterTo(home_);
}

void AgentScript::MoveTo(int32_t where) {
    if (!loaded_) return;
    if (where == FirstLine) {
        line_ = 1;
        return;
    }
    const auto count = static_cast<int32_t>(commands_.size());
    while (line_ <= count && !commands_[line_ - 1].IsBookmark(where)) ++line_;
    if (line_ <= count) DoScript();
}

bool AgentScript::HasAhead(int32_t where) const {
    for (auto line = static_cast<size_t>(line_); line <= commands_.size(); ++line)
        if (commands_[line - 1].IsBookmark(where)) return true;
    return false;
}

void AgentScript::End() {
    if (AtEndOfScript()) return;
    line_ = static_cast<int32_t>(commands_.size()) + 1;
    host_.MoveCharacterTo(home_);
}

bool AgentScript::Restart() {
    if (restarted_) return false;
    restarted_ = true;
    MoveTo(FirstLine);
    return true;
}

}  // namespace qm
