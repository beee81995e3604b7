/*
 * Runs HTTP operations as routines in the test world while a loopback server answers them. Await
 * starts a routine that writes its outcome into a shared Exchange, and the transfer moves on only
 * as frames run, which RunUntilReal does. Send joins the two for one request.
 */
#include "tests/support/http_fixture.h"

#include <chrono>
#include <thread>

namespace Testing {

namespace {

class ExchangeHost final : public Engine::Component {};

// Both arguments are taken by value, so the suspended routine owns them after Await has returned.
Engine::Routine AwaitExchange(Zorvek::Runtime::Core::HttpOperation operation, std::shared_ptr<Exchange> exchange) {
  try {
    exchange->response = co_await operation;
  } catch (...) {
    exchange->failure = std::current_exception();
  }
  // Set last on both paths, so once it is true the response or the failure is already in place.
  exchange->ended = true;
}

}  // namespace

std::string Exchange::FailureText() const {
  if (!failure) return {};
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

void HttpFixture::SetUp() {
  WorldFixture::SetUp();
  _server.Start();
}

Engine::Component& HttpFixture::Host() {
  if (!_host || _host->IsDestroyed()) _host = &World().CreateEntity("Exchanges").AddComponent<ExchangeHost>();
  return *_host;
}

std::shared_ptr<Exchange> HttpFixture::Await(Zorvek::Runtime::Core::HttpOperation operation) {
  auto exchange = std::make_shared<Exchange>();
  Host().StartRoutine(AwaitExchange(std::move(operation), exchange));
  return exchange;
}

bool HttpFixture::RunUntilReal(const std::function<bool()>& predicate) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The predicate is tested before the first frame, so one that already holds runs none.
  while (!predicate()) {
    if (std::chrono::steady_clock::now() >= end) {
      ADD_FAILURE() << "the exchange did not end within 10 s";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    World().Frame();
  }
  return true;
}

std::shared_ptr<Exchange> HttpFixture::Send(Zorvek::Runtime::Core::HttpClient& client,
                                            std::shared_ptr<Zorvek::Runtime::Core::HttpRequest> request) {
  auto exchange = Await(client.Do(std::move(request)));
  // After a time-out the exchange is still returned, with `ended` false.
  RunUntilReal([&] { return exchange->ended; });
  return exchange;
}

}  // namespace Testing
