#include "sound/FMLanes.h"

#include <algorithm>
#include <array>

namespace {

using fm_stretch::CarrierSample;
using fm_stretch::kBlock;
using fm_stretch::TBlockRamp;

constexpr int32_t kMaxLanes = 3;
// The algorithm in which every operator is a carrier.
constexpr uint8_t kAllCarriers = 7;

// A voice's way through its pending stretches, a block at a time.
struct TLane {
  TFMSound* Voice = nullptr;
  const TFMJob* Next = nullptr;  // the stretch after the one being rendered
  const TFMJob* End = nullptr;
  std::array<TFMRamp, 4> Ramps{};  // the stretch's lines from the end of the block on
  std::array<TBlockRamp, 4> Block;
  int16_t* Out = nullptr;  // where the block's next sample goes
  int32_t Left = 0;        // samples of the stretch past the block
  int32_t Pos = 0;         // the block's next sample
  int32_t Filled = 0;      // samples in the block
  int32_t Feedback = 0;    // operator 1's last output scaled for its input
  uint32_t FeedbackShift = 0;
  bool FeedbackOn = false;
  int32_t Volume = 0;

  // Makes the next samples ready; false when the voice has none left.
  bool Refill() {
    if (Pos < Filled) return true;
    if (Left == 0) {
      if (Next == End) return false;
      const TFMJob& job = *Next++;
      Ramps = job.Ramps;
      Left = job.Count;
      Out = job.Out;
      Volume = job.Volume;
      const uint32_t feedback = job.Feedback & 7u;
      FeedbackOn = feedback != 0;
      // The output's shift by 14 and the feedback's by 8 - feedback, done as one.
      FeedbackShift = 14 + 8 - feedback;
      if (job.FreshFeedback) Feedback = 0;
    }
    const int32_t n = std::min(static_cast<int32_t>(kBlock), Left);
    for (int k = 0; k < 4; ++k) fm_stretch::Advance(Ramps[k], n, Block[k]);
    Left -= n;
    Filled = n;
    Pos = 0;
    return true;
  }
};

// A lane's feedback, its amount set by the stretch. An operator 1 without level leaves the
// feedback as it was; that needs no test here: its product is then 0 whatever the feedback, and
// once its level has fallen to nothing it does not rise again before the next note, which starts
// the feedback from 0.
struct TLaneFeedback {
  int32_t Value;
  uint32_t Shift;
  bool On;
  void Take(int32_t product, int32_t) { Value = On ? product >> Shift : Value; }
};

// m samples of K lanes, sample by sample across the lanes.
template <int K>
void RenderLanes(const std::array<TLane*, kMaxLanes>& lanes, int32_t m) {
  std::array<TLaneFeedback, K> fb;
  std::array<int32_t, K> pos;
  std::array<int16_t*, K> out;
  for (int k = 0; k < K; ++k) {
    fb[k] = {lanes[k]->Feedback, lanes[k]->FeedbackShift, lanes[k]->FeedbackOn};
    pos[k] = lanes[k]->Pos;
    out[k] = lanes[k]->Out;
  }
  for (int32_t i = 0; i < m; ++i) {
#pragma GCC unroll 3
    for (int k = 0; k < K; ++k)
      CarrierSample(lanes[k]->Block, pos[k] + i, fb[k], lanes[k]->Volume, out[k][i]);
  }
  for (int k = 0; k < K; ++k) {
    lanes[k]->Feedback = fb[k].Value;
    lanes[k]->Pos += m;
    lanes[k]->Out += m;
  }
}

// An SSG voice's pending runs, a sample at each step, rendered beside an FM voice on its own; what
// is left when the FM voice is done is rendered at the end.
class TSSGBeside {
 public:
  explicit TSSGBeside(TSSGSound* voice) : Voice(voice) {
    if (voice != nullptr) {
      Next = voice->PendingRuns.data();
      End = Next + voice->PendingRuns.size();
    }
  }

  // Inlined into the voice's loop, whatever the inliner's budget: a call would cost more than the
  // sample.
  [[gnu::always_inline]] void Step() {
    if (Left == 0) {
      if (Next == End) return;
      const TSSGJob& run = *Next++;
      Out = run.Out;
      Left = run.Count;
      Phase = run.Phase;
      WaveStep = run.Step;
      Amp = run.Amp;
    }
    AddSample(*Out++, SSGSample(Phase, WaveStep, Amp));
    --Left;
  }

  void Finish() {
    if (Voice == nullptr) return;
    if (Left > 0) RenderSSGRun(Out, Left, Phase, WaveStep, Amp);
    for (; Next != End; ++Next) RenderSSGRun(Next->Out, Next->Count, Next->Phase, Next->Step, Next->Amp);
    Voice->PendingRuns.clear();
  }

 private:
  TSSGSound* Voice;
  const TSSGJob* Next = nullptr;
  const TSSGJob* End = nullptr;
  int16_t* Out = nullptr;
  int32_t Left = 0;
  uint32_t Phase = 0;
  uint32_t WaveStep = 0;
  int32_t Amp = 0;
};

template <uint8_t A>
void RenderStretch(const TFMJob& job, int32_t& feedbackSample, TSSGBeside& beside) {
  std::array<TFMRamp, 4> ramps = job.Ramps;
  RenderFMStretch<A>(job.Out, job.Count, ramps, feedbackSample, job.Feedback, job.Volume, beside);
}

// A voice on its own, stretch by stretch, with an SSG voice's runs beside it.
void RenderAlone(TFMSound& v, TSSGBeside& beside) {
  int32_t feedbackSample = v.FeedbackSample;
  for (const TFMJob& job : v.PendingJobs) {
    if (job.FreshFeedback) feedbackSample = 0;
    WithAlgorithm(job.Algorithm,
                  [&](auto a) { RenderStretch<decltype(a)::value>(job, feedbackSample, beside); });
  }
  v.FeedbackSample = static_cast<int16_t>(feedbackSample);
  v.PendingJobs.clear();
}

// Two or three voices whose stretches all have four carriers. The lanes run together for as long
// as the shortest has samples ready; a lane that runs out is refilled, or leaves.
void RenderCarriers(const std::array<TFMSound*, kMaxLanes>& voices, int32_t count) {
  std::array<TLane, kMaxLanes> lanes;
  std::array<TLane*, kMaxLanes> active{};
  int32_t k = 0;
  for (int32_t v = 0; v < count; ++v) {
    TLane& l = lanes[v];
    l.Voice = voices[v];
    l.Next = l.Voice->PendingJobs.data();
    l.End = l.Next + l.Voice->PendingJobs.size();
    l.Feedback = l.Voice->FeedbackSample;
    if (l.Refill()) active[k++] = &l;
  }
  while (k > 0) {
    int32_t m = static_cast<int32_t>(kBlock);
    for (int32_t j = 0; j < k; ++j) m = std::min(m, active[j]->Filled - active[j]->Pos);
    switch (k) {
      case 3:
        RenderLanes<3>(active, m);
        break;
      case 2:
        RenderLanes<2>(active, m);
        break;
      default:
        RenderLanes<1>(active, m);
        break;
    }
    int32_t kept = 0;
    for (int32_t j = 0; j < k; ++j) {
      if (active[j]->Refill()) active[kept++] = active[j];
    }
    k = kept;
  }
  for (int32_t v = 0; v < count; ++v) {
    lanes[v].Voice->FeedbackSample = static_cast<int16_t>(lanes[v].Feedback);
    lanes[v].Voice->PendingJobs.clear();
  }
}

}  // namespace

void RenderPendingVoices(std::span<TFMSound* const> fm, std::span<TSSGSound* const> ssg) {
  // Voices of four carriers throughout the chunk go side by side. In the other algorithms the
  // operators of a sample wait on each other; such a voice is rendered on its own in skewed steps,
  // which a side-by-side loop of three voices could not keep in registers, and an SSG voice is
  // rendered beside it in the time it waits.
  std::array<TFMSound*, kMaxLanes> carriers{};
  int32_t count = 0;
  size_t nextSSG = 0;
  const auto renderAlone = [&](TFMSound& v) {
    TSSGBeside beside(nextSSG < ssg.size() ? ssg[nextSSG++] : nullptr);
    RenderAlone(v, beside);
    beside.Finish();
  };
  for (TFMSound* v : fm) {
    if (v->PendingJobs.empty()) continue;
    const bool allCarriers = std::all_of(v->PendingJobs.begin(), v->PendingJobs.end(),
                                         [](const TFMJob& j) { return (j.Algorithm & 7u) == kAllCarriers; });
    if (allCarriers && count < kMaxLanes) {
      carriers[static_cast<std::size_t>(count++)] = v;
    } else {
      renderAlone(*v);
    }
  }
  if (count == 1) {
    renderAlone(*carriers[0]);
  } else if (count > 1) {
    RenderCarriers(carriers, count);
  }
  for (; nextSSG < ssg.size(); ++nextSSG) TSSGBeside(ssg[nextSSG]).Finish();
}
