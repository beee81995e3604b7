/*
 * Creates the reporter named in the component's data at start and forwards calls to it. If the
 * name is blank, unknown or can't be instantiated, the problem is logged and _reporter stays null;
 * the forwarding methods then log a warning and drop the call.
 */
#include "framework/services/reporter_manager.h"

#include <algorithm>
#include <cctype>

#include "framework/core/activator.h"
#include "framework/core/assembly_helper.h"
#include "framework/core/z_log.h"

namespace Zorvek::Runtime::Managers {

void ReporterManager::OnStart() {
  // all_of is true for an empty range, so an empty name counts as blank too. The cast matters
  // because isspace is undefined for negative char values.
  const bool blank = std::all_of(reporterName.begin(), reporterName.end(),
                                 [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  if (blank) {
    Core::ZLog::InternalWarning("Reporter name is invalid.");
    return;
  }
  const Engine::TypeInfo* type = Core::AssemblyHelper::GetType(reporterName);
  if (!type) {
    Core::ZLog::InternalError("Can't find reporter type '{0}'.", reporterName);
    return;
  }
  std::shared_ptr<IReporter> reporter = Core::Activator::CreateInstance<IReporter>(*type);
  if (!reporter) {
    Core::ZLog::InternalError("Can't create reporter instance '{0}'.", reporterName);
    return;
  }
  _reporter = std::move(reporter);
}

// Warns on every call made without a reporter, not just the first.
bool ReporterManager::HasReporter() const {
  if (_reporter) return true;
  Core::ZLog::InternalWarning("Reporter is invalid {0}.", reporterName);
  return false;
}

void ReporterManager::Setup() {
  if (HasReporter()) _reporter->Setup();
}

void ReporterManager::SetUserID(const std::string& userID) {
  if (HasReporter()) _reporter->SetUserID(userID);
}

void ReporterManager::LogEvent(const std::string& n, const std::vector<Parameter>& parameters) {
  if (HasReporter()) _reporter->LogEvent(n, parameters);
}

}  // namespace Zorvek::Runtime::Managers
