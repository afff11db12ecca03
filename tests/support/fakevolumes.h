#pragma once

#include "outside/volumes.h"

// A mount table a test writes itself, to put in place with ScopedSeam<Volumes>.
class FakeVolumes final : public Volumes {
public:
    QList<Volume> list;
    QList<Volume> mounted() override { return list; }
};
