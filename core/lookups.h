#pragma once
// Shared lookups: a code turned into a name, a status letter, a credit or a date, read
// by key. Plain functions over the run's Context, usable without any window; every
// subsystem calls them, some once per row of a long listing.
//
// Arguments are the texts of codes as the callers hold them; a text that is not a
// number counts as 0. Text results have the fixed width of their declaration, padded
// with blanks (rtrim() before showing them).
//
// Not found: each lookup answers its placeholder. Any other failure of the read answers
// the placeholder as well (never a value read earlier) and is reported once through
// ui(): the table's label, "..." and the driver code (see reportReadFailure below).
//
// The small code tables (departments, units, department equivalences) are read set-wise
// and kept, so that a listing calling a lookup per row reads them once. Other
// workstations write them too, so a kept copy is never trusted for long: a code missing
// from it is read by key (and kept when found), a copy older than a minute by the
// application clock is read again, and every window opened through the procedure
// registry starts from a fresh reading. Call invalidateLookupCaches() after writing any
// of them. Students and term courses are read by key on every call.

#include "context.h"
#include "db/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace ogris {

// A code text as a number: blanks around and one sign allowed, otherwise digits only;
// anything else (and an empty text) is 0.
long long codeNumber(QStringView text);

// Department name: "????" when there is no such department; 40 characters.
QString boladibul(Context &c, const QString &birkod, const QString &bolkod);
QString boladibul(Context &c, int birkod, int bolkod);
// Unit name: "????" when there is no such unit; 40 characters.
QString biradibul(Context &c, const QString &birkod);
QString biradibul(Context &c, int birkod);
// Status letter OGRSTA of a student (11-digit number): "?" when there is none; 1 character.
QString ogrstabul(Context &c, const QString &ogrno);
// Registration type KAYSEK of a student: "????" when there is none; 40 characters.
QString kaysekbul(Context &c, const QString &ogrno);
// Registration type KAYSEK of a graduate: "????" when there is none; 40 characters.
QString mkaysekbul(Context &c, const QString &ogrno);
// First name, one blank, surname of a student: "????" when there is none; 40 characters.
QString ogradsoyadbul(Context &c, const QString &ogrno);
// Credit of a course (7-digit code) in a term's offer, two places; 0 when the offer is
// missing and on any other error (which is reported as well).
Decimal derskrebul(Context &c, const QString &derskod, int aktyil, int donem);
// Name of a course in a term's offer: "?" when it is not offered then; 50 characters.
QString DONDERSAD(Context &c, const QString &derskod, int aktyil, int donem);
// Start date of a department's equivalence; bbkk holds unit (1-2) and department (3-4).
// The equivalence code takes no part in the search. A null date when there is none.
QDate esduygtarbul(Context &c, const QString &esdblkd, const QString &bbkk);
// Equivalence code of a department as four digits; bbkk holds unit (1-2) and
// department (3-4). Four blanks when there is no such department.
QString esdblkdbul(Context &c, const QString &bbkk);
QString esdblkdbul(Context &c, int birkod, int bolkod);
// The same four digits of a department row's ESDBLKD read with other rows (a join), so that
// a long read needs no lookup per row.
QString equivalenceCodeOf(QStringView esdblkd);

// The same over the installed context.
inline QString boladibul(const QString &birkod, const QString &bolkod) { return boladibul(ctx(), birkod, bolkod); }
inline QString boladibul(int birkod, int bolkod) { return boladibul(ctx(), birkod, bolkod); }
inline QString biradibul(const QString &birkod) { return biradibul(ctx(), birkod); }
inline QString biradibul(int birkod) { return biradibul(ctx(), birkod); }
inline QString ogrstabul(const QString &ogrno) { return ogrstabul(ctx(), ogrno); }
inline QString kaysekbul(const QString &ogrno) { return kaysekbul(ctx(), ogrno); }
inline QString mkaysekbul(const QString &ogrno) { return mkaysekbul(ctx(), ogrno); }
inline QString ogradsoyadbul(const QString &ogrno) { return ogradsoyadbul(ctx(), ogrno); }
inline Decimal derskrebul(const QString &derskod, int aktyil, int donem) { return derskrebul(ctx(), derskod, aktyil, donem); }
inline QString DONDERSAD(const QString &derskod, int aktyil, int donem) { return DONDERSAD(ctx(), derskod, aktyil, donem); }
inline QDate esduygtarbul(const QString &esdblkd, const QString &bbkk) { return esduygtarbul(ctx(), esdblkd, bbkk); }
inline QString esdblkdbul(const QString &bbkk) { return esdblkdbul(ctx(), bbkk); }
inline QString esdblkdbul(int birkod, int bolkod) { return esdblkdbul(ctx(), birkod, bolkod); }

// Forgets the kept code tables so that the next lookup reads them again. With a table
// name ("ogr.BOLUM1", "BOLUM1") only that table is forgotten, and a table that is not
// kept is ignored, so an update routine may call it for whatever table it wrote.
void invalidateLookupCaches(Context &c, const QString &table = {});
inline void invalidateLookupCaches() { invalidateLookupCaches(ctx()); }

// Failure reporting, shared with the pick lists. `read` names one read (its SQL text).
// A read's failure is reported through ui() when the read starts failing, unless another
// read of the same table has failed the same way since the table last answered; it is
// reported again only after the read has succeeded in between (noteReadOk) or the
// table's cache was invalidated. A listing that calls a lookup for every row over a
// broken table thus shows one message.
void reportReadFailure(Context &c, const QString &table, const QString &read, const db::Status &st);
void noteReadOk(Context &c, const QString &table, const QString &read);

// While one lives, the read failures reported for its context are kept here, every one,
// instead of shown: a run that stops on a failed read tells it in its own summary, beside
// where it stopped and what it stored, with no box before it.
class HeldReadFailures {
public:
    explicit HeldReadFailures(Context &c);
    ~HeldReadFailures();
    HeldReadFailures(const HeldReadFailures &) = delete;
    HeldReadFailures &operator=(const HeldReadFailures &) = delete;
    // The texts the reports would have shown, in their order.
    const QStringList &texts() const { return m_texts; }

private:
    Context &m_c;
    QStringList m_texts;
    QStringList *m_previous = nullptr;
};

} // namespace ogris
