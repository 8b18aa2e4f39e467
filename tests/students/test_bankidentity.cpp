// The bank identity list: the 150-character record byte for byte (graduate-school
// division, branch code by entry year, identity-state code of each window), students
// without a photo or whose unit the table lacks, the clean-up that spares the fee lists,
// "Hayır" appending, the picked lists of KIMGON1 and the missing-photo report of KIMGON.

#include "numbering.h"
#include "students/exchange/bankidentity.h"
#include "students/kimgon.h"

#include "testkit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using namespace ogris::students;

namespace {

// Hands back the whole status, so the caller decides how to check it; init wraps each call in
// QVERIFY, which stops the set-up at the first failed insert.
db::Status put(db::Database &db, const QString &table, const QVariantMap &values)
{
    db::Record r(db.table(table));
    for (auto it = values.begin(); it != values.end(); ++it)
        r.set(it.key(), it.value());
    return db.insert(r);
}

QVariant dec(int n) { return QVariant::fromValue(Decimal::fromString(QString::number(n))); }

// A row for init to insert into ogr.KIMLIK1. photo decides whether init also makes a picture file
// for the student; the last three members may be left out and are then empty.
struct Student {
    const char *no;
    const char *first, *last;
    bool photo;
    const char *division = "";
    const char *state = "";   // LISECIKBEL
    const char *section = ""; // YABDIL3
};

// The number holds entry year, unit, department and sequence: 20111001023 is 2011, 10, 01, 023.
// Unit 10 has three students, listed here with 2011 before 2000 and 2010, so a test that expects
// them by year does not pass merely because of the insertion order.
const Student seeded[] = {
    {"20111001023", "ŞÜKRÜ", "ÇAĞLAYANGİLLEROĞLU", true, "", "A", "X"},
    {"20001001005", "AYŞE", "KAYA", true},
    {"20101001007", "ALİ", "RESİMSİZ", false},
    {"20113001001", "GÜL", "ÖZ", true, "FİZİK ANABİLİM DALI YÜKSEK"},
    {"20111201001", "CAN", "TABLODAYOK", true},
};

// A file that cannot be opened gives the same empty array as an empty file, so a test that needs
// the file to exist must check something more than emptiness.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> fileLines(const QString &path)
{
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty tail. The tail is dropped so that the
    // size of the list is the number of records, and an empty file gives an empty list.
    QList<QByteArray> lines = fileBytes(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

} // namespace

// Runs the bank list against a real database and real folders. init builds both anew before each
// test, so a test may change the context, the settings or the files without touching the next one.
// The tests read students through bankid, or open the window or report, and then look at three
// results: the returned counts and lists, the bytes of BLRKIM.TXT and the photo copies beside it.
class TestBankIdentity : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // photos is the source of the pictures, laid out by entry year; bank receives the list and the
    // copies. Replacing a pointer in init deletes the folder of the test before, since
    // QTemporaryDir removes its directory when destroyed.
    std::unique_ptr<QTemporaryDir> bank, photos;

    // Built from the temporary folder and not from settings.bankFolder, so it still names the same
    // file in a test that points the setting elsewhere.
    QString bankFile() const { return QDir(bank->path()).filePath(QStringLiteral("BLRKIM.TXT")); }

    QList<db::Record> unit(int u)
    {
        QList<db::Record> rows;
        // QVERIFY contains a bare return, which does not compile in a function that returns a
        // list, hence the void lambda around it. On failure only the lambda is left, and the
        // caller still gets rows as they stand.
        [&] { QVERIFY(bankid::unitStudents(h->ctx, u, &rows).ok()); }();
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        bank = std::make_unique<QTemporaryDir>();
        photos = std::make_unique<QTemporaryDir>();
        db::Database &db = *h->db;
        // OTIP and SURE differ between the units on purpose: 10 and 12 are "F" with four years, 30
        // is "E" with two. The SURE value comes back as the years digit of the record.
        QVERIFY(put(db, "ogr.FAKULTE1", {{"BIRKODU", 10}, {"BIRADI", "Mühendislik Fakültesi"}, {"OTIP", "F"}, {"SURE", dec(4)}}).ok());
        QVERIFY(put(db, "ogr.FAKULTE1", {{"BIRKODU", 30}, {"BIRADI", "Fen Bilimleri Enstitüsü"}, {"OTIP", "E"}, {"SURE", dec(2)}}).ok());
        QVERIFY(put(db, "ogr.FAKULTE1", {{"BIRKODU", 12}, {"BIRADI", "Eğitim Fakültesi"}, {"OTIP", "F"}, {"SURE", dec(4)}}).ok());
        QVERIFY(put(db, "ogr.BOLUM1", {{"BIRKOD", 10}, {"BOLKOD", 1}, {"BOLADI", "BİLGİSAYAR MÜHENDİSLİĞİ"}, {"ESDBLKD", "1001"}}).ok());
        QVERIFY(put(db, "ogr.BOLUM1", {{"BIRKOD", 30}, {"BOLKOD", 1}, {"BOLADI", "FEN BİLİMLERİ"}, {"ESDBLKD", "3001"}}).ok());
        QVERIFY(put(db, "ogr.BOLUM1", {{"BIRKOD", 12}, {"BOLKOD", 1}, {"BOLADI", "SINIF ÖĞRETMENLİĞİ"}, {"ESDBLKD", "1201"}}).ok());
        for (const Student &s : seeded) {
            const auto n = StudentNumber::parse(QLatin1String(s.no));
            // Father's name, birth date, birthplace and identity number are the same for each
            // seeded student, so a test must tell the rows apart by student number and not by
            // TCKIMLIKNO.
            QVERIFY(put(db, "ogr.KIMLIK1",
                        {{"KAYYIL", n->KAYYIL}, {"BIRKOD", n->BIRKOD}, {"BOLKOD", n->BOLKOD}, {"SIRNUM", n->SIRNUM},
                         {"OGRADI", QString::fromUtf8(s.first)}, {"OGRSOY", QString::fromUtf8(s.last)}, {"OGRSTA", "K"},
                         {"OGRSNF", dec(3)}, {"BABAADI", "MEHMET"}, {"DOGTAR", QDate(1992, 1, 9)}, {"DOGYERAD", "ÇORUM"},
                         {"ABDADI", QString::fromUtf8(s.division)}, {"LISECIKBEL", QString::fromUtf8(s.state)},
                         {"YABDIL3", QString::fromUtf8(s.section)}, {"TCKIMLIKNO", "12345678901"}})
                        .ok());
            if (s.photo) {
                QDir(photos->path()).mkpath(QString::number(n->KAYYIL));
                // The picture lies under the entry year, for instance 2011/20111001023.JPG. Its
                // content carries the student's number, so a test can prove that a copy came from
                // the right source.
                QFile f(QDir(photos->path()).filePath(QStringLiteral("%1/%2.JPG").arg(n->KAYYIL).arg(n->text())));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("photo of " + QByteArray(s.no));
            }
        }
        // A student who left: never listed.
        QVERIFY(put(db, "ogr.KIMLIK1", {{"KAYYIL", 2011}, {"BIRKOD", 10}, {"BOLKOD", 1}, {"SIRNUM", 99}, {"OGRSTA", "S"}}).ok());
        Settings &s = h->ctx.settings;
        s.bankFolder = bank->path();
        s.photoFolder = photos->path();
        // The name is longer than its 20-character field, so the record must cut it to
        // "MÜHENDİSLİK FAKÜLTES". Unit 10 has no branch code of its own and falls back on the two
        // defaults below by entry year, while unit 30 has 3030. Unit 12 is left out of this table
        // although it exists in ogr.FAKULTE1; unitMissingFromTheTableWritesNoRecord depends on
        // that.
        s.bankIdentity.units.insert(10, {QStringLiteral("MÜHENDİSLİK FAKÜLTESİ UZUN"), QString()});
        s.bankIdentity.units.insert(30, {QStringLiteral("FEN BİL. ENST."), QStringLiteral("3030")});
        s.bankIdentity.branchBefore2001 = QStringLiteral("1111");
        s.bankIdentity.branchFrom2001 = QStringLiteral("2222");
        h->ctx.kul.USERNAME = h->ctx.kul.GIRISADI = QStringLiteral("MEMUR");
        h->ctx.kul.STATU = QStringLiteral("01");
        // With 0 the user reaches the students of each seeded unit. Tests of the unit limit set 12
        // here afterwards.
        h->ctx.kul.BIRKODU = 0;
    }
    void cleanup() { h.reset(); }

    // The table comes from the settings file; without one (the embedded demo) every unit
    // has a neutral name and the defaults are neutral codes.
    void tableFromTheSettingsFile()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ogris.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The names are written as UTF-8 bytes: \xc3\x9c is Ü and \xc4\xb0 is İ. Unit 30 gets a
        // name but no branch, to show that the missing key loads as an empty code.
        f.write("[bankIdentity]\nbranchBefore2001=1111\nbranchFrom2001=2222\n[bankUnits]\n05\\name=M\xc3\x9cH. FAK.\n05\\branch=0505\n"
                "30\\name=FEN B\xc4\xb0L. ENST.\n[studentAccounts]\ndatabaseUser=WEBOGR\n");
        // Closing flushes the text to disk; Settings::load opens the file by its path and would
        // otherwise find it incomplete.
        f.close();
        const QByteArray before = qgetenv("OGRIS_SETTINGS");
        qputenv("OGRIS_SETTINGS", ini.toLocal8Bit());
        const Settings s = Settings::load();
        // Nothing in this test creates yok.ini, so this load takes the path without a settings
        // file.
        qputenv("OGRIS_SETTINGS", dir.filePath(QStringLiteral("yok.ini")).toLocal8Bit());
        const Settings demo = Settings::load();
        // Put back before the first QCOMPARE, because a failing comparison returns at once and
        // would leave later tests with a path into a deleted folder.
        qputenv("OGRIS_SETTINGS", before);
        const BankIdentitySettings &b = s.bankIdentity;
        QCOMPARE(b.units.keys(), (QList<int>{5, 30}));
        QCOMPARE(b.units.value(5).shortName, QStringLiteral("MÜH. FAK."));
        QCOMPARE(b.units.value(5).branch, QStringLiteral("0505"));
        QCOMPARE(b.units.value(30).branch, QString());
        QCOMPARE(b.branchBefore2001, QStringLiteral("1111"));
        QCOMPARE(b.branchFrom2001, QStringLiteral("2222"));
        QCOMPARE(s.studentDbAccountName, QStringLiteral("WEBOGR"));
        QCOMPARE(s.studentDbAccountPassword, QString());
        QCOMPARE(demo.bankIdentity.units.size(), 99);
        QCOMPARE(demo.bankIdentity.units.value(7).shortName, QStringLiteral("BİRİM 07"));
        QVERIFY(demo.studentDbAccountName.isEmpty());
    }

    void recordByteForByte()
    {
        const QList<db::Record> rows = unit(10);
        QCOMPARE(rows.size(), 3);
        // Unit 10 is read by entry year, so the student of 2011 comes last. The comparison below
        // guards the index should that order change.
        const db::Record &k = rows[2]; // 20111001023
        QCOMPARE(StudentNumber::fromRecord(k).text(), QStringLiteral("20111001023"));
        bool known = false;
        const QString whole = bankid::record(k, {QStringLiteral("F"), 4}, QStringLiteral("BİLGİSAYAR MÜHENDİSLİĞİ"),
                                             h->ctx.settings.bankIdentity, bankid::Writer::WholeUnit, &known);
        QVERIFY(known);
        // The fields start at 0 number, 11 first name, 25 surname, 41 father's name, 56 birth
        // date, 66 birthplace, 81 unit, 101 department, 121 blanks, 132 marker, 133 branch, 137
        // class, 138 years and 139 identity number, which ends at 150. Texts that are too long are
        // cut and short ones padded with blanks; the surname keeps 16 characters,
        // "ÇAĞLAYANGİLLEROĞ".
        const QString expected = QStringLiteral("20111001023") + QStringLiteral("ŞÜKRÜ         ") + QStringLiteral("ÇAĞLAYANGİLLERO")
                                 + QStringLiteral("Ğ") + QStringLiteral("MEHMET         ") + QStringLiteral("09/01/1992")
                                 + QStringLiteral("ÇORUM          ") + QStringLiteral("MÜHENDİSLİK FAKÜLTES")
                                 + QStringLiteral("BİLGİSAYAR MÜHENDİSL") + QString(11, QLatin1Char(' ')) + QStringLiteral("Y")
                                 + QStringLiteral("2222") + QStringLiteral("3") + QStringLiteral("4") + QStringLiteral("12345678901");
        QCOMPARE(whole, expected);
        // Counted after encoding, because the width is meant in bytes. Cp1254 gives one byte for Ş
        // or Ğ, where UTF-8 would give two and make the record longer.
        QCOMPARE(textfile::encodeCp1254(whole).size(), 150);
        // The picked list carries the identity-state marker instead.
        const QString picked = bankid::record(k, {QStringLiteral("F"), 4}, QStringLiteral("BİLGİSAYAR MÜHENDİSLİĞİ"),
                                              h->ctx.settings.bankIdentity, bankid::Writer::Picked);
        // Offset 132 is "Y" for the whole unit but the student's LISECIKBEL, "A", for a picked
        // list. The 132 characters before it must not depend on the writer.
        QCOMPARE(picked.mid(132, 1), QStringLiteral("A"));
        QCOMPARE(picked.left(132), whole.left(132));
    }

    void branchCodeAndDivision_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("years");
        QTest::newRow("entered 2000: first default") << "20001001005" << "1111" << "BİLGİSAYAR MÜHENDİSL" << "4";
        QTest::newRow("entered 2011: second default") << "20111001023" << "2222" << "BİLGİSAYAR MÜHENDİSL" << "4";
        // The division replaces the department's name here. "FİZİK ANABİLİM DALI YÜKSEK" is cut at
        // 20 characters, which leaves the blank after DALI as the last one.
        QTest::newRow("graduate school: own code, division") << "20113001001" << "3030" << "FİZİK ANABİLİM DALI " << "2";
    }
    void branchCodeAndDivision()
    {
        QFETCH(QString, no);
        QFETCH(QString, branch);
        QFETCH(QString, department);
        QFETCH(QString, years);
        QList<db::Record> rows;
        QVERIFY(bankid::pickedStudents(h->ctx, {no}, &rows).ok());
        QCOMPARE(rows.size(), 1);
        // The false asks for a new file instead of appending, so the list holds one line for the
        // one student picked.
        const bankid::SendResult r = bankid::send(h->ctx, rows, bankid::Writer::Picked, false);
        QVERIFY(r.ok());
        const QList<QByteArray> lines = fileLines(bankFile());
        QCOMPARE(lines.size(), 1);
        const QString line = textfile::decodeCp1254(lines[0]);
        QCOMPARE(line.size(), 150);
        QCOMPARE(line.left(11), no);
        // The offsets are those of the record in recordByteForByte: 101 for the department, 133
        // for the four-digit branch and 138 for the years of study.
        QCOMPARE(line.mid(101, 20), department);
        QCOMPARE(line.mid(133, 4), branch);
        QCOMPARE(line.mid(138, 1), years);
    }

    // The whole unit: a record and a photo copy per student with a photo, in the order read;
    // the student without one is listed; the fee lists and other files stay, an earlier
    // list's photo copies go.
    void wholeUnitStartsAfreshButSparesOtherFiles()
    {
        QDir dir(bank->path());
        // Files of an earlier run. 20090101001.JPG has the form of a photo copy and must go;
        // notlar.jpg is a picture as well, but its name is no student number, so it must stay.
        for (const char *name : {"blrkatki.txt", "yenikatki.txt", "20090101001.JPG", "notlar.jpg"}) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        const bankid::SendResult r = bankid::send(h->ctx, unit(10), bankid::Writer::WholeUnit, false);
        QVERIFY(r.ok());
        // Unit 10 has three students and one lacks a photo, so two records are written and the
        // third number goes to missingPhotos. A missing photo does not make the result a failure.
        QCOMPARE(r.written, 2);
        QCOMPARE(r.missingPhotos, QStringList{"20101001007"});
        const QList<QByteArray> lines = fileLines(bankFile());
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith("20001001005"));
        QVERIFY(lines[1].startsWith("20111001023"));
        // Checked on the raw bytes, since fileLines strips the line ends and would not show a
        // missing one after the last record.
        QVERIFY(fileBytes(bankFile()).endsWith("\r\n"));
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("20111001023.JPG"))), QByteArray("photo of 20111001023"));
        QVERIFY(dir.exists(QStringLiteral("20001001005.JPG")));
        QVERIFY(!dir.exists(QStringLiteral("20101001007.JPG")));
        QVERIFY(!dir.exists(QStringLiteral("20090101001.JPG")));
        for (const char *kept : {"blrkatki.txt", "yenikatki.txt", "notlar.jpg"})
            QVERIFY2(dir.exists(QLatin1String(kept)), kept);
        QCOMPARE(bankid::sendMessage(r), QStringLiteral("RESIM YOK20101001007"));
    }

    // The whole unit read slice by slice gives the file of the list read at once, whatever
    // the slice (one student, two, all); each student is told as he is written or left
    // out. A run stopped half way leaves the earlier file as it was and nothing beside it.
    void wholeUnitInSlices()
    {
        // The outer lambda returns the bytes to compare with; the inner one is void because of the
        // return inside QVERIFY.
        const QByteArray whole = [&] {
            [&] { QVERIFY(bankid::send(h->ctx, unit(10), bankid::Writer::WholeUnit, false).ok()); }();
            return fileBytes(bankFile());
        }();
        // Makes sure the reference holds two records. Had the send failed, an empty reference
        // could match an empty file further down.
        QCOMPARE(whole.count('\n'), 2);
        // Three students are read one by one, as two and one, and in a single slice larger than
        // the unit.
        for (const int slice : {1, 2, 400}) {
            // Without this the file of the previous round would still be there, and a run that
            // wrote nothing would pass the comparison.
            QFile::remove(bankFile());
            QList<QPair<QString, bankid::Fate>> told;
            const bankid::SendResult r = bankid::sendUnit(h->ctx, 10, [&](const db::Record &k, bankid::Fate fate) {
                told.append({StudentNumber::fromRecord(k).text(), fate});
                return true;
            }, slice);
            QVERIFY2(r.ok(), qPrintable(QString::number(slice)));
            QCOMPARE(fileBytes(bankFile()), whole);
            QCOMPARE(told, (QList<QPair<QString, bankid::Fate>>{{"20001001005", bankid::Fate::Written},
                                                               {"20101001007", bankid::Fate::MissingPhoto},
                                                               {"20111001023", bankid::Fate::Written}}));
        }
        // Hidden files are listed too, so that a temporary file with a leading dot, left by the
        // stopped run, would show up in the second listing.
        const QStringList files = QDir(bank->path()).entryList(QDir::Files | QDir::Hidden);
        int seen = 0;
        // The callback returns true for the first student and false for the second. One student
        // has been written by then, so the run has something to discard.
        const bankid::SendResult r = bankid::sendUnit(h->ctx, 10, [&](const db::Record &, bankid::Fate) { return ++seen < 2; }, 1);
        QVERIFY(r.stopped);
        QVERIFY(!r.ok());
        QCOMPARE(fileBytes(bankFile()), whole);
        QCOMPARE(QDir(bank->path()).entryList(QDir::Files | QDir::Hidden), files);
    }

    void unitMissingFromTheTableWritesNoRecord()
    {
        // The student of unit 12 has a photo, so the unit's absence from the bank table is what
        // keeps him out. The send still counts as ok, and his number is reported in unknownUnits.
        const bankid::SendResult r = bankid::send(h->ctx, unit(12), bankid::Writer::WholeUnit, false);
        QVERIFY(r.ok());
        QCOMPARE(r.written, 0);
        QCOMPARE(r.unknownUnits, QStringList{"20111201001"});
        QVERIFY(bankid::sendMessage(r).contains(QStringLiteral("20111201001")));
        QVERIFY(fileLines(bankFile()).isEmpty());
    }

    void noAppendsToTheOldFile()
    {
        QList<db::Record> first, second;
        QVERIFY(bankid::pickedStudents(h->ctx, {"20001001005"}, &first).ok());
        QVERIFY(bankid::send(h->ctx, first, bankid::Writer::Picked, false).ok());
        QVERIFY(bankid::pickedStudents(h->ctx, {"20111001023"}, &second).ok());
        // The true appends: the new record goes after the old one, and the photo copy of the first
        // run stays, whereas a fresh whole-unit send removes earlier copies.
        QVERIFY(bankid::send(h->ctx, second, bankid::Writer::Picked, true).ok());
        const QList<QByteArray> lines = fileLines(bankFile());
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith("20001001005"));
        QVERIFY(lines[1].startsWith("20111001023"));
        QVERIFY(QDir(bank->path()).exists(QStringLiteral("20001001005.JPG")));
        // "Hayır" without an earlier file: the file is made.
        QFile::remove(bankFile());
        QVERIFY(bankid::send(h->ctx, second, bankid::Writer::Picked, true).ok());
        QCOMPARE(fileLines(bankFile()).size(), 1);
    }

    void missingFolderIsRefused()
    {
        // "yok" is not created inside the temporary folder, so the path is sure to be missing. The
        // send must refuse with the message instead of making the folder.
        h->ctx.settings.bankFolder = QDir(bank->path()).filePath(QStringLiteral("yok"));
        const bankid::SendResult r = bankid::send(h->ctx, unit(10), bankid::Writer::WholeUnit, false);
        QCOMPARE(r.refusal, textfile::missingFolderMessage(h->ctx.settings.bankFolder));
        QVERIFY(!r.ok());
    }

    void unitUserReachesOnlyHisUnit()
    {
        // Set after init has seeded the tables. Asking for another unit is no error: the reads
        // return ok with no rows, by unit, by department and by student number alike.
        h->ctx.kul.BIRKODU = 12;
        QVERIFY(unit(10).isEmpty());
        QList<db::Record> rows;
        QVERIFY(bankid::departmentStudents(h->ctx, 10, 1, &rows).ok());
        QVERIFY(rows.isEmpty());
        QVERIFY(bankid::pickedStudents(h->ctx, {"20111001023"}, &rows).ok());
        QVERIFY(rows.isEmpty());
        // The counterpart: the user still reaches his own unit, so the empty lists above come from
        // the limit and not from a read that finds nothing at all.
        QCOMPARE(unit(12).size(), 1);
    }

    // KIMGON1: "Toplu Ekle" twice adds each student once; a marked entry of the send list
    // is removed; "Çıkış" writes the rest; the answer "Evet" starts the file afresh.
    void pickedListWindow()
    {
        QFile old(bankFile());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("OLD LINE\r\n");
        old.close();
        h->ui.answers = {true};
        // Starts at -1, so the later comparison with 2 also fails if the window never opened and
        // the handler did not run.
        int sent = -1;
        // The handler plays the user while the window is open and returns the dialog's result. The
        // QCOMPARE calls sit in void lambdas because this one returns a value; when one fails, the
        // clicks after it still happen.
        h->ui.handlers[QStringLiteral("WINONE")] = [&](QDialog *d) {
            auto *combo = find<QComboBox>(d, QStringLiteral("SCR:BOLUM"));
            combo->setCurrentIndex(combo->findText(QStringLiteral("1001"), Qt::MatchStartsWith));
            click(d, QStringLiteral("BKABUL"));
            auto *list1 = find<QTableWidget>(d, QStringLiteral("LIST1"));
            auto *list2 = find<QTableWidget>(d, QStringLiteral("LIST2"));
            [&] { QCOMPARE(list1->rowCount(), 3); }();
            click(d, QStringLiteral("TEKLE"));
            click(d, QStringLiteral("TEKLE"));
            [&] { QCOMPARE(list2->rowCount(), 3); }();
            list2->item(0, 0)->setCheckState(Qt::Checked); // 20001001005
            click(d, QStringLiteral("SIL"));
            // Read before BIPTAL ends the window. Three students were added and one removed, which
            // leaves two.
            sent = list2->rowCount();
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        KIMGON1(h->ctx);
        QCOMPARE(sent, 2);
        const QList<QByteArray> lines = fileLines(bankFile());
        // Of the two students sent, 20101001007 has no photo, so one record remains. As it is the
        // first line, OLD LINE is gone.
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith("20111001023"));
        // Where the list went and its one record, with the student left out for his photo.
        QCOMPARE(h->ui.texts().constLast().split(QLatin1Char('\n')),
                 (QStringList{textfile::writtenMessage(bankFile(), 1), QStringLiteral("RESIM YOK20101001007")}));
    }

    // Without the bank folder the list can still be made; "Çıkış" then keeps the window
    // open with the message, and nothing is asked about an earlier file.
    void pickedListWithoutTheFolder()
    {
        h->ctx.settings.bankFolder = QDir(bank->path()).filePath(QStringLiteral("yok"));
        const QString message = textfile::missingFolderMessage(h->ctx.settings.bankFolder);
        bool stayed = false;
        h->ui.handlers[QStringLiteral("WINONE")] = [&](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            click(d, QStringLiteral("TEKLE"));
            click(d, QStringLiteral("BIPTAL"));
            // Worked out inside the handler, while the dialog and its list can still be reached.
            // LIST2 must keep its rows, so the user's work is not lost by the refused exit.
            stayed = d->result() == 0 && find<QTableWidget>(d, QStringLiteral("LIST2"))->rowCount() > 0;
            return 0;
        };
        KIMGON1(h->ctx);
        QVERIFY(stayed);
        // Compares the full list of texts shown, so one message more or less would fail the test.
        QCOMPARE(h->ui.texts(), (QStringList{message, message}));
    }

    void wholeUnitReportListsTheMissingPhotos()
    {
        db::Status st;
        report::Outcome outcome = report::Outcome::None;
        // outcome starts as None, so Built can only come from this call. Building the report also
        // sends the list: the bank file is checked below for the two students with photos.
        const report::Document doc = report::buildReport(h->ctx, kimgonDef(), {{QStringLiteral("SCR:BIRKOD"), 10}}, &st, {}, &outcome);
        QCOMPARE(outcome, report::Outcome::Built);
        QStringList numbers, states;
        // Gathers the fields over the pages of the report, so the check does not depend on where a
        // page breaks.
        for (const report::Page &p : doc.pages) {
            numbers << p.texts(QStringLiteral("RPT:OGRNO"));
            states << p.texts(QStringLiteral("RPT:RESDUR"));
        }
        QCOMPARE(numbers, QStringList{"20101001007"});
        QCOMPARE(states, QStringList{"YOK"});
        QCOMPARE(fileLines(bankFile()).size(), 2);
        // The lines are numbered on their own; "Kişi :" counts the unit's three students sent.
        QCOMPARE(printedNumbers(doc), oneTo(1));
        QCOMPARE(h->ctx.printRange.I, 3);

        // The same unit asked for by a user of unit 12 is refused outright with a message, unlike
        // the bankid reads, which give such a user an empty list.
        h->ctx.kul.BIRKODU = 12;
        QString refusal;
        report::buildReport(h->ctx, kimgonDef(), {{QStringLiteral("SCR:BIRKOD"), 10}}, &st, {}, &outcome, &refusal);
        QCOMPARE(outcome, report::Outcome::Refused);
        QCOMPARE(refusal, QStringLiteral("Birim Koduna Dikkat Ediniz"));
    }
};

// The tests open dialogs, so the main function must create an application object with a user
// interface, which QTEST_MAIN does. The moc file is included below because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestBankIdentity)
#include "test_bankidentity.moc"
