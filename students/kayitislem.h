#pragma once
// Registration operations (ogr.KAYITISLEM1): every registration, renewal, freezing,
// deregistration or undetermined state of a student in one academic year and term. Saving
// an operation moves the student's status (OGRSTA of ogr.KIMLIK1) in the same transaction.
//
// The status follows the student's latest operation: registration and renewal give 'K',
// freezing 'D', deregistration 'S'; an undetermined operation changes nothing, and a
// graduate's 'M' is never changed. Operations are ordered by year and term, then by date
// (an operation without a date first), then by type in the order of a term's events
// (KAYIT, YENİLEME, BELİRSİZ, DONDURMA, SİLDİRME), then by code. The status is set only
// when a write touches the latest operation: the row written is now the latest, or the
// row changed or deleted was the latest before. Changing an older operation (an amount, a
// date) leaves a status set elsewhere alone.
//
// Windows: the browse kislem (KISLEMIZLE) and the form kiislem (KISLEMEKRAN), kislem.h.

#include "context.h"
#include "db/decimal.h"
#include "engine/update.h"
#include "keys/keys.h"
#include "students/kimlik.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace ogris::students {

// Unit and department of a student number run together, "0502" (for esdblkdbul).
inline QString bbkkOf(const StudentNumber &n) { return n.text().mid(4, 4); }

// The operation types in the order of the drop lists.
const QStringList &islemTipleri(); // KAYIT, YENİLEME, DONDURMA, SİLDİRME, BELİRSİZ
// The type's first letter, which is also the first letter of its codes; null for an empty type.
QChar tipHarfi(const QString &isltip);
// The status an operation type sets: 'K' for KAYIT and YENİLEME, 'D' for DONDURMA, 'S' for
// SİLDİRME; a null character for BELİRSİZ and anything else.
QChar tipDurumu(const QString &isltip);
// True for the types that carry a payment (KAYIT, YENİLEME).
bool ucretliTip(const QString &isltip);

// Descriptions of the codes of ogr.ISLEM1 whose first letter is the type's, by code.
QStringList aciklamalar(Context &c, const QString &isltip);
// The code whose description is `aciklama` (both without trailing blanks); empty when none.
QString islnedBul(Context &c, const QString &aciklama);
// The fee of a unit in a year and term (ogr.KATKI1); nothing when there is no fee row.
std::optional<Decimal> katkiMiktari(Context &c, int aktyil, int donem, int birkod);

// The operations of a student in the order of the browse: year, term, date.
db::Status islemler(Context &c, const StudentNumber &no, QList<db::Record> *rows);

// The answer of the form's "Kayıt".
struct KayitSonuc {
    enum Outcome {
        Saved,     // written; the form closes
        StayOpen,  // refused or failed; the form stays open with the user's input
        Closed,    // the form closes without saving
    };
    Outcome outcome = StayOpen;
    QString focus; // the column to put the cursor into when the form stays open
};

// The checks and the save of one operation by the form (KONTROLYAP and kislupd), with
// every message and question through ui(). `row` is the form's working copy (OGRADI,
// OGRSOY and, for types without a payment, MIKTAR are set here); `original` the row as
// it was read (change and delete).
//
// Add and change: the unit check ("Birim Koduna Dikkat Ediniz", the form closes); the
// student must exist ("Öğrenci Bulunamamıştır"); the code must belong to the type ("Açıklama
// ile işlem tipi uyumlu değil"); KAYIT and YENİLEME ask once for each blacklist row of the
// name (No closes the form); a graduate refuses every type but BELİRSİZ ("Öğrenci Mezun
// Durumunda..."). Then the operation and the student's status are written in one
// transaction ("Hatalı İşlem Yaptınız !!!" on failure). Delete: the unit check, then the
// stamped row is put and deleted and the status follows the latest remaining operation,
// in one transaction.
KayitSonuc kislemKaydet(Context &c, engine::Mode mode, db::Record &row, const db::Record &original);

// The update routine of the form: the operation row and the status of every student it
// concerns in one transaction, without the checks of kislemKaydet.
engine::WriteResult kislupd(Context &c, engine::Mode mode, db::Record &row, const db::Record &original);

// Tests: called inside a save's transaction with each student whose status may follow,
// between the read of his operations and the write of his status (another desk acts there).
void setStatusSeam(std::function<void(const StudentNumber &)> seam);

// Text of an amount for the form and the lists: two decimals.
QString miktarText(const Decimal &d);

} // namespace ogris::students
