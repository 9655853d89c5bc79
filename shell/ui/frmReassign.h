#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace qm {

class Project;
class Worker;

// "Reassign Worker": asked in the middle of a week for a worker whose tasks are all done. OK
// hands the entry to the project, which gives the worker that task (or, for an empty entry,
// leaves the worker idle) or refuses it with a message, the dialog staying open. Result is
// true once an entry was accepted; Cancel and the close box leave it false.
class frmReassign : public QDialog {
    Q_OBJECT
public:
    frmReassign(Project& project, Worker& worker, QWidget* parent = nullptr);

    bool Result() const { return result_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    // Escape is not bound to Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OKButton_Click();

    Project& project_;
    Worker& worker_;
    QLineEdit* txtTaskId;
    bool result_ = false;
};

// Shows the dialog modally without an owner: what the desktop prompter's ReassignWorker does.
bool ShowReassignDialog(Project& project, Worker& worker);

}  // namespace qm
