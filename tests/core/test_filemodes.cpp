// The embedded database and the kept passwords are their user's alone whatever the umask:
// folders the program makes 0700, database files (journals included) and the password
// file 0600, the folders of the settings 0700. Folders that existed keep their mode, and the umask is left as it was, so
// files written for others keep the user's own permissions.

#include "db/database.h"
#include "demo/newdatabase.h"
#include "passwords.h"
#include "settingsfolders.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace ogris;

namespace {
int modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
QString octal(int mode) { return QString::number(mode, 8); }
} // namespace

class TestFileModes : public QObject {
    Q_OBJECT
    mode_t m_oldMask = 0;
    QTemporaryDir m_tmp;

private Q_SLOTS:
    void initTestCase()
    {
        setHashCost(HashCost::Minimal);
        QVERIFY(m_tmp.isValid());
        m_oldMask = ::umask(022); // the usual umask: new files 0644, folders 0755
    }
    void cleanupTestCase() { ::umask(m_oldMask); }

    void embeddedDatabaseIsPrivate()
    {
        // A parent the user made stays as it is; the folders below it are the program's.
        const QString base = m_tmp.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkdir(base));
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                        | QFile::ReadOther | QFile::ExeOther);
        const QString folder = base + QStringLiteral("/share/ogris/db");

        db::ConnectionConfig cfg;
        cfg.sqliteFolder = folder;
        db::Status st;
        {
            auto db = db::Database::open(cfg, &st);
            QVERIFY2(db, qPrintable(st.text));
            QList<demo::Account> accounts;
            st = demo::createDatabase(*db, demo::Contents::Empty, &accounts);
            QVERIFY2(st.ok(), qPrintable(st.text));
            // Write while the WAL and shared-memory files exist.
            QVERIFY(db->exec(QStringLiteral("INSERT INTO ogr.ILETILER (ILETI) VALUES ('x')")).ok());
            QVERIFY(demo::keepAccounts(QDir(folder).filePath(QLatin1String(demo::PasswordFileName)), accounts).ok());

            QCOMPARE(octal(modeOf(base)), QStringLiteral("755"));
            for (const QString &f : {base + QStringLiteral("/share"), base + QStringLiteral("/share/ogris"), folder})
                QCOMPARE(octal(modeOf(f)), QStringLiteral("700"));
            QStringList files;
            QDirIterator it(folder, QDir::Files);
            while (it.hasNext()) {
                const QString f = it.next();
                files << QFileInfo(f).fileName();
                QVERIFY2(modeOf(f) == 0600, qPrintable(f + QStringLiteral(" ") + octal(modeOf(f))));
            }
            for (const char *expected : {"main.sqlite", "ogr.sqlite", "personel.sqlite", "ogr.sqlite-wal", "operator-password.txt"})
                QVERIFY2(files.contains(QLatin1String(expected)), expected);
        }

        // The umask is untouched: an export written by the program's user keeps 0644.
        QCOMPARE(int(::umask(022)), 022);
        QFile exported(m_tmp.filePath(QStringLiteral("LISTE.TXT")));
        QVERIFY(exported.open(QIODevice::WriteOnly));
        exported.close();
        QCOMPARE(octal(modeOf(exported.fileName())), QStringLiteral("644"));
    }

    // The folders of the settings are made as the data folder is: 0700 with every missing
    // folder above them; one that exists keeps its mode; removable media are never made.
    void settingsFoldersArePrivate()
    {
        const QString base = m_tmp.filePath(QStringLiteral("office"));
        QVERIFY(QDir().mkpath(base + QStringLiteral("/export")));
        QCOMPARE(octal(modeOf(base + QStringLiteral("/export"))), QStringLiteral("755"));
        Settings s;
        s.bankFolder = base + QStringLiteral("/srv/bank");
        s.exportFolder = base + QStringLiteral("/export");
        s.photoFolder = base + QStringLiteral("/photos");
        s.placementPhotoFolder = base + QStringLiteral("/placement-photos");
        s.placementFileFolder = base + QStringLiteral("/placement-files");
        s.localDataFolder = base + QStringLiteral("/local");
        s.disketteFolder = base + QStringLiteral("/media/diskette");
        QVERIFY(makeSettingsFolders(s).isEmpty());
        for (const char *made : {"/srv", "/srv/bank", "/photos", "/placement-photos", "/placement-files", "/local"})
            QVERIFY2(modeOf(base + QLatin1String(made)) == 0700, made);
        QCOMPARE(octal(modeOf(base + QStringLiteral("/export"))), QStringLiteral("755"));
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/media")));

        // A folder that cannot be made is named with its reason.
        QFile blocker(base + QStringLiteral("/file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        s.bankFolder = base + QStringLiteral("/file/bank");
        const QStringList failed = makeSettingsFolders(s);
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed[0].startsWith(s.bankFolder), qPrintable(failed[0]));
    }

    // A password file that exists with a wider mode is narrowed before the new passwords
    // are written into it.
    void passwordFileIsNarrowed()
    {
        const QString file = m_tmp.filePath(QStringLiteral("old/operator-password.txt"));
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old\n");
        }
        QCOMPARE(octal(modeOf(file)), QStringLiteral("644"));
        QVERIFY(demo::keepAccounts(file, {{QStringLiteral("OPERATOR"), QStringLiteral("ABCD1234")}, {QStringLiteral("Q"), QStringLiteral("ÇĞ12345X")}}).ok());
        QCOMPARE(octal(modeOf(file)), QStringLiteral("600"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("OPERATOR ABCD1234\nQ ÇĞ12345X\n"));
    }
};

QTEST_MAIN(TestFileModes)
#include "test_filemodes.moc"
