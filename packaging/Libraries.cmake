# The three libraries and the engine under them, installed as static libraries with their
# public headers and a CMake package:
#   find_package(Tumblepot CONFIG REQUIRED COMPONENTS framework utility components)
# gives Tumblepot::engine, Tumblepot::framework, Tumblepot::utility, Tumblepot::components and
# Tumblepot::framework_ui (the window framework, which sits on the components).
include(CMakePackageConfigHelpers)

set(tp_engine_libs engine_core engine_physics engine_animation engine_render engine_ui engine_services)
set(tp_exported ${tp_engine_libs} engine framework framework_ui utility components tp_bullet)
foreach(lib IN LISTS tp_exported)
  string(REGEX REPLACE "^tp_" "" name ${lib})
  set_target_properties(${lib} PROPERTIES EXPORT_NAME ${name})
endforeach()
install(TARGETS ${tp_exported} EXPORT TumblepotTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libraries
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tumblepot)
install(EXPORT TumblepotTargets NAMESPACE Tumblepot:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tumblepot
  COMPONENT libraries)

# Public headers: every header of a library folder but those that show Bullet (the physics
# stays behind its pimpl) or the physics world's inside; the engine's desktop and browser layers belong to
# the program. A test compiles every installed header against the installed tree, so a
# public header that needs an internal one fails there.
function(tp_install_headers folder)
  file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(h IN LISTS headers)
    if(h MATCHES "^engine/(desktop|web)/" OR h MATCHES "Impl\\.h$" OR (h MATCHES "^framework/debug/" AND NOT TUMBLEPOT_DEBUG_PANEL))
      continue()
    endif()
    file(STRINGS ${PROJECT_SOURCE_DIR}/${h} bullet REGEX "#include <(bt|Bullet|LinearMath)" LIMIT_COUNT 1)
    if(bullet)
      continue()
    endif()
    get_filename_component(dir ${h} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/${h} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tumblepot/${dir}
      COMPONENT libraries)
  endforeach()
endfunction()
foreach(folder engine framework utility components)
  tp_install_headers(${folder})
endforeach()

configure_package_config_file(TumblepotConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/TumblepotConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tumblepot)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TumblepotConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TumblepotConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/TumblepotConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tumblepot COMPONENT libraries)
