# Fails when a file includes a header of a layer above its own: engine -> framework -> game ->
# app, each including only its own layer and those below. Inside the engine, a module's code
# includes only itself and the modules it stands on, as engine/CMakeLists.txt declares them
# with tk_module (directly or through others); inside the game, a folder's code likewise, as
# game/CMakeLists.txt declares them with tk_game_module.
#   cmake -DROOT=<source dir> [-DMODULES=<file declaring the engine modules>]
#         [-DGAME_MODULES=<file declaring the game folders>] -P check_layers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "check_layers: give -DROOT=<source dir>")
endif()
if(NOT MODULES)
  set(MODULES ${ROOT}/engine/CMakeLists.txt)
endif()
if(NOT GAME_MODULES)
  set(GAME_MODULES ${ROOT}/game/CMakeLists.txt)
endif()

set(layers engine framework game app)
set(violations "")

function(tk_check_note file line owner)
  file(RELATIVE_PATH shown ${ROOT} ${file})
  string(STRIP "${line}" line)
  set(violations "${violations}\n  ${shown} (${owner}): ${line}" PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS layers)
  list(FIND layers ${layer} rank)
  # A layer's tests stand on the same layers as its code.
  file(GLOB_RECURSE files ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.hpp ${ROOT}/${layer}/*.h
       ${ROOT}/tests/${layer}/*.cpp ${ROOT}/tests/${layer}/*.hpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](engine|framework|game|app)/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "(engine|framework|game|app)/" target "${line}")
      string(REPLACE "/" "" target "${target}")
      list(FIND layers ${target} targetRank)
      if(targetRank GREATER rank)
        tk_check_note(${file} "${line}" ${layer})
      endif()
    endforeach()
  endforeach()
endforeach()

# The modules a CMakeLists declares with `function(<name> ...)` lines, in order, and the
# modules each stands on directly or through others: `reach_<module>` in the caller.
# `prefix` is what their libraries are called before the module's name (tk_, tk_game_).
macro(tk_check_read_modules file function prefix)
  file(READ ${file} declarations)
  string(REGEX MATCHALL "\n${function}\\([^)]*\\)" declared "${declarations}")
  set(modules "")
  foreach(declaration IN LISTS declared)
    string(REGEX MATCH "${function}\\(([a-z_]+)" _ "${declaration}")
    set(module ${CMAKE_MATCH_1})
    list(APPEND modules ${module})
    string(REGEX REPLACE "^[^ ]+" "" uses "${declaration}")
    string(REGEX MATCHALL "${prefix}[a-z_]+" below "${uses}")
    list(TRANSFORM below REPLACE "^${prefix}" "")
    set(reach ${module})
    # Declared in order, so each module's own dependencies are complete before it is read.
    foreach(dep IN LISTS below)
      list(APPEND reach ${reach_${dep}} ${dep})
    endforeach()
    list(REMOVE_DUPLICATES reach)
    set(reach_${module} ${reach})
  endforeach()
  if(NOT modules)
    message(FATAL_ERROR "check_layers: no ${function} line in ${file}")
  endif()
endmacro()

# Each module's code includes only modules in its reach. A module's tests link the whole layer,
# so only its code is held to the order.
function(tk_check_modules layer)
  foreach(module IN LISTS modules)
    file(GLOB_RECURSE files ${ROOT}/${layer}/${module}/*.cpp ${ROOT}/${layer}/${module}/*.hpp
         ${ROOT}/${layer}/${module}/*.h)
    foreach(file IN LISTS files)
      file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${layer}/[a-z_]+/")
      foreach(line IN LISTS includes)
        string(REGEX MATCH "${layer}/([a-z_]+)/" _ "${line}")
        list(FIND reach_${module} ${CMAKE_MATCH_1} found)
        if(found EQUAL -1)
          tk_check_note(${file} "${line}" ${layer}/${module})
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

tk_check_read_modules(${MODULES} tk_module tk_)
tk_check_modules(engine)
tk_check_read_modules(${GAME_MODULES} tk_game_module tk_game_)
tk_check_modules(game)

if(violations)
  message(FATAL_ERROR "a layer, engine module or game folder includes one it does not stand on:${violations}")
endif()
message(STATUS "layers, engine modules and game folders include only themselves and what they stand on")
