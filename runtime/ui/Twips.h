#pragma once

#include <QRect>

namespace qm {

// Window layouts are given in twips; 15 twips make a pixel at 96 dots per inch.
inline QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }
inline QSize TwipsSize(int width, int height) { return QSize(width / 15, height / 15); }

}  // namespace qm
