// The searches of the registration-operation browse, and the registration of its entry
// procedures. The windows are in kislem_window.cpp.

#include "students/kislem.h"

#include "keys/keys.h"
#include "keys/unitwall.h"
#include "lookups.h"
#include "procedures.h"
#include "students/karaliste.h"
#include "students/kayitislem.h"

namespace ogris::students {

namespace {

// Reads a query's rows to the end of the queue; the bar goes back to 0 after 60 rows.
db::Status appendRows(Context &c, const QString &sql, const QVariantList &binds, engine::ListQueue &queue, int *bar,
                      const std::function<void(int, int)> &progress)
{
    db::Cursor cur = c.db->query(sql, binds);
    db::Record row(c.db->table(QStringLiteral("ogr.KAYITISLEM1")));
    db::Status st;
    while ((st = cur.next(row)).ok()) {
        queue.append(row);
        // The counter belongs to the caller, so it can run on over several queries, while the row
        // count does not wrap: row 60 reports (60, 0) and row 61 reports (61, 1).
        if (++*bar == 60)
            *bar = 0;
        if (progress)
            progress(queue.rowCount(), *bar);
    }
    // Running out of rows is the normal end and becomes success. Any other status goes to the
    // caller, and the rows read up to then stay in the queue.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

QList<engine::ListColumn> kislemColumns()
{
    return {{QStringLiteral("KAYYIL"), 0, 4, QStringLiteral("Kayıt Yılı")},
            {QStringLiteral("BIRKOD"), 0, 2, QStringLiteral("Birim")},
            {QStringLiteral("BOLKOD"), 0, 2, QStringLiteral("Bölüm")},
            {QStringLiteral("SIRNUM"), 0, 3, QStringLiteral("Sıra")},
            {QStringLiteral("AKTYIL"), 0, 0, QStringLiteral("Aktyıl")},
            {QStringLiteral("DONEM"), 0, 0, QStringLiteral("Yarıyıl")},
            {QStringLiteral("ISLNED"), 0, 0, QStringLiteral("Nedeni")},
            {QStringLiteral("ISLTAR"), 0, 0, QStringLiteral("Tarih")},
            {QStringLiteral("ISLTIP"), 0, 0, QStringLiteral("İşlem")},
            {QStringLiteral("OGRSOY"), 16, 0, QStringLiteral("Soyadı")},
            {QStringLiteral("OGRADI"), 14, 0, QStringLiteral("Adı")}};
}

// The position in this list is the tab's index in the browse, which looks the sort columns up by
// it. The number tab needs all four parts to put students in number order.
QList<engine::SortTab> kislemTabs()
{
    return {{QStringLiteral("Öğr.No"), {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")}},
            {QStringLiteral("Aktyıl"), {QStringLiteral("AKTYIL")}},
            {QStringLiteral("Yarıyıl"), {QStringLiteral("DONEM")}},
            {QStringLiteral("Nedeni"), {QStringLiteral("ISLNED")}},
            {QStringLiteral("Tarih"), {QStringLiteral("ISLTAR")}},
            {QStringLiteral("İşlem"), {QStringLiteral("ISLTIP")}},
            {QStringLiteral("Soyadı"), {QStringLiteral("OGRSOY")}},
            {QStringLiteral("Adı"), {QStringLiteral("OGRADI")}}};
}

// The queue is emptied before the number is looked at, so a refused search leaves no rows of the
// search before. A bad number still answers a success status; the caller has to look at *message.
db::Status kislemAraNumara(Context &c, const QString &ogrno, engine::ListQueue &queue,
                           const std::function<void(int, int)> &progress, QString *message)
{
    queue.clear();
    const std::optional<StudentNumber> no = StudentNumber::parse(ogrno);
    if (!no) {
        if (message)
            *message = studentNumberMessage();
        return {};
    }
    if (!reachesDepartment(c, no->BIRKOD, no->BOLKOD))
        return {}; // another unit's student: nothing is listed, silently
    int bar = 0;
    // The CASE puts operations without a date ahead of the dated ones of the same term, whatever
    // place the database gives to nulls. The binds must keep the order of the number's parts in
    // StudentNumber::condition().
    return appendRows(c,
                      QStringLiteral("SELECT * FROM ogr.KAYITISLEM1 WHERE ") + StudentNumber::condition()
                          + QStringLiteral(" ORDER BY AKTYIL, DONEM, CASE WHEN ISLTAR IS NULL THEN 0 ELSE 1 END, ISLTAR"),
                      {no->KAYYIL, no->BIRKOD, no->BOLKOD, no->SIRNUM}, queue, &bar, progress);
}

db::Status kislemAraTip(Context &c, const QString &bolum, int aktyil, int donem, const QString &isltip,
                        engine::ListQueue &queue, const std::function<void(int, int)> &progress)
{
    queue.clear();
    // The first four characters are the group's code: a text that starts with "0305" is searched
    // as "03" and "05".
    if (bolum.size() < 4)
        return {}; // no department chosen
    // The departments are collected first, and the block closes this cursor before the queries on
    // the operations begin. The result is therefore listed department by department, and by year
    // and serial number inside each.
    QList<QPair<int, int>> departments;
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 "
                                                    "WHERE SUBSTR(ESDBLKD,1,2) = ? AND SUBSTR(ESDBLKD,3,2) = ? ORDER BY BIRKOD,BOLKOD"),
                                     {bolum.left(2), bolum.mid(2, 2)});
        db::Record r(c.db->table(QStringLiteral("ogr.BOLUM1")));
        db::Status st;
        while ((st = cur.next(r)).ok())
            departments.append({int(r.integer(QStringLiteral("BIRKOD"))), int(r.integer(QStringLiteral("BOLKOD")))});
        if (st.code != db::NoMoreRows)
            return st;
    }
    // One counter for all departments, so the bar goes on from one query to the next and does not
    // start again.
    int bar = 0;
    for (const auto &[birkod, bolkod] : departments) {
        const db::Status st = appendRows(c,
                                         QStringLiteral("SELECT * FROM ogr.KAYITISLEM1 WHERE AKTYIL = ? AND DONEM = ? AND BIRKOD = ? "
                                                        "AND BOLKOD = ? AND ISLTIP = ? ORDER BY KAYYIL,SIRNUM"),
                                         {aktyil, donem, birkod, bolkod, rtrim(isltip)}, queue, &bar, progress);
        // The first failing department ends the search; the rows of the departments before it stay
        // in the queue.
        if (!st.ok())
            return st;
    }
    return {};
}

void registerKayitIslemleri()
{
    registerKaraliste();
    // The entry takes no arguments: whatever list the caller passes is ignored and the browse
    // opens as usual.
    procedures().add(QStringLiteral("kislem"), QStringLiteral("Kayıtlar"), [](Context &c, const QVariantList &) { kislem(c); });
}

} // namespace ogris::students
