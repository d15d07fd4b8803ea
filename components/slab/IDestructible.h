#pragma once

#include "components/slab/ClipType.h"

class IClip;

/// Something a clipper can cut: the slab.
class IDestructible {
public:
    virtual ~IDestructible() = default;
    virtual void ExecuteClip(const IClip& clip, ClipType clipType) = 0;
};
