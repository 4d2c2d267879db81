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

/// Registration, in one place that the types let see their private fields.
struct UiTypes {
  static void Layout();
  static void Graphics();
  static void Controls();
};

void UiTypes::Layout() {
  RegisterEnum<CanvasRenderMode>("CanvasRenderMode",
                                 {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                  {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}});
  RegisterEnum<ScreenMatchMode>("ScreenMatchMode",
                                {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                 {"Expand", ScreenMatchMode::Expand},
                                 {"Shrink", ScreenMatchMode::Shrink}});
  Register<Canvas>::Component("Canvas")
      .Base<Component>()
      .Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .TK_FIELD(&Canvas::screenMatchMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .TK_FIELD(&Canvas::fitSafeArea)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Method("SetEnabled", &Canvas::SetEnabled)
      .Validate([](const Canvas& c, const Validation& v) {
        if (c.referenceResolution.x <= 0 || c.referenceResolution.y <= 0)
          v.Error("referenceResolution", "both sides must be positive");
        if (c.matchWidthOrHeight < 0 || c.matchWidthOrHeight > 1)
          v.Error("matchWidthOrHeight", "must be within 0-1");
        if (c.scaleFactor <= 0) v.Error("scaleFactor", "must be positive");
      });
  Register<RectTransform>::Component("RectTransform")
      .Base<Component>()
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field<Vec2>("anchoredPosition", [](RectTransform& r, Vec2 p) { r.SetAnchoredPosition(p); });
  Register<CanvasGroup>::Component("CanvasGroup")
      .Base<Component>()
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
      .Method("SetAlpha", &CanvasGroup::SetAlpha)
      .Method("SetEnabled", &CanvasGroup::SetEnabled)
      .FloatProperty(
          "alpha", [](CanvasGroup& g) { return g.alpha; },
          [](CanvasGroup& g, float a) { g.alpha = a; });
  Register<RectOffset>::Struct("RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
  RegisterEnum<GridLayoutGroup::Constraint>(
      "GridConstraint", {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                         {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                         {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
  Register<GridLayoutGroup>::Component("GridLayoutGroup")
      .Base<Component>()
      .Field("padding", &GridLayoutGroup::padding)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount)
      .Validate([](const GridLayoutGroup& g, const Validation& v) {
        if (g.cellSize.x < 0 || g.cellSize.y < 0) v.Error("cellSize", "must not be negative");
        if (g.cellSize.x + g.spacing.x <= 0)
          v.Error("spacing", "cell width plus spacing must be positive");
        if (g.constraint != GridLayoutGroup::Constraint::Flexible && g.constraintCount < 1)
          v.Error("constraintCount", "must be at least 1");
      });
}

void UiTypes::Graphics() {
  Register<Graphic>::Component("Graphic")
      .Base<Component>()
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Method("SetEnabled", &Graphic::SetEnabled)
      .ColorProperty(
          "color", [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; });
  RegisterEnum<Image::Shape>("ImageShape", {{"Rectangle", Image::Shape::Rectangle},
                                            {"RoundedRect", Image::Shape::RoundedRect},
                                            {"Circle", Image::Shape::Circle},
                                            {"Ring", Image::Shape::Ring},
                                            {"Star", Image::Shape::Star},
                                            {"StarRing", Image::Shape::StarRing}});
  RegisterEnum<Image::FillMethod>("FillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                 {"Vertical", Image::FillMethod::Vertical}});
  Register<Image>::Component("Image")
      .Base<Graphic>()
      .Field("shape", &Image::shape)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("ringThickness", &Image::ringThickness)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Validate([](const Image& i, const Validation& v) {
        if (i.cornerRadius < 0) v.Error("cornerRadius", "must not be negative");
        if (i.ringThickness < 0) v.Error("ringThickness", "must not be negative");
        if (i.fillAmount < 0 || i.fillAmount > 1) v.Error("fillAmount", "must be within 0-1");
        if (i.fillOrigin != 0 && i.fillOrigin != 1) v.Error("fillOrigin", "must be 0 or 1");
      });
  RegisterEnum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
  RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                          {"UpperCenter", TextAnchor::UpperCenter},
                                          {"UpperRight", TextAnchor::UpperRight},
                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                          {"MiddleRight", TextAnchor::MiddleRight},
                                          {"LowerLeft", TextAnchor::LowerLeft},
                                          {"LowerCenter", TextAnchor::LowerCenter},
                                          {"LowerRight", TextAnchor::LowerRight}});
  Register<Text>::Component("Text")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontStyle", &Text::fontStyle)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("wrap", &Text::wrap)
      .Field("shadowColor", &Text::shadowColor)
      .Field("shadowOffset", &Text::shadowOffset)
      .Method("SetText", &Text::SetText)
      .Validate([](const Text& t, const Validation& v) {
        if (t.fontSize < 1 || t.fontSize > 400) v.Error("fontSize", "must be within 1-400");
        if (t.lineSpacing <= 0) v.Error("lineSpacing", "must be positive");
      });
}

void UiTypes::Controls() {
  Register<Slider>::Component("Slider")
      .Base<Component>()
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("interactable", &Slider::interactable)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue)
      .Method("SetEnabled", &Slider::SetEnabled)
      .FloatProperty(
          "value", [](Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); })
      .Validate([](const Slider& s, const Validation& v) {
        if (s.minValue > s.maxValue) v.Error("minValue", "must not be above maxValue");
      });
  Register<Button>::Component("Button")
      .Base<Behaviour>()
      .Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("highlightedColor", &Button::highlightedColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("onClick", &Button::onClick)
      .Method("SetInteractable", &Button::SetInteractable)
      .Method("Click", &Button::Click);
  Register<EventSystem>::Component("EventSystem")
      .Base<Component>()
      .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
      .Method("SetEnabled", &EventSystem::SetEnabled)
      .Validate([](const EventSystem& e, const Validation& v) {
        if (e.pixelDragThreshold < 0) v.Error("pixelDragThreshold", "must not be negative");
      });
}

void RegisterUiTypes() {
  UiTypes::Layout();
  UiTypes::Graphics();
  UiTypes::Controls();
}

}  // namespace Engine
