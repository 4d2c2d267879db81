#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/world.hpp"
#include "framework/data_bank/channel_values.hpp"
#include "framework/data_bank/event_provider.hpp"
#include "framework/utilities/world_local.hpp"

namespace Orvessa::Internal::DataBank {

/// A channel read before anything wrote it.
class ChannelReadError : public std::runtime_error {
 public:
  ChannelReadError(const std::string& key, const char* type)
      : std::runtime_error(std::string("data channel \"") + key + "\" (" + type +
                           ") was never written") {}
};

/// The registry of channel values of type `T`, one per world (created on first use, never
/// emptied while the world lives). A write that changes a value notifies the subscribers of
/// the `EventProvider<T>` entry "On" + key + "Change", synchronously, with the new value.
template <class T>
class DataProvider final : public Engine::WorldService {
 public:
  /// A change callback, held once per key.
  using Callback = typename EventProvider<T>::Callback;
  using ChangeEvent = typename EventProvider<T>::Entry;

  /// One key's value. Slots are never removed: a channel asset may keep a pointer to its slot
  /// for as long as this registry lives (see `Serial`).
  struct Slot {
    T value{};
    bool written = false;
    /// The "On<key>Change" set of `EventProvider<T>`.
    ChangeEvent* change = nullptr;
  };

  explicit DataProvider(Engine::World& world)
      : events_(world.Get<EventProvider<T>>()), serial_(++lastSerial_) {}
  ~DataProvider() override { Utilities::WorldLocal<DataProvider>::Forget(this); }
  /// The current world's registry.
  static DataProvider& Current() { return Utilities::WorldLocal<DataProvider>::Get(); }

  /// The stored value; throws ChannelReadError for a key never written.
  static T GetValue(const std::string& key) {
    const Slot* slot = Current().FindSlot(key);
    if (!slot || !slot->written) throw ChannelReadError(key, ChannelTypeName<T>());
    return slot->value;
  }
  /// The stored value into `value` and true, or false for a key never written.
  static bool TryGetValue(const std::string& key, T& value) {
    const Slot* slot = Current().FindSlot(key);
    if (!slot || !slot->written) return false;
    value = slot->value;
    return true;
  }
  /// Stores `newValue` and notifies, unless the key holds an equal value already (the first
  /// write of a key always notifies).
  static void SetValue(const std::string& key, const T& newValue) {
    Write(Current().SlotFor(key), newValue);
  }
  static void RegisterOnValueChange(const std::string& key, Callback callback) {
    EventProvider<T>::RegisterEvent(GetEventFromDataName(key), std::move(callback));
  }
  static void UnregisterOnValueChange(const std::string& key, const Callback& callback) {
    EventProvider<T>::UnregisterEvent(GetEventFromDataName(key), callback);
  }
  /// "On" + name + "Change".
  static std::string GetEventFromDataName(std::string_view name) {
    std::string event = "On";
    event.append(name);
    event += "Change";
    return event;
  }

  /// The key's slot, created unwritten (with its change set) when absent.
  Slot& SlotFor(const std::string& key) {
    auto [it, added] = values.try_emplace(key);
    if (added) it->second.change = &events_.EntryFor(GetEventFromDataName(key));
    return it->second;
  }
  const Slot* FindSlot(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }
  /// The write of `SetValue` on a slot of a registry of `T`.
  static void Write(Slot& slot, const T& newValue) {
    if (slot.written && ChannelValueEquals(slot.value, newValue)) return;
    // Callbacks get this value even if one of them writes the channel again.
    T value = newValue;
    slot.value = value;
    slot.written = true;
    EventProvider<T>::Raise(*slot.change, value);
  }
  /// Unique among all registries of `T` made in this process, so a cached slot can tell a
  /// registry of a new world from the one it came from.
  uint64_t Serial() const { return serial_; }

 private:
  EventProvider<T>& events_;
  std::unordered_map<std::string, Slot> values;
  uint64_t serial_;
  static inline uint64_t lastSerial_ = 0;
};

}  // namespace Orvessa::Internal::DataBank
