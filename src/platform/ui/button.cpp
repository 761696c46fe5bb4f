/*
 * Turns pointer events into pressed and hovered flags, then turns those flags and interactability
 * into a tint on the target graphic. The pointer handlers never touch the graphic: Update calls
 * ApplyTint, which picks the colour through StateColor and moves the tint towards it. Enabling
 * snaps to the current colour, while disabling drops both flags and returns a tinted graphic to
 * white.
 */
#include "platform/ui/button.h"

#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"

namespace platform {

Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable(other.interactable),
      transition(other.transition),
      targetGraphic(other.targetGraphic),
      normalColor(other.normalColor),
      highlightedColor(other.highlightedColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      fadeDuration(other.fadeDuration) {}

bool Selectable::IsInteractable() const {
  return interactable && node() && CanvasGroup::GroupsAllowInteraction(*node());
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(node());
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return node() ? node()->GetComponent<Graphic>() : nullptr;
}

// Hover is set as well because the pressed colour needs both flags, even if no enter event came
// first.
void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  hovered_ = true;
  Select();
}

// Not gated by IsInteractable, so a control switched off during a press still drops its flag.
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }
void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { hovered_ = false; }

Color Selectable::StateColor() const {
  if (!IsInteractable()) return disabledColor;
  if (pressed_ && hovered_) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

void Selectable::ApplyTint(bool instant) {
  Graphic* g = Target();
  if (!g) return;
  // Resets to white once; clearing haveTint_ then leaves tints set elsewhere alone.
  if (transition != Transition::ColorTint) {
    if (haveTint_) g->SetTint({1, 1, 1, 1});
    haveTint_ = false;
    return;
  }
  const Color want = StateColor();
  if (instant || fadeDuration <= 0 || !haveTint_) {
    g->SetTint(want);
    fadeFrom_ = fadeTo_ = want;
    fadeTime_ = fadeDuration;
    haveTint_ = true;
    return;
  }
  // A new goal in mid-fade starts from the tint on show, so the colour does not jump.
  if (!(want == fadeTo_)) {
    fadeFrom_ = g->tint();
    fadeTo_ = want;
    fadeTime_ = 0;
  }
  if (fadeTime_ < fadeDuration) {
    // With a 0.1 s fade, a first frame of 0.025 s gives t 0.25, so red going from 1 to 0.78
    // reaches 0.945. Without a Runtime the whole duration is added and the fade ends at once.
    fadeTime_ += Runtime::Current() ? Time::unscaledDeltaTime() : fadeDuration;
    const float t = Clamp01(fadeTime_ / fadeDuration);
    if (t >= 1) {
      g->SetTint(fadeTo_);
      return;
    }
    g->SetTint({Lerp(fadeFrom_.r, fadeTo_.r, t), Lerp(fadeFrom_.g, fadeTo_.g, t), Lerp(fadeFrom_.b, fadeTo_.b, t),
                Lerp(fadeFrom_.a, fadeTo_.a, t)});
  }
}

void Selectable::OnEnable() { ApplyTint(true); }

void Selectable::OnDisable() {
  pressed_ = hovered_ = false;
  if (Graphic* g = Target(); g && haveTint_) g->SetTint({1, 1, 1, 1});
  haveTint_ = false;
}

void Selectable::Update() { ApplyTint(false); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

namespace {
const bool registered = RegisterType<Button>("Button", [](TypeBuilder<Button>& t) {
  RegisterSelectableFields(t);
  t.Field("onClick", &Button::onClick);
  t.Method("Press", &Button::Press);
});
}  // namespace

}  // namespace platform
