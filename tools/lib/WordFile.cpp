/*
 * Maps a term number to its fixed-width field by walking a table of runs, then writes the text
 * into the image at that place.
 */
#include "tools/lib/WordFile.h"

#include <stdexcept>

namespace {

struct TermRun {
  int First;
  int Last;
  std::size_t Width;
};

// The runs of terms that share one field width, in file order.
constexpr TermRun Runs[] = {{0, 5, 11}, {6, 11, 9}, {12, 18, 11}, {19, 25, 9}, {26, 53, 33}, {54, 79, 29}};

}  // namespace

std::size_t WordFile::OffsetOf(int term) {
  if (term < 0 || term >= TermCount) throw std::out_of_range("term number");
  std::size_t offset = 0;
  for (const TermRun& run : Runs) {
    // Earlier runs are already summed in offset: term 13 skips 6 x 11 and 6 x 9 bytes, then one
    // field of 11, giving 131.
    if (term <= run.Last) return offset + static_cast<std::size_t>(term - run.First) * run.Width;
    offset += static_cast<std::size_t>(run.Last - run.First + 1) * run.Width;
  }
  throw std::out_of_range("term number");
}

std::size_t WordFile::WidthOf(int term) {
  for (const TermRun& run : Runs)
    if (term >= run.First && term <= run.Last) return run.Width;
  throw std::out_of_range("term number");
}

WordFile& WordFile::Term(int term, std::string_view text) {
  FImage.Text(OffsetOf(term), WidthOf(term), text);
  return *this;
}
