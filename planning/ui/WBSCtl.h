#pragma once

#include <QWidget>
#include <memory>

#include "runtime/Event.h"

class QLineEdit;

namespace qm {

class FloatingCellEditor;
class Project;
class TextGridWidget;

// The budget plan: the project's budget tree as an indented table of approved, plan and spent
// budgets, collectors in bold. The plan budgets are priced from the learner's plans; the one
// amount typed in is the recognition line's, in a box floating over its "Plan Budget" cell
// until the first week locks it. A week's end lists the tree again; a change of scope rebuilds it.
class WBSCtl : public QWidget {
    Q_OBJECT
public:
    explicit WBSCtl(QWidget* parent = nullptr);
    ~WBSCtl() override;

    // Prints the table titled "Budget Plan" on the program's printer.
    void PrintDocument();
    // Binds the project and builds the table.
    void SetProject(std::shared_ptr<Project> project);
    // Prices the plan budgets from the plans and lists the tree again.
    void Update();
    // Stores a valid amount of an open recognition box (rounded to whole dollars), or nothing
    // for a refused one, and closes the box.
    void gridBudget_LeaveCell();

    TextGridWidget* Grid() const { return gridBudget; }
    QLineEdit* RecognitionBox() const { return txtRecognition; }
    // The grid row of the recognition line; 0 when the tree has none.
    int RecognitionRow() const { return recognitionRow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Init();
    void ListBudgetItems();
    void gridBudget_KeyPress(int keyCode, const QString& text);
    // The check before the box's cell is left: a refused amount is answered with the
    // "Recognition" message and keeps the box open; a valid one is rounded in place.
    bool txtRecognition_Validate();
    void Unbind();

    TextGridWidget* gridBudget;
    QLineEdit* txtRecognition;
    FloatingCellEditor* recognitionEditor_;
    std::shared_ptr<Project> project_;
    Event<>::Token changeToken_ = 0;
    Event<>::Token scopeToken_ = 0;
    int recognitionRow_ = 0;
};

}  // namespace qm
