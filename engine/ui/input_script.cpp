/*
 * Turns lines of text into timed finger, text and key events and feeds them to SDL's queue. Play
 * parses a whole script, then merges its events into the waiting part of _events, sorted by time.
 * OnInput advances the script clock _now once a frame and pushes whatever has come due, moving
 * _next past it. Entries before _next are played and stay in place, so the index remains valid
 * when more lines are added.
 */
#include "engine/ui/input_script.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/utf8.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

constexpr double kTapLength = 0.05;
// Seconds between two moves of a drag.
constexpr double kMoveStep = 1.0 / 60.0;

// Carriage returns count as blanks, so files with Windows line ends parse the same.
std::string Trim(std::string_view s) {
  const auto begin = s.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const auto end = s.find_last_not_of(" \t\r");
  return std::string(s.substr(begin, end - begin + 1));
}

/// Whether the byte at `at` continues a UTF-8 character rather than starting one.
bool Continues(std::string_view text, std::size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; }

/// The end of the longest piece of `text` from `at` that fits in `bytes` without cutting a character; a
/// piece always holds at least one character, so cutting a text into pieces always ends.
std::size_t PieceEnd(std::string_view text, std::size_t at, std::size_t bytes) {
  // For eleven "你" (33 bytes) and a limit of 31, end starts at 31, inside the last character, and
  // backs up to 30.
  std::size_t end = std::min(text.size(), at + bytes);
  while (end > at && end < text.size() && Continues(text, end)) --end;
  if (end > at) return end;
  // The first character alone is longer than the limit: take it whole so the caller still moves
  // forward.
  end = at + 1;
  while (end < text.size() && Continues(text, end)) ++end;
  return end;
}

}  // namespace

// Events collect in a local list and reach _events after the last check, so a script that throws
// leaves the queue as it was.
void InputScript::Play(std::string_view script, const std::string& name) {
  std::vector<Event> events;
  std::istringstream lines{std::string(script)};
  std::string line;
  int number = 0;
  // Does not return: the code after each call relies on the bad value having been turned away.
  auto fail = [&](const std::string& why) {
    // A line that is not UTF-8 is not repeated into the message.
    const std::string shown = FindInvalidUtf8(line) == std::string::npos ? " in '" + Trim(line) + "'" : "";
    throw std::invalid_argument(name + ":" + std::to_string(number) + ": " + why + shown);
  };
  auto add = [&](Event event) {
    // Checked on each event, so a script of many long drags stops at the limit instead of first
    // filling memory.
    if (events.size() >= kMostEvents) {
      fail("the script makes more than " + std::to_string(kMostEvents) + " events");
    }
    events.push_back(std::move(event));
  };
  while (std::getline(lines, line)) {
    ++number;
    if (FindInvalidUtf8(line) != std::string::npos) fail("a line is UTF-8 text");
    // The text of a 'type' or 'compose' line also loses its trailing blanks here.
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    std::istringstream words(trimmed);
    double time = 0;
    std::string command;
    if (!(words >> time) || !std::isfinite(time) || time < 0) fail("a line begins with its time in seconds");
    if (time > kLongestScript) {
      fail("a time is at most " + std::to_string(static_cast<int>(kLongestScript)) + " seconds from the start");
    }
    if (!(words >> command)) fail("a command follows the time");
    auto numbers = [&](int count) {
      std::vector<float> out(static_cast<std::size_t>(count));
      for (float& v : out) {
        if (!(words >> v) || !std::isfinite(v)) fail("'" + command + "' takes " + std::to_string(count) + " numbers");
      }
      return out;
    };
    auto duration = [&](float seconds) {
      if (seconds < 0 || seconds > kLongestGesture) {
        fail("'" + command + "' lasts from 0 to " + std::to_string(static_cast<int>(kLongestGesture)) + " seconds");
      }
      return static_cast<double>(seconds);
    };
    auto rest = [&] {
      std::string text;
      std::getline(words, text);
      // Drops the one space that separates the command from its text; further spaces belong to the
      // text.
      if (!text.empty() && text[0] == ' ') text.erase(0, 1);
      return text;
    };
    if (command == "tap") {
      const auto n = numbers(2);
      add({time, Event::Kind::Down, {n[0], n[1]}, {}});
      add({time + kTapLength, Event::Kind::Up, {n[0], n[1]}, {}});
    } else if (command == "hold") {
      const auto n = numbers(3);
      const double length = duration(n[2]);
      add({time, Event::Kind::Down, {n[0], n[1]}, {}});
      add({time + length, Event::Kind::Up, {n[0], n[1]}, {}});
    } else if (command == "drag") {
      const auto n = numbers(5);
      const glm::vec2 from{n[0], n[1]}, to{n[2], n[3]};
      const double length = duration(n[4]);
      add({time, Event::Kind::Down, from, {}});
      // A drag of 0.5 s makes 30 moves. One of 0 s still makes one, which lands on the end point.
      const int steps = std::max(1, static_cast<int>(length / kMoveStep));
      for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        add({time + length * f, Event::Kind::Move, from + (to - from) * f, {}});
      }
      // The finger lifts half a step after the last move, which has already reached `to`.
      add({time + length + kMoveStep / 2, Event::Kind::Up, to, {}});
    } else if (command == "type") {
      add({time, Event::Kind::Text, {}, rest()});
    } else if (command == "compose") {
      add({time, Event::Kind::Compose, {}, rest()});
    } else if (command == "key") {
      const std::string key = rest();
      // Push tells the two keys apart by this text and takes anything but "backspace" as return,
      // so other names must stop here.
      if (key != "backspace" && key != "return") fail("a key is 'backspace' or 'return'");
      add({time, Event::Kind::Key, {}, key});
    } else {
      fail("unknown command '" + command + "' (tap, hold, drag, type, compose, key)");
    }
  }
  // Played events do not count against the limit, so scripts can be added again and again as
  // earlier ones finish.
  if (_events.size() - _next + events.size() > kMostEvents) {
    throw std::invalid_argument(name + ": more than " + std::to_string(kMostEvents) + " events are waiting to play");
  }
  // Moves the times onto the script clock: with _now at 12, a line at 1.5 plays at 13.5. Before
  // the first frame _now is 0.
  for (Event& e : events) e.time += _now;
  _events.insert(_events.end(), events.begin(), events.end());
  // Lines written out of order play in time order; events of one time keep their order.
  std::vector<std::size_t> order(_events.size() - _next);
  // Sorts indices rather than events; the index breaks ties, since std::sort alone may swap equal
  // times and put the Up of a zero-length hold before its Down.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = _next + i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return _events[a].time != _events[b].time ? _events[a].time < _events[b].time : a < b;
  });
  // The played events go first and unsorted, which keeps _next pointing at the first waiting one.
  std::vector<Event> sorted(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(_next));
  for (std::size_t i : order) sorted.push_back(_events[i]);
  _events = std::move(sorted);
}

std::string InputScript::ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload reports a missing path as false instead of throwing its own exception
  // type.
  if (!std::filesystem::is_regular_file(path, error)) {
    throw std::invalid_argument("the input script " + path.string() + " is not a file");
  }
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kLargestFile) {
    throw std::invalid_argument("the input script " + path.string() + " is larger than " +
                                std::to_string(kLargestFile / (1024 * 1024)) + " MB");
  }
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  // Streaming an empty file sets the failbit because no characters were inserted, hence the size
  // test inside.
  if (!file || !(text << file.rdbuf()) || file.bad()) {
    // An empty file reads as an empty script; only a failed read is an error.
    if (size > 0) throw std::invalid_argument("cannot read the input script " + path.string());
  }
  return text.str();
}

// Everything due by now goes out in one call, so a slow frame may push several moves of a drag
// together.
void InputScript::OnInput(World& world) {
  const double now = world.Time().UnscaledTime();
  // A negative _start means the clock has not started; the first call makes its own time zero.
  if (_start < 0) _start = now;
  _now = now - _start;
  const glm::vec2 screen = ScreenSize(world);
  while (_next < _events.size() && _events[_next].time <= _now + 1e-9) Push(_events[_next++], screen);
}

void InputScript::Push(const Event& event, glm::vec2 screen) const {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  switch (event.kind) {
    case Event::Kind::Down:
    case Event::Kind::Move:
    case Event::Kind::Up: {
      // Reference pixels from the top-left corner; the overlay is 1080 wide and as tall as the screen's shape.
      const float height = screen.x > 0 ? Canvas::kReferenceResolution.x * screen.y / screen.x : 1;
      e.type = event.kind == Event::Kind::Down ? SDL_FINGERDOWN
               : event.kind == Event::Kind::Up ? SDL_FINGERUP
                                               : SDL_FINGERMOTION;
      e.tfinger.touchId = 1;
      e.tfinger.fingerId = 0;
      // SDL finger positions run from 0 to 1 across the window. In a 540 by 1200 window height is
      // 1080 * 1200 / 540 = 2400, so a y of 1200 becomes 0.5.
      e.tfinger.x = event.at.x / Canvas::kReferenceResolution.x;
      e.tfinger.y = event.at.y / height;
      e.tfinger.pressure = 1;
      SDL_PushEvent(&e);
      break;
    }
    case Event::Kind::Text: {
      // An event carries at most 31 bytes: long texts go in pieces cut between characters.
      std::size_t at = 0;
      while (at < event.text.size()) {
        const std::size_t end = PieceEnd(event.text, at, sizeof(e.text.text) - 1);
        // SDL_PushEvent copies the event, so it can be reused, but it must be cleared: a shorter
        // piece would otherwise keep the tail of the longer one before it.
        std::memset(&e, 0, sizeof e);
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, event.text.data() + at, end - at);
        SDL_PushEvent(&e);
        at = end;
      }
      break;
    }
    case Event::Kind::Compose: {
      e.type = SDL_TEXTEDITING;
      // Unlike typed text, a composition is not sent in pieces, because each editing event
      // replaces the one before; a long one is cut at a character boundary.
      std::size_t end = std::min(event.text.size(), sizeof(e.edit.text) - 1);
      while (end > 0 && end < event.text.size() && Continues(event.text, end)) --end;
      std::memcpy(e.edit.text, event.text.data(), end);
      e.edit.start = static_cast<Sint32>(event.text.size());
      SDL_PushEvent(&e);
      break;
    }
    case Event::Kind::Key:
      e.type = SDL_KEYDOWN;
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = event.text == "backspace" ? SDLK_BACKSPACE : SDLK_RETURN;
      SDL_PushEvent(&e);
      break;
  }
}

}  // namespace Engine
