#include "engine/animation/animation_system.h"

#include <filesystem>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "engine/content/type_catalogue.h"
#include "engine/content/yaml_document.h"
#include "engine/graphics/effects_system.h"
#include "engine/graphics/graphics_fields.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/register_ui_types.h"

namespace Engine {
namespace {

struct SpriteSources {
  AssetCatalogue* catalogue = nullptr;
  Renderer* renderer = nullptr;
};

std::shared_ptr<const Sprite> LookUpSprite(std::string_view address, void* user) {
  auto& sources = *static_cast<SpriteSources*>(user);
  const std::string text(address);
  if (!sources.catalogue->Exists(text + ".svg")) return nullptr;
  if (sources.renderer) {
    try {
      return sources.renderer->GetSprite(text);
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  // Without a renderer (the content checker) a sprite carries only its address and draws nothing.
  auto placeholder = std::make_shared<Sprite>();
  placeholder->address = text;
  placeholder->name = text.substr(text.rfind('/') + 1);
  return placeholder;
}

}  // namespace

void AnimationSystem::Add(SkeletonHost& skeleton) { _skeletons.Add(skeleton); }
void AnimationSystem::Remove(SkeletonHost& skeleton) { _skeletons.Remove(skeleton); }

void AnimationSystem::OnAfterUpdate(World& world) {
  // A walk over a copy: a listener may start or stop other skeletons.
  _walk.assign(_skeletons.Items().begin(), _skeletons.Items().end());
  // The skeletons lie all over the heap, and a frame is mostly waiting for their memory: each one's is asked
  // for a few skeletons ahead, in the order Advance reads it (the host, then what it points at).
  constexpr std::size_t kHostsAhead = 4, kPartsAhead = 2;
  const std::size_t count = _walk.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kHostsAhead < count) _walk[i + kHostsAhead]->PrefetchHost();
    if (i + kPartsAhead < count) _walk[i + kPartsAhead]->PrefetchParts();
    if (i + 1 < count) _walk[i + 1]->PrefetchPose();
    SkeletonHost* skeleton = _walk[i];
    if (!skeleton->HostComponent().IsActiveAndEnabled()) continue;
    skeleton->Advance(world);
  }
}

void AddSkeletonLoader(AssetCatalogue& catalogue) {
  catalogue.AddLoader<SkeletonData>(
      [&catalogue](const std::filesystem::path& file, std::string_view address) -> std::shared_ptr<const SkeletonData> {
        ContentErrors errors;
        auto document = ReadYamlFile(file, std::string(address) + ".yaml", errors);
        if (!document) throw ContentError(address, errors.Messages());
        // The sprites are the renderer's of the catalogue's own world.
        SpriteSources sources{&catalogue, catalogue.ContentWorld()->GetSystem<Renderer>()};
        auto data = SkeletonData::Read(*document, std::string(address), errors, &LookUpSprite, &sources);
        if (!data) throw ContentError(address, errors.Messages());
        return data;
      });
}

void RegisterAnimationTypes() {
  auto& types = TypeCatalogue::Get();
  if (types.Find<SkeletonAnimation>()) return;
  RegisterGraphicsTypes();
  RegisterUiTypes();
  types.Register<SkeletonAnimation, Drawable>("Engine::SkeletonAnimation");
  types.Register<SkeletonGraphic, Graphic>("Engine::SkeletonGraphic");
  types.Register<ParticleSystem, Drawable>("Engine::ParticleSystem");
  types.Register<TrailRenderer, Drawable>("Engine::TrailRenderer");
  ContentChecker::AddRule([](AssetCatalogue& catalogue, ContentErrors& errors) {
    AddSkeletonLoader(catalogue);
    for (const std::string& address : catalogue.Addresses()) {
      if (!address.ends_with(".skeleton")) continue;
      try {
        catalogue.Get<SkeletonData>(address);
      } catch (const ContentError& e) {
        for (const auto& message : e.Messages()) errors.Add(message);
      }
    }
  });
}

}  // namespace Engine
