// Demo rows of the discipline penalties: a few registered students of different units,
// one of them with two penalties, so that the discipline list and the discipline
// certificate both have something to show.

#include "demodata.h"

#include <QDateTime>

namespace ogris::demo {

// Picks up to three registered students from different units and inserts the penalties for them in
// list order. The identity rows must exist first; without a registered student nothing is written
// and the result is still a success.
db::Status writeDisciplineDemo(db::Database &db)
{
    struct Penalty {
        const char *penalty;
        const char *crime;
        const char *article;
        const char *clause;
        QDate start;
        int days;
    };
    const QList<Penalty> penalties = {
        {"KINAMA", "Sınavda kopya çekmeye teşebbüs etmek", "8", "b", QDate(2011, 11, 14), 1},
        {"BİR HAFTA UZAKLAŞTIRMA", "Derslerin yapılmasını engellemek", "9", "c", QDate(2012, 3, 5), 7},
        {"UYARMA", "Yükseköğretim kurumu binalarında izinsiz ilan asmak", "7", "a", QDate(2012, 4, 16), 1},
        {"BİR AY UZAKLAŞTIRMA", "Başkasının yerine sınava girmek", "10", "ç", QDate(2012, 5, 21), 30},
    };
    // One registered student of each of the first units, the last of them penalised twice.
    QList<QVariantList> students;
    {
        // Sorting by unit first keeps the rows of a unit together, which the comparison with the
        // previous unit below relies on. Within a unit the lowest department and its latest entry
        // year come first.
        db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, MEZOKUL FROM ogr.KIMLIK1 WHERE OGRSTA = ?"
                                                 " ORDER BY BIRKOD, BOLKOD, KAYYIL DESC, SIRNUM"),
                                  {QStringLiteral("K")});
        int unit = -1;
        db::Status st;
        // The size is tested before the fetch, so after the third student no further row is read
        // and st stays ok.
        while (students.size() < 3 && (st = cur.next()).ok()) {
            if (cur.value(1).toInt() == unit)
                continue;
            unit = cur.value(1).toInt();
            students.append({cur.value(0), cur.value(1), cur.value(2), cur.value(3), cur.value(4)});
        }
        // Running out of rows with fewer than three units found is a normal end; other failures
        // are passed on.
        if (!st.ok() && st.code != db::NoMoreRows)
            return st;
    }
    if (students.isEmpty())
        return {};
    const QDateTime stamp(QDate(2012, 9, 3), QTime(9, 0));
    for (int i = 0; i < penalties.size(); ++i) {
        const Penalty &p = penalties[i];
        // The index stops at the last student: with three students, penalties 0 to 3 go to
        // students 0, 1, 2 and 2. With a single student all of them go to him.
        const QVariantList &s = students[std::min<qsizetype>(i, students.size() - 1)];
        db::Record r(db.table(QStringLiteral("ogr.DISIPLIN1")));
        // The end date counts the first day, hence the minus one: seven days from 5 March 2012 end
        // on 11 March, and a one-day penalty ends on the day it starts. The two earlier dates are
        // derived from the start, 27 February and 2 March in this example.
        r.set(QStringLiteral("KAYYIL"), s[0]).set(QStringLiteral("BIRKOD"), s[1]).set(QStringLiteral("BOLKOD"), s[2])
            .set(QStringLiteral("SIRNUM"), s[3]).set(QStringLiteral("MEZOKUL"), s[4].toString().trimmed())
            .set(QStringLiteral("BASTAR"), p.start).set(QStringLiteral("BITTAR"), p.start.addDays(p.days - 1))
            .set(QStringLiteral("YKKTAR"), p.start.addDays(-7)).set(QStringLiteral("YKKSAY"), QStringLiteral("2012/%1").arg(11 + i))
            .set(QStringLiteral("YAZTAR"), p.start.addDays(-3)).set(QStringLiteral("YAZSAY"), QStringLiteral("302/%1").arg(120 + i))
            .set(QStringLiteral("YOKMAD"), QString::fromLatin1(p.article)).set(QStringLiteral("YOKFIK"), QString::fromUtf8(p.clause))
            .set(QStringLiteral("CEZA"), QString::fromUtf8(p.penalty)).set(QStringLiteral("ISLSUC"), QString::fromUtf8(p.crime))
            .set(QStringLiteral("USERNAME"), QString::fromLatin1(OperatorName)).set(QStringLiteral("OTARIH"), stamp)
            .set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        const db::Status st = db.insert(r);
        if (!st.ok())
            return db::Status::error(st.code, QStringLiteral("ogr.DISIPLIN1: ") + st.text, st.nativeCode);
    }
    return {};
}

} // namespace ogris::demo
