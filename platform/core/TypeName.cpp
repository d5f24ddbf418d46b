/*
 * Demangles a runtime type name and cuts off its namespaces; if demangling fails, the raw name is
 * used.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  const std::string full = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
  // The last "::" outside template arguments starts the simple name.
  int depth = 0;
  // For "a::B<c::D>" the start becomes 3, and the "::" at depth 1 is ignored, giving "B<c::D>".
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < full.size(); ++i) {
    if (full[i] == '<')
      ++depth;
    else if (full[i] == '>')
      --depth;
    else if (depth == 0 && full[i] == ':' && full[i + 1] == ':')
      start = i + 2;
  }
  return full.substr(start);
}
