#pragma once
// Exam-result entry: the students of one course offering listed in one query, and one
// mark of one student written at a time, each in a transaction of its own.
//
// The list shows what the course rows hold. A cell the user accepts is checked, written
// to the student's course row (read again inside the transaction) and then shown from the
// row as written; a refused or failed cell shows the stored value again, so the list
// never shows a mark that is not in the database.
//
// Each exam kind writes its own column of the course row:
//   1 midterm      CHAARANOT (and SONDUR for the codes BC and D)
//   2 final        CHAYARIYIL (and SONDUR for BC and D); a numeric final needs a stored
//                  midterm of 1-100, else the cell is refused with finalNeedsMidtermText
//   3 make-up      CHAYILSONU
//   4 single       TEKNOT (a number 1-100; blank clears it to "0")
//   5 summer       YAZ (a number 1-100; blank clears it to 0)
//   6 success      NUMBASNOT (a number 1-100)
//   7 exempt       NUMBASNOT (a number 1-100)
// Kinds 4-7 hold numbers only, so a result code typed there is refused.

#include "context.h"
#include "db/decimal.h"
#include "grading/gradetypes.h"

#include <QString>
#include <QVector>

namespace ogris::grading {

// Texts of the window.
inline const QString sinavCaption = QStringLiteral("SINAV SONUÇLARI GİRİŞİ (wsinav)");
inline const QString unitMissingText = QStringLiteral(" birim kodunu girin lütfen....");
inline const QString listEmptyText = QStringLiteral("LİSTE BOŞ DURUMDA..");
inline const QString markRangeText = QStringLiteral("1-100 arasında bir rakam girin");
inline const QString markCodeText = QStringLiteral("(D,BC,SG) harflerinden birini... yada 1-100 arasında bir rakam girin ");
inline const QString courseCodeText = QStringLiteral("Ders Kodu Sadece Sayısal Bir Değer Olmalıdır...");
inline const QString unitAccessText = QStringLiteral("Birim Koduna Dikkat Ediniz");
inline const QString finalNeedsMidtermText = QStringLiteral("Final notu için önce 1-100 arasında bir arasınav notu girin");
inline const QString sinavAuditPath = QStringLiteral("WSINAV(AfterResultAccepted)");

// The exam being entered (option ?SNV).
enum class ExamKind { Midterm = 1, Final = 2, MakeUp = 3, Single = 4, Summer = 5, Success = 6, Exempt = 7 };

// One listed student (queue PNQ): the texts as the list shows them and the row's key.
struct SinavEntry {
    QString OGRNUM;  // 11 digits
    QString ADSOY;   // first name and surname
    QString KDUR;    // KAYITDUR as stored
    QString IDUR;    // ILKDUR through SNVKODGOS
    QString SDUR;    // SONDUR through SNVKODGOS
    QString VIZE;    // CHAARANOT through SNVKODGOS
    QString FINAL;   // CHAYARIYIL through SNVKODGOS
    Decimal FBASNOT; // NUMBASNOT
    QString BUT;     // CHAYILSONU through SNVKODGOS
    QString TEK;     // TEKNOT as a number through SNVSAYKOD
    QString YAZ;     // YAZ through SNVSAYKOD
    grading::GradeKey key;

    // The text of the cell an exam kind edits.
    QString cell(ExamKind kind) const;
};

// The course offering to list, as typed.
struct SinavQuery {
    int AKTYIL = 0;
    int DONEM = 1;
    QString DERSKOD; // 7 digits
    QString BIRKOD;  // students' unit, needed unless the course is common ("00")
};

struct SinavList {
    QString message;            // refusal shown instead of a list (empty: listed)
    QString sql;                // the SELECT text sent, with "?" for its bound values
    QVariantList binds;         // the values bound to it, in order
    QVector<SinavEntry> entries;
    db::Status status;          // a failed read
};

// Result of one accepted cell.
struct CellResult {
    enum Outcome { Saved, Refused, Failed };
    Outcome outcome = Refused;
    QString message; // what the window shows (empty: nothing)
    db::Status status;
    bool saved() const { return outcome == Saved; }
};

class ExamEntry {
public:
    explicit ExamEntry(Context &c) : m_c(c) {}

    // Statuses that see the window without saving: no cell can be edited.
    static bool isReadOnlyStatus(const QString &statu);
    bool readOnly() const { return isReadOnlyStatus(m_c.kul.STATU); }

    // Lists the students of an offering (one query). Refusals: a course code that is
    // not 7 digits, a department's course without a unit, a unit user and a course of
    // another unit's department.
    SinavList list(const SinavQuery &q);

    // The check of step 5 (and the number-only columns of kinds 4-7): empty when the
    // text may be written, else the message.
    static QString check(ExamKind kind, const QString &typed);

    // Writes the accepted text of `kind` for `entry` and refreshes the entry from the row
    // as it is now stored (also after a refusal or a failure).
    CellResult accept(SinavEntry &entry, ExamKind kind, const QString &typed);

    // Whether the logged-in user may enter marks for a course row of this student.
    bool unitAllows(const grading::GradeKey &k) const;
    // Re-reads the entry's course row into the entry; false when it cannot be read.
    bool refresh(SinavEntry &entry);

private:
    Context &m_c;
};

// The text of a query as it reads with its bound values written in place of the "?"
// placeholders (texts quoted, numbers plain), for showing only (?SQP): the query itself
// is always sent with bound values.
QString sqlWithValues(const QString &sql, const QVariantList &binds);

// The entry built from a course row (the name is set by the caller).
void fillSinavEntry(SinavEntry &e, const db::Record &row);

// The window (entry procedure WSINAV).
void WSINAV(Context &c);

} // namespace ogris::grading
