/*
 * Lays out a run of characters with the bidirectional algorithm between its two neighbours, and
 * inverts that layout to recover the order in which a shown run is read. LayOutRun wraps the run
 * in its neighbours, resolves levels for the wrapped text, and maps the visual order back to
 * indices within the run. ReadRun guesses a logical order, lays that guess out twice with
 * LayOutRun to correct it, and then checks that the result draws exactly what was shown. The
 * scratch buffers are overwritten on each call, so every result is copied out into a fresh
 * RunLayout.
 */
#include "bidi/reading_order.h"

#include <algorithm>

#include "bidi/bidi.h"

namespace quvex {

RunLayout LayOutRun(std::span<const char32_t> logical, char32_t before, char32_t after,
                    LayoutScratch& scratch) {
  std::vector<char32_t>& text = scratch.text;
  BidiParagraph& bidi = scratch.bidi;
  std::vector<std::uint32_t>& order = scratch.order;
  text.clear();
  // A zero neighbour marks the paragraph edge and adds nothing. A nonzero one is resolved along
  // with the run, so it affects the run's levels, but it is dropped from the result.
  if (before != 0) text.push_back(before);
  text.insert(text.end(), logical.begin(), logical.end());
  if (after != 0) text.push_back(after);
  bidi.Resolve(text, 1);
  bidi.VisualOrder(order);
  // The offset skips the leading neighbour. For example, with `before` set and n = 3, text indices
  // 1..3 are the run.
  const std::size_t offset = before != 0 ? 1 : 0;
  const std::size_t n = logical.size();
  RunLayout out;
  out.levels.assign(bidi.Levels().begin() + static_cast<std::ptrdiff_t>(offset),
                    bidi.Levels().begin() + static_cast<std::ptrdiff_t>(offset + n));
  out.where.resize(n);
  out.shown.reserve(n);
  // `order` lists text indices from left to right. Neighbour indices are skipped, so `where` and
  // `shown` end up inverse to each other. For example, order {4,3,2,1,0} with both neighbours and
  // n = 3 gives shown {2,1,0} and where {2,1,0}.
  for (const std::uint32_t i : order) {
    if (i < offset || i >= offset + n) continue;
    const auto k = static_cast<std::uint32_t>(i - offset);
    out.where[k] = static_cast<std::uint32_t>(out.shown.size());
    out.shown.push_back(k);
  }
  return out;
}

// Builds fresh scratch buffers, so each call allocates anew.
RunLayout LayOutRun(std::span<const char32_t> logical, char32_t before, char32_t after) {
  LayoutScratch scratch;
  return LayOutRun(logical, before, after, scratch);
}

std::optional<RunReading> ReadRun(std::span<const char32_t> shown, char32_t before, char32_t after,
                                  LayoutScratch& scratch) {
  // Right to left first, as if the whole run stood at the line's level (the
  // paired signs mirrored, as right-to-left text writes them); then each
  // stretch that the algorithm raises is turned back to reading order.
  const std::size_t n = shown.size();
  // `from[k]` is the index in `shown` of logical character k.
  RunReading r;
  r.logical.resize(n);
  r.from.resize(n);
  // The first guess reverses the whole run and mirrors paired signs. For example, n = 3 gives from
  // {2,1,0}.
  for (std::size_t k = 0; k < n; ++k) {
    r.from[k] = static_cast<std::uint32_t>(n - 1 - k);
    r.logical[k] = MirrorOf(shown[n - 1 - k]);
  }
  const RunLayout first = LayOutRun(r.logical, before, after, scratch);
  // Each maximal stretch at an even level is drawn left to right, so it is reversed back in `from`
  // and its characters are re-taken unmirrored from `shown`. For example, from {4,3,2,1,0} with k
  // = 1..2 even becomes {4,2,3,1,0}.
  for (std::size_t k = 0; k < n;) {
    if ((first.levels[k] & 1) != 0) {
      ++k;
      continue;
    }
    std::size_t e = k;
    while (e < n && (first.levels[e] & 1) == 0) ++e;
    std::reverse(r.from.begin() + static_cast<std::ptrdiff_t>(k),
                 r.from.begin() + static_cast<std::ptrdiff_t>(e));
    for (std::size_t j = k; j < e; ++j) r.logical[j] = shown[r.from[j]];
    k = e;
  }
  // The corrected guess is laid out again; the result reports its levels and order.
  r.layout = LayOutRun(r.logical, before, after, scratch);
  // Draws each visual place, mirroring characters at odd levels, and compares it with `shown`. Any
  // mismatch means the guess cannot reproduce the run.
  for (std::size_t v = 0; v < n; ++v) {
    const std::uint32_t k = r.layout.shown[v];
    const char32_t c = r.logical[k];
    const char32_t drawn = (r.layout.levels[k] & 1) != 0 ? MirrorOf(c) : c;
    if (drawn != shown[v]) return std::nullopt;
  }
  return r;
}

std::optional<RunReading> ReadRun(std::span<const char32_t> shown, char32_t before,
                                  char32_t after) {
  // Same as above: fresh scratch buffers on each call.
  LayoutScratch scratch;
  return ReadRun(shown, before, after, scratch);
}

}  // namespace quvex
