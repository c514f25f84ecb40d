# The content build: sprites (SVG to PNG), sounds (.notes, .sox, .wav to Ogg Vorbis) and copies of the
# scenes, templates, animations and config, all into GAME_ASSET_DIR, under the target game_assets.
# Formats and conventions: tools/README.md.
#
# Inputs (set before including this file):
#   GAME_ASSET_DIR         where built content goes (the game reads resources from there)
#   GAME_ASSET_SOURCE_DIR  where the sources are; defaults to ${CMAKE_SOURCE_DIR}/assets
include_guard(GLOBAL)

if(NOT DEFINED GAME_ASSET_DIR)
  set(GAME_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
endif()
if(NOT DEFINED GAME_ASSET_SOURCE_DIR)
  set(GAME_ASSET_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets)
endif()
set(GAME_SOUNDFONT /usr/share/sounds/sf2/FluidR3_GM.sf2 CACHE FILEPATH "General MIDI soundfont that renders .notes sounds")

set(_GAME_TOOLS_DIR ${CMAKE_CURRENT_LIST_DIR})

# The .notes to MIDI converter, a host tool run during the build. The format library is separate
# so that the pipeline tests can link it.
add_library(asset_notes STATIC ${_GAME_TOOLS_DIR}/notes2mid/notes.cpp)
target_include_directories(asset_notes PUBLIC ${_GAME_TOOLS_DIR}/notes2mid)
target_compile_features(asset_notes PUBLIC cxx_std_20)
add_executable(notes2mid ${_GAME_TOOLS_DIR}/notes2mid/main.cpp)
target_link_libraries(notes2mid PRIVATE asset_notes)

# A tool the sources need; missing, it is a configure error that says which package brings it.
function(_game_assets_require var program package)
  find_program(${var} ${program})
  if(NOT ${var})
    message(FATAL_ERROR "${program} not found: the assets need it (Debian package ${package}; see tools/setup.sh)")
  endif()
endfunction()

# Resource names are flat and end up in paths: keep them plain.
function(_game_assets_check_name name file)
  if(NOT name MATCHES "^[A-Za-z0-9_-]+$")
    message(FATAL_ERROR "${file}: the name '${name}' may only hold letters, digits, '_' and '-'")
  endif()
endfunction()

function(_game_assets_define)
  set(src_root ${GAME_ASSET_SOURCE_DIR})
  set(out_root ${GAME_ASSET_DIR})
  set(outputs "")
  set(manifest "")

  # Sprites: sprites/**/NAME.svg -> NAME.png. Subfolders only sort the sources.
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS ${src_root}/sprites/*.svg)
  list(SORT svgs)
  if(svgs)
    _game_assets_require(GAME_RSVG_CONVERT rsvg-convert librsvg2-bin)
    _game_assets_require(GAME_PNGQUANT pngquant pngquant)
  endif()
  foreach(svg IN LISTS svgs)
    get_filename_component(name ${svg} NAME_WLE)
    _game_assets_check_name("${name}" ${svg})
    if(DEFINED sprite_${name})
      message(FATAL_ERROR "two sprites are named '${name}': ${sprite_${name}} and ${svg}")
    endif()
    set(sprite_${name} ${svg})
    set(out ${out_root}/${name}.png)
    add_custom_command(
      OUTPUT ${out}
      COMMAND bash ${_GAME_TOOLS_DIR}/svg2png.sh ${svg} ${out} ${GAME_RSVG_CONVERT} ${GAME_PNGQUANT}
      DEPENDS ${svg} ${_GAME_TOOLS_DIR}/svg2png.sh
      COMMENT "Sprite ${name}"
      VERBATIM)
    list(APPEND outputs ${out})
    list(APPEND manifest ${name}.png)
  endforeach()

  # Sounds: sounds/**/NAME.{notes,sox,wav} -> fx/NAME.ogg; NAME.opts holds a .wav's options.
  file(GLOB_RECURSE sounds CONFIGURE_DEPENDS ${src_root}/sounds/*.notes ${src_root}/sounds/*.sox ${src_root}/sounds/*.wav)
  file(GLOB_RECURSE opts CONFIGURE_DEPENDS ${src_root}/sounds/*.opts)
  list(SORT sounds)
  if(sounds)
    _game_assets_require(GAME_SOX sox sox)
    _game_assets_require(GAME_SOXI soxi sox)
  endif()
  foreach(opt IN LISTS opts)
    string(REGEX REPLACE "\\.opts$" ".wav" wav ${opt})
    if(NOT EXISTS ${wav})
      message(FATAL_ERROR "${opt}: options for a sound that is not there (expected ${wav})")
    endif()
  endforeach()
  foreach(sound IN LISTS sounds)
    get_filename_component(name ${sound} NAME_WLE)
    get_filename_component(ext ${sound} LAST_EXT)
    _game_assets_check_name("${name}" ${sound})
    if(DEFINED sound_${name})
      message(FATAL_ERROR "two sounds are named 'fx/${name}': ${sound_${name}} and ${sound}")
    endif()
    set(sound_${name} ${sound})
    set(out ${out_root}/fx/${name}.ogg)
    set(deps ${sound} ${_GAME_TOOLS_DIR}/sound.sh)
    if(ext STREQUAL ".notes")
      if(NOT fluidsynth_checked)
        _game_assets_require(GAME_FLUIDSYNTH fluidsynth fluidsynth)
        if(NOT EXISTS ${GAME_SOUNDFONT})
          message(FATAL_ERROR "soundfont ${GAME_SOUNDFONT} not found: .notes sounds need it (Debian package fluid-soundfont-gm)")
        endif()
        set(fluidsynth_checked ON)
      endif()
      list(APPEND deps notes2mid)
    elseif(ext STREQUAL ".wav")
      string(REGEX REPLACE "\\.wav$" ".opts" opt ${sound})
      if(EXISTS ${opt})
        list(APPEND deps ${opt})
      endif()
    endif()
    add_custom_command(
      OUTPUT ${out}
      COMMAND bash ${_GAME_TOOLS_DIR}/sound.sh ${sound} ${out} $<TARGET_FILE:notes2mid> ${GAME_SOUNDFONT}
      DEPENDS ${deps}
      COMMENT "Sound fx/${name}"
      VERBATIM)
    list(APPEND outputs ${out})
    list(APPEND manifest fx/${name}.ogg)
  endforeach()

  # Content files, copied as they are. Hidden files (.gitkeep) stay behind.
  foreach(dir scenes templates anim config)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${src_root}/${dir} ${src_root}/${dir}/*)
    list(SORT files)
    foreach(rel IN LISTS files)
      if(rel MATCHES "(^|/)\\.")
        continue()
      endif()
      set(out ${out_root}/${dir}/${rel})
      get_filename_component(out_dir ${out} DIRECTORY)
      add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${src_root}/${dir}/${rel} ${out}
        DEPENDS ${src_root}/${dir}/${rel}
        COMMENT "Copy ${dir}/${rel}"
        VERBATIM)
      list(APPEND outputs ${out})
      list(APPEND manifest ${dir}/${rel})
    endforeach()
  endforeach()

  # What a build must leave, so that a source removed or renamed leaves no stale output behind
  # (a stale picture would let a content check pass that a clean build fails). Rewritten only
  # when it changes, so the prune step runs only then.
  set(manifest_file ${CMAKE_BINARY_DIR}/game_assets.manifest)
  list(JOIN manifest "\n" manifest_text)
  file(CONFIGURE OUTPUT ${manifest_file} CONTENT "${manifest_text}\n" @ONLY)
  set(prune_stamp ${CMAKE_BINARY_DIR}/game_assets.pruned)
  add_custom_command(
    OUTPUT ${prune_stamp}
    COMMAND ${CMAKE_COMMAND} -DASSET_DIR=${out_root} -DMANIFEST=${manifest_file} -P ${_GAME_TOOLS_DIR}/prune_assets.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${prune_stamp}
    DEPENDS ${manifest_file} ${_GAME_TOOLS_DIR}/prune_assets.cmake
    COMMENT "Removing stale assets"
    VERBATIM)
  # A target of its own: it runs before the assets are made, without making them depend on it.
  add_custom_target(game_assets_prune DEPENDS ${prune_stamp})
  add_custom_target(game_assets ALL DEPENDS ${outputs})
  add_dependencies(game_assets game_assets_prune)
endfunction()

_game_assets_define()

# The pipeline's tests (tests/pipeline) need testing enabled, which the top file does after
# including this one. So unless tests/CMakeLists.txt adds that folder itself, its file is
# included at the end of the top directory (it guards against coming in twice).
function(_game_assets_add_tests)
  if(GAME_TESTS)
    include(${CMAKE_SOURCE_DIR}/tests/pipeline/CMakeLists.txt)
  endif()
endfunction()
if(_GAME_TOOLS_DIR STREQUAL "${CMAKE_SOURCE_DIR}/tools" AND EXISTS ${CMAKE_SOURCE_DIR}/tests/pipeline/CMakeLists.txt)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _game_assets_add_tests)
endif()
