/*
 * Turns the program's arguments into the fields of a CommandLine and holds the help text that
 * describes them. Parse walks the arguments once, checks each value as it meets it and stores it
 * in a field; a value that is refused leaves a one-line message in error and ends the parse with
 * false. Rules that involve several options, and the reading of the taps, wait until the walk is
 * over, so the order of options does not matter to them. Fields set before a failure keep their
 * new values, so they mean something only after true.
 */
#include "app/CommandLine.hpp"

#include "app/InputText.hpp"
#include "app/sim/SimOptions.hpp"

namespace {

// A width and height, each from 64 to 8192, written without signs.
bool Size(const std::string& s, int& w, int& h) {
  // Splits at the first x of either case: "540x960" gives "540" and "960", while "x960" leaves an
  // empty width, which is refused.
  size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  const std::string ws = s.substr(0, x), hs = s.substr(x + 1);
  // Signs are turned away here, before the number is read, so "+540x960" fails although 540 is in
  // range.
  auto unsignedWhole = [](const std::string& t, int& out) {
    return !t.empty() && t[0] != '+' && t[0] != '-' && InputText::Whole(t, 64, 8192, out) == InputText::Read::Ok;
  };
  // The width may already be written when the height is refused, so the caller passes locals and
  // copies them only on success.
  return unsignedWhole(ws, w) && unsignedWhole(hs, h);
}

}  // namespace

const char* CommandLine::Usage() {
  // The limits quoted here (64 to 8192, 1 to 100000) are written again in the checks and messages
  // of Parse; change them together.
  return "usage: digduel [--data-dir DIR] [--seed N] [--scene NAME] [--window WxH] [--report-start[=exit]]\n"
         "       digduel --screenshot FILE.png [--scene NAME] [--frames N] [--window WxH] [--tap X,Y@FRAME ...]\n"
         "       digduel --replay FILE [--fast] [--data-dir DIR] [--window WxH] [--screenshot FILE.png [--frames N]]\n"
         "       digduel --export-sounds DIR\n"
         "       digduel sim ...\n"
         "       digduel --help | --version\n"
         "\n"
         "  --help              show this help\n"
         "  --version           show the version\n"
         "  --data-dir DIR      keep saves and screenshots in DIR, made when missing (else $DIGDUEL_DATA_DIR,\n"
         "                      else $XDG_DATA_HOME/digduel, else ~/.local/share/digduel); it must be writable\n"
         "                      and used by no other digduel\n"
         "  --seed N            seed of the random source, 0 to 18446744073709551615 (default: from\n"
         "                      the clock; 1 with --screenshot)\n"
         "  --scene NAME        start in the scene NAME (default: \"Map\", the level map)\n"
         "  --window WxH        window size in pixels, 64 to 8192 each (default 540x960)\n"
         "  --screenshot FILE   run without a display for N frames and write the last one as a PNG (on a fresh\n"
         "                      save folder, removed at exit, unless --data-dir is given)\n"
         "  --frames N          frames to run for --screenshot, 1 to 100000 (default 60)\n"
         "  --tap X,Y@FRAME     with --screenshot: tap window pixel X,Y (origin top-left) on frame FRAME\n"
         "  --replay FILE       play a replay written by digduel sim --record in the window;\n"
         "                      with --screenshot, its picture at frame N\n"
         "  --fast              with --replay: one frame per drawn frame, as fast as the window draws\n"
         "  --export-sounds DIR write every sound effect of the game as DIR/NAME.wav and every tune as\n"
         "                      DIR/NAME.mid, to listen to them\n"
         "  --report-start      print when each phase of the start ended and when the first frame was shown\n"
         "                      (in the window, or drawn offscreen with --screenshot), in ms since start;\n"
         "                      --report-start=exit stops there (with --screenshot, no picture is written)\n"
         "\n"
         "In the window: Esc pauses (where the scene allows), F11 full screen, F12 screenshot.\n"
         "DIGDUEL_RENDERER=software or gpu chooses how the window draws (default: the GPU when the machine\n"
         "has a graphics device, else SDL's software renderer, which loads no GL driver).\n";
}

// The first element must already be an option, not the program's name, which would be refused as
// unknown. When an option is repeated the last value wins, except that taps add up.
bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  bool framesGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string opt = args[i];
    std::string value;
    bool inlineValue = false;
    if (opt.rfind("--", 0) == 0) {
      // Only the first equals sign splits, so "--data-dir=a=b" gives the value "a=b".
      if (size_t eq = opt.find('='); eq != std::string::npos) {
        value = opt.substr(eq + 1);
        opt = opt.substr(0, eq);
        inlineValue = true;
      }
    }
    // Fetches the option's value, either the inline one or the next argument. Advancing i keeps
    // the loop from reading that argument as an option; it is taken even if it starts with dashes.
    // An inline value may be empty, as in "--scene=", so callers check for that themselves.
    auto take = [&](const char* what) {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) {
        error = opt + " needs " + what;
        return false;
      }
      value = args[++i];
      return true;
    };
    // Refuses forms such as "--version=2" instead of silently dropping the value.
    auto noValue = [&] {
      if (!inlineValue) return true;
      error = opt + " takes no value";
      return false;
    };
    if (opt == "--help" || opt == "-h") {
      if (!noValue()) return false;
      // The walk goes on after this, so a bad option later still makes the parse fail.
      help = true;
    } else if (opt == "--version") {
      if (!noValue()) return false;
      version = true;
    } else if (opt == "--data-dir") {
      if (!take("a folder")) return false;
      if (value.empty()) return error = "--data-dir needs a folder, not an empty name", false;
      dataDir = value;
    } else if (opt == "--seed") {
      if (!take("a whole number")) return false;
      uint64_t s = 0;
      std::string rule;
      // On failure rule holds the wording of what was expected, which completes the message.
      if (!SimOptions::ReadSeed(value, s, rule))
        return error = "bad --seed value '" + InputText::Shown(value) + "': expected " + rule, false;
      seed = s;
    } else if (opt == "--scene") {
      if (!take("a scene name")) return false;
      if (value.empty()) return error = "--scene needs a scene name", false;
      scene = value;
    } else if (opt == "--window") {
      if (!take("a size WxH")) return false;
      int w = 0, h = 0;
      if (!Size(value, w, h))
        return error = "bad --window value '" + InputText::Shown(value) + "': expected WxH, each from 64 to 8192", false;
      width = w;
      height = h;
    } else if (opt == "--screenshot") {
      if (!take("a file name")) return false;
      if (value.empty()) return error = "--screenshot needs a file name", false;
      screenshot = value;
    } else if (opt == "--frames") {
      if (!take("a number of frames")) return false;
      int n = 0;
      if (value.empty() || value[0] == '+' || InputText::Whole(value, 1, 100000, n) != InputText::Read::Ok)
        return error = "bad --frames value '" + InputText::Shown(value) + "': expected a whole number from 1 to 100000",
               false;
      frames = n;
      // Remembered separately because the value of frames alone cannot tell a given number from
      // the default.
      framesGiven = true;
    } else if (opt == "--export-sounds") {
      if (!take("a folder")) return false;
      if (value.empty()) return error = "--export-sounds needs a folder, not an empty name", false;
      exportSounds = value;
    } else if (opt == "--report-start") {
      // The value is accepted only inline: in "--report-start exit" the second word is read as an
      // option of its own and refused.
      if (inlineValue && value != "exit")
        return error = "bad --report-start value '" + InputText::Shown(value) + "': expected none or exit", false;
      reportStart = true;
      // Any inline value that gets here is "exit", so its presence is enough.
      exitAfterStart = inlineValue;
    } else if (opt == "--tap") {
      if (!take("X,Y@FRAME")) return false;
      tapTexts.push_back(value);
    } else {
      // Shows args[i] rather than opt, which has lost any "=value" part.
      error = "unknown option '" + InputText::Shown(args[i]) + "'";
      return false;
    }
  }
  if (screenshot.empty() && framesGiven) return error = "--frames works only with --screenshot", false;
  if (screenshot.empty() && !tapTexts.empty()) return error = "--tap works only with --screenshot", false;
  for (auto& t : tapTexts) {
    eng::ScriptedTap tap;
    // Needs the final window size and frame count: with "--tap 700,100@5 --window 1080x1920" the
    // tap is read against 1080x1920, although the size comes after it.
    if (!eng::ParseTap(t, {width, height}, frames, tap, &error)) {
      // The reader echoes the text as given; the message shows it cut and escaped.
      if (const size_t at = error.find("'" + t + "'"); at != std::string::npos)
        error.replace(at, t.size() + 2, "'" + InputText::Shown(t) + "'");
      return false;
    }
    taps.push_back(tap);
  }
  return true;
}
