/*
 * Loads the book with the player's data folder and language, and builds a plain screen for a title
 * and a text, such as the fault message from a refused load.
 */
#include "app/story_startup.h"

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

bool StartStory(const AppOptions& options, std::string& message) {
  // Path and language are set before SetStoryBook, so the book is loaded with both in effect.
  GeneralGlobalVariables::dataPath = options.dataDir;
  GeneralGlobalVariables::SetStoryShop();
  if (!options.lang.empty()) GeneralGlobalVariables::SetMyLanguge(options.lang);
  if (TemplateStory::GlobalVariables::SetStoryBook()) return true;
  message = TemplateStory::GlobalVariables::ContentFaultMessage();
  return false;
}

std::vector<std::unique_ptr<platform::Node>> BuildMessageScreen(const std::string& title, const std::string& body) {
  using namespace platform;
  auto canvas = std::make_unique<Node>("Canvas");
  canvas->AddComponent<Canvas>();
  // Anchors at opposite corners with no extra size stretch the canvas over its whole parent.
  canvas->rect.anchorMin = {0, 0};
  canvas->rect.anchorMax = {1, 1};
  canvas->rect.sizeDelta = {0, 0};
  auto* backdrop = canvas->AddComponent<Image>();
  backdrop->color = {0.14f, 0.2f, 0.29f, 1};

  auto addText = [&](const char* name, const std::string& text, int size, Vec2 anchorMin, Vec2 anchorMax) {
    Node* node = canvas->CreateChild(name);
    node->rect.anchorMin = anchorMin;
    node->rect.anchorMax = anchorMax;
    node->rect.sizeDelta = {-160, 0};  // a margin of 80 on each side
    auto* t = node->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::UpperLeft;
    t->color = {0.98f, 0.94f, 0.86f, 1};
  };
  // The title takes 80 to 92 percent of the height and the body 8 to 78, so they do not overlap.
  addText("Title", title, 56, {0, 0.8f}, {1, 0.92f});
  addText("Body", body, 30, {0, 0.08f}, {1, 0.78f});
  std::vector<std::unique_ptr<Node>> roots;
  // Moved in, since a unique_ptr cannot be copied from an initializer list.
  roots.push_back(std::move(canvas));
  return roots;
}
