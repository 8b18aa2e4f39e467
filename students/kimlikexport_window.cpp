// The window of the identity exports: which book to write, "KABUL" and "IPTAL", and the
// number and name of the record being written. The window stays open for another run.

#include "students/kimlikexport.h"

#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "interaction.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ogris::students {

namespace {

// The program still fills the box with setText; read-only and NoFocus keep the user from typing in
// it and take it out of the tab order, so the cursor stays with the options and the buttons.
QLineEdit *display(QWidget *parent, const QString &name, int width)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    engine::setUpEntry(e, engine::textRule(width));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

void KIMLST1(Context &c)
{
    QDialog w;
    w.setObjectName(QStringLiteral("EKRAN"));
    w.setWindowTitle(QStringLiteral("DOKUM EKRANI"));

    auto *group = new QGroupBox(QStringLiteral("KİMLİK LİSTESİ"), &w);
    auto *options = new QGroupBox(QStringLiteral("Öğrenciler"), group);
    options->setObjectName(QStringLiteral("SCR:TIP"));
    auto *active = new QRadioButton(QStringLiteral("1: Aktif Öğrenciler"), options);
    active->setObjectName(QStringLiteral("SCR:TIP:1"));
    auto *passive = new QRadioButton(QStringLiteral("2: Pasif Öğrenciler"), options);
    passive->setObjectName(QStringLiteral("SCR:TIP:2"));
    // The ids are what checkedId() answers further down: 1, 2, or -1 while neither option is
    // chosen.
    auto *radios = new QButtonGroup(options);
    radios->addButton(active, 1);
    radios->addButton(passive, 2);
    auto *optionLay = new QVBoxLayout(options);
    optionLay->addWidget(active);
    optionLay->addWidget(passive);

    QLineEdit *number = display(&w, QStringLiteral("RPT:OGRNO"), 11);
    QLineEdit *firstName = display(&w, QStringLiteral("RPT:AD"), 14);
    QLineEdit *surname = display(&w, QStringLiteral("RPT:SOYAD"), 16);
    auto *shown = new QFormLayout;
    shown->addRow(QStringLiteral("Öğrenci No"), number);
    shown->addRow(QStringLiteral("Adı"), firstName);
    shown->addRow(QStringLiteral("Soyadı"), surname);

    auto *groupLay = new QVBoxLayout(group);
    groupLay->addWidget(options);
    groupLay->addLayout(shown);

    auto *accept = new QPushButton(QStringLiteral("KABUL"), &w);
    accept->setObjectName(QStringLiteral("BKABUL"));
    accept->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("IPTAL"), &w);
    cancel->setObjectName(QStringLiteral("BIPTAL"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(group);
    lay->addLayout(buttons);

    QObject::connect(cancel, &QPushButton::clicked, &w, &QDialog::reject);
    // Nothing in this handler closes the window, so after a run the user can choose the other book
    // and press KABUL again; IPTAL, wired to reject, ends it. The lambda takes the locals by
    // reference, which holds because runModal returns before they go out of scope.
    QObject::connect(accept, &QPushButton::clicked, &w, [&] {
        // The active students' file for the first option; otherwise, also with no option
        // chosen, the graduates' and leavers'.
        const IdentityBook book = radios->checkedId() == 1 ? IdentityBook::Students : IdentityBook::Graduates;
        // These three hand the record over: the export's callback fills them, and the progress
        // callback, which gets a plain number, copies them into the boxes.
        QString lastNumber, lastFirst, lastSurname;
        engine::Progress progress(nullptr, [&](int) {
            number->setText(lastNumber);
            firstName->setText(lastFirst);
            surname->setText(lastSurname);
        });
        // The values are stored before step(n), since the progress callback above reads them; the
        // other way round the boxes could show the record before this one.
        const IdentityExportResult r = writeIdentityExport(c, book, [&](int n, const QString &no, const QString &ad, const QString &soyad) {
            lastNumber = no;
            lastFirst = ad;
            lastSurname = soyad;
            progress.step(n);
        });
        // The final count comes from the result, not from the last n, and the same result makes
        // the message.
        progress.finish(r.records);
        ui().message(identityExportMessage(r));
    });
    engine::sizeWindow(&w, 420, 260);
    ui().runModal(&w);
}

} // namespace ogris::students
