#pragma once

#include "game/core/Singleton.h"

/// A service without members, kept for code that reaches it by name.
class MathHelper : public Singleton<MathHelper> {};
