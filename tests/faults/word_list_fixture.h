// Word lists for the fault tests, written as the game's list file holds them.
#pragma once

#include <string>

namespace syn::test {

// Ten rounds whose answer is "ab": typing "b" finishes each at once.
inline std::string TenRoundsOfAb() {
  std::string list = "200\r\n10\r\n";
  for (int i = 0; i < 10; ++i) list += "Wort*ab*Bedeutung\r\n";
  return list;
}

}  // namespace syn::test
