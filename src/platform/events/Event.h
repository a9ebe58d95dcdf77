#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// A synchronous multicast event. Raising calls a snapshot of the subscribers in subscription
// order; a subscriber that was removed or destroyed meanwhile is skipped.
//   OnDefeatEvent.Subscribe(this, &BattleFlow::OnDefeat);  // matched by identity
//   auto token = OnDefeatEvent.Subscribe([] { ... });      // removed by token
template <class... Args>
class Event {
 public:
  using Token = long;

  template <class T>
  void Subscribe(T* owner, void (T::*method)(Args...)) {
    auto entry = std::make_shared<Entry>();
    entry->owner = owner;
    entry->method = MethodKey(method);
    if constexpr (std::is_base_of_v<Object, T>) {
      entry->life = static_cast<const Object*>(owner)->LifeToken();
      entry->hasLife = true;
    }
    entry->call = [owner, method](Args... args) { (owner->*method)(args...); };
    entry->token = _nextToken++;
    _entries.push_back(std::move(entry));
  }

  template <class T>
  void Unsubscribe(T* owner, void (T::*method)(Args...)) {
    auto key = MethodKey(method);
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
      if ((*it)->owner == owner && (*it)->method == key) {
        (*it)->removed = true;
        _entries.erase(it);
        return;
      }
    }
  }

  Token Subscribe(std::function<void(Args...)> fn) {
    auto entry = std::make_shared<Entry>();
    entry->call = std::move(fn);
    entry->token = _nextToken++;
    _entries.push_back(entry);
    return entry->token;
  }

  // A lambda subscription that ends when `owner` is destroyed.
  Token Subscribe(const Object& owner, std::function<void(Args...)> fn) {
    Token t = Subscribe(std::move(fn));
    _entries.back()->life = owner.LifeToken();
    _entries.back()->hasLife = true;
    return t;
  }

  void Unsubscribe(Token token) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
      if ((*it)->token == token) {
        (*it)->removed = true;
        _entries.erase(it);
        return;
      }
    }
  }

  void Raise(Args... args) {
    auto snapshot = _entries;
    for (auto& e : snapshot) {
      if (e->removed) continue;
      if (e->hasLife && e->life.expired()) continue;
      e->call(args...);
    }
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) {
      return e->hasLife && e->life.expired();
    });
  }
  void operator()(Args... args) { Raise(args...); }

  size_t SubscriberCount() const {
    size_t n = 0;
    for (auto& e : _entries)
      if (!(e->hasLife && e->life.expired())) ++n;
    return n;
  }
  void Clear() {
    for (auto& e : _entries) e->removed = true;
    _entries.clear();
  }

 private:
  struct Entry {
    const void* owner = nullptr;
    std::vector<char> method;
    std::function<void(Args...)> call;
    std::weak_ptr<char> life;
    bool hasLife = false;
    bool removed = false;
    Token token = 0;
  };

  template <class M>
  static std::vector<char> MethodKey(M method) {
    std::vector<char> key(sizeof(M));
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  std::vector<std::shared_ptr<Entry>> _entries;
  Token _nextToken = 1;
};

}  // namespace platform
