#pragma once
// Start-up once the database is reachable: the messages the office left for all users,
// the version check, the login and the frame.

#include "context.h"

#include <functional>

namespace ogris {

// Shows every row of the messages table in its own box. A read error other than the end
// of the rows is reported once and start-up goes on.
void showMessagesToUsers(Context &c);
// Opens the version list; on failure shows "<table>...<code>" and answers false.
bool versionCheck(Context &c);

// The explanation of a database that cannot be opened at start: what could not be reached,
// which setting of the settings file names it and what to check. Shown with the driver's
// text below it as detail (`showFailure`).
QString databaseOpenFailure(const db::ConnectionConfig &cfg, const db::Status &st, const QString &settingsFile);

// The start-up sequence. `login` and `frame` default to the login window and the frame.
void PROGBASLA(Context &c, const std::function<bool(Context &)> &login = {},
               const std::function<void(Context &)> &frame = {});

// This build's version stamp (day number followed by the time of day).
inline constexpr const char *ProgramStamp = "770435052657";

} // namespace ogris
