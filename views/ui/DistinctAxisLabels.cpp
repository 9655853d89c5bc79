/*
 * Finds repeated tick labels by printing each tick value with the axis's printf-style format. It
 * first tries one tick per unit over a whole-number range, then adds decimals to the format.
 */
#include "views/ui/DistinctAxisLabels.h"

#include <QRegularExpression>
#include <QSet>
#include <QValueAxis>
#include <cmath>

namespace qm {

namespace {

// The most decimals a label is given: steps finer than this are not drawn by the charts.
constexpr int kMostDecimals = 6;

bool LabelsDistinct(const QValueAxis& axis, const QString& format) {
    const int ticks = axis.tickCount();
    const double step = ticks > 1 ? (axis.max() - axis.min()) / (ticks - 1) : 0;
    const QByteArray pattern = format.toUtf8();
    QSet<QString> labels;
    for (int tick = 0; tick < ticks; ++tick) labels.insert(QString::asprintf(pattern.constData(), axis.min() + tick * step));
    return labels.size() == ticks;
}

}  // namespace

void MakeLabelsDistinct(QValueAxis& axis) {
    if (LabelsDistinct(axis, axis.labelFormat())) return;
    const double range = axis.max() - axis.min();
    // Example: a range of 2 with 5 ticks gets 3 ticks, at 0, 1 and 2. This applies only when that
    // lowers the tick count.
    if (range >= 1 && range == std::floor(range) && range + 1 < axis.tickCount()) {
        axis.setTickCount(static_cast<int>(range) + 1);
        if (LabelsDistinct(axis, axis.labelFormat())) return;
    }
    // Replaces any %f or %.Nf in the format. If no count of decimals up to six makes the labels
    // distinct, the format is left as it was.
    static const QRegularExpression fixedPoint(R"(%(\.\d+)?f)");
    for (int decimals = 1; decimals <= kMostDecimals; ++decimals) {
        QString format = axis.labelFormat();
        format.replace(fixedPoint, QString("%.%1f").arg(decimals));
        if (!LabelsDistinct(axis, format)) continue;
        axis.setLabelFormat(format);
        return;
    }
}

}  // namespace qm
