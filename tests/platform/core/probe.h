#pragma once
// A behaviour that records its lifecycle calls, for the core tests.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"

namespace probe {

// Every Probe appends "<label>:<call>" here.
std::vector<std::string>& Calls();

class Probe : public platform::Behaviour {
 public:
  std::string label = "p";
  int count = 0;
  float speed = 0;
  platform::Ref<platform::Node> target;
  platform::Ref<Probe> partner;
  std::vector<platform::Ref<platform::Node>> items;
  platform::Event onFire;
  // Set in a test to act during Update.
  std::function<void(Probe&)> onUpdate;

  void Awake() override { Calls().push_back(label + ":Awake"); }
  void OnEnable() override { Calls().push_back(label + ":OnEnable"); }
  void Start() override { Calls().push_back(label + ":Start"); }
  void Update() override {
    Calls().push_back(label + ":Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Calls().push_back(label + ":OnDisable"); }
  void OnDestroy() override { Calls().push_back(label + ":OnDestroy"); }

  void Bump() { ++count; }
  void Add(int n) { count += n; }
  void Say(const std::string& text) { Calls().push_back(label + ":Say " + text); }
  void Aim(platform::Node* node) { target = node; }
};

}  // namespace probe
