#include "framework/core/http_client.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/core/define.h"

namespace Zorvek::Runtime::Core {

struct HttpOperation::State {
  std::shared_ptr<HttpClient::Options> options;
  std::shared_ptr<HttpRequest> request;
  std::shared_ptr<WebRequest> transfer;
  std::exception_ptr failure;
  // Awaited once: a second await of a copy hands back the same response, without a second line or hooks.
  std::shared_ptr<HttpResponse> response;
};

namespace {

void RunBeforeHooks(HttpClient::Options& options, HttpRequest& request) {
  // A copy: a hook may add hooks, which then run from the next exchange on.
  const std::vector<BeforeHook> hooks = options.BeforeHooks();
  for (const BeforeHook& hook : hooks) {
    if (hook) hook(request);
  }
}

void RunAfterHooks(HttpClient::Options& options, const std::shared_ptr<HttpResponse>& response) {
  const std::vector<AfterHook> hooks = options.AfterHooks();
  for (const AfterHook& hook : hooks) {
    if (hook) hook(response);
  }
}

// Releases the transfer when the routine ends, however it ends.
struct TransferRelease {
  std::shared_ptr<WebRequest>& transfer;
  ~TransferRelease() {
    if (transfer) transfer->Dispose();
  }
};

// Waits for the transfer, polling it each frame of the awaiting routine's world, whose unscaled clock its
// time-out also runs on.
void AwaitTransfer(const std::shared_ptr<WebRequest>& transfer, Engine::Routine::Handle routine) {
  const Engine::FrameTime& time = Engine::World::Of(routine).Time();
  transfer->StartFrameClock(time.UnscaledTime());
  Engine::Until([transfer, &time] { return transfer->Poll(time.UnscaledTime()); }).await_suspend(routine);
}

struct TransferWait {
  std::shared_ptr<WebRequest> transfer;
  bool await_ready() { return transfer->Poll(); }
  void await_suspend(Engine::Routine::Handle routine) { AwaitTransfer(transfer, routine); }
  void await_resume() const {}
};

}  // namespace

bool HttpOperation::IsDone() const { return !_state->transfer || _state->transfer->IsDone(); }

bool HttpOperation::await_ready() { return _state->failure || !_state->transfer || _state->transfer->Poll(); }

void HttpOperation::await_suspend(Engine::Routine::Handle routine) { AwaitTransfer(_state->transfer, routine); }

std::shared_ptr<HttpResponse> HttpOperation::await_resume() {
  State& state = *_state;
  if (state.failure) std::rethrow_exception(state.failure);
  if (state.response) return state.response;
  if (state.transfer->Result() != WebRequestResult::Success) {
    Engine::Log::Write(Engine::LogType::Error, "do request exception: " + state.transfer->Error());
  }
  state.response = std::make_shared<HttpResponse>(state.transfer, state.request);
  RunAfterHooks(*state.options, state.response);
  return state.response;
}

const std::string& HttpClient::Options::DefaultUserAgent() {
  static const std::string userAgent = Define::FrameworkName() + "/" + Define::FrameworkVersion();
  return userAgent;
}

HttpClient::HttpClient(std::shared_ptr<Options> options)
    : _options(options ? std::move(options) : std::make_shared<Options>()) {}

HttpClient& HttpClient::DefaultHttpClient() {
  static HttpClient client;
  return client;
}

std::shared_ptr<WebRequest> HttpClient::BuildWebRequest(const Options& options, HttpRequest& httpRequest) {
  const Uri url = httpRequest.BuildUrl(options.BaseUri());
  auto transfer = std::make_shared<WebRequest>(url.ToString(), HttpEnumExtensions::String(httpRequest.HttpMethod()));
  transfer->SetDownloadHandler(httpRequest.DownloadHandler());
  if (std::shared_ptr<BodyParam> body = httpRequest.BuildBody()) {
    transfer->SetUploadHandler(std::make_shared<UploadHandlerRaw>(body->Data, body->ContentType));
  }
  if (options.GlobalHeaders()) {
    for (const auto& header : *options.GlobalHeaders()) httpRequest.Headers().push_back(header);
  }
  for (const auto& header : httpRequest.Headers()) {
    if (header) transfer->SetRequestHeader(header->Name, header->Value);
  }
  if (transfer->GetRequestHeader(HttpKnownHeaders::UserAgent).empty()) {
    transfer->SetRequestHeader(HttpKnownHeaders::UserAgent, Options::DefaultUserAgent());
  }
  transfer->SetTimeout(httpRequest.Timeout() > 0 ? httpRequest.Timeout() : options.Timeout());
  return transfer;
}

HttpOperation HttpClient::Do(std::shared_ptr<HttpRequest> httpRequest) {
  auto state = std::make_shared<HttpOperation::State>();
  state->options = _options;
  state->request = std::move(httpRequest);
  try {
    if (!state->request) throw std::invalid_argument("Request is invalid.");
    RunBeforeHooks(*_options, *state->request);
    state->transfer = BuildWebRequest(*_options, *state->request);
    state->transfer->SendWebRequest();
  } catch (...) {
    state->failure = std::current_exception();
    if (state->transfer) state->transfer->Dispose();
  }
  return HttpOperation(std::move(state));
}

Engine::Routine HttpClient::Do(std::shared_ptr<HttpRequest> httpRequest, CompletedAction completedAction) {
  return RunDo(_options, std::move(httpRequest), std::move(completedAction));
}

Engine::Routine HttpClient::RunDo(std::shared_ptr<Options> options, std::shared_ptr<HttpRequest> httpRequest,
                                  CompletedAction completedAction) {
  if (!httpRequest) throw std::invalid_argument("Request is invalid.");
  std::shared_ptr<WebRequest> transfer;
  TransferRelease release{transfer};
  RunBeforeHooks(*options, *httpRequest);
  transfer = BuildWebRequest(*options, *httpRequest);
  transfer->SendWebRequest();
  co_await TransferWait{transfer};
  auto response = std::make_shared<HttpResponse>(transfer, httpRequest);
  RunAfterHooks(*options, response);
  if (completedAction) completedAction(response);
}

Engine::Routine HttpClient::Execute(HttpMethod httpMethod, std::string path, CompletedAction completedAction,
                                    std::vector<std::shared_ptr<IParam>> params) {
  return RunExecute(_options, httpMethod, std::move(path), std::move(completedAction), std::move(params));
}

Engine::Routine HttpClient::RunExecute(std::shared_ptr<Options> options, HttpMethod httpMethod, std::string path,
                                       CompletedAction completedAction, std::vector<std::shared_ptr<IParam>> params) {
  auto request = std::make_shared<HttpRequest>(httpMethod, std::move(path));
  request->WithParams(params);
  co_await RunDo(std::move(options), std::move(request), std::move(completedAction));
}

Engine::Routine HttpClient::Get(std::string path, CompletedAction completedAction,
                                std::vector<std::shared_ptr<IParam>> params) {
  return Execute(HttpMethod::Get, std::move(path), std::move(completedAction), std::move(params));
}

Engine::Routine HttpClient::Post(std::string path, CompletedAction completedAction,
                                 std::vector<std::shared_ptr<IParam>> params) {
  return Execute(HttpMethod::Post, std::move(path), std::move(completedAction), std::move(params));
}

}  // namespace Zorvek::Runtime::Core
