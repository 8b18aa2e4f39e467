// The committee result import: a good file (new and replaced rows, the file's letter, the
// result rule, another unit, an unknown student, the counts), a malformed file and an
// injected failure (nothing written), the phase and committee preset from the file's name
// and changed by the user, the missing diskette folder and a read-only user.

#include "medical/tnotakt.h"
#include "medfixture.h"

#include "hostilefiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using namespace ogris::medical;
using medfixture::count;

namespace {

// One record of the file: the number, the committee grade and its letter in their places.
QString record(const QString &number, const QString &grade, const QString &letter)
{
    using textfile::fitted;
    // The fields add up to 7 + 11 + 36 + 4 + 4 + 4 = 66 characters, the record width named in the
    // messages. The number starts at character 8, the grade at 59 and the letter at 63; a change
    // of one width moves the fields after it.
    return fitted(QStringLiteral("1234567"), 7) + fitted(number, 11) + QString(36, QLatin1Char(' ')) + fitted(QStringLiteral("1"), 4)
           + fitted(grade, 4) + fitted(letter, 4);
}

} // namespace

// Runs the committee import on files written to a temporary folder and compares the stored rows
// with what the file should have done. init gives each run the same students, pass mark and one
// grade row already there, and rows turns KOMNOT1 into one text that serves as a snapshot. Most of
// the work goes through import directly; the window tests reach it through TNOTAKT and a handler
// that presses the buttons. Where an import must fail, the snapshot taken before it has to match
// the one after, which shows that earlier records of the same file are undone too.
class TestTnotakt : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // One folder serves the whole class, unlike the Harness, which is new for each run. Files of
    // the same name are overwritten, since QFile empties an existing file when opened with
    // WriteOnly alone.
    QTemporaryDir dir;

    QString write(const QString &name, const QStringList &lines)
    {
        const QString path = QDir(dir.path()).filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        // Windows-1254 uses one byte a character, so Turkish letters do not change the width of a
        // record. Each line ends in CR LF.
        for (const QString &l : lines)
            f.write(textfile::encodeCp1254(l) + "\r\n");
        return path;
    }
    void existing(int sirnum, const QString &grade)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KOMNOT1")));
        // With sirnum 5 this is the key of goodFile's second record at 2011, phase 3, committee
        // 12, so an import there replaces this row instead of adding one.
        r.set(QStringLiteral("KAYYIL"), 2010).set(QStringLiteral("BIRKOD"), 1).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), sirnum)
            .set(QStringLiteral("AKTYIL"), 2011).set(QStringLiteral("DONEM"), 3).set(QStringLiteral("KOMNO"), 12).set(QStringLiteral("NUMBASNOT"), grade)
            .set(QStringLiteral("CHABASNOT"), QStringLiteral("FF")).set(QStringLiteral("SONUC"), QStringLiteral("KALDI")).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        QVERIFY(h->db->insert(r).ok());
    }
    QString goodFile(const QString &name = QStringLiteral("KOMIT3_12.TXT"))
    {
        // One record for each outcome: number 4 is new, 5 replaces the row of init, 6 is new and
        // exempt, the fourth belongs to unit 5 and the fifth has no identity row. Other tests rely
        // on this order and on these counts.
        return write(name, {record(QStringLiteral("20100101004"), QStringLiteral("72"), QStringLiteral("CB")),
                            record(QStringLiteral("20100101005"), QStringLiteral("45"), QStringLiteral("FF")),
                            record(QStringLiteral("20100101006"), QStringLiteral("M"), QStringLiteral("")),
                            record(QStringLiteral("20100501001"), QStringLiteral("90"), QStringLiteral("AA")),
                            record(QStringLiteral("20100101099"), QStringLiteral("90"), QStringLiteral("AA"))});
    }
    QString rows()
    {
        QStringList out;
        // The fixed order makes two snapshots comparable as text. A change in a column not
        // selected here, such as AKTYIL or KAYYIL, would not show.
        db::Cursor cur = h->db->query(QStringLiteral("SELECT SIRNUM, NUMBASNOT, CHABASNOT, SONUC, ISLEM, DONEM, KOMNO FROM ogr.KOMNOT1 "
                                                     "ORDER BY BIRKOD, SIRNUM"));
        while (cur.next().ok()) {
            QStringList v;
            for (int i = 0; i < 7; ++i)
                v << cur.value(i).toString().trimmed();
            out << v.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(' '));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(dir.isValid());
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("TIPSEKR");
        h->ctx.kul.STATU = QStringLiteral("01");
        // The user belongs to unit 1, which makes the student of unit 5 another unit's. That
        // student has an identity row, so the import counts it under otherUnit and not under
        // unknown.
        h->ctx.kul.BIRKODU = 1;
        h->ctx.settings.disketteFolder = dir.path();
        using medfixture::student;
        for (int s : {4, 5, 6})
            QVERIFY(student(*h->db, 2010, 1, 1, s, QStringLiteral("ÖĞRENCİ"), QStringLiteral("SOYADI")).ok());
        QVERIFY(student(*h->db, 2010, 5, 1, 1, QStringLiteral("CAN"), QStringLiteral("KAYA")).ok());
        // 60 lies between the grades used: 72 becomes GEÇTİ and 45 becomes KALDI.
        QVERIFY(medfixture::passMark(*h->db, 2011, 60).ok());
        existing(5, QStringLiteral("30"));
    }
    void cleanup() { h.reset(); }

    void goodFile_written()
    {
        QStringList names;
        const tnotakt::Result r = tnotakt::import(h->ctx, goodFile(), 2011, 3, 12, [&](const tnotakt::Progress &p) {
            names << QStringLiteral("%1:%2:%3").arg(p.counter).arg(p.record->OGRNO, tnotakt::studentName(h->ctx, *p.record));
        });
        QVERIFY2(r.ok(), qPrintable(r.refusal + r.status.text));
        // Each record falls into one count: 2 + 1 + 1 + 1 = 5. Skipped records do not make the
        // import fail.
        QCOMPARE(r.records, 5);
        QCOMPARE(r.added, 2);
        QCOMPARE(r.replaced, 1);
        QCOMPARE(r.otherUnit, 1);
        QCOMPARE(r.unknown, 1);
        QCOMPARE(names.first(), QStringLiteral("1:20100101004:ÖĞRENCİ SOYADI"));
        // The letter is the file's; the result the rule's (pass mark 60; "M" exempt).
        QCOMPARE(rows(), QStringLiteral("4|72|CB|GEÇTİ|E|3|12 5|45|FF|KALDI|D|3|12 6|M||MUAF|E|3|12"));
        QVERIFY(tnotakt::summary(r).startsWith(QStringLiteral("Aktarma Bitti")));
        // Lines are counted from 1 in the file. The list beside it is named after the whole file
        // name, extension included.
        QCOMPARE(tnotakt::skippedLines(r), QStringLiteral("Atlanan kayıtlar (2 satır):\n4. satır, 20100501001: başka birimin öğrencisi\n"
                                                          "5. satır, 20100101099: kimlik kaydı yok\n\nSatırların tam listesi: %1.satirlar.txt")
                                               .arg(QDir(dir.path()).filePath(QStringLiteral("KOMIT3_12.TXT"))));
    }

    // Broken and hostile files are refused naming the file and the line; nothing is written.
    // CR-only line ends are line ends.
    void hostileFile_data()
    {
        testkit::hostileRows(textfile::encodeCp1254(record(QStringLiteral("20100101004"), QStringLiteral("72"), QStringLiteral("CB"))), 0,
                             tnotakt::recordWidth);
    }
    void hostileFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, place);
        QFETCH(QString, expected);
        QTemporaryDir here;
        const QString path = QDir(here.path()).filePath(QStringLiteral("KOMIT3_12.TXT"));
        QVERIFY(testkit::placeHostile(path, bytes, place));
        const QString before = rows();
        const tnotakt::Result r = tnotakt::import(h->ctx, path, 2011, 3, 12);
        // An empty expected text marks a file that must be read, and such a file holds three
        // records.
        if (expected.isEmpty()) {
            QVERIFY2(r.ok(), qPrintable(r.refusal + r.status.text));
            QCOMPARE(r.records, 3);
            return;
        }
        QVERIFY(!r.ok());
        // The path differs in each run, so the expected text carries {file} and is completed here;
        // replace changes the local copy made by QFETCH.
        QVERIFY2(r.refusal.contains(expected.replace(QStringLiteral("{file}"), path)), qPrintable(r.refusal));
        QVERIFY2(r.refusal.contains(path), qPrintable(r.refusal));
        QCOMPARE(rows(), before);
    }

    // A file of many bad lines: the message counts them and names the first 50; the list
    // beside the file names every one.
    void manyBadLines_boundedMessage()
    {
        QTemporaryDir here;
        const QString path = QDir(here.path()).filePath(QStringLiteral("KOMIT3_12.TXT"));
        const int lines = 60000;
        {
            // The inner block closes the file before the import reads it; until then the last
            // lines could still be in QFile's buffer.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The number keeps its 11 characters, so the width is right and the X is the one error
            // of the line.
            const QByteArray bad = textfile::encodeCp1254(record(QStringLiteral("2010010100X"), QStringLiteral("72"), QStringLiteral("CB"))) + "\r\n";
            for (int i = 0; i < lines; ++i)
                f.write(bad);
        }
        const tnotakt::Result r = tnotakt::import(h->ctx, path, 2011, 3, 12);
        QVERIFY(!r.ok());
        QVERIFY2(r.refusal.contains(QStringLiteral("%1 satır okundu, %1 satır hatalı.").arg(lines)), qPrintable(r.refusal.left(300)));
        QCOMPARE(r.refusal.count(QStringLiteral(". satır, Öğrenci numarası")), 50);
        // 60000 - 50 = 59950 lines are counted in the message without being named.
        QVERIFY(r.refusal.contains(QStringLiteral("… ve %1 satır daha.").arg(lines - 50)));
        QVERIFY(r.refusal.size() < 5000);
        QFile side(path + QStringLiteral(".satirlar.txt"));
        QVERIFY(side.open(QIODevice::ReadOnly));
        // The list has a line feed for each bad line and one more: 60001.
        QCOMPARE(side.readAll().count('\n'), lines + 1);
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMNOT1")), 1LL); // the row that was there
    }

    // A number twice in the file: the second record replaces the row the first added.
    void numberTwice_secondReplaces()
    {
        // Student 4 has no row yet: the first record adds it and the second finds it, so one
        // number yields one added and one replaced. The row ends with the second grade and ISLEM
        // D.
        const QString path = write(QStringLiteral("KOMIT3_12.TXT"), {record(QStringLiteral("20100101004"), QStringLiteral("72"), QStringLiteral("CB")),
                                                                      record(QStringLiteral("20100101004"), QStringLiteral("45"), QStringLiteral("FF"))});
        const tnotakt::Result r = tnotakt::import(h->ctx, path, 2011, 3, 12);
        QVERIFY2(r.ok(), qPrintable(r.refusal + r.status.text));
        QCOMPARE(r.added, 1);
        QCOMPARE(r.replaced, 1);
        QVERIFY2(rows().startsWith(QStringLiteral("4|45|FF|KALDI|D|3|12 ")), qPrintable(rows()));
    }

    // Records are written a thousand at a time: every record read is counted once, written
    // or passed over, and a number met again in a later batch replaces the row it added.
    void batches_countWhatWasRead_data()
    {
        QTest::addColumn<int>("unknown"); // numbers without an identity row between the two records of one student
        QTest::newRow("one batch") << 10;
        QTest::newRow("second record in the next batch") << 1500;
        QTest::newRow("three batches") << 2999;
    }
    void batches_countWhatWasRead()
    {
        QFETCH(int, unknown);
        QStringList lines{record(QStringLiteral("20100101004"), QStringLiteral("72"), QStringLiteral("CB"))};
        // The numbers differ from one another: i = 1234 gives 91 and 234, so 20100191234. Unit 01
        // is the user's own, so they count as unknown and not as another unit's.
        for (int i = 0; i < unknown; ++i)
            lines << record(QStringLiteral("201001%1%2").arg(i / 1000 + 90, 2, 10, QLatin1Char('0')).arg(i % 1000, 3, 10, QLatin1Char('0')),
                            QStringLiteral("50"), QStringLiteral("DD"));
        lines << record(QStringLiteral("20100101004"), QStringLiteral("45"), QStringLiteral("FF"));
        const tnotakt::Result r = tnotakt::import(h->ctx, write(QStringLiteral("KOMIT3_12.TXT"), lines), 2011, 3, 12);
        QVERIFY2(r.ok(), qPrintable(r.refusal + r.status.text));
        // The two records of student 4 add 2 to the unknown ones; with no bad line in the file,
        // lines and records agree.
        QCOMPARE(r.lines, unknown + 2);
        QCOMPARE(r.records, unknown + 2);
        QCOMPARE(r.added, 1);
        QCOMPARE(r.replaced, 1);
        QCOMPARE(r.unknown, unknown);
        QCOMPARE(r.otherUnit, 0);
        QVERIFY2(rows().startsWith(QStringLiteral("4|45|FF|KALDI|D|3|12")), qPrintable(rows()));
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMNOT1 WHERE KOMNO = 12 AND SIRNUM = 4")), 1LL);
    }

    void badFileOrFailure_writesNothing_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("inject");
        QTest::addColumn<QString>("expected");
        const QString good = record(QStringLiteral("20100101004"), QStringLiteral("72"), QStringLiteral("CB"));
        QTest::newRow("short record and a letter in the number")
            << QStringList{good, good.left(65), record(QStringLiteral("2010010100A"), QStringLiteral("72"), QStringLiteral("CB"))} << false
            << QStringLiteral("Dosya aktarılmadı, hiçbir kayıt yazılmadı: {file}\n3 satır okundu, 2 satır hatalı.\n\nHatalı satırlar (2 satır):\n"
                              "2. satır, Satır uzunluğu: 65 karakter; bir kayıt 66 karakterdir\n3. satır, Öğrenci numarası: 11 rakam olmalı\n\n"
                              "Satırların tam listesi: {file}.satirlar.txt");
        // The trigger stops number 6, the last of three, when 4 has been added and 5 replaced, so
        // an unchanged snapshot shows that both were undone.
        QTest::newRow("a failed write") << QStringList{good, record(QStringLiteral("20100101005"), QStringLiteral("72"), QStringLiteral("CB")),
                                                       record(QStringLiteral("20100101006"), QStringLiteral("72"), QStringLiteral("CB"))}
                                        << true << QStringLiteral("3. satır, 20100101006");
    }
    void badFileOrFailure_writesNothing()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, inject);
        QFETCH(QString, expected);
        if (inject) {
            db::Status st;
            // PostgreSQL needs a function for the trigger to call. The other branch writes the
            // action inside the trigger; there ogr goes before the trigger's name and the table
            // stands without it, as SQLite's grammar asks.
            if (h->db->engine() == db::Engine::PostgreSQL) {
                st = h->db->exec(QStringLiteral("CREATE OR REPLACE FUNCTION ogr.inject() RETURNS trigger LANGUAGE plpgsql AS "
                                                "$$ BEGIN RAISE EXCEPTION 'injected failure'; END $$"));
                QVERIFY2(st.ok(), qPrintable(st.text));
                st = h->db->exec(QStringLiteral("CREATE TRIGGER inject BEFORE INSERT ON ogr.KOMNOT1 FOR EACH ROW WHEN (NEW.SIRNUM = 6) "
                                                "EXECUTE FUNCTION ogr.inject()"));
            } else {
                st = h->db->exec(QStringLiteral("CREATE TRIGGER ogr.inject BEFORE INSERT ON KOMNOT1 WHEN NEW.SIRNUM = 6 "
                                                "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
            }
            QVERIFY2(st.ok(), qPrintable(st.text));
        }
        const QString before = rows();
        const QString path = write(QStringLiteral("KOMIT3_12.TXT"), lines);
        const tnotakt::Result r = tnotakt::import(h->ctx, path, 2011, 3, 12);
        QVERIFY(!r.ok());
        expected.replace(QStringLiteral("{file}"), path);
        // A file refused while reading is explained in refusal; a failed write names the record in
        // failedRecord and gives the database's text in status.
        if (inject) {
            QCOMPARE(r.failedRecord, expected);
            QVERIFY(r.status.text.contains(QStringLiteral("injected failure")));
        } else {
            QCOMPARE(r.refusal, expected);
        }
        QCOMPARE(rows(), before);
    }

    // A stored row another desk changed after the batch read it is not written over: the
    // file stops at that record, the row changed named, and nothing of it is written.
    void changedByAnotherDesk_writesNothing()
    {
        db::Status st;
        // The trigger plays the other desk: it fires when number 4 is inserted, after the batch
        // has been read, and alters the row of number 5 just before its turn. goodFile must keep 4
        // ahead of 5 for this.
        if (h->db->engine() == db::Engine::PostgreSQL) {
            st = h->db->exec(QStringLiteral("CREATE OR REPLACE FUNCTION ogr.desk() RETURNS trigger LANGUAGE plpgsql AS "
                                            "$$ BEGIN UPDATE ogr.KOMNOT1 SET SONUC = 'X' WHERE SIRNUM = 5; RETURN NEW; END $$"));
            QVERIFY2(st.ok(), qPrintable(st.text));
            st = h->db->exec(QStringLiteral("CREATE TRIGGER desk AFTER INSERT ON ogr.KOMNOT1 FOR EACH ROW WHEN (NEW.SIRNUM = 4) "
                                            "EXECUTE FUNCTION ogr.desk()"));
        } else {
            st = h->db->exec(QStringLiteral("CREATE TRIGGER ogr.desk AFTER INSERT ON KOMNOT1 WHEN NEW.SIRNUM = 4 "
                                            "BEGIN UPDATE KOMNOT1 SET SONUC = 'X' WHERE SIRNUM = 5; END"));
        }
        QVERIFY2(st.ok(), qPrintable(st.text));
        const QString before = rows();
        const tnotakt::Result r = tnotakt::import(h->ctx, goodFile(), 2011, 3, 12);
        QVERIFY(!r.ok());
        QCOMPARE(r.status.code, int(db::RowChanged));
        QCOMPARE(r.failedRecord, QStringLiteral("2. satır, 20100101005"));
        // The X set by the trigger is undone along with the insert of number 4; SONUC is part of
        // the snapshot, so a leftover would show.
        QCOMPARE(rows(), before);
    }

    void namePreset_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("committee");
        // In KOMIT3_12.TXT the digit before the underscore is the phase and the digits after it
        // are the committee; a name without them gives 0 for both.
        QTest::newRow("two-digit committee") << "KOMIT3_12.TXT" << 3 << 12;
        QTest::newRow("one-digit committee") << "KOMIT2_4.TXT" << 2 << 4;
        QTest::newRow("no digits there") << "AB.TXT" << 0 << 0;
    }
    void namePreset()
    {
        QFETCH(QString, name);
        QFETCH(int, phase);
        QFETCH(int, committee);
        const tnotakt::NamePreset p = tnotakt::presetOf(name);
        QCOMPARE(p.phase, phase);
        QCOMPARE(p.committee, committee);
    }

    // The window: "KABUL" chooses the file and presets phase and committee from its name;
    // the committee changed by the user is the one written; "Aktarma Bitti" with the counts.
    void windowPresetChangedAndImported()
    {
        h->ui.files = {goodFile(QStringLiteral("KOMIT3_12.TXT"))};
        QString preset, counter, counts, shownName;
        h->ui.handlers[QStringLiteral("BILGIAKTARSCR")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2011"));
            // The first BKABUL asks for the file and fills in phase 3 and committee 12 without
            // importing; the second, after the change to 13, does the import.
            click(d, QStringLiteral("BKABUL"));
            preset = find<QLineEdit>(d, QStringLiteral("SCR:DONEM"))->text() + QLatin1Char('/') + find<QLineEdit>(d, QStringLiteral("SCR:KOMNO"))->text()
                     + QLatin1Char('/') + find<QLineEdit>(d, QStringLiteral("BILGIFILENAME"))->text();
            retype(d, QStringLiteral("SCR:KOMNO"), QStringLiteral("13"));
            click(d, QStringLiteral("BKABUL"));
            counter = find<QLineEdit>(d, QStringLiteral("SAYAC"))->text();
            shownName = find<QLineEdit>(d, QStringLiteral("SCR:AD"))->text();
            counts = find<QLabel>(d, QStringLiteral("BILGI"))->text();
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        tnotakt::TNOTAKT(h->ctx);
        QCOMPARE(preset, QStringLiteral("3/12/KOMIT3_12.TXT"));
        QCOMPARE(counter, QStringLiteral("00005"));
        QCOMPARE(shownName, QStringLiteral("ÖĞRENCİ SOYADI")); // the last record written
        QCOMPARE(h->ui.headlines(), QStringList{QStringLiteral("Aktarma Bitti")});
        // Committee 13 has no rows yet, so number 5 is added here instead of replacing its row of
        // committee 12: 3 new, 0 changed.
        QVERIFY(counts.contains(QStringLiteral("3 yeni, 0 değişen")));
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMNOT1 WHERE KOMNO = 13 AND DONEM = 3 AND AKTYIL = 2011")), 3LL);
        // One request for two presses of BKABUL: the second uses the file already chosen.
        QCOMPARE(h->ui.fileRequests, QStringList{QStringLiteral("Dosya|%1|*.*").arg(dir.path())});
    }

    void windowRefusals_data()
    {
        QTest::addColumn<QString>("statu");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no diskette") << "01" << false << QStringList{tnotakt::insertDisketteText};
        QTest::newRow("read-only user") << "99" << true << QStringList{};
    }
    void windowRefusals()
    {
        QFETCH(QString, statu);
        QFETCH(bool, folder);
        QFETCH(QStringList, messages);
        h->ctx.kul.STATU = statu;
        // This subfolder is not created, so BKABUL must answer with the message and ask for no
        // file, though one is ready in h->ui.files.
        if (!folder)
            h->ctx.settings.disketteFolder = QDir(dir.path()).filePath(QStringLiteral("yok"));
        h->ui.files = {goodFile()};
        bool enabled = false;
        h->ui.handlers[QStringLiteral("BILGIAKTARSCR")] = [&](QDialog *d) {
            // For the read-only user the button is disabled, so pressing it gives no message; the
            // missing folder leaves it enabled and shows one.
            enabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
            click(d, QStringLiteral("BKABUL"));
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        tnotakt::TNOTAKT(h->ctx);
        QCOMPARE(enabled, statu == u"01");
        QCOMPARE(h->ui.texts(), messages);
        QVERIFY(h->ui.fileRequests.isEmpty());
        // The one row is that of init, so neither refusal wrote anything.
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMNOT1")), 1LL);
    }
};

QTEST_MAIN(TestTnotakt)
#include "test_tnotakt.moc"
