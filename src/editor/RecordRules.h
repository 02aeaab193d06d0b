// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace creel {

class MessageService;

// The rules New, Edit and Delete follow on every record screen, the record-editor pattern's
// and the vault's alike, with their words.
namespace recordrules {

// Delete keeps the last record, so that no screen ever opens on an empty table (an empty
// table has nothing to delete either). Says so and returns false when count is 1 or less.
bool mayDelete(MessageService& messages, QWidget* window, int count, const QString& noun);

// Edit on a list that holds nothing yet: the hint that names New, unless the screen words it
// itself.
void nothingToEdit(MessageService& messages, QWidget* window, const QString& noun,
                   const QString& ownWords = {});

// "Are you sure you want to delete " + what + " ?"
QString deleteQuestion(const QString& what);
// Asks the delete question under the screen's title; true for Yes.
bool confirmDelete(MessageService& messages, QWidget* window, const QString& question,
                   const QString& title = QStringLiteral("Delete Information"));

} // namespace recordrules
} // namespace creel
