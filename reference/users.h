#pragma once
// The program's users (ogr.KULLANICI12): the groups and their status codes, which groups a
// user may give and which rows he may change, the password rules' messages, and the
// maintenance window of the users.

#include "context.h"
#include "engine/listform.h"

#include <QStringList>

namespace ogris::reference {

// The status code of a user group ("Operatör" -> "00"); empty for a name that is no group.
QString statusOfGroup(const QString &group);
// Groups whose users always have unit 0 (all units).
bool groupHasNoUnit(const QString &group);
// The groups a user of the given status may give: all thirteen for "00", else nine.
QStringList groupsFor(const QString &statu);
// Sets the row's STATU from its GRUBU, and BIRKODU to 0 for the groups without a unit.
void grubstatu(db::Record &row);
// True when a user of status `statu` may change a user row of group `rowGroup`: "00" every
// row; "01" the rows of the groups he may give; nobody else any row.
bool mayChangeUserRow(const QString &statu, const QString &rowGroup);
// The message of the first password rule `typed` breaks (length, alphabet, mix); empty
// when it meets all three.
QString passwordRuleMessage(const QString &typed);

// The users' list "sifre" with its form and update routine.
const engine::ListFormSpec &usersSpec();
void registerUsers();
// The own password change "sifredegistir": the user's own row, only the password changes.
const engine::ListFormSpec &ownPasswordSpec();
void registerOwnPassword();
// The version stamp of a moment: the day number of its date less one, then its clock value
// (core/daynumber.h), as digits, padded with blanks to 12.
QString versionStamp(const QDateTime &at);
// The version list "VER".
const engine::ListFormSpec &versionsSpec();
void registerVersions();

// "Bölüm Aktar": adds to ogr.DBOLUM1 every department of ogr.BOLUM1 it does not hold (of
// the user's unit when he has one), stamped as the copying user's write.
struct AktarResult {
    db::Status status;
    int added = 0;
};
AktarResult copyDepartments(Context &c);
// The diploma texts of the departments "DBOLUM".
const engine::ListFormSpec &dbolumSpec();
void registerDbolum();
// The term parameters of the units "SYSPAR".
const engine::ListFormSpec &sysparSpec();
void registerSyspar();
// The term credit totals "KREDUR", the graduation titles "UNVAN", the grade chart "AYRNOT".
const engine::ListFormSpec &krediSpec();
const engine::ListFormSpec &unvanSpec();
const engine::ListFormSpec &ayrnotSpec();
void registerCreditsTitlesChart();

} // namespace ogris::reference
