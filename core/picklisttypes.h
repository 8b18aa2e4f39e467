#pragma once
// The pick lists of a run, held in the Context: filled at the end of the login or by a
// window before it shows them (picklists.h), one entry per line of a drop list or tree.

#include <QList>
#include <QString>

namespace ogris {

// BOLSECQ: "BBKK name": unit (2 digits), department (2 digits), one blank, the
// department's name (at most 40 characters). Reports take characters 1-2 and 3-4.
struct BolsecqEntry {
    QString BOLUM;
};

// BOLUMQ: "BBKK  name": unit, department, two blanks, the name (at most 40 characters).
struct BolumqEntry {
    QString AD;
};

// BOLQUE: the unit tree. A unit: KOD "BB00", TREELEVEL -1, BOLKOD 0; a department
// under it: KOD "BBKK", TREELEVEL 2.
struct BolqueEntry {
    QString KOD;
    int TREELEVEL = 0;
    QString BOLADI;   // at most 40 characters
    int BIRKOD = 0;
    int BOLKOD = 0;
};

// NOTKODQ: the valid grade entries: the letter codes of category 15, then 1 to 100.
struct NotkodqEntry {
    QString DEGER;    // at most 10 characters
    double KOD1 = 0;
    double KOD2 = 0;
    QString MANA;
};

// BIRIMQUE: the units of the unit drop lists.
struct BirimqueEntry {
    int BIRKODU = 0;
    QString BIRADI;   // at most 40 characters
};

struct PickLists {
    QList<BolsecqEntry> BOLSECQ;
    QList<BolumqEntry> BOLUMQ;
    QList<BolqueEntry> BOLQUE;
    QList<NotkodqEntry> NOTKODQ;
    QList<BirimqueEntry> BIRIMQUE;
};

} // namespace ogris
