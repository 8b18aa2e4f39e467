#pragma once
// The server's clock: the application clock is set from the database server's date and
// time (the login and the course-and-grade window read it when they open).

#include "context.h"

#include <QDateTime>

namespace ogris {

// Reads the server's date and time and sets the application clock from it. A failed read
// shows "90 Hatası.." and changes nothing; an answer that is blank or not a date and time
// changes nothing either.
void sunucutarih(Context &c);
// "07-03-201114:02:06" -> 7 March 2011 14:02:06; false for anything else.
bool parseServerClock(const QString &text, QDateTime *out);

} // namespace ogris
