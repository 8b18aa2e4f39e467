#pragma once
// Term GPA rows. ogr.gano keeps per student and term the term GPA (DGANO, from KRETOP and
// AOTOP), the cumulative GPA from the term totals (AGANO) and the cumulative GPA over the
// course rows up to the term (MGANO, OGRGANO up to the term).
//
// The term's rows that count: not of enrolment status "A", not a course 8xx outside unit 15,
// not of course unit 99; each with the credit of its term offer (0 without one) and its
// effective grade (an article-44 result first for registration type 8). A term whose credit
// total is 0 has the GPA 0.
//
// Each student's writes run in one transaction (joining the caller's when there is one); a
// failed write shows its message, changes nothing of that student and answers false.

#include "context.h"
#include "db/rowupdate.h"
#include "grading/history.h"

#include <QDataStream>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

namespace ogris::grading {

// The current GPA values (GANODEG).
struct GanoValues {
    Decimal KRETOP; // credits of the term
    Decimal AOTOP;  // Σ credit × 4-point value of the term, rounded to 0.01
    Decimal DGANO;  // term GPA
    Decimal AGANO;  // cumulative GPA from term totals
    Decimal MGANO;  // cumulative GPA over course rows
    bool operator==(const GanoValues &o) const = default;
};

// The term values of one term's course rows (KRETOP, AOTOP, DGANO; AGANO and MGANO 0).
// `article44`: the student is of registration type 8.
GanoValues termValues(const QVector<CourseAttempt> &rowsOfTerm, bool article44);

// GANODNM: computes the term values of a student and term from the course rows and adds
// or changes the student's ogr.gano row of that term (KRETOP, AOTOP, DGANO, LOG; the other
// columns of an existing row stay). `written` (when given) tells whether the row was stored.
GanoValues GANODNM(Context &c, int year, int term, const StudentNumber &ogr, const QString &kaysek, bool *written = nullptr);

// An entry of a GPA list (GRGLST; GRGLSTS adds VAGANO and ISRT).
struct GpaListEntry {
    int AKTYIL = 0;
    int DONEM = 0;
    QString OGR_NUM;
    Decimal KRETOP, AOTOP, DGANO;
    Decimal VAGANO; // GRGLSTS: AGANO of the stored row
    Decimal AGANO;  // from the running totals
    Decimal MGANO;  // OGRGANO up to the term
    int KAYYIL = 0, BIRKOD = 0, BOLKOD = 0, SIRNUM = 0;
    Decimal SAY;    // row counter of the caller
    QString ISRT;   // GRGLSTS: mark of the bulk re-evaluation tab
    // The student's course rows up to the term as the values were decided from them
    // (CourseRowsBasis::upTo); 0 when not known. A list's store writes the entry only while
    // the rows still hold that.
    quint64 basis = 0;
};
// An entry as a spooled list keeps it (engine/spooledlist.h): every field, read back as written.
QDataStream &operator<<(QDataStream &s, const GpaListEntry &e);
QDataStream &operator>>(QDataStream &s, GpaListEntry &e);

// GANOHSP and GANOHSP2: one call per student and term, the caller going through each
// student's terms in order. The running totals (KUMKRE, KUMPUAN) carry over while the
// student number stays the previous call's and restart with another student.
class GpaListBuilder {
public:
    // GANOHSP: GANODNM for the term (stored), OGRGANO up to the term as MGANO, AGANO from
    // the running totals. `previousOgrno` is the student number of the caller's previous call.
    GpaListEntry GANOHSP(Context &c, const Decimal &say, const QString &ogrno, const QString &previousOgrno, int year, int term);
    // GANOHSP2: the same, with VAGANO := AGANO of the stored row.
    GpaListEntry GANOHSP2(Context &c, const Decimal &say, const QString &ogrno, const QString &previousOgrno, int year, int term);
    void reset() { KUMKRE = KUMPUAN = Decimal(); }

    Decimal KUMKRE;
    Decimal KUMPUAN;
};

// GANOKYDT and GANOKYDT2: store a list entry into ogr.gano (KRETOP, AOTOP, DGANO, AGANO,
// MGANO). A new row gets TARIH today and USR "G" and the user; a changed row keeps the part
// of USR before its first "&" and appends "&", the user, "&", the date, "&", the label.
bool GANOKYDT(Context &c, const GpaListEntry &e, const QString &callerLabel);
// The write of GANOKYDT inside the caller's transaction, with the LOG path of the writer;
// `existing` (when given) is the stored row as read before (an invalid record: none), else
// the row is read by key. Answers the message of a failure, empty on success; `gone` (when
// given) is told whether the failure was a stored row gone or changed by another desk since
// it was read (nothing written then, and the transaction goes on).
// `writer` (when given) holds the run's statements for rows read ahead.
class GpaRowWriter;
QString writeGpaEntry(Context &c, const GpaListEntry &e, const QString &callerLabel, const QString &path, const db::Record *existing,
                      bool *gone = nullptr, GpaRowWriter *writer = nullptr);

// The row the write of GANOKYDT writes of an entry whose stored row was read ahead
// (`existing`; an invalid record: none), written by its key; `add` tells whether it is a new
// row.
db::Record gpaRowOf(Context &c, const GpaListEntry &e, const QString &callerLabel, const QString &path, const db::Record &existing,
                    bool *add);

// The statements of a run that stores many GPA rows read ahead, prepared once for the run:
// a new row, and a stored row written again by its key (every column outside it).
class GpaRowWriter {
public:
    explicit GpaRowWriter(db::Database &db);
    db::RowUpdate add;
    db::RowUpdate change;
};
bool GANOKYDT2(Context &c, const GpaListEntry &e, const QString &callerLabel);

// GANOYUK: the stored values of a student's term; all 0 when the row is missing. The
// student number text, when not blank, gives the student; otherwise the four parts.
GanoValues GANOYUK(Context &c, int year, int term, const StudentNumber &parts, const QString &ogrno = {});

// OGRGANOBUL: one stored value of a student's term: flag 1 DGANO, flag 0 or above 1 MGANO,
// a negative flag 0. A term without a stored row answers the value computed for that term
// (MGANO: OGRGANO up to the term; DGANO: the term values), never another term's row.
Decimal OGRGANOBUL(Context &c, int year, int term, const StudentNumber &ogr, int flag);
// OGRGANOBUL for every student of a selection, read set-wise: the stored rows of the term
// in one query, then the values computed only for the students of the identity table
// without one (their histories by their keys when they are few, else the selection's
// course rows). Answers by StudentNumber::packed(); a student missing from `out` has 0, as
// the one-student call answers.
db::Status OGRGANOBUL(Context &c, int year, int term, const StudentSelection &sel, int flag, QHash<qint64, Decimal> *out);
// The values of OGRGANOBUL computed for students of a selection whom the caller found
// without a stored row of the term, added to `out`: their histories by their keys when
// they are few, else the selection's course rows (only theirs kept). A student without
// course rows up to the term gets none.
db::Status computedTermAverages(Context &c, int year, int term, const StudentSelection &sel, const QList<StudentNumber> &missing,
                                int flag, QHash<qint64, Decimal> *out);

// The complete GPA row of one term for every student of a selection who has course rows
// in that term, read set-wise: term values of the term, AGANO over the term totals of every
// term up to it, MGANO over the course rows up to it.
struct TermRow {
    StudentNumber ogr;
    int AKTYIL = 0;
    int DONEM = 0;
    GanoValues values;
};
db::Status termRows(Context &c, const StudentSelection &sel, int year, int term, const std::function<void(const TermRow &)> &each);

// Stores term rows as GANOKYDT does, each student under its own savepoint inside batches of
// students, so that a failure rolls back that student only; failures are shown and listed.
struct TermStoreReport {
    int stored = 0;
    QStringList failures;
};
TermStoreReport storeTermRows(Context &c, const QList<TermRow> &rows, const QString &callerLabel);

} // namespace ogris::grading
