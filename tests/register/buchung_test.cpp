// The posting through the log: a stop before every disk step of a sale followed by a new
// start, which must find the books in agreement.
#include "register/buchung.h"

#include <gtest/gtest.h>

#include "base/dateien.h"
#include "books/tagessummen.h"
#include "output/bon_archiv.h"
#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "support/fakes.h"
#include "support/invarianten.h"
#include "support/tippen.h"

namespace quovana {
namespace {

using test::KassenUmgebung;
using test::lies;
namespace fs = std::filesystem;

struct Abgebrochen {};

using test::tippe;

// One sale of 2,50 + 1,20, paid with 5,00.
void verkaufen(Kasse& k) {
  tippe(k, "2,50");
  test::taste(k, 0, taste::f5);
  tippe(k, "1,20");
  test::taste(k, 0, taste::f6);
  test::taste(k, 0, taste::f3);
  tippe(k, "5");
  test::taste(k, 3, taste::f3);
}

TEST(Buchung, HaltVorJedemPlattenschrittWirdBeimStartVervollstaendigt) {
  // Count the steps of the second sale, then stop before each of them in turn.
  long schritte = 0;
  {
    KassenUmgebung u;
    kasse_laden(u.kasse);
    test::bedienen(u.kasse);
    verkaufen(u.kasse);
    schritt_fuer_test = [&](Schritt, const fs::path&) { ++schritte; };
    verkaufen(u.kasse);
    schritt_fuer_test = nullptr;
  }
  ASSERT_GT(schritte, 5);
  for (long halt = 1; halt <= schritte; ++halt) {
    KassenUmgebung u;
    kasse_laden(u.kasse);
    test::bedienen(u.kasse);
    verkaufen(u.kasse);
    long n = 0;
    schritt_fuer_test = [&](Schritt, const fs::path&) {
      if (++n == halt) throw Abgebrochen{};
    };
    EXPECT_THROW(verkaufen(u.kasse), Abgebrochen) << halt;
    schritt_fuer_test = nullptr;

    Kasse neu;
    kasse_starten(neu, u.umg, 1900, 700);
    kasse_laden(neu);
    test::bedienen(neu);
    EXPECT_EQ(test::invarianten_pruefen(neu), std::vector<std::string>{}) << "Halt vor Schritt " << halt;
    EXPECT_TRUE(neu.bon_nr == 1 || neu.bon_nr == 2) << halt;
    // The till goes on from there without a gap in the books.
    fokus_auf(neu, 0);
    verkaufen(neu);
    EXPECT_EQ(test::invarianten_pruefen(neu), std::vector<std::string>{}) << "danach, Halt " << halt;
    EXPECT_TRUE(u.dialoge.gezeigt.empty()) << u.dialoge.letzte();
  }
}

}  // namespace
}  // namespace quovana
