#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/audio/MidiWriter.hpp"
#include "platform/audio/Tunes.hpp"

using namespace eng;

namespace {

// A small independent reader of what the writer promises: a format 1 file,
// each track a sequence of (delta, event) ending in one end-of-track meta.
struct ParsedNote {
  uint32_t on, off;
  int channel, key;
};
struct ParsedTrack {
  uint32_t endTick = 0;
  std::string name;
  std::vector<ParsedNote> notes;
  std::vector<std::pair<uint32_t, uint32_t>> tempos;  // tick, microseconds a beat
  int programs = 0;
  std::string error;
};

ParsedTrack ParseTrack(const std::vector<uint8_t>& d) {
  ParsedTrack t;
  size_t i = 0;
  uint32_t tick = 0;
  uint8_t status = 0;
  std::map<std::pair<int, int>, uint32_t> open;
  auto varlen = [&](uint32_t& v) {
    v = 0;
    for (int n = 0; n < 4; ++n) {
      if (i >= d.size()) return false;
      const uint8_t b = d[i++];
      v = (v << 7) | (b & 0x7f);
      if (!(b & 0x80)) return true;
    }
    return false;
  };
  bool ended = false;
  while (i < d.size()) {
    if (ended) {
      t.error = "bytes after end of track";
      return t;
    }
    uint32_t delta;
    if (!varlen(delta)) {
      t.error = "bad delta";
      return t;
    }
    tick += delta;
    if (i >= d.size()) {
      t.error = "missing event";
      return t;
    }
    uint8_t b = d[i];
    if (b & 0x80) status = d[i++];  // else running status
    if (status == 0xff) {
      if (i >= d.size()) break;
      const uint8_t type = d[i++];
      uint32_t len;
      if (!varlen(len) || i + len > d.size()) {
        t.error = "bad meta length";
        return t;
      }
      if (type == 0x2f) ended = true, t.endTick = tick;
      if (type == 0x03) t.name.assign(d.begin() + i, d.begin() + i + len);
      if (type == 0x51 && len == 3) t.tempos.push_back({tick, uint32_t(d[i]) << 16 | uint32_t(d[i + 1]) << 8 | d[i + 2]});
      i += len;
      status = 0;
      continue;
    }
    const int kind = status & 0xf0, ch = status & 0x0f;
    const int dataBytes = (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
    if (kind < 0x80 || i + dataBytes > d.size()) {
      t.error = "bad channel event";
      return t;
    }
    const int a = d[i], v = dataBytes == 2 ? d[i + 1] : 0;
    i += dataBytes;
    if (a > 127 || v > 127) {
      t.error = "data byte above 127";
      return t;
    }
    if (kind == 0xc0) t.programs++;
    if (kind == 0x90 && v > 0) {
      if (open.count({ch, a})) {
        t.error = "note on while the same note sounds";
        return t;
      }
      open[{ch, a}] = tick;
    } else if (kind == 0x80 || (kind == 0x90 && v == 0)) {
      auto it = open.find({ch, a});
      if (it == open.end()) {
        t.error = "note off without note on";
        return t;
      }
      t.notes.push_back({it->second, tick, ch, a});
      open.erase(it);
    }
  }
  if (!ended) t.error = "no end of track";
  if (!open.empty()) t.error = "notes left sounding";
  return t;
}

struct ParsedFile {
  int format = -1, tracks = -1, division = -1;
  std::vector<ParsedTrack> track;
};

ParsedFile Parse(const std::vector<uint8_t>& bytes) {
  std::vector<MidiChunk> chunks;
  std::string err;
  ParsedFile f;
  EXPECT_TRUE(SplitMidiChunks(bytes, chunks, err)) << err;
  if (chunks.empty()) return f;
  EXPECT_EQ(chunks[0].type, "MThd");
  EXPECT_EQ(chunks[0].data.size(), 6u);
  if (chunks[0].data.size() != 6) return f;
  auto u16 = [&](int at) { return int(chunks[0].data[at]) << 8 | chunks[0].data[at + 1]; };
  f.format = u16(0), f.tracks = u16(2), f.division = u16(4);
  for (size_t c = 1; c < chunks.size(); ++c) {
    EXPECT_EQ(chunks[c].type, "MTrk");
    f.track.push_back(ParseTrack(chunks[c].data));
    EXPECT_EQ(f.track.back().error, "") << "track " << c - 1;
  }
  return f;
}

}  // namespace

TEST(MidiWriter, WritesAWellFormedFileThatReadsBack) {
  MidiWriter w(96);
  const int t0 = w.AddTrack("Song");
  w.Tempo(t0, 0, 125);  // 480000 us a beat
  const int t1 = w.AddTrack("Lead");
  w.Program(t1, 0, 2, 73);
  w.Note(t1, 0, 48, 2, 60, 100);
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
  bytes.resize(bytes.size() - 2);
  std::vector<MidiChunk> chunks;
  std::string err;
  EXPECT_FALSE(SplitMidiChunks(bytes, chunks, err));
  EXPECT_NE(err.find("MTrk"), std::string::npos) << err;
  bytes.resize(3);
  EXPECT_FALSE(SplitMidiChunks(bytes, chunks, err));
  EXPECT_NE(err.find("byte 0"), std::string::npos) << err;
}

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
    const double seconds = double(end) / f.division * f.track[0].tempos[0].second / 1e6;
    EXPECT_NEAR(c.musicSeconds, seconds, 0.01);
  }
  // Deterministic: made twice, the same bytes.
  EXPECT_EQ(MakeTunes()[0].midi, tunes[0].midi);
}
