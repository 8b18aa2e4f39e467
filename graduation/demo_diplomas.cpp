/*
 * Fills a database with demo diploma data: serial numbers for graduates already there, then units,
 * departments, divisions and graduates for the front-page layouts. addDemoDiplomas does the first
 * part and ends by calling addDemoFrontPages, which gathers its records in one list and then
 * inserts them in list order. Each begins with a count and does nothing when that finds rows. The
 * order of the two matters, because the second also writes to ogr.DIPLOMA1, and the first leaves
 * that table alone once it holds any row.
 */
#include "graduation/demo_diplomas.h"

#include "grading/gradetypes.h"

#include <QDate>

namespace ogris::graduation {

db::Status addDemoDiplomas(db::Database &db)
{
    QVariant held;
    db::Status st = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DIPLOMA1"), {}, &held);
    // One return serves two cases: a failed count hands back its error, and a table that already
    // has rows hands back the ok status.
    if (!st.ok() || held.toInt() > 0)
        return st;
    // The fixed order gives the same graduates the same serial numbers on each fresh database with
    // the same rows.
    db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, MEZTAR FROM ogr.MEZUNKIM1 WHERE OGRSTA = 'M'"
                                             " ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
    struct Graduate {
        QString ogrno;
        QDate meztar;
    };
    // The whole selection is read into memory first, so no insert happens while the rows are still
    // being fetched.
    QList<Graduate> graduates;
    while ((st = cur.next()).ok())
        graduates.append(Graduate{QStringLiteral("%1%2%3%4")
                              .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                              .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                              .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                              .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0')),
                          cur.value(4).toDate()});
    if (st.code != db::NoMoreRows)
        return st;
    // addDemoFrontPages counts from 200001, which keeps the two ranges apart for up to 100000
    // diplomas here.
    int serial = 100001;
    for (qsizetype i = 0; i < graduates.size(); ++i) {
        // The position in the list decides the state: of each three graduates the first gets no
        // row, the second DFLAG 0 and the third DFLAG 1. The serial moves on only for written
        // rows, so positions 1, 2, 4 and 5 get 100001 to 100004.
        if (i % 3 == 0)
            continue; // not numbered yet
        db::Record r(db.table(QStringLiteral("ogr.DIPLOMA1")));
        r.set(QStringLiteral("OGRNO"), graduates[i].ogrno).set(QStringLiteral("SERINO"), QString::number(serial++))
            .set(QStringLiteral("DFLAG"), i % 3 == 2 ? 1 : 0).set(QStringLiteral("MEZTAR"), graduates[i].meztar)
            .set(QStringLiteral("LOG"), QStringLiteral("demo&01/03/2011&DIPDOK(SIRANOVER)"));
        if (!(st = db.insert(r)).ok())
            return st;
    }
    return addDemoFrontPages(db);
}

namespace {

// A row of `table` with every column blank, the given columns set.
db::Record row(db::Database &db, const char *table, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    db::Record r = grading::blankRecord(db, QString::fromLatin1(table));
    for (const auto &[column, value] : values)
        r.set(QString::fromLatin1(column), value);
    return r;
}

} // namespace

db::Status addDemoFrontPages(db::Database &db)
{
    QVariant held;
    // Unit 19 stands for the whole set: if it exists, nothing below is added.
    db::Status st = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.FAKULTE1 WHERE BIRKODU = 19"), {}, &held);
    if (!st.ok() || held.toInt() > 0)
        return st;
    // The literals hold Turkish letters in UTF-8, so they must not go through fromLatin1, which is
    // enough for the plain column names.
    auto u8 = [](const char *s) { return QString::fromUtf8(s); };
    QList<db::Record> rows;
    // Small units under the codes whose wording differs from the default and that the demo
    // university lacks (its engineering and education faculties, vocational school and
    // graduate schools have the codes of their kinds and serve here as they are).
    const struct {
        // The code is also the first half of the four-digit department code built further down,
        // and the number shown in the DEKMUD text.
        int code;
        char type;
        const char *name, *english;
    } units[] = {
        {2, 'F', "Ziraat Fakültesi", "Faculty of Agriculture"},
        {5, 'F', "Veteriner Fakültesi", "Faculty of Veterinary Medicine"},
        {16, 'M', "Kampüs Meslek Yüksekokulu", "Campus Vocational School"},
        {18, 'F', "Güzel Sanatlar Fakültesi", "Faculty of Fine Arts"},
        {19, 'F', "Hukuk Fakültesi", "Faculty of Law"},
        {21, 'F', "Su Ürünleri Fakültesi", "Faculty of Fisheries"},
        {24, 'Y', "Devlet Konservatuvarı", "State Conservatory"},
        {29, 'F', "İşletme Fakültesi", "Faculty of Business"},
        {65, 'E', "Sağlık Bilimleri Enstitüsü", "Institute of Health Sciences"},
        {95, 'E', "Güzel Sanatlar Enstitüsü", "Graduate School of Fine Arts"},
    };
    // The type sets SURE: the one unit of type M, 16, gets 2 and the others 4.
    for (const auto &u : units)
        rows << row(db, "ogr.FAKULTE1",
                    {{"BIRKODU", u.code}, {"OTIP", QString(QLatin1Char(u.type))}, {"BIRADI", u8(u.name)}, {"INGDERSAD", u8(u.english)},
                     {"SURE", u.type == 'M' ? 2 : 4}, {"ASURE", 7}, {"DEVAM", 1}, {"GECME", 1},
                     {"DEKMUD", QStringLiteral("Prof. Dr. Birim Yöneticisi %1").arg(u.code)}});
    // Departments, with and without a professional title; 0812 counts as 0811 from 2005.
    const struct {
        // A null title means that the department gets no row in ogr.UNVAN1; titleEn is read only
        // when title is set.
        int unit, dept;
        const char *name, *english, *degree, *title, *titleEn;
    } depts[] = {
        {2, 1, "Tarla Bitkileri", "Field Crops", "Lisans", "Ziraat Mühendisi", "Agricultural Engineer"},
        {5, 1, "Veteriner Hekimliği", "Veterinary Medicine", "Lisans", "Veteriner Hekim", "Veterinarian"},
        {8, 11, "Makina Mühendisliği", "Mechanical Engineering", "Lisans", "Makina Mühendisi", "Mechanical Engineer"},
        {8, 12, "Makina ve İmalat Mühendisliği", "Mechanical and Manufacturing Engineering", "Lisans", nullptr, nullptr},
        {16, 1, "Bilgisayar Teknolojileri", "Computer Technologies", "Önlisans", nullptr, nullptr},
        {16, 11, "Bilgisayar Programcılığı", "Computer Programming", "Önlisans", nullptr, nullptr},
        {18, 1, "Resim", "Painting", "Lisans", nullptr, nullptr},
        {19, 1, "Hukuk", "Law", "Lisans", nullptr, nullptr},
        {21, 1, "Su Ürünleri", "Fisheries", "Lisans", "Su Ürünleri Mühendisi", "Fisheries Engineer"},
        {24, 1, "Müzik", "Music", "Lisans", nullptr, nullptr},
        {29, 1, "İşletme", "Business Administration", "Lisans", "İşletmeci", "Business Administrator"},
        {65, 1, "Anatomi", "Anatomy", "Yüksek Lisans", nullptr, nullptr},
        {95, 1, "Resim", "Painting", "Sanatta Yeterlik", nullptr, nullptr},
    };
    for (const auto &d : depts) {
        const QString own = QStringLiteral("%1%2").arg(d.unit, 2, 10, QLatin1Char('0')).arg(d.dept, 2, 10, QLatin1Char('0'));
        // The code is unit and department with two digits each, so unit 2, department 1 gives
        // "0201". Department 12 of unit 8 would be "0812" but is stored with the code of
        // department 11.
        const QString code = own == u"0812" ? QStringLiteral("0811") : own;
        // Both tables get the same columns and values, so a department is known in each of them.
        for (const char *table : {"ogr.BOLUM1", "ogr.DBOLUM1"})
            rows << row(db, table,
                        {{"BIRKOD", d.unit}, {"BOLKOD", d.dept}, {"BOLADI", u8(d.name)}, {"INGDERSAD", u8(d.english)},
                         {"OGRDER", u8(d.degree)}, {"ESDBLKD", code}});
        if (d.title)
            rows << row(db, "ogr.UNVAN1",
                        {{"BIRKOD", d.unit}, {"BOLKOD", d.dept}, {"BOLADI", u8(d.name)}, {"UNVAN", u8(d.title)},
                         {"INGUNVAN", u8(d.titleEn)}});
    }
    // The date from which the shared code applies. The demo graduate 20000812001, who finished on
    // 30 June 2005, falls after it.
    rows << row(db, "ogr.ESDBOL2",
                {{"BIRKOD", 8}, {"BOLKOD", 12}, {"ESDBLKD", QStringLiteral("0811")}, {"EBOLAD", u8("Makina Mühendisliği")},
                 {"BOLADI", u8("Makina ve İmalat Mühendisliği")}, {"UYGTAR", QDate(2005, 1, 1)}});
    // Unit, department and division with two digits each form the code at the start of a
    // graduate's division text: 24, 1 and 2 give "240102", the entry of graduate 20012401001.
    const struct {
        int unit, dept, abd;
        const char *name, *english;
    } divisions[] = {
        {9, 2, 1, "Fen Bilgisi Eğitimi Anabilim Dalı", "Science Education"},
        {24, 1, 2, "Piyano Anasanat Dalı", "Piano"},
        {65, 1, 1, "Anatomi Anabilim Dalı", "Department of Anatomy"},
        {95, 1, 1, "Resim Anasanat Dalı", "Department of Painting"},
    };
    for (const auto &v : divisions)
        rows << row(db, "ogr.ABD1",
                    {{"BIRKOD", v.unit}, {"BOLKOD", v.dept}, {"ABDKOD", v.abd}, {"ABDADI", u8(v.name)}, {"INGABDADI", u8(v.english)}});

    // Graduates before the grade's cut-off (their diplomas carry no grade), one or more per
    // layout; the veterinary one after it (before it the faculty prints the medical layout),
    // with the course rows of the demo graduate of the same day for his grade;
    // the graduate-school ones of each level with their division rows (those of the demo's
    // graduate schools are the rows the demo writes for its departments).
    const struct {
        // Must have eleven digits, as the loop below cuts it at fixed places. Unit and department
        // have to exist, either from the lists above or in the demo university.
        const char *ogrno;
        const char *first, *last;
        QDate graduated;
        // Stored in HAZIRLIK: Y, D or T for the graduates of units 65 and up, blank for the
        // others.
        const char *level;
        int okulno;
        // Null and blank differ: a null division means no row in ogr.ENSTITU1, while a blank text
        // after a given division is stored as a blank column.
        const char *division = nullptr, *englishDivision = nullptr, *programme = nullptr, *englishProgramme = nullptr, *shortTitle = nullptr;
    } graduates[] = {
        {"19980101951", "Selin", "Aksoy", QDate(2005, 6, 30), "", 0},
        {"19980101952", "Tolga", "Erdem", QDate(2005, 9, 13), "", 0},
        {"20010201001", "Ufuk", "Tarhan", QDate(2005, 6, 30), "", 0},
        {"20010501001", "Zehra", "Ekinci", QDate(2005, 10, 14), "", 0},
        {"20010811001", "Emre", "Kılıç", QDate(2005, 6, 30), "", 0},
        {"20000812001", "Gökçe", "Şahin", QDate(2005, 6, 30), "", 0},
        {"20010902001", "Ayşegül", "Öztürk", QDate(2005, 6, 30), "", 0, "090201", "", "", "", ""},
        {"20031103001", "Burak", "Yıldız", QDate(2005, 6, 30), "", 0},
        {"20031601001", "Cansu", "Doğan", QDate(2005, 6, 30), "", 11},
        {"20011801001", "Deniz", "Çelik", QDate(2005, 6, 30), "", 0},
        {"20011901001", "Efe", "Arslan", QDate(2005, 6, 30), "", 0},
        {"20012101001", "Fatma", "Güneş", QDate(2005, 6, 30), "", 0},
        {"20012401001", "Gizem", "Aydın", QDate(2005, 6, 30), "", 0, "240102", "", "", "", ""},
        {"20012901001", "Hakan", "Özdemir", QDate(2005, 6, 30), "", 0},
        {"20036501001", "İrem", "Koç", QDate(2005, 6, 30), "Y", 0, "650101", "", "Anatomi Yüksek Lisans", "Anatomy (M.Sc.)", "(M.S.)"},
        {"20026501002", "Kaan", "Kurt", QDate(2005, 6, 30), "D", 0, "650101", "", "", "", ""},
        {"20037002001", "Leyla", "Polat", QDate(2005, 6, 30), "T", 0, "700201 Matematik", "Mathematics", "Matematik (Tezsiz)", "", ""},
        {"20037002002", "Mert", "Şimşek", QDate(2005, 6, 30), "Y", 0, "700201 Matematik", "Mathematics", "", "", ""},
        {"20027004003", "Nazlı", "Karaca", QDate(2005, 6, 30), "D", 0, "700401 Matematik", "Mathematics", "", "", ""},
        {"20038504001", "Onur", "Bulut", QDate(2005, 6, 30), "Y", 0, "850401", "", "", "", "(M.B.A.)"},
        {"20038504002", "Pınar", "Tekin", QDate(2005, 6, 30), "T", 0, "850401", "", "", "", ""},
        {"20028504003", "Rıza", "Uçar", QDate(2005, 6, 30), "D", 0, "850401", "", "", "", ""},
        {"20039501001", "Sibel", "Yavuz", QDate(2005, 6, 30), "Y", 0, "950101", "", "", "", ""},
        {"20029501002", "Şule", "Erkan", QDate(2005, 6, 30), "D", 0, "950101", "", "", "", ""},
    };
    // One number serves a graduate's identity number, diploma number and serial number, and moves
    // on once per graduate, when the diploma row is made.
    int serial = 200001;
    for (const auto &g : graduates) {
        const QString n = QString::fromLatin1(g.ogrno);
        // Cuts 4, 2 and 2 digits and takes the rest: "20010501001" becomes 2001, 5, 1 and 1.
        const int kayyil = n.left(4).toInt(), unit = n.mid(4, 2).toInt(), dept = n.mid(6, 2).toInt(), sirnum = n.mid(8).toInt();
        // Several values are derived rather than listed. For 20010501001, the fourth graduate, the
        // serial is 200004: KAYTAR is 15 September 2001, DOGTAR 12 May 1982, TCKIMLIKNO
        // "10000200004" (a 1 and ten padded digits) and DIPNO "5/200004".
        rows << row(db, "ogr.MEZUNKIM1",
                    {{"KAYYIL", kayyil}, {"BIRKOD", unit}, {"BOLKOD", dept}, {"SIRNUM", sirnum}, {"OGRSTA", QStringLiteral("M")},
                     {"OGRADI", u8(g.first)}, {"OGRSOY", u8(g.last)}, {"MEZTAR", g.graduated},
                     {"KAYTAR", QDate(kayyil, 9, 15)}, {"HAZIRLIK", QString::fromLatin1(g.level)}, {"OKULNO", g.okulno},
                     {"BABAADI", QStringLiteral("Ahmet")}, {"ANAADI", QStringLiteral("Fatma")}, {"DOGYERAD", QStringLiteral("Beloran")},
                     {"DOGTAR", QDate(kayyil - 19, 5, 12)}, {"TCKIMLIKNO", QStringLiteral("1%1").arg(serial, 10, 10, QLatin1Char('0'))},
                     {"DIPNO", QStringLiteral("%1/%2").arg(unit).arg(serial)}});
        // The serial is raised only here, after the graduate's row has used it, so both rows carry
        // the same number. OGRNO holds the number as one text, where the graduate's row has it in
        // four columns.
        rows << row(db, "ogr.DIPLOMA1",
                    {{"OGRNO", n}, {"SERINO", QString::number(serial++)}, {"DFLAG", 0}, {"MEZTAR", g.graduated},
                     {"LOG", QStringLiteral("demo&01/03/2011&DIPDOK(SIRANOVER)")}});
        if (g.division)
            rows << row(db, "ogr.ENSTITU1",
                        {{"KAYYIL", kayyil}, {"BIRKOD", unit}, {"BOLKOD", dept}, {"SIRNUM", sirnum}, {"ABD", u8(g.division)},
                         {"INGABD", u8(g.englishDivision)}, {"PROG", u8(g.programme)}, {"INGPROG", u8(g.englishProgramme)},
                         {"UNV", u8(g.shortTitle)}});
    }
    {
        // Looks for course rows of graduates of 14 October 2005, the day given to 20010501001
        // above, in units 2 to 49. That graduate is still only in the list, not in the database,
        // so the search cannot find the new row itself. The braces end the cursor before the
        // inserts begin.
        db::Cursor cur = db.query(QStringLiteral("SELECT n.* FROM ogr.MEZUNNOT1 n JOIN ogr.MEZUNKIM1 m ON m.KAYYIL = n.KAYYIL "
                                                 "AND m.BIRKOD = n.BIRKOD AND m.BOLKOD = n.BOLKOD AND m.SIRNUM = n.SIRNUM "
                                                 "WHERE m.MEZTAR = ? AND m.BIRKOD > 1 AND m.BIRKOD < 50 "
                                                 "ORDER BY n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM"),
                                  {QDate(2005, 10, 14)});
        db::Record n(db.table(QStringLiteral("ogr.MEZUNNOT1")));
        // Holds the number of the first student found; empty until a row has been read.
        QVariantList first;
        while (cur.next(n).ok()) {
            const QVariantList key{n.value(QStringLiteral("KAYYIL")), n.value(QStringLiteral("BIRKOD")), n.value(QStringLiteral("BOLKOD")),
                                   n.value(QStringLiteral("SIRNUM"))};
            if (first.isEmpty())
                first = key;
            // The rows are sorted by student, so a different key means that the first student's
            // courses are complete. Without this stop the courses of several students would be
            // mixed under one number.
            if (key != first)
                break;
            db::Record copy = n;
            // Only three of the four parts change. KAYYIL stays as it was, so the copies belong to
            // 20010501001 only if the source student's KAYYIL is 2001 as well.
            copy.set(QStringLiteral("BIRKOD"), 5).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), 1);
            rows << copy;
        }
    }
    // Units go in before their departments, and graduates before the copied course rows. The first
    // insert that fails ends the run, and its status goes to the caller.
    for (const db::Record &r : rows)
        if (!(st = db.insert(r)).ok())
            return st;
    return db::Status::success();
}

} // namespace ogris::graduation
