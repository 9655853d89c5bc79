#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <array>

class QRadioButton;

namespace qm {

// "Edit Schedule": asks whether a day's team meeting or its individual conferences are to be
// edited. The choice is read once the dialog has closed; closing it in any way but OK is Cancel.
// It opens at a click on a day, often under the pointer: the rest of a double click, a press
// within the double-click time of its opening and the release that ends it, reaches none of its
// buttons.
class frmEditSchedule : public QDialog {
    Q_OBJECT
public:
    enum Choice { Cancelled = 0, TeamMeetingChosen = 1, ConferencesChosen = 2 };

    explicit frmEditSchedule(QWidget* parent = nullptr);

    // The weekday, 1 Monday to 5 Friday, named in the caption.
    void SetDay(int day);
    int Result() const { return result_; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer shown_;
    bool takingClick_ = false;
    std::array<QRadioButton*, 2> rbFor{};
    int result_ = TeamMeetingChosen;
};

}  // namespace qm
