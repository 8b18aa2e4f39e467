#pragma once
// The student identity record (ogr.KIMLIK1) and the graduate-school row (ogr.ENSTITU1):
// reads by number (the number itself is core/keys), the unit rule, the identity list's search, the
// code lookups of the identity form, the photo file and the form's update routine KIMUPD.
// Plain functions and classes without widgets; the windows (kimlik_window.cpp) pass what
// was typed in and show the answers.

#include "context.h"
#include "engine/update.h"
#include "keys/keys.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace ogris::students {

// ---------------------------------------------------------------- reads by number

// The identity book a form or a read works on: the current students' (ogr.KIMLIK1) or the
// graduates' and leavers' (ogr.MEZUNKIM1, the same columns). The form, its checks and its
// update routine serve both; what differs is said where it differs.
enum class IdentityBook { Students, Graduates };
QString identityTable(IdentityBook book);

// Reads the identity row of a number from a book into a new record (empty unless the read
// succeeds).
db::Status readIdentity(Context &c, IdentityBook book, const StudentNumber &n, db::Record *row);

// Reads the identity row of a student into a new record of ogr.KIMLIK1 (empty unless the
// read succeeds, so a failed read never leaves another student's values behind).
db::Status readStudent(Context &c, const StudentNumber &n, db::Record *row);
// The same for the graduate-school row (ogr.ENSTITU1).
db::Status readGraduateSchool(Context &c, const StudentNumber &n, db::Record *row);

// Study levels that keep a graduate-school row: 'D', 'Y', 'T'.
bool keepsGraduateSchoolRow(const QString &hazirlik);
// Statuses of a student who leaves the current tables: 'S', 'M', 'A'.
bool isLeavingStatus(const QString &ogrsta);

// The option texts of a coded column of the identity form ("K:Kayıtlı", ...). The stored
// value of an option is the text before ':' (or before '.' for "1.Alıyor").
QStringList identityOptions(const QString &column, IdentityBook book = IdentityBook::Students);
// The stored value of an option text.
QString optionValue(const QString &optionText);

// ---------------------------------------------------------------- unit rule

// Whether the logged-in user may reach the students of a department: users of unit 0 and
// of status "00" always, others when the first two digits of the department's
// equivalence code are their unit.
bool mayReachDepartment(Context &c, int birkod, int bolkod);
// Whether a listed row of a department belongs to the user's unit (no status exemption).
bool inUsersUnit(Context &c, int birkod, int bolkod);
// The unit whose users reach a graduate: the first two digits of the equivalence code of
// the graduate's department, or the graduate's own unit when the graduation precedes the
// date from which that code applies (ogr.ESDBOL2 UYGTAR).
int graduateUnit(Context &c, const db::Record &graduate);
// Whether the logged-in user reaches a graduate by that rule (unit 0: every graduate).
bool mayReachGraduate(Context &c, const db::Record &graduate);
// The same rule as an SQL condition on a graduate row `k` joined with its department `b`
// (ogr.BOLUM1) and, by a left join, `e` (ogr.ESDBOL2); its bound values come from
// graduateUnitBinds() for the user's unit.
QString graduateUnitCondition();
QVariantList graduateUnitBinds(int unit);

// The rows whose surname column `column` starts with `prefix`, compared exactly (a typed
// '%' or quote is just a character): a range of the column that its key (KIMLSOYKEY) reads
// on both engines, and the exact prefix within it. Its bound values are added to `binds`.
QString surnamePrefixCondition(const QString &column, const QString &prefix, QVariantList *binds);

// "<login name> Bu öğrenciye erişemezsiniz." (the number search)
QString studentRefusal(const Context &c);
// "<login name>Bu öğrenciye erişemezsiniz." (opening a listed student)
QString listedStudentRefusal(const Context &c);
// "<login name> Bu bölüme erişemezsiniz."
QString departmentRefusal(const Context &c);

// ---------------------------------------------------------------- identity list

// One listed student (the list queue QUE).
struct QueEntry {
    StudentNumber number;
    QString OGRADI;  // at most 20 characters
    QString OGRSOY;  // at most 16 characters
    QString OGRSTA;
    int OGRSNF = 0;
    QString OGRCINS;
    QDate DOGTAR;
};

enum class SearchKind { Number = 1, Surname = 2, Department = 3, IdentityNumber = 4 };

struct SearchInput {
    SearchKind kind = SearchKind::Number;
    QString number;          // ?OGRNUM
    QString surname;         // ?SOYAD
    QString identityNumber;  // ?TCKIMLIKNO
    int birkod = 0;          // ?BIRKOD, ?BOLKOD: the department chosen in the tree
    int bolkod = 0;
};

struct SearchResult {
    // A search refused before reading (wrong number, no department, no access): `message`
    // is shown and the list stays as it was.
    bool refused = false;
    QString message;
    // One text per row of an identity-number search refused by the unit rule.
    QStringList refusals;
    db::Status status;       // a failed read (the rows read until then are kept)
};

// The query of a search and its bound values (no query for a refused search).
struct SearchQuery {
    QString sql;
    QVariantList binds;
};
std::optional<SearchQuery> searchQuery(const SearchInput &in);

// Runs a search: checks what was typed, applies the unit rule and fills `out` (emptied
// first unless refused). `progress` gets the count of rows listed so far and the bar
// value (0 to 59).
SearchResult searchStudents(Context &c, const SearchInput &in, QVector<QueEntry> *out,
                            const std::function<void(int count, int bar)> &progress = {});

// The list queue shown by the identity list: number, name, surname, status, class, sex,
// birth date.
class IdentityQueue : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    enum SortTab { ByNumber, ByName, BySurname, ByStatus, ByClass, BySex, ByBirthDate };

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setEntries(QVector<QueEntry> entries);
    const QVector<QueEntry> &entries() const { return m_rows; }
    const QueEntry &at(int position) const { return m_rows[position]; }
    void append(const QueEntry &e);
    void put(int position, const QueEntry &e);
    void removeAt(int position);
    // Position of a student in the queue, -1 when not listed.
    int find(const StudentNumber &n) const;
    // Sorts by a tab's field, then by number.
    void sortBy(SortTab tab);
    QString text(int position, int column) const;

private:
    QVector<QueEntry> m_rows;
};

// The queue entry of an identity row.
QueEntry queEntry(const db::Record &row);

// ---------------------------------------------------------------- identity form

// Unit and department of the form: true when ogr.FAKULTE1 / ogr.BOLUM1 hold them.
bool unitExists(Context &c, int birkod);
bool departmentExists(Context &c, int birkod, int bolkod);
// Name of a district (4-digit code): by the current code for entry years after 1991, by the
// old code otherwise. Nothing when the district is missing; "0000" is not looked up.
std::optional<QString> districtName(Context &c, const QString &code, int kayyil);
// Name of a province (2-digit code), nothing when it is missing.
std::optional<QString> provinceName(Context &c, const QString &code);

// The academic divisions offered on the graduate-school tab (ABDQUE1): "BBKKAA/name", cut
// to 57 characters, of the user's unit (every unit for unit 0).
QStringList divisionChoices(Context &c);
// The division typed or chosen (its first six characters are its codes): the division
// text and its English name, nothing when there is no such division for the user.
struct Division {
    QString ABD;
    QString INGABD;
};
std::optional<Division> findDivision(Context &c, const QString &typed);

// The label of the ABDADI field: "Ana Bilim Dalı" for units above 29, else "STAJ DURUMU".
QString divisionLabel(int birkod);

// The photo of a student: <folder>/<entry year>/<11-digit number>.JPG, the file name
// matched without regard to case. Empty when there is none. The file is looked up by its
// name alone: nothing of the folder is listed or kept, however many photos it holds. The
// current folder is never changed.
QString photoFile(const QString &folder, const StudentNumber &n);

// The student-account row (ogr.OGRKULLANICI1) as the form shows it: whether the student
// has one. Its password is never read back.
bool hasStudentAccount(Context &c, const StudentNumber &n);
// Who may set a new web password for a student: the login "Q" and status "00".
bool maySetStudentPassword(const Context &c);
// Only statuses "00" and "01" may save the form; "Sil" is for "00".
bool maySaveIdentity(const Context &c);
bool mayDeleteIdentity(const Context &c);
// The graduate-school tabs are shown to status "00" only.
bool seesGraduateSchoolTabs(const Context &c);

// What "Kayıt" does with the form's working copies.
struct IdentitySave {
    engine::Mode mode = engine::Mode::Change;
    // SCR and original are rows of identityTable(book); see saveIdentity for what differs.
    db::Record SCR;        // ogr.KIMLIK1 as typed
    db::Record SCR1;       // ogr.ENSTITU1 as typed
    db::Record original;   // the identity row as read (its key finds the row to change)
    QString newPassword;   // a new web password for the student's account (empty: none)
    IdentityBook book = IdentityBook::Students;
};

struct IdentitySaveResult {
    enum Outcome {
        Saved,       // written; the form closes
        Refused,     // the unit check: the form closes unsaved
        Invalid,     // a field is missing or wrong: message shown, cursor to `focus`
        Failed       // the write failed and was rolled back: message shown, the form stays
    };
    Outcome outcome = Failed;
    QString message;
    QString focus;         // column to put the cursor on (Invalid)
    db::Status status;
    // What the list does with the student's entry after a save.
    enum ListAction { None, Add, Put, Remove };
    ListAction list = None;
    bool moveOffered = false;
    db::Record row;        // the identity row as written (Saved)
};

// The unit check, the completion checks and the update routine KIMUPD: the identity row,
// the deletion-log row, the student-account row and the graduate-school row in one
// transaction; then, for a student outside unit 01 saved with status S, M or A, the
// move question and the move (graduatemove.h). Messages go through ui().
// On the graduates' book: the unit check is mayReachGraduate, the graduate-school row is
// kept for every graduate (added, changed or added when missing, deleted with the
// graduate), and there is no account row, no military-branch rule and no move.
IdentitySaveResult saveIdentity(Context &c, IdentitySave &save);

// The update routine's declaration (audit path, deletion log, error text) for a book.
engine::UpdateSpec kimupdSpec(IdentityBook book = IdentityBook::Students);

// Whose forms may save on the graduates' book: every status but the read-only ones.
bool maySaveGraduate(const Context &c);

} // namespace ogris::students
