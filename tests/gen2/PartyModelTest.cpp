// The party model's membership, inventory, gold, HP, MP and statuses, and the refusal of
// characters and items that do not exist.
#include <climits>

#include "tests/gen2/PartyFixture.h"

namespace {

using PairList = std::vector<std::pair<int, int>>;

// Checks the engine's bookkeeping for the party: who is in it, what it carries, its gold, and each
// character's HP, MP and status bits. Tests set the player data directly, call one engine
// operation and compare the whole result, including what must stay as it was. Limits are tried
// from both sides, with INT_MIN and INT_MAX to catch sums that overflow. Apply lets tables of
// member pointers run many operations through one call.
class PartyModel : public PartyFixture {
 protected:
  // One member operation through its pointer, as a selector applies it.
  bool Apply(TOrvane2::TMemberOperation operation, int character, int32_t value) {
    // The parentheses are needed because a call binds tighter than ->*.
    return (Engine->*operation)(character, value);
  }
};

TEST_F(PartyModel, MembersJoinAtTheEndLeaveFromAnyPlaceAndAreNeverTwiceOrMoreThanFive) {
  for (int c : {4, 0, 7}) EXPECT_TRUE(Engine->AddPartyMember(c)) << c;
  EXPECT_EQ(PartyList(), (std::vector<int>{4, 0, 7}));
  // Sprites are indexed by character number, not by place in the party: character 4 stands first
  // but owns sprite 4.
  EXPECT_NE(Engine->Map.PartySprites[4], nullptr);
  EXPECT_FALSE(Engine->AddPartyMember(0));  // already there
  EXPECT_TRUE(Engine->IsInParty(7));
  EXPECT_FALSE(Engine->IsInParty(1));

  EXPECT_TRUE(Engine->RemovePartyMember(4));
  EXPECT_EQ(PartyList(), (std::vector<int>{0, 7}));
  // The members behind move up, and the place freed at the end goes back to 255.
  EXPECT_EQ(Engine->Player.Party[2], 255);
  EXPECT_NE(Engine->Map.PartySprites[4], nullptr);  // the sprite stays for a return
  EXPECT_FALSE(Engine->RemovePartyMember(4));

  for (int c : {1, 2, 3}) EXPECT_TRUE(Engine->AddPartyMember(c));
  EXPECT_FALSE(Engine->AddPartyMember(5));  // a sixth
  // The refusal comes before any sprite is loaded, so a full party leaves no trace of the sixth.
  EXPECT_EQ(Engine->Map.PartySprites[5], nullptr);
  EXPECT_EQ(PartyList(), (std::vector<int>{0, 7, 1, 2, 3}));
  EXPECT_TRUE(Engine->RemovePartyMember(3));  // the last place
  EXPECT_EQ(PartyList(), (std::vector<int>{0, 7, 1, 2}));
}

TEST_F(PartyModel, NoSuchCharacterJoinsAndADamagedPartySizeStaysWithinTheFivePlaces) {
  for (int c : {12, 255, -1, INT_MAX}) {
    EXPECT_FALSE(Engine->AddPartyMember(c)) << c;
    EXPECT_FALSE(Engine->IsInParty(c)) << c;
    EXPECT_FALSE(Engine->RemovePartyMember(c)) << c;
  }
  EXPECT_EQ(Engine->Player.PartySize, 0);
  Party({1, 2, 3, 4, 5});
  // PartyList must not be called while the size is 200, since it would read past the five places.
  // The engine has to treat the size as 5 here.
  Engine->Player.PartySize = 200;  // as a damaged save might leave it
  EXPECT_TRUE(Engine->IsInParty(5));
  EXPECT_FALSE(Engine->AddPartyMember(6));
  EXPECT_TRUE(Engine->RemovePartyMember(1));
  // The damaged size counts as 5, and one member leaving makes it 4, so the removal also repairs
  // the stored value.
  EXPECT_EQ(Engine->Player.PartySize, 4);
  EXPECT_EQ(PartyList(), (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(PartyModel, ItemsGatherInPairsInTheOrderFirstAddedUpToNinetyNine) {
  // Item 7 comes three times but keeps the place of its first arrival, which gives (7, 3), (3, 1),
  // (9, 1).
  for (int item : {7, 3, 7, 9, 7}) EXPECT_TRUE(Engine->AddItem(item));
  EXPECT_EQ(Pairs(), (PairList{{7, 3}, {3, 1}, {9, 1}}));
  Carry({{7, 98}, {3, 1}});
  EXPECT_TRUE(Engine->AddItem(7));
  EXPECT_FALSE(Engine->AddItem(7));  // a 100th
  EXPECT_EQ(Pairs(), (PairList{{7, 99}, {3, 1}}));
  for (int item : {-1, 256, INT_MIN}) {
    EXPECT_FALSE(Engine->AddItem(item)) << item;
    EXPECT_FALSE(Engine->RemoveItem(item)) << item;
    EXPECT_FALSE(Engine->HasItem(item)) << item;
  }
  EXPECT_EQ(Pairs(), (PairList{{7, 99}, {3, 1}}));
}

TEST_F(PartyModel, TheTwoHundredFiftyFifthPairIsTheLast) {
  // Items 0 to 254 each open their own pair, so item n sits at index n until something is removed.
  for (int item = 0; item < 255; ++item) ASSERT_TRUE(Engine->AddItem(item)) << item;
  EXPECT_EQ(Engine->InventoryCount, 255);
  EXPECT_FALSE(Engine->AddItem(255));  // would need a 256th pair
  EXPECT_TRUE(Engine->AddItem(254));   // a pair in use still grows
  EXPECT_EQ(Engine->Inventory[254], (std::pair<uint8_t, uint8_t>{254, 2}));
  // The entry after the last usable pair must stay blank after the refusal.
  EXPECT_EQ(Engine->Inventory[255], (std::pair<uint8_t, uint8_t>{255, 0}));
  // Item 0 had a count of 1, so its pair goes and all later ones move down by one: item 254 passes
  // from index 254 to 253, and item 255 can take index 254.
  EXPECT_TRUE(Engine->RemoveItem(0));
  EXPECT_EQ(Engine->InventoryCount, 254);
  EXPECT_TRUE(Engine->AddItem(255));
  EXPECT_EQ(Engine->Inventory[253], (std::pair<uint8_t, uint8_t>{254, 2}));
  EXPECT_EQ(Engine->Inventory[254], (std::pair<uint8_t, uint8_t>{255, 1}));
}

TEST_F(PartyModel, RemovingTheLastOfAnItemClosesTheGapAndClearsThePlaceLeft) {
  Carry({{5, 1}, {6, 2}, {8, 1}});
  EXPECT_TRUE(Engine->RemoveItem(6));
  EXPECT_EQ(Pairs(), (PairList{{5, 1}, {6, 1}, {8, 1}}));
  EXPECT_TRUE(Engine->RemoveItem(5));
  EXPECT_EQ(Pairs(), (PairList{{6, 1}, {8, 1}}));
  // Closing the gap moves two pairs down, and the old last place must be blanked or it would still
  // hold a copy of item 8.
  EXPECT_EQ(Engine->Inventory[2], (std::pair<uint8_t, uint8_t>{255, 0}));
  EXPECT_FALSE(Engine->RemoveItem(5));
  EXPECT_TRUE(Engine->RemoveItem(8));
  EXPECT_TRUE(Engine->RemoveItem(6));
  EXPECT_EQ(Engine->InventoryCount, 0);
  EXPECT_EQ(Engine->Inventory[0], (std::pair<uint8_t, uint8_t>{255, 0}));
}

// A count of 0 must not be lowered, as a byte would wrap to 255. The pair still keeps its place,
// and adding the item fills it again instead of opening a second one.
TEST_F(PartyModel, APairOfCountZeroFromADamagedSaveHoldsNothingToTake) {
  Carry({{5, 0}, {6, 1}});
  EXPECT_FALSE(Engine->HasItem(5));
  EXPECT_FALSE(Engine->RemoveItem(5));
  EXPECT_EQ(Pairs(), (PairList{{5, 0}, {6, 1}}));
  EXPECT_TRUE(Engine->AddItem(5));
  EXPECT_EQ(Pairs(), (PairList{{5, 1}, {6, 1}}));
}

TEST_F(PartyModel, AnItemNotCarriedIsTakenFromTheFirstPartyMemberWearingIt) {
  Equipment(20, 3);
  Engine->Items[21].Kind = 6;  // usable: never worn, never searched
  Party({0, 1, 2});
  // Item 20 is of kind 3, so it belongs in slot 2. Members 1 and 2 both wear it, and removal
  // follows the party order: first member 1, then member 2, then nothing is left to take.
  Character(1).Equipment[2] = 20;
  Character(2).Equipment[2] = 20;
  Character(5).Equipment[2] = 20;  // outside the party
  Character(0).Equipment[0] = 21;  // cannot happen; shows the other slots are not searched
  EXPECT_TRUE(Engine->HasItem(20));
  EXPECT_TRUE(Engine->RemoveItem(20));
  EXPECT_EQ(Character(1).Equipment[2], 255);
  EXPECT_EQ(Character(2).Equipment[2], 20);
  EXPECT_TRUE(Engine->RemoveItem(20));
  EXPECT_FALSE(Engine->RemoveItem(20));
  EXPECT_EQ(Character(5).Equipment[2], 20);
  EXPECT_FALSE(Engine->HasItem(20));  // only a non-member wears it
  // HasItem looks through all the slots of a member, while RemoveItem looks only in the slot of
  // the item's kind. Kind 6 has no slot, so item 21 is had and yet cannot be removed.
  EXPECT_TRUE(Engine->HasItem(21));   // worn in any slot counts as had
  EXPECT_FALSE(Engine->RemoveItem(21));
  EXPECT_EQ(Character(0).Equipment[0], 21);
}

TEST_F(PartyModel, ItemTwoFiftyFiveIsNeverAnEmptySlot) {
  // A valid kind is given so that the refusals rest on the number alone. 255 also marks an empty
  // equipment slot, so looking for it there would match bare slots. The inventory can still hold
  // item 255 as a pair.
  Equipment(255, 1);
  Party({0});
  EXPECT_FALSE(Engine->HasItem(255));
  EXPECT_FALSE(Engine->RemoveItem(255));
  EXPECT_FALSE(Engine->IsItemEquipped(0, 255));
  EXPECT_FALSE(Engine->EquipItem(0, 255));
}

TEST_F(PartyModel, GoldStaysWithinZeroAndNineMillionNineHundredNinetyNineThousand) {
  struct Case {
    int32_t Gold, Add, Subtract, Expected;
  } const cases[] = {
      {100, 50, 0, 150},          {9999990, 100, 0, 9999999}, {100, 0, 150, 0},  {100, INT_MAX, 0, 9999999},
      {100, 0, INT_MIN, 9999999}, {100, INT_MIN, 0, 0},       {100, -30, 0, 70},
  };
  // Both calls run for each case, with 0 for the one not under test. Subtracting INT_MIN cannot be
  // done by negating it in 32 bits, yet it has to end at 9999999.
  for (const Case& c : cases) {
    Engine->Player.Gold = c.Gold;
    Engine->AddGold(c.Add);
    Engine->SubtractGold(c.Subtract);
    EXPECT_EQ(Engine->Player.Gold, c.Expected) << c.Gold << " + " << c.Add << " - " << c.Subtract;
  }
}

TEST_F(PartyModel, HPStaysWithinOneAndItsMaximumAndMPWithinZeroAndItsMaximum) {
  struct Case {
    int16_t Value, Max;
    int32_t Delta;
    int16_t HP, MP;
  } const cases[] = {
      {10, 30, 5, 15, 15},
      {10, 30, 50, 30, 30},
      {10, 30, -9, 1, 1},
      {10, 30, -10, 1, 0},
      {10, 30, INT_MIN, 1, 0},
      {10, 30, INT_MAX, 30, 30},
      {40, 30, 0, 30, 30},  // above the maximum comes
                            // down
      {5, 0, 10, 1, 0},     // without a maximum the minimum wins
  };
  // HP and MP get the same start, maximum and change, so they differ only by their lower limits:
  // 10 - 10 gives 1 HP but 0 MP. With a maximum of 0, 5 + 10 is first cut to 0 and then HP is
  // raised to 1.
  for (const Case& c : cases) {
    TCharacterData& hero = Character(3);
    hero.HP = hero.MP = c.Value;
    hero.MaxHP = hero.MaxMP = c.Max;
    EXPECT_TRUE(Engine->ChangeHP(3, c.Delta));
    EXPECT_TRUE(Engine->ChangeMP(3, c.Delta));
    EXPECT_EQ(hero.HP, c.HP) << c.Value << " + " << c.Delta;
    EXPECT_EQ(hero.MP, c.MP) << c.Value << " + " << c.Delta;
  }
}

TEST_F(PartyModel, HPAloneNeitherKillsNorRevives) {
  TCharacterData& hero = Character(0);
  hero.MaxHP = 30;
  hero.HP = 0;
  // 0x40 is the bit IsDead reads. It decides death, not HP, so the character holds 5 HP and is
  // still dead.
  hero.Status = 0x40;
  EXPECT_TRUE(Engine->ChangeHP(0, 5));
  EXPECT_EQ(hero.HP, 5);
  EXPECT_TRUE(Engine->IsDead(0));
  EXPECT_TRUE(Engine->ChangeHP(0, -50));
  EXPECT_EQ(hero.HP, 1);
}

TEST_F(PartyModel, StatusSwitchesTouchOnlyTheirOwnBit) {
  TCharacterData& hero = Character(2);
  hero.Status = 0x18;
  // Any value but 0 switches the bit on, so 7 works like 1. The two switches together add 0x21,
  // and 0x18 + 0x21 = 0x39; switching both off brings back 0x18.
  EXPECT_TRUE(Engine->SetPoisoned(2, 7));
  EXPECT_TRUE(Engine->SetImmobile(2, 1));
  EXPECT_EQ(hero.Status, 0x39);
  EXPECT_TRUE(Engine->HasStatus(2, 0x01));
  EXPECT_TRUE(Engine->HasStatus(2, 0x21));
  EXPECT_FALSE(Engine->HasStatus(2, 0x40));
  EXPECT_TRUE(Engine->SetPoisoned(2, 0));
  EXPECT_TRUE(Engine->SetImmobile(2, 0));
  EXPECT_EQ(hero.Status, 0x18);
  EXPECT_FALSE(Engine->HasStatus(2, 0x01));
}

TEST_F(PartyModel, KillOrReviveKillsAnyoneButRevivesOnlyTheDeadAndAlwaysWithSomeHP) {
  struct Case {
    int16_t HP, MaxHP;
    uint8_t Status;
    int32_t Value;
    int16_t ExpectedHP;
    uint8_t ExpectedStatus;
  } const cases[] = {
      {20, 30, 0x01, 0, 0, 0x40},    // killing clears every other bit
      {0, 30, 0x41, 50, 30, 0},      // revived to at most the maximum
      {0, 30, 0x40, 12, 12, 0},      //
      {20, 30, 0x01, 12, 20, 0x01},  // the living are left alone
      {0, 30, 0x40, -7, 1, 0},       // a revival never leaves a living character without HP
      {0, 0, 0x40, 5, 1, 0},
  };
  // A value of 0 kills, and any other is the HP a dead character returns with, cut to the maximum
  // and then raised to at least 1. So 50 of 30 gives 30, -7 gives 1, and 5 with a maximum of 0
  // also gives 1.
  for (const Case& c : cases) {
    TCharacterData& hero = Character(11);
    hero.HP = c.HP;
    hero.MaxHP = c.MaxHP;
    hero.Status = c.Status;
    EXPECT_TRUE(Engine->KillOrRevive(11, c.Value));
    EXPECT_EQ(hero.HP, c.ExpectedHP) << c.HP << "/" << c.MaxHP << " with " << c.Value;
    EXPECT_EQ(hero.Status, c.ExpectedStatus) << c.HP << "/" << c.MaxHP << " with " << c.Value;
  }
}

TEST_F(PartyModel, RecoveryFillsHPAndMPAndClearsEveryStatus) {
  TCharacterData& hero = Character(1);
  // The reset clears what Character(1) held, so the expected HP and MP can come only from the two
  // maxima.
  hero = TCharacterData{};
  hero.MaxHP = 40;
  hero.MaxMP = 9;
  hero.Status = 0x41;
  EXPECT_TRUE(Engine->RecoverMember(1, 0));
  EXPECT_EQ(hero.HP, 40);
  EXPECT_EQ(hero.MP, 9);
  EXPECT_EQ(hero.Status, 0);
}

TEST_F(PartyModel, TheTestsOnLevelHPAndMP) {
  TCharacterData& hero = Character(0);
  hero.Level = 7;
  hero.HP = 20;
  hero.MaxHP = 30;
  hero.MP = 5;
  hero.MaxMP = 5;
  struct Case {
    TOrvane2::TMemberOperation Test;
    int32_t Value;
    bool Expected;
  } const cases[] = {
      {&TOrvane2::IsLevelAtLeast, 7, true}, {&TOrvane2::IsLevelAtLeast, 8, false},
      {&TOrvane2::IsHPAtLeast, 20, true},   {&TOrvane2::IsHPAtLeast, 21, false},
      {&TOrvane2::IsHPAtLeast, -1, false},  // -1 asks for full HP
      {&TOrvane2::IsMPAtLeast, -1, true},   {&TOrvane2::IsMPAtLeast, 6, false},
      {&TOrvane2::IsDead, 0, false},
  };
  // The index in the message tells which row failed, since a member pointer has no readable name
  // to print.
  int i = 0;
  for (const Case& c : cases) EXPECT_EQ(Apply(c.Test, 0, c.Value), c.Expected) << "case " << i++;
  hero.HP = 30;
  EXPECT_TRUE(Engine->IsHPAtLeast(0, -1));
  // Any negative value asks for full HP, not just -1.
  EXPECT_TRUE(Engine->IsHPAtLeast(0, -5));
}

// Every operation on a character refuses a number that names none and touches nothing.
TEST_F(PartyModel, EveryMemberOperationRefusesCharactersThatDoNotExist) {
  // These share the signature of a character and a value, so one table covers them. Operations
  // with other parameters are called one by one further down.
  const TOrvane2::TMemberOperation operations[] = {
      &TOrvane2::AddExp,         &TOrvane2::SubtractExp,   &TOrvane2::LevelUp,        &TOrvane2::LevelDown,
      &TOrvane2::ChangeHP,       &TOrvane2::ChangeMP,      &TOrvane2::SetPoisoned,    &TOrvane2::SetImmobile,
      &TOrvane2::KillOrRevive,   &TOrvane2::RecoverMember, &TOrvane2::IsItemEquipped, &TOrvane2::KnowsSpell,
      &TOrvane2::IsLevelAtLeast, &TOrvane2::IsHPAtLeast,   &TOrvane2::IsMPAtLeast,    &TOrvane2::HasStatus,
      &TOrvane2::IsDead,
  };
  // Item 1 is a real weapon, so equipping it can fail only because of the character.
  Equipment(1, 1);
  const TPlayerData before = Engine->Player;
  for (int c : {12, 13, 255, -1, INT_MIN}) {
    int i = 0;
    for (const TOrvane2::TMemberOperation operation : operations) {
      // The values reach different branches: 0 kills or switches off, -1 asks for full HP or MP,
      // and 255 is the mark for empty.
      for (int32_t value : {0, 1, -1, 255})
        EXPECT_FALSE(Apply(operation, c, value)) << "operation " << i << " on " << c;
      ++i;
    }
    EXPECT_FALSE(Engine->SetMemberLevel(c, 5, 1));
    EXPECT_FALSE(Engine->EquipItem(c, 1));
    EXPECT_FALSE(Engine->UnequipSlot(c, 0));
    EXPECT_FALSE(Engine->LearnSpell(c, 0));
    EXPECT_FALSE(Engine->ForgetSpell(c, 0));
    EXPECT_FALSE(Engine->SetMemberGraphic(c, 1, 1));
    // One more than the 9999999 at which experience is capped, so this level can never be reached.
    EXPECT_EQ(Engine->GetLevelExp(c, 1), 10000000);
    EXPECT_EQ(Engine->GetMemberAttack(c), 0);
    EXPECT_EQ(Engine->GetMemberAgility(c), 0);
  }
  for (std::size_t c = 0; c < 12; ++c) {
    EXPECT_EQ(Engine->Player.Characters[c].HP, before.Characters[c].HP);
    EXPECT_EQ(Engine->Player.Characters[c].Status, before.Characters[c].Status);
    EXPECT_EQ(Engine->Player.Characters[c].Exp, before.Characters[c].Exp);
    EXPECT_EQ(Engine->Player.Characters[c].Level, before.Characters[c].Level);
  }
  EXPECT_EQ(Engine->InventoryCount, 0);
}

}  // namespace
