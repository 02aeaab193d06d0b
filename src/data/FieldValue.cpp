// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FieldValue.h"

#include "data/StoreError.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace creel {
namespace money {

std::optional<qint64> parse(const QString& input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    // Only one leading sign is taken; a second sign fails the digit test below.
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    qint64 whole = 0;
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    bool seenDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.')) {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        // Only ASCII 0-9 pass; isDigit alone would accept digits of other scripts, whose code
        // points lie above '9'.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        seenDigit = true;
        const int digit = c.unicode() - '0';
        if (!seenPoint) {
            // Stops before whole * scale plus a fraction could pass the qint64 range, giving no
            // value instead of wrapping.
            if (whole > (std::numeric_limits<qint64>::max() / scale - 9) / 10)
                return std::nullopt;
            whole = whole * 10 + digit;
        } else if (fractionDigits < 4) {
            fraction = fraction * 10 + digit;
            ++fractionDigits;
        } else if (fractionDigits == 4) {
            roundUp = digit >= 5;
            ++fractionDigits;
        }
    }
    // A sign or a point alone, such as "-" or ".", has no digit and gives no value.
    if (!seenDigit)
        return std::nullopt;
    // Short fractions are padded to four places: "12.5" has fraction 5 with one digit, raised to
    // 5000, so the value is 125000.
    for (int d = std::min(fractionDigits, 4); d < 4; ++d)
        fraction *= 10;
    qint64 value = whole * scale + fraction + (roundUp ? 1 : 0);
    // Rounding was applied to the magnitude, so negative amounts round away from zero too.
    return negative ? -value : value;
}

QString format(qint64 amount)
{
    // Written by hand into a buffer: every money field of every row read passes here.
    const bool negative = amount < 0;
    // Negating amount+1 and then adding one back avoids overflow for the smallest qint64.
    quint64 magnitude = negative ? quint64(-(amount + 1)) + 1 : quint64(amount);
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    quint64 fraction = magnitude % scale;
    magnitude /= scale;
    // Cents always show; the third and fourth decimals only when they are not zero.
    int digits = 4;
    // Example: -1230 has fraction 1230, which is trimmed once to 123 with three digits and written
    // as "-0.123".
    while (digits > 2 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    for (int d = 0; d < digits; ++d) {
        *--p = char('0' + fraction % 10);
        fraction /= 10;
    }
    *--p = '.';
    // do-while writes a zero for the whole part of amounts under one unit.
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *--p = '-';
    return QString::fromLatin1(p, end - p);
}

QString formatCents(qint64 amount)
{
    const bool negative = amount < 0;
    const quint64 magnitude = negative ? quint64(-(amount + 1)) + 1 : quint64(amount);
    // Example: 125050 gives 1251 cents, "12.51"; -40 gives 0 cents and, by the check below, "0.00"
    // without a sign.
    const quint64 cents = (magnitude + 50) / 100; // half a cent rounds away from zero
    const QString text =
        QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    return negative && cents != 0 ? QLatin1Char('-') + text : text;
}

} // namespace money

namespace fieldvalue {
namespace {

// "2026-05-14" read without the general date parser, which costs more than the rest of a
// row together.
QDate parseIsoDate(const QString& text)
{
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return {};
    const auto number = [&text](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            // -1 marks a non-digit, because a real part is never negative.
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    // QDate makes an impossible day, such as a 30th of February, invalid, so callers test isValid.
    return QDate(year, month, day);
}

[[noreturn]] void refuse(const FieldSchema& field, const QString& text, const QString& what)
{
    throw StoreError(QStringLiteral("The field \"%1\" needs %2; \"%3\" is not one.")
                         .arg(field.name, what, text));
}

} // namespace

QVariant fromStorage(FieldKind kind, QVariant stored)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    switch (kind) {
    case FieldKind::Date: {
        const QDate date = stored.typeId() == QMetaType::QString
                               ? parseIsoDate(*static_cast<const QString*>(stored.constData()))
                               : QDate();
        // Stored text that is not such a date is handed back as text rather than lost.
        return date.isValid() ? QVariant(date) : QVariant(stored.toString());
    }
    case FieldKind::Number:
        return stored.toDouble();
    case FieldKind::Amount:
        return amountText(stored.toDouble());
    case FieldKind::Money:
        // Only integer storage is formatted as money; other stored types fall through to the text
        // conversion below.
        if (stored.typeId() == QMetaType::LongLong)
            return money::format(stored.toLongLong());
        break;
    default:
        break;
    }
    // Text as stored is handed on as it is: every text field of every row read passes here.
    return stored.typeId() == QMetaType::QString ? std::move(stored) : QVariant(stored.toString());
}

QVariant toStorage(const FieldSchema& field, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // Empty text means an empty field for every kind, before any kind-specific check.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return {};

    switch (field.kind) {
    case FieldKind::Date: {
        QDate date = value.toDate();
        // Text must be ISO yyyy-MM-dd after trimming, or it is refused; a non-text value that does
        // not convert to a date is stored as NULL instead.
        if (value.typeId() == QMetaType::QString) {
            date = QDate::fromString(value.toString().trimmed(), Qt::ISODate);
            if (!date.isValid())
                refuse(field, value.toString(), QStringLiteral("a date"));
        }
        if (!date.isValid())
            return {};
        return date.toString(Qt::ISODate);
    }
    case FieldKind::Number:
    case FieldKind::Amount: {
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
            value.typeId() == QMetaType::LongLong)
            return value.toDouble();
        const QString text = value.toString();
        if (text.trimmed().isEmpty())
            return {};
        bool ok = false;
        // The C locale fixes the point as the decimal separator whatever the user's locale;
        // infinities and NaN are refused.
        const double number = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok || !std::isfinite(number))
            refuse(field, text, QStringLiteral("a number"));
        return number;
    }
    case FieldKind::Money: {
        // A double is scaled and rounded to the nearest ten-thousandth: 12.34567 becomes 123457.
        if (value.typeId() == QMetaType::Double)
            return qint64(std::llround(value.toDouble() * money::scale));
        const QString text = value.toString();
        if (text.trimmed().isEmpty())
            return {};
        const auto amount = money::parse(text);
        if (!amount)
            refuse(field, text, QStringLiteral("an amount of money"));
        return *amount;
    }
    case FieldKind::DateKey: {
        const QString text = value.toString();
        // Exactly eight ASCII digits are required; they are not checked as a real date.
        static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
        if (!eightDigits.match(text).hasMatch())
            refuse(field, text, QStringLiteral("a date key of eight digits"));
        return text;
    }
    default:
        // Text and the other kinds are stored as their string form.
        return value.toString();
    }
}

QVariant dateKey(const QVariant& date)
{
    const QDate day =
        date.typeId() == QMetaType::QDate ? date.toDate() : parseIsoDate(date.toString());
    // A QDate and the ISO text of the same day give the same eight-digit key; anything unreadable
    // gives no value.
    return day.isValid() ? QVariant(day.toString(QStringLiteral("yyyyMMdd"))) : QVariant();
}

QString amountText(double amount)
{
    // Whole cents show with two decimals; anything finer is kept as it is, never rounded
    // away on a screen that may save it back.
    const double cents = amount * 100;
    // Example: 15.5 gives 1550 cents, a whole number, so "15.50"; 0.125 gives 12.5 cents, so
    // "0.125". The 1e15 bound keeps cents where doubles hold whole numbers exactly.
    if (std::isfinite(cents) && std::abs(cents) < 1e15 && cents == std::round(cents))
        return QString::number(amount, 'f', 2);
    return QString::number(amount, 'g', 15);
}

QString dateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // A short format such as "d/M/yy" becomes "d/M/yyyy"; one that already has yyyy is left alone.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString dateText(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, dateFormat(locale));
}

QString displayText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return dateText(value.toDate());
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

} // namespace fieldvalue
} // namespace creel
