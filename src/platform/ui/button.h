#pragma once
// Controls the pointer can use. A Selectable is usable while interactable
// and every canvas group above allows it; with the colour-tint transition
// it tints its target graphic (its node's graphic unless set) for the
// normal, highlighted (hovered), pressed and disabled states.
// A Button runs its onClick listeners when tapped, or when code calls Press().
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_types.h"

namespace platform {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };

  Selectable() = default;
  // A copy starts unpressed and untinted.
  Selectable(const Selectable& other);

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;

  void SetInteractable(bool on) { interactable = on; }
  bool IsInteractable() const;
  bool isPressed() const { return pressed_ && hovered_; }
  bool isSelected() const { return selected_; }
  // Selects this control in the current EventSystem.
  void Select();

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnSelect() override { selected_ = true; }
  void OnDeselect() override { selected_ = false; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  Graphic* Target() const;

 private:
  Color StateColor() const;
  void ApplyTint(bool instant);
  bool pressed_ = false, hovered_ = false, selected_ = false;
  Color fadeFrom_, fadeTo_;
  float fadeTime_ = 0;
  bool haveTint_ = false;
};

STORYHUNT_ENUM_NAMES(Selectable::Transition, "None", "ColorTint");

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event onClick;
  // Runs the click listeners as a tap would: only while the button is
  // active, enabled and interactable.
  void Press();
  void OnPointerClick(const PointerEventData& e) override;
};

// The Selectable fields of a registered control type.
template <class T>
void RegisterSelectableFields(TypeBuilder<T>& t) {
  t.template Field<bool>("interactable", &T::interactable);
  t.template Field<Selectable::Transition>("transition", &T::transition);
  t.template Field<Ref<Graphic>>("targetGraphic", &T::targetGraphic);
  t.template Field<Color>("normalColor", &T::normalColor);
  t.template Field<Color>("highlightedColor", &T::highlightedColor);
  t.template Field<Color>("pressedColor", &T::pressedColor);
  t.template Field<Color>("disabledColor", &T::disabledColor);
  t.template Field<float>("fadeDuration", &T::fadeDuration);
  t.template Method<void, bool>("SetInteractable", &T::SetInteractable);
  t.template Method<void>("Select", &T::Select);
}

}  // namespace platform
