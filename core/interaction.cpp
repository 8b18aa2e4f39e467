#include "interaction.h"

#include "db/status.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QUrl>

namespace ogris {

namespace {
Interaction *installed = nullptr;
}

Interaction &Interaction::current()
{
    static WidgetInteraction widgets;
    return installed ? *installed : widgets;
}

void Interaction::install(Interaction *i) { installed = i; }

namespace {
QString captionOr(const QString &caption) { return caption.isEmpty() ? programCaption : caption; }
} // namespace

void WidgetInteraction::message(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, captionOr(caption), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool WidgetInteraction::question(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, captionOr(caption), text, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
    return box.exec() == QMessageBox::Yes;
}

bool WidgetInteraction::questionNoDefault(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, captionOr(caption), text, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Hayır"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Interaction::Answer WidgetInteraction::questionOrClose(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Warning, captionOr(caption), text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *yes = box.addButton(QStringLiteral("&EVET"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&HAYIR"), QMessageBox::NoRole);
    // Escape and the title bar's close button answer this hidden button: closed unanswered.
    QPushButton *closed = box.addButton(QMessageBox::Cancel);
    closed->hide();
    box.setEscapeButton(closed);
    box.setDefaultButton(no);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Closed;
}

int WidgetInteraction::runModal(QDialog *dialog) { return dialog->exec(); }

QString WidgetInteraction::chooseFile(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

QString failureText(const QString &text, const db::Status &st)
{
    const QString driver = st.text.trimmed();
    if (text.isEmpty())
        return driver.isEmpty() ? QStringLiteral("%1 Hatası..").arg(st.code) : driver;
    return driver.isEmpty() ? text : text + QStringLiteral("\n\n") + driver;
}

void showFailure(const QString &text, const db::Status &st, const QString &caption)
{
    ui().message(failureText(text, st), caption);
}

bool loadStandardTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool WidgetInteraction::openDocument(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace ogris
