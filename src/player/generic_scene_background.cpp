/*
 * Picks the backdrop once, in Awake, by going from the screen's name to its story scene, then to a
 * picture name and a sprite, with a missing step leading to the neutral colour.
 */
#include "player/generic_scene_background.h"

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/image.h"
#include "story/scene_screen.h"

namespace TemplateStory {

void GenericSceneBackground::Awake() {
  auto* image = GetComponent<platform::Image>();
  if (image == nullptr) {
    platform::Log::Error("GenericSceneBackground: no Image on " + node()->name());
    return;
  }
  const StoryScene* scene = node()->scene() ? SceneScreen::SceneOfScreen(node()->scene()->name()) : nullptr;
  const std::optional<std::string> picture = scene ? SceneScreen::BackgroundFor(*scene) : std::nullopt;
  image->sprite = picture ? platform::SpriteLibrary::LoadSprite(*picture) : nullptr;
  // Tests the sprite rather than the picture name, so a name that yields no sprite gets the
  // neutral colour too. White leaves a picture untinted.
  image->color = image->sprite ? platform::Color{1, 1, 1, 1} : neutral;
}

namespace {
const bool registered = platform::RegisterType<GenericSceneBackground>(
    "TemplateStory.GenericSceneBackground",
    [](platform::TypeBuilder<GenericSceneBackground>& t) { t.Field("neutral", &GenericSceneBackground::neutral); });
}  // namespace

}  // namespace TemplateStory
