// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/StartupCheck.h"

#include "data/DatabaseCheck.h"
#include "data/Schema.h"
#include "data/SchemaSteps.h"
#include "data/StoreError.h"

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
            try {
                schema::upgradeLogDatabase(path);
            } catch (const StoreError& e) {
                services.messages->show(nullptr, MessageService::Icon::Warning, e.message());
            }
        }
    }
    return failed;
}

} // namespace creel
