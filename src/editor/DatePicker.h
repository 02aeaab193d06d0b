#pragma once

#include <QDateEdit>

namespace creel {

// A date picker that can also show no date, for records whose date field is empty.
// Dates read in the locale's short date form with the full year.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    bool isEmpty() const { return date() == minimumDate(); }
    void clear() override;
};

} // namespace creel
