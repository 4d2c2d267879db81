#pragma once
#include <cstdint>
#include <string>

#include "engine/core/asset.hpp"
#include "framework/data_bank/data_provider.hpp"

namespace Orvessa::Internal::DataBank {

/// Base of the data-bank assets (channels and events).
class ReferenceBase : public Engine::Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();

 protected:
  ReferenceBase() = default;
};

/// Base of the value channels.
class DataBank : public ReferenceBase {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Editor option; no effect at run time.
  bool SaveRuntimeEditorChanges = false;
  /// Editor option; no effect at run time.
  bool AllowChangesInDrawer = true;

 protected:
  DataBank() = default;
};

/// A channel of `T`: its value lives in the world's `DataProvider<T>` under the asset's name,
/// so every channel asset of the same type and name shares one value and one set of
/// subscribers. The channel keeps its slot of the current world's registry, so a read costs no
/// map look-up; the name is read when the slot is first taken in a world, so a channel is not
/// renamed after it was used (loading names it once, after its file).
template <class T>
class DataBankTyped : public DataBank {
 public:
  /// A change callback; one with the same target object and function is the same callback.
  using Callback = typename DataProvider<T>::Callback;

  /// The shared value; throws ChannelReadError while nothing wrote it.
  T Value() const {
    const auto& slot = ResolveSlot();
    if (!slot.written) throw ChannelReadError(Name(), ChannelTypeName<T>());
    return slot.value;
  }
  /// Writes the shared value: an equal value does nothing, another notifies the subscribers.
  /// Bindable as "Value".
  void SetValue(T value) { DataProvider<T>::Write(ResolveSlot(), value); }
  /// Subscribes to changes (a callback is held once).
  void AddOnValueChange(Callback callback) const {
    EventProvider<T>::Add(*ResolveSlot().change, std::move(callback));
  }
  void RemoveOnValueChange(const Callback& callback) const {
    EventProvider<T>::Remove(*ResolveSlot().change, callback);
  }
  /// Writes `m_editorValue`: loading the asset creates its entry, or resets the running value.
  void OnEnable() override { SetValue(m_editorValue); }
  /// The text of `Value`.
  std::string ToString() const { return ChannelText(Value()); }

  /// The value set in the editor.
  T m_editorValue{};

 protected:
  DataBankTyped() = default;

 private:
  typename DataProvider<T>::Slot& ResolveSlot() const {
    DataProvider<T>& provider = DataProvider<T>::Current();
    if (cachedSerial_ == provider.Serial()) return *cachedSlot_;
    cachedSlot_ = &provider.SlotFor(Name());
    cachedSerial_ = provider.Serial();
    return *cachedSlot_;
  }

  mutable typename DataProvider<T>::Slot* cachedSlot_ = nullptr;
  mutable uint64_t cachedSerial_ = 0;  ///< 0: no registry yet; registries count from 1
};

}  // namespace Orvessa::Internal::DataBank
