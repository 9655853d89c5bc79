#pragma once

#include <QDialog>
#include <cstdint>

class QLineEdit;
class QPushButton;

namespace qm {

class Project;

// "Goto Week#": asks for the week to run up to. OK is enabled only while the entry is a number
// above the current week (and small enough that its progress range fits 16 bits); Week is then
// the entry rounded half to even, else 0. No message is shown.
class frmGotoWeekInput : public QDialog {
    Q_OBJECT
public:
    explicit frmGotoWeekInput(QWidget* parent = nullptr);

    void SetProject(const Project* project) { project_ = project; }
    bool Result() const { return result_; }
    int16_t Week() const { return week_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void txtWeek_Change();

    const Project* project_ = nullptr;
    QLineEdit* txtWeek;
    QPushButton* OKButton;
    bool result_ = false;
    int16_t week_ = 0;
};

}  // namespace qm
