#include "platform/widgets/WindowFrame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <map>

#if KVR_X11
#include "platform/widgets/X11Connection.h"
#include "platform/widgets/XcbReply.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <set>
#include <xcb/xcb.h>
#endif

namespace widgets {

namespace {

// What this session has seen of the window manager's frames: the first frame it gave a
// window of each kind (Qt::WindowType), and the first of all.
struct GivenFrames
{
    std::map<int, QMargins> byKind;
    std::optional<QMargins> first;

    std::optional<QMargins> For(const QWidget* window) const
    {
        const auto found = byKind.find(int(window->windowType()));
        return found != byKind.end() ? found->second : first;
    }
};

GivenFrames& Given()
{
    static GivenFrames given;
    return given;
}

#if KVR_X11

// A window manager that offers the estimate answers at once, within a few milliseconds;
// one that promises it and does not answer holds the first showing no longer than this, and
// is not asked again in the session, unless its answer comes late after all.
constexpr qint64 AnswerBoundMs = 20;
bool unanswered = false;

xcb_atom_t Atom(xcb_connection_t* x, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, false, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

XcbReply<xcb_get_property_reply_t> Property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name,
                                            xcb_atom_t type, uint32_t longs)
{
    return XcbReply<xcb_get_property_reply_t>(
        xcb_get_property_reply(x, xcb_get_property(x, false, window, name, type, 0, longs), nullptr));
}

// Whether the window manager running on `root` lists `atom` among what it does.
bool Offers(xcb_connection_t* x, xcb_window_t root, xcb_atom_t atom)
{
    const auto reply = Property(x, root, Atom(x, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

std::optional<QMargins> Extents(xcb_connection_t* x, xcb_window_t window, xcb_atom_t extents)
{
    const auto reply = Property(x, window, extents, XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // Left, right, top, bottom.
    return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
}

// What the X server tells the program's windows of their frames, seen before Qt sees it.
// - Qt brings a widget's record of its frame up to date only when the window moves or is
//   resized, and a window manager may put the window into its frame, or tell the frame's
//   extents, after both: each window is told of each such change (FrameChangedEvent).
// - Answering, openbox also sends the window a notice of a place it is not at (the frame of
//   its estimate at the screen's corner); Qt would take it for the window's place once the
//   window is shown. Such notices, until the window is mapped, are dropped.
class FrameNotices : public QObject, public QAbstractNativeEventFilter
{
public:
    using QObject::QObject;

    static FrameNotices& Instance(xcb_connection_t* x)
    {
        static QPointer<FrameNotices> installed;
        if (!installed) {
            installed = new FrameNotices(qApp);
            installed->extents = Atom(x, "_NET_FRAME_EXTENTS");
            qApp->installNativeEventFilter(installed);
        }
        return *installed;
    }

    std::set<xcb_window_t> asked;          // until they are mapped
    std::set<xcb_window_t> unansweredOnes; // asked, not answered in time, not mapped yet

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
            asked.erase(window);
            unansweredOnes.erase(window);
            return false;
        }
        case XCB_CONFIGURE_NOTIFY:
            // Sent by another client, not the X server.
            return (event->response_type & 0x80) &&
                   asked.count(reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window);
        case XCB_REPARENT_NOTIFY:
            Tell(reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window);
            return false;
        case XCB_PROPERTY_NOTIFY:
            if (const auto* notice = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                notice->atom == extents) {
                // The answer to a request before the window was shown: late, but it answers.
                if (unansweredOnes.erase(notice->window) && notice->state == XCB_PROPERTY_NEW_VALUE)
                    unanswered = false;
                Tell(notice->window);
            }
            return false;
        default:
            return false;
        }
    }

private:
    // Posted, so that the window reads its frame once Qt has taken the notice in.
    static void Tell(xcb_window_t window)
    {
        if (QWidget* widget = QWidget::find(WId(window)))
            QCoreApplication::postEvent(widget, new QEvent(FrameChangedEvent()));
    }

    xcb_atom_t extents = XCB_ATOM_NONE;
};

// The window manager's own estimate for this window, from its type and hints, asked as the
// desktop standard lets a window not yet shown ask it.
std::optional<QMargins> AskWindowManager(xcb_connection_t* x, xcb_window_t window)
{
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
    if (!geometry)
        return std::nullopt;
    const xcb_window_t root = geometry->root;
    const xcb_atom_t request = Atom(x, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(x, "_NET_FRAME_EXTENTS");
    if (unanswered || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !Offers(x, root, request))
        return std::nullopt;
    FrameNotices::Instance(x).asked.insert(window);
    // What an earlier frame left there is not the answer.
    xcb_delete_property(x, window, extents);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(x, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x);
    QElapsedTimer waited;
    waited.start();
    do {
        if (const std::optional<QMargins> frame = Extents(x, window, extents))
            return frame;
        QThread::msleep(1);
    } while (waited.elapsed() < AnswerBoundMs);
    unanswered = true;
    FrameNotices::Instance(x).unansweredOnes.insert(window);
    return std::nullopt;
}

#endif // KVR_X11

} // namespace

std::optional<QMargins> ExpectedFrame(QWidget* window)
{
    const WId id = window->winId(); // made now, so that the platform knows the window
#if KVR_X11
    if (xcb_connection_t* x = XcbConnection()) {
        FrameNotices::Instance(x);
        if (const std::optional<QMargins> answered = AskWindowManager(x, xcb_window_t(id)))
            return answered;
        return Given().For(window);
    }
#endif
    if (const QWindow* handle = window->windowHandle())
        if (const QMargins frame = handle->frameMargins(); !frame.isNull())
            return frame;
    return Given().For(window);
}

QEvent::Type FrameChangedEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void FrameGiven(const QWidget* window, const QMargins& frame)
{
    GivenFrames& given = Given();
    given.byKind.try_emplace(int(window->windowType()), frame);
    if (!given.first)
        given.first = frame;
}

} // namespace widgets
