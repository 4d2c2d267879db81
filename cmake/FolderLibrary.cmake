# A static library of every .cpp under one folder of the current source directory: the
# engine's modules and the game's folders are each one.
#   tk_folder_library(<target> <folder> [PUBLIC deps...] [PRIVATE deps...])
function(tk_folder_library target folder)
  cmake_parse_arguments(M "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(${target} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
endfunction()
