#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "references/ScriptToken.h"

namespace qm {

class AgentScript;
class ScriptHost;

// One line of an assistant script: its text, parsed into a postfix list of tokens as soon as it
// is set, and evaluated when the player reaches it. A command takes the values before it as
// its arguments ("GESTUREFORM(FRMPLANNING, "Planning")"); parentheses and commas only group.
class AgentCommand {
public:
    // The longest line the lexer reads; a longer one is a syntax error.
    static constexpr size_t MaxLineLength = 32765;
    // Bookmark kinds.
    static constexpr int32_t SectionStart = 0;
    static constexpr int32_t ScriptConclusion = 1;

    const std::string& Source() const { return source_; }
    // Stores the line and parses it; a syntax error shows its box and keeps what was parsed.
    void SetSource(std::string source);

    // Runs the line's commands left to right against the host; `script` is the player the line
    // belongs to (RESTART moves it), none for a line run on its own. False when a command
    // failed (its box has been shown) and for an empty line, which runs nothing.
    bool Evaluate(ScriptHost& host, AgentScript* script = nullptr);
    // Whether the line starts with SECTIONSTART (kind 0) or SCRIPTCONCLUSION (kind 1).
    bool IsBookmark(int32_t kind) const;
    // Whether the line ends with a command the player waits for.
    bool IsAgentRequest() const;
    // Runs one command token with the line's values; true on failure.
    bool CmdDispatch(const ScriptToken& token, ScriptStack& stack);

    const std::vector<ScriptToken>& Postfix() const { return postfix_; }

private:
    void Init();
    void Parse();
    void ParseTerm(const ScriptToken& token);
    void ParseOperator(const ScriptToken& token);
    void ParseOpenParen(const ScriptToken& token);
    void ParseCloseParen(ScriptToken& token);
    ScriptToken Lexan();
    bool GetLiteral(ScriptToken& token);
    bool GetIdentifier(char first, ScriptToken& token);
    bool GetNumber(char first, ScriptToken& token);
    static bool IsLegalAgentCommand(const std::string& name);
    static bool IsLegalAgentConstant(const std::string& name);
    // The next character, capitalised, or EndOfText past the end; advances the position.
    static constexpr int EndOfText = -1;
    int NextChar();
    void GiveBack() { --position_; }

    // Command handlers: each pops its arguments and answers true on failure.
    bool Animate(ScriptStack& stack);
    bool MoveToForm(ScriptStack& stack);
    bool Speak(ScriptStack& stack);
    bool GestureToolButton(ScriptStack& stack);
    bool GestureForm(ScriptStack& stack);
    bool GestureControl(ScriptStack& stack);
    bool SelectReferencesNode(ScriptStack& stack);
    bool CloseWindow(ScriptStack& stack);
    bool SelectWindowTab(ScriptStack& stack);
    bool OpenWindow(ScriptStack& stack);
    bool RestoreWindow(ScriptStack& stack);
    bool ShowToolbar();
    bool Restart();

    std::string source_;
    int32_t position_ = 1;
    std::vector<ScriptToken> postfix_;
    ScriptStack stack_;
    // Set while the line evaluates.
    ScriptHost* host_ = nullptr;
    AgentScript* script_ = nullptr;
};

// Shows an assistant script's message box: OK button, no icon.
void ShowScriptMessage(const std::string& text, const std::string& title);

}  // namespace qm
