#include "editor/DatePicker.h"

#include <QLocale>

namespace creel {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    // The day before the first date anyone fishes stands for "no date".
    setMinimumDate(QDate(1752, 9, 13));
    setSpecialValueText(QStringLiteral(" "));
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    setDisplayFormat(format);
    clear();
}

void DatePicker::clear()
{
    setDate(minimumDate());
}

} // namespace creel
