#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/store_platform.h"

namespace Engine {

/// The compliance kit of desktop builds and tests: it talks to no server, and each check it is asked for
/// answers 500 (the player may enter), unless a test scripted other answers.
class LocalStoreKit final : public StoreKit {
 public:
  static constexpr std::string_view kPassMessage = "local kit: entry allowed";

  void InitBootstrap(const StoreBootstrapConfig& config) override;
  void InitCompliance(const ComplianceConfig& config, Answer answer) override;
  void SetComplianceTestEnvironment(bool on) override { _testEnvironment = on; }
  void StartCompliance(const std::string& userId) override;
  void NotifyEnteredGame() override { ++_enteredGame; }

  /// The next checks answer these, one each, in order; after them checks pass again.
  void ScriptAnswers(std::vector<ComplianceAnswer> answers);
  /// Answers now, as the kit's own screens do later in play (a play-time limit reached).
  void AnswerNow(ComplianceAnswer answer);

  bool InTestEnvironment() const { return _testEnvironment; }
  int EnteredGameCount() const { return _enteredGame; }
  const std::vector<std::string>& CheckedUsers() const { return _checkedUsers; }
  const std::optional<StoreBootstrapConfig>& Bootstrap() const { return _bootstrap; }
  const std::optional<ComplianceConfig>& Compliance() const { return _compliance; }

 private:
  StoreKit::Answer _answer;
  std::optional<StoreBootstrapConfig> _bootstrap;
  std::optional<ComplianceConfig> _compliance;
  std::deque<ComplianceAnswer> _scripted;
  std::vector<std::string> _checkedUsers;
  bool _testEnvironment = false;
  int _enteredGame = 0;
};

}  // namespace Engine
