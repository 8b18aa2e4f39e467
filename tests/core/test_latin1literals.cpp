// Latin-1 literals in the sources: a QLatin1String, QLatin1StringView or QLatin1Char takes its
// literal byte by byte, so a Turkish letter written inside one (UTF-8 in the source) is never
// the letter it shows and a comparison with it never holds. Every literal handed to them must
// be plain ASCII; the scanner itself is checked on a table of snippets first.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The lines (1-based) of `source` where a Latin-1 wrapper gets a literal with a byte outside
// ASCII. Adjacent literals ("a" "b") count as one argument.
QList<int> nonAsciiLatin1Literals(const QByteArray &source)
{
    static const QRegularExpression wrapper(QStringLiteral("\\bQLatin1(?:StringView|String|Char)\\s*[({]\\s*"));
    QList<int> hits;
    const QString text = QString::fromLatin1(source); // byte for byte: every byte above 0x7F stays above it
    auto lineOf = [&](qsizetype at) { return int(text.left(at).count(QLatin1Char('\n'))) + 1; };
    QRegularExpressionMatchIterator it = wrapper.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        qsizetype i = m.capturedEnd();
        bool bad = false;
        while (i < text.size() && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
            const QChar quote = text[i++];
            while (i < text.size() && text[i] != quote) {
                if (text[i] == QLatin1Char('\\'))
                    ++i;
                else if (text[i].unicode() > 0x7F)
                    bad = true;
                ++i;
            }
            ++i; // the closing quote
            while (i < text.size() && text[i].isSpace())
                ++i;
        }
        if (bad)
            hits << lineOf(m.capturedStart());
    }
    return hits;
}

bool isBuildTree(const QString &dir) { return QFile::exists(dir + QStringLiteral("/CMakeCache.txt")); }

} // namespace

class TestLatin1Literals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scanner_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("plain ASCII") << QByteArray("QLatin1String(\"GENEL\") + QLatin1Char('x');") << QList<int>();
        QTest::newRow("Turkish string") << QByteArray("a;\nif (w == QLatin1String(\"G\xC4\xB0RMED\xC4\xB0\"))") << QList<int>{2};
        QTest::newRow("Turkish char") << QByteArray("QLatin1Char('\xC5\x9E')") << QList<int>{1};
        QTest::newRow("string view, braces, spaces") << QByteArray("QLatin1StringView { \"\xC3\x96Z\" }") << QList<int>{1};
        QTest::newRow("second of adjacent literals") << QByteArray("QLatin1String(\"A\"\n  \"\xC3\x9C\")") << QList<int>{1};
        QTest::newRow("escaped quote before it") << QByteArray("QLatin1String(\"a\\\"\xC4\x9F\")") << QList<int>{1};
        QTest::newRow("escape sequences") << QByteArray("QLatin1String(\"\\xDD\\n\")") << QList<int>();
        QTest::newRow("after the literal") << QByteArray("QLatin1Char(' ') + QStringLiteral(\"\xC3\xBC\")") << QList<int>();
        QTest::newRow("not a literal") << QByteArray("QLatin1String(name) + \"\xC3\xBC\"") << QList<int>();
        QTest::newRow("other names") << QByteArray("MyQLatin1String(\"\xC3\xBC\") QLatin1Strings(\"\xC3\xBC\")") << QList<int>();
    }

    void scanner()
    {
        QFETCH(QByteArray, source);
        QFETCH(QList<int>, lines);
        QCOMPARE(nonAsciiLatin1Literals(source), lines);
    }

    // Every C++ source and header of the tree (build trees left out).
    void sourcesHoldNone()
    {
        const QString root = QStringLiteral(OGRIS_SOURCE_DIR);
        QVERIFY(QFile::exists(root + QStringLiteral("/CMakeLists.txt")));
        QStringList faults;
        int files = 0;
        QStringList dirs{root};
        while (!dirs.isEmpty()) {
            const QDir dir(dirs.takeFirst());
            for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (!isBuildTree(sub.filePath()))
                    dirs << sub.filePath();
            for (const QFileInfo &f : dir.entryInfoList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files)) {
                QFile file(f.filePath());
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(f.filePath()));
                ++files;
                for (int line : nonAsciiLatin1Literals(file.readAll()))
                    faults << QDir(root).relativeFilePath(f.filePath()) + QLatin1Char(':') + QString::number(line);
            }
        }
        QVERIFY(files > 100);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("non-ASCII Latin-1 literals: ") + faults.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(TestLatin1Literals)
#include "test_latin1literals.moc"
