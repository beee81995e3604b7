#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/dialogue/value.h"

namespace Engine::Dialogue {

/// A line to show. With a speaker, the text is the whole statement and begins with the speaker and ":"
/// ("铁匠: 今日要打点什么？"); without one (narration) the speaker is empty. Values inserted into either are
/// escaped for the rich-text renderer.
struct Line {
  std::string speaker;
  std::string text;
  SourcePlace where;
};

/// One option of a choice, answered by its 0-based index.
struct Option {
  std::string text;
  SourcePlace where;
};

/// Tells the runner that the line has been read. A second call, or a call for an earlier line, is ignored.
using Continue = std::function<void()>;
/// Tells the runner which option was picked. An index out of range is logged and ignored, as is a second call.
using Choose = std::function<void(int index)>;

/// Shows a dialogue: the game's dialogue view implements it. The runner waits for each line's continue and
/// each choice's choose; either may come at once, inside the call.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void DialogueStarted() = 0;
  virtual void RunLine(const Line& line, Continue done) = 0;
  virtual void RunOptions(std::span<const Option> options, Choose pick) = 0;
  virtual void DialogueComplete() = 0;
};

}  // namespace Engine::Dialogue
