/*
 * Names the entry fields of a window for assistive technology, using the labels around each field.
 * felder_benennen walks every descendant widget, skips fields that already have a name, and tries
 * three sources in turn: a label whose buddy the field is, then label_davor, which uses layout_von
 * to find the field's place in its parent's layouts and reads the neighbouring item, then the
 * title of a group box that holds only that field.
 */
#include "ui/zugang.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace quovana {

namespace {

// qobject_cast gives null for a null pointer, so a widget without parent counts as no entry field
// when felder_benennen checks the parent.
bool ist_eingabefeld(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w);
}

// Every '&' is removed, so "&Menge" reads "Menge"; a null label gives an empty name.
QString beschriftung(const QLabel* l) { return l ? l->text().remove(QLatin1Char('&')).trimmed() : QString(); }

// The layout (possibly nested) that holds `w`, and its place there.
QLayout* layout_von(QWidget* w, int& index) {
  // Only the layout of the direct parent and the layouts nested in it are searched, depth first
  // from a stack. A parent without a layout gives null.
  QWidget* eltern = w->parentWidget();
  if (!eltern || !eltern->layout()) return nullptr;
  QList<QLayout*> offen = {eltern->layout()};
  while (!offen.isEmpty()) {
    QLayout* l = offen.takeLast();
    for (int i = 0; i < l->count(); ++i) {
      QLayoutItem* item = l->itemAt(i);
      if (item->widget() == w) {
        index = i;
        return l;
      }
      if (item->layout()) offen << item->layout();
    }
  }
  return nullptr;
}

QString label_davor(QWidget* feld) {
  int index = -1;
  QLayout* l = layout_von(feld, index);
  if (!l) return {};
  if (auto* raster = qobject_cast<QGridLayout*>(l)) {
    int zeile = 0, spalte = 0, zs = 0, ss = 0;
    // A field at row 1, column 0 has no cell to its left, because column -1 is skipped, so it
    // takes the label at row 0, column 0. ZusatzFenster's amount field is found this way under
    // "Betrag".
    raster->getItemPosition(index, &zeile, &spalte, &zs, &ss);
    // Beside it on the left, then above it.
    for (auto [z, s] : {std::pair{zeile, spalte - 1}, std::pair{zeile - 1, spalte}}) {
      if (z < 0 || s < 0) continue;
      if (QLayoutItem* item = raster->itemAtPosition(z, s))
        if (auto* label = qobject_cast<QLabel*>(item->widget())) return beschriftung(label);
    }
    return {};
  }
  // In a box layout only the item directly before the field counts, and only when that item is a
  // label.
  if (index > 0)
    if (auto* label = qobject_cast<QLabel*>(l->itemAt(index - 1)->widget())) return beschriftung(label);
  return {};
}

}  // namespace

void felder_benennen(QWidget* fenster) {
  if (!fenster) return;
  if (fenster->accessibleName().isEmpty() && !fenster->windowTitle().isEmpty())
    fenster->setAccessibleName(fenster->windowTitle());
  QHash<QWidget*, QString> buddies;
  for (QLabel* l : fenster->findChildren<QLabel*>())
    if (l->buddy()) buddies.insert(l->buddy(), beschriftung(l));
  for (QWidget* w : fenster->findChildren<QWidget*>()) {
    if (!ist_eingabefeld(w) || !w->accessibleName().isEmpty()) continue;
    // The line edit inside a combo box or spin box is named with its owner.
    if (ist_eingabefeld(w->parentWidget())) continue;
    QString name = buddies.value(w);
    if (name.isEmpty()) name = label_davor(w);
    if (name.isEmpty())
      if (auto* rahmen = qobject_cast<QGroupBox*>(w->parentWidget())) {
        int felder = 0;
        // Only entry fields that are direct children of the frame are counted. With two or more,
        // the title would not say which field it names, so it is not used.
        for (QWidget* k : rahmen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) felder += ist_eingabefeld(k);
        if (felder == 1) name = rahmen->title().remove(QLatin1Char('&')).trimmed();
      }
    if (!name.isEmpty()) w->setAccessibleName(name);
  }
}

}  // namespace quovana
