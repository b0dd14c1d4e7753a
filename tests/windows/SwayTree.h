#pragma once
// What sway shows of the program's windows, as its own socket ($SWAYSOCK) tells them
// (swaymsg -t get_tree), and sway commands. Usable from the operator's thread.
#include <QRect>
#include <QString>
#include <optional>

struct SwayWindow
{
    bool floating = false;
    QRect outer;   // with sway's border and title bar, on the screen (however sway tells them)
    QRect content; // the window's own area, on the screen
    bool focused = false;
    int stacked = -1; // among the floating windows of its workspace, the higher the nearer the front
};

// The window of this program titled `title`, if sway shows one.
std::optional<SwayWindow> SwayWindowTitled(const QString& title);

// Runs a sway command; true when sway carried it out.
bool SwayCommand(const QString& command);
