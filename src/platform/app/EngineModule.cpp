/*
 * Keeps one process-wide list of module factories and hands out copies sorted by order.
 */
#include "platform/app/EngineModule.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<EngineModules::Entry>& Entries() {
  // Built on first use, so registrations from static initialisers work in whatever order those
  // run.
  static std::vector<EngineModules::Entry> entries;
  return entries;
}
}  // namespace

bool EngineModules::Register(const char* name, int order, Factory factory) {
  Entries().push_back(Entry{name, order, std::move(factory)});
  return true;
}

std::vector<EngineModules::Entry> EngineModules::All() {
  auto all = Entries();
  std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  return all;
}

}  // namespace platform
