#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/routine.h"
#include "framework/core/http_params.h"
#include "framework/core/http_request.h"
#include "framework/core/http_response.h"
#include "framework/core/uri.h"
#include "framework/core/web_request.h"

namespace Zorvek::Runtime::Core {

using BeforeHook = std::function<void(HttpRequest& request)>;
using AfterHook = std::function<void(const std::shared_ptr<HttpResponse>& response)>;
using CompletedAction = std::function<void(const std::shared_ptr<HttpResponse>& response)>;

/// The awaitable of one exchange started by HttpClient::Do: `co_await` it from a routine for the response.
/// The transfer is polled by the frame loop while the routine waits. A failed exchange gives a response
/// whose Success is false and writes one error line; a hook, a bad address or a refused header ends the
/// wait with that failure.
class HttpOperation {
 public:
  struct State;
  explicit HttpOperation(std::shared_ptr<State> state) : _state(std::move(state)) {}

  /// The transfer has ended (or never started).
  bool IsDone() const;

  bool await_ready();
  void await_suspend(Engine::Routine::Handle routine);
  std::shared_ptr<HttpResponse> await_resume();

 private:
  std::shared_ptr<State> _state;
};

/// A small HTTP client over the frame loop's web transfer: requests go to absolute addresses or under a
/// base address, with global headers, hooks before and after each exchange and a default User-Agent.
class HttpClient {
 public:
  /// Client-wide settings; a client holds them by reference, so later changes apply to later exchanges.
  class Options {
   public:
    Options() = default;
    explicit Options(Uri baseUri) : _baseUri(std::move(baseUri)) {}
    /// Parses the address; throws std::invalid_argument when it is not absolute.
    explicit Options(std::string_view baseURL) : _baseUri(Uri::Parse(baseURL)) {}

    /// "Zorvek.Runtime/1.0.2.0": the framework's name and version.
    static const std::string& DefaultUserAgent();

    const std::optional<Uri>& BaseUri() const { return _baseUri; }
    void SetBaseUri(std::optional<Uri> baseUri) { _baseUri = std::move(baseUri); }
    /// Whole seconds.
    int Timeout() const { return _timeout; }
    void SetTimeout(int seconds) { _timeout = seconds; }
    /// Headers added behind each request's own; none unless set.
    const std::optional<std::vector<std::shared_ptr<HeaderParam>>>& GlobalHeaders() const { return _globalHeaders; }
    void SetGlobalHeaders(std::optional<std::vector<std::shared_ptr<HeaderParam>>> headers) {
      _globalHeaders = std::move(headers);
    }
    std::vector<BeforeHook>& BeforeHooks() { return _beforeHooks; }
    void SetBeforeHooks(std::vector<BeforeHook> hooks) { _beforeHooks = std::move(hooks); }
    std::vector<AfterHook>& AfterHooks() { return _afterHooks; }
    void SetAfterHooks(std::vector<AfterHook> hooks) { _afterHooks = std::move(hooks); }
    void AddBeforeHook(BeforeHook hook) { _beforeHooks.push_back(std::move(hook)); }
    void AddAfterHook(AfterHook hook) { _afterHooks.push_back(std::move(hook)); }

   private:
    std::optional<Uri> _baseUri;
    int _timeout = 10;
    std::optional<std::vector<std::shared_ptr<HeaderParam>>> _globalHeaders;
    std::vector<BeforeHook> _beforeHooks;
    std::vector<AfterHook> _afterHooks;
  };

  HttpClient() : HttpClient(std::make_shared<Options>()) {}
  explicit HttpClient(std::shared_ptr<Options> options);
  explicit HttpClient(Uri baseUri) : HttpClient(std::make_shared<Options>(std::move(baseUri))) {}
  explicit HttpClient(std::string_view baseURL) : HttpClient(std::make_shared<Options>(baseURL)) {}

  /// A client with default settings, made on first use.
  static HttpClient& DefaultHttpClient();

  const std::shared_ptr<Options>& GetOptions() const { return _options; }

  /// Runs the before-hooks, builds and starts the transfer; await the result for the response.
  HttpOperation Do(std::shared_ptr<HttpRequest> httpRequest);
  /// The same as a routine: the response goes to `completedAction` (which may be empty) and the transfer
  /// is released when the routine ends, also when a hook or the callback throws. A failed exchange is not
  /// logged here: the callback sees Success false.
  Engine::Routine Do(std::shared_ptr<HttpRequest> httpRequest, CompletedAction completedAction);
  /// Makes the request, applies `params` and runs Do as a nested routine.
  Engine::Routine Execute(HttpMethod httpMethod, std::string path, CompletedAction completedAction,
                          std::vector<std::shared_ptr<IParam>> params = {});
  Engine::Routine Get(std::string path, CompletedAction completedAction,
                      std::vector<std::shared_ptr<IParam>> params = {});
  Engine::Routine Post(std::string path, CompletedAction completedAction,
                       std::vector<std::shared_ptr<IParam>> params = {});

  /// The transfer for a request: its address, method, upload, download side, headers (the request's, then
  /// the global ones, a later one of a name winning), User-Agent and time-out.
  std::shared_ptr<WebRequest> BuildWebRequest(HttpRequest& httpRequest) const {
    return BuildWebRequest(*_options, httpRequest);
  }
  static std::shared_ptr<WebRequest> BuildWebRequest(const Options& options, HttpRequest& httpRequest);

 private:
  static Engine::Routine RunDo(std::shared_ptr<Options> options, std::shared_ptr<HttpRequest> httpRequest,
                               CompletedAction completedAction);
  static Engine::Routine RunExecute(std::shared_ptr<Options> options, HttpMethod httpMethod, std::string path,
                                    CompletedAction completedAction, std::vector<std::shared_ptr<IParam>> params);

  std::shared_ptr<Options> _options;
};

}  // namespace Zorvek::Runtime::Core
