#pragma once
// Student user accounts (ogr.OGRKULLANICI1): the list "OGRSIFRE" filled by one of three
// searches, the form of one student's account, and the bulk run "kaydet" that opens the
// accounts of the registered students of one class of a department's equivalence group.
// Passwords are kept only as hashes: the bulk run gives each new account a generated
// password that is shown once, in a printable list for the office, and never stored.

#include "engine/listform.h"
#include "report/reportwindow.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace ogris::students {

// The search of the list: mode 1 by student number, 2 by the advisor's registry number,
// 3 by department (equivalence) code. A unit user sees only the accounts of students whose
// department's equivalence code belongs to his unit; only students who still have an
// identity row are listed (the number search lists the account as it stands).
engine::SearchAnswer accountSearch(const Context &c, int mode, const QString &typed);

// An advisor of the staff table (personel.pkimlik) by the registry number typed (digits
// only); nothing when the text is not digits or there is no such row.
struct Advisor {
    QString SICILNO; // the registry number: the whole-number digits of SIC_NUM
    QString PER_ADI;
    QString SOY_ADI;
    QString UNV_ADI;
};
std::optional<Advisor> readAdvisor(Context &c, const QString &typed);
// The digits of a whole registry number held in a floating column (no exponent, no ".0").
QString registryDigits(double sicNum);

// The list and the form.
const engine::ListFormSpec &ogrsifreSpec();

// The bulk run: the registered students (OGRSTA 'K') of class `sinif` of every department
// whose equivalence code is `esdblkd` (four digits) get an account; an existing account
// keeps its password and takes the advisor and the identity number. The new passwords are
// hashed first, on every core (hashPasswords), then every row is written in one
// transaction; when that fails, each student is written in a transaction of his own, a
// failure is counted and the run goes on. A run stopped while hashing writes nothing.
struct BulkAccountRun {
    QString esdblkd;
    int sinif = 0;
    QString sicilno; // as typed
};
struct IssuedPassword {
    QString OGRNO;
    QString ADI;
    QString SOYADI;
    QString password; // the generated password, held only in memory for the printed list
};
struct BulkAccountResult {
    QString refusal;        // the run was refused (nothing written): the message
    QString focus;          // the field of the refusal (SCR:SINIF, SCR:SICILNO, SCR:BOLUM)
    int processed = 0;
    int written = 0;
    QStringList failed;     // numbers of the students whose write failed
    QList<IssuedPassword> issued;
    db::Status status;      // a failed read of the students (or a failed hash) ends the run
    bool cancelled = false; // stopped while hashing: nothing written
};
// `shown` is told each student before his row is written (the window's current student);
// `hashing` is told the new passwords hashed so far and their number while they are hashed
// (on the calling thread) and stops the run by answering false.
using HashingProgress = std::function<bool(int hashed, int total)>;
BulkAccountResult kaydet(Context &c, const BulkAccountRun &run,
                         const std::function<void(const db::Record &student, int count)> &shown = {},
                         const HashingProgress &hashing = {});
// The closing message of a stopped run.
inline const QString bulkCancelledText = QStringLiteral("İşlem İptal Edildi. Hiçbir Kayıt Yazılmadı.");
// The closing message of a run.
QString bulkClosingMessage(const BulkAccountResult &r);
// The printable list of the passwords a run gave.
report::ReportDef issuedPasswordsDef(const QList<IssuedPassword> &issued);

// The bulk window SIFREVER.
void SIFREVER(Context &c);

void registerOgrsifre();

} // namespace ogris::students
