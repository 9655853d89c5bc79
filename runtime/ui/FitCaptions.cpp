#include "runtime/ui/FitCaptions.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <vector>

namespace qm {

namespace {

// The space kept between a grown control and the one it pushes along.
constexpr int kGap = 6;

// The size the control's caption needs, or nothing for a control without one.
QSize NeededSize(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty()) return {};
        if (label->wordWrap()) return {label->width(), label->heightForWidth(label->width())};
        return label->sizeHint();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        if (button->text().isEmpty()) return {};
        return button->sizeHint();
    }
    return {};
}

// One axis of the layout: a control's start and extent along it, and its span across it.
struct Span {
    int start, extent, crossStart, crossExtent;
    int End() const { return start + extent; }
    bool SharesLine(const Span& other) const {
        return crossStart < other.crossStart + other.crossExtent && other.crossStart < crossStart + crossExtent;
    }
};

// Where a grown control pushes the ones after it: everything starting at or after `boundary`
// moves by at least the boundary's own move plus `push`.
struct Push {
    int boundary, startOfPusher, push;
};

// The moves along one axis, given the controls' spans and how much each grows. Returns each
// control's move; the controls' growth is applied by the caller.
std::vector<int> Moves(const std::vector<Span>& spans, const std::vector<int>& growth) {
    std::vector<Push> pushes;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (growth[i] <= 0) continue;
        // The nearest control after this one on its line takes up the slack first.
        int slack = -1;
        for (size_t j = 0; j < spans.size(); ++j)
            if (j != i && spans[j].start >= spans[i].End() && spans[i].SharesLine(spans[j])) {
                const int room = std::max(0, spans[j].start - spans[i].End() - kGap);
                slack = slack < 0 ? room : std::min(slack, room);
            }
        // Nothing after it on its line: the form grows instead.
        if (slack < 0) continue;
        if (growth[i] > slack) pushes.push_back({spans[i].End(), spans[i].start, growth[i] - slack});
    }
    std::sort(pushes.begin(), pushes.end(), [](const Push& a, const Push& b) { return a.boundary < b.boundary; });
    // A control moves as far as the furthest-moved boundary before it (the pusher's own move included).
    std::vector<int> boundaryMoves;
    auto moveAt = [&](int position) {
        int move = 0;
        for (size_t k = 0; k < boundaryMoves.size(); ++k)
            if (pushes[k].boundary <= position) move = std::max(move, boundaryMoves[k]);
        return move;
    };
    for (const Push& push : pushes) boundaryMoves.push_back(moveAt(push.startOfPusher) + push.push);
    std::vector<int> moves;
    for (const Span& span : spans) moves.push_back(moveAt(span.start));
    return moves;
}

}  // namespace

void FitCaptions(QWidget& form) {
    std::vector<QWidget*> controls;
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) controls.push_back(child);
    std::vector<Span> across, down;
    std::vector<int> wider, taller;
    int right = 0, bottom = 0;
    for (QWidget* control : controls) {
        const QRect place = control->geometry();
        const QSize needed = NeededSize(*control);
        across.push_back({place.x(), place.width(), place.y(), place.height()});
        down.push_back({place.y(), place.height(), place.x(), place.width()});
        wider.push_back(std::max(0, needed.width() - place.width()));
        taller.push_back(std::max(0, needed.height() - place.height()));
        right = std::max(right, place.x() + place.width());
        bottom = std::max(bottom, place.y() + place.height());
    }
    const std::vector<int> moveRight = Moves(across, wider), moveDown = Moves(down, taller);
    int newRight = right, newBottom = bottom;
    for (size_t i = 0; i < controls.size(); ++i) {
        const QRect place = controls[i]->geometry();
        const QRect fitted(place.x() + moveRight[i], place.y() + moveDown[i], place.width() + wider[i],
                           place.height() + taller[i]);
        controls[i]->setGeometry(fitted);
        newRight = std::max(newRight, fitted.right() + 1);
        newBottom = std::max(newBottom, fitted.bottom() + 1);
    }
    const QSize size = form.size() + QSize(newRight - right, newBottom - bottom);
    if (size == form.size()) return;
    // A fixed-size dialog keeps its border fixed at the new size.
    if (form.minimumSize() == form.maximumSize()) form.setFixedSize(size);
    else form.resize(size);
}

void FitHeadings(QTableWidget& grid) {
    QHeaderView* header = grid.horizontalHeader();
    int widened = 0;
    for (int col = 0; col < grid.columnCount(); ++col) {
        const int width = grid.columnWidth(col);
        grid.setColumnWidth(col, std::max(width, header->sectionSizeHint(col)));
        widened += grid.columnWidth(col) - width;
    }
    // The columns from the right give the room back, each down to its own heading, so columns
    // that fitted the grid's width still do.
    for (int col = grid.columnCount() - 1; col >= 0 && widened > 0; --col) {
        const int given = std::min(widened, std::max(0, grid.columnWidth(col) - header->sectionSizeHint(col)));
        grid.setColumnWidth(col, grid.columnWidth(col) - given);
        widened -= given;
    }
}

int TitleWidth(const QWidget& window) {
    QFont bold = window.font();
    bold.setBold(true);
    const int barHeight = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    // The window manager's title font is not known here: a tenth more than the bold face
    // leaves room for a wider one.
    const int text = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) * 11 / 10;
    // The icon, and the close, minimise and maximise buttons.
    return text + 4 * std::max(barHeight, 24);
}

void FitTitle(QWidget& window) {
    const int needed = TitleWidth(window);
    if (window.width() >= needed) return;
    if (window.minimumWidth() == window.maximumWidth()) window.setFixedWidth(needed);
    else window.resize(needed, window.height());
}

}  // namespace qm
