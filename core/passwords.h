#pragma once
// The three password rules and the stored form of a password (argon2id hash).

#include <QString>
#include <QStringList>
#include <functional>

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

// How many passwords a bulk run hashes at once for `count` passwords: the cores the process
// may use, no more than the hashes whose work areas (64 MiB each at the interactive cost)
// fit in three quarters of the memory available now, no more than `count`, at least one.
int hashWorkers(int count);

// Hashes many passwords as hashPassword() does, hashWorkers() at a time on threads of their
// own, while the calling thread waits: `progress` is told the hashes done so far on the
// calling thread, at least every 50 ms and once more when all are done; answering false
// stops the run (the hashes in flight are finished and thrown away). `hashes` gets one hash
// per password, in their order, only when the run is Done.
enum class HashRun { Done, Cancelled, Failed };
HashRun hashPasswords(const QStringList &passwords, QStringList *hashes, const std::function<bool(int done)> &progress = {});

// A new password that meets the three rules (for a new operator account).
QString generatePassword();
// `count` new passwords as generatePassword() makes them, drawn together (a bulk run).
QStringList generatePasswords(int count);

} // namespace ogris
