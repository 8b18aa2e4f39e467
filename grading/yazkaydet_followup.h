#pragma once
// The follow-up of a summer save: every registered term's GPA of the saved students and the
// final letters of their course rows, recomputed and stored (the routines of the grade tabs:
// the GPA list with its store, the letter re-evaluation without the registration-type rules
// with its store).

#include "grading/gradetabs.h"
#include "grading/yazkaydet.h"

#include <memory>

namespace ogris::grading {

// ------------------------------------------------------------------ the follow-up

// The lists are kept in files (a whole summer's students have long lists); the results'
// own `entries` stay empty.
struct FollowUp {
    QList<TabStudent> students; // OGRLST
    GpaListResult gpa;
    GpaStoreReport gpaStore;
    LetterRunResult letters;
    StoreReport letterStore;
    std::unique_ptr<GpaEntries> gpaEntries = std::make_unique<GpaEntries>();          // GRGLST
    std::unique_ptr<LetterEntries> letterEntries = std::make_unique<LetterEntries>(); // the letter list
};
// The registered students of the list, once each, with the lock code of their entry.
QList<TabStudent> followUpStudents(Context &c, const SummerEntries &entries, db::Status *status = nullptr);
// The GPA of every registered term up to `gpaLastYear` (0: the working year) of each
// student and the final letters of every course row up to the working year, stored with
// the labels of the writer.
FollowUp summerFollowUp(Context &c, const SummerEntries &entries, int gpaLastYear, SummerWriter who,
                        const RunProgress &progress = {});

// Whether the follow-up ran to its end with every GPA row and final letter of its
// students stored: no read stopped it, nothing failed, nothing was passed over (a row
// refused for its marks is named and is no failure of the run).
// Only then does a window say the work is done; otherwise its summary said what was not.
bool followUpComplete(const FollowUp &f);

// The decided final letter of the course, year and term in a follow-up's letter list;
// blank when the list holds none.
QString decidedLetter(const FollowUp &f, const QString &derskod, int year, int term);

} // namespace ogris::grading
