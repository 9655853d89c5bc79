#pragma once

#include <QTextBrowser>
#include <filesystem>
#include <string>

class QPrinter;

namespace qm {

// The browser of the reference pages: a text browser without script or network that reads
// every page and every resource a page names (images, style sheets) through one resolver, which
// keeps it inside the reference-pages folder (Data/References in the program folder). A page the
// resolver refuses or cannot find shows a page of its own naming it; such a resource loads
// nothing (an image shows nothing). "res_profile.htm" is a template filled with the profile of the
// worker its query's Key item names, taken from the current project.
class ReferenceBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit ReferenceBrowser(QWidget* parent = nullptr);

    // Shows the page an address names: a page file relative to the folder, possibly with a query.
    void Navigate(const std::string& address);
    // Shows no page, as a new browser, and forgets the pages shown before: Back and Forward
    // go nowhere, and after the next page Back goes to none shown before Blank.
    void Blank();
    // The address of the shown page, query included; empty before the first page.
    std::string ShownAddress() const;
    // The name of the shown page's file, as its address gives it (after the last "/").
    std::string BrowserFile() const;
    // Prints the page as it reads, without header, footer or page numbers.
    void PrintPage(QPrinter& printer);

    static std::filesystem::path PagesFolder();

    QVariant loadResource(int type, const QUrl& name) override;

private:
    // Blank shows no page until the next page is shown.
    bool blank_ = false;
};

}  // namespace qm
