# The rooms of the program and the arrows between them: what each room's sources may
# include besides their own room, and so what each room's library links. One list, read
# by the include check (cmake/includearrows.cmake) and by the CMakeLists of every room
# (`ogris_room(<room>)` of cmake/rooms.cmake links ${allowed_<room>}), so that what a library links
# and what its sources may include cannot drift apart. A new arrow is a line here.

set(rooms core reference catalogue students grading enrolment medical graduation certificates listings
  transcripts medical_transcripts app)

set(allowed_core)
set(allowed_reference core)
set(allowed_catalogue core)
set(allowed_students core reference)
set(allowed_grading core)
set(allowed_enrolment core grading students)
set(allowed_medical core students)
set(allowed_graduation core enrolment medical grading students)
set(allowed_certificates core catalogue grading students)
set(allowed_listings core catalogue graduation medical grading students)
set(allowed_transcripts core grading students)
set(allowed_medical_transcripts core transcripts medical grading students)
# The shell, the registration of every subsystem and the demo builders stand on every room.
set(allowed_app ${rooms})
list(REMOVE_ITEM allowed_app app)
