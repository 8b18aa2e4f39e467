/*
 * Gives one chosen course to the first-year students of a department in one run, and supplies the
 * lists and checks that come before it. The departments lead to the term courses, newCourseCheck
 * tests the choice, and YENIDERSAKTAR repeats that check before it reads its students. It reads
 * the student list whole, with a flag for an existing course row, and then inserts or updates in a
 * transaction per student. A student who fails is named and the run goes on; newCourseDoneText
 * turns the counts into the closing text.
 */
#include "grading/newcourses.h"

#include "db/rowupdate.h"
#include "db/text.h"
#include "keys/keys.h"
#include "lookups.h"

namespace ogris::grading {

int semesterOfMonth(const QDate &today) { return today.month() >= 9 ? 1 : 2; }

QStringList newCourseDepartments(Context &c)
{
    QString sql = QStringLiteral("SELECT BIRKOD, BOLKOD, BOLADI FROM ogr.BOLUM1");
    QVariantList binds;
    if (c.kul.BIRKODU == 0) {
        sql += QStringLiteral(" WHERE BIRKOD > ? AND BIRKOD < ? ORDER BY BIRKOD, BOLKOD");
        binds << 1 << 50;
    } else {
        sql += QStringLiteral(" WHERE BIRKOD = ? ORDER BY BOLKOD");
        binds << c.kul.BIRKODU;
    }
    QStringList out;
    db::Cursor cur = c.db->query(sql, binds);
    // The name goes in last, so a percent sign in it cannot be taken for a place marker; unit 3,
    // department 7 begins "0307".
    while (cur.next().ok())
        out << QStringLiteral("%1%2 %3")
                   .arg(cur.value(0).toInt(), 2, 10, QLatin1Char('0'))
                   .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                   .arg(rtrim(cur.value(2).toString()).left(40));
    return out;
}

db::Status newStudentCourses(Context &c, int unit, int dept, int year, int semester, QList<TermCourse> *out)
{
    out->clear();
    QString osym;
    {
        db::Record b(c.db->table(QStringLiteral("ogr.BOLUM1")));
        b.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept);
        const db::Status st = c.db->get(b);
        // A department without a row in BOLUM1 is no failure; the course query still runs.
        if (!st.ok() && st.code != db::RecordNotFound)
            return st;
        osym = b.text(QStringLiteral("OSYMKODU")).trimmed();
    }
    // The outer bracket opened after the year and semester stays open until the ORDER BY is added,
    // so the common courses joined with OR are held to the same year and semester.
    QString sql = QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, DERSAD FROM ogr.DONDERSLER1 WHERE AKTYIL = ? AND SUBSTR(SOMESTR, 1, 1) = ?"
                                 " AND ((DBIRKOD = ? AND DBOLKOD = ?)");
    QVariantList binds{year, QString::number(semester), unit, dept};
    // The common courses of unit 00: one course of department 50, one course number of the
    // departments 70, 10, 30 and 90, and every course of departments 15 and 18.
    int common = 0, number = 0;
    // A code starting with "2" in unit 12 gives common 131 and number 171; a code starting with
    // neither "1" nor "2" leaves common at 0 and lists the department's own courses alone.
    if (osym.startsWith(QLatin1Char('1'))) {
        common = 111;
        number = 101;
    } else if (osym.startsWith(QLatin1Char('2'))) {
        common = 131;
        number = unit == 11 ? 161 : unit == 12 ? 171 : 151;
    }
    if (common != 0) {
        sql += QStringLiteral(" OR (DBIRKOD = 0 AND DBOLKOD = ? AND DKOD = ?)"
                              " OR (DBIRKOD = 0 AND DBOLKOD IN (?, ?, ?, ?) AND DKOD = ?)"
                              " OR (DBIRKOD = 0 AND DBOLKOD IN (?, ?))");
        binds << 50 << common << 70 << 10 << 30 << 90 << number << 15 << 18;
    }
    sql += QStringLiteral(") ORDER BY DBIRKOD DESC, DBOLKOD, DKOD");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok())
        out->append({CourseCode{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt()}, rtrim(cur.value(3).toString()).left(40)});
    // The end of the rows is reported by the cursor as NoMoreRows, which is success here; after
    // another status `out` may hold part of the list.
    return st.code == db::NoMoreRows ? db::Status() : st;
}

std::optional<StaffName> staffByNumber(Context &c, const QString &typed)
{
    const QString t = typed.trimmed();
    // With ten digits at most, toLongLong below cannot overflow. A longer text is answered as not
    // found, without a query.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    // Compared with '0' to '9' directly, since QChar::isDigit would also take the digits of other
    // scripts.
    for (const QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    db::Cursor cur = c.db->query(QStringLiteral("SELECT PER_ADI, SOY_ADI FROM personel.pkimlik WHERE SIC_NUM = ?"), {t.toLongLong()});
    if (!cur.next().ok())
        return std::nullopt;
    return StaffName{rtrim(cur.value(0).toString()), rtrim(cur.value(1).toString())};
}

// `focus` must not be null and is written just when a check fails. The blank number is caught
// before staffByNumber, which costs a query; unit 0 passes, since -1 stands for no choice.
QString newCourseCheck(Context &c, const NewCourseTransfer &t, QString *focus)
{
    if (t.placement == NewPlacement::None) {
        *focus = QStringLiteral("SCR:OGR");
        return QStringLiteral("Yerleştirme Tipi boş olamaz...");
    }
    if (t.sicilno.trimmed().isEmpty()) {
        *focus = QStringLiteral("SCR:SICILNO");
        return QStringLiteral("SICILNO BOŞ OLAMAZ");
    }
    if (!staffByNumber(c, t.sicilno)) {
        *focus = QStringLiteral("SCR:SICILNO");
        return staffMissingText();
    }
    if (t.unit < 0 || t.dept < 0) {
        *focus = QStringLiteral("SCR:BOLUM");
        return QStringLiteral("Lütfen Bölüm Kodunu Seçiniz...");
    }
    if (!t.course) {
        *focus = QStringLiteral("QUE1:DERSLER");
        return QStringLiteral("Lütfen Aktarılacak Dersi Seçiniz...");
    }
    return {};
}

NewCourseResult YENIDERSAKTAR(Context &c, const NewCourseTransfer &t,
                             const std::function<void(const QString &, const QString &, const QString &)> &step)
{
    NewCourseResult out;
    // What the window refuses is never written, also without the window.
    QString focus;
    if (!newCourseCheck(c, t, &focus).isEmpty())
        return out;
    const CourseCode course = *t.course;
    // The students with, for each, whether the course row of term 1 exists.
    QString sql = QStringLiteral(
        "SELECT K.KAYYIL, K.BIRKOD, K.BOLKOD, K.SIRNUM, K.OGRADI, K.OGRSOY, CASE WHEN D.KAYYIL IS NULL THEN 0 ELSE 1 END"
        " FROM ogr.KIMLIK1 K"
        " LEFT JOIN ogr.DERSALMA1 D ON D.KAYYIL = K.KAYYIL AND D.BIRKOD = K.BIRKOD AND D.BOLKOD = K.BOLKOD AND D.SIRNUM = K.SIRNUM"
        " AND D.DBIRKOD = ? AND D.DBOLKOD = ? AND D.DKOD = ? AND D.AKTYIL = ? AND D.DONEM = ?"
        " WHERE K.BIRKOD = ? AND K.BOLKOD = ? AND K.KAYYIL = ? AND K.OGRSNF = ? AND K.OGRSTA = ?");
    // The binds follow the question marks: the join's course, year and term first, then the
    // student conditions. `t.year` comes twice, as the working year of the course row and as the
    // entry year of the student.
    QVariantList binds{course.DBIRKOD, course.DBOLKOD, course.DKOD, t.year, 1, t.unit, t.dept, t.year, 1, QStringLiteral("K")};
    // EXISTS and not a join, so that a student with several matching registrations is still listed
    // once.
    if (t.placement == NewPlacement::ExtraQuota) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ogr.KAYITISLEM1 I WHERE I.KAYYIL = K.KAYYIL AND I.BIRKOD = K.BIRKOD"
                              " AND I.BOLKOD = K.BOLKOD AND I.SIRNUM = K.SIRNUM AND I.AKTYIL = ? AND I.DONEM = ? AND I.ISLNED = ?)");
        binds << t.year << 1 << QStringLiteral("K09");
    }
    sql += QStringLiteral(" ORDER BY K.KAYYIL, K.BIRKOD, K.BOLKOD, K.SIRNUM");
    struct Student {
        StudentNumber no;
        QString ad, soyad;
        bool exists;
    };
    QList<Student> students;
    {
        // The cursor lives in this block alone, so it is gone before the first write transaction
        // begins.
        db::Cursor cur = c.db->query(sql, binds);
        while ((out.status = cur.next()).ok())
            students << Student{{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()},
                                rtrim(cur.value(4).toString()), rtrim(cur.value(5).toString()), cur.value(6).toInt() != 0};
        if (out.status.code != db::NoMoreRows)
            return out;
        out.status = db::Status();
    }

    const QDateTime now = c.clock.now();
    // Cut to whole seconds; the one stamp serves the whole run, so the rows it writes share the
    // same OTARIH.
    const QDateTime stamp(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    const QString log = rtrim(c.kul.GIRISADI) + QLatin1Char('&') + todayText(c) + QStringLiteral("&yaktar(YENIDERSAKTAR)");
    const QString sube = QStringLiteral("%1").arg(t.section, 3, 10, QLatin1Char('0')).left(3);
    const QString sicil = t.sicilno.trimmed();
    const QString writer = t.placement == NewPlacement::New ? rtrim(c.kul.GIRISADI) : rtrim(c.kul.USERNAME);

    // One record serves all inserts: the columns set here are the same for the run, and the loop
    // changes just the key.
    db::Record row = blankRecord(*c.db, QStringLiteral("ogr.DERSALMA1"));
    row.set(QStringLiteral("ILKDUR"), QStringLiteral("I"));
    row.set(QStringLiteral("USERNAME"), fitColumn(row, QStringLiteral("USERNAME"), writer));
    row.set(QStringLiteral("SINIFKOD"), fitColumn(row, QStringLiteral("SINIFKOD"), sicil));
    row.set(QStringLiteral("SUBE"), sube);
    row.set(QStringLiteral("OTARIH"), stamp);
    row.set(QStringLiteral("ISLEM"), QStringLiteral("E"));
    row.set(QStringLiteral("LOG"), fitColumn(row, QStringLiteral("LOG"), log));
    // The course row a student holds already, and a new one: one statement each for the
    // run, prepared once.
    db::RowUpdate add(*c.db, db::RowUpdate::Insert, QStringLiteral("ogr.DERSALMA1"));
    // The values given to `change.write` must keep this order, the six columns to set and then the
    // nine of the key.
    db::RowUpdate change(*c.db, QStringLiteral("ogr.DERSALMA1"),
                         {QStringLiteral("USERNAME"), QStringLiteral("SINIFKOD"), QStringLiteral("SUBE"), QStringLiteral("OTARIH"),
                          QStringLiteral("ISLEM"), QStringLiteral("LOG")},
                         {},
                         {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                          QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                          QStringLiteral("DONEM")});

    for (const Student &s : students) {
        ++out.sayac;
        if (step)
            step(s.no.text(), s.ad.left(14), s.soyad.left(16));
        db::Transaction tr(*c.db);
        db::Status st = tr.begin();
        if (st.ok()) {
            if (s.exists) {
                bool written = false;
                st = change.write({fitColumn(row, QStringLiteral("USERNAME"), rtrim(c.kul.USERNAME)), row.value(QStringLiteral("SINIFKOD")), sube,
                                   stamp, QStringLiteral("D"), row.value(QStringLiteral("LOG")), s.no.KAYYIL, s.no.BIRKOD, s.no.BOLKOD,
                                   s.no.SIRNUM, course.DBIRKOD, course.DBOLKOD, course.DKOD, t.year, 1},
                                  &written);
                // The row was seen when the list was read but may have gone since; an update that
                // finds none counts as a failure and the student is named.
                if (st.ok() && !written)
                    st = db::Status::error(db::RecordNotFound);
            } else {
                GradeKey{s.no, t.year, 1, course}.setInto(row);
                bool written = false;
                st = add.write(row, &written);
            }
        }
        if (st.ok())
            st = tr.commit();
        if (!st.ok()) {
            tr.rollback();
            out.failed << s.no.text();
            continue;
        }
        // Counted after the commit, so the two counters leave out what was rolled back. `sayac`
        // includes the failures: 10 students with one failed write give sayac 10 and added plus
        // changed 9.
        ++(s.exists ? out.changed : out.added);
    }
    return out;
}

QString newCourseDoneText(const NewCourseResult &r)
{
    QString text = QStringLiteral("Aktarma tamamlandı: %1 öğrenciye ders yazıldı.").arg(r.added + r.changed);
    if (!r.failed.isEmpty())
        text += QStringLiteral("|Dersi yazılamayan öğrenciler:|") + r.failed.join(QLatin1Char('|'));
    return text;
}

} // namespace ogris::grading
