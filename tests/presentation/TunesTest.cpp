/*
 * Parses each tune's MIDI bytes and checks that it can loop: one tempo, whole bars and no note
 * past the end.
 */
#include "presentation/Tunes.hpp"

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/MidiReader.hpp"

using namespace eng;
using testing_midi::Parse;

TEST(Tunes, EachLoopsCleanlyOverWholeBarsAtItsTempo) {
  const auto tunes = MakeTunes();
  ASSERT_GE(tunes.size(), 2u);
  for (const AudioClip& c : tunes) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.isMusic());
    const auto f = Parse(c.midi);
    EXPECT_EQ(f.format, 1);
    ASSERT_EQ(size_t(f.tracks), f.track.size());
    ASSERT_GE(f.track.size(), 3u);
    ASSERT_EQ(f.track[0].tempos.size(), 1u);
    const uint32_t end = f.track[0].endTick;
    EXPECT_EQ(end % (4 * f.division), 0u) << "whole bars of four beats";
    size_t notes = 0;
    for (auto& t : f.track) {
      EXPECT_EQ(t.endTick, end) << "all tracks end together, so the loop is seamless";
      for (auto& n : t.notes) EXPECT_LE(n.off, end) << "no note runs over the loop";
      notes += t.notes.size();
    }
    EXPECT_GT(notes, 100u);
    // Ticks become beats, then seconds: 3840 ticks at 480 a beat are 8 beats, and at 500000
    // microseconds each they last 4 s. This holds because the tempo never changes.
    const double seconds = double(end) / f.division * f.track[0].tempos[0].second / 1e6;
    EXPECT_NEAR(c.musicSeconds, seconds, 0.01);
  }
  // Deterministic: made twice, the same bytes.
  EXPECT_EQ(MakeTunes()[0].midi, tunes[0].midi);
}
