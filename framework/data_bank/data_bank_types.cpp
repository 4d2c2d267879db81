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

template <class D>
Register<D> RegisterChannel(const char* name) {
  return std::move(Register<D>::Asset(name)
                       .template Base<DataBank>()
                       .Field("m_editorValue", &D::m_editorValue)
                       .Method("Value", &D::SetValue));
}

template <class E>
void RegisterEvent(const char* name) {
  using Value = std::remove_cvref_t<decltype(std::declval<E&>().m_eventValue)>;
  Register<E>::Asset(name)
      .template Base<BaseEvent>()
      .Field("m_eventValue", &E::m_eventValue)
      .Method("Invoke", static_cast<void (Event<Value>::*)()>(&E::Invoke))
      .Method("InvokeWithValue", static_cast<void (Event<Value>::*)(const Value&)>(&E::Invoke));
}

template <class L>
Register<L> RegisterDataListener(const char* name) {
  return std::move(
      Register<L>::Component(name).template Base<Engine::Behaviour>().Field("m_data", &L::m_data));
}

template <class L>
Register<L> RegisterEventListener(const char* name) {
  return std::move(Register<L>::Component(name).template Base<Engine::Behaviour>().Field(
      "m_event", &L::m_event));
}

void RegisterChannels() {
  Register<ReferenceBase>::Asset("ReferenceBase");
  Register<DataBank>::Asset("DataBank")
      .Base<ReferenceBase>()
      .Field("SaveRuntimeEditorChanges", &DataBank::SaveRuntimeEditorChanges)
      .Field("AllowChangesInDrawer", &DataBank::AllowChangesInDrawer);
  RegisterChannel<BoolData>("BoolData");
  RegisterChannel<IntData>("IntData");
  RegisterChannel<FloatData>("FloatData");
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
  Register<BaseEvent>::Asset("BaseEvent")
      .Base<ReferenceBase>()
      .Field("Description", &BaseEvent::Description);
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
      .Field("OnChanged", &BoolDataListener::OnChanged)
      .Field("OnTrue", &BoolDataListener::OnTrue)
      .Field("OnFalse", &BoolDataListener::OnFalse);
  RegisterDataListener<IntDataListener>("IntDataListener")
      .Field("OnChanged", &IntDataListener::OnChanged);
  RegisterDataListener<FloatDataListener>("FloatDataListener")
      .Field("OnChanged", &FloatDataListener::OnChanged);
  RegisterDataListener<StringDataListener>("StringDataListener")
      .Field("OnChanged", &StringDataListener::OnChanged);
  RegisterDataListener<QuaternionDataListener>("QuaternionDataListener")
      .Field("OnChanged", &QuaternionDataListener::OnChanged);
  RegisterDataListener<Vector2DataListener>("Vector2DataListener")
      .Field("OnChanged", &Vector2DataListener::OnChanged)
      .Field("OnXChanged", &Vector2DataListener::OnXChanged)
      .Field("OnYChanged", &Vector2DataListener::OnYChanged);
  RegisterDataListener<Vector3DataListener>("Vector3DataListener")
      .Field("OnChanged", &Vector3DataListener::OnChanged)
      .Field("OnXChanged", &Vector3DataListener::OnXChanged)
      .Field("OnYChanged", &Vector3DataListener::OnYChanged)
      .Field("OnZChanged", &Vector3DataListener::OnZChanged);

  Register<EventListener>::Component("EventListener")
      .Base<Engine::Behaviour>()
      .Field("m_event", &EventListener::m_event)
      .Field("OnInvoked", &EventListener::OnInvoked);
  RegisterEventListener<BoolEventListener>("BoolEventListener")
      .Field("OnInvoked", &BoolEventListener::OnInvoked);
  RegisterEventListener<IntEventListener>("IntEventListener")
      .Field("OnInvoked", &IntEventListener::OnInvoked);
  RegisterEventListener<FloatEventListener>("FloatEventListener")
      .Field("OnInvoked", &FloatEventListener::OnInvoked);
  RegisterEventListener<StringEventListener>("StringEventListener")
      .Field("OnInvoked", &StringEventListener::OnInvoked);
  RegisterEventListener<QuaternionEventListener>("QuaternionEventListener")
      .Field("OnInvoked", &QuaternionEventListener::OnInvoked);
  RegisterEventListener<Vector2EventListener>("Vector2EventListener")
      .Field("OnInvoked", &Vector2EventListener::OnInvoked)
      .Field("OnInvokedWithX", &Vector2EventListener::OnInvokedWithX)
      .Field("OnInvokedWithY", &Vector2EventListener::OnInvokedWithY);
  RegisterEventListener<Vector3EventListener>("Vector3EventListener")
      .Field("OnInvoked", &Vector3EventListener::OnInvoked)
      .Field("OnInvokedWithX", &Vector3EventListener::OnInvokedWithX)
      .Field("OnInvokedWithY", &Vector3EventListener::OnInvokedWithY)
      .Field("OnInvokedWithZ", &Vector3EventListener::OnInvokedWithZ);
}

}  // namespace

void RegisterDataBankTypes() {
  RegisterChannels();
  RegisterEvents();
  RegisterListeners();
}

}  // namespace Orvessa::Internal::DataBank
