/*
 * Pure formulas for the worker model: hourly work output, the defects that work injects or
 * removes, and pressure drawn from meeting history. None keeps state; the defect formula takes a
 * work figure and an urgency as inputs, so the other two can feed it.
 */
#include "workforce/WorkModel.h"

#include <algorithm>
#include <cmath>

#include "runtime/Numeric.h"
#include "workforce/MeetingHistory.h"
#include "workforce/ModelInputs.h"

namespace qm {

namespace {

// Below this motivation the defect model's motivation term would grow without bound.
constexpr double LeastDefectMotivation = 0.05;

}  // namespace

double WorkOutput(double motivation, double capability, int16_t difficulty, double response, int16_t hoursOnTask,
                  int16_t hours) {
    const double scaled = capability * (1.2951 - 0.0553 * difficulty);
    const double learningRate = 435.86 * std::exp(-1.2834 * difficulty) * response;
    // With no hours on the task the exponent is 0, `unlearned` is 1 and the output is 0; as hours
    // grow `unlearned` falls towards 0 and the output nears motivation × scaled × hours.
    const double unlearned = std::exp(-learningRate * std::pow(static_cast<double>(hoursOnTask), 2.0));
    return motivation * scaled * (1 - unlearned) * hours;
}

double DefectChange(int32_t defectMode, double projectKnowledge, double motivation, double work, double urgency) {
    if (defectMode == DefectsUntouched) return 0;
    // Motivation 0 is floored to 0.05, giving a ratio of 0.5 / 0.05 = 10.
    const double motivationRatio = 0.5 / std::max(motivation, LeastDefectMotivation);
    double factor = 0;
    if (defectMode == DefectsInjected) {
        factor = projectKnowledge < 0.1 ? 1.0 : 0.1 / projectKnowledge;
        factor = factor + urgency * factor;
        if (motivation < 0.5) factor = factor + motivationRatio * factor;
    } else {
        factor = projectKnowledge < 0.1 ? 0.1 : 1.1 - 0.1 / projectKnowledge;
        factor = factor - urgency * factor / 2;
        if (motivation < 0.5) factor = factor - motivationRatio * factor / 2;
        factor = -factor / 3;
    }
    // Example: injection with knowledge 0.5, no urgency and motivation 1 gives factor 0.2 and a
    // change of work × 0.02; removal with the same inputs gives 0.9, then -0.3, and a change of
    // -work × 0.03.
    return work * factor / 10;
}

double Urgency(const MeetingHistory& meetings, int16_t today) {
    const int16_t first = ModelWindowStart(today);
    double hoursMet = 0;
    // Counted wide: a 16-bit day would never pass day 32767.
    for (int32_t day = first; day <= today; ++day) {
        for (int32_t topic : {3, 4, 5}) {  // Schedule, Cost, Status/Productivity
            double hours = 0;
            int32_t feedback = 0;
            if (!meetings.MetOnTopic(static_cast<int16_t>(day), topic, hours, feedback)) continue;
            hoursMet += hours;
            // Praise eases the pressure built up so far.
            if (feedback == 1) hoursMet /= 2;
        }
    }
    const int16_t windowHours = MulInt16(CheckedInt16(today - first + 1), 8);
    // Example: a 5-day window holds 40 hours; 4 hours met give 4 / 40 × 100 / 20 = 0.5.
    return std::min(hoursMet / windowHours * 100 / 20, 1.0);
}

}  // namespace qm
