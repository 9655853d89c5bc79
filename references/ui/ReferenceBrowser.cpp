#include "references/ui/ReferenceBrowser.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTextDocument>
#include <memory>
#include <utility>

#include "references/PageAddress.h"
#include "references/WorkerProfilePage.h"
#include "runtime/Platform.h"
#include "runtime/TextCompare.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"

namespace qm {

namespace {

// Pages are addressed as "qmref:" URLs: the path is the page file, the query the page's query.
const QString kScheme = "qmref";
const char* const kProfilePage = "res_profile.htm";
// The path of an address no URL can hold ("//server/share"): one the resolver always refuses.
// The URL's query keeps the address for the missing page to name.
const QString kUnreachable = ":";

QUrl PageUrl(const std::string& address) {
    const PageAddress parts = SplitPageAddress(address);
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(QString::fromStdString(parts.file), QUrl::DecodedMode);
    if (address.find('?') != std::string::npos) url.setQuery(QString::fromStdString(parts.query), QUrl::DecodedMode);
    if (url.isValid()) return url;
    QUrl unreachable;
    unreachable.setScheme(kScheme);
    unreachable.setPath(kUnreachable);
    unreachable.setQuery(QString::fromStdString(address), QUrl::DecodedMode);
    return unreachable;
}

// The page address a URL stands for, as it was given; links inside a page come resolved
// against the page's URL. Another scheme's URL names no page.
std::optional<std::string> AddressOf(const QUrl& url) {
    if (!url.scheme().isEmpty() && url.scheme() != kScheme) return std::nullopt;
    if (url.path() == kUnreachable) return url.query(QUrl::FullyDecoded).toStdString();
    std::string address = url.path(QUrl::FullyDecoded).toStdString();
    if (url.hasQuery()) address += "?" + url.query(QUrl::FullyDecoded).toStdString();
    return address;
}

QString Escaped(const std::string& text) { return QString::fromStdString(HtmlEscape(text)); }

QString MissingPage(const std::string& address) {
    return "<html><body><h3>Page not found</h3><p>The page \"" + Escaped(address) +
           "\" is not in the reference library.</p></body></html>";
}

std::optional<QByteArray> ReadPage(const std::string& address) {
    std::optional<std::filesystem::path> file = ResolvePageFile(ReferenceBrowser::PagesFolder(), address);
    if (!file) return std::nullopt;
    QFile page(QString::fromStdString(file->string()));
    if (!page.open(QIODevice::ReadOnly)) return std::nullopt;
    return page.readAll();
}

// What shows for an image that is refused, missing or not an image: one transparent pixel.
// Never a null image nor bytes that decode to none: on those, Qt's image handling reads the name
// as a file itself, from the working directory or anywhere.
QImage PageImage(const std::optional<QByteArray>& contents) {
    QImage image = contents ? QImage::fromData(*contents) : QImage();
    if (!image.isNull()) return image;
    QImage nothing(1, 1, QImage::Format_ARGB32);
    nothing.fill(Qt::transparent);
    return nothing;
}

QString ProfilePage(const QByteArray& pageTemplate, const std::string& query) {
    const std::string name = QueryKey(query);
    std::shared_ptr<Project> project = CurrentProject();
    if (!project || !project->Resources() || !project->Skills())
        return QString::fromStdString(NoProfilePage(name));
    return QString::fromStdString(
        WorkerProfilePage(pageTemplate.toStdString(), *project->Resources(), *project->Skills(), project->Network(), name));
}

}  // namespace

ReferenceBrowser::ReferenceBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenExternalLinks(false);
    // The pages' own body margins are not read; this keeps their text off the frame.
    document()->setDocumentMargin(12);
    connect(this, &QTextBrowser::sourceChanged, this, [this] { blank_ = false; });
}

std::filesystem::path ReferenceBrowser::PagesFolder() {
    return std::filesystem::path(Platform().programFolder) / "Data" / "References";
}

void ReferenceBrowser::Navigate(const std::string& address) {
    const bool afterBlank = std::exchange(blank_, false);
    setSource(PageUrl(address), QTextDocument::HtmlResource);
    // A cleared history still holds the page shown before it, under the next page shown: Back
    // would return to it. The first page after Blank starts the history afresh.
    if (afterBlank) clearHistory();
}

void ReferenceBrowser::Blank() {
    clear();
    clearHistory();
    // The browser keeps the address of the page it showed last; the next page shown replaces it.
    blank_ = true;
}

std::string ReferenceBrowser::ShownAddress() const {
    if (blank_ || source().isEmpty()) return "";
    return AddressOf(source()).value_or(source().toString().toStdString());
}

std::string ReferenceBrowser::BrowserFile() const {
    return qm::BrowserFile(SplitPageAddress(ShownAddress()).file);
}

QVariant ReferenceBrowser::loadResource(int type, const QUrl& name) {
    const std::optional<std::string> address = AddressOf(name);
    std::optional<QByteArray> contents;
    if (address) contents = ReadPage(*address);
    if (type == QTextDocument::ImageResource) return PageImage(contents);
    // A refused or missing resource is empty bytes, never an empty value: on an empty value the
    // document falls back to reading the name as a local file itself.
    if (type != QTextDocument::HtmlResource) return QVariant(contents.value_or(QByteArray()));
    // A page's images and style sheets resolve against the page's own folder. The browser sets
    // that base only for a page in a subfolder, and not at all on Back and Forward; a page in
    // the folder itself would keep the last subfolder's.
    document()->setBaseUrl(name.adjusted(QUrl::RemoveFilename | QUrl::RemoveQuery | QUrl::RemoveFragment));
    if (!contents) return MissingPage(address.value_or(name.toString().toStdString()));
    const PageAddress parts = SplitPageAddress(*address);
    if (EqualsNoCase(qm::BrowserFile(parts.file), kProfilePage)) return ProfilePage(*contents, parts.query);
    return QString::fromUtf8(*contents);
}

void ReferenceBrowser::PrintPage(QPrinter& printer) {
    // A document with a page size of its own prints as laid out, without the page numbers
    // QTextDocument::print adds to one without. The copy loads its images through this browser:
    // a document without one reads them as files.
    std::unique_ptr<QTextDocument> copy(document()->clone(this));
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double toScreen = static_cast<double>(logicalDpiX()) / printer.resolution();
    copy->setPageSize(QSizeF(page.width() * toScreen, page.height() * toScreen));
    copy->print(&printer);
}

}  // namespace qm
