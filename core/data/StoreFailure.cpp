#include "core/data/StoreFailure.h"

#include "platform/rtl/Exceptions.h"

#include <exception>

Q_LOGGING_CATEGORY(lcData, "kvr.data")

namespace dmdb {

namespace {

// The windows and the data store run on the one thread of the user interface.
const Operation* current = nullptr;
CallRefusal* currentCall = nullptr;

// The statement as one line, its blanks and line breaks collapsed, cut after about
// StatementRoom characters at a blank ("..." marks the cut). Only the statement's text
// goes there: the values bound to it are clinical data and never leave the program.
constexpr int StatementRoom = 160;

QString StatementLine(const QString& statement)
{
    const QString line = statement.simplified();
    if (line.size() <= StatementRoom)
        return line;
    const int blank = line.lastIndexOf(' ', StatementRoom);
    return line.left(blank > 0 ? blank : StatementRoom) + " ...";
}

QString OneLine(QString text)
{
    return text.replace("\r\n", " ").replace('\n', ' ').trimmed();
}

TRefusal RefusalOf(TEngineCause cause)
{
    switch (cause) {
    case TEngineCause::ReadOnly:
        return TRefusal::ReadOnly;
    case TEngineCause::DiskFull:
        return TRefusal::DiskFull;
    case TEngineCause::Locked:
        return TRefusal::Locked;
    case TEngineCause::Missing:
        return TRefusal::Missing;
    case TEngineCause::Other:
        break;
    }
    return TRefusal::Other;
}

} // namespace

Operation::Operation(const char* name) : outer(current), name(name)
{
    current = this;
}

Operation::~Operation()
{
    current = outer;
}

QString Operation::Current()
{
    QString path;
    for (const Operation* o = current; o; o = o->outer)
        path = path.isEmpty() ? QString::fromLatin1(o->name) : QString::fromLatin1(o->name) + " > " + path;
    return path;
}

CallRefusal::CallRefusal() : outer(currentCall)
{
    currentCall = this;
}

CallRefusal::~CallRefusal()
{
    currentCall = outer;
}

void CallRefusal::Keep(TRefusal why, const QString& reason)
{
    if (!currentCall)
        return;
    // A failure of no known kind never hides one the operator can act on, nor the first.
    if (why == TRefusal::Other && currentCall->why != TRefusal::None)
        return;
    currentCall->why = why;
    currentCall->reason = reason;
}

void ReportFailure()
{
    QString reason;
    QString statement;
    // What the operator can act on goes into the window's box too, and else the engine's words.
    TRefusal why = TRefusal::Other;
    try {
        throw;
    } catch (const EDatabaseError& e) {
        reason = e.Reason.isEmpty() ? OneLine(e.Message) : OneLine(e.Reason);
        statement = StatementLine(e.Statement);
        why = RefusalOf(e.Cause);
    } catch (const Exception& e) {
        reason = OneLine(e.Message);
    } catch (const std::exception& e) {
        reason = OneLine(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reason = "an exception of no known kind";
    }
    CallRefusal::Keep(why, reason);
    qCWarning(lcData).noquote() << Operation::Current() + ": " + reason +
                                       (statement.isEmpty() ? QString() : " [" + statement + "]");
}

} // namespace dmdb
