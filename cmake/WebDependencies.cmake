# The browser build: zlib, SDL2, SDL2_ttf, SDL2_mixer, FreeType and Bullet come from TK_WEB_DEPS (built
# by web/deps.sh from Debian's sources); the header-only libraries are Debian's own, seen through
# links so that no other host header reaches emcc.
if(NOT TK_WEB_DEPS OR NOT EXISTS "${TK_WEB_DEPS}/.complete")
  message(FATAL_ERROR "TK_WEB_DEPS must name the prefix web/deps.sh printed (got '${TK_WEB_DEPS}')")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${TK_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${TK_WEB_DEPS}")

find_package(ZLIB REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(Freetype REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)

function(tk_web_alias name target)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${target})
endfunction()
tk_web_alias(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static)
tk_web_alias(SDL2_mixer::SDL2_mixer SDL2_mixer::SDL2_mixer-static)

add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::BULLET PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TK_WEB_DEPS}/include/bullet"
  INTERFACE_LINK_LIBRARIES "${TK_WEB_DEPS}/lib/libBulletDynamics.a;${TK_WEB_DEPS}/lib/libBulletCollision.a;${TK_WEB_DEPS}/lib/libLinearMath.a")
# GL comes from emscripten's own WebGL2 library.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)

set(tk_host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${tk_host_headers}")
foreach(dir glm nlohmann CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install Debian's headers (scripts/setup)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${tk_host_headers}/${dir}" SYMBOLIC)
endforeach()
foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${tk_host_headers}")
endforeach()

# Emscripten's libc++ lacks a few C++20 names; web/compat brings them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
