// The bulk window SIFREVER: a department of the user's unit, a class and an advisor; "Kayıt"
// runs kaydet, shows its counts and offers the list of the passwords it gave for printing.

#include "students/ogrsifre.h"

#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "interaction.h"
#include "picklists.h"
#include "students/kimlik.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace ogris::students {

// Builds the dialog on the stack, connects its signals and blocks in runModal until it is closed.
// The lambdas capture the widgets and c by reference, so they are valid only while this function
// is still running; showing the window without blocking would leave them dangling.
void SIFREVER(Context &c)
{
    using namespace engine;
    QDialog w;
    w.setObjectName(QStringLiteral("SIFREVER"));
    w.setWindowTitle(QStringLiteral("ÖĞRENCİLERE TOPLU ŞİFRE VERME İŞLEMLERİ "));

    bolsecqByUnit(c);
    auto *bolum = new QComboBox(&w);
    // The save handler looks up the field of a refused run by object name with findChild, so this
    // name must stay equal to the one kaydet puts in BulkAccountResult::focus. After a mismatch
    // the message still appears but the focus does not move.
    bolum->setObjectName(QStringLiteral("SCR:BOLUM"));
    bolum->addItems(bolsecqTexts(c));
    // findText gives -1 when the initial text is not in the list; the combo then has no selection
    // and the save handler passes an empty department code.
    bolum->setCurrentIndex(int(bolum->findText(bolsecqInitial(c))));
    auto *ogrno = newEntry(&w, QStringLiteral("SCR:OGRNO"), textRule(11));
    auto *sinif = newEntry(&w, QStringLiteral("SCR:SINIF"), digitsRule(1));
    sinif->setToolTip(QStringLiteral("Sınıfı Boş Geçmeyiniz..."));
    auto *ad = newEntry(&w, QStringLiteral("SCR:OGRADI"), textRule(14));
    auto *soyad = newEntry(&w, QStringLiteral("SCR:OGRSOY"), textRule(16));
    // These three only display the student being written during a run; without a focus policy they
    // also stay out of the tab order.
    for (QLineEdit *e : {ogrno, ad, soyad}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    auto *kisi = countLabel(&w);
    kisi->setObjectName(QStringLiteral("KISI"));
    auto *sicil = newEntry(&w, QStringLiteral("SCR:SICILNO"), digitsRule(10));
    auto *oad = newEntry(&w, QStringLiteral("SCR:OAD"), textRule(14));
    auto *osoyad = newEntry(&w, QStringLiteral("SCR:OSOYAD"), textRule(16));
    auto *ounvan = newEntry(&w, QStringLiteral("SCR:OUNVAN"), textRule(15));
    for (QLineEdit *e : {oad, osoyad, ounvan}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }

    auto *student = new QGroupBox(QStringLiteral("ÖĞRENCİNİN"), &w);
    auto *sf = new QFormLayout(student);
    sf->addRow(QStringLiteral("Bölüm Kodu"), bolum);
    sf->addRow(QStringLiteral("Sınıf"), sinif);
    sf->addRow(QStringLiteral("Numarası"), ogrno);
    sf->addRow(QStringLiteral("Adı"), ad);
    sf->addRow(QStringLiteral("Soyadı"), soyad);
    auto *counter = new QHBoxLayout;
    counter->addWidget(kisi);
    counter->addStretch();
    sf->addRow(countCaption(&w, countPeople()), counter);
    auto *advisor = new QGroupBox(QStringLiteral("DANIŞMANIN"), &w);
    auto *af = new QFormLayout(advisor);
    af->addRow(QStringLiteral("Sicil No"), sicil);
    af->addRow(QStringLiteral("Adı"), oad);
    af->addRow(QStringLiteral("Soyadı"), osoyad);
    af->addRow(QStringLiteral("Ünvanı"), ounvan);

    auto *save = new QPushButton(QStringLiteral("Kayıt"), &w);
    save->setObjectName(QStringLiteral("KABUL"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in an entry could
    // press this one and start the bulk run.
    save->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("İptal"), &w);
    cancel->setObjectName(QStringLiteral("IPTAL"));
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(student);
    lay->addWidget(advisor);
    lay->addLayout(buttons);
    sizeWindow(&w, 560, 460);
    focusFirstEntry(&w);

    // The advisor lookup of the registry number.
    QObject::connect(sicil, &QLineEdit::editingFinished, &w, [&] {
        // An empty number is left without a lookup or a message, so the user can pass through the
        // field.
        if (sicil->text().trimmed().isEmpty())
            return;
        const auto adv = readAdvisor(c, sicil->text());
        // The cuts match the lengths given to the entries above (14, 16 and 15). When no advisor
        // is found all three are emptied, so a former advisor's name does not stand beside an
        // unknown number.
        oad->setText(adv ? adv->PER_ADI.left(14) : QString());
        osoyad->setText(adv ? adv->SOY_ADI.left(16) : QString());
        ounvan->setText(adv ? adv->UNV_ADI.left(15) : QString());
        if (!adv) {
            ui().message(QStringLiteral("Öğretim Elemanı Bulunamamıştır"));
            sicil->setFocus(Qt::OtherFocusReason);
        }
    });
    QObject::connect(cancel, &QPushButton::clicked, &w, &QDialog::reject);
    QObject::connect(save, &QPushButton::clicked, &w, [&] {
        BulkAccountRun run;
        // The combo texts begin with the four-digit equivalence code: a text starting with "0203"
        // gives "0203".
        run.esdblkd = bolum->currentIndex() >= 0 ? bolum->currentText().left(4) : QString();
        // toInt answers 0 for an empty entry, so a class left blank reaches kaydet as 0.
        run.sinif = sinif->text().trimmed().toInt();
        run.sicilno = sicil->text();
        // The new passwords are hashed behind a waiting window that offers "İptal".
        std::optional<StoppableWork> hashing;
        const BulkAccountResult r = kaydet(
            c, run,
            [&](const db::Record &s, int count) {
                ogrno->setText(StudentNumber::fromRecord(s).text());
                ad->setText(s.text(QStringLiteral("OGRADI")).left(14));
                soyad->setText(s.text(QStringLiteral("OGRSOY")).left(16));
                showCount(kisi, count);
                // The run holds the GUI thread, so the fields repaint only through this call. User
                // input is excluded, since a click handled here could start a second run or close
                // the dialog in the middle of the writes.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            [&](int hashed, int total) {
                // The waiting window is created at the first progress report, when the total is
                // known; a run that reports no hashing opens none.
                if (!hashing)
                    hashing.emplace(&w, QStringLiteral("Şifreler Hazırlanıyor. Lütfen Bekleyiniz.."), total);
                const bool goOn = hashing->step(hashed);
                // The wait is finished at the last hash, before the row writes begin to show their
                // students in the dialog.
                if (hashed >= total)
                    hashing->finish(hashed);
                return goOn;
            });
        // Also removes the waiting window of a run stopped or failed before the last hash, so it
        // is gone before any message below opens.
        hashing.reset();
        if (r.cancelled) {
            ui().message(bulkCancelledText);
            return;
        }
        if (!r.refusal.isEmpty()) {
            ui().message(r.refusal);
            if (auto *f = w.findChild<QWidget *>(r.focus))
                f->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!r.status.ok()) {
            showFailure({}, r.status);
            return;
        }
        ui().message(bulkClosingMessage(r));
        // The generated passwords live only in r, which ends with this handler, so the list has to
        // be offered here.
        if (!r.issued.isEmpty())
            report::runReportWindow(c, issuedPasswordsDef(r.issued));
    });
    ui().runModal(&w);
}

} // namespace ogris::students
