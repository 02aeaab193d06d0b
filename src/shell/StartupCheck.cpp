#include "shell/StartupCheck.h"

#include "data/Connection.h"
#include "data/StoreError.h"

namespace creel {

int checkDatabases(const Services& services)
{
    int failed = 0;
    for (const QString& path : {services.logDatabase(), services.vaultDatabase()}) {
        try {
            Connection::open(path);
        } catch (const StoreError& e) {
            services.messages->show(nullptr, MessageService::Icon::Critical, e.message());
            ++failed;
        }
    }
    return failed;
}

} // namespace creel
