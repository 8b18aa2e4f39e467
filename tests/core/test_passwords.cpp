// The three password rules and the stored form of a password.

#include "passwords.h"

#include <QSet>
#include <QTest>
#include <QThread>
#include <algorithm>

using namespace ogris;

// Checks the password functions three ways: the rule functions against a table of literals,
// hashing and verifying for one password and for a batch, and generated passwords against the same
// rules. initTestCase sets the hash cost before the first test, so the hashes made here depend on
// it. Beyond that setting the tests share nothing and can run in any order.
class TestPasswords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setHashCost(HashCost::Minimal); }

    void rules_data()
    {
        QTest::addColumn<QString>("pw");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("alphabet");
        QTest::addColumn<int>("mix");
        // 1 means the rule holds, 0 that it is broken, and the rules are judged apart: ABCDEFGH
        // passes length and alphabet and fails only for want of a digit.
        QTest::newRow("eight capitals, no digit") << "ABCDEFGH" << 1 << 1 << 0;
        QTest::newRow("eight digits, no letter") << "12345678" << 1 << 1 << 0;
        QTest::newRow("Turkish capitals and digits") << "ÇĞİÖŞÜ12" << 1 << 1 << 1;
        QTest::newRow("blank inside") << "ABCD 123" << 1 << 0 << 1;
        // Lower-case letters count neither for the alphabet nor as the letter of the mix, so this
        // row fails both; ABCDı123 keeps its mix through ABCD.
        QTest::newRow("lower case") << "abcd1234" << 1 << 0 << 0;
        QTest::newRow("dotless lower i") << "ABCDı123" << 1 << 0 << 1;
        QTest::newRow("seven") << "ABCD123" << 0 << 1 << 1;
        QTest::newRow("ten") << "ABCDE12345" << 1 << 1 << 1;
        QTest::newRow("eleven") << "ABCDE123456" << 0 << 1 << 1;
        // Seven characters remain once the blanks are dropped, so length fails, yet alphabet
        // holds, unlike for the blank inside ABCD 123.
        QTest::newRow("trailing blanks do not count") << "ABC1234   " << 0 << 1 << 1;
        // With no character to object to, the alphabet rule holds for an empty password.
        QTest::newRow("empty") << "" << 0 << 1 << 0;
        QTest::newRow("punctuation") << "ABCD123!" << 1 << 0 << 1;
        QTest::newRow("Q W X are letters") << "QWX12345" << 1 << 1 << 1;
    }
    void rules()
    {
        QFETCH(QString, pw);
        QFETCH(int, length);
        QFETCH(int, alphabet);
        QFETCH(int, mix);
        QCOMPARE(sifreuzunluk(pw), length);
        QCOMPARE(sifrekarakter(pw), alphabet);
        QCOMPARE(sifreharfrakam(pw), mix);
    }

    void hashIsNeverThePassword()
    {
        const QString h = hashPassword(QStringLiteral("ŞİFRE2024"));
        QVERIFY(h.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!h.contains(QStringLiteral("ŞİFRE2024")));
        QVERIFY(verifyPassword(h, QStringLiteral("ŞİFRE2024")));
        QVERIFY(verifyPassword(h, QStringLiteral("ŞİFRE2024  "))); // compared without trailing blanks
        QVERIFY(!verifyPassword(h, QStringLiteral("SIFRE2024")));
        // An empty stored form matches nothing, not even an empty password.
        QVERIFY(!verifyPassword(QString(), QString()));
        QVERIFY(hashPassword(QStringLiteral("ŞİFRE2024")) != h); // salted
    }

    // Many passwords hashed on worker threads: one hash per password in their order, each
    // verifying, the progress told on the calling thread up to the full count.
    void manyHashedOnWorkerThreads()
    {
        const QStringList passwords = generatePasswords(24);
        QStringList hashes;
        QList<int> told;
        const Qt::HANDLE caller = QThread::currentThreadId();
        bool onCaller = true;
        // The callback appends to told without a lock, which relies on its being called on this
        // thread; onCaller stays false after a single call from another.
        QCOMPARE(hashPasswords(passwords, &hashes, [&](int done) {
                     onCaller = onCaller && QThread::currentThreadId() == caller;
                     told << done;
                     return true;
                 }),
                 HashRun::Done);
        QVERIFY(onCaller);
        QCOMPARE(hashes.size(), passwords.size());
        for (qsizetype i = 0; i < passwords.size(); ++i)
            QVERIFY2(verifyPassword(hashes.at(i), passwords.at(i)), qPrintable(passwords.at(i)));
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.last(), 24);
        // Equal neighbours pass, so a count may repeat or jump but not fall back.
        QVERIFY(std::is_sorted(told.cbegin(), told.cend()));
        QVERIFY(hashWorkers(24) >= 1 && hashWorkers(24) <= 24);
        QCOMPARE(hashWorkers(1), 1);
        // hashes still holds 24 entries here, so an empty input must clear it as well as count as
        // done.
        QVERIFY(hashPasswords({}, &hashes) == HashRun::Done && hashes.isEmpty());
    }

    // A run stopped by its progress gives no hash at all, however far it had come.
    void stoppedRunGivesNothing()
    {
        QStringList hashes{QStringLiteral("untouched")};
        int calls = 0;
        QCOMPARE(hashPasswords(generatePasswords(16), &hashes, [&](int done) {
                     ++calls;
                     // The count may jump past 3 between two calls, so the number of calls is only
                     // checked to be at least one.
                     return done < 3;
                 }),
                 HashRun::Cancelled);
        QVERIFY(calls >= 1);
        QCOMPARE(hashes, QStringList{QStringLiteral("untouched")});
    }

    void generatedPasswordsMeetTheRules()
    {
        QStringList batch = generatePasswords(500);
        QCOMPARE(batch.size(), 500);
        for (int i = 0; i < 200; ++i)
            batch << generatePassword();
        for (const QString &pw : batch) {
            QVERIFY2(sifreuzunluk(pw) && sifrekarakter(pw) && sifreharfrakam(pw), qPrintable(pw));
            // Only the plain capitals and digits, none that reads as another character.
            for (const QChar ch : pw)
                QVERIFY2(QStringLiteral("ABCDEFGHJKLMNPRSTUVYZ23456789").contains(ch), qPrintable(pw));
        }
        // The set drops duplicates, so equal sizes mean 700 different passwords, 500 from the
        // batch and 200 made singly.
        QCOMPARE(QSet<QString>(batch.cbegin(), batch.cend()).size(), batch.size());
    }
};

QTEST_APPLESS_MAIN(TestPasswords)
#include "test_passwords.moc"
