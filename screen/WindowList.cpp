// The form's window list: every window on the screen, drawn in list order so that later windows
// lie on top.
//
// Lifetime. Handlers in this system often remove the very window whose method is calling them (a
// selection window's OnSelect removes the selection window; a message window's OnFinished removes
// it and opens the next one), or free the whole list (quitting). So removal is split in two:
// RemoveWindow does the visible work at once (the window leaves the list, is marked Removed, and
// its Closing clears the hooks it holds and removes the windows it owns), and the memory is freed
// later by ReleaseRemovedWindows, which the timer event calls when it ends, when no window method
// can be on the stack. Until then a removed window stays valid memory, so a method that called out
// to a handler may look at Removed() and return, and the update pass may step over it.
#include <algorithm>

#include "screen/TMessageWindow.h"
#include "screen/TWindow.h"
#include "shell/GameLaunch.h"
#include "shell/TGameForm.h"

namespace {
bool InList(const std::vector<TWindow*>& list, const TWindow* window) {
  return std::find(list.begin(), list.end(), window) != list.end();
}
}  // namespace

TWindow* TGameForm::AddWindow(TWindow* window) {
  // A window already in the list, or one removed meanwhile (its memory is on its way out), is not
  // added again.
  if (window && !window->FRemoved && !InList(WindowList, window)) WindowList.push_back(window);
  return window;
}

void TGameForm::RemoveWindow(TWindow* window) {
  if (!window) return;
  auto it = std::find(WindowList.begin(), WindowList.end(), window);
  // A window that is not in the list is neither destroyed nor changed.
  if (it == WindowList.end()) return;
  WindowList.erase(it);
  window->FRemoved = true;
  // The notice may go with the whole list (the program closed while it was shown).
  if (window == FirstGenerationNotice) FirstGenerationNotice = nullptr;
  RemovedWindows.push_back(window);
  // Out of the list first: Closing may remove further windows (a name box) or this one again.
  window->Closing();
}

void TGameForm::UpdateWindows() {
  // Handlers called from an Update may add and remove windows. A window removed during the pass
  // gets no Update after its removal; one added during the pass has its first Update next tick.
  const std::vector<TWindow*> pass = WindowList;
  for (TWindow* w : pass)
    if (!w->FRemoved) w->Update();
}

void TGameForm::DrawWindows() {
  for (size_t i = 0; i < WindowList.size(); ++i) WindowList[i]->Draw();
}

void TGameForm::FreeWindows() {
  while (!WindowList.empty()) RemoveWindow(WindowList.front());
}

void TGameForm::RestoreWindows() {
  for (size_t i = 0; i < WindowList.size(); ++i) WindowList[i]->RestoreSurface();
}

void TGameForm::ReleaseRemovedWindows() {
  while (!RemovedWindows.empty()) {
    std::vector<TWindow*> released;
    released.swap(RemovedWindows);
    for (TWindow* w : released) delete w;
  }
}
