// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace creel::desktop {

// An address typed by the user, checked before it goes to the desktop: either the URL to
// open, or why nothing opens.
struct CheckedAddress {
    QUrl url;
    QString refusal;
    bool isOpenable() const { return refusal.isEmpty(); }
};

// Web addresses open only as http or https; a bare host ("www.example.com/rooms") gets
// http://. Anything else (file paths, smb:, javascript:, mailto:) is refused.
CheckedAddress webAddress(const QString& typed);

// An e-mail address goes only as an encoded mailto: address, so that no part of it can
// add recipients, headers or a command.
CheckedAddress mailAddress(const QString& typed);

} // namespace creel::desktop
