/*
 * Compiles short MML texts and compares the resulting bytecode byte for byte. Text goes in through
 * Compile, and Channel takes out one channel's bytes; macros, voices and envelopes are read from
 * the song directly. Notes are opcodes 0 to 11 followed by a length in 64ths of a whole note,
 * where 0 stands for the default length. Each source line of a channel ends with 32, the sync
 * point, and the whole channel with 33. The last tests cover loading from a folder and the opcode
 * helper functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/TMMLSong.h"
#include "tools/lib/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

TMMLSong Compile(const std::string& text) {
  TMMLSong song;
  song.LoadMMLFromMemory(text.data(), text.size());
  return song;
}

// A channel without bytecode comes back empty. That cannot be mistaken for a compiled line, which
// holds at least the bytes 32 and 33.
Bytes Channel(const TMMLSong& song, int c) {
  return song.ChannelStart[c] ? *song.ChannelStart[c] : Bytes{};
}

}  // namespace

// Some rows need arithmetic. C4. is 16 + 8 = 24 and D8.. is 8 + 4 + 2 = 14, while C65 divides down
// to 0 and so means the default length. Accidentals stay inside the octave: B+ remains 11 and C-
// remains 0. Tempo 300 keeps its low byte, 44. The argument of N is 16 bits with the low byte
// first, so -12 is F4 FF. U with a zero first value, or with values missing, compiles to the
// single byte 25.
TEST(MMLCompiler, EveryCommandCompilesToItsBytecode) {
  const struct {
    const char* line;
    Bytes code;  // without the closing sync point and end of buffer
  } cases[] = {
      {"T120O4L8CDE", {19, 120, 14, 4, 15, 8, 0, 0, 2, 0, 4, 0}},
      {"C4.D8..E", {0, 24, 2, 14, 4, 0}},
      {"C+C#B+C-D-4E#", {1, 0, 1, 0, 11, 0, 0, 0, 1, 16, 5, 0}},
      {"A1B2C3D4E6F8G12", {9, 64, 11, 32, 0, 21, 2, 16, 4, 10, 5, 8, 7, 5}},
      {"C24C32C48C64C65C1.C1..C.", {0, 2, 0, 2, 0, 1, 0, 1, 0, 0, 0, 96, 0, 112, 0, 0}},
      {"R4W8L3L4.R", {12, 16, 13, 8, 15, 21, 15, 24, 12, 0}},
      {"O5Q6V12@3T300P4{3}&><", {14, 5, 16, 6, 17, 12, 18, 3, 19, 44, 22, 4, 29, 3, 30, 21, 27, 28}},
      {"N-12N300N", {20, 0xF4, 0xFF, 20, 0x2C, 0x01, 20, 0, 0}},
      {"U10,4,0U0,4,2U10I5,3,2I,1,1I", {23, 10, 4, 0, 25, 25, 24, 5, 3, 2, 26, 26}},
      {"U1,2,3,4U300,2", {23, 1, 2, 3, 23, 44, 2, 0}},
      {"M1S2Y3", {}},                               // accepted and ignored
      {"C4HD", {0, 0, 2, 0}},                       // a length that is not a number is the default
      {"C;D", {0, 0, 2, 0}},                        // ";" inside a line is not a comment
      {"HJKXZ9C", {0, 0}},                          // bytes that start no command
      {"O99999999999C99999999999", {14, 0, 0, 0}},  // numbers beyond 32 bits are invalid
      {"{2C", {29, 2, 0, 0}},                       // a loop without its end compiles as it stands
      {"C-1D+.", {0, 64, 3, 0}},
  };
  for (const auto& c : cases) {
    // The rows hold only what follows the channel's name, so the prefix is added here, and the two
    // closing bytes are appended to the expected code below.
    const TMMLSong song = Compile(std::string("1:") + c.line);
    Bytes expected = c.code;
    expected.push_back(kOpSync);
    expected.push_back(kOpEnd);
    EXPECT_EQ(Channel(song, 1), expected) << c.line;
  }
}

TEST(MMLCompiler, TextIsNormalisedFirst) {
  EXPECT_EQ(Channel(Compile("1: t120 o4\tc d e\r\n"), 1), Channel(Compile("1:T120O4CDE"), 1));
  // Comment lines and blank lines produce nothing, and either line ending is accepted. The letter
  // D names channel 0.
  const TMMLSong song = Compile("; comment\n\n2:C\r\nD:A\n");
  EXPECT_EQ(Channel(song, 2), (Bytes{0, 0, 32, 33}));
  EXPECT_EQ(Channel(song, 0), (Bytes{9, 0, 32, 33}));
  EXPECT_FALSE(song.ChannelStart[1].has_value());  // a channel without a line has no bytecode
}

TEST(MMLCompiler, ContinuationLinesEachEndWithASyncPoint) {
  // A line starting with -> belongs to the last channel named. X names no channel, so its own
  // notes and its continuation are both dropped instead of being added to D.
  const TMMLSong song = Compile("3:CD\n->EFG\nD:C\n->D\nX:C\n->E\n");
  EXPECT_EQ(Channel(song, 3), (Bytes{0, 0, 2, 0, 32, 4, 0, 5, 0, 7, 0, 32, 33}));
  EXPECT_EQ(Channel(song, 0), (Bytes{0, 0, 32, 2, 0, 32, 33}));
  for (int c : {1, 2, 4, 5, 6}) EXPECT_FALSE(song.ChannelStart[c].has_value()) << c;
}

TEST(MMLCompiler, MacrosAreNumberedByFirstMention) {
  // Numbers follow the order of mention, not of definition: XYZ is met first and becomes 0, ABC
  // becomes 1. A later definition fills the slot that the call has already reserved.
  const TMMLSong song = Compile("1:$XYZ$$ABC$C\nSTR:$ABC$=CDE\n->F\n2:$ABC");
  EXPECT_EQ(Channel(song, 1), (Bytes{31, 0, 31, 1, 0, 0, 32, 33}));
  EXPECT_EQ(Channel(song, 2), (Bytes{31, 1, 32, 33}));  // an unclosed name runs to the line's end
  EXPECT_FALSE(song.Macros[0].has_value());             // called, never defined
  ASSERT_TRUE(song.Macros[1].has_value());
  EXPECT_EQ(*song.Macros[1], (Bytes{0, 0, 2, 0, 4, 0, 5, 0, 33}));  // no sync points in a macro
}

TEST(MMLCompiler, FullMacroTableDropsFurtherNames) {
  std::string text = "1:";
  for (int i = 0; i < 256; ++i) text += "$M" + std::to_string(i) + "$";
  // With all 256 numbers taken, $NEW$ gets no slot and its continuation goes nowhere. M5 is known
  // already and can still be defined. The G after the line without an equals sign must not end up
  // in M5.
  text += "$LAST$C\nSTR:$NEW$=D\n->E\nSTR:$M5$=F\nSTR:NOEQUALS\n->G\n";
  const TMMLSong song = Compile(text);
  const Bytes& ch = *song.ChannelStart[1];
  // There are 256 calls of two bytes, then C with its length, then the sync point and the end: 516
  // bytes. Call 255 therefore sits at 510 and 511.
  ASSERT_EQ(ch.size(), 256u * 2 + 2 + 2);
  EXPECT_EQ(ch[510], 31);
  EXPECT_EQ(ch[511], 255);
  EXPECT_EQ(ch[512], 0);  // $LAST$ emitted nothing; C follows
  ASSERT_TRUE(song.Macros[5].has_value());
  EXPECT_EQ(*song.Macros[5], (Bytes{5, 0, 33}));
  int defined = 0;
  for (const auto& m : song.Macros) defined += m.has_value();
  EXPECT_EQ(defined, 1);
}

TEST(MMLCompiler, VoicesAndEnvelopes) {
  TMMLSong song = Compile(
      "SOUND:@3\nLFO:5,6,-7,4,7\nOP1:31,0,0,15,0,20,0,1,7,0\nOP4:63,33,34,20,17,130,5,18,2,9\nOP5:1\n"
      "SSGENV:@2,3,15,12,8\n4,0\nSSGENV:@21,1,2\nSSGENV:@0,1,2\nLFO:1,1,1,1,1\n");
  const TVoiceData& v = song.Voices[3];
  EXPECT_EQ(v.LFOMode, 1);
  EXPECT_EQ(v.LFOSpeed, 6);
  EXPECT_EQ(v.LFODepth, -7);
  EXPECT_EQ(v.Algorithm, 4);
  EXPECT_EQ(v.Feedback, 7);
  EXPECT_EQ(v.Ops[0].AR, 31);
  EXPECT_EQ(v.Ops[0].RR, 15);
  EXPECT_EQ(v.Ops[0].TL, 20);
  EXPECT_EQ(v.Ops[0].ML, 1);
  // The detune value 7 is sign and size, not two's complement: the bit worth 4 makes it negative
  // and the lower two bits give 3.
  EXPECT_EQ(v.Ops[0].DT, -3);
  const TOperatorData& op4 = v.Ops[3];  // every value masked to its register's range
  // For example 63 & 31 is 31, 33 & 31 is 1, 20 & 15 is 4 and 130 & 127 is 2.
  EXPECT_EQ(op4.AR, 31);
  EXPECT_EQ(op4.DR, 1);
  EXPECT_EQ(op4.SR, 2);
  EXPECT_EQ(op4.RR, 4);
  EXPECT_EQ(op4.SL, 1);
  EXPECT_EQ(op4.TL, 2);
  EXPECT_EQ(op4.KS, 1);
  EXPECT_EQ(op4.ML, 2);
  EXPECT_EQ(op4.DT, 2);
  EXPECT_EQ(op4.Extra, 9);
  // The line "4,0" has no keyword and continues the envelope before it.
  EXPECT_EQ(song.Envelopes[2].Data, (std::vector<uint8_t>{3, 15, 12, 8, 4, 0}));
  for (int e : {0, 1, 3, 20}) EXPECT_TRUE(song.Envelopes[e].Data.empty()) << e;
  // SOUND and SSGENV share the current number: the LFO line after SSGENV:@0 defines voice 0.
  EXPECT_EQ(song.Voices[0].Algorithm, 1);
  EXPECT_EQ(song.Voices[0].Feedback, 1);
  // A new compile empties the envelopes but keeps the voices.
  const std::string next = "1:C\n";
  song.LoadMMLFromMemory(next.data(), next.size());
  EXPECT_TRUE(song.Envelopes[2].Data.empty());
  EXPECT_EQ(song.Voices[3].Algorithm, 4);
}

TEST(MMLCompiler, LoadsThroughTheGameFolder) {
  TTempFolder folder;
  folder.Write("BGM/Town.MML", "1:t100 o5 c4\r\n");
  TMMLSong song;
  // Backslashes separate folders and case is ignored, so the name finds BGM/Town.MML.
  ASSERT_TRUE(song.LoadMMLFile(folder.Path(), "\\bgm\\town.mml"));
  EXPECT_EQ(Channel(song, 1), (Bytes{19, 100, 14, 5, 0, 16, 32, 33}));
  EXPECT_FALSE(song.LoadMMLFile(folder.Path(), "\\bgm\\none.mml"));
  EXPECT_EQ(Channel(song, 1), (Bytes{19, 100, 14, 5, 0, 16, 32, 33}));  // the song stays
}

TEST(MMLCompiler, OpcodeArgumentCounts) {
  for (uint8_t op = 0; op <= 19; ++op) EXPECT_EQ(OpcodeArguments(op), 1) << int(op);
  EXPECT_EQ(OpcodeArguments(kOpDetune), 2);
  EXPECT_EQ(OpcodeArguments(kOpTie), 0);
  EXPECT_EQ(OpcodeArguments(kOpPortamento), 1);
  EXPECT_EQ(OpcodeArguments(kOpVolumeLFO), 3);
  EXPECT_EQ(OpcodeArguments(kOpPitchLFO), 3);
  // Bytes past the last opcode, such as 34 and 200, count as having no arguments.
  for (uint8_t op : {25, 26, 27, 28, 30, 32, 33, 34, 200}) EXPECT_EQ(OpcodeArguments(op), 0) << int(op);
  EXPECT_EQ(OpcodeArguments(kOpLoopStart), 1);
  EXPECT_EQ(OpcodeArguments(kOpMacro), 1);
  // Each dot adds half of the previous addition: 16 + 8 = 24, then + 4 = 28. For 200 the sum of
  // 300 wraps to 44.
  EXPECT_EQ(DottedLength(16, 1), 24);
  EXPECT_EQ(DottedLength(16, 2), 28);
  EXPECT_EQ(DottedLength(64, 1), 96);
  EXPECT_EQ(DottedLength(64, 2), 112);
  EXPECT_EQ(DottedLength(200, 1), 44);  // 8-bit arithmetic
}
