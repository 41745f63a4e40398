// Random key presses, caret moves and selections on each layout editor.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "textentry/shaping_editor.h"

namespace {

// One editor type driven by byte pairs: the first byte chooses the operation by op % 10 and
// carries flags in bits 0x10 and 0x20, the second is its argument. An odd last byte is never read.
template <class Editor>
void Drive(const std::uint8_t* data, std::size_t size) {
  Editor e;
  quvex::MemoryClipboard clipboard;
  e.SetClipboard(&clipboard);
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const std::uint8_t op = data[i];
    const std::uint8_t arg = data[i + 1];
    // Values 0 to 2 all type, so three of ten operations are characters.
    switch (op % 10) {
      case 0:
      case 1:
      case 2:
        e.TypeChar(arg, quvex::ShiftState{.shift = (op & 0x10) != 0});
        break;
      case 3:
        e.PressKey(arg, quvex::ShiftState{
                            .shift = (op & 0x10) != 0, .alt = false, .ctrl = (op & 0x20) != 0});
        break;
      case 4:
        // The argument may reach 255, past the end of a short text, which the check below then
        // covers.
        e.SetSelStart(arg);
        break;
      case 5:
        e.SetSelLength(arg);
        break;
      case 6:
        e.Undo();
        break;
      case 7:
        // Repeated pastes double the text; keep it to a size a line can have.
        if (op & 0x10) {
          e.CutToClipboard();
        } else if (e.Text().size() < 4096) {
          e.PasteFromClipboard();
        }
        break;
      case 8:
        e.SelectAll();
        break;
      default:
        e.PressKey(quvex::vk::Space, quvex::kShift);
        e.TypeChar(' ', quvex::kShift);
        break;
    }
    // After every operation the selection must lie within the text, or the run aborts.
    if (e.SelStart() + e.SelLength() > e.Text().size()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte chooses one of the three editors; the rest drives it.
  if (size == 0) return 0;
  // clang-format off
  switch (data[0] % 3) {
    case 0: Drive<quvex::TKurd>(data + 1, size - 1); break;
    case 1: Drive<quvex::TAliKKurdish>(data + 1, size - 1); break;
    default: Drive<quvex::TLatinKurdish>(data + 1, size - 1); break;
  }
  // clang-format on
  return 0;
}
