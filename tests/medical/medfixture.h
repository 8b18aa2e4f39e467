/*
 * Seeds single rows for the medical tests and drives their dialogs. The insert helpers fill a
 * db::Record for one table and hand back the insert's db::Status, so the caller must check it with
 * ok(). The form driver returns a handler that a test stores under a window name; it runs once
 * that window opens.
 */
#pragma once
// Rows the medical tests share: letter ranges, the parameter row, a student, the
// maintenance forms driven by objectName.

#include "db/database.h"
#include "testkit.h"

#include <QDateTime>

namespace medfixture {

using namespace ogris;

inline db::Status range(db::Database &db, int year, int min, int max, const QString &letter)
{
    db::Record r(db.table(QStringLiteral("ogr.CHANOT1")));
    r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("MINBASNOT"), min).set(QStringLiteral("MAXBASNOT"), max)
        .set(QStringLiteral("CHABASNOT"), letter);
    return db.insert(r);
}

// The defaults, unit 1 and term 1, give the row the result lookup reads; other values make rows it
// must pass over.
inline db::Status passMark(db::Database &db, int year, int mark, int unit = 1, int term = 1)
{
    db::Record r(db.table(QStringLiteral("ogr.PARAMETRE1")));
    r.set(QStringLiteral("BIRKODU"), unit).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
        .set(QStringLiteral("OMINNOT"), mark);
    return db.insert(r);
}

inline db::Status student(db::Database &db, int kayyil, int birkod, int bolkod, int sirnum, const QString &first,
                          const QString &last)
{
    db::Record r(db.table(QStringLiteral("ogr.KIMLIK1")));
    r.set(QStringLiteral("KAYYIL"), kayyil).set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), bolkod)
        .set(QStringLiteral("SIRNUM"), sirnum).set(QStringLiteral("OGRADI"), first).set(QStringLiteral("OGRSOY"), last)
        .set(QStringLiteral("OGRSTA"), QStringLiteral("K"));
    return db.insert(r);
}

// A failed query gives -1, so it can't pass for an expected count of 0.
inline long long count(db::Database &db, const QString &sql, const QVariantList &binds = {})
{
    QVariant v;
    const db::Status st = db.scalar(sql, binds, &v);
    return st.ok() ? v.toLongLong() : -1;
}

// Drives a form: types the entries given, then presses "Kayıt" (and "İptal" when it stays open).
inline std::function<int(QDialog *)> typeAndSave(QList<QPair<QString, QString>> entries)
{
    // Captures the entries by value, since the handler runs after typeAndSave has returned.
    return [entries](QDialog *d) {
        for (const auto &[name, text] : entries)
            testkit::retype(d, name, text);
        testkit::click(d, QStringLiteral("BKABUL"));
        if (d->result() != QDialog::Accepted)
            testkit::click(d, QStringLiteral("BIPTAL"));
        return d->result();
    };
}

} // namespace medfixture
