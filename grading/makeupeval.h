#pragma once
// The make-up evaluation of a year, as the "Bütünleme Değerlendirme" tab of the
// course-and-grade window runs it: the course rows that carry a make-up mark, each with its
// success mark from the midterm and the make-up with the unit's weights and its letter, and
// the store of the make-up rows, the course rows, the students' term GPAs and final letters.
//
// The load reads set-wise (the course rows in one query, the identities, the summer-school
// web marks and the weights per unit and term once) and hands its entries over into a list
// kept in a file (engine/spooledlist.h), which the tab shows and the store reads back a
// batch of students at a time, so that neither holds a year's list in memory. The store
// writes each student's rows in one transaction: students are written in batches, and a
// batch with a failure is written again one student at a time, so a failing student keeps
// his old rows and the run goes on.

#include "context.h"
#include "grading/article23.h"
#include "engine/spooledlist.h"
#include "grading/gradetabs.h"

#include <QDataStream>
#include <QDate>
#include <QList>
#include <QString>

namespace ogris::grading {

// What the find button is asked for.
struct MakeUpRequest {
    int year = 0;          // ?AKTYILB
    int termOption = 3;    // ?DONEMB: 1, 2 or 3 both
    bool oneStudent = false; // ?ONB
    QString ogrno;           // ?OGRNOB
    bool oneCourse = false;  // ?DRB
    QString derskod;         // ?DKODB
};

// The checks of the find button (skipped for the privileged logins); the message of the
// first that fails, empty when the load may run.
QString checkMakeUpRequest(Context &c, const MakeUpRequest &r);

// An entry of the make-up list.
struct MakeUpEntry {
    int AKTYIL = 0, DONEM = 0, DBIRKOD = 0, DBOLKOD = 0, DKOD = 0;
    QString OGRNUM, ADSOY;
    Decimal VIZE, GVIZE, BUTNOT, TEKNOT;
    Decimal BSRBUT;
    QString NOT4BUT, HARFNOTBUT;
    Decimal BSRTEK;
    QString NOT4TEK, HARFNOTTEK;
    QString USRNAME;
    QDate OTARIH;
    int KAYYIL = 0, BIRKOD = 0, BOLKOD = 0, SIRNUM = 0;
    QString DERSKOD, EDERSKOD;
    Decimal TNOT;
    QString KAYSEK, ILKDUR;
    bool noWeights = false; // the unit has no weights for the term: no success mark, not stored

    GradeKey key() const { return {{KAYYIL, BIRKOD, BOLKOD, SIRNUM}, AKTYIL, DONEM, {DBIRKOD, DBOLKOD, DKOD}}; }
};
QDataStream &operator<<(QDataStream &s, const MakeUpEntry &e);
QDataStream &operator>>(QDataStream &s, MakeUpEntry &e);
using MakeUpEntries = engine::SpooledList<MakeUpEntry>;

// The success mark of a make-up: with a midterm between 1 and 100, midterm × ASY / 100 +
// make-up × BSY / 100, else make-up × BSY / 100; rounded half up.
int makeUpMark(const Decimal &midterm, const Decimal &makeUp, const Decimal &ASY, const Decimal &BSY);

struct MakeUpLoad {
    qsizetype entries = 0; // the entries listed
    QString query;   // the query as shown in the tab's query box
    QString message; // the closing message, or the status stop
    bool stopped = false;
    // Course rows not listed because a mark the evaluation uses (the make-up, the midterm,
    // an earlier attempt's midterm) is outside 0-100, each named; the tab shows them as one
    // summary (makeUpTitle).
    QStringList refused;
    db::Status status;
};
inline const QString makeUpTitle = QStringLiteral("Bütünleme Değerlendirme");
// BUTYUK and BUTHSP: the list of a request that passed its checks, evaluated, into `into`
// (emptied first). A failed read leaves it empty.
MakeUpLoad loadMakeUps(Context &c, const MakeUpRequest &r, MakeUpEntries &into, const RunProgress &progress = {});

struct MakeUpStore {
    QList<TabStudent> students;   // OGRLSTB
    qsizetype gpa = 0;            // the GPA list's entries stored (GRGLSTB)
    qsizetype letters = 0;        // the letter entries stored (BHRFLST)
    int storedStudents = 0;
    QStringList failures;
    // Course rows of the students whose final letter was not decided for a mark outside
    // 0-100, each named; shown once at the end.
    QStringList refused;
    QString lastQuery; // the last course-row query of the letter re-evaluation
};
// "Bütünleme Notlarını Değerlendir" over a loaded and evaluated list. A list whose file
// cannot be read back stops there, named in `failures` (spoolReadFailure). The GPA and
// letter entries of the students stored go to `gpaInto` and `lettersInto` when given
// (emptied first), else are only counted.
MakeUpStore storeMakeUps(Context &c, const MakeUpEntries &entries, const RunProgress &progress = {}, GpaEntries *gpaInto = nullptr,
                         LetterEntries *lettersInto = nullptr);

} // namespace ogris::grading
