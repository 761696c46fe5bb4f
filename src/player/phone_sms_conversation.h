#pragma once
// The message chat on a phone panel ("Canvas/Panel/Talk/Actor_" + actor):
// each message of the conversation becomes a bubble in the list, the
// player's from the template mainSms and the other side's from otherSms.
// The newest bubble types along with the story's bubble; the earlier ones
// stay as they were sent.
#include <string>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace TemplateStory {

class PhoneSMSConversation : public platform::Component {
 public:
  // Screen fields: the two hidden bubble templates, whose parent is the list.
  platform::Ref<platform::Node> mainSms;
  platform::Ref<platform::Node> otherSms;
  std::string prevMessage;  // the live bubble's text; empty at start
  std::string prevActor;    // its sender
  std::string mainActor;    // the conversation's actor, set by the story action
  platform::Ref<platform::Node> mainTxt;  // the live bubble

  // A new message from `actor` ("Me" for the player): the live one is frozen
  // as a copy that keeps its text as it was shown, and a new live bubble
  // types this one. Tells an "sms" play event (sender, text).
  void SetText(const std::string& smsText, const std::string& actor);

 private:
  platform::Node* AddBubble(const platform::Ref<platform::Node>& from);
  void Freeze(platform::Text& text, const std::string& message) const;
};

}  // namespace TemplateStory
