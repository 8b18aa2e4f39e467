#pragma once
// The import of the placement centre's file (OGRKAY): the file is checked whole, the
// students of the chosen programmes get new student numbers and are stored as rows of
// ogr.ORCLOSYM, all in one transaction. Plain functions without widgets; the window
// (ogrkay_window.cpp) passes what was typed and shows the answer.
//
// Numbering: in every score type a department's sequence of an entry year continues after
// the highest sequence number of that year, unit and department in the identity, both
// placement and graduate tables, so a number is never given twice. A student whose
// identity number already has a first-placement row of the entry year is not numbered
// again. Students of one programme are numbered in descending order of the chosen score,
// equal scores in the order of the file.

#include "context.h"
#include "students/exchange/osym06.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ogris::students {

// The drop list "Puan Türü" in its order: "SOZ", "SAY", "EA", "DIL", "YER".
const QStringList &scoreTypes();

// What the window's fields hold when "KABUL" is pressed.
struct PlacementImport {
    QString fileName;    // ?DOSYA00, a name in the placement-file folder
    QString programme;   // ?SCR:GBKD, 7 characters (the score types other than "YER")
    QString scoreType;   // ?SEC:SECIM
    QString year;        // ?SCR:KAYYIL, 4 digits
    QString unit;        // ?SCR:BIRKOD (the score types other than "YER")
    QString department;  // ?SCR:BOLKOD
};

struct PlacementOutcome {
    enum Result {
        Refused, // a field or the file was refused: nothing read into the table
        Failed,  // the database refused a step: rolled back, nothing stored
        Done     // committed
    };
    Result result = Refused;
    QString message;     // shown by the caller
    QString focus;       // the field to go back to (Refused)
    int read = 0;        // lines read (?X#)
    int numbered = 0;    // rows added
    int alreadyNumbered = 0; // students of the entry year who had a row already
    int otherProgrammes = 0; // lines whose programme code is none of the chosen ones
};

// Called while the run goes on: the lines read, then each numbered student's first name
// (14 characters) and surname (16).
struct PlacementProgress {
    std::function<void(int read)> reading;
    std::function<void(const QString &firstName, const QString &surname)> numbering;
};

// The whole run behind "KABUL". Messages are not shown here: the caller shows
// outcome.message ("tamam" and the count of students numbered before, a refusal or the
// failure with the driver's text).
PlacementOutcome importPlacementFile(Context &c, const PlacementImport &in, const PlacementProgress &progress = {});

// The same on entries already read from a file.
PlacementOutcome numberPlacements(Context &c, const PlacementImport &in, const QList<osym06::Entry> &entries,
                                  const PlacementProgress &progress = {});

// The opening window of the import.
void OGRKAY(Context &c);

} // namespace ogris::students
