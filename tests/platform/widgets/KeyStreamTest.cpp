// The key stream, as the held-key rule asks it: what the keyboard said of an event Qt delivers,
// and of a copy of a delivered event that a control hands on, however many events Qt delivered
// in between (the rule's own behaviour: HeldKeysTest.cpp).
#include "platform/widgets/KeyStream.h"

#include <QKeyEvent>
#include <array>
#include <gtest/gtest.h>
#include <optional>

using widgets::KeyStream;

namespace {

// What the stream says of a key event Qt delivers, or of a copy of one.
std::optional<KeyStream::Said> Of(KeyStream& stream, QEvent::Type type, KeyStream::Code code,
                                  KeyStream::Time time)
{
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, code, 0, 0);
    event.setTimestamp(time);
    return stream.Of(event);
}

} // namespace

// Enter goes down, repeats once and comes up; Qt delivers the three. A control hands on a copy
// of each, at once or after Qt delivered 100 events more (another key typed meanwhile): each
// copy is what its original was, a press of its own, a repeat, the stroke's release.
TEST(KeyStream, ACopyOfADeliveredEventIsWhatTheKeyboardSaidOfTheOriginal)
{
    const KeyStream::Code enter = 36, letter = 38;
    for (const int between : {0, 100}) {
        SCOPED_TRACE(between);
        KeyStream stream;
        stream.Pressed(enter, 10);
        stream.Pressed(enter, 11);
        stream.Released(enter, 12);
        // What the stream says of Enter's press, repeat and release.
        const auto ofEnter = [&] {
            return std::array{Of(stream, QEvent::KeyPress, enter, 10),
                              Of(stream, QEvent::KeyPress, enter, 11),
                              Of(stream, QEvent::KeyRelease, enter, 12)};
        };
        const auto originals = ofEnter();
        for (KeyStream::Time time = 100; time < KeyStream::Time(100 + between); time += 2) {
            stream.Pressed(letter, time);
            stream.Released(letter, time + 1);
            ASSERT_TRUE(Of(stream, QEvent::KeyPress, letter, time));
            ASSERT_TRUE(Of(stream, QEvent::KeyRelease, letter, time + 1));
        }

        const auto copies = ofEnter();
        for (size_t i = 0; i < copies.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(originals[i] && copies[i]);
            EXPECT_EQ(originals[i]->repeat, i == 1) << "the repeat";
            EXPECT_EQ(copies[i]->repeat, originals[i]->repeat);
            EXPECT_EQ(copies[i]->stroke, originals[0]->stroke);
        }
    }
}
