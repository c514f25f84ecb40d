# The Ogg Vorbis decoder (libogg, libvorbis and its vorbisfile layer) compiled from Debian's
# source packages, where Debian's prebuilt library will not do: the browser has none, and the
# fuzz build must instrument the decoder's own code. VORBIS_SOURCE_DIR holds libogg/ and
# libvorbis/ as tools/vorbis_source.sh unpacks them. Defines the target `vorbisfile`.
include_guard(GLOBAL)

set(VORBIS_SOURCE_DIR "" CACHE PATH "libogg/ and libvorbis/ unpacked from Debian's sources")
if(NOT EXISTS "${VORBIS_SOURCE_DIR}/libogg/src/framing.c" OR NOT EXISTS "${VORBIS_SOURCE_DIR}/libvorbis/lib/vorbisfile.c")
  message(FATAL_ERROR "VORBIS_SOURCE_DIR \"${VORBIS_SOURCE_DIR}\" holds no libogg and libvorbis sources "
                      "(run tools/vorbis_source.sh DIR)")
endif()

set(_ogg "${VORBIS_SOURCE_DIR}/libogg")
set(_vorbis "${VORBIS_SOURCE_DIR}/libvorbis/lib")
# What libogg's configure would write: the fixed-size integer types.
set(_ogg_gen "${CMAKE_BINARY_DIR}/vorbis/include")
file(WRITE "${_ogg_gen}/ogg/config_types.h.new"
  "#ifndef __CONFIG_TYPES_H__\n#define __CONFIG_TYPES_H__\n#include <stdint.h>\n"
  "typedef int16_t ogg_int16_t;\ntypedef uint16_t ogg_uint16_t;\n"
  "typedef int32_t ogg_int32_t;\ntypedef uint32_t ogg_uint32_t;\n"
  "typedef int64_t ogg_int64_t;\ntypedef uint64_t ogg_uint64_t;\n#endif\n")
file(COPY_FILE "${_ogg_gen}/ogg/config_types.h.new" "${_ogg_gen}/ogg/config_types.h" ONLY_IF_DIFFERENT)

set(_sources ${_ogg}/src/bitwise.c ${_ogg}/src/framing.c)
foreach(f mdct smallft block envelope window lsp lpc analysis synthesis psy info floor1 floor0 res0
          mapping0 registry codebook sharedbook lookup bitrate vorbisfile)
  list(APPEND _sources ${_vorbis}/${f}.c)
endforeach()
add_library(vorbisfile STATIC ${_sources})
target_include_directories(vorbisfile SYSTEM PUBLIC "${_ogg_gen}" "${_ogg}/include" "${VORBIS_SOURCE_DIR}/libvorbis/include")
target_include_directories(vorbisfile PRIVATE "${_vorbis}")
target_compile_options(vorbisfile PRIVATE -w)
if(NOT EMSCRIPTEN)
  target_link_libraries(vorbisfile PUBLIC m)
endif()
if(GAME_FUZZ)
  # Fuzzed bytes never keep a page's checksum right: without this libogg would drop every
  # changed page before the decoder saw it (the game's own page check is off there too).
  target_compile_definitions(vorbisfile PRIVATE DISABLE_CRC)
  # Null plus zero in libogg's buffer handling, and shifts of negative values in the bit
  # reader: defined on every compiler the game is built with; the runs go on to memory faults.
  target_compile_options(vorbisfile PRIVATE -fno-sanitize=pointer-overflow,shift-base)
endif()
