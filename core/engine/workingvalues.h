#pragma once
// Entries and drop lists that show a working value shared by every window of the run
// (SCR:OGRNO, SCR:DERSKOD, SCR:BOLUM of Context::scr): the control starts on the value
// and the value follows what is typed or chosen in it, so the next window shows it.

#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace ogris::engine {

// `value` lives as long as the run's Context.
inline void sharesWorkingValue(QLineEdit *e, QString *value)
{
    if (!value->isEmpty())
        e->setText(*value);
    QObject::connect(e, &QLineEdit::textEdited, e, [value](const QString &t) { *value = t.trimmed(); });
}

// A drop list starts on the value when it holds it (call it after the list is filled) and
// keeps the entry it shows (an emptied list leaves the value as it was).
inline void sharesWorkingValue(QComboBox *b, QString *value)
{
    if (!value->isEmpty()) {
        const int i = b->findText(*value);
        if (i >= 0)
            b->setCurrentIndex(i);
    }
    QObject::connect(b, &QComboBox::currentTextChanged, b, [value](const QString &t) {
        if (!t.isEmpty())
            *value = t;
    });
}

} // namespace ogris::engine
