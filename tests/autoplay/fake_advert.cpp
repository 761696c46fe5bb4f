// An interstitial advert in miniature, as the desktop host shows one: its
// child "Interstitial" covers the screen until a tap anywhere closes it, or
// until it closes itself after three seconds.
#include "mini_story.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/input/raw_input.h"

namespace autoplaytest {
namespace {

class FakeAdvert : public platform::Component {
 public:
  void Update() override {
    platform::Node* overlay = node()->Find("Interstitial");
    if (!overlay || !overlay->activeSelf()) return;
    const char* how = nullptr;
    for (const auto& t : platform::RawInput::touches())
      if (t.phase == platform::TouchPhase::Ended) how = "tapped";
    if (!how && platform::Time::unscaledTime() >= 3) how = "timed out";
    if (!how) return;
    overlay->SetActive(false);
    MiniStory::Presses().push_back("advert");
    platform::PlayEvents::Emit("advert", {{"closed", how}});
  }
};

const bool registered = platform::RegisterType<FakeAdvert>("AutoplayTest.FakeAdvert");

}  // namespace
}  // namespace autoplaytest
