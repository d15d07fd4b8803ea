#include "components/ui/ShowSystemInfo.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <sys/utsname.h>

std::string ShowSystemInfo::Describe() {
    std::string os = "Unknown";
    if (utsname u{}; uname(&u) == 0) os = std::string(u.sysname) + " " + u.release;
    // The desktop front end draws with OpenGL 3.3 core; the model layer cannot ask it.
    return "OpenGL 3.3-" + os;
}

void ShowSystemInfo::OnFirstFrame() {
    if (auto* text = Owner().GetComponent<Engine::Text>()) text->SetText(Describe());
}
