/*
 * Checks, hashes, verifies and generates passwords on top of libsodium. Hashing and verifying both
 * drop trailing blanks and encode as UTF-8, and must keep doing so alike or stored hashes stop
 * matching. A bulk run shares hashPassword() among worker threads while the calling thread reports
 * progress. The cost is one setting for the process, read by hashWorkers() and hashPassword().
 */
#include "passwords.h"

#include "context.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sodium.h>
#include <thread>
#include <vector>

namespace ogris {

namespace {

const QString &letters()
{
    static const QString l = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    return l;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Not guarded by a lock, so it must be set before a bulk run starts its threads.
HashCost cost = HashCost::Interactive;

bool sodiumReady()
{
    // A static local is initialised once even when several workers arrive together; a failed start
    // is remembered too.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

int sifreuzunluk(const QString &text)
{
    const qsizetype n = rtrim(text).size();
    return (n >= 8 && n <= 10) ? 1 : 0;
}

int sifrekarakter(const QString &text)
{
    // Small letters are not in letters(), so "abcd1234" is refused.
    for (QChar c : rtrim(text))
        if (!isDigit(c) && !letters().contains(c))
            return 0;
    return 1;
}

int sifreharfrakam(const QString &text)
{
    bool letter = false, digit = false;
    // Blanks and other signs count as neither kind, so no trimming is needed.
    for (QChar c : text) {
        if (isDigit(c))
            digit = true;
        else if (letters().contains(c))
            letter = true;
    }
    return (letter && digit) ? 1 : 0;
}

void setHashCost(HashCost c) { cost = c; }

namespace {

// The memory the system can give without swapping (MemAvailable), in bytes; 0 when unknown.
qint64 availableMemory()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine()) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        const QList<QByteArray> parts = line.simplified().split(' ');
        // The file gives the value in kB, hence the factor 1024.
        return parts.size() >= 2 ? parts.at(1).toLongLong() * 1024 : 0;
    }
    return 0;
}

} // namespace

int hashWorkers(int count)
{
    int workers = qMax(1, QThread::idealThreadCount());
    const qint64 area = cost == HashCost::Minimal ? qint64(crypto_pwhash_MEMLIMIT_MIN) : qint64(crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // With 1 GiB free, three quarters are 768 MiB, room for 12 areas of 64 MiB; 8 cores and 5
    // passwords then bring it down to 5. A result of 0 is raised to one below.
    if (const qint64 free = availableMemory(); free > 0)
        workers = int(qMin<qint64>(workers, free / 4 * 3 / area));
    return qMax(1, qMin(workers, count));
}

HashRun hashPasswords(const QStringList &passwords, QStringList *hashes, const std::function<bool(int done)> &progress)
{
    const int count = int(passwords.size());
    QStringList out(count);
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex m;
    std::condition_variable changed;
    // `running` is set before any thread starts, so the waiting loop cannot take a late start for
    // the end. An empty list starts no thread and is Done.
    int done = 0, running = count > 0 ? hashWorkers(count) : 0;
    bool failed = false;
    const auto work = [&] {
        // fetch_add gives each index to one worker, and the result goes to that index, so the
        // order of finishing does not matter.
        for (int i; !stop.load() && (i = next.fetch_add(1)) < count;) {
            QString h = hashPassword(passwords.at(i));
            std::lock_guard lock(m);
            failed = failed || h.isEmpty();
            if (h.isEmpty())
                stop = true;
            out[i] = std::move(h);
            ++done;
            changed.notify_one();
        }
        std::lock_guard lock(m);
        --running;
        changed.notify_one();
    };
    std::vector<std::thread> threads;
    for (int k = running; k > 0; --k)
        threads.emplace_back(work);

    bool cancelled = false;
    // Starting at -1 makes the first wait return at once, so progress is told early, even with 0
    // done.
    for (int seen = -1;;) {
        bool over = false;
        {
            std::unique_lock lock(m);
            changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return done != seen || running == 0; });
            seen = done;
            over = running == 0;
        }
        // Called without the lock, so a slow progress function does not hold up the workers.
        if (progress && !progress(seen)) {
            cancelled = true;
            stop = true;
        }
        if (over || cancelled)
            break;
    }
    // Joined on every outcome, because the workers use this function's locals; a cancelled run
    // still waits for the hashes in progress.
    for (std::thread &t : threads)
        t.join();
    if (cancelled)
        return HashRun::Cancelled;
    if (failed)
        return HashRun::Failed;
    if (hashes)
        *hashes = std::move(out);
    return HashRun::Done;
}

QString hashPassword(const QString &password)
{
    if (!sodiumReady())
        return {};
    const QByteArray pw = rtrim(password).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const bool min = cost == HashCost::Minimal;
    // Each call draws a new salt, so equal passwords get different hashes. A nonzero result
    // usually means the memory could not be had.
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          min ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          min ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &storedHash, const QString &password)
{
    if (!sodiumReady() || storedHash.isEmpty())
        return false;
    const QByteArray h = storedHash.toLatin1();
    const QByteArray pw = rtrim(password).toUtf8();
    // Salt and cost are read from the stored string, so hashes made at another cost still verify.
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

QStringList generatePasswords(int count)
{
    QStringList out;
    if (count <= 0 || !sodiumReady())
        return out;
    // Digits and the plain capitals only, so the password can be typed on any keyboard;
    // one of each kind is forced so that the mix rule always holds.
    static const QString plain = QStringLiteral("ABCDEFGHJKLMNPRSTUVYZ23456789");
    static const QString plainLetters = QStringLiteral("ABCDEFGHJKLMNPRSTUVYZ");
    static const QString plainDigits = QStringLiteral("23456789");
    // The random bytes of the whole batch are drawn at once: one system call per batch
    // instead of one per character. A value is taken by rejection, so every choice stays
    // uniform.
    QByteArray pool;
    qsizetype at = 0;
    const auto uniform = [&](int n) {
        // For n = 29 the limit is 232, that is 8 × 29; bytes from 232 up are drawn again, as they
        // would favour the first 24 characters.
        const int limit = 256 - 256 % n;
        for (;;) {
            if (at >= pool.size()) {
                sodium_memzero(pool.data(), size_t(pool.size()));
                // A password takes at least 14 draws; 16 bytes each leave some for rejected
                // values, and the pool is refilled if they run out.
                pool.resize(qMax<qsizetype>(256, qsizetype(count) * 16));
                randombytes_buf(pool.data(), size_t(pool.size()));
                at = 0;
            }
            const int b = static_cast<unsigned char>(pool.at(at++));
            if (b < limit)
                return b % n;
        }
    };
    out.reserve(count);
    for (int k = 0; k < count; ++k) {
        QString pw(10, Qt::Uninitialized);
        for (int i = 0; i < 10; ++i)
            pw[i] = plain.at(uniform(int(plain.size())));
        // The letter goes into positions 0 to 4 and the digit into 5 to 9, so neither can
        // overwrite the other.
        pw[uniform(5)] = plainLetters.at(uniform(int(plainLetters.size())));
        pw[5 + uniform(5)] = plainDigits.at(uniform(int(plainDigits.size())));
        out << pw;
    }
    sodium_memzero(pool.data(), size_t(pool.size()));
    return out;
}

// value(0) gives an empty text when libsodium could not start.
QString generatePassword() { return generatePasswords(1).value(0); }

} // namespace ogris
