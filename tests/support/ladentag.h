#pragma once
// A shop folder written as the till writes it: every money event goes into the posting log
// through `Buchungsprotokoll::anhaengen`, and then into the books the log projects (receipt
// file, journal, closing report, counter), with the files and their sizes before the event
// named in the record. The tests of the check of the books, of the tax export and their
// benchmarks run on these folders.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/dateisystem.h"
#include "base/zahltext.h"
#include "books/buchungsprotokoll.h"
#include "output/bon_archiv.h"

namespace quovana::test {

// The real file system without the syncs: a benchmark writes a year of records in seconds.
class UngesyncteDateien : public Dateisystem {
 public:
  int oeffnen(const std::filesystem::path& p, bool anlegen) override { return echt().oeffnen(p, anlegen); }
  void schliessen(int d) override { echt().schliessen(d); }
  bool anhaengen(int d, std::string_view daten) override { return echt().anhaengen(d, daten); }
  bool schreiben_an(int d, std::uint64_t ab, std::string_view daten) override {
    return echt().schreiben_an(d, ab, daten);
  }
  bool kuerzen(int d, std::uint64_t l) override { return echt().kuerzen(d, l); }
  bool datensync(int) override { return true; }
  std::optional<std::uint64_t> groesse(int d) override { return echt().groesse(d); }
  std::optional<std::string> lesen(int d, std::uint64_t ab, std::uint64_t l) override { return echt().lesen(d, ab, l); }
  bool umbenennen(const std::filesystem::path& v, const std::filesystem::path& n) override {
    return echt().umbenennen(v, n);
  }
  bool loeschen(const std::filesystem::path& p) override { return echt().loeschen(p); }
  bool ordner_anlegen(const std::filesystem::path& p) override { return echt().ordner_anlegen(p); }
  bool ordner_syncen(const std::filesystem::path&) override { return true; }
  std::optional<std::vector<std::string>> dateien_in(const std::filesystem::path& o) override {
    return echt().dateien_in(o);
  }
  bool ordner_vorhanden(const std::filesystem::path& p) override { return echt().ordner_vorhanden(p); }

 private:
  static Dateisystem& echt() { return posix_dateisystem(); }
};

inline std::string zwei(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n % 100);
  return b;
}
inline std::string betrag(Cent c) {
  const Cent a = c < 0 ? -c : c;
  return (c < 0 ? "-" : "") + std::to_string(a / 100) + "," + zwei(static_cast<int>(a % 100));
}
inline std::string tag_text(const Zeitpunkt& z) {
  return zwei(z.tag) + "." + zwei(z.monat) + "." + std::to_string(z.jahr);
}
inline std::string uhr_text(const Zeitpunkt& z) {
  return zwei(z.stunde) + ":" + zwei(z.minute) + ":" + zwei(z.sekunde);
}

// The VAT of `brutto` at `satz` hundredths of a percent as the receipt prints it.
inline MwstSumme mwst_von(std::int32_t satz, Cent brutto) {
  const Cent netto = (brutto * 10000 * 2 + (10000 + satz)) / (2 * (10000 + satz));
  return {satz, brutto, netto, brutto - netto};
}

class Ladentag {
 public:
  Ladentag(std::filesystem::path laden, std::string kasse, Dateisystem& fs = posix_dateisystem())
      : laden_(std::move(laden)), protokoll_(fs, laden_, kasse) {
    [[maybe_unused]] const bool offen = static_cast<bool>(protokoll_.oeffnen());
  }

  // A sale of `posten` (voided lines stay in it) paid with `unbar` cents without cash; the
  // rest in cash. Code 1 is 19 %, 2 is 7 %, 3 is 0 %.
  Ereignis verkauf(const Zeitpunkt& z, std::vector<Posten> posten, Cent unbar = 0) {
    Ereignis e;
    e.art = unbar ? Ereignisart::kartenverkauf : Ereignisart::verkauf;
    e.zeit = z;
    e.bon_nr = ++bon_nr_;
    e.posten = std::move(posten);
    Cent je_code[4] = {0, 0, 0, 0};
    std::string bon = "  Laden am Markt\r\n  Marktplatz 1, 12345 Musterstadt\r\n";
    for (const auto& p : e.posten) {
      bon += p.text + (p.storniert ? " STORNO " : " ") + betrag(p.summe) + "\r\n";
      if (!p.storniert) {
        je_code[p.mwst_code % 4] += p.summe;
        e.betrag += p.summe;
      }
    }
    const std::int32_t saetze[4] = {0, 1900, 700, 0};
    for (int c : {1, 2, 3})
      if (je_code[c]) e.mwst.push_back(mwst_von(saetze[c], je_code[c]));
    e.zahlung.unbar = unbar;
    const Cent bar = e.betrag - unbar;
    e.zahlung.gegeben = bar == 0 ? 0 : ((bar + 999) / 1000) * 1000;
    e.zahlung.rueckgeld = e.zahlung.gegeben - bar;
    bon += "SUMME EUR " + betrag(e.betrag) + "\r\n";
    for (const auto& m : e.mwst)
      bon += "MwSt " + std::to_string(m.satz / 100) + "% " + betrag(m.steuer) + " Netto " + betrag(m.netto) + "\r\n";
    bon += "Bon-Nr. " + std::to_string(e.bon_nr) + "  " + tag_text(z) + " " + uhr_text(z);
    e.text = w1252(bon);
    e.journal = tag_text(z) + ";" + uhr_text(z) + ";" + std::to_string(e.bon_nr) + ";Umsatz;" + betrag(je_code[1]) +
                ";" + betrag(je_code[2]) + ";" + betrag(je_code[3]) + ";" + betrag(unbar) + "\r\n";
    buchen(e, true);
    summe(e);
    return e;
  }

  // A receipt cancelled as a whole (its lines in the record, nothing paid).
  Ereignis abbruch(const Zeitpunkt& z, std::vector<Posten> posten) {
    Ereignis e;
    e.art = Ereignisart::bon_storno;
    e.zeit = z;
    e.bon_nr = bon_nr_;
    e.posten = std::move(posten);
    Cent s = 0;
    for (const auto& p : e.posten) s += p.storniert ? 0 : p.summe;
    e.journal = tag_text(z) + ";" + uhr_text(z) + ";" + std::to_string(e.bon_nr) + ";Bonstorno;" + betrag(s) + "\r\n";
    buchen(e, false);
    return e;
  }

  Ereignis zusatz(const Zeitpunkt& z, bool einnahme, Cent b, const std::string& was, int eintrag) {
    Ereignis e;
    e.art = einnahme ? Ereignisart::einnahme : Ereignisart::ausgabe;
    e.zeit = z;
    e.bon_nr = bon_nr_;
    e.betrag = b;
    e.eintrag = eintrag;
    e.bezeichnung = w1252(was);
    e.journal = tag_text(z) + ";" + uhr_text(z) + ";" + (einnahme ? "Einnahme;" : "Ausgabe;") + e.bezeichnung + ";" +
                betrag(b) + "\r\n";
    buchen(e, false);
    (einnahme ? einnahmen_ : ausgaben_) += b;
    return e;
  }

  // The daily closing: one receipt number used up, the report saved in the month folder, the
  // closing block in the journal.
  Ereignis abschluss(const Zeitpunkt& z) {
    Ereignis e;
    e.art = Ereignisart::abschluss;
    e.zeit = z;
    e.bon_nr = ++bon_nr_;
    e.betrag = brutto_[1] + brutto_[2] + brutto_[3];
    e.zahlung.unbar = unbar_;
    std::string bericht = "Tagesabschluss " + tag_text(z) + "\r\n";
    bericht += "Umsatz 19% brutto " + betrag(brutto_[1]) + "\r\n";
    bericht += "Umsatz 7% brutto " + betrag(brutto_[2]) + "\r\n";
    bericht += "Umsatz 0% brutto " + betrag(brutto_[3]) + "\r\n";
    bericht += "Unbar " + betrag(unbar_) + "\r\nEinnahmen " + betrag(einnahmen_) + "\r\nAusgaben " + betrag(ausgaben_) +
               "\r\n";
    e.text = w1252(bericht);
    e.bezeichnung = "ab" + zwei(z.tag) + zwei(z.monat) + std::to_string(z.jahr) + ".txt";
    e.journal = "Abschluss;" + tag_text(z) + ";" + betrag(brutto_[1]) + ";" + betrag(brutto_[2]) + ";" +
                betrag(brutto_[3]) + ";" + betrag(unbar_) + "\r\n";
    const std::string bericht_pfad = monatsordner(z) + "/" + e.bezeichnung;
    e.dateien.push_back({bericht_pfad, groesse(bericht_pfad)});
    buchen(e, false);
    std::ofstream(laden_ / bericht_pfad, std::ios::binary | std::ios::trunc) << e.text;
    brutto_[1] = brutto_[2] = brutto_[3] = unbar_ = einnahmen_ = ausgaben_ = 0;
    return e;
  }

  static std::string monatsordner(const Zeitpunkt& z) {
    return "bons" + std::to_string(z.monat) + "-" + std::to_string(z.jahr);
  }
  static std::string archivdatei(const Zeitpunkt& z) {
    return monatsordner(z) + "/bon" + zwei(z.monat) + "-" + zwei(z.tag) + "-" + std::to_string(z.jahr) + ".txt";
  }
  static std::string journaldatei(const Zeitpunkt& z) {
    // Month and year in signed-number form, as the till names them.
    return "Journal/ " + std::to_string(z.monat) + "- " + std::to_string(z.jahr) + ".cvs";
  }
  Buchungsprotokoll& protokoll() { return protokoll_; }

 private:
  std::optional<std::uint64_t> groesse(const std::string& pfad) const {
    std::error_code f;
    const auto g = std::filesystem::file_size(laden_ / pfad, f);
    if (f) return std::nullopt;
    return g;
  }

  void anhaengen(const std::string& pfad, const std::string& bytes) {
    std::filesystem::create_directories((laden_ / pfad).parent_path());
    std::ofstream(laden_ / pfad, std::ios::binary | std::ios::app) << bytes;
  }

  // The log first (the posting is made there), then its projections.
  void buchen(Ereignis& e, bool archiv) {
    const std::string journal = journaldatei(e.zeit), bondatei = archivdatei(e.zeit);
    if (!groesse(journal).value_or(0)) e.journal = "Datum;Zeit;Vorgang;Text;Betrag\r\n" + e.journal;
    e.dateien.push_back({"bons/bon.txt", groesse("bons/bon.txt")});
    if (archiv) e.dateien.push_back({bondatei, groesse(bondatei)});
    e.dateien.push_back({journal, groesse(journal)});
    if (!protokoll_.anhaengen(e)) throw std::runtime_error("Buchungsprotokoll nicht geschrieben");
    if (archiv) anhaengen(bondatei, archiv_satz(e.text));
    anhaengen(journal, e.journal);
    std::filesystem::create_directories(laden_ / "bons");
    std::ofstream(laden_ / "bons" / "bon.txt", std::ios::binary | std::ios::trunc)
        << bon_nr_inhalt(static_cast<double>(bon_nr_));
  }

  void summe(const Ereignis& e) {
    for (const auto& p : e.posten)
      if (!p.storniert) brutto_[p.mwst_code % 4] += p.summe;
    unbar_ += e.zahlung.unbar;
  }

  std::filesystem::path laden_;
  Buchungsprotokoll protokoll_;
  std::int64_t bon_nr_ = 0;
  Cent brutto_[4] = {0, 0, 0, 0};
  Cent unbar_ = 0, einnahmen_ = 0, ausgaben_ = 0;
};

inline Zeitpunkt um(int tag, int stunde, int minute, int monat = 12, int jahr = 2026) {
  return {jahr, monat, tag, stunde, minute, 0};
}

// One day of a small shop: sales at both rates and 0 %, a discount, a voided line, a card
// sale, one paid partly by card, a cancelled receipt, extra income and an expense, the closing.
inline void beispieltag(Ladentag& t, int tag, int monat = 12) {
  t.verkauf(um(tag, 9, 5, monat), {{"Roggenbrot", 1, 2, 2000, 150, 0, 300, false},
                                   {"Kaffee 500 g", 2, 1, 1000, 599, 60, 539, false},
                                   {"Zeitung", 3, 2, 1000, 120, 0, 120, true}});
  t.zusatz(um(tag, 9, 10, monat), true, 5000, "Wechselgeld für die Kasse", 1);
  t.verkauf(
      um(tag, 10, 42, monat),
      {{w1252("Brötchen \"Körner\""), 1, 2, 6000, 45, 0, 270, false}, {"Briefmarke", 5, 3, 1000, 95, 0, 95, false}},
      365);
  t.abbruch(um(tag, 11, 1, monat), {{"Blumen; bunt", 4, 1, 1000, 1299, 0, 1299, false}});
  t.verkauf(um(tag, 12, 15, monat),
            {{"Wein rot", 4, 1, 1000, 899, 0, 899, false}, {w1252("Käse 0,25 kg"), 2, 2, 250, 1996, 0, 499, false}},
            1000);
  t.zusatz(um(tag, 16, 30, monat), false, 1250, "Porto", 1);
  t.verkauf(um(tag, 17, 55, monat), {{"Milch 1 L", 2, 2, 3000, 119, 0, 357, false}});
  t.abschluss(um(tag, 18, 5, monat));
}

}  // namespace quovana::test
