# Fails when a file includes a header of a layer above its own: engine -> framework -> game ->
# app, each including only its own layer and those below. Inside the engine, a module's code
# includes only itself and the modules it stands on, as engine/CMakeLists.txt declares them
# with tk_module (directly or through others).
#   cmake -DROOT=<source dir> [-DMODULES=<file declaring the engine modules>] -P check_layers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "check_layers: give -DROOT=<source dir>")
endif()
if(NOT MODULES)
  set(MODULES ${ROOT}/engine/CMakeLists.txt)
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

# The engine's modules and what each stands on, from their tk_module lines.
file(READ ${MODULES} declarations)
string(REGEX MATCHALL "\ntk_module\\([^)]*\\)" declared "${declarations}")
set(modules "")
foreach(declaration IN LISTS declared)
  string(REGEX MATCH "tk_module\\(([a-z_]+)" _ "${declaration}")
  set(module ${CMAKE_MATCH_1})
  list(APPEND modules ${module})
  string(REGEX MATCHALL "tk_[a-z_]+" below "${declaration}")
  list(FILTER below EXCLUDE REGEX "^tk_(module|options)$")
  list(TRANSFORM below REPLACE "^tk_" "")
  set(below_${module} ${below})
endforeach()
if(NOT modules)
  message(FATAL_ERROR "check_layers: no tk_module line in ${MODULES}")
endif()
# Declared in order, so each module's own dependencies are complete before it is read.
foreach(module IN LISTS modules)
  set(reach ${module})
  foreach(dep IN LISTS below_${module})
    list(APPEND reach ${reach_${dep}} ${dep})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(reach_${module} ${reach})
endforeach()

# A module's tests link the whole engine, so only its code is held to the order.
foreach(module IN LISTS modules)
  file(GLOB_RECURSE files ${ROOT}/engine/${module}/*.cpp ${ROOT}/engine/${module}/*.hpp
       ${ROOT}/engine/${module}/*.h)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]engine/[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "engine/([a-z_]+)/" _ "${line}")
      list(FIND reach_${module} ${CMAKE_MATCH_1} found)
      if(found EQUAL -1)
        tk_check_note(${file} "${line}" engine/${module})
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "a layer or engine module includes one it does not stand on:${violations}")
endif()
message(STATUS "layers and engine modules include only themselves and what they stand on")
