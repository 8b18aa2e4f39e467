/*
 * Fills a database with a small medical faculty for the years 2003 to 2012, either as seven
 * hand-made student histories or as a large generated set. Both start from the same reference
 * rows: course catalogue, yearly parameters, letter ranges, committees and courses. The demo then
 * writes identities, grades, class lists and internship groups, in an order that matters because
 * the class lists read the identities back and the groups read the class lists. Its rows go
 * through one Writer, which skips rows already there and stops writing at the first failure. The
 * generated set is made by a few SQL statements that select from the identity and reference
 * tables.
 */
#include "medical/demo_medical.h"

#include "identitynumber.h"
#include "medical/grades.h"

#include <QDateTime>
#include <QHash>

namespace ogris::medical {

// ---------------------------------------------------------------- the demo's medical students

const QList<DemoMedicalStudent> &demoMedicalStudents()
{
    // history() picks students by their place in this list, so a new one belongs at the end. The
    // phase is the one held in 2012; classLists() counts back from it for earlier years.
    static const QList<DemoMedicalStudent> list = {
        {2003, 901, "ZEYNEP", "AKSOY", 6,
         "old system: committees 2003-2005 with committees 8 and 9 of phase 3, course-only phases 4-5, phase-6 internships "
         "graded and pass/fail in 2008; every phase done"},
        {2004, 902, "MEHMET", "KARA", 6,
         "phase 3 repeated (2006, 2007), committee 2 of phase 3 failed in 2007 and passed in 2008, phases 4-6 2009-2011, "
         "internships done"},
        {2006, 903, "ELİF", "ŞAHİN", 6,
         "preparatory year 2006, phases 1-2 before 2009, phase 3 in 2009 with pseudo-committees 18-21, phases 4-5 "
         "2010-2011, in phase 6 in 2012"},
        {2008, 904, "CAN", "YILMAZ", 5,
         "phase 1 in 2008, phase 3 in 2010 (a year with a gap in its ranges), course-only phase 4 with a course of no "
         "effect, in phase 5 in 2012"},
        {2010, 905, "AYŞE", "DEMİR", 3,
         "phase 2 in 2011 (overlapping ranges) with the codes D, M, U and G, in phase 3 in 2012"},
        {2012, 906, "BURAK", "ÖZTÜRK", 1, "in phase 1 in 2012, on the class list, no grades yet"},
        {2007, 907, "SELİN", "KOÇ", 5,
         "high grades in every phase: phases 1-3 2007-2009 on both sides of the new system, course-only phase 4 in 2011, "
         "in phase 5 in 2012; on the high-honour list"},
    };
    return list;
}

namespace {

const QString demoUser = QStringLiteral("OPERATOR");
constexpr int FirstYear = 2003;
// The working year: the phases in the identity rows are those of this year, and the entry years of
// the generated students are counted back from it.
constexpr int LastYear = 2012;
// From this year on the phases end with the pseudo-committees 18-21; before it a
// committee 8 (and 9) of the last committee phase held the final and make-up exams.
constexpr int NewSystemYear = 2009;

struct CourseDef {
    int dept;          // 1 (unit 01) or the common unit 00 with department 0
    int number;
    int phase;         // the phase it is taught in (0: every phase 1-3, for the common course)
    const char *name;
    const char *english;
    int degsek;        // 1 graded, 2 pass or fail
    int transflag;     // 1 no effect on the average
    int komflag;       // 1 committee course
    int credit;
};

// Department and number together must be unique, since courseOf() returns the first match. The
// fields steer the grade writers: degsek 2 gets "G" instead of a number, and History::phase()
// leaves out department 0 and course number 1.
const QList<CourseDef> &courses()
{
    static const QList<CourseDef> list = {
        {1, 101, 1, "TIBBİ BİYOLOJİ", "Medical Biology", 1, 0, 1, 4},
        {1, 102, 1, "TIBBİ BİYOKİMYA", "Medical Biochemistry", 1, 0, 1, 4},
        {1, 103, 2, "ANATOMİ", "Anatomy", 1, 0, 1, 6},
        {1, 104, 2, "HİSTOLOJİ VE EMBRİYOLOJİ", "Histology and Embryology", 1, 0, 1, 4},
        {1, 105, 3, "FİZYOLOJİ", "Physiology", 1, 0, 1, 5},
        {1, 106, 3, "FARMAKOLOJİ", "Pharmacology", 1, 0, 1, 5},
        {1, 1, 1, "HAZIRLIK İNGİLİZCESİ", "Preparatory English", 2, 1, 0, 0},
        {1, 201, 1, "TIBBİ İNGİLİZCE", "Medical English", 1, 1, 0, 2},
        {1, 202, 2, "DAVRANIŞ BİLİMLERİ", "Behavioural Sciences", 1, 0, 0, 2},
        {1, 203, 3, "BİLGİSAYAR OKURYAZARLIĞI", "Computer Literacy", 2, 0, 0, 1},
        {1, 401, 4, "İÇ HASTALIKLARI", "Internal Medicine", 1, 0, 0, 10},
        {1, 402, 4, "GENEL CERRAHİ", "General Surgery", 1, 0, 0, 8},
        {1, 403, 4, "ÇOCUK SAĞLIĞI VE HASTALIKLARI", "Paediatrics", 1, 0, 0, 10},
        {1, 404, 4, "TIP TARİHİ VE ETİK", "History of Medicine and Ethics", 1, 1, 0, 1},
        {1, 501, 5, "NÖROLOJİ", "Neurology", 1, 0, 0, 4},
        {1, 502, 5, "PSİKİYATRİ", "Psychiatry", 1, 0, 0, 4},
        {1, 503, 5, "KADIN HASTALIKLARI VE DOĞUM", "Obstetrics and Gynaecology", 1, 0, 0, 8},
        {1, 601, 6, "İÇ HASTALIKLARI STAJI", "Internal Medicine Internship", 1, 0, 0, 12},
        {1, 602, 6, "ACİL TIP STAJI", "Emergency Medicine Internship", 2, 0, 0, 8},
        {1, 603, 6, "KIRSAL HEKİMLİK STAJI", "Rural Medicine Internship", 2, 0, 0, 8},
        {0, 901, 1, "ATATÜRK İLKELERİ VE İNKILAP TARİHİ", "Atatürk's Principles and Revolutions", 1, 1, 0, 2},
    };
    return list;
}

// Returns a pointer into the static list, which stays valid, or null for an unknown course;
// History::course() then falls back to unit 1.
const CourseDef *courseOf(int dept, int number)
{
    for (const CourseDef &c : courses())
        if (c.dept == dept && c.number == number)
            return &c;
    return nullptr;
}
int unitOf(const CourseDef &c) { return c.dept == 0 ? 0 : 1; }

// Committees of a phase in a year: the teaching committees, and before the new system the
// final (8) and make-up (9) exams of phase 3; from it the pseudo-committees 18-21.
QList<int> committeesOf(int year, int phase)
{
    QList<int> out;
    // Phase 3 of 2008 gives 1 to 6, 8 and 9; phase 1 of 2009 gives 1 to 4 and 18 to 21. Teaching
    // committees must stay below 8, because the callers take every number from 8 up as an exam.
    const int teaching = phase == 1 ? 4 : phase == 2 ? 5 : 6;
    for (int k = 1; k <= teaching; ++k)
        out << k;
    if (year < NewSystemYear && phase == 3)
        out << 8 << 9;
    if (year >= NewSystemYear)
        out << 18 << 19 << 20 << 21;
    return out;
}

// Phase and committee count from 1 and the table from 0, so phase 2, committee 3 reads
// names[1][2]. Nothing checks the bounds: apart from the exam numbers, only phases 1 to 4 and
// committees 1 to 6 may be passed.
QString committeeName(int phase, int k)
{
    static const char *names[4][6] = {
        {"HÜCRE BİLİMLERİ", "DOKU BİLİMLERİ", "MOLEKÜLDEN HÜCREYE", "TIBBA GİRİŞ", "", ""},
        {"HAREKET SİSTEMİ", "DOLAŞIM VE SOLUNUM", "SİNİR SİSTEMİ", "SİNDİRİM SİSTEMİ", "ÜROGENİTAL SİSTEM", ""},
        {"ENFEKSİYON HASTALIKLARI", "KARDİYOVASKÜLER", "SOLUNUM", "GASTROİNTESTİNAL", "NÖROPSİKİYATRİ", "ONKOLOJİ"},
        {"", "", "", "", "", ""}};
    switch (k) {
    case 8: return QStringLiteral("DÖNEM SONU SINAVI");
    case 9: return QStringLiteral("BÜTÜNLEME SINAVI");
    case 18: return QStringLiteral("FİNAL ORTALAMASI");
    case 19: return QStringLiteral("FİNAL SINAVI");
    case 20: return QStringLiteral("BÜTÜNLEME SINAVI");
    case 21: return QStringLiteral("BÜTÜNLEME ORTALAMASI");
    default: return QString::fromUtf8(names[phase - 1][k - 1]);
    }
}

// Carries the database and the first error through all the writers. Once status has failed,
// addNew() does nothing more, so the writers can run one after another without checking. It keeps
// a reference, so the database must outlive it.
struct Writer {
    db::Database &db;
    Context ctx;
    db::Status status;

    explicit Writer(db::Database &d) : db(d) { ctx.db = &d; }

    // Starts a row with the bookkeeping columns filled, as far as the table has them; the caller
    // adds the key and the data.
    db::Record make(const char *table, const QDateTime &stamp)
    {
        db::Record r(db.table(QString::fromLatin1(table)));
        if (r.table()->hasColumn(QStringLiteral("USERNAME")))
            r.set(QStringLiteral("USERNAME"), demoUser);
        if (r.table()->hasColumn(QStringLiteral("OTARIH")))
            r.set(QStringLiteral("OTARIH"), stamp);
        if (r.table()->hasColumn(QStringLiteral("ISLEM")))
            r.set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        return r;
    }
    // Adds a row unless one with its key is there already.
    void addNew(const db::Record &r)
    {
        if (!status.ok())
            return;
        // The lookup runs on a copy, because get() fills the record it is given and would
        // overwrite the new values. The key columns must be set before this call. A row found is
        // left as it is, so a second run neither doubles nor updates it.
        db::Record probe = r;
        if (db.get(probe).ok())
            return;
        status = db.insert(r);
        if (!status.ok())
            status.text = r.table()->name + QStringLiteral(": ") + status.text;
    }
};

// Fixed dates at 10:00 make each run write the same rows. Grade rows pass year + 1, since a school
// year that starts in autumn ends the next June: grades of 2003 are stamped June 2004.
QDateTime stampOf(int year, int month = 9, int day = 15) { return QDateTime(QDate(year, month, day), QTime(10, 0)); }

void catalogue(Writer &w)
{
    for (const CourseDef &c : courses()) {
        db::Record r = w.make("ogr.DERSLER1", stampOf(FirstYear, 8, 1));
        r.set(QStringLiteral("DBIRKOD"), unitOf(c)).set(QStringLiteral("DBOLKOD"), c.dept).set(QStringLiteral("DKOD"), c.number)
            .set(QStringLiteral("DERSAD"), QString::fromUtf8(c.name)).set(QStringLiteral("INGDERSAD"), QString::fromUtf8(c.english))
            .set(QStringLiteral("TIPI"), 1).set(QStringLiteral("STATU"), 1);
        // The date in this text repeats the 1 August 2003 of the stamp as a literal, so it does
        // not follow a change of FirstYear.
        if (r.table()->hasColumn(QStringLiteral("LOG")))
            r.set(QStringLiteral("LOG"), demoUser + QStringLiteral("&01/08/2003&DERSLER(DERSUPD)"));
        w.addNew(r);
    }
}

void parameters(Writer &w)
{
    // The medical faculty's first-term rows: the pass mark on the scale the year's grades
    // are stored in (tenths of a point before the new system).
    for (int year = FirstYear; year <= LastYear; ++year) {
        db::Record r = w.make("ogr.PARAMETRE1", stampOf(year, 8, 20));
        // 2008 gets 600 and 2009 gets 60. The switch must fall in the same year as the scale in
        // letterRanges() and History, or grades and pass mark would no longer compare.
        r.set(QStringLiteral("BIRKODU"), 1).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), 1)
            .set(QStringLiteral("OMINNOT"), year < NewSystemYear ? 600 : 60)
            .set(QStringLiteral("KAYTAR"), QDate(year, 9, 1)).set(QStringLiteral("DERSTAR"), QDate(year, 9, 15));
        w.addNew(r);
    }
}

void letterRanges(Writer &w)
{
    struct Range {
        int min, max;
        const char *letter;
    };
    // Both bounds belong to the range, and together the eight ranges cover 0 to 100 in whole
    // points without a hole.
    const QList<Range> hundred = {{90, 100, "AA"}, {85, 89, "BA"}, {80, 84, "BB"}, {75, 79, "CB"},
                                  {70, 74, "CC"},  {60, 69, "DC"}, {50, 59, "DD"}, {0, 49, "FF"}};
    for (int year = FirstYear; year <= LastYear; ++year) {
        for (const Range &g : hundred) {
            // 2010 leaves a gap: no range for 60-69.
            if (year == 2010 && g.min == 60)
                continue;
            // Before the new system the grades were stored in tenths of a point.
            const int scale = year < NewSystemYear ? 10 : 1;
            db::Record r = w.make("ogr.CHANOT1", stampOf(year, 9, 1));
            // In tenths the upper bound takes in the tenths of its last point: 85-89 becomes
            // 850-899, so that 895 still has a letter and 900 starts the next range. The top range
            // ends at exactly 1000.
            r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("MINBASNOT"), g.min * scale)
                .set(QStringLiteral("MAXBASNOT"), g.max == 100 ? 100 * scale : g.max * scale + (scale - 1))
                .set(QStringLiteral("CHABASNOT"), QString::fromLatin1(g.letter));
            w.addNew(r);
        }
        // 2011 overlaps: 85-100 "BA" beside 90-100 "AA" (the higher lowest bound wins).
        if (year == 2011) {
            // The bounds need no scaling, since 2011 already counts in points. A grade of 92 now
            // lies in both 85-100 and 90-100.
            db::Record r = w.make("ogr.CHANOT1", stampOf(year, 9, 1));
            r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("MINBASNOT"), 85).set(QStringLiteral("MAXBASNOT"), 100)
                .set(QStringLiteral("CHABASNOT"), QStringLiteral("BA"));
            w.addNew(r);
        }
    }
}

void committeesAndCourses(Writer &w)
{
    for (int year = FirstYear; year <= LastYear; ++year) {
        for (int phase = 1; phase <= 3; ++phase)
            for (int k : committeesOf(year, phase)) {
                db::Record r = w.make("ogr.KOMITE1", stampOf(year, 9, 1));
                const QString name = committeeName(phase, k);
                // Exam committees get the English name EXAM, no description and no credit.
                // Teaching committees get 600 + 100 * (k % 3) credit units: 700 for committee 1,
                // 800 for committee 2, 600 for committee 3.
                r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("KOMNO"), k)
                    .set(QStringLiteral("KOMAD"), name)
                    .set(QStringLiteral("INGKOMAD"), k >= 8 ? QStringLiteral("EXAM") : QStringLiteral("COMMITTEE %1").arg(k))
                    .set(QStringLiteral("ICERIK"), k >= 8 ? QString() : name + QStringLiteral(" komitesinin kuramsal ve uygulamalı dersleri."))
                    .set(QStringLiteral("INGICERIK"), k >= 8 ? QString() : QStringLiteral("Lectures and practicals of committee %1.").arg(k))
                    .set(QStringLiteral("DERSKRE"), QVariant::fromValue(k >= 8 ? Decimal(0) : Decimal::fromUnits(600 + 100 * (k % 3), 2)));
                w.addNew(r);
            }
        for (const CourseDef &c : courses()) {
            const QList<int> phases = c.phase == 0 ? QList<int>{1} : QList<int>{c.phase};
            for (int phase : phases) {
                db::Record r = w.make("ogr.TIPDERS1", stampOf(year, 9, 1));
                r.set(QStringLiteral("DBIRKOD"), unitOf(c)).set(QStringLiteral("DBOLKOD"), c.dept).set(QStringLiteral("DKOD"), c.number)
                    .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase)
                    .set(QStringLiteral("DERSTEO"), QVariant::fromValue(Decimal(c.credit))).set(QStringLiteral("DERSUYG"), QVariant::fromValue(Decimal(c.komflag ? 2 : 0)))
                    .set(QStringLiteral("DERSLAB"), QVariant::fromValue(Decimal(0))).set(QStringLiteral("DERSKRE"), QVariant::fromValue(Decimal(c.credit)))
                    .set(QStringLiteral("DEGSEK"), c.degsek).set(QStringLiteral("TRANSFLAG"), c.transflag)
                    .set(QStringLiteral("KOMFLAG"), c.komflag).set(QStringLiteral("DERSAD"), QString::fromUtf8(c.name))
                    .set(QStringLiteral("INGDERSAD"), QString::fromUtf8(c.english));
                w.addNew(r);
            }
        }
    }
    // The committee courses of the last two years: each teaching committee of phases 1-3
    // with the committee courses of its phase.
    for (int year = LastYear - 1; year <= LastYear; ++year)
        for (const CourseDef &c : courses()) {
            if (!c.komflag)
                continue;
            for (int k : committeesOf(year, c.phase)) {
                // A course goes to the teaching committees whose number is odd or even like its
                // own: 101 to committees 1 and 3 of phase 1, 102 to 2 and 4. Each phase has one
                // odd and one even committee course, so every teaching committee gets exactly one.
                if (k >= 8 || (k + c.number) % 2 != 0)
                    continue;
                db::Record r = w.make("ogr.KOMDERS1", stampOf(year, 9, 2));
                r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), c.phase).set(QStringLiteral("KOMNO"), k)
                    .set(QStringLiteral("DBIRKOD"), unitOf(c)).set(QStringLiteral("DBOLKOD"), c.dept).set(QStringLiteral("DKOD"), c.number)
                    .set(QStringLiteral("DERSTEO"), QVariant::fromValue(Decimal(2))).set(QStringLiteral("DERSUYG"), QVariant::fromValue(Decimal(1))).set(QStringLiteral("DERSLAB"), QVariant::fromValue(Decimal(0)))
                    .set(QStringLiteral("DERSKRE"), QVariant::fromValue(Decimal(2))).set(QStringLiteral("DERSAD"), QString::fromUtf8(c.name))
                    .set(QStringLiteral("INGDERSAD"), QString::fromUtf8(c.english));
                w.addNew(r);
            }
        }
}

// The grade rows of one student, with the letters and results the rules give.
class History {
public:
    History(Writer &w, const DemoMedicalStudent &s) : m_w(w), m_s(s) {}

    // A committee grade (a number on the year's scale, or a code).
    void committee(int year, int phase, int k, const QString &grade)
    {
        db::Record r = m_w.make("ogr.KOMNOT1", stampOf(year + 1, 6, 20));
        key(r, year, phase);
        r.set(QStringLiteral("KOMNO"), k);
        grades(r, year, grade);
        m_w.addNew(r);
    }
    void course(int year, int phase, int dept, int number, const QString &grade)
    {
        const CourseDef *c = courseOf(dept, number);
        db::Record r = m_w.make("ogr.KOMDNOT1", stampOf(year + 1, 6, 25));
        key(r, year, phase);
        // An unknown course is still written, under unit 1. The three code columns have to be set
        // before addNew(), which looks the row up by its key.
        r.set(QStringLiteral("DBIRKOD"), c ? unitOf(*c) : 1).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), number);
        grades(r, year, grade);
        m_w.addNew(r);
    }
    // Every teaching committee of a phase with grades around `base` (tenths before the new
    // system), and its exam committees.
    void phase(int year, int phase, int base)
    {
        const int scale = year < NewSystemYear ? 10 : 1;
        int sum = 0, n = 0;
        for (int k : committeesOf(year, phase)) {
            if (k >= 8)
                continue;
            // Spreads the grades from base - 5 to base + 5 without chance, so each run gives the
            // same ones. Student 901 with base 78 in committee 1: (7 + 901) % 11 is 6, so the
            // grade is 78 + 6 - 5 = 79, stored as "790" in 2003.
            const int g = base + ((k * 7 + m_s.SIRNUM) % 11) - 5;
            sum += g;
            ++n;
            committee(year, phase, k, QString::number(g * scale));
        }
        // Whole-number division drops the rest. Student 903 with base 86 in 2009 has 89, 85, 81,
        // 88, 84 and 91, in sum 518, so the average is 86: committee 18 gets 86 and committee 19
        // gets 88. Committees 9, 20 and 21 are left to the caller.
        const int avg = n ? sum / n : base;
        if (year < NewSystemYear && phase == 3) {
            committee(year, phase, 8, QString::number(avg * scale));
        } else if (year >= NewSystemYear) {
            committee(year, phase, 18, QString::number(avg));
            committee(year, phase, 19, QString::number(avg + 2));
        }
        // Adds the phase's courses outside the committees. Number 1, the preparatory English, and
        // the common course of department 0 are left out; histories that need them call course()
        // directly.
        for (const CourseDef &c : courses())
            if (!c.komflag && c.phase == phase && c.number > 1 && c.dept == 1)
                course(year, phase, c.dept, c.number, c.degsek == 2 ? QStringLiteral("G") : QString::number((base + 3) * scale));
    }
    // The courses of a course-only phase (4-6).
    void clinical(int year, int phase, int base)
    {
        // The course number spreads the grades: 601 % 7 is 6, so base 82 gives 88, stored as "880"
        // in 2008. Two students with the same base get the same grades.
        const int scale = year < NewSystemYear ? 10 : 1;
        for (const CourseDef &c : courses())
            if (c.phase == phase && c.dept == 1)
                course(year, phase, c.dept, c.number, c.degsek == 2 ? QStringLiteral("G") : QString::number((base + c.number % 7) * scale));
    }

private:
    // Unit 1 and department 1 are fixed here and again in identities(); the two must match, or the
    // grades would belong to no student.
    void key(db::Record &r, int year, int phase)
    {
        r.set(QStringLiteral("KAYYIL"), m_s.KAYYIL).set(QStringLiteral("BIRKOD"), 1).set(QStringLiteral("BOLKOD"), 1)
            .set(QStringLiteral("SIRNUM"), m_s.SIRNUM).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase);
    }
    void grades(db::Record &r, int year, const QString &grade)
    {
        // "G" of a pass-or-fail course is its pass: it has no letter and the result GEÇTİ.
        const Letter l = CHANOTBUL(m_w.ctx, grade, year);
        QString result = SONUCBUL(m_w.ctx, grade, year).result;
        // Only course grades get this result. A "G" in a committee row keeps what SONUCBUL
        // returned.
        if (grade == u"G" && r.table()->name.contains(QStringLiteral("KOMDNOT")))
            result = QStringLiteral("GEÇTİ");
        r.set(QStringLiteral("NUMBASNOT"), grade).set(QStringLiteral("CHABASNOT"), l.letter).set(QStringLiteral("SONUC"), result);
    }

    Writer &m_w;
    const DemoMedicalStudent &m_s;
};

void identities(Writer &w)
{
    // The identity columns of an existing medical student (or of any student) lend the rest.
    db::Record tmpl(w.db.table(QStringLiteral("ogr.KIMLIK1")));
    // The CASE sorts students of unit 1 to the front, and only the first row is read. With no row
    // to copy, no identities are written and the status stays as it was.
    db::Cursor cur = w.db.query(QStringLiteral("SELECT * FROM ogr.KIMLIK1 ORDER BY CASE WHEN BIRKOD = 1 THEN 0 ELSE 1 END, KAYYIL, SIRNUM"));
    if (!cur.next(tmpl).ok())
        return;
    for (const DemoMedicalStudent &s : demoMedicalStudents()) {
        db::Record r = tmpl;
        // Each student starts from the copied row, so columns not set here keep the values of the
        // template. The number base is unique per student: 2003 * 1000 % 100000 is 3000, and with
        // 901 it makes 310003901. OGRSTA "K" and OGRSNF are what classLists() reads later.
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), 1).set(QStringLiteral("BOLKOD"), 1)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("OGRADI"), QString::fromUtf8(s.first))
            .set(QStringLiteral("OGRSOY"), QString::fromUtf8(s.last)).set(QStringLiteral("OGRSNF"), s.phase)
            .set(QStringLiteral("OGRSTA"), QStringLiteral("K"))
            .set(QStringLiteral("HAZIRLIK"), s.KAYYIL == 2006 ? QStringLiteral("1") : QStringLiteral("0"))
            .set(QStringLiteral("TCKIMLIKNO"), identityNumberOf(310000000LL + s.KAYYIL * 1000LL % 100000 + s.SIRNUM))
            .set(QStringLiteral("OTARIH"), stampOf(s.KAYYIL, 9, 1)).set(QStringLiteral("USERNAME"), demoUser)
            .set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        if (r.table()->hasColumn(QStringLiteral("KAYTAR")))
            r.set(QStringLiteral("KAYTAR"), QDate(s.KAYYIL, 9, 1));
        if (r.table()->hasColumn(QStringLiteral("LOG")))
            r.set(QStringLiteral("LOG"), demoUser + QStringLiteral("&01/09/%1&KIMLIK(KIMUPD)").arg(s.KAYYIL));
        w.addNew(r);
    }
}

void history(Writer &w)
{
    // The indexes follow the order of demoMedicalStudents(). Entry 5 has no block, because that
    // student has no grades yet.
    const auto &st = demoMedicalStudents();
    // 2003: the old system from start to end.
    {
        History h(w, st[0]);
        h.phase(2003, 1, 78);
        h.phase(2004, 2, 74);
        h.phase(2005, 3, 71);
        // phase() writes committee 8 in 2005 but not 9, so the make-up exam is added by hand. The
        // value is in tenths: 655 is 65.5 points.
        h.committee(2005, 3, 9, QStringLiteral("655")); // the make-up exam of phase 3
        h.clinical(2006, 4, 75);
        h.clinical(2007, 5, 77);
        h.clinical(2008, 6, 82); // internships: graded, and pass or fail ("G")
    }
    // 2004: phase 3 repeated, committee 2 failed in 2007 and passed in 2008.
    {
        History h(w, st[1]);
        h.phase(2004, 1, 68);
        h.phase(2005, 2, 64);
        h.phase(2006, 3, 52);  // the failed year
        // Base 52 keeps the committee grades between 470 and 570, all under the pass mark of 600.
        h.phase(2007, 3, 63);  // the repeat
        h.committee(2007, 3, 2, QStringLiteral("480"));
        // There is no phase() call for 2008, so committees 2 and 8 are the only grades of this
        // student in that year.
        h.committee(2008, 3, 2, QStringLiteral("655"));
        h.committee(2008, 3, 8, QStringLiteral("640"));
        h.clinical(2009, 4, 66);
        h.clinical(2010, 5, 70);
        h.clinical(2011, 6, 72);
    }
    // 2006: a preparatory year first.
    {
        History h(w, st[2]);
        h.course(2006, 1, 1, 1, QStringLiteral("G"));
        h.phase(2007, 1, 81);
        h.phase(2008, 2, 84);
        h.phase(2009, 3, 86);
        h.committee(2009, 3, 20, QStringLiteral("M"));
        h.committee(2009, 3, 21, QStringLiteral("0"));
        h.clinical(2010, 4, 85);
        h.clinical(2011, 5, 88);
        h.course(2012, 6, 1, 601, QString());
    }
    // 2008: both sides of the new system, a year with a gap in its ranges.
    {
        History h(w, st[3]);
        h.phase(2008, 1, 73);
        h.phase(2009, 2, 69);
        // The six committee grades come out as 69, 65, 61, 68, 64 and 60, all inside the 60-69
        // range that 2010 does not have.
        h.phase(2010, 3, 65);
        h.clinical(2011, 4, 71);
    }
    // 2010: the codes.
    {
        History h(w, st[4]);
        h.phase(2010, 1, 76);
        // Committee 1 gets 88 + 10 - 5 = 93, which lies in both ranges of 2011 that overlap.
        h.phase(2011, 2, 88);
        h.committee(2011, 2, 3, QStringLiteral("M"));
        h.committee(2011, 2, 4, QStringLiteral("D"));
        h.committee(2011, 2, 5, QStringLiteral("U"));
        h.course(2011, 1, 0, 901, QStringLiteral("G"));
    }
    // 2007: high grades throughout.
    {
        History h(w, st[6]);
        h.phase(2007, 1, 92);
        h.phase(2008, 2, 90);
        h.phase(2009, 3, 91);
        h.clinical(2011, 4, 89);
    }
}

void classLists(Writer &w, int year)
{
    // The demo students of the year's phases, and every registered medical student by the
    // phase the identity row holds.
    db::Cursor cur = w.db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRSNF, OGRADI, OGRSOY FROM ogr.KIMLIK1 "
                                               "WHERE BIRKOD = 1 AND BOLKOD = 1 AND OGRSTA = 'K' AND KAYYIL <= ? "
                                               "ORDER BY KAYYIL, SIRNUM"),
                                {year});
    struct Row {
        int kayyil, birkod, bolkod, sirnum, phase;
        QString first, last;
    };
    QList<Row> rows;
    while (cur.next().ok())
        rows.append({cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt(),
                     cur.value(4).toInt(), cur.value(5).toString().trimmed(), cur.value(6).toString().trimmed()});
    for (const Row &x : rows) {
        // Assumes one phase a year: a student in phase 6 in 2012 is listed in phase 5 for 2011.
        // One in phase 1 in 2012 comes out as 0 for 2011 and is left out by the next test.
        const int phase = year == LastYear ? x.phase : x.phase - (LastYear - year);
        if (phase < 1 || phase > 6)
            continue;
        db::Record r = w.make("ogr.SINIFLST1", stampOf(year, 9, 10));
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("KAYYIL"), x.kayyil)
            .set(QStringLiteral("BIRKOD"), x.birkod).set(QStringLiteral("BOLKOD"), x.bolkod).set(QStringLiteral("SIRNUM"), x.sirnum)
            .set(QStringLiteral("OGRADI"), x.first.left(14)).set(QStringLiteral("OGRSOY"), x.last.left(16));
        w.addNew(r);
    }
}

// Internship groups of the year's last phase: the class list split into groups "A" and
// "B", each student in the group of both internship courses of the phase.
void internshipGroups(Writer &w, int year)
{
    // Reads the rows classLists() wrote, so that must have run for the same year. The fixed order
    // decides who falls into which group.
    db::Cursor cur = w.db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.SINIFLST1 WHERE AKTYIL = ? AND DONEM = 6 "
                                               "ORDER BY KAYYIL, SIRNUM"),
                                {year});
    QList<QList<int>> rows;
    while (cur.next().ok())
        rows.append({cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()});
    for (int i = 0; i < rows.size(); ++i)
        for (const int course : {601, 602}) {
            db::Record r = w.make("ogr.STAJFILE1", stampOf(year, 9, 15));
            // The first half goes to "A", and with an odd count "A" gets the extra student: of 5
            // rows, 3 are in "A" and 2 in "B".
            r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), 6)
                .set(QStringLiteral("GRUP"), i < (rows.size() + 1) / 2 ? QStringLiteral("A") : QStringLiteral("B"))
                .set(QStringLiteral("KAYYIL"), rows[i][0]).set(QStringLiteral("BIRKOD"), rows[i][1]).set(QStringLiteral("BOLKOD"), rows[i][2])
                .set(QStringLiteral("SIRNUM"), rows[i][3]).set(QStringLiteral("DBIRKOD"), 1).set(QStringLiteral("DBOLKOD"), 1)
                .set(QStringLiteral("DKOD"), course);
            w.addNew(r);
        }
}

db::Status reference(Writer &w)
{
    catalogue(w);
    parameters(w);
    letterRanges(w);
    committeesAndCourses(w);
    return w.status;
}

} // namespace

db::Status writeMedicalDemo(db::Database &db)
{
    Writer w(db);
    // The result is not checked here, because a failure stays in w.status and turns every later
    // addNew() into a no-op. The last line returns that first error.
    reference(w);
    identities(w);
    history(w);
    classLists(w, LastYear - 1);
    classLists(w, LastYear);
    internshipGroups(w, LastYear);
    return w.status;
}

// perPhase divides in the SQL below, so it must be at least 1. Unlike addNew(), the statements do
// not look for rows already there, so this is meant for a database without medical students.
db::Status writeMedicalBench(db::Database &db, int perPhase)
{
    Writer w(db);
    // The check is needed here, as the next statement assigns w.status whatever it held and would
    // hide an earlier error.
    if (!reference(w).ok())
        return w.status;
    // The generated university has no medical students: perPhase of them per phase (entry
    // years 2012 back to 2007 for phases 1 to 6), their identity columns copied from
    // students of the other units, in one statement.
    const db::TableDef *t = db.table(QStringLiteral("ogr.KIMLIK1"));
    QStringList columns, values;
    for (const db::Column &col : t->columns) {
        columns << col.dbName;
        // The tests go by the column's name while the SQL uses dbName, which can differ. Columns
        // not named below are copied from the source student; the identity number becomes NULL,
        // since a copy would give two students the same one.
        const QString n = col.name;
        // With perPhase 100, rows 1 to 100 get entry year 2012, phase 1 and numbers 1 to 100. Row
        // 101 starts again at number 1 with 2011 and phase 2, and row 600 is number 100 of 2007 in
        // phase 6. This relies on the database dividing whole numbers without a remainder.
        if (n == u"KAYYIL")
            values << QStringLiteral("%1 - (RN - 1) / ?").arg(LastYear);
        else if (n == u"BIRKOD" || n == u"BOLKOD")
            values << QStringLiteral("1");
        else if (n == u"SIRNUM")
            values << QStringLiteral("(RN - 1) % ? + 1");
        else if (n == u"OGRSNF")
            values << QStringLiteral("(RN - 1) / ? + 1");
        else if (n == u"OGRSTA")
            values << QStringLiteral("'K'");
        else if (n == u"TCKIMLIKNO")
            values << QStringLiteral("NULL");
        else
            values << col.dbName;
    }
    // The first three binds belong to the year, number and phase expressions. They are all
    // perPhase, so the order of the table's columns does not matter; only the row limit has to
    // come last. If the other units have fewer than 6 * perPhase students, the higher phases stay
    // short or empty.
    w.status = db.exec(QStringLiteral("INSERT INTO ogr.KIMLIK1 (%1) SELECT %2 FROM (SELECT k.*, ROW_NUMBER() OVER "
                                      "(ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM) AS RN FROM ogr.KIMLIK1 k WHERE BIRKOD > 1) s "
                                      "WHERE RN <= ?")
                           .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                       {perPhase, perPhase, perPhase, 6 * perPhase});
    // The class lists of the working year: every phase's students.
    if (w.status.ok())
        w.status = db.exec(QStringLiteral("INSERT INTO ogr.SINIFLST1 (AKTYIL, DONEM, KAYYIL, BIRKOD, BOLKOD, SIRNUM, USRNAME, OTARIH, ISLEM, OGRADI, OGRSOY) "
                                          "SELECT ?, OGRSNF, KAYYIL, BIRKOD, BOLKOD, SIRNUM, ?, ?, 'E', SUBSTR(OGRADI, 1, 14), SUBSTR(OGRSOY, 1, 16) "
                                          "FROM ogr.KIMLIK1 WHERE BIRKOD = 1 AND BOLKOD = 1 AND OGRSNF BETWEEN 1 AND 6"),
                           {LastYear, demoUser, stampOf(LastYear, 9, 10).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    // Their grades of every phase before the current one, a phase a year from the entry
    // year: the teaching committees and the courses outside them, in points from 2008 and
    // in tenths before; a few committees failed. Set-wise, two statements.
    const QString stamp = stampOf(LastYear, 6, 20).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Gives 60 to 99, fixed by student number and course or committee: student 10 in committee 2
    // has (70 + 6) % 40 = 36, so 96 points. The blank after the percent sign keeps QString::arg()
    // from reading it as a place marker.
    const QString points = QStringLiteral("(60 + (k.SIRNUM * 7 + %1) % 40)");
    const QString scaled = QStringLiteral("CAST(CASE WHEN %1 <= 2007 THEN %2 * 10 ELSE %2 END AS VARCHAR(4))");
    // The join gives each phase its year: entry 2010 has phase 1 in 2010 and phase 2 in 2011.
    // KOMNO < 8 leaves out the exam committees. The result comes from the remainder, not from the
    // pass mark: student 4 in committee 4 has (28 + 12) % 40 = 0 and fails, as does a remainder of
    // 1. The letter stays empty.
    if (w.status.ok())
        w.status = db.exec(QStringLiteral("INSERT INTO ogr.KOMNOT1 (KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, KOMNO, NUMBASNOT, CHABASNOT, SONUC, "
                                          "USRNAME, OTARIH, ISLEM) SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, c.AKTYIL, c.DONEM, c.KOMNO, %1, '', "
                                          "CASE WHEN (k.SIRNUM * 7 + c.KOMNO * 3) % 40 < 2 THEN 'KALDI' ELSE 'GEÇTİ' END, ?, ?, 'E' "
                                          "FROM ogr.KIMLIK1 k JOIN ogr.KOMITE1 c ON c.AKTYIL = k.KAYYIL + c.DONEM - 1 "
                                          "WHERE k.BIRKOD = 1 AND k.BOLKOD = 1 AND c.DONEM < k.OGRSNF AND c.KOMNO < 8")
                               .arg(scaled.arg(QStringLiteral("c.AKTYIL"), points.arg(QStringLiteral("c.KOMNO * 3")))),
                           {demoUser, stamp});
    // Takes every course outside the committees, including the common course and the preparatory
    // English that History::phase() leaves out. Pass-or-fail courses get 'G', and every row is a
    // pass. Student 1 in course 401 has (7 + 401) % 40 = 8, so 68 points.
    if (w.status.ok())
        w.status = db.exec(QStringLiteral("INSERT INTO ogr.KOMDNOT1 (KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD, NUMBASNOT, "
                                          "CHABASNOT, SONUC, USRNAME, OTARIH, ISLEM) SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, t.AKTYIL, t.DONEM, "
                                          "t.DBIRKOD, t.DBOLKOD, t.DKOD, CASE WHEN t.DEGSEK = 2 THEN 'G' ELSE %1 END, '', 'GEÇTİ', ?, ?, 'E' "
                                          "FROM ogr.KIMLIK1 k JOIN ogr.TIPDERS1 t ON t.AKTYIL = k.KAYYIL + t.DONEM - 1 "
                                          "WHERE k.BIRKOD = 1 AND k.BOLKOD = 1 AND t.DONEM >= 1 AND t.DONEM < k.OGRSNF AND t.KOMFLAG = 0")
                               .arg(scaled.arg(QStringLiteral("t.AKTYIL"), points.arg(QStringLiteral("t.DKOD")))),
                           {demoUser, stamp});
    return w.status;
}

} // namespace ogris::medical
