#pragma once

#include <QDialog>
#include <QString>
#include <vector>

namespace qm {

class GridCellLists;
class TextGridWidget;

// The frame of the day dialogs of the week schedule (team meeting agenda, individual
// conferences): a fixed dialog whose caption names the weekday, a grid filled through floating
// lists (the key list opens on row 1 as soon as the dialog shows), OK and Cancel. Cancel and
// the close box store nothing; what OK stores is the dialog's own.
class DayGridDialog : public QDialog {
    Q_OBJECT
public:
    // One grid column: its heading, its width in twips, its list's name and items.
    struct Column {
        QString heading;
        int width;
        const char* listName;
        std::vector<std::string> items;
    };

    // The weekday, 1 Monday to 5 Friday, named in the caption.
    void SetDay(int day);
    int Day() const { return day_; }

    GridCellLists* Lists() const { return lists_; }
    TextGridWidget* Grid() const { return grid_; }

protected:
    // Layout in twips; `centred` is the column whose cells show centred.
    DayGridDialog(QWidget* parent, const char* module, const char* caption, QSize client, const char* gridName,
                  QRect gridPlace, const std::vector<Column>& columns, int centred, QRect okPlace, QRect cancelPlace);

    // Grows the dialog until its grid shows every row, moving down what lies below the grid.
    void FitGridRows();

    virtual void OKButton_Click() = 0;
    void showEvent(QShowEvent* event) override;

    const char* module_;

private:
    QString caption_;
    TextGridWidget* grid_;
    GridCellLists* lists_;
    int day_ = 0;
    bool activated_ = false;
};

}  // namespace qm
