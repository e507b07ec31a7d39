// Untrusted text in an error line: escaped so that nothing reaches the terminal raw, and cut.
#include "base/citar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Citar, ControlBytesAndNulAreEscaped) {
  struct Caso {
    std::string texto;
    std::string cita;
  };
  const Caso casos[] = {
      {"keydown", "keydown"},
      {"", ""},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
      {"\x7f\x80\xff", "\\x7f\\x80\\xff"},
      {"back\\slash", "back\\\\slash"},
      {"'quoted' ~", "'quoted' ~"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(citar(c.texto), c.cita) << c.cita;
  }
}

TEST(Citar, LongTextIsCutAndTheCutSaid) {
  EXPECT_EQ(citar(std::string(kCitaMaxima, 'a')), std::string(kCitaMaxima, 'a'));
  const std::string cita = citar(std::string(kCitaMaxima + 1, 'a'));
  EXPECT_EQ(cita, std::string(kCitaMaxima, 'a') + "...(81 bytes in all)");
}

// The cut never splits an escape, and the escapes count towards the width.
TEST(Citar, TheCutFallsBetweenWholeEscapes) {
  const std::string cita = citar(std::string(100, '\0'));
  EXPECT_EQ(cita, [] {
    std::string s;
    for (std::size_t i = 0; i < kCitaMaxima / 4; ++i) {
      s += "\\x00";
    }
    return s + "...(100 bytes in all)";
  }());
  const std::string casi = citar(std::string(kCitaMaxima - 2, 'a') + std::string(1, '\x01'));
  EXPECT_EQ(casi, std::string(kCitaMaxima - 2, 'a') + "...(79 bytes in all)");
}

}  // namespace
