#pragma once

#include <QDialog>
#include <string>

class QLabel;

namespace qm {

// The "About" box: the program's title and version, its legal notice and the course title,
// course version and database version of the scenario in use.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The System Information program, from the two settings values that locate it; when none
    // is configured, or it does not start, a message says it is unavailable.
    void StartSysInfo();

private:
    QLabel* lblDescription;
};

// The version line: "Version " major.minor.revision, two blanks and the comments text.
std::string AboutVersionLine(const std::string& applicationVersion, const std::string& comments);

}  // namespace qm
