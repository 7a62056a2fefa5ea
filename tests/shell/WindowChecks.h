#pragma once
// Checks on the form's windows: whether one is in the list, holds the keys, stands in its place.
#include <gtest/gtest.h>

#include "screen/TSelectWindow.h"
#include "screen/TWindow.h"
#include "shell/TGameForm.h"

inline bool IsListed(const TGameForm& form, const TWindow* w) {
  for (const TWindow* x : form.WindowList)
    if (x == w) return true;
  return false;
}

// The list holds the form's keys and takes them.
inline bool HoldsKeys(const TGameForm& form, const TSelectWindow* w) {
  return w && form.OnKey.Data == static_cast<const void*>(w) && !w->Disabled;
}

// The window is in the list with this place and size (cells).
inline void ExpectWindowAt(const TGameForm& form, const TWindow* w, int x, int y, int width, int height) {
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(IsListed(form, w));
  EXPECT_EQ(w->X, x);
  EXPECT_EQ(w->Y, y);
  EXPECT_EQ(w->Width, width);
  EXPECT_EQ(w->Height, height);
}
