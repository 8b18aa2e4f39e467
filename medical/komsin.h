#pragma once
// Committee exam-result entry: one committee (KOMSIN, ogr.KOMNOT1) or one course outside the
// committees (KOMDSIN, ogr.KOMDNOT1) of a year and phase, for a whole class at once.
//
// Opening a list first seeds a blank grade row for every class-list student who has none
// (one transaction, and only for a user who may enter results in that twin), then reads the
// grade rows with the students' names in one joined read (rows whose student has no
// identity row are not listed). Each accepted grade is checked, given its letter and
// result and written in a transaction of its own with the row read again inside it; a
// failure rolls back and the entry shows the row as stored.

#include "context.h"
#include "db/record.h"

#include <QVector>

namespace ogris::medical {

enum class Twin { Committee, Course };

// What a list is of.
struct ResultSelection {
    Twin twin = Twin::Committee;
    int AKTYIL = 0;
    int DONEM = 0;
    int KOMNO = 0;                      // committee
    int DBIRKOD = 0, DBOLKOD = 0, DKOD = 0; // course
};

// One listed grade row (queue PNQUE): the number parts as digits, the names cut to 14 and
// 16 characters, the grade, its letter and its result.
struct ResultEntry {
    QString KAYYIL, BIRKOD, BOLKOD, SIRNUM;
    QString OGRADI, OGRSOY;
    QString P1, CHANOT, SONUC;
    QString number() const { return KAYYIL + BIRKOD + BOLKOD + SIRNUM; }
};

struct ResultList {
    QVector<ResultEntry> entries;
    int seeded = 0;       // blank rows created by this opening
    QString message;      // a failed seeding (shown; the list still shows the rows that exist)
    db::Status status;    // the failing operation
};

// Result of one accepted grade.
struct GradeResult {
    enum Outcome { Saved, Refused, Failed };
    Outcome outcome = Refused;
    QStringList messages; // what the window shows, in order
    db::Status status;
    bool saved() const { return outcome == Saved; }
};

// The course of a KOMDSIN search: its name, or why the list does not open.
struct CourseCheck {
    QString name;     // the course's name for the information field
    QString refusal;  // empty: the list may open
};
inline const QString committeeCourseText = QStringLiteral("Seçtiğiniz Ders Komite Dersidir");
inline const QString courseNotFoundText = QStringLiteral("Ders Bu Yıl ve Dönemin Tıp Dersleri Arasında Bulunamadı...");
CourseCheck checkResultCourse(Context &c, int year, int phase, int unit, int dept, int number);

class ResultEntryList {
public:
    ResultEntryList(Context &c, const ResultSelection &s) : m_c(c), m_s(s) {}

    // The statuses that may enter results: "01", "55", "00" for committees; "01", "55" for
    // courses.
    static bool mayEnter(Twin twin, const QString &statu);
    bool mayEnter() const { return mayEnter(m_s.twin, m_c.kul.STATU); }

    // Seeds and loads the list.
    ResultList open();
    // Creates the missing blank rows (nothing for a user who may not enter results).
    db::Status seed(int *created = nullptr);
    // Reads the list's grade rows with their names.
    db::Status load(QVector<ResultEntry> *entries);
    // Checks, decides and writes one grade of an entry; the entry then shows the row as stored.
    GradeResult accept(ResultEntry &entry, const QString &typed);

    const ResultSelection &selection() const { return m_s; }
    QString table() const;

private:
    QString keyCondition(const QString &alias) const; // the list's year, phase and committee or course
    QVariantList keyBinds() const;
    db::Record rowOf(const ResultEntry &entry) const; // the entry's grade row, its key filled
    bool refresh(ResultEntry &entry);

    Context &m_c;
    ResultSelection m_s;
    bool m_noRangeShown = false; // the missing-range message is shown once per list
};

// The windows: the search window of a twin (the entry procedures KOMSIN and KOMDSIN) and
// the entry list of one selection.
void runResultSearch(Context &c, Twin twin);
void runResultList(Context &c, const ResultSelection &s);
void registerResultEntry();

} // namespace ogris::medical
