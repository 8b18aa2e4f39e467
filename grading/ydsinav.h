#pragma once
// Foreign-language exam results: the right and deadline checks of the selection, the four
// lists (midterm, first exam, second exam, success mark) read in one query each, and one
// accepted entry written into the student's course row with the success mark and result
// that the unit's preparatory-class parameters give, one transaction per entry. Marks and
// codes are entered and shown as stored (D, M, U, G), never in their screen forms.

#include "context.h"
#include "db/decimal.h"
#include "grading/gradetypes.h"

#include <QDate>
#include <QVector>

namespace ogris::grading {

enum class LanguageExam { Midterm = 1, Final = 2, MakeUp = 3, Success = 4 };

inline const QString noRightText = QStringLiteral("BU DERSE SİZİN BİLGİ GİRME HAKKINIZ YOK....");
inline const QString incompleteText = QStringLiteral("Ders kodunu, Aktif Yılı ve Dönemi Boş Geçmeyiniz...");
inline const QString noParametersText = QStringLiteral("Parametre Tablosunda Biriminiz Kaydı Bulunumadı");
inline const QString markRangeText0 = QStringLiteral("Notu 0 ile 100 arasında giriniz...");
inline const QString dmugText = QStringLiteral("DMUG harflerinden birini giriniz...");
inline const QString languageAuditPath = QStringLiteral("YDSINAV(PUTUPD)");

// What the selection window holds: the working year and term, the course code's three
// parts as typed (empty when nothing was typed) and the exam kind with the practical-failure
// choice (1 list the students whose earlier exam is U, 2 leave them out).
struct LanguageSelection {
    int AKTYIL = 0;
    int DONEM = 0;
    QString DBIRKOD, DBOLKOD, DKOD;
    LanguageExam exam = LanguageExam::Midterm;
    int practical = 2;

    CourseCode course() const { return {DBIRKOD.toInt(), DBOLKOD.toInt(), DKOD.toInt()}; }
};

// The answer of "Kabul": Ok opens the list; Closes shows the message and closes the
// selection window; Stays shows it and keeps the window.
struct LanguageCheck {
    enum Outcome { Ok, Closes, Stays };
    Outcome outcome = Ok;
    QString message;
};
// In this order: the teaching assignment of the user's staff number (any section), the
// deadline of the exam kind (today still allowed; no parameter row: no deadline), the
// course code, year and term filled in (a common course of unit 00 is a course like any
// other), and the unit's parameter row, which every list needs for its threshold.
LanguageCheck checkLanguageSelection(Context &c, const LanguageSelection &s);

// The unit's preparatory-class parameters of a year and term.
struct LanguageParameters {
    bool found = false;
    Decimal threshold; // HOMINNOT
    Decimal midtermWeight, finalWeight, makeUpWeight; // HASY, HFSY, HBSY (percent)
    QDate midtermDeadline, finalDeadline, makeUpDeadline; // invalid: none
};
LanguageParameters languageParameters(Context &c, int unit, int year, int term);

// One listed student.
struct LanguageLine {
    StudentNumber ogr;
    QString OGRADI; // 14 characters
    QString OGRSOY; // 16 characters
    QString P1;     // midterm (success-mark list: the success mark)
    QString P2;     // final or make-up (final and make-up lists)
    Decimal BASNOT;
    QString SONUC;
    QString ILKDUR;
};

struct LanguageList {
    QVector<LanguageLine> lines;
    db::Status status;
};
// The course rows of the selection with their students' names (rows without an identity
// row are left out), in one query, ordered by the students' unit, department, entry year
// and sequence number.
LanguageList listLanguageExam(Context &c, const LanguageSelection &s, const std::function<void(int bar)> &progress = {});

// The check of an entry: empty when it may be written. An empty entry is refused as a
// letter; small letters count as capitals.
QString checkLanguageEntry(const QString &typed);

// What an entry gives the course row: its end status, success mark and result.
struct LanguageOutcome {
    QString SONDUR;
    Decimal NUMBASNOT;
    QString SONUC;
};
// `midterm` is the row's midterm (first and second exam), `passFail` whether the course is
// graded pass/fail (DEGSEK 2). The weighted mark is held to one decimal and then to a
// whole number, each rounded half away from zero.
LanguageOutcome languageOutcome(LanguageExam exam, const QString &entry, const QString &midterm, bool passFail,
                                const LanguageParameters &p);

struct LanguageWrite {
    bool saved = false;
    QString message; // shown when not saved (the driver's code for a failed write)
    db::Status status;
};
// Writes an accepted entry into the line's course row (read, derived, stamped and put in
// one transaction) and refreshes the line from the row as it is stored, also after a
// failed write.
LanguageWrite enterLanguageResult(Context &c, const LanguageSelection &s, LanguageLine &line, const QString &typed);

} // namespace ogris::grading
