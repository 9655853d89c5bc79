#pragma once

#include <QDialog>
#include <string>

class QListWidget;
class QPushButton;

namespace qm {

// "Select Resource": a list of names from which one is chosen; OK stays disabled until a name
// has been clicked. Resource is empty after Cancel.
class frmSelectResource : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectResource(QWidget* parent = nullptr);

    void AddResource(const std::string& name);
    const std::string& Resource() const { return resource_; }

private:
    QListWidget* lbResources;
    QPushButton* OKButton;
    std::string resource_;
};

}  // namespace qm
