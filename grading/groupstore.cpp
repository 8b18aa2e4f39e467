#include "grading/groupstore.h"

#include "interaction.h"

#include <algorithm>

namespace ogris::grading {

StudentRows studentRows(const QList<StudentNo> &students)
{
    StudentRows out;
    if (students.isEmpty())
        return out;
    QSet<qint64> distinct;
    QSet<int> units;
    QSet<int> departments;
    for (const StudentNo &s : students) {
        distinct.insert(s.packed());
        units.insert(s.BIRKOD);
        departments.insert(s.BIRKOD * 100 + s.BOLKOD);
    }
    const StudentNo first = students.first();
    if (distinct.size() == 1) {
        out.where = QStringLiteral("KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?");
        out.binds = {first.KAYYIL, first.BIRKOD, first.BOLKOD, first.SIRNUM};
    } else if (departments.size() == 1) {
        out.where = QStringLiteral("BIRKOD = ? AND BOLKOD = ?");
        out.binds = {first.BIRKOD, first.BOLKOD};
    } else {
        QList<int> list(units.begin(), units.end());
        std::sort(list.begin(), list.end());
        QStringList marks;
        for (int u : list) {
            marks << QStringLiteral("?");
            out.binds << u;
        }
        out.where = QStringLiteral("BIRKOD IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    return out;
}

GroupStore storeGroups(Context &c, int groups, const std::function<QString(int)> &write, const std::function<void(int)> &done,
                       const std::function<QString(int, const db::Status &)> &failed)
{
    auto driverFailure = [&](int i, const db::Status &st) { return failed ? failed(i, st) : st.text; };
    GroupStore out;
    constexpr int batchSize = 200;
    for (int from = 0; from < groups; from += batchSize) {
        const int to = std::min(groups, from + batchSize);
        {
            db::Transaction tx(*c.db);
            bool ok = tx.begin().ok();
            for (int i = from; ok && i < to; ++i)
                ok = write(i).isEmpty();
            if (ok && tx.commit().ok()) {
                out.storedGroups += to - from;
                for (int i = from; i < to; ++i)
                    if (done)
                        done(i);
                continue;
            }
            tx.rollback();
        }
        for (int i = from; i < to; ++i) {
            db::Transaction tx(*c.db);
            db::Status st = tx.begin();
            QString failure = st.ok() ? write(i) : driverFailure(i, st);
            if (failure.isEmpty() && !(st = tx.commit()).ok())
                failure = driverFailure(i, st);
            if (failure.isEmpty()) {
                ++out.storedGroups;
            } else {
                tx.rollback();
                ui().message(failure);
                out.failures << failure;
                out.failed.insert(i);
            }
            if (done)
                done(i);
        }
    }
    return out;
}

} // namespace ogris::grading
