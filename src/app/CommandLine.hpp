#pragma once
// The digduel command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/TapScript.hpp"

struct CommandLine {
  bool help = false;
  bool version = false;
  std::string dataDir;                 // --data-dir; empty: the default search
  std::optional<uint64_t> seed;        // --seed
  std::string scene;                   // --scene; empty: the default start scene
  int width = 540, height = 960;       // --window WxH
  std::string screenshot;              // --screenshot FILE.png; empty: open the window
  int frames = 60;                     // --frames, with --screenshot
  std::vector<std::string> tapTexts;   // --tap X,Y@FRAME, with --screenshot (checked once the window size is known)
  std::vector<eng::ScriptedTap> taps;  // the parsed taps
  std::string exportSounds;            // --export-sounds DIR: write the game's sounds and tunes there
  // --report-start[=exit]: print the start's phases and the time of the first
  // frame shown (and, with "exit", stop there).
  bool reportStart = false, exitAfterStart = false;

  // Reads argv (without the program name). False with a one-line message on
  // an unknown option or a bad or missing value.
  bool Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};
