// mutter's remote desktop: a session on its own bus, with a cast of its screen (mutter takes a
// place on the screen for the pointer only as a place in a cast), whose keys are the Linux input
// codes.
#include "tests/windows/WaylandInput.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDebug>
#include <QVariant>
#include <QVariantMap>

namespace {

// The Linux input code of the left mouse button, as NotifyPointerButton takes it.
constexpr int LeftButton = 0x110;  // BTN_LEFT
constexpr uint32_t LeftShift = 42; // KEY_LEFTSHIFT
// The remote desktop service; Call sends everything here, and only the screen cast goes through
// CallOn.
const char* const Service = "org.gnome.Mutter.RemoteDesktop";

// Sends the operator's pointer and keys through a mutter remote desktop session. The constructor
// creates the session, makes a cast of the screen for pointer places, then starts the session.
// Every send goes through Notify, so nothing is sent unless the start worked.
class Mutter : public WaylandInput
{
public:
    // The bus address comes from KVR_COMPOSITOR_BUS, and the connection is named kvr-operator so
    // the destructor can drop it. The screen size goes unused.
    explicit Mutter(QSize)
        : bus(QDBusConnection::connectToBus(qEnvironmentVariable("KVR_COMPOSITOR_BUS"), "kvr-operator"))
    {
        if (!bus.isConnected())
            return;
        // The reply's first argument is the new session's object path; an error or empty reply
        // leaves started false.
        const QDBusMessage created = Call("/org/gnome/Mutter/RemoteDesktop", Service, "CreateSession");
        if (created.type() != QDBusMessage::ReplyMessage || created.arguments().isEmpty())
            return;
        session = created.arguments().first().value<QDBusObjectPath>().path();
        stream = CastOfTheScreen();
        // Starts only when there is a cast, since without its stream no pointer place can be sent.
        started =
            !stream.isEmpty() && Call(session, "org.gnome.Mutter.RemoteDesktop.Session", "Start").type() ==
                                     QDBusMessage::ReplyMessage;
        // mutter gives its seat a keyboard with the first key: Shift, which does nothing.
        SendKey(LeftShift, true);
        // Notify skips both Shift sends when the start failed.
        SendKey(LeftShift, false);
    }
    ~Mutter() override
    {
        // Stop is sent only for a session that started.
        if (started)
            Call(session, "org.gnome.Mutter.RemoteDesktop.Session", "Stop");
        QDBusConnection::disconnectFromBus("kvr-operator");
    }

    bool Connected() const override { return started; }

    void MoveTo(QPoint place) override
    {
        // The place is given in the cast's stream, the screen's own coordinates.
        Notify("NotifyPointerMotionAbsolute", {stream, double(place.x()), double(place.y())});
    }

protected:
    void Button(bool down) override { Notify("NotifyPointerButton", {LeftButton, down}); }
    void SendKey(uint32_t key, bool down) override { Notify("NotifyKeyboardKeycode", {key, down}); }

private:
    // A cast of the monitor, in the remote desktop session: the stream's path.
    QString CastOfTheScreen()
    {
        // The session's id is read through the standard properties interface, and the reply wraps
        // it in a QDBusVariant, unwrapped below.
        const QDBusMessage id = Call(session, "org.freedesktop.DBus.Properties", "Get",
                                     {"org.gnome.Mutter.RemoteDesktop.Session", "SessionId"});
        if (id.type() != QDBusMessage::ReplyMessage || id.arguments().isEmpty())
            return QString();
        QVariantMap properties;
        properties["remote-desktop-session-id"] = id.arguments().first().value<QDBusVariant>().variant();
        // Passing the remote desktop session's id ties the new cast session to it.
        const QDBusMessage cast = CallOn("org.gnome.Mutter.ScreenCast", "/org/gnome/Mutter/ScreenCast",
                                         "org.gnome.Mutter.ScreenCast", "CreateSession", {properties});
        if (cast.type() != QDBusMessage::ReplyMessage || cast.arguments().isEmpty())
            return QString();
        const QString castSession = cast.arguments().first().value<QDBusObjectPath>().path();
        // mutter's one virtual monitor.
        const QDBusMessage recorded =
            CallOn("org.gnome.Mutter.ScreenCast", castSession, "org.gnome.Mutter.ScreenCast.Session",
                   "RecordMonitor", {QString(), QVariantMap()});
        if (recorded.type() != QDBusMessage::ReplyMessage || recorded.arguments().isEmpty())
            return QString();
        // Returns the stream's object path; each failed call above returns an empty string
        // instead, which keeps started false.
        return recorded.arguments().first().value<QDBusObjectPath>().path();
    }

    // Makes a blocking call on the bus. An error reply is logged and still returned, and callers
    // check its type.
    QDBusMessage CallOn(const QString& service, const QString& path, const QString& interface,
                        const QString& method, const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = bus.call(message);
        if (reply.type() == QDBusMessage::ErrorMessage)
            qWarning() << "DBG dbus" << method << reply.errorMessage();
        return reply;
    }
    QDBusMessage Call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {})
    {
        return CallOn(Service, path, interface, method, arguments);
    }
    void Notify(const QString& method, const QVariantList& arguments)
    {
        if (started)
            Call(session, "org.gnome.Mutter.RemoteDesktop.Session", method, arguments);
    }

    // The private connection opened in the constructor and dropped by name in the destructor.
    QDBusConnection bus;
    // The remote desktop session's object path; also the target of Start, Stop and each
    // notification.
    QString session;
    // The cast stream's path, given with each absolute pointer motion.
    QString stream;
    bool started = false;
};

} // namespace

std::unique_ptr<WaylandInput> MutterInput(QSize screen)
{
    return std::make_unique<Mutter>(screen);
}
