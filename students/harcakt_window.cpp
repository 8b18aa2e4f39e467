// The window of the collection import (harcakt, BILGIAKTARSCR): the year and term the
// import writes (the working period when it opens), the file chosen in the bank folder,
// the counts of the last import.

#include "students/harcakt.h"

#include "engine/entries.h"
#include "engine/listform.h"
#include "engine/listwidgets.h"
#include "interaction.h"

#include <QDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ogris::students::harcakt {

// The KABUL handler captures the window's widgets by reference, and they are locals of this
// function, so it must not run after the function returns. After an import the dialog stays open
// with the path and count shown, and another file can be taken.
void harcaktWindow(Context &c)
{
    QDialog w;
    w.setObjectName(QStringLiteral("BILGIAKTARSCR"));
    w.setWindowTitle(QStringLiteral("Katkı Kredisini Yatıranları Aktarma"));
    auto *year = engine::newEntry(&w, QStringLiteral("SCR:AKTYIL"), engine::digitsRule(4));
    // A year of zero or below leaves the entry empty, which the KABUL handler then refuses.
    year->setText(c.scr.AKTYIL > 0 ? QString::number(c.scr.AKTYIL) : QString());
    auto *autumn = new QRadioButton(QStringLiteral("1:Güz"), &w);
    autumn->setObjectName(QStringLiteral("SCR:DONEM:1"));
    auto *spring = new QRadioButton(QStringLiteral("2:Bahar"), &w);
    spring->setObjectName(QStringLiteral("SCR:DONEM:2"));
    (c.scr.DONEM == 2 ? spring : autumn)->setChecked(true);
    auto *terms = new QHBoxLayout;
    terms->addWidget(autumn);
    terms->addWidget(spring);
    terms->addStretch();
    auto *counter = new QLabel(QStringLiteral("00000"), &w);
    counter->setObjectName(QStringLiteral("SAYAC"));
    // The file read last, with its full path.
    auto *file = new QLabel(&w);
    file->setObjectName(QStringLiteral("BILGIFILENAME"));
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto shown = [&w](const char *name, int chars) {
        QLineEdit *e = engine::newEntry(&w, QString::fromLatin1(name), engine::textRule(chars));
        e->setReadOnly(true);
        return e;
    };
    auto *kayyil = shown("SCR:KAYYIL", 4), *birkod = shown("SCR:BIRKOD", 2), *bolkod = shown("SCR:BOLKOD", 2),
         *sirnum = shown("SCR:SIRNUM", 3), *name = shown("SCR:AD", 30);
    auto *number = new QHBoxLayout;
    for (QLineEdit *e : {kayyil, birkod, bolkod, sirnum})
        number->addWidget(e);
    number->addStretch();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("AKTİF YIL"), year);
    form->addRow(QStringLiteral("Dönem"), terms);
    form->addRow(QStringLiteral("Kayıt"), counter);
    form->addRow(QStringLiteral("Dosya"), file);
    form->addRow(QStringLiteral("Öğrenci No"), number);
    form->addRow(QStringLiteral("Adı Soyadı"), name);
    auto *ok = new QPushButton(QStringLiteral("KABUL"), &w);
    ok->setObjectName(QStringLiteral("BKABUL"));
    // A user with a read-only status can open the window but not start an import, since this
    // button is the one way to it here.
    ok->setEnabled(!engine::isReadOnlyStatus(c.kul.STATU));
    auto *cancel = new QPushButton(QStringLiteral("İPTAL"), &w);
    cancel->setObjectName(QStringLiteral("BIPTAL"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *lay = new QVBoxLayout(&w);
    lay->addLayout(form);
    lay->addLayout(buttons);

    QObject::connect(cancel, &QPushButton::clicked, &w, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &w, [&] {
        // toInt answers 0 for an empty entry, so one test catches a blank and a short year: "985"
        // is refused, "2024" passes.
        const int y = year->text().trimmed().toInt();
        if (y < 1000) {
            ui().message(QStringLiteral("Alanları boş geçmeyiniz..."));
            year->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Checked before the chooser opens, because the chooser starts in this folder.
        if (!QFileInfo(c.settings.bankFolder).isDir()) {
            ui().message(textfile::missingFolderMessage(c.settings.bankFolder));
            return;
        }
        const QString path = ui().chooseFile(QStringLiteral("Dosya"), c.settings.bankFolder, QStringLiteral("*.*"));
        if (path.isEmpty()) {
            w.reject(); // cancelled: the window closes, nothing is imported
            return;
        }
        // Set before the import runs, so the path stays visible even when the file is refused.
        file->setText(path);
        const Result r = import(c, path, y, spring->isChecked() ? 2 : 1);
        // Padded with zeros to at least five digits: 42 lines show as 00042, 123456 lines in full.
        // It is set before the outcome is looked at, so a refused or failed import shows its count
        // too.
        counter->setText(QStringLiteral("%1").arg(r.lines, 5, 10, QLatin1Char('0')));
        // One message per import: a refusal goes first, then a failed read or write, and the
        // summary appears only when there is neither.
        if (!r.refusal.isEmpty())
            ui().message(r.refusal);
        else if (!r.status.ok())
            showFailure(QStringLiteral("Hatalı İşlem Yaptınız !!!"), r.status);
        else
            ui().message(summary(r));
    });
    engine::sizeWindow(&w, 560, 300);
    ui().runModal(&w);
}

} // namespace ogris::students::harcakt
