// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/RecordRules.h"

#include "platform/Services.h"

namespace creel::recordrules {

// Shared checks and wording for New, Edit and Delete; each message is shown through the given
// MessageService over the given window.
bool mayDelete(MessageService& messages, QWidget* window, int count, const QString& noun)
{
    // With a count of 2 or more Delete may go on; with 1, 0 or less the warning names the noun
    // twice and Delete stops.
    if (count > 1)
        return true;
    messages.warn(window, QStringLiteral("This %1 can not be deleted.\nYou can edit this %1.\n"
                                         "At least one record has to be present at all times.")
                              .arg(noun));
    return false;
}

void nothingToEdit(MessageService& messages, QWidget* window, const QString& noun,
                   const QString& ownWords)
{
    messages.warn(
        window, ownWords.isEmpty()
                    ? QStringLiteral("There is no %1 to edit yet; press New to add one.").arg(noun)
                    : ownWords);
}

QString deleteQuestion(const QString& what)
{
    // What is inserted as given, with a blank before the question mark: "Trip 3" gives "Are you
    // sure you want to delete Trip 3 ?".
    return QStringLiteral("Are you sure you want to delete ") + what + QStringLiteral(" ?");
}

bool confirmDelete(MessageService& messages, QWidget* window, const QString& question,
                   const QString& title)
{
    return messages.askYesNo(window, MessageService::Icon::Question, question, title);
}

} // namespace creel::recordrules
