#pragma once
// Study duration of students: every term in which a student was registered or renewed
// counts half a year. Computed from the registration operations, listed beside the value
// stored in the identity record (KIML:OSURE) and stored there.

#include "context.h"
#include "db/decimal.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace ogris::students {

// The duration of one student's operations: 0.5 for every "KAYIT" or "YENİLEME" operation.
// Two such operations in one term count twice.
Decimal ogrenimSuresi(const QList<db::Record> &operations);
// The duration of a student (11-digit number) read from ogr.KAYITISLEM1. A read that
// fails shows "Bir hata oluştu hata kodu :<code> (ogrsurbul)" and answers nothing.
std::optional<Decimal> ogrsurbul(Context &c, const QString &ogrno);
// A duration as the list shows it: "3.5", "4", "0".
QString sureText(const Decimal &d);

// One entry of the duration list.
struct SureSatiri {
    int sira = 0;        // running number, from 1
    QString ogrno;       // 11 digits
    QString suresi;      // the duration as text; blank until computed
    bool hesaplanamadi = false; // the computation failed: the entry is not saved
    // The stored duration as the list read it, or as a save of this list last wrote it: the
    // save writes only over that value. None for an entry not read from the table (written
    // over whatever is stored).
    std::optional<Decimal> okunan;
    // The operations the duration was computed from (islemIzi): the save writes it only
    // while the student's operations are still these. None for a duration not computed
    // here (the stored one listed).
    std::optional<QStringList> islemler;
};

// The operations a duration is computed from as the save compares them: year, term and
// type of each, in a fixed order.
QStringList islemIzi(const QList<db::Record> &operations);

// Which students the list takes (?SCR:HSP): 1 one student by number, 2 every department
// of the unit of the chosen department, 3 every department of the chosen department's
// equivalence group.
struct SureSecimi {
    int hsp = 1;
    QString ogrno;  // choice 1
    QString bolum;  // choices 2 and 3: a BOLSECQ text, unit (1-2) and department (3-4)
};

using Progress = std::function<void(int count, int bar)>;

// Fills `list` with the chosen students in order, SURESI blank, or with the stored
// durations when `stored`. Answers the message to show (empty when there is none): the
// number rule for choice 1, or the failure of a read. A number of another unit lists
// nothing, silently.
QString sureListesi(Context &c, const SureSecimi &secim, bool stored, QList<SureSatiri> *list,
                    const Progress &progress = {});
// "Öğrenim Süresi Hesapla" on a filled list: SURESI of every entry. The operations are
// read once per department. `done` is called after each entry (its position).
void sureHesapla(Context &c, QList<SureSatiri> &list, const std::function<void(int)> &done = {});

// "Öğrenim Süresi Kaydet": reads every entry's identity row and writes the duration into
// it, each in a transaction of its own, and ends with "Öğrenim Süreleri Kaydedildi..."
// when every entry was saved, or with the number of entries that were not. Answers the
// number not saved. Another press over the same list writes again: what a press wrote is
// kept in the entry (`okunan`) as the list's own. An entry is not written, and is named
// in the summary to be computed and saved again, when another desk changed its stored
// duration since the list read it (or since this list's last write), changed the
// student's operations since the duration was computed from them, or changed the row
// between the save's read and its write. `beforeWrite` (tests) is called with an entry's
// position between the read of its row and the write.
int surqkaydet(Context &c, QList<SureSatiri> &list, const std::function<void(int)> &done = {},
               const std::function<void(int)> &beforeWrite = {});

} // namespace ogris::students
