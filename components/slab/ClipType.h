#pragma once

/// What a clipper does to a slab: restore material (within the touched blocks) or cut it away.
enum class ClipType { Add = 0, Sub = 1 };
