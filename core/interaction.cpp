/*
 * Shows the program's messages, questions, summaries and file choices as Qt widget dialogs, unless
 * another Interaction has been installed in their place. Warnings gathered during a run are
 * counted by label in RunWarnings and end in one box or one summary. Database failures take one
 * path: failureText() joins the caller's text with the driver's, and showFailure() puts the result
 * on screen. A listener registered with the database layer reports faults along the same path, and
 * shows its boxes only on the GUI thread.
 */
#include "interaction.h"

#include "db/faults.h"
#include "db/status.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSaveFile>
#include <QTextDocument>
#include <QThread>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace ogris {

namespace {
Interaction *installed = nullptr;
}

// Falls back to a widget version that is built on the first call and kept until the program ends,
// so a caller gets a usable object even when nothing was installed.
Interaction &Interaction::current()
{
    static WidgetInteraction widgets;
    return installed ? *installed : widgets;
}

// Stores the bare pointer without taking ownership: the object must outlive its installation, and
// null brings the widget version back.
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
    // Enter and Escape both answer No, so true comes back only for a deliberate Yes.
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
    // Buttons added by text and role have no standard code for exec() to return, so the answer is
    // read by comparing pointers. Whatever is neither of the two counts as closed.
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Closed;
}

int WidgetInteraction::runModal(QDialog *dialog) { return dialog->exec(); }

// The plain form for an Interaction without a summary window of its own: title, counts and lines
// go out as one message.
void Interaction::showSummary(const QString &title, const QList<Count> &counts, const QStringList &lines)
{
    message(summaryText(title, counts, lines));
}

// The window lists only `lines` below the count labels, while saving and printing use `text`,
// which carries the title, counts and total as well. Both therefore stand on their own away from
// the screen.
void WidgetInteraction::showSummary(const QString &title, const QList<Count> &counts, const QStringList &lines)
{
    const QString text = summaryText(title, counts, lines);
    QDialog w(QApplication::activeWindow());
    w.setObjectName(QStringLiteral("OZET"));
    w.setWindowTitle(captionOr({}));
    auto *lay = new QVBoxLayout(&w);
    auto *heading = new QLabel(title, &w);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setWordWrap(true);
    lay->addWidget(heading);
    int total = 0;
    for (const Count &c : counts) {
        lay->addWidget(new QLabel(QStringLiteral("%1: %2").arg(c.label).arg(c.count), &w));
        total += c.count;
    }
    lay->addWidget(new QLabel(QStringLiteral("Toplam: %1").arg(total), &w));
    auto *list = new QPlainTextEdit(lines.join(QLatin1Char('\n')), &w);
    list->setObjectName(QStringLiteral("OZETLISTE"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    lay->addWidget(list, 1);
    auto *save = new QPushButton(QStringLiteral("Kaydet"), &w);
    save->setObjectName(QStringLiteral("OZETKAYDET"));
    auto *print = new QPushButton(QStringLiteral("Yazdır"), &w);
    print->setObjectName(QStringLiteral("OZETYAZDIR"));
    auto *close = new QPushButton(QStringLiteral("Tamam"), &w);
    close->setObjectName(QStringLiteral("OZETTAMAM"));
    close->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(close);
    lay->addLayout(buttons);
    QObject::connect(close, &QPushButton::clicked, &w, &QDialog::accept);
    // The captures by reference hold because w.exec() below returns only once the dialog has
    // closed, while `w` and `text` are still alive.
    QObject::connect(save, &QPushButton::clicked, &w, [&] {
        const QString path = QFileDialog::getSaveFileName(&w, QStringLiteral("Kaydet"), QDir::homePath(),
                                                          QStringLiteral("Metin Dosyaları (*.txt)"));
        if (path.isEmpty())
            return;
        // QSaveFile writes to a temporary file and replaces the target only at commit(). A failed
        // open or a short write skips the commit, so a file already at that path keeps its old
        // content.
        QSaveFile f(path);
        const QByteArray bytes = text.toUtf8();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            message(QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(QDir::toNativeSeparators(path), f.errorString()), {});
    });
    QObject::connect(print, &QPushButton::clicked, &w, [&] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, &w);
        dialog.setWindowTitle(QStringLiteral("Yazdır"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        QTextDocument doc;
        doc.setPlainText(text);
        doc.print(&printer);
    });
    w.resize(640, 480);
    w.exec();
}

// With the counts A 2 and B 3 the result is the title, "A: 2", "B: 3", "Toplam: 5", an empty line
// and then the lines. The total is the sum of the counts, not the number of lines, so the two
// agree only if the caller passes matching figures.
QString summaryText(const QString &title, const QList<Interaction::Count> &counts, const QStringList &lines)
{
    QStringList out{title};
    int total = 0;
    for (const Interaction::Count &c : counts) {
        out << QStringLiteral("%1: %2").arg(c.label).arg(c.count);
        total += c.count;
    }
    out << QStringLiteral("Toplam: %1").arg(total) << QString();
    out << lines;
    return out.join(QLatin1Char('\n'));
}

// Each warning is kept twice: `text` for the box shown when it stays the only one, `line` for its
// place in a summary. An empty `line` takes the text instead, so both lists keep the same length.
// Labels keep the order in which they first came.
void RunWarnings::add(const QString &label, const QString &text, const QString &line)
{
    m_texts << text;
    m_lines << (line.isEmpty() ? text : line);
    for (Interaction::Count &c : m_counts)
        if (c.label == label) {
            ++c.count;
            return;
        }
    m_counts.append({label, 1});
}

// Puts the later warnings behind the present ones and adds up counts with equal labels: X 2 joined
// with X 1 and Y 4 gives X 3 and Y 4.
void RunWarnings::append(const RunWarnings &later)
{
    m_texts << later.m_texts;
    m_lines << later.m_lines;
    for (const Interaction::Count &more : later.m_counts) {
        const auto it = std::find_if(m_counts.begin(), m_counts.end(), [&](const Interaction::Count &c) { return c.label == more.label; });
        if (it != m_counts.end())
            it->count += more.count;
        else
            m_counts.append(more);
    }
}

// One warning appears with its full text, several as a summary of their short lines, none as
// nothing. The object is emptied at the end, so it can gather the next run and a second call shows
// nothing.
void RunWarnings::show(const QString &title)
{
    if (m_texts.size() == 1)
        ui().message(m_texts.first());
    else if (!m_texts.isEmpty())
        ui().showSummary(title, m_counts, m_lines);
    *this = RunWarnings();
}

QString WidgetInteraction::chooseFile(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

namespace {

// The driver's text without the names PostgreSQL's Qt driver gives its prepared statements
// ("qpsqlpstmt_1a"): the line that quotes "EXECUTE qpsqlpstmt_..." with its caret line goes,
// a name left elsewhere is dropped. They are the driver's own and tell the user nothing.
QString withoutStatementNames(const QString &driver)
{
    // Takes the blanks before the name and any quotes around it too, so `statement "qpsqlpstmt_1a"
    // does not exist` becomes `statement does not exist` with no double space.
    static const QRegularExpression name(QStringLiteral("\\s*\"?qpsqlpstmt_[0-9A-Za-z_]*\"?"));
    if (!driver.contains(QLatin1String("qpsqlpstmt_")))
        return driver;
    static const QRegularExpression caret(QStringLiteral("^\\s*\\^\\s*$"));
    QStringList kept;
    // Set only by a dropped LINE line and cleared by the next one kept, so a caret line is removed
    // only directly after the line it points into.
    bool quoted = false;
    for (const QString &line : driver.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("qpsqlpstmt_")) && line.startsWith(QLatin1String("LINE "))) {
            quoted = true;
            continue;
        }
        if (quoted && caret.match(line).hasMatch()) {
            quoted = false;
            continue;
        }
        quoted = false;
        kept << QString(line).replace(name, QString());
    }
    return kept.join(QLatin1Char('\n')).trimmed();
}

} // namespace

// Text "X" with driver text "Y" gives X, an empty line and Y; when both are empty, code 90 gives
// "90 Hatası..". The lock-wait branch calls this function again with a plain error of the same
// code and text, which must not report lockWait() itself or the calls would not end.
QString failureText(const QString &text, const db::Status &st)
{
    const QString driver = withoutStatementNames(st.text.trimmed());
    // A write that gave up waiting for another workstation's says so first: the user may
    // simply try again.
    if (st.lockWait())
        return failureText(text.isEmpty() ? db::lockWaitText() : db::lockWaitText() + QStringLiteral("\n") + text, db::Status::error(st.code, st.text));
    if (text.isEmpty())
        return driver.isEmpty() ? QStringLiteral("%1 Hatası..").arg(st.code) : driver;
    return driver.isEmpty() ? text : text + QStringLiteral("\n\n") + driver;
}

void showFailure(const QString &text, const db::Status &st, const QString &caption)
{
    // A statement's fault or a value that is no number the notice below has shown is not
    // shown a second time.
    if ((st.statementFault() || st.notANumber()) && st.shown)
        return;
    // Other failures are shown even when their `shown` flag is set; the flag counts only for the
    // two kinds tested above.
    ui().message(failureText(text, st), caption);
}

QString statementFaultText()
{
    return QStringLiteral("Programın bir veritabanı komutu hatalı olduğu için çalıştırılamadı; bu işlemin sonuçları eksik "
                          "olabilir. Lütfen bu iletiyi bilgi işlem birimine bildirin.");
}

QString notANumberText()
{
    return QStringLiteral("Veritabanında sayı olması gereken bir değer sayı değil; değer 0 sayılmadı, okuma bu kayıtta durdu ve "
                          "bu işlemin sonuçları eksik olabilir. Lütfen değeri düzelttirip işlemi yeniden yapın.");
}

void installStatementFaultNotice()
{
    // The listener returns true only when it has put up a box. A fault met on another thread or
    // seen before returns false.
    db::setFaultListener([](const QString &sql, const db::Status &st) {
        // Only the GUI thread shows boxes; a statement's fault is shown once in a run, so a
        // run over many rows that meets it on every row shows one box.
        if (!qApp || QThread::currentThread() != qApp->thread())
            return false;
        // Lives as long as the process and is never emptied. It needs no lock because the thread
        // check above lets only the GUI thread reach it.
        static QSet<QString> shown;
        // A value that is no number, once for each value and row it names.
        if (st.notANumber()) {
            if (shown.contains(st.text))
                return false;
            // Recorded before the box opens: the box runs its own event loop, and the same fault
            // met again in there would otherwise open a second one.
            shown.insert(st.text);
            showFailure(notANumberText(), db::Status::error(st.code, st.text));
            return true;
        }
        // The engine's code, not its text: PostgreSQL's names the prepared statement anew each time.
        const QString key = sql + QLatin1Char('\n') + st.nativeCode;
        if (shown.contains(key))
            return false;
        shown.insert(key);
        // Works on a copy because `st` is const and the command belongs only in the text shown.
        // simplified() folds the statement's line breaks and runs of blanks into single spaces.
        db::Status detail = st;
        detail.text = st.text.trimmed() + QStringLiteral("\n\nKomut: ") + sql.simplified();
        showFailure(statementFaultText(), detail);
        return true;
    });
}

bool loadStandardTranslations()
{
    // Needs the application object to exist already, as it becomes the translator's parent and
    // keeps it alive while it is installed. When no Turkish file is found the translator is
    // deleted, false is returned and Qt's own texts stay as they were.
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
    // fromLocalFile() makes a proper URL of a path holding characters such as "#", which would
    // otherwise start a fragment. True means that the request was handed to the desktop, not that
    // the document was really opened.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace ogris
