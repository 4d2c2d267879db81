add_library(tk_options INTERFACE)
target_compile_options(tk_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
# -Wrestrict: g++ 12 reports false positives on std::string concatenation.
target_compile_options(tk_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(TK_WARNINGS_AS_ERRORS)
  target_compile_options(tk_options INTERFACE -Werror)
endif()
if(TK_SANITIZE)
  target_compile_options(tk_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  # clang 14 cannot emit its function checks in coroutines ("Cannot represent a difference
  # across sections").
  target_compile_options(tk_options INTERFACE $<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
  target_link_options(tk_options INTERFACE -fsanitize=address,undefined)
endif()
if(TK_SANITIZE AND TK_BUILD_FUZZ)
  # The fuzzers are built in the sanitizer build itself: the libraries carry the coverage
  # the fuzzers steer by (a no-op for the tests that link them), so nothing is compiled twice.
  target_compile_options(tk_options INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,STATIC_LIBRARY>:-fsanitize=fuzzer-no-link>)
endif()
# glm: degrees everywhere in the API, radians only inside glm calls.
target_compile_definitions(tk_options INTERFACE GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS)
target_include_directories(tk_options INTERFACE ${PROJECT_SOURCE_DIR})
# The browser's content is packed at the root of its file system.
if(EMSCRIPTEN)
  set(tk_source_dir "")
else()
  set(tk_source_dir "${PROJECT_SOURCE_DIR}")
endif()
target_compile_definitions(tk_options INTERFACE TK_SOURCE_DIR="${tk_source_dir}"
                                                TK_VERSION="${PROJECT_VERSION}")
