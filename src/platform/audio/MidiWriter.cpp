/*
 * Events are gathered per track in call order, each with its absolute tick and a sort key, and are
 * only ordered and turned into delta times when Bytes writes the file. Note, Tempo, Program and
 * Control all go through Add, which builds that key. SplitMidiChunks does the reverse at chunk
 * level, checking each length against the bytes that remain.
 */
#include "platform/audio/MidiWriter.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// MIDI files store their fixed-size numbers with the high byte first.
void Put32(std::vector<uint8_t>& o, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) o.push_back(uint8_t(v >> s));
}
void Put16(std::vector<uint8_t>& o, uint16_t v) {
  o.push_back(uint8_t(v >> 8));
  o.push_back(uint8_t(v));
}
// Variable-length quantity: 7 bits a byte, high bit set on all but the last.
void PutVarLen(std::vector<uint8_t>& o, uint32_t v) {
  // Five groups of 7 bits cover 32 bits. They are collected low group first and written backwards:
  // 480 becomes 0x60, then 0x83, and goes out as 83 60.
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7f;
  while (v >>= 7) buf[n++] = uint8_t(0x80 | (v & 0x7f));
  while (n) o.push_back(buf[--n]);
}
// Data bytes must stay below 0x80, since a set high bit marks a status byte.
uint8_t Clamp7(int v) { return uint8_t(std::clamp(v, 0, 127)); }
uint8_t Chan(int c) { return uint8_t(std::clamp(c, 0, 15)); }
}  // namespace

int MidiWriter::AddTrack(const std::string& name) {
  tracks_.push_back(Track{name, {}});
  return int(tracks_.size()) - 1;
}

void MidiWriter::Add(int track, uint32_t tick, int order, std::vector<uint8_t> data) {
  if (track < 0 || track >= int(tracks_.size())) return;
  // The kind of event outranks the insertion number: order 2 with serial 7 gives 2000007, ahead of
  // anything of order 3. This holds while serial_ stays below 1000000.
  tracks_[track].events.push_back(Event{tick, order * 1000000 + serial_++, std::move(data)});
}

void MidiWriter::Tempo(int track, uint32_t tick, double bpm) {
  // Tempo is stored as microseconds per quarter note in three bytes: 120 bpm gives 500000, written
  // as 07 a1 20.
  const uint32_t usPerQuarter = uint32_t(std::lround(60000000.0 / std::max(bpm, 1.0)));
  Add(track, tick, 0,
      {0xff, 0x51, 0x03, uint8_t(usPerQuarter >> 16), uint8_t(usPerQuarter >> 8), uint8_t(usPerQuarter)});
}

void MidiWriter::Program(int track, uint32_t tick, int channel, int program) {
  Add(track, tick, 1, {uint8_t(0xc0 | Chan(channel)), Clamp7(program)});
}

void MidiWriter::Control(int track, uint32_t tick, int channel, int controller, int value) {
  Add(track, tick, 1, {uint8_t(0xb0 | Chan(channel)), Clamp7(controller), Clamp7(value)});
}

// Velocity is held at 1 or more because a note-on with velocity 0 means note-off.
void MidiWriter::Note(int track, uint32_t tick, uint32_t length, int channel, int key, int velocity) {
  // Offs sort before ons at the same tick, so repeated notes retrigger.
  Add(track, tick, 3, {uint8_t(0x90 | Chan(channel)), Clamp7(key), uint8_t(std::clamp(velocity, 1, 127))});
  // At least one tick long: with length 0 the off would sort ahead of its own on and leave the
  // note sounding.
  Add(track, tick + std::max<uint32_t>(length, 1), 2, {uint8_t(0x80 | Chan(channel)), Clamp7(key), 0});
}

std::vector<uint8_t> MidiWriter::Bytes() const {
  // Made with its first bytes: GCC 12 takes an insert into the empty vector for an overflow.
  std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
  Put32(out, 6);
  Put16(out, 1);  // format 1: simultaneous tracks
  Put16(out, uint16_t(tracks_.size()));
  Put16(out, uint16_t(division_));
  for (const Track& t : tracks_) {
    // Sorting a copy leaves the writer unchanged, so events can still be added after a call.
    std::vector<Event> ev = t.events;
    std::stable_sort(ev.begin(), ev.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    // The track is built apart because its byte count has to be written before it.
    std::vector<uint8_t> body;
    // Track name first.
    PutVarLen(body, 0);
    body.insert(body.end(), {0xff, 0x03});
    PutVarLen(body, uint32_t(t.name.size()));
    body.insert(body.end(), t.name.begin(), t.name.end());
    uint32_t now = 0;
    for (const Event& e : ev) {
      // Events at ticks 0, 480 and 480 get deltas 0, 480 and 0. Without the sort this unsigned
      // subtraction could wrap.
      PutVarLen(body, e.tick - now);
      now = e.tick;
      body.insert(body.end(), e.data.begin(), e.data.end());
    }
    PutVarLen(body, end_ > now ? end_ - now : 0);
    body.insert(body.end(), {0xff, 0x2f, 0x00});  // end of track
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    Put32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

bool SplitMidiChunks(const std::vector<uint8_t>& bytes, std::vector<MidiChunk>& out, std::string& error) {
  out.clear();
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 8) {
      error = "truncated chunk header at byte " + std::to_string(at);
      return false;
    }
    MidiChunk c;
    c.type.assign(bytes.begin() + at, bytes.begin() + at + 4);
    const uint32_t len = uint32_t(bytes[at + 4]) << 24 | uint32_t(bytes[at + 5]) << 16 | uint32_t(bytes[at + 6]) << 8 |
                         uint32_t(bytes[at + 7]);
    at += 8;
    // Comparing with what remains, rather than adding len to at, cannot overflow. On failure, out
    // keeps the chunks read before this one.
    if (len > bytes.size() - at) {
      error = "chunk '" + c.type + "' at byte " + std::to_string(at - 8) + " claims " + std::to_string(len) +
              " bytes, only " + std::to_string(bytes.size() - at) + " remain";
      return false;
    }
    c.data.assign(bytes.begin() + at, bytes.begin() + at + len);
    at += len;
    out.push_back(std::move(c));
  }
  return true;
}

}  // namespace eng
