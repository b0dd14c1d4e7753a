#pragma once
// An X server's reply, as xcb hands it: the caller frees it, which this does. Only xcb is
// needed, so that helper programs without Qt use it too.
//
//     const XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(x, cookie, nullptr));
#include <cstdlib>
#include <memory>

struct XcbFree
{
    void operator()(void* reply) const { std::free(reply); }
};
template <class T> using XcbReply = std::unique_ptr<T, XcbFree>;
