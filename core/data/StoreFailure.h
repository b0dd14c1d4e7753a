#pragma once
// Where the data store keeps the reason of a failure it turns into a code: one line on
// standard error through Qt's logging, under the category "kvr.data", so that a desktop
// session's journal keeps it for whoever supports the operator. The codes stay as they are.
#include "core/data/Dbapi.h"

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcData)

namespace dmdb {

// The operation a step belongs to, while it runs: a failure inside names the operations it is
// a step of, outermost first ("ReplaceNote > GetKarteCode").
class Operation
{
public:
    explicit Operation(const char* name);
    ~Operation();
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    static QString Current();

private:
    const Operation* outer;
    const char* name;
};

// Why a call of the data store refused, kept while the call runs: the facade makes one for each
// call and gives the reason back with the call's code. Without one, a reason is kept nowhere.
class CallRefusal
{
public:
    CallRefusal();
    ~CallRefusal();
    CallRefusal(const CallRefusal&) = delete;
    CallRefusal& operator=(const CallRefusal&) = delete;
    TRefusal Why() const { return why; }
    const QString& Reason() const { return reason; }
    // Keeps `why` (and the engine's words, `reason`) for the call that runs, the innermost.
    static void Keep(TRefusal why, const QString& reason = QString());

private:
    CallRefusal* outer;
    TRefusal why = TRefusal::None;
    QString reason;
};

// Keeps `why` for the call that runs and gives `code`, the refusal's return code.
inline int Refused(TRefusal why, int code)
{
    CallRefusal::Keep(why);
    return code;
}
// The same for a record found gone or changed.
inline int Stale(int code)
{
    return Refused(TRefusal::Stale, code);
}

// Writes the line for the exception being handled (call it inside a catch): the current
// operation, the engine's message and the statement it refused, on one line.
void ReportFailure();

// Runs `step`, a step of the current operation: what it gives, or `failure` when anything
// below it raises; the reason then goes to standard error.
template <class Result, class Step> Result Caught(Result failure, Step step)
{
    try {
        return step();
    } catch (...) {
        ReportFailure();
        return failure;
    }
}

// The same, as the operation `name`.
template <class Result, class Step> Result Guarded(const char* name, Result failure, Step step)
{
    const Operation operation(name);
    return Caught(failure, step);
}

} // namespace dmdb
