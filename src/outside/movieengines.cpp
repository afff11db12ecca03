#include "outside/moviecontrol.h"

MovieEngines &MovieEngines::real()
{
    // Filled in by the Flash player host.
    struct NoEngines final : MovieEngines {
        std::unique_ptr<MovieEngine> create(ShockwaveFlash *) override { return nullptr; }
    };
    static NoEngines engines;
    return engines;
}
