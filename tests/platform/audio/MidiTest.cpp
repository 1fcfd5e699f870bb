/*
 * Writes small files with MidiWriter and reads them back through Parse, then cuts a file short to
 * see what SplitMidiChunks reports.
 */
#include <gtest/gtest.h>

#include "MidiReader.hpp"
#include "platform/audio/MidiWriter.hpp"

using namespace eng;
using testing_midi::Parse;

TEST(MidiWriter, WritesAWellFormedFileThatReadsBack) {
  MidiWriter w(96);
  const int t0 = w.AddTrack("Song");
  w.Tempo(t0, 0, 125);  // 480000 us a beat
  const int t1 = w.AddTrack("Lead");
  w.Program(t1, 0, 2, 73);
  w.Note(t1, 0, 48, 2, 60, 100);
  // The first note ends on tick 48, where this one begins. The off must be written before the on,
  // or ParseTrack reports a note on while the same note sounds.
  w.Note(t1, 48, 48, 2, 60, 100);       // the same key again, right after
  w.Note(t1, 20000, 300000, 2, 64, 90); // a delta and a length needing 3-byte lengths
  w.SetEnd(400000);
  const auto f = Parse(w.Bytes());
  EXPECT_EQ(f.format, 1);
  ASSERT_EQ(f.tracks, 2);
  ASSERT_EQ(f.track.size(), 2u);
  EXPECT_EQ(f.division, 96);
  EXPECT_EQ(f.track[0].name, "Song");
  ASSERT_EQ(f.track[0].tempos.size(), 1u);
  EXPECT_EQ(f.track[0].tempos[0].second, 480000u);
  EXPECT_EQ(f.track[1].programs, 1);
  ASSERT_EQ(f.track[1].notes.size(), 3u);
  EXPECT_EQ(f.track[1].notes[0].on, 0u);
  EXPECT_EQ(f.track[1].notes[0].off, 48u);
  EXPECT_EQ(f.track[1].notes[1].on, 48u);
  EXPECT_EQ(f.track[1].notes[2].on, 20000u);
  EXPECT_EQ(f.track[1].notes[2].off, 320000u);
  EXPECT_EQ(f.track[1].notes[2].channel, 2);
  for (auto& t : f.track) EXPECT_EQ(t.endTick, 400000u) << "every track ends on the loop point";
}

TEST(MidiWriter, ChunkSplitterNamesATruncatedChunk) {
  MidiWriter w;
  w.AddTrack("x");
  auto bytes = w.Bytes();
  // The last chunk now declares two bytes more than are there.
  bytes.resize(bytes.size() - 2);
  std::vector<MidiChunk> chunks;
  std::string err;
  EXPECT_FALSE(SplitMidiChunks(bytes, chunks, err));
  EXPECT_NE(err.find("MTrk"), std::string::npos) << err;
  // Three bytes cannot hold even a chunk's four-letter type, so the error names the place, byte 0,
  // instead of a type.
  bytes.resize(3);
  EXPECT_FALSE(SplitMidiChunks(bytes, chunks, err));
  EXPECT_NE(err.find("byte 0"), std::string::npos) << err;
}
