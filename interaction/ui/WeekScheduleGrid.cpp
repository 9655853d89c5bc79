#include "interaction/ui/WeekScheduleGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "runtime/Common.h"
#include "runtime/Numeric.h"
#include "workforce/Conferences.h"
#include "workforce/TeamMeeting.h"
#include "workforce/WeeklyMeetings.h"

namespace qm {

namespace {

// Pixel places, in the grid's own pixels: the day columns, the heading row and the half-hour
// lines of the working day from 8 am.
constexpr int kRulerWidth = 25;
constexpr int kDayWidth = 123;
constexpr int kHeadingHeight = 19;
constexpr int kHalfHour = 16;
constexpr int kBarWidth = 3;
// Row 1 is 6000 twips high.
constexpr int kDayHeight = 400;

// The pixel row of the end of `hours` hours of the day.
int HourLine(double hours) { return ToInt32(RoundHalfEven((hours / 0.5 - 1) * kHalfHour + 37)); }
// The top of the working day.
const int kDayTop = HourLine(0);

// Faint: a third of the way from the ground to the text.
QColor LineColour() {
    const QColor ground = QApplication::palette().color(QPalette::ToolTipBase);
    const QColor text = QApplication::palette().color(QPalette::ToolTipText);
    return QColor((2 * ground.red() + text.red()) / 3, (2 * ground.green() + text.green()) / 3,
                  (2 * ground.blue() + text.blue()) / 3);
}

// How a line of a day shows in its half hours.
constexpr int kLineFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

void DottedLine(QPainter& painter, int left, int right, int y) {
    painter.setPen(QPen(LineColour(), 1, Qt::DotLine));
    painter.drawLine(left, y, right, y);
}

// The ruler and the day cells: drawn, not pictures, with the day's lines half an hour apart.
class ScheduleCellDelegate : public QStyledItemDelegate {
public:
    ScheduleCellDelegate(WeekScheduleGrid* grid, int dayTop) : QStyledItemDelegate(grid), grid_(grid), dayTop_(dayTop) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        const QRect cell = option.rect;
        painter->fillRect(cell, QApplication::palette().color(QPalette::ToolTipBase));
        painter->setClipRect(cell);
        if (index.column() == 0) PaintRuler(*painter, cell);
        else PaintDay(*painter, cell, index.column(), option.state & QStyle::State_HasFocus);
        painter->restore();
    }

private:
    void PaintRuler(QPainter& painter, const QRect& cell) const {
        QFont small = grid_->font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        painter.setFont(small);
        for (int half = 0; half <= 18; ++half) {
            const int y = cell.top() + dayTop_ + half * kHalfHour;
            if (half % 2 == 1) {
                DottedLine(painter, cell.left() + cell.width() / 2, cell.right(), y);
                continue;
            }
            const int hour = 8 + half / 2;
            painter.setPen(QApplication::palette().color(QPalette::ToolTipText));
            painter.drawLine(cell.left() + 2, y, cell.right(), y);
            painter.drawText(QRect(cell.left() + 1, y + 1, cell.width() - 2, kHalfHour - 2), Qt::AlignLeft | Qt::AlignTop,
                             QString::number(hour > 12 ? hour - 12 : hour) + (hour < 12 ? "a" : "p"));
        }
    }

    void PaintDay(QPainter& painter, const QRect& cell, int weekday, bool focused) const {
        for (int y = cell.top() + dayTop_ + kHalfHour; y < cell.bottom(); y += kHalfHour)
            DottedLine(painter, cell.left(), cell.right(), y);
        painter.setPen(QApplication::palette().color(QPalette::ToolTipText));
        painter.setFont(grid_->font());
        const WeekScheduleGrid::DayLines day = grid_->ShownLines(weekday);
        for (const WeekScheduleGrid::DayLine& line : day.shown) painter.drawText(line.place, line.flags, line.words);
        if (day.hidden > 0) {
            QFont italic = grid_->font();
            italic.setItalic(true);
            painter.setFont(italic);
            painter.drawText(day.more.place, kLineFlags, day.more.words);
        }
        // The day the keys stand on, clear of its bar, down to the grid's bottom.
        if (focused) {
            painter.setPen(QPen(QApplication::palette().color(QPalette::Highlight), 1, Qt::DotLine));
            const int bottom = std::min(cell.bottom(), grid_->viewport()->height() - 1);
            painter.drawRect(QRect(QPoint(cell.left() + kBarWidth + 1, cell.top() + 1), QPoint(cell.right() - 1, bottom - 1)));
        }
    }

    WeekScheduleGrid* grid_;
    int dayTop_;
};

}  // namespace

WeekScheduleGrid::WeekScheduleGrid(QWidget* parent) : TextGridWidget(1, 6, parent) {
    QFont font("Trebuchet MS");
    font.setPointSize(8);
    setFont(font);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    // A drag towards an edge would scroll the view under the bars.
    setAutoScroll(false);
    // The keys move from day to day; Tab leaves the week.
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    setShowGrid(true);
    // A day's lines wrap at its width.
    setWordWrap(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
    setPalette(colours);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setFixedHeight(kHeadingHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    std::vector<std::pair<QString, int>> columns{{"", 375}};
    for (int day = 1; day <= 5; ++day) columns.emplace_back(QString::fromStdString(DayToStr(day)), 1850);
    SetColumns(columns);
    setColumnWidth(0, kRulerWidth);
    for (int day = 1; day <= 5; ++day) setColumnWidth(day, kDayWidth);
    setRowHeight(0, kDayHeight);
    // The cell's top lies under the heading row: the working day starts that much lower in it.
    setItemDelegate(new ScheduleCellDelegate(this, kDayTop - kHeadingHeight));
    for (int col = 0; col <= 5; ++col) Cell(1, col);
}

void WeekScheduleGrid::SetWeek(const WeeklyMeetings* week) {
    week_ = week;
    DrawMeetingBars();
}

void WeekScheduleGrid::UpdateDayText(int weekday) {
    if (!week_) return;
    std::vector<std::string> entries = week_->GetTeamMeeting(weekday)->Entries();
    for (std::string& conference : week_->GetConferences(weekday)->Entries()) entries.push_back(std::move(conference));
    QStringList& kept = entries_[static_cast<size_t>(weekday)];
    kept.clear();
    for (const std::string& entry : entries) kept << QString::fromStdString(entry);
    SetText(1, weekday, kept.join(QString()));
}

void WeekScheduleGrid::DrawMeetingBars() { viewport()->update(); }

WeekScheduleGrid::DayLines WeekScheduleGrid::ShownLines(int weekday) const {
    return LayOut(DayEntries(weekday), visualRect(model()->index(0, weekday)));
}

// The lines of each agenda item and conference of the day; a text the week did not write has
// each of its lines as an entry.
std::vector<QStringList> WeekScheduleGrid::DayEntries(int weekday) const {
    const QString text = Text(1, weekday);
    std::vector<QStringList> entries;
    const QStringList& kept = entries_[static_cast<size_t>(std::clamp(weekday, 0, 5))];
    if (!kept.isEmpty() && kept.join(QString()) == text) {
        for (const QString& entry : kept) {
            QStringList lines = entry.split("\r\n");
            // Each entry ends with a line break.
            if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
            entries.push_back(lines);
        }
    } else {
        for (const QString& line : text.split("\r\n")) entries.push_back({line});
    }
    return entries;
}

// One line to each half hour, from the top of the working day; a line longer than the day's
// width wraps onto the half hours below it and pushes the later lines down. A line's leading
// blanks indent all of it, what wraps as well. The cell reaches below the grid's bottom: when
// lines with text lie past it, the last half hour shown says how many entries do not show whole;
// an entry shows whole or not at all, so the count is of the conferences and items the learner
// reads, not of their lines.
WeekScheduleGrid::DayLines WeekScheduleGrid::LayOut(const std::vector<QStringList>& entries, const QRect& cell) const {
    const QFontMetrics metrics(font());
    // Every line of every entry, blank ones too: they hold their half hours.
    std::vector<std::vector<DayLine>> laid;
    int top = cell.top() + kDayTop - kHeadingHeight;
    for (const QStringList& entry : entries) {
        std::vector<DayLine>& lines = laid.emplace_back();
        for (const QString& line : entry) {
            qsizetype blanks = 0;
            while (blanks < line.size() && line[blanks] == ' ') ++blanks;
            const int indent = metrics.horizontalAdvance(line.left(blanks));
            const QString words = line.mid(blanks);
            const int width = std::max(1, cell.width() - kBarWidth - 5 - indent);
            // A word wider than the day breaks where it must.
            int flags = kLineFlags;
            QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 0), flags, words);
            if (wrapped.width() > width) {
                flags |= Qt::TextWrapAnywhere;
                wrapped = metrics.boundingRect(QRect(0, 0, width, 0), flags, words);
            }
            const int halfHours = std::max(1, (wrapped.height() + kHalfHour - 1) / kHalfHour);
            lines.push_back({words, QRect(cell.left() + kBarWidth + 3 + indent, top, width, halfHours * kHalfHour), flags});
            top += halfHours * kHalfHour;
        }
    }
    const auto hasText = [](const DayLine& line) { return !line.words.trimmed().isEmpty(); };
    const int bottom = std::min(cell.bottom(), viewport()->height() - 1);
    const auto showsAbove = [&](const std::vector<DayLine>& lines, int edge) {
        return std::all_of(lines.begin(), lines.end(),
                           [&](const DayLine& line) { return !hasText(line) || line.place.bottom() <= edge; });
    };
    const bool allShow = std::all_of(laid.begin(), laid.end(), [&](const auto& lines) { return showsAbove(lines, bottom); });
    const int last = allShow ? bottom : bottom - kHalfHour;
    DayLines day;
    auto entry = laid.begin();
    for (; entry != laid.end() && showsAbove(*entry, last); ++entry)
        for (const DayLine& line : *entry)
            if (hasText(line)) day.shown.push_back(line);
    day.hidden = static_cast<int>(
        std::count_if(entry, laid.end(), [&](const auto& lines) { return std::any_of(lines.begin(), lines.end(), hasText); }));
    if (day.hidden > 0) {
        // Where the first entry not shown starts, or higher where blanks before it run past the bottom.
        const int moreTop = std::min(entry->front().place.top(), last + 1);
        day.more = {QString("\u2026and %1 more").arg(day.hidden),
                    QRect(cell.left() + kBarWidth + 3, moreTop, cell.width() - kBarWidth - 5, kHalfHour), kLineFlags};
    }
    return day;
}

QString WeekScheduleGrid::WholeDayTip(int weekday) const {
    if (ShownLines(weekday).hidden == 0) return {};
    // One tip line to each agenda item and conference: a worker's name stays with its topic.
    QStringList entries;
    for (const QStringList& entry : DayEntries(weekday)) {
        QStringList lines;
        for (const QString& line : entry)
            if (!line.trimmed().isEmpty()) lines << line.trimmed();
        if (!lines.isEmpty()) entries << lines.join(": ");
    }
    return Qt::convertFromPlainText(entries.join('\n'), Qt::WhiteSpaceNormal);
}

void WeekScheduleGrid::ShowWholeDay(int weekday, const QPoint& at) {
    const QString tip = weekday >= WeeklyMeetings::FirstWeekday && weekday <= WeeklyMeetings::LastWeekday
                            ? WholeDayTip(weekday)
                            : QString();
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(at, tip, viewport(), visualRect(model()->index(0, weekday)) & viewport()->rect());
}

bool WeekScheduleGrid::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return TextGridWidget::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    ShowWholeDay(columnAt(help->pos().x()), help->globalPos());
    return true;
}

// Return, Enter and Space open the current day; a key that moves to another day shows that
// day's lines whole when its cell does not.
void WeekScheduleGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentColumn() > 0) {
        emit DayKeyOpened();
        return;
    }
    TextGridWidget::keyPressEvent(event);
    if (hasFocus()) ShowCurrentDayWhole();
}

void WeekScheduleGrid::focusInEvent(QFocusEvent* event) {
    TextGridWidget::focusInEvent(event);
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason) return;
    if (currentColumn() < WeeklyMeetings::FirstWeekday) setCurrentCell(0, WeeklyMeetings::FirstWeekday);
    // The focus-in goes on to the style once this handler returns, and any focus event hides a
    // tool tip: the day's tip shows once the focus has come.
    QMetaObject::invokeMethod(this, [this] { if (hasFocus()) ShowCurrentDayWhole(); }, Qt::QueuedConnection);
}

// The tip stands at the line that says more follow, where the eye is.
void WeekScheduleGrid::ShowCurrentDayWhole() {
    const int weekday = currentColumn();
    if (weekday < WeeklyMeetings::FirstWeekday) return;
    ShowWholeDay(weekday, viewport()->mapToGlobal(ShownLines(weekday).more.place.topLeft()));
}

// The keys stop on the days, never on the time ruler.
QModelIndex WeekScheduleGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = TextGridWidget::moveCursor(cursorAction, modifiers);
    return next.column() < WeeklyMeetings::FirstWeekday ? model()->index(0, WeeklyMeetings::FirstWeekday) : next;
}

void WeekScheduleGrid::paintEvent(QPaintEvent* event) {
    TextGridWidget::paintEvent(event);
    if (!week_) return;
    QPainter painter(viewport());
    // The places are the grid's own pixels; the cells lie in the viewport below the headings.
    painter.translate(-viewport()->mapTo(this, QPoint(0, 0)));
    const QPalette& colours = QApplication::palette();
    for (int day = WeeklyMeetings::FirstWeekday; day <= WeeklyMeetings::LastWeekday; ++day) {
        const double team = week_->GetTeamMeeting(day)->Duration();
        const double conferences = week_->GetConferences(day)->Duration();
        const int left = (day - 1) * kDayWidth + kRulerWidth;
        // Filled rectangles leave out their right and bottom edges.
        if (team > 0)
            painter.fillRect(QRect(QPoint(left, kHeadingHeight), QPoint(left + kBarWidth - 1, HourLine(team) - 1)),
                             colours.color(QPalette::Highlight));
        if (conferences > 0)
            painter.fillRect(
                QRect(QPoint(left, HourLine(team)), QPoint(left + kBarWidth - 1, HourLine(team + conferences) - 1)),
                colours.color(QPalette::Mid));
    }
}

// The bars keep their pixel places: the grid never scrolls, and what lies below its bottom is
// after the working day.
void WeekScheduleGrid::wheelEvent(QWheelEvent* event) { event->ignore(); }
void WeekScheduleGrid::scrollTo(const QModelIndex&, ScrollHint) {}

// The table sets its scroll bars' ranges from its cells; held at nothing, no value set on them
// (by a drag, a key or a caller) moves the cells away from 8 am at the top.
void WeekScheduleGrid::updateGeometries() {
    TextGridWidget::updateGeometries();
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
}

}  // namespace qm
