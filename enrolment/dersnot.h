#pragma once
// The course-and-grade window's domain: who may use which tab and button, the checks of
// its search, the course list DERSALMAQUE (one line per course row with the make-up,
// summer-school, single-course, GPA and article-44 values of the same attempt) and the
// course record form DNOTISLEM with its update routine DNOTUPD. No widgets here; the
// windows (dersnot_window.cpp) pass what was typed in and show the answers.

#include "context.h"
#include "db/decimal.h"
#include "engine/spooledlist.h"
#include "engine/update.h"
#include "grading/gradetypes.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace ogris::enrolment {

// ------------------------------------------------------------------ logins and access

// "Q" or one of the two personal accounts (trailing blanks ignored).
bool isPrivilegedLogin(const Context &c);
// "Q" or the first personal account: the logins that may type marks in the record form.
bool mayTypeMarks(const Context &c);

// What the window shows and enables for the logged-in user (tabs numbered 1..8).
struct DersnotAccess {
    bool tabVisible[9] = {true, true, true, true, true, true, true, true, true};
    bool tabEnabled[9] = {true, true, true, true, true, true, true, true, true};
    bool rowButtons = true;        // "Ekle", "Düzelt", "Sil" and the three other windows
    bool freeQueryControls = false; // the "hata" boxes and query texts of tabs 2 and 3
    bool tab5Query = false;         // the query text of tab 5
    int selectedTab = 0;            // 0: as opened, else the tab selected
};
DersnotAccess dersnotAccess(const Context &c);

// ------------------------------------------------------------------ the course list

// One line of DERSALMAQUE.
struct CourseLine {
    int KAYYIL = 0, BIRKOD = 0, BOLKOD = 0, SIRNUM = 0;
    int AKTYIL = 0, DONEM = 0;
    int DBIRKOD = 0, DBOLKOD = 0, DKOD = 0;
    QString CHAARANOT, CHAYARIYIL, CHAYILSONU; // screen codes
    Decimal TD;                                 // single-course mark
    QString YAZ1, YAZ2, YZBSNOT;                // summer-school midterm, final, success mark
    Decimal NUMBASNOT, TNOT, NOT4;
    QString HARFNOT;
    int STIL1 = 0;
    QString SONUC; // the row's YHARFNOT
    int STIL2 = 0;
    Decimal DG, AG, MG;
    Decimal NO, NO50;
    QString BILGI;
    QString S144, BUT44;
    Decimal BORT, NOT444;
    int KAYSEK = 0;
    int FLG = 0;

    StudentNumber student() const { return {KAYYIL, BIRKOD, BOLKOD, SIRNUM}; }
    CourseCode course() const { return {DBIRKOD, DBOLKOD, DKOD}; }
    // The same course row (student, term and course), whatever its values.
    bool sameRow(const CourseLine &o) const
    {
        return student().packed() == o.student().packed() && AKTYIL == o.AKTYIL && DONEM == o.DONEM
               && course().packed() == o.course().packed();
    }
    bool operator==(const CourseLine &) const = default;
};
// A line as a list kept in a file writes and reads it.
QDataStream &operator<<(QDataStream &s, const CourseLine &l);
QDataStream &operator>>(QDataStream &s, CourseLine &l);
using SpooledLines = engine::SpooledList<CourseLine>;

// Colour style of a letter: the digit HNSTIL answers (1 blue, 2 green, 3 black, 4 red),
// 0 for a letter without a digit (the list's normal colour).
int letterStyle(const QString &letter);

// The queue behind the tab-1 list: the lines with their headings and colours.
class CourseListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CourseListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // The lines in the list's order (a list held in memory; empty for one kept in a file).
    const QVector<CourseLine> &lines() const { return m_lines; }
    // Line i as the list shows it: the reference holds until the next line is asked for.
    const CourseLine &line(int i) const;
    // Replaces the lines. When the new lines are the same course rows in the same order
    // (a search repeated), the list keeps its rows, selection and place: only lines whose
    // values changed are announced, and nothing is redrawn when none did. Answers whether
    // the list was filled anew (its columns then want fitting).
    bool setLines(QVector<CourseLine> lines);
    // Shows lines kept in a file (the lists of a whole course): only the rows drawn are
    // read from it. What the list holds in memory is the order of the lines and the lines
    // changed since; an added line goes to the file. Sorting reads the file once.
    void setSpooledLines(std::unique_ptr<SpooledLines> lines);
    void clear() { setLines({}); }
    void append(const CourseLine &l);
    void put(int i, const CourseLine &l);
    void removeAt(int i);
    // The six sorts of the icon buttons, ascending (1 student, 2 year-term-course,
    // 3 course-year-term, 4 success mark, 5 result column, 6 information column).
    void sortBy(int sort);

    // Text shown in a column (what the list shows, blank for zeros).
    static QString cellText(const CourseLine &l, int column);
    static QStringList headings();

    // What the list holds: 1 one student's courses, 2 one course's students. The
    // information column then heads the course's or the student's name.
    void setSelection(int selection);
    // The heading of the result column ("YHNOT"; the graduates' list calls it "SONUC").
    void setResultHeading(const QString &heading);
    // The summer columns show a "0" as it is (the minor programme's list) instead of a blank.
    void setZeroSummerShown(bool shown) { m_zeroSummer = shown; }
    // Columns the list leaves out: those every line of the selection repeats (the
    // student's number, or the course's code) and the flag no list sets.
    static bool leftOut(int column, int selection);
    // The information column (course or student name), shown after the course code.
    static int infoColumn();
    // Columns the main major's and the minor programme's lists fill.
    static bool twinColumn(int column, grading::CourseRows rows);

private:
    QVector<CourseLine> m_lines;
    std::unique_ptr<SpooledLines> m_spooled; // or the lines kept in a file:
    QVector<qsizetype> m_order;              // their places in the file, in the list's order
    QHash<qsizetype, CourseLine> m_changed;  // by place: lines changed since they were read
    int m_selection = 1;
    QString m_resultHeading;
    bool m_zeroSummer = false;
};


// What DERSLSTYUK is asked for.
struct ListRequest {
    QString ogrno;   // student-number text (11 characters)
    QString derskod; // course-code text (7 characters)
    int selection = 1; // 1 by student, 2 by course
    int year = 0;
    int term = 0;
    // Which course rows: the students' (names from ogr.KIMLIK1), the graduates' (names
    // from ogr.MEZUNKIM1) or a twin table; what differs is said where it differs.
    grading::CourseRows rows = grading::CourseRows::Main;
    // The main major's and the minor programme's lists are read with the access rules of
    // their windows; their lines are filled as their windows show them (loadCourseLines).
    // Graduates: the graduation date, by which the result column shows the row's result
    // word (before 13/09/2005) or its letter.
    QDate graduated = {};
};

// DERSLSTDOLDUR: reads the lines of a request in a fixed number of queries (the course
// rows joined with their make-up, summer-school, single-course, GPA, offer and identity
// rows; then the article-44 rows), keeping only the rows the user may see.
// A graduate's lines (one graduate, by course then term): only rows of the user's unit
// (BIRKOD) for a user with a unit; the make-up and then the single-course result for rows
// from 2005 on, the summer-school result over both; a blank name for a course without a
// term offer; no letter colours, article-44 or registration-type values. `progress`
// gets the bar's value after each line. A failed read is reported and answers its status.
// The main major's lines: by number only when the user may see the typed number's
// department, by course only when he may see the course's department; the marks as
// stored, the row's result word in the result column, no other table's results and no
// colours; a by-course row without its student is left out.
// The minor programme's lines: by course only the user's unit's students whose department
// he may see (a by-course row without its student is left out), by number none when he
// may not see the typed number's department; the marks as stored, then the make-up
// (its mark in "BUT", blank without one), summer-school and single-course results over
// one another, YHARFNOT in the result column and the letters coloured.
// For a student's lines, `studentName` gets the name and surname from the identity row the
// lines were read with (up to 40 characters), empty when there was none.
db::Status loadCourseLines(Context &c, const ListRequest &req, QVector<CourseLine> *out,
                           const std::function<void(int bar)> &progress = {}, QString *studentName = nullptr);
// The same lines kept in a file as they are read (the main major's and the minor
// programme's lists of a whole course); emptied when the read fails.
db::Status loadCourseLines(Context &c, const ListRequest &req, SpooledLines *out, const std::function<void(int bar)> &progress = {});

// The checks of "BUL"; an empty answer lets the search run.
QString checkSearch(Context &c, const ListRequest &req);

// ------------------------------------------------------------------ the record form

// For an add: whether the rows the form was opened from were read over this key and held
// no row of it (the list the window read). Another row found holding such a key at the
// add appeared after that read: another desk added it.
using ReadWithout = std::function<bool(const grading::GradeKey &)>;

// The form's working state: its copy of the row (marks in screen codes) and its own fields.
struct DnotForm {
    grading::CourseRows rows = grading::CourseRows::Main;
    db::Record row;        // a row of the table of `rows`
    QString KAYITDUR;      // registration status as stored
    QString ILKDUR;        // enrolment status, screen code
    QString SONDUR;        // end status, screen code
    bool notResponsible = false;
    bool midtermListShown = false; // the year-2007 midterm drop list stands in for the entry
    QString midtermListValue;      // its value (a screen code)
    ReadWithout readWithout;       // an add's reading of its key; none: the form read nothing
};

// Opening: a new blank row in mode 1, else the buffer's row with its codes turned into
// screen codes (NOTKODGOSTER) and the midterm drop list shown for a 2007 row of a user of
// status "00" or "01".
DnotForm openDnotForm(const Context &c, engine::Mode mode, const db::Record &buffer, grading::CourseRows rows = grading::CourseRows::Main);

// The end status that the marks give (make-up, final, midterm: the first that reads "D" or
// "BC"; blank when none does), "SD" when the student is not responsible for the course.
QString endStatusOf(const db::Record &screenRow, bool notResponsible);

// The active year and term the form compares a row with (the window's copies).
struct ActivePeriod {
    int year = 0;
    int term = 0;
};

// A failed check: the message and the field the cursor goes to (may be empty); `closes`:
// the form closes unsaved after the message.
struct DnotCheck {
    QString message;
    QString focus;
    bool closes = false;
    bool ok() const { return message.isEmpty(); }
};

// How the record form differs on the course-row tables it keeps: the main programme's
// (DNOTISLEM), the main major's (ANADALISLEM) and the minor programme's (YANDALISLEM).
// The update routine's differences are in dnotUpdateSpec.
struct CourseFormVariant {
    grading::CourseRows rows = grading::CourseRows::Main;
    QString procedure;               // objectName of the form
    QString caption;
    bool gradeFields = true;         // "Harfnot", "Not4", "Tnot" and "Yharfnot" exist
    bool privilegedMarks = true;     // "Q" and the first personal account may type marks
    bool staffNumberCheck = true;    // a staff number is needed from term 20082 on
    bool activePeriodCheck = true;   // the row's year and term against the active ones
    bool registrationInUserUnit = false; // the registration looked for in the user's unit only
    bool closeOnUnitCheck = false;   // a refused unit closes the form unsaved
    bool coloured = true;            // the saved line's letters take their colours
};
const CourseFormVariant &courseFormVariant(grading::CourseRows rows);

// DONEMKAYITVAR: the student has a registration or renewal operation in the year and term.
// A failed read is reported and answers false.
// `unit` > 0 looks only at the operations of that unit.
bool DONEMKAYITVAR(Context &c, const StudentNumber &ogr, int year, int term, int unit = 0);

// The checks of "Kayıt" in their order; the derived end status is written into the form.
DnotCheck checkDnotForm(Context &c, DnotForm &form, const ActivePeriod &active);

// NOTKODSAKLA and the rest of step 2 of DNOTUPD: the row as it is written.
db::Record storedRow(const Context &c, const DnotForm &form, engine::Mode mode);

// The update routine's differences (one transaction with the audit stamp and, for a
// deletion, the stamped put, the delete and the deletion-log row).
engine::UpdateSpec dnotUpdateSpec(grading::CourseRows rows = grading::CourseRows::Main);

// What an add is told when the student's row of the course in that year and term appeared
// after the form read the key without it (another desk added it).
inline QString courseAddedElsewhereText() { return QStringLiteral("bu ders başka bir kullanıcı tarafından eklendi"); }

// DNOTUPD: writes the form's row; on success *line (when given) is the list line of the
// written row with the course's name in its information column. A refused write answers
// its message: the changed-row text, the lock-wait text, courseAddedElsewhereText() for
// an add whose key another row holds that the form's reading (readWithout) did not find,
// else the routine's error text (a second row of a key that was there before the form
// read: "Hatalı İşlem Yaptınız !!!").
engine::WriteResult DNOTUPD(Context &c, engine::Mode mode, const DnotForm &form, const db::Record &original,
                            CourseLine *line = nullptr);

// The list line of a course row as the record form writes it.
CourseLine lineOfRow(const db::Record &row);

// ------------------------------------------------------------------ the windows

// The course-and-grade window; returns when it closes.
void DERSNOT(Context &c);

// A tab of the window that another module fills (tabs 2..8): it is asked for the tab's
// page when the window opens. Without a factory the tab shows a notice.
struct DersnotState {
    ActivePeriod active;   // the record form's active year and term
    QString ogrno;         // the tab-1 student number
    QString lockCode;      // the current lock code: KUL:KISAYIL at opening, replaced by the tabs
    QString unitCode;      // the selection's unit code of the GPA and letter tabs (blank at opening)
    // The current student of the letter re-evaluation: number, registration type and the
    // student counter (NUM of the next student).
    QString studentNo;
    QString studentType;
    int studentCounter = 0;
    int gpaCounter = 0;    // SAY of the GPA tab, counted on while the window is open
    // The text of the last course-row query of the letter re-evaluation and of the tabs that
    // list course rows; shown read-only, never run.
    QString lastQuery;
};
using DersnotTabFactory = std::function<QWidget *(Context &, DersnotState &, QWidget *parent)>;
void setDersnotTab(int tab, DersnotTabFactory factory);

// The record form DNOTISLEM on `buffer` (blank for an add). On a successful save answers
// true and sets *line to the written row's list line. `readWithout`: for an add from a
// list, which keys that list read without a row (see DnotForm).
bool DNOTISLEM(Context &c, engine::Mode mode, const db::Record &buffer, const ActivePeriod &active,
               CourseLine *line = nullptr, const ReadWithout &readWithout = {});
// The same form on the table of `rows` (ANADALISLEM, YANDALISLEM).
bool courseRowForm(Context &c, grading::CourseRows rows, engine::Mode mode, const db::Record &buffer,
                   const ActivePeriod &active, CourseLine *line = nullptr, const ReadWithout &readWithout = {});

} // namespace ogris::enrolment
