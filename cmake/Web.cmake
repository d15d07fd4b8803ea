# The browser build's dependencies, all from Debian: scripts/web fills TUMBLEPOT_WEB_DEPS with
# Bullet built from its source package and links to the header-only libraries' folders.
# Without threads (no SharedArrayBuffer, so any static host serves the page), every target
# builds with TUMBLEPOT_NO_THREADS: saves are written on the caller, pool jobs run on the
# main thread (engine/core/SaveWriter, TaskPool).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "TUMBLEPOT_WEB needs the Emscripten toolchain: use the web preset (scripts/web)")
endif()
set(TUMBLEPOT_WEB_DEPS "" CACHE PATH "Dependencies built for the browser by scripts/web")
foreach(need prefix/lib/libBulletDynamics.a include/fmt include/spdlog include/nlohmann include/stb)
  if(NOT EXISTS "${TUMBLEPOT_WEB_DEPS}/${need}")
    message(FATAL_ERROR "${TUMBLEPOT_WEB_DEPS}/${need} is missing: build with scripts/web")
  endif()
endforeach()

# JavaScript exceptions: the engine reports bad input by throwing and catching.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A coroutine that awaits another hands over by a tail call (symmetric transfer); WebAssembly
# has tail calls as a feature of its own, in every current browser.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
add_compile_definitions(TUMBLEPOT_WEB=1 TUMBLEPOT_NO_THREADS=1)
# Emscripten's libc++ 13 lacks parts of C++20 the code uses (coroutines under their final
# names, std::bit_cast, floating-point <charconv>): engine/web/compat adds them.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/engine/web/compat)

add_library(Threads::Threads INTERFACE IMPORTED)
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${TUMBLEPOT_WEB_DEPS}/include)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY=1 SPDLOG_FMT_EXTERNAL=1 SPDLOG_NO_THREAD_ID=1)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TUMBLEPOT_WEB_DEPS}/include)
add_library(tp_web_stb INTERFACE IMPORTED)
target_include_directories(tp_web_stb SYSTEM INTERFACE ${TUMBLEPOT_WEB_DEPS}/include/stb)

add_library(tp_bullet INTERFACE)
target_include_directories(tp_bullet SYSTEM INTERFACE ${TUMBLEPOT_WEB_DEPS}/prefix/include)
# Dependents before dependencies, for the static link.
foreach(lib BulletDynamics BulletCollision LinearMath)
  target_link_libraries(tp_bullet INTERFACE ${TUMBLEPOT_WEB_DEPS}/prefix/lib/lib${lib}.a)
endforeach()
