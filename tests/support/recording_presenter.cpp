/*
 * Journals a dialogue's calls in the order they arrive and answers them at once or on demand. An
 * entry is written before its callback runs, so whatever the dialogue does inside that callback is
 * journalled after it.
 */
#include "tests/support/recording_presenter.h"

#include <fmt/format.h>

namespace Testing {

void RecordingPresenter::DialogueStarted() { journal.push_back("started"); }

void RecordingPresenter::RunLine(const Engine::Dialogue::Line& line, Engine::Dialogue::Continue done) {
  journal.push_back(line.speaker.empty() ? fmt::format("line {}", line.text)
                                         : fmt::format("line {} | {}", line.speaker, line.text));
  lines.push_back(line);
  lastContinue = std::move(done);
  if (continueAtOnce) lastContinue();
}

void RecordingPresenter::RunOptions(std::span<const Engine::Dialogue::Option> options, Engine::Dialogue::Choose pick) {
  std::string texts;
  // Options "A" and "B" give "options A / B"; an empty span leaves "options " with its trailing
  // space.
  for (const auto& option : options) texts += (texts.empty() ? "" : " / ") + option.text;
  journal.push_back("options " + texts);
  lastChoose = std::move(pick);
  if (chooseAtOnce) lastChoose(*chooseAtOnce);
}

void RecordingPresenter::DialogueComplete() { journal.push_back("complete"); }

}  // namespace Testing
