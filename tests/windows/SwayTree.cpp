/*
 * Reads sway's tree and runs sway commands by starting swaymsg and parsing its JSON output; a
 * timeout or unreadable output yields an empty document, which callers see as no window or a
 * failed command. Find walks the tiled children depth first and then the floating ones, carrying
 * down whether the subtree is floating and the node's index among its parent's floating nodes.
 */
#include "tests/windows/SwayTree.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// Bound for sway's answer, so that a broken compositor fails rather than hangs.
constexpr int AnswerBound = 20000;

QJsonDocument Ask(const QStringList& arguments)
{
    QProcess swaymsg;
    swaymsg.start("swaymsg", arguments);
    if (!swaymsg.waitForFinished(AnswerBound))
        return {};
    return QJsonDocument::fromJson(swaymsg.readAllStandardOutput());
}

QRect RectOf(const QJsonValue& value)
{
    const QJsonObject r = value.toObject();
    return QRect(r["x"].toInt(), r["y"].toInt(), r["width"].toInt(), r["height"].toInt());
}

std::optional<SwayWindow> Find(const QJsonObject& node, const QString& title, bool floating, int stacked)
{
    // The pid must be this process's, so another program's window with the same title is skipped.
    if (node["name"].toString() == title && node["pid"].toInt() == QCoreApplication::applicationPid()) {
        SwayWindow window;
        window.floating = floating;
        window.outer = RectOf(node["rect"]);
        // window_rect is relative to the container, so it is moved by the outer rectangle's
        // corner.
        window.content = RectOf(node["window_rect"]).translated(window.outer.topLeft());
        window.focused = node["focused"].toBool();
        // A floating window's title bar is in its rectangle until sway lays the window out again,
        // then in a rectangle of its own.
        if (const QRect title = RectOf(node["deco_rect"]); floating && !title.isEmpty())
            window.outer = window.outer.united(title);
        window.stacked = stacked;
        return window;
    }
    for (const QJsonValue child : node["nodes"].toArray())
        if (auto found = Find(child.toObject(), title, floating, stacked))
            return found;
    const QJsonArray floatingNodes = node["floating_nodes"].toArray();
    // The index in floating_nodes becomes `stacked`; later entries sit nearer the front.
    for (int i = 0; i < floatingNodes.size(); ++i)
        if (auto found = Find(floatingNodes[i].toObject(), title, true, i))
            return found;
    return std::nullopt;
}

} // namespace

std::optional<SwayWindow> SwayWindowTitled(const QString& title)
{
    return Find(Ask({"-t", "get_tree"}).object(), title, false, -1);
}

bool SwayCommand(const QString& command)
{
    const QJsonArray results = Ask({command}).array();
    // An empty array, as after a timeout, counts as failure; every command in the reply must
    // report success.
    if (results.isEmpty())
        return false;
    for (const QJsonValue result : results)
        if (!result.toObject()["success"].toBool())
            return false;
    return true;
}
