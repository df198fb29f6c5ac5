/*
 * Holds the one installed Services, which services() hands out and setServices() replaces.
 */
#include "platform/services.h"

#include <QtGlobal>

namespace platform {

namespace {
Services *current = nullptr;
}

Services &services()
{
    Q_ASSERT_X(current, "platform::services", "no services installed");
    return *current;
}

void setServices(Services *services)
{
    current = services;
}

} // namespace platform
