#include "base/satzleser.h"

#include <gtest/gtest.h>

namespace quovana {
namespace {

using W = std::vector<std::string>;

struct Fall {
  const char* name;
  std::string text;
  W einstellungsdatei, druckerdateien, tagessummen;
};

// One table for the three kinds of file: the same text read under each file's rules.
const Fall faelle[] = {
    {"leer", "", W{}, W{}, W{}},
    {"zeilen", "1\r\n2\r\n", W{"1", "2"}, W{"1", "2"}, W{"1", "2"}},
    {"komma", "a,b\r\n", W{"a"}, W{"a", "b"}, W{"a", "b"}},
    {"blanks", "  a  ,\tb \r\n", W{"a  "}, W{"a", "\tb"}, W{"a", "b"}},
    {"leerzeile", "1\r\n\r\n2", W{"1", "", "2"}, W{"1", "", "2"}, W{"1", "2"}},
    {"nur_lf_und_cr", "1\n2\r3", W{"1", "2", "3"}, W{"1", "2", "3"}, W{"1", "2", "3"}},
    {"endkomma", "a,", W{"a"}, W{"a", ""}, W{"a"}},
    {"anfuehrung", "\"a,b\",c\r\n", W{"a,b"}, W{"a,b", "c"}, W{"a,b", "c"}},
    // A quote inside a quoted printer name survives; elsewhere the value ends at the next quote.
    {"anfuehrung_innen", "\"Star \"TSP\" 100\"\r\n", W{"Star "}, W{"Star \"TSP\" 100"}, W{"Star ", "TSP\" 100\""}},
    {"offene_anfuehrung", "\"abc", W{"abc"}, W{"abc"}, W{"abc"}},
    {"nur_blanks_am_ende", "1\r\n   ", W{"1", ""}, W{"1", ""}, W{"1"}},
};

class Satzlesen : public ::testing::TestWithParam<Fall> {};

TEST_P(Satzlesen, LiestJedeDateiartNachIhrenRegeln) {
  const Fall& f = GetParam();
  // The settings file is read line by line, one value from each line.
  W einst;
  for (const auto& zeile : zeilen_teilen(f.text)) einst.push_back(erster_wert(zeile, Feldregeln::einstellungsdatei));
  EXPECT_EQ(einst, f.einstellungsdatei);
  EXPECT_EQ(alle_werte(f.text, Feldregeln::druckerdateien), f.druckerdateien);
  EXPECT_EQ(alle_werte(f.text, Feldregeln::tagessummen), f.tagessummen);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Satzlesen, ::testing::ValuesIn(faelle),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quovana
