#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <iterator>
#include <memory>
#include <optional>

namespace qm {

class Project;

// The windows in which the learner makes the coming week's choices: staffing, team interaction
// and stakeholder relations. At most one of each kind is open, whoever opened it: the main
// window's commands show it modally, an assistant script without blocking, and both ask here.
// So a command finds the window a script opened, a script the learner's, and no second copy of
// the same choices is ever open to store over what the first one stored.
class WeeklyDialogs {
public:
    enum Kind { Staffing, TeamInteraction, Stakeholders };
    static constexpr Kind Kinds[] = {Staffing, TeamInteraction, Stakeholders};

    explicit WeeklyDialogs(QWidget& owner) : owner_(owner) {}

    // The open window of that kind; none while it is closed.
    QDialog* Open(Kind kind) const;
    // The learner's command: the open window of that kind or a new one on the project, modal and
    // in front; returns when it closes. A window a script opened is the learner's from then on,
    // kept where it stands with what is entered in it.
    void ShowModal(Kind kind, const std::shared_ptr<Project>& project);
    // A script's: the open window of that kind brought forward, or a new one on the project shown
    // without blocking, which stays the script's.
    QDialog& ShowForScript(Kind kind, const std::shared_ptr<Project>& project);
    // Closes as Cancel the window of that kind if a script opened it and the learner has not
    // taken it up; the learner's own windows stay. Answers whether it closed one.
    bool CloseScriptWindow(Kind kind);
    // The same for every kind except `keep`.
    bool CloseScriptWindows(std::optional<Kind> keep = std::nullopt);

private:
    struct OpenWindow {
        QPointer<QDialog> window;
        bool scripts = false;
    };

    OpenWindow& At(Kind kind) { return open_[static_cast<size_t>(kind)]; }
    QDialog* Create(Kind kind, const std::shared_ptr<Project>& project) const;

    QWidget& owner_;
    std::array<OpenWindow, std::size(Kinds)> open_;
};

}  // namespace qm
