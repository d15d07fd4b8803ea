#include "engine/core/Log.h"

int main() {
    Engine::Log::Info("tumblepot");
    return 0;
}
