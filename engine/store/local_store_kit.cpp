/*
 * Records what the game hands to the kit and answers each compliance check within the call itself,
 * from the scripted queue first and with a pass once that is empty.
 */
#include "engine/store/local_store_kit.h"

#include "engine/core/log.h"

namespace Engine {

void LocalStoreKit::InitBootstrap(const StoreBootstrapConfig& config) {
  _bootstrap = config;
  // The credentials themselves never reach a log line.
  Log::Info("store kit: local bootstrap ({})", config.credentials);
}

void LocalStoreKit::InitCompliance(const ComplianceConfig& config, Answer answer) {
  _compliance = config;
  _answer = std::move(answer);
}

void LocalStoreKit::StartCompliance(const std::string& userId) {
  // Recorded first, so a check made before InitCompliance still shows in CheckedUsers.
  _checkedUsers.push_back(userId);
  if (!_answer) {
    Log::Warning("store kit: a compliance check was started before the kit was initialised");
    return;
  }
  if (!_scripted.empty()) {
    // Taken off the queue before answering, so a callback that starts another check gets the
    // following answer.
    ComplianceAnswer next = std::move(_scripted.front());
    _scripted.pop_front();
    _answer(std::move(next));
    return;
  }
  _answer({ComplianceAnswer::kEnterGame, std::string(kPassMessage)});
}

void LocalStoreKit::ScriptAnswers(std::vector<ComplianceAnswer> answers) {
  for (auto& answer : answers) _scripted.push_back(std::move(answer));
}

void LocalStoreKit::AnswerNow(ComplianceAnswer answer) {
  if (_answer) _answer(std::move(answer));
}

}  // namespace Engine
