#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <memory>

class QAction;
class QHelpEngine;
class QTabWidget;
class QToolBar;

namespace qm {

// Shows the pages of the help collection; links between pages stay inside the help.
class HelpPage : public QTextBrowser {
    Q_OBJECT
public:
    HelpPage(QHelpEngine& engine, QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHelpEngine& engine_;
};

// The help window "Quillmarsh Help": the navigation pane with its Contents, Index and Search
// tabs on the left, the page on the right, and the Hide/Show, Back, Forward and Home buttons
// above them. One per main window, owned by it; it opens on the introduction.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    // Help Topics: opens the owner's help window on the home page, or brings the open one to
    // the front (restored when minimised) as it is.
    static frmHelp& Open(QWidget& owner);
    // The owner's open help window; none when it was never opened or has been closed.
    static frmHelp* Find(const QWidget& owner);
    // The owner's open help window makes way (for an assistant script): it is hidden, and comes
    // back as it was, where it stood, once the script is over (ComeBack) or by Help Topics.
    // Kept in front of its owner, it cannot be minimised alone: the window manager would minimise
    // the main window with it.
    static void StepAside(QWidget& owner);
    // The help window stepped aside shows again where it stood, leaving the keyboard where the
    // learner works; nothing when it did not step aside.
    static void ComeBack(QWidget& owner);

    static const QUrl HomePage;
    // Width of the navigation pane when the window opens, in pixels.
    static constexpr int NavigationWidth = 175;

    QHelpEngine& Engine() const { return *engine_; }
    HelpPage& Page() const { return *page_; }
    void ShowPage(const QUrl& url);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmHelp(QWidget& owner, std::unique_ptr<QHelpEngine> engine);
    QWidget* ContentsTab();
    QWidget* IndexTab();
    QWidget* SearchTab();
    void AddToolbar(QToolBar& bar);
    // The contents follow the page shown.
    void TrackPage(const QUrl& url);
    void ToggleNavigation();

    QHelpEngine* engine_;
    HelpPage* page_;
    QTabWidget* tabs_;
    QAction* expand_ = nullptr;
    // Hidden by StepAside, not closed.
    bool asideForScript_ = false;
    // Where the window stood, its frame's top left corner, as it stepped aside.
    QPoint placeAside_;
    // Maximised or not as it stood: the window manager lets go of that state with the window.
    Qt::WindowStates stateAside_;
};

}  // namespace qm
