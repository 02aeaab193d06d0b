// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopCalls.h"

#include "platform/DesktopAddress.h"

namespace creel::desktop {
namespace {

// Shared by both entry points. A refused address only brings up a warning with its refusal text,
// and the shell is never called. call is the ShellService member to use, reached through
// services.shell.
bool hand(const Services& services, QWidget* parent, const CheckedAddress& checked,
          bool (ShellService::*call)(const QString&), const FailureStyle& failure,
          const QString& defaultFailure)
{
    if (!checked.isOpenable()) {
        services.messages->warn(parent, checked.refusal);
        return false;
    }
    // The shell gets the fully encoded form, which QtShellService::openUrl and openMail parse and
    // check again.
    const QString address = checked.url.toString(QUrl::FullyEncoded);
    if ((services.shell->*call)(address))
        return true;
    // When the screen's failure text is empty, the encoded address fills the %1 of defaultFailure.
    // Otherwise the screen's own text is shown as it is, with the style's icon and title.
    services.messages->show(parent, failure.icon,
                            failure.text.isEmpty() ? defaultFailure.arg(address) : failure.text,
                            failure.title);
    return false;
}

} // namespace

bool openWebAddress(const Services& services, QWidget* parent, const QString& typed,
                    const FailureStyle& failure)
{
    return hand(services, parent, webAddress(typed), &ShellService::openUrl, failure,
                QStringLiteral("No web browser could be started for %1."));
}

bool sendMail(const Services& services, QWidget* parent, const QString& typed,
              const FailureStyle& failure)
{
    return hand(services, parent, mailAddress(typed), &ShellService::openMail, failure,
                QStringLiteral("No mail program could be started for %1."));
}

} // namespace creel::desktop
