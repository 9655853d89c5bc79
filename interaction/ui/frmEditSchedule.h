#pragma once

#include <QDialog>
#include <array>

class QRadioButton;

namespace qm {

// "Edit Schedule": asks whether a day's team meeting or its individual conferences are to be
// edited. The choice is read once the dialog has closed; closing it in any way but OK is Cancel.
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

private:
    std::array<QRadioButton*, 2> rbFor{};
    int result_ = TeamMeetingChosen;
};

}  // namespace qm
