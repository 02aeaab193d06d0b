// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateEdit>
#include <QString>

namespace creel {

class Clock;
class MessageService;

// A date picker that can also show no date, for records whose date field is empty.
// Dates read in the locale's short date form with the full year.
//
// A date can be typed whole, as people write dates: the locale's own short form, ISO, or
// with the month named ("12 Apr 2025"); where the locale's form and another clash
// (4/12/2025 under a day-first locale), the locale's order wins. The typed text is read
// when the box is left, on Enter, or when its record is saved; a text that is no date is
// refused with a message naming the box, and the box shows the date it had. The arrow keys
// and the calendar step the date as before.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    bool isEmpty() const { return date() == minimumDate(); }
    void clear() override;
    // Where "today" comes from: an empty picker opens its calendar on today's month, and
    // two-digit years are placed around it.
    void setClock(const Clock* clock) { m_clock = clock; }
    // Where a refused text is said, and the box's name in the message.
    void setMessages(MessageService* messages, const QString& caption);

    // Reads what was typed into the box, if anything: the date it names, or the refusal
    // and the date the box had. Returns false when the text was refused.
    bool finishTyping();
    bool isTyping() const { return m_typing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    QDate today() const;
    QString shownText() const;
    void startTyping();
    void typeIntoText(QKeyEvent* event);

    const Clock* m_clock = nullptr;
    MessageService* m_messages = nullptr;
    QString m_caption;
    bool m_typing = false;
};

} // namespace creel
