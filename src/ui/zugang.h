#pragma once
// Names for assistive technology: every entry field of a window is named by the caption label
// that stands beside or above it, so that a screen reader (and an automated check) finds
// "Einzelpreis" rather than the frame around the fields.
class QWidget;

namespace quovana {

// Gives every entry field (line edit, combo box, spin box, text box) of `fenster` that has no
// accessible name yet the text of its label: the label whose buddy it is, else the label just
// before it in its row or column, else the title of the frame it is alone in. Also names the
// window by its caption when it has no name.
void felder_benennen(QWidget* fenster);

}  // namespace quovana
