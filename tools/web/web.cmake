# The web page's link: the game as otipele.js and otipele.wasm, its page, script and service
# worker beside it in the build folder's site/ (tools/web/build.sh adds the assets).
set(WEB_DIR ${CMAKE_SOURCE_DIR}/tools/web)
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
set_target_properties(otipele PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR})
target_link_options(otipele PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_otipele_resize,_otipele_back,_otipele_command,_otipele_share_done,_otipele_photo"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString,addRunDependency,removeRunDependency"
  # SDL's audio resumes the browser's audio at the first touch with emscripten's own helper.
  # (named in a file: a "$" on the command line would be taken by the shell)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library-funcs.json
  --pre-js ${WEB_DIR}/storage.js)
set_property(TARGET otipele APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/storage.js)
