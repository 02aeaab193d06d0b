// SPDX-License-Identifier: GPL-3.0-or-later
// The settings the program keeps: every key reads its fallback from a fresh file, reads back
// what was written, through a fresh look at the file, and each key is spelled once.
#include "CoreKit.h"
#include "data/SettingKeys.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace creel;

class TestSettingKeys : public QObject {
    Q_OBJECT
private slots:
    void everyKeyRoundTrips();
    void aValueOfAnotherTypeReadsAsTheFallback();
};

namespace {

// A value of the key's type that is not its fallback.
int another(int fallback)
{
    return fallback + 7;
}
QString another(const QString& fallback)
{
    return fallback + QStringLiteral("/Bass Ñ 2026");
}
QStringList another(const QStringList& fallback)
{
    return fallback + QStringList{"Gift card"};
}
QDateTime another(const QDateTime&)
{
    return QDateTime(QDate(2026, 12, 14), QTime(18, 30), Qt::UTC);
}

} // namespace

void TestSettingKeys::everyKeyRoundTrips()
{
    QTemporaryDir folder;
    QSet<QString> names;
    settings::forEachKey([&](const auto& key) {
        QVERIFY2(!names.contains(key.name), key.name);
        names.insert(key.name);
        QCOMPARE(settings::read(folder.path(), key), key.fallback);
        const auto written = another(key.fallback);
        settings::write(folder.path(), key, written);
        QCOMPARE(settings::read(folder.path(), key), written);
    });
    // The file holds them under the names earlier versions wrote, so that those settings stay.
    QVERIFY(names.contains("Ledger/SeasonStartMonth"));
    QVERIFY(names.contains("maintenance/savesSinceBackup"));
}

void TestSettingKeys::aValueOfAnotherTypeReadsAsTheFallback()
{
    QTemporaryDir folder;
    ProgramSettings(folder.path()).setValue("maintenance/lastBackup", "not a time");
    ProgramSettings(folder.path()).setValue("Statistics/MinimumDays", QStringList{"a", "b"});
    QCOMPARE(settings::read(folder.path(), settings::lastBackup), QDateTime());
    QCOMPARE(settings::read(folder.path(), settings::minimumDays), settings::minimumDays.fallback);
}

QTEST_GUILESS_MAIN(TestSettingKeys)
#include "tst_settingkeys.moc"
