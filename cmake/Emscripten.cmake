# The browser build (emcc). scripts/build-web.sh builds SDL2, SDL2_image,
# SDL2_mixer, FreeType, HarfBuzz, pugixml and zlib from Debian's sources into
# one prefix; this file turns that prefix into the same PkgConfig:: targets the
# desktop build gets from pkg-config, points the asset folders at the page's
# packed file system, and sets up the page itself (qr_web_app).

set(QR_WEB_PREFIX "" CACHE PATH "Folder with the web builds of the libraries (include/, lib/)")
set(QR_WEB_GENERATED_ASSETS "" CACHE PATH "Folder with the generated assets to pack into the page")
if(NOT QR_WEB_PREFIX OR NOT EXISTS "${QR_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QR_WEB_PREFIX must name the web library prefix; scripts/build-web.sh builds it.")
endif()
if(NOT QR_WEB_GENERATED_ASSETS OR NOT IS_DIRECTORY "${QR_WEB_GENERATED_ASSETS}")
  message(FATAL_ERROR "QR_WEB_GENERATED_ASSETS must name the generated asset folder; scripts/build-web.sh makes it.")
endif()

function(qr_web_import name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  set(libs "")
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libs "${QR_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set(includes "")
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND includes "${QR_WEB_PREFIX}/${dir}")
  endforeach()
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

# Link order matters for static archives: users before what they use.
qr_web_import(PkgConfig::SDL2 INCLUDES include/SDL2 include LIBS SDL2_mixer SDL2_image SDL2)
qr_web_import(PkgConfig::TEXT INCLUDES include/harfbuzz include/freetype2 include LIBS harfbuzz freetype)
qr_web_import(PkgConfig::PUGIXML INCLUDES include LIBS pugixml)
qr_web_import(PkgConfig::ZLIB INCLUDES include LIBS z)

# This emscripten's libc++ converts only integers with std::from_chars and
# std::to_chars; the header fills in the floating-point forms.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-include>"
                    "$<$<COMPILE_LANGUAGE:CXX>:${CMAKE_SOURCE_DIR}/web/compat/charconv_float.h>")

# In the page, the generated and the hand-made assets are packed at these paths.
set(QR_GENERATED_ASSETS "/gen")
set(QR_SOURCE_ASSETS "/assets")

# The page: index.html from web/shell.html, the .js, the .wasm, and the .data
# with both asset folders. The web main loop and the test hooks join the app.
function(qr_web_app target)
  set(web "${CMAKE_SOURCE_DIR}/web")
  target_sources(${target} PRIVATE "${web}/WebMain.cpp" "${web}/WebPage.cpp" "${web}/WebDebugHooks.cpp")
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    "-sENVIRONMENT=web"
    "-sALLOW_MEMORY_GROWTH=1"
    "-sMAX_WEBGL_VERSION=2"
    # This emscripten cannot minify the page at -O1 and up.
    "-sMINIFY_HTML=0"
    "-sEXPORTED_RUNTIME_METHODS=ccall,FS"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=qr_sdl_runtime_support"
    "-lidbfs.js"
    "SHELL:--js-library ${web}/js/sdl-support.js"
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--preload-file ${QR_WEB_GENERATED_ASSETS}@/gen"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  # Relink when the page, the shim or an asset changes.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${QR_WEB_GENERATED_ASSETS}/*" "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${web}/shell.html" "${web}/js/sdl-support.js" ${packed})
endfunction()
