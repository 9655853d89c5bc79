#pragma once

#include <QTabWidget>

namespace qm {

// A tab widget whose tabs stand in rows of a fixed number, so that every caption shows whole
// where one row would hide some behind scroll buttons. The first tabs stand in the top row, and
// the rows keep their order whichever tab is selected; the pages start below the last row.
// The rest is the tab widget's own: selecting a tab by index, Ctrl+Tab and Ctrl+Shift+Tab, the
// arrow keys on the focused tabs, the mnemonics of captions.
class RowTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit RowTabWidget(int tabsPerRow, QWidget* parent = nullptr);

    // The number of rows the tabs take.
    int RowCount() const;
    // Where the tab at `index` stands, in the tab bar's coordinates. (The tab bar's own
    // tabRect knows only one row.)
    QRect TabRect(int index) const;
};

}  // namespace qm
