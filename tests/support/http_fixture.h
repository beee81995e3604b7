#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "framework/core/http_client.h"
#include "tests/support/loopback_server.h"
#include "tests/support/world_fixture.h"

namespace Testing {

/// What a routine that awaited an exchange got: the response or the failure.
struct Exchange {
  bool ended = false;
  std::shared_ptr<Zorvek::Runtime::Core::HttpResponse> response;
  std::exception_ptr failure;

  /// The failure's message; empty when there was none.
  std::string FailureText() const;
};

/// The engine frame by frame beside a real HTTP server on the loopback address. Frames pass slowly enough
/// in real time (2 ms each) that a loopback answer comes long before the transfer's time-out on the frame
/// clock.
class HttpFixture : public WorldFixture {
 public:
  LoopbackServer& Server() { return _server; }
  /// A component on its own entity, to host routines.
  Engine::Component& Host();

  /// Awaits the exchange in a routine; the result fills in once it ends.
  std::shared_ptr<Exchange> Await(Zorvek::Runtime::Core::HttpOperation operation);
  /// Runs frames until the predicate holds; fails the test after 10 s of real time.
  bool RunUntilReal(const std::function<bool()>& predicate);
  /// Await, then run until it ended.
  std::shared_ptr<Exchange> Send(Zorvek::Runtime::Core::HttpClient& client,
                                 std::shared_ptr<Zorvek::Runtime::Core::HttpRequest> request);

 protected:
  void SetUp() override;

 private:
  LoopbackServer _server;
  Engine::Component* _host = nullptr;
};

}  // namespace Testing
