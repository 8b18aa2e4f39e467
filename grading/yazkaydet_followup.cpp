/*
 * Recomputes grade averages and final letters for the students of a saved summer list.
 * followUpStudents reduces the entries to one row per student, summerFollowUp hands these rows to
 * storeGpaAndLetters and gathers the results, and followUpComplete and decidedLetter then read the
 * FollowUp. The recomputation works on stored rows, so the summer save has to be done first.
 */
#include "grading/yazkaydet_followup.h"

#include "db/values.h"
#include "interaction.h"
#include "readall.h"
#include "keys/keys.h"

#include <QHash>

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

using namespace summer;

// ------------------------------------------------------------------ the follow-up

QList<TabStudent> followUpStudents(Context &c, const SummerEntries &entries, db::Status *status)
{
    QList<StudentNumber> students;
    QHash<qint64, QString> locks;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SummerEntry &e = entries.at(i);
        if (studentNumberFault(e.OGR_NUM) != StudentNumberFault::None)
            continue;
        const StudentNumber no = StudentNumber::fromTextLenient(e.OGR_NUM);
        // The first entry of a student decides the lock code; later entries of the same number are
        // passed over, so three courses of one student give one row.
        if (!locks.contains(no.packed())) {
            locks.insert(no.packed(), e.KILIT);
            students << no;
        }
    }
    if (entries.failed()) {
        // A list that cannot be read back whole is no list of the saved students: said once.
        db::Status st = db::Status::error(db::DriverError, engine::spoolReadFailure(entries.error()));
        ui().message(st.text);
        st.shown = true;
        if (status)
            *status = st;
        return {};
    }
    QHash<qint64, Identity> identities;
    const db::Status st = readIdentities(c, students, &identities);
    if (status)
        *status = st;
    QList<TabStudent> out;
    if (!st.ok())
        return out;
    for (const StudentNumber &no : students) {
        const auto it = identities.constFind(no.packed());
        if (it == identities.cend() || it->OGRSTA != QLatin1String("K"))
            continue;
        TabStudent t;
        // Numbered from the rows kept, not from the list: if the second of three students is not
        // in state K, the others get 1 and 2.
        t.NUM = int(out.size()) + 1;
        t.ogr = no;
        t.AD_SOY = it->AD_SOY.left(30);
        t.KAYSEK = it->KAYSEK;
        t.KILIT = locks.value(no.packed());
        out << t;
    }
    return out;
}

FollowUp summerFollowUp(Context &c, const SummerEntries &entries, int gpaLastYear, SummerWriter who, const RunProgress &progress)
{
    FollowUp f;
    db::Status st;
    f.students = followUpStudents(c, entries, &st);
    if (!st.ok() || f.students.isEmpty()) {
        // A failed read and an empty student list both end here. The status in gpa tells them
        // apart, as it stays ok when there was just nobody to recompute.
        f.gpa.status = st;
        return f;
    }
    const bool outside = who == SummerWriter::Outside;
    // The students' rows read once for the GPA rows and the letters.
    GpaAndLetterOptions opt;
    opt.gpa.lastYear = gpaLastYear;
    opt.gpaLabel = outside ? QStringLiteral("yazokdis") : QStringLiteral("yazokulu-ganokaydet");
    opt.letters.typeExceptions = false;
    opt.letterLabel = outside ? QStringLiteral("yazokdis") : QStringLiteral("yazokulu");
    int say = 0, counter = 0;
    // The entry lists are filled through plain pointers while FollowUp keeps owning them, so
    // decidedLetter can still search them after this returns.
    GpaAndLetters r = storeGpaAndLetters(c, f.students, opt, &say, &counter, progress, f.gpaEntries.get(), f.letterEntries.get());
    f.gpa = std::move(r.gpa);
    f.gpaStore = std::move(r.gpaStore);
    f.letters = std::move(r.letters);
    f.letterStore = std::move(r.letterStore);
    return f;
}

bool followUpComplete(const FollowUp &f)
{
    return f.gpa.status.ok() && f.letters.status.ok() && f.gpa.failures.isEmpty() && f.gpaStore.failures.isEmpty()
           && f.gpaStore.skipped.isEmpty() && f.letterStore.failures.isEmpty()
           && f.letterStore.skipped.isEmpty();
}

QString decidedLetter(const FollowUp &f, const QString &derskod, int year, int term)
{
    const QString code = rtrim(derskod);
    const LetterEntries &list = *f.letterEntries;
    // The first match wins. Only the searched code is trimmed, so DER_KOD is expected without
    // trailing blanks.
    for (qsizetype i = 0; i < list.size(); ++i)
        if (const LetterEntry &e = list.at(i); e.DER_KOD == code && e.AKTYIL == year && e.DONEM == term)
            return e.YHARFNOT;
    return {};
}

} // namespace ogris::grading
