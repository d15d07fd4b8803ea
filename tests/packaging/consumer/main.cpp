// One use of each installed library, as a game of someone else's would make it.
#include "components/Version.h"
#include "engine/core/Vec3.h"
#include "framework/event/Signal.h"
#include "utility/extension/Base64.h"

#include <cstdint>
#include <cstdio>
#include <vector>

int main() {
    // The vector (0, 3, 4) has length 5, so z becomes 4 / 5 = 0.8.
    const Engine::Vec3 up = Engine::Vec3(0, 3, 4).Normalized();
    int heard = 0;
    Vesk::Event::Signal<int> scored;
    scored.AddListener([&](int points) { heard += points; });
    scored.Dispatch(5);
    const std::vector<std::uint8_t> bytes{'p', 'o', 't'};
    const std::string text = Orlo::Extension::Base64::Encode(bytes);
    // Parts compare as numbers, so 10 is above 9; as text, 1.10.0 would sort first.
    const bool newer = Version("1.10.0") > Version("1.9.2");
    std::printf("engine %.1f, framework %d, utility %s, components %s\n", up.z, heard, text.c_str(),
                newer ? "newer" : "older");
    // Zero only if all four results hold, since && binds tighter than the conditional.
    return up.z == 0.8f && heard == 5 && text == "cG90" && newer ? 0 : 1;
}
