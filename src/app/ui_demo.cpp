// Small components of the interface demo screen (content/Screens/Demo.xml):
// a panel that opens itself a moment after the screen starts, a log line
// for the demo button, and Arabic text shaped for drawing.
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/io/arabic_shaper.h"
#include "platform/ui/text.h"

namespace {

using namespace platform;

// Sets the node's animator flag "IsOpen" after `delay` seconds; Toggle flips it.
class DemoPanel : public Behaviour {
 public:
  float delay = 0.2f;
  void Start() override { Invoke("Open", delay); }
  void Open() { SetOpen(true); }
  void Toggle() {
    if (auto* a = GetComponent<Animator>()) SetOpen(!a->GetBool("IsOpen"));
  }

 private:
  void SetOpen(bool open) {
    if (auto* a = GetComponent<Animator>())
      a->SetBool("IsOpen", open);
    else
      Log::Error("DemoPanel: node '" + node()->name() + "' has no Animator");
  }
};

class DemoLog : public Component {
 public:
  void Say(const std::string& text) { Log::Info(text); }
};

// Shapes the node's Text once, when it wakes up.
class DemoArabicText : public Component {
 public:
  void Awake() override {
    if (auto* t = GetComponent<Text>()) t->text = ArabicShaper::Shape(t->text);
  }
};

const bool registered = [] {
  RegisterType<DemoPanel>("UiDemo.Panel", [](TypeBuilder<DemoPanel>& t) {
    t.Field("delay", &DemoPanel::delay);
    t.Method("Open", &DemoPanel::Open);
    t.Method("Toggle", &DemoPanel::Toggle);
  });
  RegisterType<DemoLog>("UiDemo.Log", [](TypeBuilder<DemoLog>& t) { t.Method("Say", &DemoLog::Say); });
  RegisterType<DemoArabicText>("UiDemo.ArabicText");
  return true;
}();

}  // namespace
