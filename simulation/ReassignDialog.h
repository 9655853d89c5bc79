#pragma once

namespace qm {

class Project;
class Prompter;
class Worker;

// The modal Reassign Worker dialog the weekly run opens for a worker left without tasks. Each
// entry confirmed with OK goes to `project.ReassignWorker`, which applies it (a task id, or the
// empty entry that leaves the worker idle) or refuses it, and then the dialog stays open.
// ReassignWorker answers true once an entry was applied, false after Cancel.
// A prompter that can show the dialog implements this beside Prompter: installing the prompter
// installs the dialog.
class ReassignDialog {
public:
    virtual ~ReassignDialog() = default;

    virtual bool ReassignWorker(Project& project, Worker& worker) = 0;
};

// The prompter's Reassign Worker dialog; none when the prompter shows none.
ReassignDialog* ReassignDialogOf(Prompter& prompter);

}  // namespace qm
