/*
 * Shows the first-start dialog, which asks for the four address lines of the shop and stores them
 * with erststart_speichern. erststart_abfragen builds the dialog only when erststart_noetig
 * reports that the setup is still missing, and runs it modally. "Speichern" runs each line through
 * kern_text, writes, and passes the result to fehler_melden; the dialog closes only after a
 * successful write. "Später" rejects without writing anything.
 */
#include "ui/erststartdialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/text.h"
#include "settings/einstellungsdatei.h"
#include "ui/meldungen.h"

namespace quovana {

ErststartDialog::ErststartDialog(Kasse& kasse, QWidget* eltern) : QDialog(eltern), kasse_(kasse) {
  setWindowTitle(QStringLiteral("Firmenanschrift"));
  setObjectName(QStringLiteral("Erststart"));
  auto* hinweis =
      new QLabel(QStringLiteral("Willkommen! Diese Kasse ist noch nicht eingerichtet.\n"
                                "Geben Sie die Anschrift Ihres Geschäfts ein. Sie steht oben auf jedem Bon und "
                                "kann danach im Programm nicht mehr geändert werden.\n"
                                "Warengruppen, Steuernummer und Schlusszeile stellen Sie anschließend unter "
                                "Einstellungen ein."),
                 this);
  hinweis->setWordWrap(true);

  auto* formular = new QFormLayout;
  // Each of the four address lines is limited to 40 characters, the same limit the company data
  // window uses for its lines.
  for (size_t i = 0; i < 4; ++i) {
    auto* e = new QLineEdit(this);
    e->setMaxLength(40);
    zeilen_[i] = e;
    formular->addRow(QStringLiteral("Zeile %1").arg(i + 1), e);
  }

  speichern_ = new QPushButton(QStringLiteral("Speichern"), this);
  speichern_->setDefault(true);
  spaeter_ = new QPushButton(QStringLiteral("Später"), this);
  connect(speichern_, &QPushButton::clicked, this, [this] { speichern_geklickt(); });
  // Rejecting makes exec return Rejected, so erststart_abfragen reports false and nothing is
  // written.
  connect(spaeter_, &QPushButton::clicked, this, &QDialog::reject);

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(speichern_);
  knoepfe->addWidget(spaeter_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hinweis);
  layout->addLayout(formular);
  layout->addLayout(knoepfe);
}

void ErststartDialog::speichern_geklickt() {
  std::array<std::string, 4> firma;
  for (size_t i = 0; i < 4; ++i) firma[i] = kern_text(zeilen_[i]->text());
  // After a failed write the dialog stays for another try or "Später".
  Ergebnis<> gespeichert = erststart_speichern(kasse_, firma);
  fehler_melden(kasse_, gespeichert);
  if (gespeichert) accept();
}

bool erststart_abfragen(Kasse& kasse, QWidget* eltern) {
  // When no first start is needed the dialog is never built, and the result is false, as after
  // "Später".
  if (!erststart_noetig(*kasse.umg)) return false;
  ErststartDialog dialog(kasse, eltern);
  // exec blocks in its own event loop until speichern_geklickt accepts or "Später" rejects.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quovana
