#pragma once

#include <QDialog>
#include <string>

namespace qm {

class ReferenceBrowser;

// The modal window that shows one reference page, such as a worker's profile: a browser and
// nothing else, sizable, without caption text, opened in the middle of the screen.
class frmBrowser : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowser(QWidget* parent = nullptr);

    // Shows the page (relative to the reference-pages folder, with its query); does not show the window.
    void Browse(const std::string& page);

    ReferenceBrowser* wbsDocument;
};

// Opens the window on the page, modally over `owner`: how the dialogs' profile buttons open it.
void ShowBrowser(QWidget* owner, const std::string& page);

}  // namespace qm
