/*
 * Keeps a chat list in which only the last bubble is live. SetText copies the previous message
 * into a frozen bubble, removes the old live one and makes a new one whose text gets a
 * TextBoxShadow. prevMessage, prevActor and mainTxt carry the live bubble's state from one call to
 * the next, so the freezing has to come before they are overwritten.
 */
#include "player/phone_sms_conversation.h"

#include "platform/core/log.h"
#include "platform/core/play_events.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/ui/text.h"
#include "player/text_box.h"
#include "player/text_box_shadow.h"
#include "story/general_global_variables.h"

namespace TemplateStory {

namespace {
// A bubble's text is its first child's first child.
platform::Node* BubbleText(platform::Node* bubble) {
  if (bubble == nullptr || bubble->childCount() == 0) return nullptr;
  platform::Node* inner = bubble->child(0);
  return inner->childCount() > 0 ? inner->child(0) : nullptr;
}
}  // namespace

void PhoneSMSConversation::Freeze(platform::Text& text, const std::string& message) const {
  // As the live bubble showed it: names in, wrapped for the phone and, for
  // the right-to-left languages, shaped and set against the right edge.
  const std::string& language = GeneralGlobalVariables::strMyLanguage;
  const bool rightToLeft = TextBox::IsRightToLeft(language);
  // The width depends on this node's name as well as the language, so renaming the node can change
  // where frozen lines break.
  const int width = TextBox::LineWidth(language, node()->name(), GlobalEnum::StoryItemType::StoryLine);
  text.text = TextBox::FormatText(TextBox::WithoutThoughtMarks(message), width, rightToLeft);
  const int row = static_cast<int>(text.alignment) / 3;
  text.alignment = static_cast<platform::TextAnchor>(row * 3 + (rightToLeft ? 2 : 0));
}

platform::Node* PhoneSMSConversation::AddBubble(const platform::Ref<platform::Node>& from) {
  if (!from || from->parent() == nullptr) {
    platform::Log::Error("PhoneSMSConversation on " + node()->Path() + ": no bubble template in a list");
    return nullptr;
  }
  platform::Node* bubble = platform::Instantiate(*from, from->parent());
  if (bubble == nullptr) return nullptr;
  // The copy joins the template's own list; its position and scale are reset, and it is switched
  // on because the templates are hidden.
  bubble->localPosition = {0, 0, 0};
  bubble->localScale = {1, 1, 1};
  bubble->SetActive(true);
  return bubble;
}

void PhoneSMSConversation::SetText(const std::string& smsText, const std::string& actor) {
  platform::PlayEvents::Emit("sms", {{"sender", actor}, {"text", TextBox::ShownText(smsText)}});
  // The first message has nothing to freeze. Later, if the list has 5 children once the copy is
  // added, the copy goes to index 5 - 2 = 3 and the live bubble keeps index 4.
  if (!prevMessage.empty()) {
    // The side is told by mainActor here and by the name "Me" below, so the two agree only while
    // the conversation has just those two senders.
    if (platform::Node* frozen = AddBubble(prevActor != mainActor ? mainSms : otherSms)) {
      if (platform::Node* text = BubbleText(frozen))
        if (auto* t = text->GetComponent<platform::Text>()) Freeze(*t, prevMessage);
      // Just before the live bubble, which is last.
      frozen->SetSiblingIndex(frozen->parent()->childCount() - 2);
    }
  }
  prevMessage = smsText;
  prevActor = actor;
  if (mainTxt) {
    // Hidden at once, because a node can linger with its destruction pending and would show beside
    // the new bubble.
    mainTxt->SetActive(false);
    platform::Destroy(mainTxt.get());
  }
  mainTxt = AddBubble(actor == "Me" ? mainSms : otherSms);
  // When no bubble could be made, the message is still remembered above, so the next call can
  // freeze it.
  if (!mainTxt) return;
  if (platform::Node* text = BubbleText(mainTxt.get())) text->AddComponent<TextBoxShadow>();
  mainTxt->SetAsLastSibling();
}

namespace {
const bool registered = platform::RegisterType<PhoneSMSConversation>(
    "TemplateStory.PhoneSMSConversation", [](platform::TypeBuilder<PhoneSMSConversation>& t) {
      t.Field("mainSms", &PhoneSMSConversation::mainSms);
      t.Field("otherSms", &PhoneSMSConversation::otherSms);
    });
}  // namespace

}  // namespace TemplateStory
