/*
 * Gives the state switches a common base whose SetValue ignores its value.
 */
#include "framework/components/StateCtrl.h"

namespace Vesk {

void StateCtrl::SetValue(int) {}

}  // namespace Vesk
