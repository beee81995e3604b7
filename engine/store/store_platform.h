#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/scene/system.h"

namespace Engine {

/// Which of the store platform's services the game is published on.
enum class StoreRegion { China = 0, Global = 1 };

/// What the publisher is given by the store platform. It ships empty and is never logged: formatting it
/// only tells which parts are set.
struct StoreCredentials {
  std::string clientId;
  std::string clientToken;
  std::string serverUrl;
};

/// The options of the store SDK's bootstrap.
struct StoreBootstrapConfig {
  StoreCredentials credentials;
  StoreRegion region = StoreRegion::China;
  /// The compliance options of the bootstrap.
  bool complianceShowSwitchAccount = false;
  bool complianceUseStoreSignIn = true;
};

/// The options of the play-time compliance kit.
struct ComplianceConfig {
  std::string gameId;
  bool useStoreSignIn = false;
  bool showSwitchAccount = false;
  StoreRegion region = StoreRegion::China;
};

/// One answer of the compliance kit.
struct ComplianceAnswer {
  /// The kit lets the player enter the game.
  static constexpr int kEnterGame = 500;
  int code = 0;
  std::string message;
};

/// The store platform's SDK behind StorePlatform: the phone builds wrap the platform's own, the desktop
/// and tests use LocalStoreKit. A kit may answer from any thread.
class StoreKit {
 public:
  using Answer = std::function<void(ComplianceAnswer)>;
  virtual ~StoreKit() = default;
  virtual void InitBootstrap(const StoreBootstrapConfig& config) = 0;
  virtual void InitCompliance(const ComplianceConfig& config, Answer answer) = 0;
  virtual void SetComplianceTestEnvironment(bool on) = 0;
  virtual void StartCompliance(const std::string& userId) = 0;
  virtual void NotifyEnteredGame() = 0;
};

/// The store platform's compliance kit as the game sees it: initialise, start a check for a user, and get
/// the kit's answers as (code, message) on the frame loop, at the start of the frame after they came.
/// A frame system: add it to the world with World::AddSystem.
class StorePlatform final : public System {
 public:
  using AnswerListener = std::function<void(int code, const std::string& message)>;

  /// Takes the kit to talk to; a LocalStoreKit when none is given.
  explicit StorePlatform(std::unique_ptr<StoreKit> kit = nullptr);
  ~StorePlatform() override;

  void InitBootstrap(const StoreBootstrapConfig& config);
  /// Initialises the kit; its answers go to `onAnswer` from then on (a later call replaces it).
  void InitCompliance(const ComplianceConfig& config, AnswerListener onAnswer);
  void SetComplianceTestEnvironment(bool on);
  void StartCompliance(std::string_view userId);
  /// Tells the kit that the player entered the game.
  void NotifyEnteredGame();

  StoreKit& Kit() { return *_kit; }

  void OnInput(World& world) override;

 private:
  struct Inbox {
    std::mutex mutex;
    std::deque<ComplianceAnswer> answers;
  };

  std::unique_ptr<StoreKit> _kit;
  std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();
  AnswerListener _onAnswer;
};

}  // namespace Engine

template <>
struct fmt::formatter<Engine::StoreCredentials> : fmt::formatter<std::string_view> {
  auto format(const Engine::StoreCredentials& c, fmt::format_context& context) const {
    auto set = [](const std::string& s) { return s.empty() ? "empty" : "set"; };
    return fmt::format_to(context.out(), "client id {}, client token {}, server address {}", set(c.clientId),
                          set(c.clientToken), set(c.serverUrl));
  }
};
