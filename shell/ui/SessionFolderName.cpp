#include "shell/ui/SessionFolderName.h"

namespace qm {

QString SessionFolderName(const QDateTime& when, const QLocale& locale) {
    // The long time format has the seconds; the time zone is left out.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove('t');
    const QString text = locale.toString(when.date(), QLocale::ShortFormat) + " " +
                         locale.toString(when.time(), timeFormat.trimmed());
    QString name;
    for (QChar c : text) {
        if (QStringLiteral("/:\\*?\"<>|").contains(c) || c.unicode() < 0x20)
            name += '.';
        else if (c.isSpace())
            name += ' ';  // locales put narrow or non-breaking spaces before "PM"
        else
            name += c;
    }
    return name.trimmed();
}

}  // namespace qm
