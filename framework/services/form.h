#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Zorvek::Runtime::Managers {

class UIManager;

/// The root component of a screen: a template instantiated by address through the UIManager, told when it
/// is set up (OnInit), when it comes to the front (OnRecover) and when another covers it or it closes
/// (OnCover). Its template carries its own overlay canvas, which draws at the form's depth. Forms that
/// override OnWake, OnStart or OnDestroy call this class's first.
class Form : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Form>& fields) { fields.Add("depth", &Form::depth); }

  Engine::Ref<Managers::UIManager> UIManager() const { return _uiManager; }
  void SetUIManager(Engine::Ref<Managers::UIManager> manager) { _uiManager = std::move(manager); }
  int FormId() const { return _formId; }
  void SetFormId(int id) { _formId = id; }
  /// The address it was opened from.
  const std::string& AssetName() const { return _assetName; }
  void SetAssetName(std::string name) { _assetName = std::move(name); }
  /// What the opener handed over; set from OnInit on.
  const std::any& Data() const { return _data; }
  void SetData(std::any data) { _data = std::move(data); }
  /// The sorting order of the form's canvas: higher draws in front. The stack neither reads nor sets it.
  int Depth() const { return depth; }
  void SetDepth(int value);
  bool IsStarted() const { return _isStarted; }
  void SetIsStarted(bool started) { _isStarted = started; }
  /// On the stack now (pushed and not yet closed).
  bool IsOpen() const { return _open; }

  /// Closes this form through its manager; it must have been pushed.
  virtual void Close();

  int depth = 0;

 protected:
  friend class Managers::UIManager;

  /// Once, when the form is pushed: set up here and read Data.
  virtual void OnInit() {}
  /// When the form becomes the top: right after OnInit, and whenever the form above it goes.
  virtual void OnRecover() {}
  /// When another form is pushed or reopened above it, and when it is closed.
  virtual void OnCover() {}

  void OnWake() override { ApplyDepth(); }
  void OnStart() override { _isStarted = true; }
  void OnDestroy() override;

 private:
  /// Gives the form's own canvas its depth as sorting order.
  void ApplyDepth();

  Engine::Ref<Managers::UIManager> _uiManager;
  int _formId = -1;
  std::string _assetName;
  std::any _data;
  bool _isStarted = false;
  bool _open = false;
};

/// A form that ends with a result: its opener awaits the handle of OpenWaitForm, which completes with what
/// the form passes to SetResult, or with an empty result when the form goes without one.
class WaitForm : public Form {
 public:
  /// The result, kept apart from the form so that it outlives the form's destruction.
  struct Outcome {
    std::any result;
    bool isCompleted = false;
  };

  const std::any& Result() const { return _outcome->result; }
  bool IsCompleted() const { return _outcome->isCompleted; }
  /// Stores the result and closes the form.
  void SetResult(std::any result);
  const std::shared_ptr<const Outcome>& SharedOutcome() const { return _sharedOutcome; }

 private:
  std::shared_ptr<Outcome> _outcome = std::make_shared<Outcome>();
  std::shared_ptr<const Outcome> _sharedOutcome = _outcome;
};

}  // namespace Zorvek::Runtime::Managers
