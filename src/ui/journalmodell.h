#pragma once
// The journal table as an item model: the view asks only for the cells it shows, so a month
// of many thousand lines opens without drawing row by row.
#include <QAbstractTableModel>
#include <array>

#include "books/journal_tabelle.h"

namespace quovana {

class JournalModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  // `satz_a`, `satz_b`, `satz_c`: the VAT rate labels of the column headers.
  JournalModell(JournalTabelle& tabelle, const std::string& satz_a, const std::string& satz_b,
                const std::string& satz_c, QObject* eltern = nullptr);

  int rowCount(const QModelIndex& eltern = {}) const override;
  int columnCount(const QModelIndex& eltern = {}) const override;
  QVariant data(const QModelIndex& index, int rolle) const override;
  QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;

  // The locale whose date and time forms the cells of the first two columns are shown in;
  // without one every cell is shown as the file has it.
  void ort_setzen(const Gebietsschema& ort);

  // Around every change of the table (loading, sorting).
  void aendern_beginnen() { beginResetModel(); }
  void aendern_beenden() { endResetModel(); }

 private:
  JournalTabelle& tabelle_;
  std::array<QString, 11> koepfe_;
  const Gebietsschema* ort_ = nullptr;
  DatumsFolge folge_;
};

}  // namespace quovana
