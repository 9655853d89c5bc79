#include "runtime/ui/LocaleNumbers.h"

#include <QLocale>

namespace qm {

namespace {

QChar DecimalSeparator() {
    const QString separator = QLocale::system().decimalPoint();
    return separator.size() == 1 ? separator.front() : QChar('.');
}

}  // namespace

QString ShownNumbers(const std::string& text) {
    return QString::fromStdString(text).replace('.', DecimalSeparator());
}

// The two separators change places, so that the locale's reads as the decimal point and a point
// becomes a character no number holds.
std::string TypedNumber(const QString& text) {
    const QChar separator = DecimalSeparator();
    if (separator == '.') return text.toStdString();
    QString model = text;
    for (QChar& c : model) {
        if (c == separator) c = '.';
        else if (c == '.') c = separator;
    }
    return model.toStdString();
}

}  // namespace qm
