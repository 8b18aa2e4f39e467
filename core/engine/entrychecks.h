#pragma once
// What an entry says about what is typed into it (engine/entries.h sets entries up): the
// name of its field, the message of a refusal naming it, and the notes an entry shows
// beside itself when it refuses a key or is left holding what is no value of its rule.
// A mark entry takes a number or one of the result codes.

#include "entries.h"

#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QWidget;

namespace ogris::engine {

// A mark entry: a whole number from 0 to 100 or one of `codes`, in Turkish capitals, at
// most three characters.
void setUpMarkEntry(QLineEdit *e, const QStringList &codes);
QLineEdit *newMarkEntry(QWidget *parent, const QString &name, const QStringList &codes);

// The rule an entry was set up with (a text without limit when it was not; a mark entry's
// is a text of three).
EntryRule entryRule(const QLineEdit *e);

// The name of the field an entry edits, as its messages give it: the name given with
// `setEntryPrompt`, else the label the entry stands beside (its buddy, its form or grid
// row, the label before it in its row, its group box), else its object's name.
QString entryPrompt(const QLineEdit *e);
void setEntryPrompt(QLineEdit *e, const QString &prompt);
// The message of an entry refusing what was typed into it, naming its field: a date, a
// number, a mark, or a text longer than the entry holds.
QString refusalMessage(const QLineEdit *e);
// The check of a save: empty when the entry holds a value of its rule (or nothing), else
// its refusal message.
QString typedRefusal(const QLineEdit *e);
// A code or number entry whose save asks typedRefusal() (the forms' save does) keeps one key
// typed beyond its length, as a mark entry keeps "150": "20111" in a 4-digit year is never
// cut to 2011 unseen; leaving the entry notes it and the save refuses it, naming the field.
void keepExtraKey(QLineEdit *e);

// The message of an impossible date naming the field: "<prompt> Alanına Tarihi gg/aa/yyyy
// olarak giriniz...".
QString dateMessage(const QString &prompt);
// The same for what was typed: a text of the right form whose day the calendar does not
// have is told so, "<prompt> Alanına Girilen 29/02/2011 Diye Bir Gün Yok...".
QString dateMessage(const QString &prompt, const QString &typed);
// The message of a mark entry holding what is no mark.
QString markMessage(const QString &prompt, const QStringList &codes);

// A note beside an entry: what it refused or what it holds that is no value. It holds
// nothing up (no box to close): a tooltip at the entry and a beep, or what the installed
// sink does with it (a test keeps the texts).
using NoticeSink = std::function<void(QWidget *at, const QString &text)>;
void notice(QWidget *at, const QString &text);
// Installs `sink`; an empty one restores the tooltip.
void setNoticeSink(NoticeSink sink);

} // namespace ogris::engine
