#pragma once
// Writes Standard MIDI Files (format 1): a tempo track plus one track per
// instrument. Times are in ticks of the file's division.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class MidiWriter {
 public:
  explicit MidiWriter(int ticksPerQuarter = 480) : division_(ticksPerQuarter) {}

  int division() const { return division_; }
  // Starts a new track and returns its index; track 0 carries tempo and name.
  int AddTrack(const std::string& name);
  void Tempo(int track, uint32_t tick, double bpm);
  void Program(int track, uint32_t tick, int channel, int program);
  void Control(int track, uint32_t tick, int channel, int controller, int value);
  // A note from tick for length ticks (velocity 1..127).
  void Note(int track, uint32_t tick, uint32_t length, int channel, int key, int velocity);
  // Every track ends at this tick (for a clean loop), or at its last event
  // when that is later.
  void SetEnd(uint32_t tick) { end_ = tick; }

  std::vector<uint8_t> Bytes() const;
  size_t trackCount() const { return tracks_.size(); }

 private:
  struct Event {
    uint32_t tick;
    int order;  // note-offs before note-ons at one tick, then insertion order
    std::vector<uint8_t> data;
  };
  struct Track {
    std::string name;
    std::vector<Event> events;
  };
  void Add(int track, uint32_t tick, int order, std::vector<uint8_t> data);
  int division_;
  uint32_t end_ = 0;
  int serial_ = 0;
  std::vector<Track> tracks_;
};

// Reads back a file's chunks (used by tests and to check what we write).
struct MidiChunk {
  std::string type;
  std::vector<uint8_t> data;
};
// Splits a file into chunks; false (and a message naming the offset) when a
// chunk runs past the end.
bool SplitMidiChunks(const std::vector<uint8_t>& bytes, std::vector<MidiChunk>& out, std::string& error);

}  // namespace eng
