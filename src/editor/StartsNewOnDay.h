// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDate;

namespace creel {

// A window that can start a new record on a given day (the schedule, the reminders): the
// date calendar hands it the chosen day through this call.
class StartsNewOnDay {
public:
    enum class Outcome {
        Started,       // a new record is pending, dated that day
        RecordPending, // the user is still writing a record there; nothing changed
        Failed,        // New failed and said why
    };
    virtual ~StartsNewOnDay() = default;
    virtual Outcome startNewOnDay(const QDate& day) = 0;
};

} // namespace creel
