// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopAddress.h"

#include <QRegularExpression>

namespace creel::desktop {
namespace {

// Used by both webAddress and mailAddress on the trimmed text, so only whitespace or control
// characters inside it cause a refusal; a tab or line break in the middle refuses the whole
// address.
bool hasBlankOrControl(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

} // namespace

CheckedAddress webAddress(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {{}, QStringLiteral("There is no web address to open.")};
    const QString refusal =
        QStringLiteral("\"%1\" is not a web address that can be opened.\nOnly addresses of web "
                       "pages (http or https) are opened.")
            .arg(text);
    if (hasBlankOrControl(text))
        return {{}, refusal};
    // A scheme is letters before a colon; "host:8080" is a host with its port.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    const auto match = scheme.match(text);
    QString full = text;
    if (match.hasMatch()) {
        const QString name = match.captured(1).toLower();
        if (name != QLatin1String("http") && name != QLatin1String("https"))
            return {{}, refusal};
    } else {
        full = QStringLiteral("http://") + text;
    }
    const QUrl url(full, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {{}, refusal};
    return {url, {}};
}

CheckedAddress mailAddress(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {{}, QStringLiteral("There is no e-mail address.")};
    // The first @ must come after the first character and before the last one, so "@host" and
    // "name@" are refused. Any further @ signs after the first are not checked here.
    const int at = text.indexOf(QLatin1Char('@'));
    if (hasBlankOrControl(text) || at <= 0 || at == text.size() - 1)
        return {{}, QStringLiteral("\"%1\" is not an e-mail address.").arg(text)};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the text literally as the path, so a ? in it stays part of the path and
    // cannot start a query.
    url.setPath(text, QUrl::DecodedMode);
    return {url, {}};
}

} // namespace creel::desktop
