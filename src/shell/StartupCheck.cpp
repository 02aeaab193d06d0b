#include "shell/StartupCheck.h"

#include "data/DatabaseCheck.h"
#include "data/Schema.h"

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
        }
    }
    return failed;
}

} // namespace creel
