#include "references/AgentCommand.h"

#include <array>
#include <charconv>
#include <string_view>

#include "references/ScriptTargets.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/RuntimeError.h"

namespace qm {

namespace {

constexpr std::array<std::string_view, 15> CommandNames = {
    "ANIMATE",        "MOVETOFORM",     "SPEAK",       "GESTURETOOLBUTTON", "SECTIONSTART",
    "GESTUREFORM",    "GESTURECONTROL", "SELECTREFERENCESNODE", "CLOSEWINDOW", "SELECTWINDOWTAB",
    "SCRIPTCONCLUSION", "SHOWTOOLBAR",  "OPENWINDOW",  "RESTART",           "RESTOREWINDOW"};

// The commands that start an action of the character, which the player waits for.
constexpr std::array<std::string_view, 5> RequestCommands = {"ANIMATE", "SPEAK", "GESTURETOOLBUTTON",
                                                             "GESTUREFORM", "GESTURECONTROL"};

bool IsCommandNamed(const ScriptToken& token, std::string_view name) {
    return token.IsCommand() && token.value.ToString() == name;
}

// Separators between tokens. A carriage return counts as a blank, so that lines of files with
// CR LF endings read like any other.
bool IsBlank(int c) { return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsLetter(int c) { return c >= 'A' && c <= 'Z'; }

std::string QuotedLine(const std::string& prefix, const std::string& line) {
    return prefix + "\n'" + line + "'";
}

// A line as a box quotes it: a long one is cut after 200 characters.
std::string Excerpt(const std::string& line) { return line.size() <= 200 ? line : line.substr(0, 200) + "..."; }

}  // namespace

void ShowScriptMessage(const std::string& text, const std::string& title) {
    if (Prompter* prompter = Platform().prompter) prompter->MessageBox(text, MsgButtons::OK, MsgIcon::None, title);
}

void AgentCommand::SetSource(std::string source) {
    source_ = std::move(source);
    Init();
    Parse();
}

void AgentCommand::Init() {
    position_ = 1;
    postfix_.clear();
    stack_.Clear();
}

int AgentCommand::NextChar() {
    const size_t index = static_cast<size_t>(position_) - 1;
    ++position_;
    if (index >= source_.size()) return EndOfText;
    const unsigned char c = static_cast<unsigned char>(source_[index]);
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

ScriptToken AgentCommand::Lexan() {
    ScriptToken token;
    int c = NextChar();
    while (IsBlank(c)) c = NextChar();
    if (c == '.' || IsDigit(c)) {
        GetNumber(static_cast<char>(c), token);
    } else if (IsLetter(c)) {
        GetIdentifier(static_cast<char>(c), token);
    } else if (c == '(') {
        token.kind = ScriptToken::OpenParen;
    } else if (c == ')') {
        token.kind = ScriptToken::CloseParen;
    } else if (c == '"') {
        GetLiteral(token);
    } else if (c == EndOfText) {
        token.kind = ScriptToken::EndOfLine;
    }
    return token;
}

// Digits with at most one point; blanks, tabs and line breaks inside are skipped, so "1 2"
// reads as 12. A point with no digit is no number.
bool AgentCommand::GetNumber(char first, ScriptToken& token) {
    std::string text(1, first);
    bool pointSeen = first == '.';
    for (;;) {
        const int c = NextChar();
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (IsDigit(c)) {
            text += static_cast<char>(c);
        } else if (c == '.') {
            if (pointSeen) return false;
            pointSeen = true;
            text += '.';
        } else {
            GiveBack();
            break;
        }
    }
    if (text == ".") return false;
    double value = 0.0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
        // A fraction too small for a double reads as 0, its nearest value; a whole part too
        // large cannot be held.
        if (text.substr(0, text.find('.')).find_first_not_of('0') != std::string::npos)
            Raise(ErrorNumber::Overflow, "AgentCommand.GetNumber",
                  QuotedLine("Overflow in script line: ", Excerpt(source_)));
        value = 0.0;
    }
    token.kind = ScriptToken::Number;
    token.value = value;
    return true;
}

bool AgentCommand::GetIdentifier(char first, ScriptToken& token) {
    std::string name(1, first);
    for (;;) {
        const int c = NextChar();
        if (IsLetter(c) || c == '_') {
            name += static_cast<char>(c);
        } else {
            GiveBack();
            break;
        }
    }
    if (name == "TRUE" || name == "FALSE") {
        token.kind = ScriptToken::Constant;
        token.value = name == "TRUE";
    } else if (IsLegalAgentCommand(name)) {
        token.kind = ScriptToken::Command;
        token.value = name;
    } else if (IsLegalAgentConstant(name)) {
        token.kind = ScriptToken::Constant;
        token.value = name;
    } else {
        return false;
    }
    return true;
}

// A double-quoted string, read byte for byte as written; there is no escape for the quote.
bool AgentCommand::GetLiteral(ScriptToken& token) {
    const size_t start = static_cast<size_t>(position_) - 1;
    const size_t end = start <= source_.size() ? source_.find('"', start) : std::string::npos;
    if (end == std::string::npos) {
        position_ = static_cast<int32_t>(source_.size()) + 1;
        return false;
    }
    token.kind = ScriptToken::String;
    token.value = source_.substr(start, end - start);
    position_ = static_cast<int32_t>(end) + 2;
    return true;
}

bool AgentCommand::IsLegalAgentCommand(const std::string& name) {
    for (std::string_view command : CommandNames)
        if (command == name) return true;
    return false;
}

bool AgentCommand::IsLegalAgentConstant(const std::string& name) {
    return GetForm(name).has_value() || GetControl(name).has_value();
}

// Shunting-yard with every command of equal precedence, left-associative: a command first moves
// the command waiting on the stack to the output. On a syntax error the output keeps what was
// put out so far.
void AgentCommand::Parse() {
    if (source_.size() > MaxLineLength) {
        ShowScriptMessage(QuotedLine("Syntax error in script line: ", Excerpt(source_)),
                          "Agent Script Syntax Error");
        return;
    }
    // A number too large to hold stops the line with the overflow error's box; the line keeps
    // what was put out, as after a syntax error.
    Trap("AgentCommand", "Parse", [&] {
        ScriptToken token;
        do {
            token = Lexan();
            switch (token.kind) {
            case ScriptToken::Constant:
            case ScriptToken::Number:
            case ScriptToken::String: ParseTerm(token); break;
            case ScriptToken::Command: ParseOperator(token); break;
            case ScriptToken::OpenParen: ParseOpenParen(token); break;
            case ScriptToken::CloseParen: ParseCloseParen(token); break;
            case ScriptToken::EndOfLine:
                while (!stack_.IsEmpty()) postfix_.push_back(stack_.Pop());
                break;
            default: break;
            }
        } while (token.kind != ScriptToken::EndOfLine && token.kind != ScriptToken::Error);
        if (token.kind == ScriptToken::Error)
            ShowScriptMessage(QuotedLine("Syntax error in script line: ", source_), "Agent Script Syntax Error");
    });
}

void AgentCommand::ParseTerm(const ScriptToken& token) { postfix_.push_back(token); }

void AgentCommand::ParseOperator(const ScriptToken& token) {
    while (!stack_.IsEmpty() && stack_.Top().kind != ScriptToken::OpenParen)
        postfix_.push_back(stack_.Pop());
    stack_.Push(token);
}

void AgentCommand::ParseOpenParen(const ScriptToken& token) { stack_.Push(token); }

void AgentCommand::ParseCloseParen(ScriptToken& token) {
    while (!stack_.IsEmpty() && stack_.Top().kind != ScriptToken::OpenParen)
        postfix_.push_back(stack_.Pop());
    if (stack_.IsEmpty()) {
        token.kind = ScriptToken::Error;
        return;
    }
    stack_.Pop();
}

// Each evaluation starts with an empty value stack: values one run leaves over must not become
// the next run's arguments. A run-time error of a command (a window without tabs, a missing
// node) goes to the central error handler and fails the line without a second box.
bool AgentCommand::Evaluate(ScriptHost& host, AgentScript* script) {
    if (source_.empty()) return false;
    stack_.Clear();
    host_ = &host;
    script_ = script;
    bool failed = false;
    bool trapped = false;
    for (const ScriptToken& token : postfix_) {
        if (token.IsTerm()) {
            stack_.Push(token);
            continue;
        }
        trapped = !Trap("AgentCommand", "Evaluate", [&] { failed = CmdDispatch(token, stack_); });
        if (failed || trapped) break;
    }
    host_ = nullptr;
    script_ = nullptr;
    if (failed) ShowScriptMessage(QuotedLine("Evaluation error in script line: ", source_), "Agent Script Runtime Error");
    return !failed && !trapped;
}

bool AgentCommand::IsBookmark(int32_t kind) const {
    if (postfix_.empty()) return false;
    if (kind == SectionStart) return IsCommandNamed(postfix_.front(), "SECTIONSTART");
    if (kind == ScriptConclusion) return IsCommandNamed(postfix_.front(), "SCRIPTCONCLUSION");
    return false;
}

bool AgentCommand::IsAgentRequest() const {
    if (postfix_.empty()) return false;
    for (std::string_view name : RequestCommands)
        if (IsCommandNamed(postfix_.back(), name)) return true;
    return false;
}

}  // namespace qm
