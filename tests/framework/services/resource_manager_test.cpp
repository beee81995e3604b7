// The resource manager's handles and awaitables over the asset catalogue.
#include "framework/services/resource_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/services/services_fixture.h"

namespace ServicesTests {
namespace {

using Zorvek::Runtime::Core::AsyncOpStatus;
using Zorvek::Runtime::Managers::DownloadCallback;
using Zorvek::Runtime::Managers::ResourceManager;

/// Awaits one instantiation and keeps what came of it.
class Spawner final : public Engine::Component {
 public:
  // The address is taken by value so that the coroutine frame owns a copy; the caller's temporary
  // is gone by the time the routine resumes.
  Engine::Routine Spawn(std::string address) {
    try {
      // Looks on its own entity, so the spawner must sit beside the resource manager. A failed
      // load is thrown out of the co_await and lands in the catch below.
      Engine::Ref<Engine::Entity> made = co_await GetComponent<ResourceManager>()->InstantiateAsTask(address);
      outcome = "made " + made->Name();
    } catch (const std::exception& error) {
      outcome = error.what();
    }
  }
  std::string outcome;
};

class Resources : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    auto& entity = World().CreateEntity("Managers");
    resources = &entity.AddComponent<ResourceManager>();
    spawner = &entity.AddComponent<Spawner>();
  }
  ResourceManager* resources = nullptr;
  Spawner* spawner = nullptr;
};

TEST_F(Resources, AnInstantiationHandleEndsWithTheInstanceOrWithTheCataloguesError) {
  // The parent given here is what makes the instance's path "Managers/Traced" further down.
  auto made = resources->Instantiate("Assets/Forms/Traced", &resources->GetEntity());
  auto missing = resources->Instantiate("Assets/Forms/Missing");
  // True means still pending; after the frame both handles return false, whether they succeeded or
  // failed.
  EXPECT_TRUE(made.MoveNext());
  RunFrames(1);
  EXPECT_FALSE(made.MoveNext());
  EXPECT_FALSE(missing.MoveNext());

  EXPECT_EQ(made.Status(), AsyncOpStatus::Succeeded);
  ASSERT_TRUE(made.Result());
  EXPECT_EQ(made.Result()->Path(), "Managers/Traced");
  EXPECT_EQ(missing.Status(), AsyncOpStatus::Failed);
  EXPECT_FALSE(missing.Result());
  try {
    // The handle stores the error instead of throwing it, so rethrowing is how its text is read.
    // The pointer must not be null, which the failed status checked above stands for.
    std::rethrow_exception(missing.Exception());
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("Assets/Forms/Missing.prefab did not load"), std::string::npos);
  }
}

TEST_F(Resources, AnAwaitedInstantiationResumesWithTheInstanceOrTheError) {
  spawner->StartRoutine(spawner->Spawn("Assets/Forms/Question"));
  RunFrames(2);
  EXPECT_EQ(spawner->outcome, "made Question");
  spawner->StartRoutine(spawner->Spawn("Assets/Forms/Missing"));
  RunFrames(2);
  EXPECT_NE(spawner->outcome.find("Assets/Forms/Missing.prefab did not load"), std::string::npos);
}

TEST_F(Resources, TheCatalogueInitialisesOnALaterFrame) {
  auto initialized = resources->InitializeAsTask();
  // Even with nothing else going on, the result is not ready within the call itself.
  EXPECT_FALSE(initialized.IsDone());
  RunFrames(1);
  EXPECT_TRUE(initialized.IsDone());
  EXPECT_TRUE(Catalogue().IsInitialized());
}

TEST_F(Resources, ASceneLoadsThroughAHandle) {
  auto load = resources->LoadScene("Assets/Scenes/Meadow", Engine::LoadMode::Additive);
  RunFrames(1);
  EXPECT_FALSE(load.MoveNext());
  ASSERT_TRUE(load.Result());
  // The scene was loaded additively and still became the active one.
  EXPECT_EQ(&World().ActiveScene(), load.Result().Raw());
}

TEST_F(Resources, ADownloadWithNothingToFetchOnlyReportsCompletionOnce) {
  std::vector<std::string> calls;
  DownloadCallback callback([&](const std::string&, std::int64_t) { calls.push_back("start"); },
                            [&](int, int, std::int64_t, std::int64_t) { calls.push_back("progress"); },
                            [&](bool succeed) { calls.push_back(succeed ? "completed" : "failed"); }, nullptr);
  // Neither call reports before it returns; each gives a single "completed" in the frames that
  // follow, with no start or progress, with or without a label. The extra frames would expose a
  // repeated report.
  resources->Download(callback);
  resources->Download(callback, {"remote"});
  EXPECT_TRUE(calls.empty());
  RunFrames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"completed", "completed"}));
}

}  // namespace
}  // namespace ServicesTests
