// The window of the committee result import. "KABUL" without a file chosen opens the file
// choice on the diskette folder and presets phase and committee from the file's name; the
// user checks them (they stay editable) and "KABUL" again imports the file shown. "Dosya"
// chooses another file. After an import the window stays open for the next file.

#include "medical/tnotakt.h"

#include "engine/entries.h"
#include "engine/listform.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "interaction.h"
#include "procedures.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace ogris::medical::tnotakt {

// Everything lives on this function's stack: the widgets belong to w, and the handlers capture the
// locals by reference. That holds because runModal is the last statement, so the handlers run
// while the locals exist. The handlers share path: empty makes KABUL ask for a file, filled makes
// it import that file.
void TNOTAKT(Context &c)
{
    QDialog w;
    w.setObjectName(QStringLiteral("BILGIAKTARSCR"));
    w.setWindowTitle(QStringLiteral("Komite Sınav Sonuçlarını  Aktarma"));
    // The phase and the committee start at 1; the working term follows the window.
    c.scr.DONEM = 1;
    auto *year = engine::newEntry(&w, QStringLiteral("SCR:AKTYIL"), engine::digitsRule(4));
    // A year of 0 or less shows as an empty field instead of a number, so the user has to type
    // one.
    year->setText(c.scr.AKTYIL > 0 ? QString::number(c.scr.AKTYIL) : QString());
    auto *committee = engine::newEntry(&w, QStringLiteral("SCR:KOMNO"), engine::digitsRule(2));
    committee->setText(QStringLiteral("1"));
    auto *phase = engine::newEntry(&w, QStringLiteral("SCR:DONEM"), engine::digitsRule(1));
    phase->setText(QStringLiteral("1"));
    // Makes a field that only displays: read-only and skipped by the focus, so tabbing stays on
    // the entries and buttons.
    auto shown = [&w](const char *name, int chars) {
        QLineEdit *e = engine::newEntry(&w, QString::fromLatin1(name), engine::textRule(chars));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    auto *counter = shown("SAYAC", 5);
    counter->setText(QStringLiteral("00000"));
    auto *file = shown("BILGIFILENAME", 40);
    auto *kayyil = shown("SCR:KAYYIL", 4), *birkod = shown("SCR:BIRKOD", 2), *bolkod = shown("SCR:BOLKOD", 2),
         *sirnum = shown("SCR:SIRNUM", 3), *name = shown("SCR:AD", 30);
    auto *counts = new QLabel(&w);
    counts->setObjectName(QStringLiteral("BILGI"));
    counts->setWordWrap(true);
    auto *number = new QHBoxLayout;
    for (QLineEdit *e : {kayyil, birkod, bolkod, sirnum})
        number->addWidget(e);
    number->addStretch();
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(file);
    auto *choose = engine::listButton(&w, QStringLiteral("Dosya"), QStringLiteral("DOSYA"));
    fileRow->addWidget(choose);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Aktif Yıl"), year);
    form->addRow(QStringLiteral("Komite Numarası"), committee);
    form->addRow(QStringLiteral("Dönem"), phase);
    form->addRow(QStringLiteral("Kayıt"), counter);
    form->addRow(QStringLiteral("Dosya"), fileRow);
    form->addRow(QStringLiteral("Öğrenci No"), number);
    form->addRow(QStringLiteral("Adı Soyadı"), name);
    auto *ok = new QPushButton(QStringLiteral("KABUL"), &w);
    ok->setObjectName(QStringLiteral("BKABUL"));
    // A user with a read-only status can open the window but not import. The choice button copies
    // this state, so both ways to a file are closed together.
    ok->setEnabled(!engine::isReadOnlyStatus(c.kul.STATU));
    choose->setEnabled(ok->isEnabled());
    auto *cancel = new QPushButton(QStringLiteral("İPTAL"), &w);
    cancel->setObjectName(QStringLiteral("BIPTAL"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *lay = new QVBoxLayout(&w);
    lay->addLayout(form);
    lay->addWidget(counts);
    lay->addLayout(buttons);

    QString path; // the file chosen and not yet imported
    // The file choice on the diskette folder; the current folder is never changed.
    const auto chooseFile = [&]() -> bool {
        // An unset folder is tested as well as a missing one, because QFileInfo of an empty path
        // describes no directory to open.
        if (c.settings.disketteFolder.isEmpty() || !QFileInfo(c.settings.disketteFolder).isDir()) {
            ui().message(insertDisketteText);
            return false;
        }
        const QString chosen = ui().chooseFile(QStringLiteral("Dosya"), c.settings.disketteFolder, QStringLiteral("*.*"));
        if (chosen.isEmpty()) {
            w.reject(); // cancelled: the window closes, nothing is read
            return false;
        }
        path = chosen;
        const QString fileName = QFileInfo(chosen).fileName();
        file->setText(fileName);
        const NamePreset preset = presetOf(fileName);
        // A part that the name does not give comes back as 0 or less and leaves its field alone.
        // The field then still shows the previous value, for instance that of the file before,
        // which is why the user has to check it.
        if (preset.phase > 0)
            phase->setText(QString::number(preset.phase));
        if (preset.committee > 0)
            committee->setText(QString::number(preset.committee));
        // The counts of the previous import go away here, so that they are not read as belonging
        // to the new file.
        counts->clear();
        return true;
    };
    QObject::connect(choose, &QPushButton::clicked, &w, [&] {
        if (choose->isEnabled())
            chooseFile();
    });
    QObject::connect(cancel, &QPushButton::clicked, &w, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &w, [&] {
        if (!ok->isEnabled())
            return;
        // Return after the choice even when it succeeded: the user must see the preset phase and
        // committee before a second press imports.
        if (path.isEmpty()) {
            chooseFile();
            return;
        }
        // Blank or unreadable text gives 0. These typed values go to import as they are, while the
        // shared screen values below keep their old content instead of taking a 0.
        const int y = year->text().trimmed().toInt(), p = phase->text().trimmed().toInt(), k = committee->text().trimmed().toInt();
        c.scr.AKTYIL = y > 0 ? y : c.scr.AKTYIL;
        c.scr.DONEM = p > 0 ? p : c.scr.DONEM;
        counter->setText(QStringLiteral("00000"));
        // The record being written: its number at once, its student's name read when the
        // screen is updated (at most every 100 ms) and for the last one written.
        std::optional<Record> last;
        QElapsedTimer named;
        // The callback runs during the import and splits the student number by position into 4, 2,
        // 2 and 3 characters: 20010203045 shows as 2001, 02, 03 and 045.
        const Result r = import(c, path, y, p, k, [&](const Progress &pr) {
            counter->setText(QStringLiteral("%1").arg(pr.counter, 5, 10, QLatin1Char('0')));
            kayyil->setText(pr.record->OGRNO.left(4));
            birkod->setText(pr.record->OGRNO.mid(4, 2));
            bolkod->setText(pr.record->OGRNO.mid(6, 2));
            sirnum->setText(pr.record->OGRNO.mid(8, 3));
            // A copy is kept, not the pointer, because the name may be looked up after import has
            // returned.
            last = *pr.record;
            // The timer is invalid until its first start, so the first record shows its name at
            // once. Clearing last afterwards marks the name as shown; a record skipped by the
            // interval stays in last.
            if (!named.isValid() || named.hasExpired(engine::Progress::Interval)) {
                name->setText(studentName(c, *last));
                named.start();
                last.reset();
            }
        });
        // Filled only when the final record fell inside the interval; otherwise its name is
        // already on the screen.
        if (last)
            name->setText(studentName(c, *last));
        // A refusal leaves path set, so the user can correct the entries and press KABUL again
        // without choosing the file a second time.
        if (!r.refusal.isEmpty()) {
            ui().message(r.refusal);
            // Focus goes to the first entry that is not positive, in the order year, phase,
            // committee. The committee is the remaining case and is not tested itself.
            if (r.refusal == selectionText)
                (y <= 0 ? year : p <= 0 ? phase : committee)->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The final number comes from the result, replacing whatever the last progress call
        // displayed.
        counter->setText(QStringLiteral("%1").arg(r.records, 5, 10, QLatin1Char('0')));
        if (!r.status.ok()) {
            showFailure(QStringLiteral("Hatalı İşlem Yaptınız !!!") + (r.failedRecord.isEmpty() ? QString() : QStringLiteral("\n") + r.failedRecord),
                        r.status);
            return;
        }
        for (const QString &m : r.messages)
            ui().message(m);
        counts->setText(summary(r));
        // With path empty the next KABUL opens the file choice again, so a second press does not
        // import the same file twice.
        path.clear();
        file->clear();
        const QString skipped = skippedLines(r);
        ui().message(skipped.isEmpty() ? summary(r) : summary(r) + QStringLiteral("\n\n") + skipped);
    });
    engine::sizeWindow(&w, 560, 360);
    ui().runModal(&w);
}

void registerImport()
{
    procedures().add(QStringLiteral("TNOTAKT"), QStringLiteral("Sınav Sonuçları Aktarma"), [](Context &c, const QVariantList &) { TNOTAKT(c); });
}

} // namespace ogris::medical::tnotakt
