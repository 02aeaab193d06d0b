#include "widgets/DatePicker.h"

#include "data/FieldValue.h"
#include "platform/Services.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QLocale>

namespace creel {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    // The day before the first date anyone fishes stands for "no date".
    setMinimumDate(QDate(1752, 9, 13));
    setSpecialValueText(QStringLiteral(" "));
    setDisplayFormat(fieldvalue::dateFormat());
    clear();
    calendarWidget()->installEventFilter(this);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    // The calendar of an empty picker would open on the month that stands for "no date".
    // Only the page moves: selecting a day would set it.
    if (watched == calendarWidget() && event->type() == QEvent::Show && isEmpty()) {
        const QDate today = m_clock ? m_clock->today() : QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::clear()
{
    setDate(minimumDate());
}

} // namespace creel
