#include "platform/widgets/SwayIpc.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QWindow>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace widgets {

namespace {

QByteArray SocketPath()
{
    return qgetenv("SWAYSOCK");
}

// Sends one of sway's commands (its IPC message RUN_COMMAND) and waits for its answer.
bool RunCommand(const QByteArray& command)
{
    const QByteArray path = SocketPath();
    sockaddr_un address{};
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        QByteArray message("i3-ipc");
        const quint32 header[2] = {quint32(command.size()), 0}; // its length, RUN_COMMAND
        message.append(reinterpret_cast<const char*>(header), sizeof header);
        message.append(command);
        sent = write(fd, message.constData(), size_t(message.size())) == message.size();
        // sway answers with the outcome; read before leaving, so that it carries the command out
        // for a client still there.
        char answer[256];
        if (sent)
            sent = read(fd, answer, sizeof answer) > 0;
    }
    close(fd);
    return sent;
}

} // namespace

bool OnSway()
{
    return !SocketPath().isEmpty();
}

bool SwayFocus(const QWindow& window)
{
    // This program's window of that title: sway's criteria are regular expressions.
    QString title = QRegularExpression::escape(window.title());
    title.replace('"', "\\\"");
    const QString command =
        QString("[pid=%1 title=\"^%2$\"] focus").arg(QCoreApplication::applicationPid()).arg(title);
    return RunCommand(command.toUtf8());
}

} // namespace widgets
