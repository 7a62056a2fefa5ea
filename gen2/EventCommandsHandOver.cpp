// Event commands that hand the script over to something that takes its time: messages and
// questions, screen effects and pictures, music and sounds, shops, inns, battles and move routes.
// Most of them stop the script for this tick; the part they call sets the wait and ends it.
#include "gen2/TOrvane2.h"
#include "shell/TGameForm.h"

namespace {

// Runs one script command by its code and answers false for a code it does not know. Clearing
// flow.Go stops the script for this tick, while commands that only collect data leave it running.
// Messages, choices and shop items come as runs of commands: c.Next, the code of the following
// command, tells when the run ends and the collected whole can be shown. EventRun carries what
// must outlast one command, such as the shop's items, the wait state and the queued facings.
constexpr uint8_t MessageMore = 101;
constexpr uint8_t ChoiceText = 105;
constexpr uint8_t ShopItem = 112;
constexpr uint16_t ChipBackground = 65535;
constexpr std::size_t ShopSize = 5;

}  // namespace

bool TOrvane2::RunHandOverCommand(const TScriptCommand& c, TCommandFlow& flow) {
  TEventRunData& run = EventRun;
  const TOperands& op = c.Operands;
  // Screen effects differ only in number and speed; each one stops the script.
  auto effect = [&](int e, int speed) {
    StartScreenEffect(e, speed);
    flow.Go = false;
  };
  switch (c.Code) {
    case 1:
    case MessageMore:
      ShowEventMessage(op.Bytes(), c.Code == 1, c.Next);
      // While another message line follows, the script goes on so that the line is added within
      // the same tick.
      if (c.Next != MessageMore) flow.Go = false;
      return true;
    case 8:
      ShowYesNoChoice();
      flow.Go = false;
      return true;
    case ChoiceText:
      AddChoiceText(op.Bytes());
      // The choices appear only after the last text of the run has been added.
      if (c.Next != ChoiceText) {
        ShowChoices();
        flow.Go = false;
      }
      return true;
    case 50:
      FlashScreen(TRGBQuad{255, 255, 255, 0});
      flow.Go = false;
      return true;
    case 51:
      run.WaitState = EventWait::Held;
      Form.StartShake(4, MakeHook<&TOrvane2::ShakeDone>(this));
      flow.Go = false;
      return true;
    case 52:
      effect(240, op.U8(0));
      return true;
    case 53:
      effect(248, op.U8(0));
      return true;
    case 54:
      effect(op.U8(0), op.U8(1));
      return true;
    case 55:
      effect(255, op.U8(0));
      return true;
    case 56:
      effect(241, op.U8(0));
      return true;
    case 57:
      effect(249, op.U8(0));
      return true;
    case 58:
      ShowPicture(op.U16(0));
      flow.Go = false;
      return true;
    case 60:
    case 61:
      run.ShopCount = 0;
      // WaitState serves as a store here: it holds the kind of shop until the last item command
      // moves it to ShopKind. The script keeps running to collect the items.
      run.WaitState = c.Code == 60 ? EventWait::BuyAndSell : EventWait::BuyOnly;
      return true;
    case 62:
      run.ShopCount = 0;
      run.WaitState = EventWait::Held;
      run.ShopKind = EventWait::SellOnly;
      ShowSellPrompt();
      flow.Go = false;
      return true;
    case 63:
      run.WaitState = EventWait::Held;
      OpenInn(op.I16(0));
      flow.Go = false;
      return true;
    case ShopItem:
      // A sixth item is dropped and opens nothing.
      if (run.ShopCount >= ShopSize) return true;
      run.ShopItems[run.ShopCount++] = op.U8(0);
      if (c.Next != ShopItem) {
        // The kind has to be saved before Held overwrites it, as it decides below which window
        // opens.
        run.ShopKind = run.WaitState;
        run.WaitState = EventWait::Held;
        if (run.ShopKind == EventWait::BuyOnly)
          ShowBuyPrompt();
        else
          OpenShop();
        flow.Go = false;
      }
      return true;
    case 67:
    case 68: {
      uint16_t background = op.U16(1);
      // 65535 takes the background belonging to the chip the player stands on.
      if (background == ChipBackground)
        background = Map.BattleBackgrounds[Map.GetMapChip(Player.X, Player.Y)];
      // A battle keeps the music the event chose.
      RequestBattle(op.U8(0), background, run.EventBGMSet == 0 ? 1 : 0, c.Code == 68 ? 1 : 0);
      flow.Go = false;
      return true;
    }
    case 70:
      PlayEventBGM(op.Bytes());
      // From now on a battle request passes 0 instead of 1 for its music argument.
      run.EventBGMSet = 1;
      flow.Go = false;
      return true;
    case 71:
      SetBGM(PreviousBGM);
      flow.Go = false;
      return true;
    case 72:
      // The sum wraps within a byte: 250 becomes sound 4.
      Form.PlaySE(static_cast<uint8_t>((op.U8(0) + 10) % 256));
      return true;
    case 74:
      StartPlayerRoute(op.U8(0));
      flow.Go = false;
      return true;
    case 75:
      // When no route was started there is nothing to wait for, and the script goes on.
      if (StartEventRoute(op.U8(0), op.U8(1))) flow.Go = false;
      return true;
    case 79:
      StartMoveRoutes(2);
      flow.Go = false;
      return true;
    case 85:
      QueuePlayerFacing(op.U8(0));
      // The facing is only queued; the mark stays until a command such as 87 or 88 carries it out,
      // or a teleport within the map applies it.
      run.DirectionsPending = 1;
      return true;
    case 86:
      QueueEventFacing(op.U8(0), op.U8(2));
      run.DirectionsPending = 1;
      return true;
    case 87:
    case 88:
      // The product is taken first and then wrapped: 70 gives 280 % 256 = 24.
      StartMoveRoutes(c.Code == 87 ? 4 * op.U8(0) % 256 : 1);
      run.DirectionsPending = 0;
      flow.Go = false;
      return true;
    case 89:
      run.EventCodes.fill(0);
      run.KeepDirection.fill(0);
      run.PlayerCode = 0;
      return true;
    default:
      return false;
  }
}
