// Code-page-1254 text files: the converter's table, the fixed-width lines as bytes, the
// whole-file write that leaves the old file when it fails, names with a folder part and
// the missing folder.

#include "hostilefiles.h"
#include "testkit.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>

using namespace ogris;
using namespace ogris::textfile;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT
    testkit::Recorder m_ui;

private Q_SLOTS:
    void init()
    {
        m_ui.clear();
        Interaction::install(&m_ui);
    }
    void cleanup() { Interaction::install(nullptr); }

    // Every byte reads and writes back unchanged; where the Qt build carries a decoder of
    // the code page, the assigned bytes read alike.
    void tableRoundTrip()
    {
        QStringDecoder system("windows-1254");
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            const QChar c = fromCp1254(byte);
            unsigned char back = 0;
            QVERIFY2(toCp1254(c.unicode(), &back) && back == byte, qPrintable(QString::number(b, 16)));
            const bool unassigned = b == 0x81 || (b >= 0x8D && b <= 0x90) || b == 0x9D || b == 0x9E;
            if (system.isValid() && !unassigned) {
                const char raw = static_cast<char>(byte);
                QCOMPARE(QString(c), system.decode(QByteArrayView(&raw, 1)));
            }
        }
        QCOMPARE(encodeCp1254(QStringLiteral("ĞÜŞİÖÇğüşıöç€")), QByteArray("\xD0\xDC\xDE\xDD\xD6\xC7\xF0\xFC\xFE\xFD\xF6\xE7\x80"));
        QCOMPARE(decodeCp1254(QByteArray("\xD0\xDD\xDE\xF0\xFD\xFE")), QStringLiteral("ĞİŞğış"));
    }

    // One line of fields: widths in characters (= bytes), Turkish letters in the code page,
    // a cut name, a right-aligned number, CR LF; characters the code page lacks are "?"
    // and reported once.
    void fixedWidthBytes()
    {
        QTemporaryDir dir;
        FixedWidthWriter out(dir.path(), QStringLiteral("0502.TXT"));
        out.field(QStringLiteral("20110502001"), 11).field(QStringLiteral("Şükrü Işıkoğlu Çağdaşçıoğulları"), 20)
            .field(QStringLiteral("3"), 4, Align::Right).endLine();
        out.field(QStringLiteral("İĞ"), 3).field(QStringLiteral("a→b✓"), 5).field(QStringLiteral("😀x"), 3).endLine();
        const QByteArray expected = QByteArray("20110502001") + "\xDE\xFC\x6B\x72\xFC I\xFE\xFDko\xF0lu \xC7" "a" "\xF0" "da" + "   3\r\n"
                                  + "\xDD\xD0 " + "a?b? " + "?x " + "\r\n";
        QCOMPARE(out.bytes(), expected);
        QCOMPARE(out.bytes().indexOf("\r\n"), 35); // 11 + 20 + 4
        QCOMPARE(out.lines(), 2);

        const WriteResult r = out.write();
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.path, dir.filePath(QStringLiteral("0502.TXT")));
        QCOMPARE(readAll(r.path), expected);
        QVERIFY(r.note.contains(QStringLiteral("→")));
        QCOMPARE(r.records, 2);
        report(r);
        // Where the file went and its records, then the note: once for the file, not per character.
        QCOMPARE(m_ui.texts(), QStringList{r.path + QStringLiteral(" dosyasına 2 kayıt yazıldı.\n") + r.note});

        // A file of the code page alone writes no note; a header line is no record.
        m_ui.clear();
        FixedWidthWriter plain(dir.path(), QStringLiteral("B.TXT"));
        plain.field(QStringLiteral("BAŞLIK"), 6).endLine().field(QStringLiteral("Çağ"), 2).endLine();
        const WriteResult p = plain.write(1);
        QVERIFY(p.ok);
        QVERIFY(p.note.isEmpty());
        QCOMPARE(p.records, 1);
        QCOMPARE(readAll(p.path), QByteArray("BA\xDELIK\r\n\xC7" "a\r\n"));
        report(p);
        QCOMPARE(m_ui.texts(), QStringList{writtenMessage(p.path, 1)});
        QCOMPARE(writtenMessage(QStringLiteral("/srv/ogris/bank/blrkatki.txt"), 0),
                 QStringLiteral("/srv/ogris/bank/blrkatki.txt dosyasına 0 kayıt yazıldı."));
    }

    // Writing over a file replaces it whole and keeps the file's own permissions.
    void replacesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LISTE.TXT"));
        QVERIFY(writeFile(path, "old contents, longer than the new\r\n"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        FixedWidthWriter out(dir.path(), QStringLiteral("LISTE.TXT"));
        out.field(QStringLiteral("yeni"), 6).endLine();
        QVERIFY(out.write().ok);
        QCOMPARE(readAll(path), QByteArray("yeni  \r\n"));
        QCOMPARE(QFile::permissions(path) & QFileDevice::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("LISTE.TXT")});
    }

    // A write that fails half way (the file size limit of the process stops it, whoever
    // runs the test) leaves the old file as it was and no part of the new one.
    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LISTE.TXT"));
        const QByteArray old = "old\r\n";
        QVERIFY(writeFile(path, old));
        FixedWidthWriter out(dir.path(), QStringLiteral("LISTE.TXT"));
        for (int i = 0; i < 200; ++i)
            out.field(QString::number(i), 65).endLine();

        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        auto *previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 4096;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const WriteResult r = out.write();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        QVERIFY(!r.ok);
        QVERIFY2(r.error.startsWith(QStringLiteral("Dosya yazılamadı: %1\n\n").arg(path)), qPrintable(r.error));
        QVERIFY(r.error.size() > QStringLiteral("Dosya yazılamadı: %1\n\n").arg(path).size()); // the system's reason follows
        QCOMPARE(readAll(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("LISTE.TXT")});
        report(r);
        QCOMPARE(m_ui.texts(), QStringList{r.error});
    }

    void namesWithAFolderPartAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../x";
        QTest::newRow("sub-folder") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("absolute") << "/tmp/x";
        QTest::newRow("dot-dot") << "..";
        QTest::newRow("empty") << "";
    }
    void namesWithAFolderPartAreRefused()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a")));
        const QString inner = dir.filePath(QStringLiteral("a"));
        FixedWidthWriter out(inner, name);
        out.field(QStringLiteral("x"), 1).endLine();
        const WriteResult r = out.write();
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QVERIFY(!isPlainFileName(name));
        QCOMPARE(QDir(inner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("a")});
    }

    void missingFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("export"));
        FixedWidthWriter out(folder, QStringLiteral("0502.TXT"));
        out.field(QStringLiteral("x"), 1).endLine();
        const WriteResult r = out.write();
        QVERIFY(!r.ok);
        QCOMPARE(r.error, QStringLiteral("\"%1\" KLASÖRÜ BULUNAMADI. LÜTFEN OLUŞTURUNUZ").arg(folder));
        QVERIFY(!QFileInfo::exists(folder)); // never created
    }

    // Lines split at CR LF, LF or a lone CR, a last line without its end, Turkish letters
    // from their code-page bytes, fields by 1-based position that stop at a short line's end.
    void readsFixedWidthLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("crlf") << QByteArray("ab\r\ncd\r\n") << QStringList{"ab", "cd"};
        QTest::newRow("lf") << QByteArray("ab\ncd\n") << QStringList{"ab", "cd"};
        QTest::newRow("mixed, no last end") << QByteArray("ab\r\ncd\nef") << QStringList{"ab", "cd", "ef"};
        QTest::newRow("empty line kept") << QByteArray("ab\r\n\r\ncd") << QStringList{"ab", "", "cd"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("cr only") << QByteArray("a\rb\rc") << QStringList{"a", "b", "c"};
        QTest::newRow("cr, then cr lf") << QByteArray("a\r\r\nb\n\r") << QStringList{"a", "", "b", ""};
        QTest::newRow("turkish") << QByteArray("\xDE\xDD\xD0\xFD\xFE\xF0\xC7\xD6\xDC\r\n")
                                 << QStringList{QStringLiteral("ŞİĞışğÇÖÜ")};
    }
    void readsFixedWidthLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, texts);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("in.txt")), bytes));
        const ReadResult r = readLines(dir.filePath(QStringLiteral("in.txt")));
        QVERIFY2(r.ok, qPrintable(r.error));
        QStringList got;
        for (int i = 0; i < r.lines.size(); ++i) {
            QCOMPARE(r.lines[i].number, i + 1);
            got << r.lines[i].text;
        }
        QCOMPARE(got, texts);
    }

    void fieldsAndFaults()
    {
        const QList<Line> lines = splitLines(QByteArray("12345\xC7" "A\xD0\r\n123"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].field(1, 5), QStringLiteral("12345"));
        QCOMPARE(lines[0].field(6, 3), QStringLiteral("ÇAĞ"));
        QCOMPARE(lines[1].field(2, 5), QStringLiteral("23")); // cut at the line's end
        QVERIFY(lines[0].holds(6, 3));
        QVERIFY(!lines[0].holds(7, 3));
        QCOMPARE(lines[1].field(5, 2), QString());
        QCOMPARE(lines[1].fault(QStringLiteral("PUAN"), QStringLiteral("sayı değil")),
                 QStringLiteral("2. satır, PUAN: sayı değil"));
    }

    void readRefusals()
    {
        QTemporaryDir dir;
        LineAccount account;
        const auto none = [](const Line &) { QFAIL("no line expected"); };
        ReadResult r = readLines(dir.path(), QStringLiteral("../x"), Layout{}, account, none);
        QVERIFY(!r.ok);
        const QString missing = dir.filePath(QStringLiteral("none"));
        r = readLines(missing, QStringLiteral("a.txt"), Layout{}, account, none);
        QCOMPARE(r.error, missingFolderMessage(missing));
        const QString absent = dir.filePath(QStringLiteral("absent.txt"));
        r = readLines(dir.path(), QStringLiteral("absent.txt"), Layout{}, account, none);
        QCOMPARE(r.error, QStringLiteral("Dosya bulunamadı: %1\n\nNo such file or directory").arg(absent));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sub.txt"))));
        r = readLines(dir.filePath(QStringLiteral("sub.txt")), Layout{}, account, none);
        QVERIFY2(r.error.startsWith(QStringLiteral("Dosya yerine bir klasör seçilmiş: %1").arg(dir.filePath(QStringLiteral("sub.txt")))),
                 qPrintable(r.error));
    }

    // Every hostile file is refused with its file or its line, and hands on no line it
    // refused; the CR-only file gives its three records.
    void hostileFiles_data() { testkit::hostileRows("0000001" + QByteArray(38, 'A'), 0, 43); }
    void hostileFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, place);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("in.txt"));
        QVERIFY(testkit::placeHostile(path, bytes, place));
        LineAccount account(path);
        QStringList taken;
        const ReadResult r = readLines(path, Layout{43, 45}, account, [&](const Line &l) { taken << l.text; });
        const QString note = account.finish();
        if (expected.isEmpty()) {
            QVERIFY2(r.ok, qPrintable(r.error));
            QCOMPARE(taken.size(), 3);
            QCOMPARE(account.refusedCount(), 0);
            return;
        }
        expected.replace(QStringLiteral("{file}"), path);
        if (r.ok) {
            // A line refused: the others are handed on, the refused one listed by its number.
            QCOMPARE(account.refusedCount(), 1);
            QVERIFY2(account.refused().first().startsWith(expected), qPrintable(account.refused().first()));
            QCOMPARE(taken.size(), 1);
            QCOMPARE(note, QStringLiteral("Satırların tam listesi: %1.satirlar.txt").arg(path));
        } else {
            QVERIFY2(r.error.contains(expected), qPrintable(r.error));
            QVERIFY(note.isEmpty()); // refused whole: no list beside it
            QVERIFY(!QFile::exists(path + QStringLiteral(".satirlar.txt")));
        }
    }

    // A file of a few MB of bad lines and one endless line: the account keeps the counts and
    // the first 50, the side file every refused line; a line far beyond the layout is not
    // kept whole.
    void manyBadLinesStayBounded()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.txt"));
        const int lines = 120000;
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray bad = QByteArray(30, 'X') + "\r\n";
            for (int i = 0; i < lines; ++i)
                f.write(bad);
            f.write(QByteArray(3 << 20, 'Y')); // 3 MB without a line end
        }
        LineAccount account(path);
        int taken = 0;
        const ReadResult r = readLines(path, Layout{43, 45}, account, [&](const Line &) { ++taken; });
        QVERIFY(r.ok);
        QCOMPARE(taken, 0);
        QCOMPARE(account.read(), lines + 1);
        QCOMPARE(account.refusedCount(), lines + 1);
        QCOMPARE(account.refused().size(), LineAccount::shown);
        QCOMPARE(account.refused().first(), QStringLiteral("1. satır, Satır uzunluğu: 30 karakter; bir kayıt 43 ile 45 arası karakterdir"));
        const QString text = account.refusedText(QStringLiteral("Hatalı satırlar"));
        QVERIFY(text.startsWith(QStringLiteral("Hatalı satırlar (%1 satır):\n1. satır").arg(lines + 1)));
        QVERIFY(text.endsWith(QStringLiteral("\n… ve %1 satır daha.").arg(lines + 1 - LineAccount::shown)));
        QVERIFY(text.size() < 6000);
        QCOMPARE(account.finish(), QStringLiteral("Satırların tam listesi: %1.satirlar.txt").arg(path));
        const QByteArray side = readAll(path + QStringLiteral(".satirlar.txt"));
        QCOMPARE(side.count('\n'), lines + 2); // a heading and every line
        QVERIFY(side.contains(encodeCp1254(QStringLiteral("REDDEDİLDİ %1. satır, Satır uzunluğu: %2 karakter").arg(lines + 1).arg(3 << 20))));
    }

    // The program's text first, naming the file, the system's below it.
    void fileErrorTexts()
    {
        QTemporaryDir dir;
        const QString absent = dir.filePath(QStringLiteral("yok.txt"));
        QCOMPARE(fileErrorText(absent, FileAccess::Read, QStringLiteral("No such file or directory")),
                 QStringLiteral("Dosya bulunamadı: %1\n\nNo such file or directory").arg(absent));
        QCOMPARE(fileErrorText(absent, FileAccess::Read, {}, QStringLiteral("Dersalma hata dosyası")),
                 QStringLiteral("Dersalma hata dosyası bulunamadı: %1").arg(absent));
        QCOMPARE(fileErrorText(dir.path(), FileAccess::Read, QStringLiteral("file to open is a directory")),
                 QStringLiteral("Dosya yerine bir klasör seçilmiş: %1\n\nfile to open is a directory").arg(dir.path()));
        const QString present = dir.filePath(QStringLiteral("var.txt"));
        QVERIFY(writeFile(present, "x"));
        QCOMPARE(fileErrorText(present, FileAccess::Read, QStringLiteral("Input/output error")),
                 QStringLiteral("Dosya okunamadı: %1\n\nInput/output error").arg(present));
        QCOMPARE(fileErrorText(present, FileAccess::Write, qt_error_string(ENOSPC)),
                 QStringLiteral("Dosya yazılamadı, diskte yer kalmadı: %1\n\n%2").arg(present, qt_error_string(ENOSPC)));
        QCOMPARE(fileErrorText(dir.filePath(QStringLiteral("yok/a.txt")), FileAccess::Write, {}),
                 QStringLiteral("Dosya yazılamadı, klasörü bulunamadı: %1").arg(dir.filePath(QStringLiteral("yok/a.txt"))));
    }
};

QTEST_MAIN(TestTextFile)
#include "test_textfile.moc"
