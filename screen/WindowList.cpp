// Filled by a later change: the window list and the window's frame and text.
#include <algorithm>

#include "screen/TWindow.h"
#include "shell/TGameForm.h"

TWindow::TWindow(TGameForm& form, int width, int height) : Form(form), Width(width), Height(height) {
  Surface.SetSize(width * 8, height * 8);
}
TWindow::~TWindow() = default;

void TWindow::Draw() {
  if (!Visible || !Form.DXDraw) return;
  Form.DXDraw->Surface().Draw(X + Form.ShakeX, Y + Form.ShakeY, Surface, Surface.ClientRect(), true);
}

TWindow* TGameForm::AddWindow(TWindow* window) {
  if (window) WindowList.push_back(window);
  return window;
}

void TGameForm::RemoveWindow(TWindow* window) {
  auto it = std::find(WindowList.begin(), WindowList.end(), window);
  if (!window || it == WindowList.end()) return;
  delete window;
  it = std::find(WindowList.begin(), WindowList.end(), window);
  if (it != WindowList.end()) WindowList.erase(it);
}

void TGameForm::UpdateWindows() {
  const std::vector<TWindow*> snapshot = WindowList;
  for (TWindow* w : snapshot)
    if (std::find(WindowList.begin(), WindowList.end(), w) != WindowList.end()) w->Update();
}

void TGameForm::DrawWindows() {
  for (TWindow* w : WindowList) w->Draw();
}

void TGameForm::FreeWindows() {
  while (!WindowList.empty()) {
    TWindow* w = WindowList.front();
    WindowList.erase(WindowList.begin());
    delete w;
  }
}

void TGameForm::RestoreWindows() {
  for (TWindow* w : WindowList) w->RestoreSurface();
}
