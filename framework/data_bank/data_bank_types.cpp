/*
 * Registers the channel, event and listener types with the engine's content system, giving each
 * its fields and, for channels and events, the methods that content can bind.
 * RegisterDataBankTypes runs the three groups in turn. Small templates add what a family shares,
 * and callers chain on whatever differs. Base asset types are registered before the types that
 * name them as their base.
 */
#include "engine/content/registration.hpp"
#include "framework/data_bank/basic_types/data_listeners.hpp"
#include "framework/data_bank/basic_types/data_types.hpp"
#include "framework/data_bank/basic_types/event_listeners.hpp"
#include "framework/data_bank/basic_types/event_types.hpp"
#include "framework/framework_types.hpp"

namespace Orvessa::Internal::DataBank {

namespace {

using Engine::Register;
using namespace BasicTypes;

// Exposes SetValue under the name "Value", so binding to it writes the channel. The registration
// is returned so that a caller can chain more onto it, as StringData does.
template <class D>
Register<D> RegisterChannel(const char* name) {
  return std::move(Register<D>::Asset(name)
                       .template Base<DataBank>()
                       .TK_FIELD(&D::m_editorValue)
                       .Method("Value", &D::SetValue));
}

// The value type is read off m_eventValue, so Vector2Event yields Engine::Vec2 without a second
// template argument. An event without that field cannot use this template.
template <class E>
void RegisterEvent(const char* name) {
  using Value = std::remove_cvref_t<decltype(std::declval<E&>().m_eventValue)>;
  // Invoke is overloaded, so each cast selects one version: the first sends the stored
  // m_eventValue, the second the value handed in by the binding.
  Register<E>::Asset(name)
      .template Base<BaseEvent>()
      .TK_FIELD(&E::m_eventValue)
      .Method("Invoke", static_cast<void (Event<Value>::*)()>(&E::Invoke))
      .Method("InvokeWithValue", static_cast<void (Event<Value>::*)(const Value&)>(&E::Invoke));
}

// Names Engine::Behaviour as the base, not the BasicDataListenerBase template, which is never
// registered itself. That is why m_data is added here for each concrete listener.
template <class L>
Register<L> RegisterDataListener(const char* name) {
  return std::move(
      Register<L>::Component(name).template Base<Engine::Behaviour>().TK_FIELD(&L::m_data));
}

// The counterpart for event listeners: m_event is added per concrete type for the same reason, and
// callers append their own bound events.
template <class L>
Register<L> RegisterEventListener(const char* name) {
  return std::move(
      Register<L>::Component(name).template Base<Engine::Behaviour>().TK_FIELD(&L::m_event));
}

void RegisterChannels() {
  ReferenceBase::RegisterType();
  DataBank::RegisterType();
  RegisterChannel<BoolData>("BoolData");
  RegisterChannel<IntData>("IntData");
  RegisterChannel<FloatData>("FloatData");
  // FromObject is a template and has no single address to register, so a lambda fixes its argument
  // to a string. With a string it takes the first branch and stores the text unchanged through
  // SetValue.
  RegisterChannel<StringData>("StringData")
      .Method("FromObject", Engine::ArgKind::String,
              [](StringData& data, const Engine::MethodArg& arg) {
                data.FromObject(std::get<std::string>(arg));
              });
  RegisterChannel<Vector2Data>("Vector2Data");
  RegisterChannel<Vector3Data>("Vector3Data");
  RegisterChannel<QuaternionData>("QuaternionData");
}

void RegisterEvents() {
  // Must follow RegisterChannels, which registers the ReferenceBase that BaseEvent names as its
  // base.
  BaseEvent::RegisterType();
  // Written out by hand because Event<> carries no m_eventValue; its Invoke has a single form, so
  // no cast is needed.
  Register<Event<>>::Asset("Event").Base<BaseEvent>().Method("Invoke", &Event<>::Invoke);
  RegisterEvent<BoolEvent>("BoolEvent");
  RegisterEvent<IntEvent>("IntEvent");
  RegisterEvent<FloatEvent>("FloatEvent");
  RegisterEvent<StringEvent>("StringEvent");
  RegisterEvent<Vector2Event>("Vector2Event");
  RegisterEvent<Vector3Event>("Vector3Event");
  RegisterEvent<QuaternionEvent>("QuaternionEvent");
}

void RegisterListeners() {
  RegisterDataListener<BoolDataListener>("BoolDataListener")
      .TK_FIELD(&BoolDataListener::OnChanged)
      .TK_FIELD(&BoolDataListener::OnTrue)
      .TK_FIELD(&BoolDataListener::OnFalse);
  RegisterDataListener<IntDataListener>("IntDataListener").TK_FIELD(&IntDataListener::OnChanged);
  RegisterDataListener<FloatDataListener>("FloatDataListener")
      .TK_FIELD(&FloatDataListener::OnChanged);
  RegisterDataListener<StringDataListener>("StringDataListener")
      .TK_FIELD(&StringDataListener::OnChanged);
  RegisterDataListener<QuaternionDataListener>("QuaternionDataListener")
      .TK_FIELD(&QuaternionDataListener::OnChanged);
  RegisterDataListener<Vector2DataListener>("Vector2DataListener")
      .TK_FIELD(&Vector2DataListener::OnChanged)
      .TK_FIELD(&Vector2DataListener::OnXChanged)
      .TK_FIELD(&Vector2DataListener::OnYChanged);
  RegisterDataListener<Vector3DataListener>("Vector3DataListener")
      .TK_FIELD(&Vector3DataListener::OnChanged)
      .TK_FIELD(&Vector3DataListener::OnXChanged)
      .TK_FIELD(&Vector3DataListener::OnYChanged)
      .TK_FIELD(&Vector3DataListener::OnZChanged);

  // EventListener derives straight from Engine::Behaviour and registers its own m_event and
  // OnInvoked, so it bypasses the template used below.
  EventListener::RegisterType();
  RegisterEventListener<BoolEventListener>("BoolEventListener")
      .TK_FIELD(&BoolEventListener::OnInvoked);
  RegisterEventListener<IntEventListener>("IntEventListener")
      .TK_FIELD(&IntEventListener::OnInvoked);
  RegisterEventListener<FloatEventListener>("FloatEventListener")
      .TK_FIELD(&FloatEventListener::OnInvoked);
  RegisterEventListener<StringEventListener>("StringEventListener")
      .TK_FIELD(&StringEventListener::OnInvoked);
  RegisterEventListener<QuaternionEventListener>("QuaternionEventListener")
      .TK_FIELD(&QuaternionEventListener::OnInvoked);
  RegisterEventListener<Vector2EventListener>("Vector2EventListener")
      .TK_FIELD(&Vector2EventListener::OnInvoked)
      .TK_FIELD(&Vector2EventListener::OnInvokedWithX)
      .TK_FIELD(&Vector2EventListener::OnInvokedWithY);
  RegisterEventListener<Vector3EventListener>("Vector3EventListener")
      .TK_FIELD(&Vector3EventListener::OnInvoked)
      .TK_FIELD(&Vector3EventListener::OnInvokedWithX)
      .TK_FIELD(&Vector3EventListener::OnInvokedWithY)
      .TK_FIELD(&Vector3EventListener::OnInvokedWithZ);
}

}  // namespace

void RegisterDataBankTypes() {
  RegisterChannels();
  RegisterEvents();
  RegisterListeners();
}

void ReferenceBase::RegisterType() {
  Register<ReferenceBase>::Asset();
}

// These fields belong to the base shared by the channels, which is why RegisterChannel lists only
// the editor value.
void DataBank::RegisterType() {
  Register<DataBank>::Asset()
      .Base<ReferenceBase>()
      .TK_FIELD(&DataBank::SaveRuntimeEditorChanges)
      .TK_FIELD(&DataBank::AllowChangesInDrawer);
}

void BaseEvent::RegisterType() {
  Register<BaseEvent>::Asset().Base<ReferenceBase>().TK_FIELD(&BaseEvent::Description);
}

// EventListener is declared in the nested BasicTypes namespace; the using directive above makes it
// visible here, and an enclosing namespace may define its members.
void EventListener::RegisterType() {
  Register<EventListener>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&EventListener::m_event)
      .TK_FIELD(&EventListener::OnInvoked);
}

}  // namespace Orvessa::Internal::DataBank
