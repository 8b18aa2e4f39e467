#pragma once
// The program's menu bar and toolbar as data, and the rules that open their items for a
// login: the table the rights of core (menurights.h) stand on.

#include "menurights.h"

#include <utility>

namespace ogris {

// Items no rule or hot key makes usable for anyone, whose procedures are built elsewhere:
// enabled and shown for status "00" after the other opening rules.
inline constexpr std::pair<const char *, const char *> officeOnlyItems[] = {
    {"SINAV", "WSINAV"},
    {"YDSINAV", "YDSINAVGIR"},
    {"TRANS", "TRANS"},
    {"TRANS2", "ITRANS2Y"},
    {"KARNE", "KARNE"},
    {"INGTRANS", "INGTRANS"},
    {"INGKARNE", "INGKARNE"},
    {"ODIPDOK", "ODIPDOK"},
    {"MINGTRAN", "MINGTRAN"},
    {"AYRNOT", "AYRNOT"},
    {"T6", "ITRANS2Y"},
};

// Installs the program's menu as the one the rights read (calling it again changes nothing).
void installProgramMenu();

} // namespace ogris
