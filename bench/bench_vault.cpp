// SPDX-License-Identifier: GPL-3.0-or-later
// The vault with 1,000 cards and 1,000 persons: Login (one Argon2id derivation and the
// unwrapping of the data key), opening every record, and a password change that seals
// them all again. Goal: the change under 2 s.
#include "data/DeliveredDatabases.h"
#include "vault/Vault.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace creel;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    delivered::create(dir.path(), QStringLiteral("kelp"));
    const QString log = dir.filePath(QStringLiteral("creeldb3.mdb"));
    const QString pass = dir.filePath(QStringLiteral("pass2.mdb"));
    {
        Vault vault(log, pass);
        vault.unlock("kelp");
        for (int i = 0; i < 1000; ++i) {
            vault.add(Vault::Table::Card,
                      {"Visa", QString::number(4111111111000000LL + i), "737", "04", "2027"});
            vault.add(Vault::Table::Personal, {QStringLiteral("Angler %1").arg(i), "1 Dock St", "",
                                               "Florence", "AL", "35630", "angler@example.com"});
        }
    }
    Vault vault(log, pass);
    QElapsedTimer timer;
    timer.start();
    vault.unlock("kelp");
    const double login = timer.nsecsElapsed() / 1e6;
    timer.restart();
    const int cards = int(vault.records(Vault::Table::Card).size());
    const int persons = int(vault.records(Vault::Table::Personal).size());
    const double open = timer.nsecsElapsed() / 1e6;
    timer.restart();
    vault.changePassword("Spinnerbait");
    const double change = timer.nsecsElapsed() / 1e6;
    std::printf("login %.1f ms; %d cards and %d persons opened in %.1f ms; "
                "password change %.1f ms\n",
                login, cards, persons, open, change);
    return 0;
}
