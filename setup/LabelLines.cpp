/*
 * Breaks each blank-free run wider than the label, measured in the label's font on the screen's
 * device context.
 */
#include <windows.h>

#include "LabelLines.h"

namespace setup {

std::string BreakableFor(gui::TLabel& label, const std::string& text) {
    HDC dc = GetDC(nullptr);
    if (!dc) return text;
    const HGDIOBJ old = SelectObject(dc, label.Font().Handle());
    std::string result;
    size_t start = 0;
    // The `<=` gives a text that ends in a blank one more, empty, run.
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string run = text.substr(start, end - start);
        while (!run.empty()) {
            int fit = 0;
            SIZE size{};
            GetTextExtentExPointA(dc, run.c_str(), static_cast<int>(run.size()), label.Width(),
                                  &fit, nullptr, &size);
            // Stops when the rest fits, or when not even one character does, which would otherwise
            // loop forever.
            if (fit <= 0 || fit >= static_cast<int>(run.size())) break;
            result += run.substr(0, fit) + "\n";
            run.erase(0, fit);
        }
        result += run;
        if (end < text.size()) result += ' ';
        start = end + 1;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return result;
}

}  // namespace setup
