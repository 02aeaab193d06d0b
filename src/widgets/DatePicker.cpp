// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DatePicker.h"

#include "data/FieldValue.h"
#include "data/TypedText.h"
#include "platform/Services.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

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

void DatePicker::setMessages(MessageService* messages, const QString& caption)
{
    m_messages = messages;
    m_caption = caption;
}

QDate DatePicker::today() const
{
    return m_clock ? m_clock->today() : QDate::currentDate();
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    // The calendar of an empty picker would open on the month that stands for "no date".
    // Only the page moves: selecting a day would set it.
    if (watched == calendarWidget() && event->type() == QEvent::Show && isEmpty()) {
        const QDate now = today();
        calendarWidget()->setCurrentPage(now.year(), now.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::clear()
{
    m_typing = false;
    setDate(minimumDate());
}

QValidator::State DatePicker::validate(QString& input, int& pos) const
{
    // While a date is typed the text is the user's; it is read as a whole at the end.
    if (m_typing)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

QString DatePicker::shownText() const
{
    return isEmpty() ? specialValueText() : textFromDateTime(dateTime());
}

void DatePicker::startTyping()
{
    if (m_typing)
        return;
    m_typing = true;
    // Over an empty box the blank that stands for "no date" goes first.
    if (isEmpty())
        lineEdit()->clear();
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool text = !command && !event->text().isEmpty() && event->text().at(0).isPrint();
    const bool erase = !command && (key == Qt::Key_Backspace || key == Qt::Key_Delete);
    if (text || erase) {
        // Typed letters go into the text as a line edit takes them, never into the date's
        // parts one by one, which turned 4/12/2025 typed over a date into 5/12/2025.
        startTyping();
        typeIntoText(event);
        return;
    }
    if (m_typing) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            finishTyping();
            event->accept();
            return;
        case Qt::Key_Escape:
            // The date the box had comes back; a second Escape is the window's.
            m_typing = false;
            lineEdit()->setText(shownText());
            event->accept();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            typeIntoText(event);
            return;
        default:
            // Up, Down and the rest step from the date the text names.
            if (!finishTyping())
                return;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DatePicker::typeIntoText(QKeyEvent* event)
{
    // The date edit selects a whole part of the date whenever the cursor moves and reads the
    // text part by part as it changes: neither may see the text while it is typed.
    const QSignalBlocker quiet(lineEdit());
    QCoreApplication::sendEvent(lineEdit(), event);
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    // Only the arrow opens the calendar. Elsewhere the date edit takes a press on the text's
    // frame for its step-down button and moved the date back a day at a click.
    QStyleOptionComboBox arrow;
    arrow.initFrom(this);
    arrow.editable = true;
    arrow.subControls = QStyle::SC_All;
    const QRect place =
        style()->subControlRect(QStyle::CC_ComboBox, &arrow, QStyle::SC_ComboBoxArrow, this);
    if (place.contains(event->position().toPoint())) {
        QDateEdit::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    finishTyping();
    QDateEdit::focusOutEvent(event);
}

bool DatePicker::finishTyping()
{
    if (!m_typing)
        return true;
    m_typing = false;
    const QString typed = lineEdit()->text().trimmed();
    const QLocale locale;
    // An invalid date stands for a text that names none; a box emptied by hand has no date.
    QDate day = minimumDate();
    if (!typed.isEmpty()) {
        day = locale.toDate(typed, fieldvalue::dateFormat(locale));
        if (!day.isValid())
            day = typed::readDate(typed, typed::localeOrder(locale), today(), locale)
                      .value_or(QDate());
    }
    const bool read = day.isValid() && day >= minimumDate() && day <= maximumDate();
    setDate(read ? day : date());
    // setDate leaves the text alone when the date stays: the text shows the date held.
    lineEdit()->setText(shownText());
    if (read)
        return true;
    if (m_messages) {
        const QDate example = today();
        const QString why = QStringLiteral("\"%1\" in the box %2 is not a date.\nType a date "
                                           "such as %3 or %4.")
                                .arg(typed, m_caption, fieldvalue::dateText(example),
                                     QLocale(QLocale::English)
                                         .toString(example, QStringLiteral("d MMM yyyy")));
        // Said once the focus has moved on: a message box opened inside the change of focus
        // would take the focus in the middle of it.
        QTimer::singleShot(0, this, [this, why] { m_messages->warn(this, why); });
    }
    return false;
}

} // namespace creel
