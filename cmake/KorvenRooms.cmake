# The program is one library per room (subsystem folder of src/). The order,
# lowest first: framework and the portable cores; engine, document; capture,
# logbook, psk; panes; console; shell. A room uses only rooms below it (or
# beside it, while the graph stays acyclic); scripts/library-graph.sh prints
# the graph and fails on a cycle.
#
# A room's portable half, korven_<room>_core, holds the files that include no
# <windows.h>; it is built natively and for Windows. Its Win32 half,
# korven_<room>, is built for Windows only and links the portable half.
#
# Each room has an include root of its own in the build tree holding one
# symbolic link, <room> -> src/<room>. A target sees "room/file.h" only when it
# links that room, so an include against the order fails to build.
#
# A room may sit in a sub-folder of another (FOLDER psk/receive for the room
# psk_receive): its link is then <root>/psk/receive -> src/psk/receive, and its
# headers are reached as "psk/receive/file.h".

# Sets `out_var` to the include root of `room` in `folder` of src/, made on
# first use.
function(korven_room_include_root room folder out_var)
  set(root ${PROJECT_BINARY_DIR}/rooms/${room})
  if(NOT IS_SYMLINK ${root}/${folder})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# Links `target` to the libraries named without their "korven_" prefix
# (document, engine_core, resource_ids, ...).
function(korven_link_rooms target scope)
  list(TRANSFORM ARGN PREPEND korven_)
  target_link_libraries(${target} ${scope} ${ARGN})
endfunction()

# korven_room_core(ROOM [FOLDER path] SOURCES file... [USES library...]): the
# portable half. FOLDER is the room's folder under src/ when it is not ROOM.
function(korven_room_core room)
  cmake_parse_arguments(ARG "" "FOLDER" "SOURCES;USES" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${room})
  endif()
  korven_room_include_root(${room} ${ARG_FOLDER} root)
  add_library(korven_${room}_core STATIC ${ARG_SOURCES})
  target_include_directories(korven_${room}_core PUBLIC ${root})
  korven_link_rooms(korven_${room}_core PUBLIC ${ARG_USES})
endfunction()

# korven_room_win32(ROOM [FOLDER path] SOURCES file... [USES library...]): the
# Win32 half, in the Windows build only. It links the room's portable half when
# there is one.
function(korven_room_win32 room)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(ARG "" "FOLDER" "SOURCES;USES" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${room})
  endif()
  add_library(korven_${room} STATIC ${ARG_SOURCES})
  if(TARGET korven_${room}_core)
    target_link_libraries(korven_${room} PUBLIC korven_${room}_core)
  else()
    korven_room_include_root(${room} ${ARG_FOLDER} root)
    target_include_directories(korven_${room} PUBLIC ${root})
  endif()
  korven_link_rooms(korven_${room} PUBLIC ${ARG_USES})
endfunction()
