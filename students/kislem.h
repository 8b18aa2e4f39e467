#pragma once
// The registration-operation browse kislem (KISLEMIZLE, "KAYIT İŞLEMLERİ") with the
// study-duration tools, and the operation form kiislem (KISLEMEKRAN, "ÖĞRENCİ KAYIT").
// The checks and the save are in kayitislem.h, the durations in ogrsure.h, the history
// report in kisldok.h.

#include "engine/listform.h"

#include <QDialog>

namespace ogris::students {

// The browse's list (KISLQUE): the number's four parts, year, term, code, date, type,
// surname and first name; and its sort tabs.
QList<engine::ListColumn> kislemColumns();
QList<engine::SortTab> kislemTabs();

// Search by number: the operations of one student in year, term and date order. A
// number that is not 11 digits answers the number message in *message; a student of
// another unit lists nothing, silently.
db::Status kislemAraNumara(Context &c, const QString &ogrno, engine::ListQueue &queue,
                           const std::function<void(int count, int bar)> &progress = {}, QString *message = nullptr);
// Search by type: for every department of the chosen department's equivalence group
// (`bolum`: a BOLSECQ text), the operations of that type in the year and term, by number.
db::Status kislemAraTip(Context &c, const QString &bolum, int aktyil, int donem, const QString &isltip,
                        engine::ListQueue &queue, const std::function<void(int count, int bar)> &progress = {});

// The form on `row` (cleared for an add, read by key otherwise). True when the row was
// written; *written (when given) gets it as written.
bool kiislem(Context &c, engine::Mode mode, const db::Record &row, db::Record *written = nullptr);
// The browse; it sets the working term SCR:DONEM to 1 when it opens.
void kislem(Context &c);

// Registers kislem and KARALST.
void registerKayitIslemleri();

} // namespace ogris::students
