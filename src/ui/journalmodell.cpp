/*
 * Presents a JournalTabelle as an eleven-column Qt table model: the row count comes from the
 * table, headers are built once in the constructor, and each cell's text is made on request. Cell
 * text is formatted through the locale given to ort_setzen, or shown raw and shortened when no
 * locale is set.
 */
#include "ui/journalmodell.h"

#include "platform/text.h"

namespace quovana {

JournalModell::JournalModell(JournalTabelle& tabelle, const std::string& satz_a, const std::string& satz_b,
                             const std::string& satz_c, QObject* eltern)
    : QAbstractTableModel(eltern), tabelle_(tabelle) {
  // Columns 3 to 5 join "Umsatz" directly to the VAT rate labels passed in.
  koepfe_ = {QStringLiteral("Datum"),
             QStringLiteral("Uhrzeit"),
             QStringLiteral("Bon-Nr."),
             QStringLiteral("Umsatz") + qt_text(satz_a),
             QStringLiteral("Umsatz") + qt_text(satz_b),
             QStringLiteral("Umsatz") + qt_text(satz_c),
             QStringLiteral("Bar-Bestand"),
             QStringLiteral("Unbar-Best."),
             QStringLiteral("Vorgang"),
             QStringLiteral("?"),
             QStringLiteral("?")};
}

void JournalModell::ort_setzen(const Gebietsschema& ort) {
  // A reset makes the view ask again for every cell in the new date and time forms.
  beginResetModel();
  ort_ = &ort;
  folge_ = datums_folge(ort);
  endResetModel();
}

int JournalModell::rowCount(const QModelIndex& eltern) const {
  return eltern.isValid() ? 0 : static_cast<int>(tabelle_.anzahl());
}

int JournalModell::columnCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : 11; }

QVariant JournalModell::data(const QModelIndex& index, int rolle) const {
  // rowCount() with its default invalid parent gives the full row count.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= 11) return {};
  if (rolle == Qt::DisplayRole) {
    const std::string& zelle = tabelle_.zeile(static_cast<size_t>(index.row()))[static_cast<size_t>(index.column())];
    if (ort_) return qt_text(journal_anzeige(zelle, index.column(), folge_, *ort_));
    // Without a locale, a cell longer than journal_anzeigelaenge is cut to that length and "..."
    // is appended.
    return qt_text(zelle.size() > journal_anzeigelaenge ? zelle.substr(0, journal_anzeigelaenge) + "..." : zelle);
  }
  if (rolle == Qt::TextAlignmentRole) {
    int c = index.column();
    if (c == 0 || c == 1 || c == 10) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (c == 8) return int(Qt::AlignCenter);
    return int(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

QVariant JournalModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
  if (richtung == Qt::Horizontal && rolle == Qt::DisplayRole && abschnitt >= 0 && abschnitt < 11)
    return koepfe_[static_cast<size_t>(abschnitt)];
  // Vertical headers and all other roles fall back to the base class.
  return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
}

}  // namespace quovana
