#pragma once
// Registers every entry procedure that the frame's menus and buttons call, and those the
// neighbouring subsystems open from their windows, under their names; a module that is
// not built yet stays a placeholder until it registers its own procedure. Also installs
// the program's menu (menutable.h) and the rights check of the registry. Calling it again changes nothing.

namespace ogris {

void registerFrameProcedures();

} // namespace ogris
