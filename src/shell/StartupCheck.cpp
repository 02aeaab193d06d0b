// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/StartupCheck.h"

#include "data/DatabaseCheck.h"
#include "data/Schema.h"
#include "shell/UpgradeAtStart.h"
#include "widgets/FailureLatch.h"

namespace creel {

int checkDatabases(const Services& services)
{
    int failed = 0;
    const std::pair<QString, const DatabaseSchema*> files[] = {
        {services.logDatabase(), &schema::logDatabase()},
        {services.vaultDatabase(), &schema::vaultDatabase()}};
    for (const auto& [path, schema] : files) {
        int version = 0;
        const QString problem = databaseProblem(path, *schema, version);
        if (!problem.isEmpty()) {
            services.messages->show(nullptr, MessageService::Icon::Critical, problem);
            ++failed;
        } else if (version) {
            // It opens, and what this version knows of it works; the user is told once.
            services.messages->show(nullptr, MessageService::Icon::Warning,
                                    schema::newerFileText(path, version));
        } else if (schema == &schema::logDatabase()) {
            // A file of an earlier version gets the tables added since. One that cannot be
            // upgraded still works: each table is made when it is first written.
            const auto warn = [&services](const QString& text) {
                services.messages->show(nullptr, MessageService::Icon::Warning, text);
            };
            guardedBy(warn, [&] {
                if (const QString failure = upgradeAtStart(path); !failure.isEmpty())
                    warn(failure);
            });
        }
    }
    return failed;
}

} // namespace creel
