# cmake -DASSET_DIR=... -DMANIFEST=... -P prune_assets.cmake
# Removes built content that no source makes any more. Only touches the kinds of files the
# pipeline writes (top-level PNGs, fx/*.wav, and the copied content folders), and never the
# temporary files of a build in progress (hidden, or named *.tmp.*).
file(STRINGS ${MANIFEST} keep)
set(found "")
if(EXISTS ${ASSET_DIR})
  file(GLOB top RELATIVE ${ASSET_DIR} ${ASSET_DIR}/*.png)
  file(GLOB fx RELATIVE ${ASSET_DIR} ${ASSET_DIR}/fx/*.wav)
  file(GLOB_RECURSE content RELATIVE ${ASSET_DIR}
       ${ASSET_DIR}/scenes/* ${ASSET_DIR}/templates/* ${ASSET_DIR}/anim/* ${ASSET_DIR}/config/*)
  list(APPEND found ${top} ${fx} ${content})
endif()
foreach(rel IN LISTS found)
  if(rel MATCHES "(^|/)\\." OR rel MATCHES "\\.tmp\\.")
    continue()
  endif()
  list(FIND keep "${rel}" at)
  if(at EQUAL -1)
    message(STATUS "stale asset removed: ${rel}")
    file(REMOVE ${ASSET_DIR}/${rel})
  endif()
endforeach()
