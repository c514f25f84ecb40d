# The browser build, configured with emcmake (tools/web runs it all). SDL2 and Box2D come from
# WEB_DEPS_PREFIX (tools/web_deps.sh builds them from Debian's sources); the content is the
# one a desktop build made, split by tools/web_packs.py: what the first scene reads
# (WEB_ASSET_DIR) is packed into the download the game starts with, the other packs
# (WEB_PACK_DIR, fetched by web/packs.js after the first frame) are copied beside it.
include_guard(GLOBAL)

set(WEB_DEPS_PREFIX "${CMAKE_BINARY_DIR}/../web-deps/prefix" CACHE PATH "SDL2, Box2D and headers built for the browser")
set(WEB_ASSET_DIR "" CACHE PATH "Content the first scene reads, packed into the page's first download")
set(WEB_PACK_DIR "" CACHE PATH "The other content packs and their list (packs.json), copied into the page")
get_filename_component(WEB_DEPS_PREFIX "${WEB_DEPS_PREFIX}" ABSOLUTE)
# libogg and libvorbis, unpacked beside the prefix by tools/web_deps.sh, compiled in this build.
get_filename_component(_web_deps_src "${WEB_DEPS_PREFIX}/../src" ABSOLUTE)
set(VORBIS_SOURCE_DIR "${_web_deps_src}" CACHE PATH "libogg/ and libvorbis/ unpacked from Debian's sources")
if(NOT EXISTS "${WEB_DEPS_PREFIX}/.complete")
  message(FATAL_ERROR "${WEB_DEPS_PREFIX}: SDL2 and Box2D for the browser are not built (run tools/web_deps.sh)")
endif()
if(NOT EXISTS "${WEB_ASSET_DIR}/scenes")
  message(FATAL_ERROR "WEB_ASSET_DIR \"${WEB_ASSET_DIR}\" holds no built content (build game_assets on the desktop first)")
endif()
if(NOT EXISTS "${WEB_PACK_DIR}/packs.json")
  message(FATAL_ERROR "WEB_PACK_DIR \"${WEB_PACK_DIR}\" holds no packs.json (run tools/web_packs.py first)")
endif()

# Emscripten's own sysroot has an SDL2 package that means its download-on-demand port: ours
# must win.
set(SDL2_DIR "${WEB_DEPS_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(box2d_DIR "${WEB_DEPS_PREFIX}/lib/cmake/box2d" CACHE PATH "" FORCE)
set(nlohmann_json_DIR "${WEB_DEPS_PREFIX}/share/cmake/nlohmann_json" CACHE PATH "" FORCE)
list(PREPEND CMAKE_FIND_ROOT_PATH "${WEB_DEPS_PREFIX}")
# The content tools, tests and benchmarks are the desktop build's.
set(GAME_ASSETS OFF CACHE BOOL "" FORCE)
set(GAME_TESTS OFF CACHE BOOL "" FORCE)
set(GAME_BENCH OFF CACHE BOOL "" FORCE)

# What the browser's older C++ library lacks (see web/compat).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

# The engine throws (an empty reference in a hook) and catches it per hook.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Debian's libstb is not there: the few stb implementations the engine calls.
add_library(stb STATIC ${CMAKE_SOURCE_DIR}/web/stb.c)
target_include_directories(stb PUBLIC "${WEB_DEPS_PREFIX}/include/stb" "${WEB_DEPS_PREFIX}/include")
target_compile_options(stb PRIVATE -w)

function(_web_game)
  set(page ${CMAKE_BINARY_DIR}/page)
  # SDL's audio calls these library functions from its own JavaScript, which the linker cannot
  # see; a file keeps their '$' away from make and the shell.
  set(_web_funcs ${CMAKE_BINARY_DIR}/web_library_funcs.json)
  file(WRITE ${_web_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set_target_properties(game PROPERTIES OUTPUT_NAME game SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${page})
  target_link_options(game PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=0
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web_funcs}"
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','callMain']"
    -sMINIFY_HTML=0
    --preload-file "${WEB_ASSET_DIR}@/assets"
    --use-preload-cache)
  # The content is read at link time: a changed asset must repack it.
  file(GLOB_RECURSE _web_assets CONFIGURE_DEPENDS "${WEB_ASSET_DIR}/*")
  set_property(TARGET game APPEND PROPERTY LINK_DEPENDS ${_web_assets})
  # The page's other files, copied on every build: a changed pack or page needs no relink.
  add_custom_target(web_page
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${page}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/packs.js ${page}/packs.js
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${page}/packs
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${WEB_PACK_DIR}/packs ${page}/packs
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_PACK_DIR}/packs.json ${page}/packs.json
    VERBATIM)
  add_dependencies(game web_page)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _web_game)
