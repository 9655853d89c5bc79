/*
 * The out-of-line ASCII-only case helpers: folding, three-way comparison and upper-casing.
 */
#include "runtime/TextCompare.h"

namespace qm {

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = FoldChar(c);
    return folded;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(FoldChar(a[i]));
        auto cb = static_cast<unsigned char>(FoldChar(b[i]));
        // Bytes compare as unsigned after folding, so bytes from 0x80 up sort after every ASCII
        // character.
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // On a common prefix the shorter text sorts first: "abc" against "ABCD" gives -1.
    return a.size() < b.size() ? -1 : 1;
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace qm
