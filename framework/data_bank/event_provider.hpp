#pragma once
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/core/world.hpp"
#include "framework/utilities/world_local.hpp"

namespace Orvessa::Internal::DataBank {

namespace detail {

/// Named sets of callbacks. A set holds a callback once (same target object and function, see
/// `Engine::Delegate`), in the order of first registration. Sets are never removed, so an
/// entry's address stays valid for the table's life.
template <class... Args>
class EventTable {
 public:
  using Callback = Engine::Delegate<Args...>;
  struct Entry {
    std::vector<Callback> callbacks;
  };

  /// The named set, created empty when absent.
  Entry& EntryFor(const std::string& name) { return events[name]; }
  /// The named set, or nullptr.
  Entry* FindEntry(const std::string& name) {
    auto it = events.find(name);
    return it == events.end() ? nullptr : &it->second;
  }
  /// Adds `callback` unless the set already holds it.
  static void Add(Entry& entry, Callback callback) {
    if (std::find(entry.callbacks.begin(), entry.callbacks.end(), callback) ==
        entry.callbacks.end())
      entry.callbacks.push_back(std::move(callback));
  }
  /// Removes `callback` if the set holds it; the set stays.
  static void Remove(Entry& entry, const Callback& callback) {
    auto it = std::find(entry.callbacks.begin(), entry.callbacks.end(), callback);
    if (it != entry.callbacks.end()) entry.callbacks.erase(it);
  }
  /// Calls every callback of a copy taken now, in the set's order: callbacks added or removed
  /// meanwhile count from the next raise. Callbacks bound to a destroyed object are skipped.
  template <class... A>
  static void Raise(const Entry& entry, const A&... args) {
    if (entry.callbacks.empty()) return;
    std::vector<Callback> copy = entry.callbacks;
    for (const Callback& callback : copy) callback(args...);
  }

 protected:
  std::unordered_map<std::string, Entry> events;
};

}  // namespace detail

/// The registry of named events carrying a `T`, one per world (created on first use, never
/// emptied while the world lives). `EventProvider<>` is the form without a value.
template <class T = void>
class EventProvider final : public Engine::WorldService, public detail::EventTable<T> {
  using Table = detail::EventTable<T>;

 public:
  using Callback = typename Table::Callback;
  using Entry = typename Table::Entry;

  explicit EventProvider(Engine::World&) {}
  ~EventProvider() override { Utilities::WorldLocal<EventProvider>::Forget(this); }
  /// The current world's registry.
  static EventProvider& Current() { return Utilities::WorldLocal<EventProvider>::Get(); }

  /// Adds `callback` to the named set (created if absent) unless it holds it already.
  static void RegisterEvent(const std::string& name, Callback callback) {
    Table::Add(Current().EntryFor(name), std::move(callback));
  }
  /// Removes `callback` from the named set if both exist.
  static void UnregisterEvent(const std::string& name, const Callback& callback) {
    if (Entry* entry = Current().FindEntry(name)) Table::Remove(*entry, callback);
  }
  /// Calls the named set's callbacks with `value`; nothing when the name has no set.
  static void Invoke(const std::string& name, const T& value) {
    if (Entry* entry = Current().FindEntry(name)) Table::Raise(*entry, value);
  }
};

template <>
class EventProvider<void> final : public Engine::WorldService, public detail::EventTable<> {
  using Table = detail::EventTable<>;

 public:
  using Callback = Table::Callback;
  using Entry = Table::Entry;

  explicit EventProvider(Engine::World&) {}
  ~EventProvider() override { Utilities::WorldLocal<EventProvider>::Forget(this); }
  static EventProvider& Current() { return Utilities::WorldLocal<EventProvider>::Get(); }

  static void RegisterEvent(const std::string& name, Callback callback) {
    Table::Add(Current().EntryFor(name), std::move(callback));
  }
  static void UnregisterEvent(const std::string& name, const Callback& callback) {
    if (Entry* entry = Current().FindEntry(name)) Table::Remove(*entry, callback);
  }
  static void Invoke(const std::string& name) {
    if (Entry* entry = Current().FindEntry(name)) Table::Raise(*entry);
  }
};

}  // namespace Orvessa::Internal::DataBank
