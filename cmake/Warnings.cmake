add_library(tk_options INTERFACE)
# -Wrestrict: g++ 12 reports false positives on std::string concatenation.
target_compile_options(tk_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers -Wno-restrict)
if(TK_WARNINGS_AS_ERRORS)
  target_compile_options(tk_options INTERFACE -Werror)
endif()
if(TK_SANITIZE)
  target_compile_options(tk_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(tk_options INTERFACE -fsanitize=address,undefined)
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
