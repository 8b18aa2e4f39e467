#pragma once
// The three password rules and the stored form of a password (argon2id hash).

#include <QString>
#include <QStringList>

namespace ogris {

// 1 when the text, trailing blanks removed, is 8, 9 or 10 characters long, else 0.
int sifreuzunluk(const QString &text);
// 1 when every character (trailing blanks removed) is one of the 32 capital letters of the
// Turkish alphabet (with Q, W, X) or a digit; an empty text gives 1.
int sifrekarakter(const QString &text);
// 1 when the text holds at least one of those letters and at least one digit, else 0.
int sifreharfrakam(const QString &text);

// The stored form of a password: an argon2id hash string of the text with trailing blanks removed.
QString hashPassword(const QString &password);
// True when `password` (trailing blanks removed) matches the stored hash.
bool verifyPassword(const QString &storedHash, const QString &password);

enum class HashCost { Interactive, Minimal };
// Tests use the minimal cost; the program always uses the interactive one.
void setHashCost(HashCost cost);

// A new password that meets the three rules (for a new operator account).
QString generatePassword();
// `count` new passwords as generatePassword() makes them, drawn together (a bulk run).
QStringList generatePasswords(int count);

} // namespace ogris
