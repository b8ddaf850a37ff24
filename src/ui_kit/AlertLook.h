#pragma once

class QAbstractButton;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QMessageBox;
class QVBoxLayout;
class QWidget;

// The one look of the kit's alerts, confirmations and prompts: a window-modal
// card at least 300 px wide, drawn by the program rather than framed by the
// window manager (so no title bar cuts or repeats its title and no minimise
// or maximise button shows), its title once and in bold, the message wrapped
// 24 px from the edges, the buttons at the bottom with "取消" on the left and
// the confirming button on the right, the destructive one in the theme's red.
// Every button shows its whole title: where the row of buttons is wider
// than the window allows, they stand one under the other. The alert stays
// centred on, and inside, the window it blocks (ModalPlacement). It follows
// the interface style.
namespace AlertLook {

enum class ButtonRole { Cancel, Default, Destructive };

constexpr int minimumWidth = 300;
constexpr int margin = 24;

// Window flags, title bar text, colours and the buttons' order of `dialog`;
// call once its children exist.
void apply(QDialog* dialog, QDialogButtonBox* buttons);
// The layout of the look for a dialog built by hand: margins, spacing and
// the minimum width. Add the title, the message, any field, then the buttons.
QVBoxLayout* makeLayout(QDialog* dialog);
// The whole look for a message box whose text (the title), informative text
// (the message) and buttons are set: call before opening it.
void applyToMessageBox(QMessageBox* box);
// Gives each of `buttons` the width of its whole title and stacks them where
// their row would be wider than the window under `dialog` allows; apply()
// does it whenever the dialog shows.
void fitButtons(QDialog* dialog, QDialogButtonBox* buttons);
// Sizes a dialog built by hand (makeLayout) to show the whole of every text,
// field and button: as wide as its contents ask, at least minimumWidth and at
// most the window under it allows, and as tall as its wrapped texts are at
// that width. Call once it is laid out, before it opens.
void fitToContents(QDialog* dialog);
// The texts and buttons of the look for a card that is no dialog of its own
// (one shown inside a window), following the interface style.
void applyToCard(QWidget* card);
void styleTitle(QLabel* title);
void styleMessage(QLabel* message);
void styleButton(QAbstractButton* button, ButtonRole role);

} // namespace AlertLook
