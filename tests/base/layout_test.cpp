/*
 * Checks the fixed-width text helpers against literal strings. They pad or wrap a text to a width,
 * centre it, count CR LF-terminated lines and fetch one line by index, and supply the 40-character
 * separator constants.
 */
#include "base/layout.h"

#include <gtest/gtest.h>

namespace quovana {
namespace {

TEST(Layout, Textricht) {
  EXPECT_EQ(textricht(10, "Brot"), "Brot      ");
  EXPECT_EQ(textricht(4, "Brot"), "Brot");
  EXPECT_EQ(textricht(4, "Brote"), "Brote");
  // Too long a text wraps at the blank into CR LF-joined pieces, each led by a blank; a single
  // word with no blank starts on a fresh line.
  EXPECT_EQ(textricht(4, "Roggen Brot"), " Roggen \r\n Brot");
  EXPECT_EQ(textricht(4, "Roggenbrot"), " \r\n Roggenbrot");
  EXPECT_EQ(textricht(0, ""), "");
}

TEST(Layout, Gesricht) {
  EXPECT_EQ(gesricht(12, "3,00"), "        3,00");
  EXPECT_EQ(gesricht(4, "Brote"), " \r\n Brote");
  EXPECT_EQ(gesricht(4, "Brot"), "Brot");
}

TEST(Layout, Zentriert) {
  std::string t13(13, 'x'), t11(11, 'y'), t40(40, 'z');
  // 27 spare columns split as 13 before and 14 after, so an odd remainder puts the extra blank on
  // the right.
  EXPECT_EQ(zentriert(40, t13), std::string(13, ' ') + t13 + std::string(14, ' '));
  EXPECT_EQ(zentriert(40, t11), std::string(14, ' ') + t11 + std::string(15, ' '));
  EXPECT_EQ(zentriert(40, t40), t40);
  EXPECT_EQ(zentriert(40, ""), std::string(40, ' '));
  EXPECT_EQ(zentriert(40, std::string(41, 'a')), std::string(41, 'a'));
  EXPECT_EQ(zentriert(40, std::string(50, 'a')), std::string(50, 'a'));
}

TEST(Layout, ZeilenZaehlenUndHolen) {
  EXPECT_EQ(maxzeile("A\r\nB"), 1);
  EXPECT_EQ(maxzeile("A\r\nB\r\n"), 2);
  EXPECT_EQ(maxzeile(""), 0);
  EXPECT_EQ(GetLine("A\r\nB\r\n", 1), "B");
  EXPECT_EQ(GetLine("A\r\nB\r\n", 2), "");
  EXPECT_EQ(GetLine("A\r\nB", 5), "");
  EXPECT_EQ(GetLine(std::string(300, 'q'), 0), std::string(256, 'q'));
}

TEST(Layout, Trennlinien) {
  EXPECT_EQ(linie_minus, std::string(40, '-'));
  EXPECT_EQ(linie_unterstrich, std::string(40, '_'));
  EXPECT_EQ(linie_raute, std::string(40, '#'));
}

}  // namespace
}  // namespace quovana
