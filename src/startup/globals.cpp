/*
 * Defines the shared start-up strings and builds the settings object on its first use; the reset
 * drops it so the next Registry() call builds a fresh one.
 */
#include "startup/globals.h"

#include "outside/registryaccess.h"

#include <memory>

QString ReaderPath;
QString BrowseTarget;

namespace {
std::unique_ptr<RegistryAccess> &registryObject()
{
    static std::unique_ptr<RegistryAccess> object;
    return object;
}
} // namespace

RegistryAccess &Registry()
{
    auto &object = registryObject();
    if (!object)
        object = std::make_unique<RegistryAccess>();
    return *object;
}

void resetRegistryForTesting()
{
    registryObject().reset();
}
