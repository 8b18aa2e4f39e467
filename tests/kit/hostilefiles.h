#pragma once
// Broken and hostile files for the imports of fixed-width files, made from one good record
// of the import's layout: each row a file's bytes, or a folder or nothing in its place, and
// the part of the message the import must give. "{file}" in the expected text stands for
// the path of the file. A row with an empty expectation is a sound file of three records
// (with CR-only line ends) that the import must read as three lines.
//
//     void hostileFile_data() { testkit::hostileRows(goodRecord, 12, 66); }
//     void hostileFile() { QFETCH(QByteArray, bytes); QFETCH(int, place); QFETCH(QString, expected); ... }

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QTest>

namespace ogris::testkit {

enum HostilePlace { AsFile, AsFolder, Missing };

// `good`: one record in code page 1254 without its line end; `textAt`: the 0-based place of
// four characters of text (a name, or a part the import does not read); `shortest`: the
// fewest characters of a record.
inline void hostileRows(const QByteArray &good, int textAt, int shortest)
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("expected");
    const QByteArray end = "\r\n";
    const auto withByte = [&](char b) {
        QByteArray l = good;
        l[textAt + 1] = b;
        return l;
    };
    QByteArray utf8 = good;
    utf8.replace(textAt, 4, QStringLiteral("ŞÜ").toUtf8()); // four bytes: the line keeps its length
    QStringEncoder toUtf16(QStringEncoder::Utf16LE);
    const QByteArray utf16 = toUtf16(QString::fromLatin1(good + end + good + end));

    QTest::newRow("longer line") << good + end + good + "X" + end << int(AsFile)
                                 << QStringLiteral("2. satır, Satır uzunluğu: %1 karakter").arg(good.size() + 1);
    QTest::newRow("shorter line") << good + end + good.left(shortest - 1) + end << int(AsFile)
                                  << QStringLiteral("2. satır, Satır uzunluğu: %1 karakter").arg(shortest - 1);
    QTest::newRow("utf-8 mark") << "\xEF\xBB\xBF" + good + end + good << int(AsFile)
                                << QStringLiteral("{file} dosyası UTF-8 işaretiyle (BOM) başlıyor");
    QTest::newRow("utf-8 text") << good + end + utf8 + end << int(AsFile) << QStringLiteral("{file} dosyası UTF-8 ile yazılmış (2. satır)");
    QTest::newRow("utf-16 with mark") << "\xFF\xFE" + utf16 << int(AsFile) << QStringLiteral("{file} dosyası UTF-16 ile yazılmış");
    QTest::newRow("utf-16 without mark") << utf16 << int(AsFile) << QStringLiteral("{file} dosyası UTF-16 ile yazılmış");
    QTest::newRow("nul in a field") << good + end + withByte('\0') + end << int(AsFile)
                                    << QStringLiteral("2. satır, Satır: %1. karakter bir denetim karakteri (0x00)").arg(textAt + 2);
    QTest::newRow("escape in a field") << withByte('\x1B') + end + good << int(AsFile)
                                       << QStringLiteral("1. satır, Satır: %1. karakter bir denetim karakteri (0x1B)").arg(textAt + 2);
    QTest::newRow("unassigned byte") << good + end + withByte('\x8D') << int(AsFile)
                                     << QStringLiteral("2. satır, Satır: %1. karakter bir denetim karakteri (0x8D)").arg(textAt + 2);
    QTest::newRow("soft hyphen in a field") << good + end + withByte('\xAD') << int(AsFile)
                                            << QStringLiteral("2. satır, Satır: %1. karakter bir denetim karakteri (0xAD)").arg(textAt + 2);
    QTest::newRow("a folder in its place") << QByteArray() << int(AsFolder) << QStringLiteral("Dosya yerine bir klasör seçilmiş: {file}");
    QTest::newRow("missing") << QByteArray() << int(Missing) << QStringLiteral("Dosya bulunamadı: {file}");
    QTest::newRow("cr-only line ends") << good + "\r" + good + "\r" + good + "\r" << int(AsFile) << QString();
}

// Puts the row's file at `path` (a file, a folder, or nothing).
inline bool placeHostile(const QString &path, const QByteArray &bytes, int place)
{
    if (place == AsFolder)
        return QDir().mkpath(path);
    if (place == Missing)
        return !QFile::exists(path);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace ogris::testkit
