// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QStringList>
#include <optional>

namespace creel {

class FormScreen;

// Tournament expenses (frmExpenses): the expense amounts (schema::expenseFields) of each
// scheduled tournament and their total, which Save adds up. The amounts are fields of the
// tournament's own record.
FormScreen* makeExpensesScreen(const Services& services);

// The exact sum of the amounts typed with "." as the decimal point, in ten-thousandths;
// none when an amount is empty, not a number or the sum leaves the money range.
std::optional<qint64> addThemUp(const QStringList& amounts);

} // namespace creel
