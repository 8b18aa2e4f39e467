// Demo rows of the smaller tables the windows show: classrooms, the blacklist and a few
// student web accounts (their passwords only as hashes).

#include "demobuild.h"
#include "demodata.h"
#include "passwords.h"

#include <QDateTime>

namespace ogris::demo {

namespace {

// Inserts each map as one row, with the column names as keys, so the maps of one call may fill
// different columns. It stops at the first failure and puts the table name before the error text;
// the rows inserted before that are not undone here. An empty list succeeds.
db::Status insertAll(db::Database &db, const QString &table, const QList<QVariantMap> &rows)
{
    const QDateTime stamp(QDate(2012, 9, 3), QTime(9, 0));
    for (const QVariantMap &values : rows) {
        db::Record r(db.table(table));
        for (auto it = values.begin(); it != values.end(); ++it)
            r.set(it.key(), it.value());
        // The audit columns are set only where the table declares them, because the tables served
        // here differ. They are set after the caller's values and therefore override them.
        if (r.table()->hasColumn(QStringLiteral("USERNAME")))
            r.set(QStringLiteral("USERNAME"), QString::fromLatin1(OperatorName));
        // OTARIH takes the full time stamp and TARIH only its date. A table with both gets only
        // OTARIH filled here.
        if (r.table()->hasColumn(QStringLiteral("OTARIH")))
            r.set(QStringLiteral("OTARIH"), stamp);
        else if (r.table()->hasColumn(QStringLiteral("TARIH")))
            r.set(QStringLiteral("TARIH"), stamp.date());
        if (r.table()->hasColumn(QStringLiteral("ISLEM")))
            r.set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        const db::Status st = db.insert(r);
        if (!st.ok())
            return db::Status::error(st.code, table + QStringLiteral(": ") + st.text, st.nativeCode);
    }
    return {};
}

// Builds the column map of one classroom for insertAll(). Only the first of the three time columns
// varies by room; the other two are the same for all of them. The texts must be UTF-8, as they
// hold Turkish letters.
QVariantMap room(int unit, const char *no, const char *user, const char *dept, int capacity, const char *type,
                 const char *seats, const char *board, const char *air, const char *equipment, const char *free1)
{
    // The capacity is handed over as text, not as a number.
    return {{QStringLiteral("BIRKOD"), unit}, {QStringLiteral("DNO"), QString::fromUtf8(no)},
            {QStringLiteral("KBIRIM"), QString::fromUtf8(user)}, {QStringLiteral("KBOLUM"), QString::fromUtf8(dept)},
            {QStringLiteral("KAPASITE"), QString::number(capacity)}, {QStringLiteral("DTIP"), QString::fromUtf8(type)},
            {QStringLiteral("DUZEN"), QString::fromUtf8(seats)}, {QStringLiteral("TAHTA"), QString::fromUtf8(board)},
            {QStringLiteral("KLIMA"), QString::fromUtf8(air)}, {QStringLiteral("DOKUMAN"), QString::fromUtf8(equipment)},
            {QStringLiteral("DSAAT1"), QString::fromUtf8(free1)}, {QStringLiteral("DSAAT3"), QStringLiteral("13:00-17:00")},
            {QStringLiteral("DSAAT5"), QStringLiteral("08:00-12:00")}};
}

} // namespace

// Writes classrooms, blacklist rows and web accounts in turn and then the course row extras,
// stopping at the first table that fails. The accounts are copied from registered students, so
// ogr.KIMLIK1 has to be filled before this runs.
db::Status writeDemoExtras(db::Database &db)
{
    db::Status st = insertAll(db, QStringLiteral("ogr.DERSLIK"), {
        room(detail::ScienceUnit, "A-101", "Fen-Edebiyat Fakültesi", "Matematik", 60, "Sınıf", "Tekli Sıra", "Kalem Kullanılan", "Yok", "Projeksiyon", "08:00-10:00"),
        room(detail::ScienceUnit, "A-102", "Fen-Edebiyat Fakültesi", "Fizik", 45, "Sınıf", "Kolçaklı Sandalye", "Tebeşir Kullanılan", "Yok", "", "10:00-12:00"),
        room(detail::ScienceUnit, "AMFİ-1", "Fen-Edebiyat Fakültesi", "Ortak", 180, "Amfi", "Sıra", "Kalem Kullanılan", "Var", "Bilgisayar, Projeksiyon", ""),
        room(detail::EngineeringUnit, "M-201", "Mühendislik Fakültesi", "Bilgisayar Mühendisliği", 40, "Diğer", "Sandalye", "Kalem Kullanılan", "Var", "40 Bilgisayar, Projeksiyon", "15:00-17:00"),
        room(detail::EngineeringUnit, "M-202", "Mühendislik Fakültesi", "İnşaat Mühendisliği", 70, "Sınıf", "Çiftli Sıra", "Tebeşir Kullanılan", "Yok", "Tepegöz", ""),
        room(detail::EconomicsUnit, "İ-105", "İktisadi ve İdari Bilimler Fakültesi", "İşletme", 90, "Amfi", "Sıra", "Kalem Kullanılan", "Var", "Projeksiyon", "08:00-12:00"),
        room(detail::VocationalUnit, "MYO-3", "Teknik Bilimler Meslek Yüksekokulu", "Bilgisayar Programcılığı", 30, "Diğer", "Sandalye", "Kalem Kullanılan", "Yok", "30 Bilgisayar", ""),
    });
    if (!st.ok())
        return st;

    // The rows differ in their columns: the second one gives no parents and no identity number,
    // and the third no parents or identity number either. insertAll() leaves such columns unset.
    st = insertAll(db, QStringLiteral("ogr.KARALISTE1"), {
        {{QStringLiteral("OGRSOY"), QStringLiteral("ÇAKIR")}, {QStringLiteral("OGRADI"), QStringLiteral("MURAT")},
         {QStringLiteral("DOGTAR"), QDate(1990, 4, 12)}, {QStringLiteral("DOGYERAD"), QStringLiteral("KONYA")},
         {QStringLiteral("ANAADI"), QStringLiteral("AYŞE")}, {QStringLiteral("BABAADI"), QStringLiteral("HASAN")},
         {QStringLiteral("NEDEN"), QStringLiteral("Sahte belge ile kayıt girişimi")}, {QStringLiteral("GELOKUL"), QStringLiteral("Anadolu Üniversitesi")},
         {QStringLiteral("TCKIMLIKNO"), QStringLiteral("10000000146")}},
        {{QStringLiteral("OGRSOY"), QStringLiteral("O'NEIL")}, {QStringLiteral("OGRADI"), QStringLiteral("SARAH")},
         {QStringLiteral("DOGTAR"), QDate(1991, 11, 2)}, {QStringLiteral("DOGYERAD"), QStringLiteral("DUBLIN")},
         {QStringLiteral("NEDEN"), QStringLiteral("Disiplin cezası ile ilişiği kesildi")}, {QStringLiteral("GELOKUL"), QStringLiteral("Değişim programı")}},
        {{QStringLiteral("OGRSOY"), QStringLiteral("YILDIZ")}, {QStringLiteral("OGRADI"), QStringLiteral("ELİF")},
         {QStringLiteral("DOGTAR"), QDate(1989, 1, 30)}, {QStringLiteral("DOGYERAD"), QStringLiteral("ANKARA")},
         {QStringLiteral("NEDEN"), QStringLiteral("Yükseköğretim kurumlarından çıkarma cezası")}, {QStringLiteral("GELOKUL"), QStringLiteral("Gazi Üniversitesi")}},
    });
    if (!st.ok())
        return st;

    // Web accounts of the first few students: passwords generated and kept only as hashes.
    QList<QVariantMap> accounts;
    // The latest entry year comes first across the whole university, unlike the discipline rows,
    // which go unit by unit. The five accounts may therefore all belong to one department.
    db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY, DOGTAR, BABAADI FROM ogr.KIMLIK1 "
                                             "WHERE OGRSTA = ? ORDER BY KAYYIL DESC, BIRKOD, BOLKOD, SIRNUM"),
                              {QStringLiteral("K")});
    while (accounts.size() < 5 && cur.next().ok()) {
        // The student number is the year, unit, department and sequence padded with zeros to 4, 2,
        // 2 and 3 digits. Year 2012, unit 3, department 1 and sequence 7 give 20120301007. Without
        // the padding, different students could end up with the same text.
        const QString no = QStringLiteral("%1%2%3%4").arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0')).arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                               .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0')).arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
        // The names are cut to 14 and 16 characters, the same limits the fee demo uses for its
        // copied names. The password column is missing from the map until the hashes are ready.
        accounts.append({{QStringLiteral("OGRNO"), no},
                         {QStringLiteral("ADI"), cur.value(4).toString().left(14)}, {QStringLiteral("SOYADI"), cur.value(5).toString().left(16)},
                         {QStringLiteral("DOGTAR"), cur.value(6).toDate()}, {QStringLiteral("BABAADI"), cur.value(7).toString().left(14)},
                         {QStringLiteral("STATU"), QStringLiteral("33")}, {QStringLiteral("UKOD"), QString::fromLatin1(OperatorName)}});
    }
    QStringList hashes;
    // One password is generated for each account found, and all are hashed in one run. The clear
    // passwords exist only as the argument of this call, so nobody can be told them afterwards.
    if (hashPasswords(generatePasswords(int(accounts.size())), &hashes) != HashRun::Done)
        return db::Status::error(db::DriverError, QStringLiteral("demo: password hashing failed"));
    // Hashes and accounts are matched by position, so the account list must not be reordered or
    // shortened after the hashing.
    for (qsizetype i = 0; i < accounts.size(); ++i)
        accounts[i].insert(QStringLiteral("SIFREADI"), hashes.at(i));
    st = insertAll(db, QStringLiteral("ogr.OGRKULLANICI1"), accounts);
    if (!st.ok())
        return st;
    // Reached only when all the tables above were written; its status becomes the result of the
    // whole function.
    return writeCourseRowExtras(db);
}

} // namespace ogris::demo
