/*
 * Gives photo files named by identity number the student number as their name, and shows the
 * outcome in a small modal window. The two change buttons hand a folder and a table to
 * renamePhotos, which lists the folder, collects the identity numbers, reads their student numbers
 * through numbersOf and then renames file by file. The database read comes before the first
 * rename, so a failed read leaves the folder as it was. Counts, last photo and status travel back
 * in PhotoRenaming, from which the window fills its fields and its message.
 */
#include "students/cfotkay.h"

#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "interaction.h"
#include "procedures.h"
#include "textfile.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <map>

namespace ogris::students {

namespace {

bool startsWithIdentityNumber(const QString &name)
{
    if (name.size() < 11)
        return false;
    for (int i = 0; i < 11; ++i)
        if (name.at(i) < QLatin1Char('0') || name.at(i) > QLatin1Char('9'))
            return false;
    // Whatever follows the eleventh digit is not looked at: "12345678901.png" and
    // "12345678901-2.jpg" both pass and stand for the same identity number.
    return true;
}

// The student number of each identity number among `ids` (the latest entry year wins).
db::Status numbersOf(Context &c, const QString &table, const QStringList &ids, std::map<QString, StudentNumber> *out)
{
    constexpr int batch = 500;
    // 1200 identity numbers make three queries of 500, 500 and 200 marks; an empty list makes none
    // and ends in success.
    for (int from = 0; from < ids.size(); from += batch) {
        const QStringList part = ids.mid(from, batch);
        QStringList marks;
        QVariantList binds;
        for (const QString &id : part) {
            marks << QStringLiteral("?");
            binds << id;
        }
        // A table name cannot be a bound value, so it is joined into the text and has to come from
        // the program's own constants. The ascending KAYYIL order decides which row of a repeated
        // identity number stays in the map.
        db::Cursor cur = c.db->query(QStringLiteral("SELECT TCKIMLIKNO, KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ") + table
                                         + QStringLiteral(" WHERE TCKIMLIKNO IN (") + marks.join(QLatin1Char(','))
                                         + QStringLiteral(") ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"),
                                     binds);
        db::Status st;
        while ((st = cur.next()).ok()) {
            StudentNumber n;
            n.KAYYIL = cur.value(1).toInt();
            n.BIRKOD = cur.value(2).toInt();
            n.BOLKOD = cur.value(3).toInt();
            n.SIRNUM = cur.value(4).toInt();
            (*out)[rtrim(cur.value(0).toString())] = n; // rows come by entry year: the latest stays
        }
        if (st.code != db::NoMoreRows)
            return st;
    }
    return db::Status::success();
}

} // namespace

PhotoRenaming renamePhotos(Context &c, const QString &folder, const QString &table)
{
    PhotoRenaming r;
    const QDir dir(folder);
    // An empty path has its own test because QDir takes it for the current folder, which exists.
    if (folder.isEmpty() || !dir.exists()) {
        r.folderFound = false;
        return r;
    }
    // The list is taken once, so files renamed below do not come round again. Hidden files belong
    // to it because their names are taken too, and the name order settles which of two photos of
    // one student comes first.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QSet<QString> taken;
    QStringList ids;
    for (const QString &f : files) {
        taken.insert(f.toLower());
        if (startsWithIdentityNumber(f))
            ids << f.left(11);
    }
    ids.removeDuplicates();
    std::map<QString, StudentNumber> numbers;
    r.status = numbersOf(c, table, ids, &numbers);
    if (!r.status.ok())
        return r;
    for (const QString &f : files) {
        // A photo renamed in an earlier run also starts with eleven digits; it is looked up like
        // an identity number and counts as unmatched when no row carries it.
        const auto it = startsWithIdentityNumber(f) ? numbers.find(f.left(11)) : numbers.end();
        if (it == numbers.end()) {
            ++r.unmatched;
            continue;
        }
        const QString target = it->second.text() + QStringLiteral(".JPG");
        // The set is asked before the disk. Of "12345678901.jpg" and "12345678901.png" the first
        // gets the new name, the second finds it taken and is refused.
        if (taken.contains(target.toLower()) || !QFile::rename(dir.filePath(f), dir.filePath(target))) {
            ++r.refused;
            continue;
        }
        // The set follows the disk: the old name is free again for a later file, the new one is
        // not.
        taken.remove(f.toLower());
        taken.insert(target.toLower());
        ++r.renamed;
        r.lastPath = dir.filePath(target);
        r.lastNumber = it->second;
    }
    return r;
}

// After a completed run the three counts add up to the number of files listed.
QString renamingMessage(const PhotoRenaming &r)
{
    return QStringLiteral("Adı Değiştirilen Resim Sayısı : %1\nEşleşmeyen Dosya Sayısı : %2\nAdı Değiştirilemeyen Resim Sayısı : %3")
        .arg(r.renamed)
        .arg(r.unmatched)
        .arg(r.refused);
}

namespace {

class AlbumWindow : public QDialog {
public:
    explicit AlbumWindow(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("ALBIZLE"));
        setWindowTitle(QStringLiteral("RESİM KAYIT İŞLEMLERİ"));
        m_picture = new QLabel(this);
        m_picture->setObjectName(QStringLiteral("RESIM"));
        m_picture->setFixedSize(150, 200);
        m_picture->setFrameShape(QFrame::Box);
        m_picture->setAlignment(Qt::AlignCenter);
        auto *numberRow = new QHBoxLayout;
        numberRow->addWidget(new QLabel(QStringLiteral("Öğrenci No"), this));
        const std::pair<const char *, int> parts[] = {{"SCR:KAYYIL", 4}, {"SCR:BIRKOD", 2}, {"SCR:BOLKOD", 2}, {"SCR:SIRNUM", 3}};
        for (const auto &[name, digits] : parts) {
            QLineEdit *e = engine::newEntry(this, QString::fromLatin1(name), engine::digitsRule(digits));
            e->setReadOnly(true);
            m_number << e;
            numberRow->addWidget(e);
        }
        numberRow->addStretch();
        auto *counterRow = new QHBoxLayout;
        counterRow->addWidget(new QLabel(QStringLiteral("Kişi :"), this));
        QLineEdit *counter = engine::newEntry(this, QStringLiteral("SCR:I"), engine::digitsRule(5));
        counter->setReadOnly(true);
        counter->setText(QStringLiteral("0"));
        counterRow->addWidget(counter);
        counterRow->addStretch();
        auto *change1 = engine::listButton(this, QStringLiteral("DEĞİŞTİR1"), QStringLiteral("DEGIS1"));
        auto *change = engine::listButton(this, QStringLiteral("DEĞİŞTİR"), QStringLiteral("DEGIS"));
        auto *exit = engine::listButton(this, QStringLiteral("ÇIKIŞ"), QStringLiteral("CIKIS"));
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(change);
        buttons->addWidget(change1);
        buttons->addStretch();
        buttons->addWidget(exit);
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(m_picture, 0, Qt::AlignHCenter);
        lay->addLayout(numberRow);
        lay->addLayout(counterRow);
        lay->addLayout(buttons);
        // The folder is read from the settings at the click, not when the window is built.
        connect(change, &QPushButton::clicked, this, [this] { run(m_c.settings.placementPhotoFolder, QStringLiteral("ogr.ORCLOSYM"), false); });
        connect(change1, &QPushButton::clicked, this, [this] { run(m_c.settings.extraPhotoFolder, QStringLiteral("ogr.KIMLIK1"), true); });
        connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    }

private:
    void run(const QString &folder, const QString &table, bool showPicture)
    {
        const PhotoRenaming r = renamePhotos(m_c, folder, table);
        if (!r.folderFound) {
            ui().message(textfile::missingFolderMessage(folder));
            return;
        }
        if (r.renamed > 0) {
            const StudentNumber &n = r.lastNumber;
            const int values[] = {n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM};
            const int widths[] = {4, 2, 2, 3};
            // The fields were appended in the order year, unit, department, sequence, which the
            // values follow; sequence 7 shows as "007".
            for (int i = 0; i < 4; ++i)
                m_number[i]->setText(QStringLiteral("%1").arg(values[i], widths[i], 10, QLatin1Char('0')));
            if (showPicture) {
                const QPixmap p(r.lastPath);
                // An unreadable file clears the label instead of leaving an earlier student's
                // picture; a photo of 300 by 300 shrinks to 150 by 150.
                m_picture->setPixmap(p.isNull() ? QPixmap() : p.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            }
        }
        if (!r.status.ok())
            showFailure({}, r.status);
        else
            ui().message(renamingMessage(r));
    }

    Context &m_c;
    QLabel *m_picture;
    QList<QLineEdit *> m_number;
};

} // namespace

void CFOTKAY(Context &c)
{
    AlbumWindow w(c);
    ui().runModal(&w);
}

void registerCfotkay()
{
    procedures().add(QStringLiteral("CFOTKAY"), QStringLiteral("ÖSYM' Gelen Resimler"), [](Context &c, const QVariantList &) { CFOTKAY(c); });
}

} // namespace ogris::students
