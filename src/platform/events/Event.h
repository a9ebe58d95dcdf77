#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// A synchronous multicast event. Raising calls the subscribers present when it began, in
// subscription order; a subscriber that was removed or destroyed meanwhile is skipped.
//   OnDefeatEvent.Subscribe(this, &BattleFlow::OnDefeat);  // matched by identity
//   auto token = OnDefeatEvent.Subscribe([] { ... });      // removed by token
// Unsubscribing is constant time, and entries of destroyed subscribers are dropped as the list
// grows, so objects that come and go (pooled ones) never pile up entries, raised or not.
template <class... Args>
class Event {
 public:
  using Token = long;

  template <class T>
  void Subscribe(T* owner, void (T::*method)(Args...)) {
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->method = MethodKey(method);
    if constexpr (std::is_base_of_v<Object, T>) {
      entry->life = static_cast<const Object*>(owner)->LifeToken();
      entry->hasLife = true;
    }
    entry->call = [owner, method](Args... args) { (owner->*method)(args...); };
    _byOwner[entry->owner].push_back(entry.get());
    Add(std::move(entry));
  }

  template <class T>
  void Unsubscribe(T* owner, void (T::*method)(Args...)) {
    auto it = _byOwner.find(static_cast<const void*>(owner));
    if (it == _byOwner.end()) return;
    auto key = MethodKey(method);
    for (Entry* e : it->second) {
      if (e->method == key) {
        Remove(*e);
        break;
      }
    }
  }

  Token Subscribe(std::function<void(Args...)> fn) {
    auto entry = std::make_unique<Entry>();
    entry->call = std::move(fn);
    return Add(std::move(entry));
  }

  // A lambda subscription that ends when `owner` is destroyed.
  Token Subscribe(const Object& owner, std::function<void(Args...)> fn) {
    auto entry = std::make_unique<Entry>();
    entry->call = std::move(fn);
    entry->life = owner.LifeToken();
    entry->hasLife = true;
    return Add(std::move(entry));
  }

  void Unsubscribe(Token token) {
    auto it = _byToken.find(token);
    if (it != _byToken.end()) Remove(*it->second);
  }

  void Raise(Args... args) {
    // Entries stay where they are while raising (removal only marks them), so a handler may
    // subscribe, unsubscribe itself or raise again.
    ++_raising;
    bool sawDead = false;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
      Entry* e = _entries[i].get();
      if (e->removed) continue;
      if (e->hasLife && e->life.expired()) {
        sawDead = true;
        continue;
      }
      e->call(args...);
    }
    --_raising;
    if (sawDead || _removed * 2 > _entries.size()) Compact();
  }
  void operator()(Args... args) { Raise(args...); }

  size_t SubscriberCount() const {
    size_t n = 0;
    for (auto& e : _entries)
      if (!e->removed && !(e->hasLife && e->life.expired())) ++n;
    return n;
  }
  // Entries held, live or waiting to be dropped: what the event costs in memory.
  size_t StoredEntryCount() const { return _entries.size(); }

  void Clear() {
    for (auto& e : _entries) e->removed = true;
    _byOwner.clear();
    _byToken.clear();
    _removed = _entries.size();
    Compact();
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

  Token Add(std::unique_ptr<Entry> entry) {
    const Token token = _nextToken++;
    entry->token = token;
    _byToken[token] = entry.get();
    _entries.push_back(std::move(entry));
    // Destroyed subscribers are looked for once the list has doubled since the last sweep:
    // linear over time, and at most about twice the live entries are kept.
    if (_entries.size() >= 2 * _sizeAfterSweep + 16) Compact();
    return token;
  }

  void Unindex(Entry& e) {
    _byToken.erase(e.token);
    if (!e.method.empty()) {
      auto it = _byOwner.find(e.owner);
      if (it != _byOwner.end()) {
        std::erase(it->second, &e);
        if (it->second.empty()) _byOwner.erase(it);
      }
    }
  }

  void Remove(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    Unindex(e);
    ++_removed;
    if (_removed * 2 > _entries.size()) Compact();
  }

  // Drops removed entries and those of destroyed subscribers (not while raising).
  void Compact() {
    if (_raising) return;
    size_t kept = 0;
    for (auto& e : _entries) {
      const bool dead = e->removed || (e->hasLife && e->life.expired());
      if (dead) {
        if (!e->removed) Unindex(*e);
        e.reset();
        continue;
      }
      _entries[kept++] = std::move(e);
    }
    _entries.resize(kept);
    _removed = 0;
    _sizeAfterSweep = kept;
  }

  std::vector<std::unique_ptr<Entry>> _entries;  // in subscription order
  std::unordered_map<Token, Entry*> _byToken;
  std::unordered_map<const void*, std::vector<Entry*>> _byOwner;  // method subscriptions
  size_t _removed = 0;
  size_t _sizeAfterSweep = 0;
  int _raising = 0;
  Token _nextToken = 1;
};

}  // namespace platform
