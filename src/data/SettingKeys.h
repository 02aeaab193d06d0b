// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/ProgramSettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

// Every setting the program keeps in creelwise.ini, with its type and the value it has
// before the user chooses one: the one place a key is spelled. A use site reads and writes
// through read() and write() below; where a value read back must lie in a range, the use
// site checks it, since another program (or the user) may have edited the file.
namespace creel::settings {

template <typename T> struct Key {
    const char* name;
    T fallback;
};

// The month a fishing season starts in, 1 to 12.
inline const Key<int> seasonStartMonth{"Ledger/SeasonStartMonth", 1};
// The words of the Type field of a winning that count as money, not as a prize.
inline const Key<QStringList> moneyTypes{"Ledger/MoneyTypes",
                                         {QStringLiteral("Money"), QStringLiteral("Cash"),
                                          QStringLiteral("Check"), QStringLiteral("Cheque")}};
// Groups of fewer days than this are greyed in the statistics.
inline const Key<int> minimumDays{"Statistics/MinimumDays", 3};
// The length of the solunar periods, in minutes.
inline const Key<int> majorMinutes{"Solunar/MajorMinutes", 60};
inline const Key<int> minorMinutes{"Solunar/MinorMinutes", 30};
// The hours a tournament day is fished, "HH:mm"; empty for the whole day.
inline const Key<QString> fishingStart{"Solunar/FishingStart", QString()};
inline const Key<QString> fishingEnd{"Solunar/FishingEnd", QString()};
// How fish are weighed and measured: "lb" (decimal pounds), "lb-oz" or "kg".
inline const Key<QString> catchUnits{"Catches/Units", QStringLiteral("lb")};
// The folder the last file dialog was left in.
inline const Key<QString> lastFolder{"Dialogs/LastFolder", QString()};
// The last backup: when, where, and the records saved since.
inline const Key<QDateTime> lastBackup{"maintenance/lastBackup", QDateTime()};
inline const Key<QString> lastBackupFolder{"maintenance/lastBackupFolder", QString()};
inline const Key<int> savesSinceBackup{"maintenance/savesSinceBackup", 0};
// The group under which the import keeps, per table, the field each column header was
// matched to last time ("Import/Tournament/<header in hex>").
inline constexpr char importMappingGroup[] = "Import/";

template <typename T> T read(const QSettings& settings, const Key<T>& key)
{
    const QVariant value = settings.value(QLatin1String(key.name));
    return value.isValid() && value.canConvert<T>() ? value.value<T>() : key.fallback;
}

template <typename T> T read(const QString& programFolder, const Key<T>& key)
{
    return read(ProgramSettings(programFolder), key);
}

template <typename T> void write(QSettings& settings, const Key<T>& key, const T& value)
{
    settings.setValue(QLatin1String(key.name), QVariant::fromValue(value));
}

template <typename T> void write(const QString& programFolder, const Key<T>& key, const T& value)
{
    ProgramSettings settings(programFolder);
    write(settings, key, value);
}

// Calls visit(key) for every key above, for checks that cover them all.
template <typename Visit> void forEachKey(Visit visit)
{
    visit(seasonStartMonth);
    visit(moneyTypes);
    visit(minimumDays);
    visit(majorMinutes);
    visit(minorMinutes);
    visit(fishingStart);
    visit(fishingEnd);
    visit(lastFolder);
    visit(lastBackup);
    visit(lastBackupFolder);
    visit(savesSinceBackup);
}

} // namespace creel::settings
