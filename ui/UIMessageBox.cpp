/*
 * Runs the single message box in two forms: a notice with a close button (type 0) and a yes/no
 * question (type 1). Both forms ignore a request while the box is showing, so the first message
 * wins and the later callbacks are dropped. A notice's callback waits in _callback until
 * CloseMessageBox, while a question's callbacks sit on its buttons.
 */
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UI.h"
#include "ui/UIInternal.h"

using namespace UIInternal;

namespace {
// Gives a yes/no button one listener and its label the localized caption.
void Arm(const Ref<Button>& button, UI::Click callback, std::string_view key) {
  if (!button) return;
  // Without this, callbacks from earlier questions would run along with the new one.
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([callback = std::move(callback)] {
    if (callback) callback();
  });
  Transform* child = button->transform()->GetChild(UI::kYesNoLabelChild);
  if (Text* label = child ? child->gameObject()->GetComponent<Text>() : nullptr) label->SetText(Localized(key));
}

void ShowTitle(const Ref<Text>& messageTitle, const std::string& title) {
  // An empty title leaves the label hidden, as CloseMessageBox left it.
  if (title.empty() || !messageTitle) return;
  messageTitle->SetText(title);
  messageTitle->gameObject()->SetActive(true);
}
}  // namespace

void UI::MessageBox(const std::string& text, const std::string& title, Click callback) {
  if (Shown(messagebox)) return;
  messageboxType = 0;
  ShowOf(messageICON, false);
  ShowOf(messageYes, false);
  ShowOf(messageNo, false);
  Show(messageBG, true);
  Show(messageClose, true);
  SetLabel(messageText, text);
  ShowTitle(messageTitle, title);
  Show(messagebox, true);
  if (callback) _callback = std::move(callback);
}

void UI::MessageBoxYes_No(const std::string& text, const std::string& title, Click yesCallback, Click noCallback,
                          int iconid) {
  if (Shown(messagebox)) return;
  messageboxType = 1;
  Show(messageBG, false);
  Show(messageClose, false);
  SetLabel(messageText, text);
  if (messageICON) {
    messageICON->gameObject()->SetActive(iconid >= 0);
    // With three icons, iconid 1 picks the second and 5 falls back to the first; a negative id
    // hides the icon.
    if (iconid >= 0 && !icons.empty())
      messageICON->SetSprite(icons[static_cast<std::size_t>(iconid) < icons.size() ? iconid : 0]);
  }
  ShowOf(messageYes, true);
  ShowOf(messageNo, true);
  Arm(messageYes, std::move(yesCallback), "Yes");
  Arm(messageNo, std::move(noCallback), "No");
  ShowTitle(messageTitle, title);
  Show(messagebox, true);
}

void UI::CloseMessageBox(int ctype) {
  // A ctype of 1 cannot dismiss an open question; other values close either form.
  if (ctype == 1 && messageboxType == 1 && Shown(messagebox)) return;
  ShowOf(messageTitle, false);
  Show(messagebox, false);
  // Taken out before it runs: the callback may open the next box with a callback of its own.
  if (Click callback = std::exchange(_callback, nullptr)) callback();
}
