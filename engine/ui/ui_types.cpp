/*
 * Registers the UI's enums, structs and components, with their fields, callable methods and value
 * checks. RegisterUiTypes is the way in and runs three helpers: layout, graphics, then controls.
 * Within them, enums come before the components that go with them, and Graphic comes before Image
 * and Text, which name it as their base. The Validate callbacks take the object as const and only
 * report errors, so a bad value is left as it is.
 */
#include "engine/content/registration.hpp"
#include "engine/engine_types.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace Engine {

namespace {

void RegisterLayout() {
  // Each entry ties a name to an enumerator, so a value added to the enum needs an entry here as
  // well to be known by name.
  RegisterEnum<CanvasRenderMode>({{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                  {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}});
  RegisterEnum<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                 {"Expand", ScreenMatchMode::Expand},
                                 {"Shrink", ScreenMatchMode::Shrink}});
  Canvas::RegisterType();
  RectTransform::RegisterType();
  CanvasGroup::RegisterType();
  RectOffset::RegisterType();
  // Registered under a name given by hand, as Image::Shape is below; the other enums pass only
  // their values.
  RegisterEnum<GridLayoutGroup::Constraint>(
      "GridConstraint", {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                         {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                         {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
  GridLayoutGroup::RegisterType();
}

void RegisterGraphics() {
  Graphic::RegisterType();
  RegisterEnum<Image::Shape>("ImageShape", {{"Rectangle", Image::Shape::Rectangle},
                                            {"RoundedRect", Image::Shape::RoundedRect},
                                            {"Circle", Image::Shape::Circle},
                                            {"Ring", Image::Shape::Ring},
                                            {"Star", Image::Shape::Star},
                                            {"StarRing", Image::Shape::StarRing}});
  RegisterEnum<Image::FillMethod>(
      {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical}});
  Image::RegisterType();
  RegisterEnum<FontStyle>({{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
  // Text::Layout works out row and column from the numeric values of these enumerators, so they
  // cannot be reordered in the enum, whatever order this list has.
  RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                            {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight},
                            {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter},
                            {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft},
                            {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}});
  Text::RegisterType();
}

void RegisterControls() {
  Slider::RegisterType();
  Button::RegisterType();
  EventSystem::RegisterType();
}

}  // namespace

// A RegisterType that none of the three helpers calls is not run from here, so a new UI type needs
// its call added to one of them.
void RegisterUiTypes() {
  RegisterLayout();
  RegisterGraphics();
  RegisterControls();
}

void Canvas::RegisterType() {
  Register<Canvas>::Component()
      .Base<Component>()
      .TK_FIELD(&Canvas::renderMode)
      .TK_FIELD(&Canvas::worldCamera)
      .TK_FIELD(&Canvas::sortingOrder)
      .TK_FIELD(&Canvas::scaleWithScreenSize)
      .TK_FIELD(&Canvas::referenceResolution)
      .TK_FIELD(&Canvas::screenMatchMode)
      .TK_FIELD(&Canvas::matchWidthOrHeight)
      .TK_FIELD(&Canvas::fitSafeArea)
      .TK_FIELD(&Canvas::scaleFactor)
      .Method("SetEnabled", &Canvas::SetEnabled)
      .Validate([](const Canvas& c, const Validation& v) {
        // Checked even when scaleWithScreenSize is off, so an unused resolution of 0 by 0 is still
        // reported. The three tests are independent, and one canvas can fail them all at once.
        if (c.referenceResolution.x <= 0 || c.referenceResolution.y <= 0)
          v.Error("referenceResolution", "both sides must be positive");
        // Both ends are allowed: 0 and 1 pass, 1.01 does not.
        if (c.matchWidthOrHeight < 0 || c.matchWidthOrHeight > 1)
          v.Error("matchWidthOrHeight", "must be within 0-1");
        // Text falls back to a scale of 1 when it is handed zero or less, so a bad scale would not
        // stand out there; this is where it gets reported.
        if (c.scaleFactor <= 0) v.Error("scaleFactor", "must be positive");
      });
}

// The anchors, pivot and size bind straight to members. anchoredPosition is the exception: it is
// written through SetAnchoredPosition, so its name and type are spelled out by hand.
void RectTransform::RegisterType() {
  Register<RectTransform>::Component()
      .Base<Component>()
      .TK_FIELD(&RectTransform::anchorMin)
      .TK_FIELD(&RectTransform::anchorMax)
      .TK_FIELD(&RectTransform::pivot)
      .TK_FIELD(&RectTransform::sizeDelta)
      .Field<Vec2>("anchoredPosition", [](RectTransform& r, Vec2 p) { r.SetAnchoredPosition(p); });
}

// Alpha is offered three ways: as a field, through the SetAlpha method, and as a float property.
// The property reads and writes the member directly, so it does not pass through SetAlpha.
void CanvasGroup::RegisterType() {
  Register<CanvasGroup>::Component()
      .Base<Component>()
      .TK_FIELD(&CanvasGroup::alpha)
      .TK_FIELD(&CanvasGroup::interactable)
      .TK_FIELD(&CanvasGroup::blocksRaycasts)
      .TK_FIELD(&CanvasGroup::ignoreParentGroups)
      .Method("SetAlpha", &CanvasGroup::SetAlpha)
      .Method("SetEnabled", &CanvasGroup::SetEnabled)
      .Property<float>(
          "alpha", [](CanvasGroup& g) { return g.alpha; },
          [](CanvasGroup& g, float a) { g.alpha = a; });
}

// A plain struct, not a component, so it has no base, methods or checks. It is registered ahead of
// GridLayoutGroup.
void RectOffset::RegisterType() {
  Register<RectOffset>::Struct()
      .TK_FIELD(&RectOffset::left)
      .TK_FIELD(&RectOffset::right)
      .TK_FIELD(&RectOffset::top)
      .TK_FIELD(&RectOffset::bottom);
}

void GridLayoutGroup::RegisterType() {
  Register<GridLayoutGroup>::Component()
      .Base<Component>()
      .TK_FIELD(&GridLayoutGroup::padding)
      .TK_FIELD(&GridLayoutGroup::cellSize)
      .TK_FIELD(&GridLayoutGroup::spacing)
      .TK_FIELD(&GridLayoutGroup::constraint)
      .TK_FIELD(&GridLayoutGroup::constraintCount)
      .Validate([](const GridLayoutGroup& g, const Validation& v) {
        // A cell of zero size passes this test, but its width then needs positive spacing to pass
        // the next one.
        if (g.cellSize.x < 0 || g.cellSize.y < 0) v.Error("cellSize", "must not be negative");
        // Spacing may be negative as long as the step from one column to the next stays above
        // zero: width 100 with spacing -20 leaves 80 and passes, while -100 leaves 0 and is
        // reported.
        if (g.cellSize.x + g.spacing.x <= 0)
          v.Error("spacing", "cell width plus spacing must be positive");
        // The count is tested only when columns or rows are fixed; under Flexible a count of 0
        // passes.
        if (g.constraint != GridLayoutGroup::Constraint::Flexible && g.constraintCount < 1)
          v.Error("constraintCount", "must be at least 1");
      });
}

// Image and Text name this type as their base and list only their own additions, so a field meant
// for every graphic belongs here. The color property sets the member directly, with no other
// effect.
void Graphic::RegisterType() {
  Register<Graphic>::Component()
      .Base<Component>()
      .TK_FIELD(&Graphic::color)
      .TK_FIELD(&Graphic::raycastTarget)
      .Method("SetEnabled", &Graphic::SetEnabled)
      .Property<Color>(
          "color", [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; });
}

void Image::RegisterType() {
  Register<Image>::Component()
      .Base<Graphic>()
      .TK_FIELD(&Image::shape)
      .TK_FIELD(&Image::cornerRadius)
      .TK_FIELD(&Image::ringThickness)
      .TK_FIELD(&Image::fillAmount)
      .TK_FIELD(&Image::fillMethod)
      .TK_FIELD(&Image::fillOrigin)
      .Validate([](const Image& i, const Validation& v) {
        // Zero is accepted for both the radius and the ring's thickness; only negative values are
        // reported.
        if (i.cornerRadius < 0) v.Error("cornerRadius", "must not be negative");
        if (i.ringThickness < 0) v.Error("ringThickness", "must not be negative");
        if (i.fillAmount < 0 || i.fillAmount > 1) v.Error("fillAmount", "must be within 0-1");
        // An exact choice between two values, not a range: 2 and -1 are both reported.
        if (i.fillOrigin != 0 && i.fillOrigin != 1) v.Error("fillOrigin", "must be 0 or 1");
      });
}

void Text::RegisterType() {
  Register<Text>::Component()
      .Base<Graphic>()
      .TK_FIELD(&Text::text)
      .TK_FIELD(&Text::fontStyle)
      .TK_FIELD(&Text::fontSize)
      .TK_FIELD(&Text::alignment)
      .TK_FIELD(&Text::lineSpacing)
      .TK_FIELD(&Text::wrap)
      .TK_FIELD(&Text::shadowColor)
      .TK_FIELD(&Text::shadowOffset)
      .Method("SetText", &Text::SetText)
      .Validate([](const Text& t, const Validation& v) {
        // The limits match the clamp in RasterSize, but apply to canvas units before scaling. A
        // size of 300 passes here, and on a canvas at scale 2 its 600 pixels are still cut to 400.
        if (t.fontSize < 1 || t.fontSize > 400) v.Error("fontSize", "must be within 1-400");
        // Layout steps each baseline down by the line skip times this factor. Zero would put all
        // lines on top of each other, and a negative factor would stack them upwards.
        if (t.lineSpacing <= 0) v.Error("lineSpacing", "must be positive");
      });
}

// The value is reachable by two routes. The field binds to value_ itself and so bypasses SetValue,
// while the property and the method both go through it. Code added to SetValue therefore does not
// run when the field is written.
void Slider::RegisterType() {
  Register<Slider>::Component()
      .Base<Component>()
      .TK_FIELD(&Slider::fillRect)
      .TK_FIELD(&Slider::handleRect)
      .TK_FIELD(&Slider::minValue)
      .TK_FIELD(&Slider::maxValue)
      .TK_FIELD(&Slider::wholeNumbers)
      .TK_FIELD(&Slider::interactable)
      .Field("value", &Slider::value_)
      .TK_FIELD(&Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue)
      .Method("SetEnabled", &Slider::SetEnabled)
      .Property<float>(
          "value", [](Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); })
      .Validate([](const Slider& s, const Validation& v) {
        // Equal bounds are allowed: 5 and 5 pass, 6 and 5 do not.
        if (s.minValue > s.maxValue) v.Error("minValue", "must not be above maxValue");
      });
}

// Names Behaviour as its base, where the other components here name Component or Graphic.
// SetInteractable and Click are exposed as methods, so both can be called by name.
void Button::RegisterType() {
  Register<Button>::Component()
      .Base<Behaviour>()
      .TK_FIELD(&Button::interactable)
      .TK_FIELD(&Button::targetGraphic)
      .TK_FIELD(&Button::normalColor)
      .TK_FIELD(&Button::highlightedColor)
      .TK_FIELD(&Button::pressedColor)
      .TK_FIELD(&Button::disabledColor)
      .TK_FIELD(&Button::onClick)
      .Method("SetInteractable", &Button::SetInteractable)
      .Method("Click", &Button::Click);
}

void EventSystem::RegisterType() {
  Register<EventSystem>::Component()
      .Base<Component>()
      .TK_FIELD(&EventSystem::pixelDragThreshold)
      .Method("SetEnabled", &EventSystem::SetEnabled)
      .Validate([](const EventSystem& e, const Validation& v) {
        // A threshold of 0 is valid; only negative values are reported.
        if (e.pixelDragThreshold < 0) v.Error("pixelDragThreshold", "must not be negative");
      });
}

}  // namespace Engine
