#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "framework/core/zorvek_behaviour.h"

namespace Zorvek::Runtime::Managers {

/// One named value of a reported event.
class Parameter {
 public:
  Parameter(std::string name, std::any value) : Name(std::move(name)), Value(std::move(value)) {}
  std::string Name;
  std::any Value;
};

/// An analytics back end, as the reporter hook talks to it.
class IReporter {
 public:
  virtual ~IReporter() = default;
  virtual void Setup() = 0;
  virtual void SetUserID(const std::string& userID) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

/// The hook for an analytics back end: when it starts it makes the reporter whose full type name is
/// authored in `reporterName` (a type entered with Core::Activator as an IReporter) and then forwards
/// set-up, the user id and events to it. It is no manager: reach it through a reference to the component.
class ReporterManager final : public Core::ZorvekBehaviour {
 public:
  static constexpr std::string_view kComponentMenu = "Zorvek/Reporter";

  static void Describe(Engine::Fields<ReporterManager>& fields) {
    fields.Add("reporterName", &ReporterManager::reporterName);
  }

  void Setup();
  void SetUserID(const std::string& userID);
  void LogEvent(const std::string& n, const std::vector<Parameter>& parameters);

  /// The reporter made at start; null before that or when it could not be made.
  const std::shared_ptr<IReporter>& Reporter() const { return _reporter; }

  std::string reporterName;

 protected:
  void OnStart() override;

 private:
  bool HasReporter() const;

  std::shared_ptr<IReporter> _reporter;
};

}  // namespace Zorvek::Runtime::Managers
