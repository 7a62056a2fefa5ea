/*
 * Runs one player process: takes the instance lock, builds the form, runs the application and
 * turns messages left by a headless run into exit status 1.
 */
#include <memory>

#include "platform/Application.h"
#include "platform/Encoding.h"
#include "platform/System.h"
#include "shell/TGameForm.h"

int ProgramMain(TApplication& application, const std::vector<std::string>& arguments) {
  // A second instance ends at once, without a word.
  TSingleInstance instance("MIRELO_Mutex");
  if (!instance.Acquired()) return 0;
  Application = &application;
  application.Title = SjisToUtf8(SJ(u8"OrvaneⅠ&Ⅱ Player for Windows9x"));
  int status = 0;
  {
    // The form dies at the end of this block, while Application is still set.
    auto form = std::make_unique<TGameForm>(application);
    form->FormCreate(arguments);
    application.Run();
    if (auto* headless = dynamic_cast<THeadlessApplication*>(&application);
        headless && !headless->Messages.empty())
      status = 1;
  }
  Application = nullptr;
  return status;
}
