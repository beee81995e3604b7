/*
 * Forwards store calls to a kit and brings its compliance answers back into the frame loop. The
 * kit's callback puts each answer in a mutex-guarded inbox, from whichever thread it runs on;
 * OnInput empties the inbox and calls the listener on the frame's thread.
 */
#include "engine/store/store_platform.h"

#include "engine/core/log.h"
#include "engine/store/local_store_kit.h"

namespace Engine {

StorePlatform::StorePlatform(std::unique_ptr<StoreKit> kit)
    : _kit(kit ? std::move(kit) : std::make_unique<LocalStoreKit>()) {}

// The kit may still answer from its own thread; the inbox outlives this platform for that.
StorePlatform::~StorePlatform() = default;

void StorePlatform::InitBootstrap(const StoreBootstrapConfig& config) { _kit->InitBootstrap(config); }

void StorePlatform::InitCompliance(const ComplianceConfig& config, AnswerListener onAnswer) {
  _onAnswer = std::move(onAnswer);
  // Held weakly, so an answer that comes after the inbox is gone is dropped.
  std::weak_ptr<Inbox> inbox = _inbox;
  _kit->InitCompliance(config, [inbox](ComplianceAnswer answer) {
    auto box = inbox.lock();
    if (!box) return;
    std::lock_guard lock(box->mutex);
    box->answers.push_back(std::move(answer));
  });
}

void StorePlatform::SetComplianceTestEnvironment(bool on) { _kit->SetComplianceTestEnvironment(on); }

void StorePlatform::StartCompliance(std::string_view userId) { _kit->StartCompliance(std::string(userId)); }

void StorePlatform::NotifyEnteredGame() { _kit->NotifyEnteredGame(); }

void StorePlatform::OnInput(World& world) {
  std::deque<ComplianceAnswer> answers;
  {
    std::lock_guard lock(_inbox->mutex);
    // The swap lets the listener run without the lock. It may start another check, and
    // LocalStoreKit answers inside that call, which would lock the same mutex again.
    answers.swap(_inbox->answers);
  }
  // Answers that come while these are delivered wait for the next frame.
  for (const ComplianceAnswer& answer : answers) {
    if (!_onAnswer) continue;
    try {
      _onAnswer(answer.code, answer.message);
    } catch (const std::exception& e) {
      Log::Write(LogType::Exception, fmt::format("compliance answer {}: {}", answer.code, e.what()));
    }
  }
}

}  // namespace Engine
