/*
 * Parse splits the bytes into chunks, reads the header from the first and hands the others to
 * ParseTrack, which sums deltas into absolute ticks and pairs each note-on with its note-off.
 * ParseTrack reports a fault as text in the track's error, and Parse turns that into a failure of
 * the calling test. The splitting is the library's own SplitMidiChunks, so only the events are
 * read independently.
 */
#pragma once
// Reads back a Standard MIDI File for the tests of the MIDI writer and of the
// game's tunes.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/MidiWriter.hpp"

namespace testing_midi {

using eng::MidiChunk;
using eng::SplitMidiChunks;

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
  // Empty for a well-formed track; otherwise the other fields may hold only what was read before
  // the fault.
  std::string error;
};

inline ParsedTrack ParseTrack(const std::vector<uint8_t>& d) {
  ParsedTrack t;
  size_t i = 0;
  uint32_t tick = 0;
  uint8_t status = 0;
  std::map<std::pair<int, int>, uint32_t> open;
  // Reads seven bits a byte, highest first, while the top bit is set, and fails after four bytes
  // or at the end of the data. The bytes 81 9c 20 (hex) give 1, then 156, then 20000.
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
      // Running status does not carry over a meta event: a data byte straight after one gives kind
      // 0 and is refused below.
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
    // A note-on with velocity 0 counts as a note-off. The open map holds one start for each
    // channel and key, so a second note-on before the off is an error.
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
      // Notes are stored as they end, so the list is ordered by off tick, not by on tick.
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

inline ParsedFile Parse(const std::vector<uint8_t>& bytes) {
  std::vector<MidiChunk> chunks;
  std::string err;
  ParsedFile f;
  EXPECT_TRUE(SplitMidiChunks(bytes, chunks, err)) << err;
  // A failed EXPECT does not return, so this guards the reads of chunk 0.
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

}  // namespace testing_midi
