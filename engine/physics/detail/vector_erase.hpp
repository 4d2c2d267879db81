#pragma once
// Private to engine/physics.
#include <algorithm>
#include <vector>

namespace Engine::detail {

/// Removes the first `value` from `v`, keeping the order.
template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

/// Removes `item` by moving the last element into its place; items keep their `index`.
template <class T>
void SwapRemove(std::vector<T*>& v, T& item) {
  size_t i = item.index;
  if (i >= v.size() || v[i] != &item) return;
  v[i] = v.back();
  v[i]->index = i;
  v.pop_back();
}

}  // namespace Engine::detail
