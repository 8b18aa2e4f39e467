# The include path of a room's library (cmake/arrows.cmake names the rooms and their arrows).
# A library shows the rooms above it its own folder and nothing else: "<room>/<header>.h"
# resolves through ${CMAKE_BINARY_DIR}/rooms/<room>/<room>, a link to the room's source
# folder, and that folder is the library's PUBLIC include directory. No library has the
# repository root on its include path, so a source that includes a room its library does
# not link (directly or through a PUBLIC link) does not compile; the include check
# (cmake/includearrows.cmake) still names a sideways include within the linked rooms.
# core is the exception: everything stands on it and its headers are named from its own
# folder ("db/", "engine/", "report/", "keys/", or a bare name).

# ogris_room(<room>): the room's include folder, and its links: the rooms of its arrows.
function(ogris_room room)
  set(dir ${CMAKE_BINARY_DIR}/rooms/${room})
  file(MAKE_DIRECTORY ${dir})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${room} ${dir}/${room} SYMBOLIC)
  target_include_directories(${room} PUBLIC ${dir})
  target_link_libraries(${room} PUBLIC ${allowed_${room}})
endfunction()
