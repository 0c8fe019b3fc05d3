/*
 * Keeps one map, shared by the whole process, from an operation's name to its signature and its
 * callable.
 */
#include "platform/core/Calls.h"

#include <map>

namespace pelloran {
namespace {
// Built on first use, so that registrations run by static initialisers in other .cpp files find it
// ready.
std::map<std::string, Calls::Entry>& Entries() {
  static std::map<std::string, Calls::Entry> entries;
  return entries;
}
}  // namespace

bool Calls::Register(const std::string& name, Entry entry) { return Entries().emplace(name, std::move(entry)).second; }

const Calls::Entry* Calls::Find(const std::string& name) {
  auto it = Entries().find(name);
  return it == Entries().end() ? nullptr : &it->second;
}

std::vector<std::string> Calls::Signatures() {
  std::vector<std::string> signatures;
  for (const auto& [name, entry] : Entries()) signatures.push_back(entry.signature);
  return signatures;
}

}  // namespace pelloran
