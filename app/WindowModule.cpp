/*
 * Finds the window front end's shared library from the path of the running executable, loads it
 * and asks its factory for the front end object. OpenForDisplay chains Locate and Load, then asks
 * the loaded front end whether a display can be opened. Failures come back as nullptr with the
 * reason in `error`, which is left untouched on success.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <map>
#include <memory>

std::filesystem::path WindowModule::Locate() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.is_absolute()) return {};
    const std::filesystem::path beside = exe.parent_path() / FileName;
    const std::filesystem::path installed = exe.parent_path().parent_path() / "lib" / "tumblepot" / FileName;
    // Anything that exists beside the executable wins over the installed copy, even if it is not a
    // regular file; Load then rejects it.
    if (!std::filesystem::exists(beside, ec) && std::filesystem::is_regular_file(installed, ec)) return installed;
    return beside;
}

WindowFrontEnd* WindowModule::Load(const std::filesystem::path& file, std::string& error) {
    // The module holds code the process may still run at exit (atexit hooks of the window
    // library), so it is never closed; one front end per file serves every run.
    static std::map<std::filesystem::path, std::unique_ptr<WindowFrontEnd>> loaded;
    if (auto it = loaded.find(file); it != loaded.end()) return it->second.get();
    const std::string name = file.string();
    auto fail = [&](const std::string& why) -> WindowFrontEnd* {
        error = "the window front end " + name + " " + why + "; --headless still works without it";
        return nullptr;
    };
    // Only an absolute path: dlopen searches its library path for a bare name.
    if (!file.is_absolute()) return fail("is not an absolute path");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail("is missing");
    // RTLD_NOW binds the module's functions here, so one that needs a missing symbol fails with a
    // message now and not in the middle of a run.
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        return fail(std::string("does not load: ") + (why ? why : "unknown error"));
    }
    auto factory = reinterpret_cast<WindowFrontEnd::Factory>(::dlsym(handle, WindowFrontEnd::FactoryName));
    if (!factory) return fail(std::string("has no ") + WindowFrontEnd::FactoryName);
    // The factory answers null when it refuses the interface version passed to it.
    std::unique_ptr<WindowFrontEnd> frontEnd(factory(WindowFrontEnd::InterfaceVersion));
    if (!frontEnd) return fail("was built for another version of tumblepot");
    // Only a success is remembered, so a failed load is tried again on the next call.
    return (loaded[file] = std::move(frontEnd)).get();
}

WindowFrontEnd* WindowModule::OpenForDisplay(std::string& error) {
    WindowFrontEnd* window = Load(Locate(), error);
    if (window && !window->DisplayAvailable()) {
        error = "no display found; run with --headless to run without a window";
        return nullptr;
    }
    return window;
}
