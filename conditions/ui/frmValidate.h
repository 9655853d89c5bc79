#pragma once

#include <QDialog>

class QTextEdit;

namespace qm {

class Project;

// "Validate Rules": the report of the ANY and ACTIVE checks over the rules not fired yet.
class frmValidate : public QDialog {
    Q_OBJECT
public:
    explicit frmValidate(QWidget* parent = nullptr);

    void SetProject(Project* project) { project_ = project; }
    // Appends the report and its closing line to the text.
    void Validate();
    QString Report() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Project* project_ = nullptr;
    QTextEdit* rtbResults;
    std::string report_;
};

}  // namespace qm
