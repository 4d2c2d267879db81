# The browser page: index.html, .js, .wasm and .data in dist/. The .data holds web/pack.py's
# smaller copy of the content and the fonts at the paths the game opens.
set(tk_pack "${CMAKE_BINARY_DIR}/pack")
file(GLOB_RECURSE tk_content_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
add_custom_command(
  OUTPUT "${tk_pack}/stamp"
  COMMAND python3 "${PROJECT_SOURCE_DIR}/web/pack.py" "${PROJECT_SOURCE_DIR}" "${tk_pack}"
  COMMAND ${CMAKE_COMMAND} -E touch "${tk_pack}/stamp"
  DEPENDS "${PROJECT_SOURCE_DIR}/web/pack.py" ${tk_content_files}
  COMMENT "Packing content and fonts for the browser")
add_custom_target(tk_web_pack DEPENDS "${tk_pack}/stamp")
add_dependencies(tumblekick tk_web_pack)

set(tk_web_files "${PROJECT_SOURCE_DIR}/web/shell.html" "${PROJECT_SOURCE_DIR}/web/library_tk.js")
set_target_properties(tumblekick PROPERTIES
  OUTPUT_NAME index
  SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/dist"
  LINK_DEPENDS "${tk_web_files};${tk_pack}/stamp")
target_link_options(tumblekick PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sMINIFY_HTML=0  # Debian's emcc fails minifying the page
  -sEXPORTED_RUNTIME_METHODS=[callMain,FS,ENV,UTF8ToString,addRunDependency,removeRunDependency]
  -sEXPORTED_FUNCTIONS=[_main,_tk_web_pause,_tk_web_status]
  -lidbfs.js
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library_tk.js"
  "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${tk_pack}/content@/content"
  "SHELL:--preload-file ${tk_pack}/fonts@/usr/share/fonts/truetype/dejavu")
foreach(file manifest.webmanifest icon-192.png icon-512.png)
  add_custom_command(TARGET tumblekick POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${PROJECT_SOURCE_DIR}/web/${file}"
            "${CMAKE_BINARY_DIR}/dist/${file}")
endforeach()
