#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "references/AgentCommand.h"
#include "references/ScriptHost.h"

namespace qm {

// Plays one assistant script file: runs its lines one after another until a line waits for an
// action of the character, fails, or the script ends; at the end it walks the character back
// to where it stood when the script was loaded. The main window resumes it when the awaited
// action completes. SECTIONSTART and SCRIPTCONCLUSION lines mark where the learner can skip to.
class AgentScript {
public:
    // The most lines a script may keep.
    static constexpr size_t MaxLines = 32767;
    // Targets of MoveTo.
    static constexpr int32_t NextSection = 0;
    static constexpr int32_t Conclusion = 1;
    static constexpr int32_t FirstLine = 2;

    explicit AgentScript(ScriptHost& host) : host_(host) {}

    // True when nothing is loaded or every line has been played.
    bool AtEndOfScript() const;
    // Plays from the current line until a line waits, fails or the script ends. A line that
    // fails leaves no request pending: the script stalls there until the learner acts. Called
    // while the script plays (from a box one of its lines shows), it does nothing.
    void DoScript();
    // 0: on to the next section and play; 1: on to the conclusion and play; 2: back to line 1.
    void MoveTo(int32_t where);
    // Whether MoveTo(where) would find its line from the current one: a section or conclusion ahead.
    bool HasAhead(int32_t where) const;
    // Ends the script where it stands, nothing more played, its conclusion neither; the
    // character walks home.
    void End();
    // Reads the file from the program's scripts folder (name matched in any case). On failure
    // shows "Unable to load agent script '<file>'.", keeps nothing and answers false.
    bool LoadScript(const std::string& file);
    // RESTART: back to line 1, once per DoScript call; a second RESTART there would replay the
    // same lines for ever, so it is refused (false).
    bool Restart();

    // The next line to look at, from 1.
    int32_t CurrentLine() const { return line_; }
    const std::vector<AgentCommand>& Commands() const { return commands_; }

private:
    bool NextLine();
    bool ReadLines(const std::string& file);

    ScriptHost& host_;
    bool loaded_ = false;
    std::vector<AgentCommand> commands_;
    int32_t line_ = 1;
    CharacterPlace home_;
    bool restarted_ = false;
    bool playing_ = false;
};

}  // namespace qm
