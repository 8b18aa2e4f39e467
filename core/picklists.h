#pragma once
// The pick lists of the run (Context::picklists): departments for the drop lists, the
// unit tree and the valid grade entries. Each filler empties its list and refills it in
// the order of its query; a window that shows a list redisplays after calling it. A read
// that fails ends the filling, keeps what was added and is reported once (lookups.h).

#include "context.h"

#include <QStringList>

class QObject;
class QStringListModel;

namespace ogris {

// Departments for the "Bölüm Kodu" drop lists (BOLSECQ): every department for unit 0 or
// less, else the departments of `unit`.
void bolumqdoldur(Context &c, int unit);
// The department lists of the certificates and lists, each filling BOLSECQ from the
// user's unit (KUL:BIRKODU; 0 or less: every department):
// - by the departments' own unit: "BBKK name", the user's unit's departments by BIRKOD;
//   `headsOnly` keeps only the departments that head their equivalence group (own code =
//   ESDBLKD);
void bolsecqByUnit(Context &c, bool headsOnly = false);
// - by the equivalence code: "BBKK name" of every department whose ESDBLKD begins with the
//   user's unit, by department code;
void bolsecqByEquivalenceUnit(Context &c);
// - the same with the university-wide departments of unit 00, by unit and department;
void bolsecqByEquivalenceUnitWithCommon(Context &c);
// - by the departments' own unit with the university-wide ones: "BBKK name" of the user's
//   unit's departments and those of unit 00, by unit and department;
void bolsecqByUnitWithCommon(Context &c);
// - one entry per equivalence group: "ESDBLKD name" of the departments that head their
//   group, in the order of ESDBLKD, only groups of the user's unit.
void bolsecqByEquivalence(Context &c);
// The entry a department drop list starts on: SCR:BOLUM when the list holds it, else the
// last entry (empty for an empty list).
QString bolsecqInitial(const Context &c);

// Units for the unit drop lists (BIRIMQUE): every unit for a user of unit 0 or less, else
// the user's unit alone; by unit code.
void birimquedoldur(Context &c);

// Departments of the user's unit (BOLUMQ). Mode 1: every department of every unit.
// Mode 0: a user with a unit gets that unit's departments; a user of unit 0 only the
// departments whose unit is 0.
void kulbolumqdoldur(Context &c, int mode);
// Tree of units and departments (BOLQUE): every unit, each followed by its departments
// that are their own equivalence department.
void birimagac(Context &c);
// Valid grade entries (NOTKODQ): the letter codes of category 15 of ogr.kodlar except
// those numbered 0 and 907, then the numbers 1 to 100.
void notkodqdoldur(Context &c);

// The texts of BOLSECQ, one per line.
QStringList bolsecqTexts(const Context &c);
// A list model over BOLSECQ for the department drop lists; refreshBolsecqModel()
// after the list was refilled.
QStringListModel *newBolsecqModel(const Context &c, QObject *parent = nullptr);
void refreshBolsecqModel(QStringListModel *model, const Context &c);

} // namespace ogris
