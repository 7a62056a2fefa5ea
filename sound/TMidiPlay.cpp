/*
 * Plays one MIDI file at a time by driving a synthesizer that feeds source 1 of the sound output.
 * Open must succeed before Play or Rewind, and a nonzero DeviceID marks that state. Apart from
 * rendering, calls into the synthesizer hold the output's mutex. Poll has to be called regularly,
 * because it alone notices the end and starts the next round.
 */
#include "sound/TMidiPlay.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/MidiSynth.h"

namespace {
constexpr std::streamoff KMaxMidiFile = 16 << 20;
}

TMidiPlay::TMidiPlay(std::shared_ptr<TAudioOutput> output, std::unique_ptr<TMidiSynth> synth)
    : FOutput(std::move(output)), FSynth(std::move(synth)) {
  if (FOutput && FSynth) {
    TMidiSynth* s = FSynth.get();
    // The callback keeps a bare pointer to the synthesizer, so the destructor clears the source
    // before the members are destroyed.
    FOutput->SetSource(1, [s](int32_t* mix, int count) { s->Render(mix, count); });
  }
}

TMidiPlay::~TMidiPlay() {
  Close();
  if (FOutput) FOutput->SetSource(1, nullptr);
}

bool TMidiPlay::Available() {
  std::string why;
  if (!FOutput)
    why = "no sound device";
  else if (!FSynth)
    why = "no MIDI synthesizer";
  else {
    std::lock_guard<std::recursive_mutex> g(FOutput->Mutex());
    if (!FSynth->Available()) why = FSynth->WhyNot();
  }
  if (why.empty()) return true;
  if (!FReported) {
    FReported = true;
    std::fprintf(stderr, "mirelo: MIDI music plays as MML: %s\n", why.c_str());
  }
  return false;
}

bool TMidiPlay::Open(const std::string& file) {
  // Whatever the state of the previous file, it is let go: a stop that failed once must not keep
  // every later file from opening.
  Close();
  if (!Available()) return false;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  // A failed tellg gives -1 and is refused here too, along with empty files and those above 16
  // MiB.
  if (size <= 0 || size > KMaxMidiFile) return false;
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  std::lock_guard<std::recursive_mutex> g(FOutput->Mutex());
  if (!FSynth->Open(bytes)) return false;
  DeviceID = FNextID++;
  FileName = file;
  return true;
}

bool TMidiPlay::Play(bool loop) {
  if (DeviceID == 0) return false;
  if (Playing) return true;
  std::lock_guard<std::recursive_mutex> g(FOutput->Mutex());
  if (!FSynth->Play()) return false;
  Playing = true;
  Loop = loop;
  LastCommand = KMciPlay;
  return true;
}

bool TMidiPlay::Stop() {
  if (!Playing) return true;
  std::lock_guard<std::recursive_mutex> g(FOutput->Mutex());
  if (!FSynth->Pause()) return false;
  Playing = false;
  return true;
}

bool TMidiPlay::Rewind() {
  if (DeviceID == 0) return false;
  const bool was = Playing;
  // Cleared first because Play returns at once while Playing is set, and the restart below would
  // then do nothing.
  Playing = false;
  bool ok;
  {
    std::lock_guard<std::recursive_mutex> g(FOutput->Mutex());
    ok = FSynth->Rewind();
  }
  if (ok && was) Play(Loop);
  return ok;
}

bool TMidiPlay::Close() {
  if (DeviceID == 0) return true;
  // A failed stop is only reported through the result; the file is closed all the same.
  const bool stopped = Stop();
  {
    std::lock_guard<std::recursive_mutex> g(FOutput->Mutex());
    FSynth->Close();
  }
  DeviceID = 0;
  Playing = false;
  return stopped;
}

void TMidiPlay::Poll() {
  if (DeviceID == 0 || !Playing || LastCommand != KMciPlay) return;
  bool atEnd;
  {
    std::lock_guard<std::recursive_mutex> g(FOutput->Mutex());
    atEnd = FSynth->AtEnd();
  }
  if (!atEnd) return;
  // With Playing cleared, Rewind does not restart the music itself and the Play below does.
  Playing = false;
  if (Loop) {
    Rewind();
    Play(true);
  }
}
