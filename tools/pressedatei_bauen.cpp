// Builds the press title directory from its readable source list.
//
//   pressedatei_bauen <source list> <output file>
//
// Source list: UTF-8 text, one title a line: the five-digit title number, blanks, the title
// (at most 25 characters). Empty lines and lines starting with "#" are skipped. The output holds
// every entry as number and title, scrambled, in the list container of the article file.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "articles/artikeldatei.h"
#include "articles/artikelsuche.h"
#include "base/zahltext.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: pressedatei_bauen <Titelliste> <Ausgabedatei>\n";
    return 2;
  }
  std::ifstream quelle(argv[1], std::ios::binary);
  if (!quelle) {
    std::cerr << "Titelliste nicht lesbar: " << argv[1] << "\n";
    return 1;
  }
  std::vector<std::string> eintraege;
  std::string zeile;
  int nr = 0;
  while (std::getline(quelle, zeile)) {
    ++nr;
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    std::string t = quovana::trim(zeile);
    if (t.empty() || t[0] == '#') continue;
    std::string nummer = t.substr(0, 5);
    std::string titel = t.size() > 5 ? quovana::trim(t.substr(5)) : "";
    bool ziffern = nummer.size() == 5 && nummer.find_first_not_of("0123456789") == std::string::npos;
    std::string titel_1252 = quovana::w1252(titel);
    if (!ziffern || titel.empty() || titel_1252.size() > 25 || (t.size() > 5 && t[5] != ' ')) {
      std::cerr << argv[1] << ":" << nr << ": erwartet fünfstellige Nummer, Blank und Titel (höchstens 25 Zeichen)\n";
      return 1;
    }
    eintraege.push_back(quovana::titel_kodieren(nummer + titel_1252));
  }
  if (!quovana::SaveArray(argv[2], eintraege)) {
    std::cerr << "Ausgabedatei nicht schreibbar: " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
