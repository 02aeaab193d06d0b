#pragma once

#include <QDateEdit>

namespace creel {

class Clock;

// A date picker that can also show no date, for records whose date field is empty.
// Dates read in the locale's short date form with the full year.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    bool isEmpty() const { return date() == minimumDate(); }
    void clear() override;
    // Where "today" comes from: an empty picker opens its calendar on today's month.
    void setClock(const Clock* clock) { m_clock = clock; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Clock* m_clock = nullptr;
};

} // namespace creel
